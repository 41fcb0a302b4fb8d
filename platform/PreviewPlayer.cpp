#include "platform/PreviewPlayer.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString FindPreviewPlayer(const QString& applicationFolder)
{
    const QString local = applicationFolder + QStringLiteral("/mplayer");
    const QFileInfo info(local);
    if (info.isFile() && info.isExecutable())
        return local;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("mplayer"));
    return onPath.isEmpty() ? local : onPath;
}

QStringList PreviewArguments(const QStringList& options, const QString& file)
{
    QStringList arguments = options;
    arguments << QStringLiteral("--") << file;
    return arguments;
}

} // namespace platform
