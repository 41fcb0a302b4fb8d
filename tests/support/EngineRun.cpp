#include "tests/support/EngineRun.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {
QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
}

SignalRecorder::SignalRecorder(ThreadVideoRepair* e, QObject* parent) : QObject(parent)
{
    using T = ThreadVideoRepair;
    connect(e, &T::WriteProcessingStatus, this, [this](QString n) { record("WriteProcessingStatus(" + n + ")"); });
    connect(e, &T::FileNamelabel, this, [this](QString n) { record("FileNamelabel(" + n + ")"); });
    connect(e, &T::WriteStatus, this, [this](bool a, bool b, QString n) {
        record("WriteStatus(" + flag(a) + "," + flag(b) + "," + n + ")");
    });
    connect(e, &T::WriteAVIFileStatus, this, [this](bool a, QString n) {
        record("WriteAVIFileStatus(" + flag(a) + "," + n + ")");
    });
    connect(e, &T::ShowProgressBar, this, [this] { record("ShowProgressBar()"); });
    connect(e, &T::SetProgressBarRange, this, [this](ulong v) { record("SetProgressBarRange(" + QString::number(v) + ")"); });
    connect(e, &T::setProgressvalue, this, [this](ulong v) { record("setProgressvalue(" + QString::number(v) + ")"); });
    connect(e, &T::ShowOverAllProgressBar, this, [this] { record("ShowOverAllProgressBar()"); });
    connect(e, &T::OverAllProgressBarMax, this, [this](uint v) { record("OverAllProgressBarMax(" + QString::number(v) + ")"); });
    connect(e, &T::OverAllProgressValue, this, [this](uint a, uint b) {
        record("OverAllProgressValue(" + QString::number(a) + "," + QString::number(b) + ")");
    });
    connect(e, &T::disableAddReferenceBtn, this, [this] { record("disableAddReferenceBtn()"); });
    connect(e, &T::RepairFinish, this, [this] { record("RepairFinish()"); finished = true; emit runEnded(); });
    connect(e, &T::ProcessAborted, this, [this] { record("ProcessAborted()"); finished = true; emit runEnded(); });
}

void SignalRecorder::record(const QString& line)
{
    lines.append(line);
    if (onLine)
        onLine(line);
}

static QStringList stripProgress(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        if (!l.startsWith(QLatin1String("setProgressvalue(")))
            out.append(l);
    return out;
}

static int outcomeIn(const QStringList& lines, const QString& fileName, int* count)
{
    int result = -1, n = 0;
    for (const QString& l : lines) {
        for (const QString& prefix : {QStringLiteral("WriteStatus("), QStringLiteral("WriteAVIFileStatus(")}) {
            if (!l.startsWith(prefix) || !l.endsWith("," + fileName + ")"))
                continue;
            ++n;
            result = l.startsWith(prefix + "true") ? 1 : 0;
            if (prefix == QLatin1String("WriteStatus(") && l.startsWith(prefix + "false,true"))
                result = 1;
        }
    }
    if (count)
        *count = n;
    return result;
}

QStringList SignalRecorder::withoutProgress() const { return stripProgress(lines); }
int SignalRecorder::outcome(const QString& fileName, int* count) const { return outcomeIn(lines, fileName, count); }
int RepairRun::outcome(const QString& fileName, int* count) const { return outcomeIn(lines, fileName, count); }

RepairRun RunRepair(const QStringList& files, const QString& samplePath, bool advance, int timeoutMs,
                    const std::function<void(ThreadVideoRepair&)>& beforeStart)
{
    RepairRun result;
    {
        ThreadVideoRepair engine;
        SignalRecorder recorder(&engine);
        ReferenceMode = advance;
        engine.SetReferenceFile(samplePath);
        QEventLoop loop;
        QObject::connect(&recorder, &SignalRecorder::runEnded, &loop, &QEventLoop::quit);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        if (beforeStart)
            beforeStart(engine);
        engine.StartRepair(files, advance);
        if (!recorder.finished)
            loop.exec();
        result.finished = recorder.finished;
        if (!result.finished)
            AbortRequested = true;
        engine.wait();
        result.abortAfterRun = AbortRequested;
        result.runningAfterRun = RepairRunning;
        // Deliver what is still queued.
        QCoreApplication::sendPostedEvents();
        result.lines = recorder.lines;
    }
    result.withoutProgress = stripProgress(result.lines);
    ReferenceMode = false;
    return result;
}

void ResetEngineState()
{
    AbortRequested = false;
    ReferenceMode = false;
}
