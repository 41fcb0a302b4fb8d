#include "engine/ThreadFileSaving.h"

#include "engine/EngineGlobals.h"

#include <QFile>
#include <QFileInfo>

ThreadFileSaving::ThreadFileSaving(QObject* parent) : QThread(parent)
{
    SaveAbortRequested = false;
}

ThreadFileSaving::~ThreadFileSaving()
{
    SaveAbortRequested = true;
    wait();
}

void ThreadFileSaving::StartSaving(QStringList files, QString folder)
{
    QMutexLocker lock(&SaveMutex);
    SaveFiles = files;
    CopyFolder = folder;
    if (isRunning())
        SaveAbortRequested = true;
    else
        start(QThread::LowPriority);
}

void ThreadFileSaving::run()
{
    QMutexLocker lock(&SaveMutex);
    // A copy run always completes; the stop flag is only cleared here.
    SaveAbortRequested = false;
    QStringList notSaved;
    const int n = SaveFiles.size();
    for (int i = 0; i < n; ++i) {
        const QString source = SaveFiles.at(i);
        emit ProgressValue(uint(i));
        const QString target = CopyFolder + QLatin1Char('/') + QFileInfo(source).fileName();
        // QFile::copy never overwrites an existing target.
        if (!QFile::copy(source, target))
            notSaved.append(source);
    }
    if (!notSaved.isEmpty())
        emit FilesNotSaved(notSaved);
    emit ProgressFinish();
}
