#pragma once
// The save worker: copies repaired files into a folder the user chose, on a
// thread of its own.
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

class ThreadFileSaving : public QThread
{
    Q_OBJECT

public:
    explicit ThreadFileSaving(QObject* parent = nullptr);
    ~ThreadFileSaving() override;

    void StartSaving(QStringList files, QString folder);

signals:
    void ProgressValue(uint index);
    // The files that were not copied (target exists, source missing, folder
    // not writable); emitted before ProgressFinish, only when there are any.
    void FilesNotSaved(QStringList sources);
    void ProgressFinish();

protected:
    void run() override;

private:
    QStringList SaveFiles;
    QString CopyFolder;
    QMutex SaveMutex;
};
