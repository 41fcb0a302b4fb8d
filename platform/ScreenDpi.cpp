#include "platform/ScreenDpi.h"

#include <QString>
#include <QtGlobal>

namespace platform {

const char* const DpiOverrideVariable = "VIDEOREPAIR_DPI";

int DpiOverride()
{
    bool ok = false;
    const int dpi = qEnvironmentVariable(DpiOverrideVariable).trimmed().toInt(&ok);
    return ok && dpi > 0 && dpi <= 2000 ? dpi : 0;
}

void PrepareScreenResolution()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    if (const int dpi = DpiOverride())
        qputenv("QT_FONT_DPI", QByteArray::number(dpi));
}

} // namespace platform
