#include "common/Fonts.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutes()
{
    // Noto CJK after the Latin face so that Japanese, Chinese and Korean texts
    // find their glyphs in every substituted family.
    const QStringList cjk = {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans CJK SC"),
                             QStringLiteral("Noto Sans CJK KR")};
    const struct { const char* family; const char* installed; } map[] = {
        {"Calibri", "Carlito"},
        {"Arial", "Liberation Sans"},
        {"Segoe UI", "Carlito"},
        {"Segoe UI Semibold", "Carlito"},
        {"Segoe UI Semilight", "Carlito"},
        {"Segoe UI Light", "Carlito"},
        {"Calibri Light", "Carlito"},
        {"Calibri Light,sans-serif", "Carlito"},
        {"Lucida Grande", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},
        {"Verdana", "Liberation Sans"},
        {"MS Shell Dlg 2", "Liberation Sans"},
    };
    for (const auto& entry : map)
        QFont::insertSubstitutions(QLatin1String(entry.family),
                                   QStringList{QLatin1String(entry.installed)} + cjk);
}
