#pragma once
// Process-wide state of the update check, the announcement and the download.
// Interface thread only.
#include <QString>
#include <QtGlobal>

// The local version file and installer, in the private update folder.
extern QString UpdateTextPath;      // folder + "/mqxt.txt"
extern QString UpdateInstallerPath; // folder + "/mqxt1.exe"
// The installer's signature, beside it.
extern QString UpdateSignaturePath; // folder + "/mqxt1.exe.sig"

// The last evaluation found a newer version with the same first field /
// a newer first field.
extern bool MinorUpdateFound;
extern bool MajorUpdateFound;
// The version line that made MinorUpdateFound true.
extern QString NewVersionText;

// No download may exceed these sizes.
constexpr qint64 VersionFileCap = 4 * 1024;
constexpr qint64 SignatureCap = 64;
constexpr qint64 InstallerCap = qint64(512) * 1024 * 1024;

// The user's cache folder + "/Merivon/Vantaclip/update".
QString UpdateFolderPath();
// Sets the three paths from UpdateFolderPath().
void InitUpdateTempPaths();
// Makes the private folder; an empty text when it can be used, else why not.
QString PrepareUpdateFolder();

// The base address of the update files for the current language
// ("DE/UpdateLink", ..., else "EN/UpdateLink").
QString UpdateBaseAddress();

// Deletes a file if there is one.
void RemoveUpdateFile(const QString& path);
