#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

PrivateFolderState EnsurePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(QDir::cleanPath(path));
    QDir().mkpath(QFileInfo(QDir::cleanPath(path)).absolutePath());
    if (::mkdir(native.constData(), 0700) == 0) {
        // The umask may have taken bits away; a folder just made is ours to set.
        ::chmod(native.constData(), 0700);
    } else if (errno != EEXIST) {
        return PrivateFolderState::CannotCreate;
    }
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return PrivateFolderState::CannotCreate;
    if (S_ISLNK(st.st_mode))
        return PrivateFolderState::SymbolicLink;
    if (!S_ISDIR(st.st_mode))
        return PrivateFolderState::NotAFolder;
    if (st.st_uid != ::geteuid())
        return PrivateFolderState::OtherOwner;
    if ((st.st_mode & 07777) != 0700)
        return PrivateFolderState::NotPrivate;
    return PrivateFolderState::Ready;
}

} // namespace platform
