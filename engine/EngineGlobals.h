#pragma once
// Process-wide state that the repair engine shares with the window. The flags
// are atomics: the window thread writes them while the repair thread polls
// them in tight loops.
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <atomic>

// Ends a repair run at the next test; see ThreadVideoRepair.
extern std::atomic<bool> AbortRequested;
// True while a repair run is in progress.
extern std::atomic<bool> RepairRunning;
// True for an advance repair run (with a sample video).
extern std::atomic<bool> ReferenceMode;
// Whether the current file's work has succeeded so far, as the QuickTime/MP4,
// ASF and MPEG handlers keep it; the loop reports what a family's entry returns.
extern std::atomic<bool> RepairSucceeded;
// The save worker's own stop flag; it never stops a repair run.
extern std::atomic<bool> SaveAbortRequested;

// A string shared between threads, read and written under a lock.
class SharedString
{
public:
    QString get() const
    {
        QMutexLocker lock(&mutex_);
        return value_;
    }
    void set(const QString& value)
    {
        QMutexLocker lock(&mutex_);
        value_ = value;
    }
    bool isEmpty() const { return get().isEmpty(); }

private:
    mutable QMutex mutex_;
    QString value_;
};

// A list shared between threads that only grows.
template <typename T> class SharedList
{
public:
    QList<T> get() const
    {
        QMutexLocker lock(&mutex_);
        return value_;
    }
    void append(const T& value)
    {
        QMutexLocker lock(&mutex_);
        value_.append(value);
    }

private:
    mutable QMutex mutex_;
    QList<T> value_;
};
using SharedStringList = SharedList<QString>;

// A user's file that an output would have replaced, moved to a free name
// beside it ("clip.mp4" to "clip (1).mp4").
struct MovedAsideFile
{
    QString original;
    QString kept;
};

// The moves of this process, in order; never cleared.
using SharedMoveList = SharedList<MovedAsideFile>;

// Path of the sample video; written only by ThreadVideoRepair::SetReferenceFile.
extern SharedString ReferencePath;
// Every output whose writing was begun; never cleared, read by the exit clean-up.
extern SharedStringList RepairedOutputs;
// Files of the user's that BeginOutput moved aside; the exit clean-up gives
// them their names back once it has deleted the outputs in their place.
extern SharedMoveList MovedAsideFiles;
