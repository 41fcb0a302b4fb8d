#pragma once
// Runs the repair engine on its own thread, as the window does, and records
// every signal it emits, in order, as text lines such as
// "WriteStatus(true,false,clip.mp4)".
#include "engine/ThreadVideoRepair.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class SignalRecorder : public QObject
{
    Q_OBJECT
public:
    explicit SignalRecorder(ThreadVideoRepair* engine, QObject* parent = nullptr);

    QStringList lines;     // every signal, in order of arrival
    bool finished = false; // RepairFinish or ProcessAborted arrived
    // Called for every recorded line (the harness prints them as they come).
    std::function<void(const QString&)> onLine;

    // The lines without the per-position progress values.
    QStringList withoutProgress() const;
    // The outcome of a file: 1 success, 0 failure, -1 none reported; with the
    // number of outcome signals for it in `count`.
    int outcome(const QString& fileName, int* count = nullptr) const;

signals:
    void runEnded();

private:
    void record(const QString& line);
};

struct RepairRun
{
    QStringList lines;
    bool finished = false; // the run ended before the timeout
    bool abortAfterRun = false;   // AbortRequested once the run had ended
    bool runningAfterRun = false; // RepairRunning once the run had ended
    QStringList withoutProgress;
    int outcome(const QString& fileName, int* count = nullptr) const;
};

// What every engine test starts from, called from init(): no stop asked for,
// no sample in use.
void ResetEngineState();

// Runs one repair of `files`, with `samplePath` as the sample video and
// `advance` as the advance-repair mode; waits up to `timeoutMs` for its end.
// `beforeStart`, when given, is called with the engine right before StartRepair
// (to raise flags or connect direct slots that act on the repair thread).
RepairRun RunRepair(const QStringList& files, const QString& samplePath = QString(), bool advance = false,
                    int timeoutMs = 600000, const std::function<void(ThreadVideoRepair&)>& beforeStart = {});
