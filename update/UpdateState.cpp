/*
 * Keeps the process-wide update state: three file paths inside a per-user cache folder, the flags
 * and version text of the last evaluation, and helpers around them. InitUpdateTempPaths derives
 * the paths from UpdateFolderPath and has to run before any path is used. PrepareUpdateFolder
 * checks that the same folder is private before files are written there. RemoveUpdateFile deletes
 * leftovers.
 */
#include "update/UpdateState.h"

#include "common/Language.h"
#include "platform/PrivateFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

QString UpdateTextPath;
QString UpdateInstallerPath;
QString UpdateSignaturePath;
bool MinorUpdateFound = false;
bool MajorUpdateFound = false;
QString NewVersionText;

QString UpdateFolderPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/Merivon/Vantaclip/update");
}

void InitUpdateTempPaths()
{
    const QString folder = UpdateFolderPath();
    UpdateTextPath = folder + QStringLiteral("/mqxt.txt");
    UpdateInstallerPath = folder + QStringLiteral("/mqxt1.exe");
    UpdateSignaturePath = folder + QStringLiteral("/mqxt1.exe.sig");
}

QString PrepareUpdateFolder()
{
    const QString folder = UpdateFolderPath();
    const char* why = nullptr;
    // The folder is reported as usable only when its state is Ready, which returns an empty text.
    // Each other state picks a message that is only marked for extraction here.
    switch (platform::EnsurePrivateFolder(folder)) {
    case platform::PrivateFolderState::Ready:
        return QString();
    case platform::PrivateFolderState::CannotCreate:
        why = QT_TRANSLATE_NOOP("UpdateHttp", "The update folder %1 cannot be created.");
        break;
    case platform::PrivateFolderState::SymbolicLink:
        why = QT_TRANSLATE_NOOP("UpdateHttp", "The update folder %1 is a symbolic link.");
        break;
    case platform::PrivateFolderState::NotAFolder:
        why = QT_TRANSLATE_NOOP("UpdateHttp", "The update folder %1 is not a folder.");
        break;
    case platform::PrivateFolderState::OtherOwner:
        why = QT_TRANSLATE_NOOP("UpdateHttp", "The update folder %1 belongs to another user.");
        break;
    case platform::PrivateFolderState::NotPrivate:
        why = QT_TRANSLATE_NOOP("UpdateHttp", "The update folder %1 can be reached by other users.");
        break;
    }
    // The messages are translated under the same "UpdateHttp" context they were marked with, and
    // %1 becomes the folder path.
    return QCoreApplication::translate("UpdateHttp", why).arg(folder);
}

QString UpdateBaseAddress()
{
    return OpenRegistry()->value(LanguageKey("UpdateLink")).toString().trimmed();
}

void RemoveUpdateFile(const QString& path)
{
    // The empty-path guard skips paths that InitUpdateTempPaths has not set yet. A failed removal
    // is ignored.
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}
