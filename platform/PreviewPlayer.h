#pragma once
// The external preview player (Debian's mplayer).
#include <QString>
#include <QStringList>

namespace platform {

// "mplayer" in the application folder when it is there and executable, else
// the one found on PATH; when neither exists, the application folder's path,
// so that starting it fails visibly rather than running something else.
QString FindPreviewPlayer(const QString& applicationFolder);

// The player's arguments: the options, then "--" so that a file name that
// begins with "-" is never read as an option, then the file.
QStringList PreviewArguments(const QStringList& options, const QString& file);

} // namespace platform
