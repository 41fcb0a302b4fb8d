#pragma once
// The operating system's name and version for the About dialog. Two sources:
// the os-release file (PRETTY_NAME and VERSION) and uname (sysname and
// release).
#include <QString>

namespace platform {

struct SystemNames
{
    QString name;
    QString version;
};

// The os-release file read; tests point it elsewhere. Empty means the
// standard places: /etc/os-release, then /usr/lib/os-release.
extern QString OsReleasePath;

// PRETTY_NAME and VERSION of the os-release file, unquoted and unescaped by
// its rules, each at most 200 characters. Empty when the file is missing.
SystemNames ReadOsRelease();
SystemNames ParseOsRelease(const QByteArray& text);

// sysname and release of uname; empty when uname fails.
SystemNames ReadUname();

} // namespace platform
