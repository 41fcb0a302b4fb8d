#pragma once
// The one-instance-per-user lock. A lock file in the user's runtime folder
// holds the owner's process id; a lock left behind by a process that no
// longer runs is taken over, so a crash never blocks later starts.
#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

class SingleInstanceLock
{
public:
    // key: the product's fixed instance key (a GUID string).
    explicit SingleInstanceLock(const QString& key);
    ~SingleInstanceLock();

    // True when this process now holds the lock; false when a live process
    // holds it or the lock cannot be created.
    bool tryAcquire();
    QString lockPath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace platform
