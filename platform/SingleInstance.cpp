#include "platform/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {

QString LockFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath() + QLatin1Char('/') + qEnvironmentVariable("USER", QStringLiteral("user"));
    QDir().mkpath(folder);
    return folder;
}

} // namespace

SingleInstanceLock::SingleInstanceLock(const QString& key)
    : path_(LockFolder() + QLatin1Char('/') + key + QStringLiteral(".lock"))
{
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::tryAcquire()
{
    if (lock_ && lock_->isLocked())
        return true;
    lock_ = std::make_unique<QLockFile>(path_);
    // Never stale by age: only a dead owner frees the lock.
    lock_->setStaleLockTime(0);
    return lock_->tryLock(0);
}

} // namespace platform
