/*
 * Builds the main window's per-language table of 96-DPI rectangles and its image style sheets.
 * ApplyMainWindowLayout asks the table to fill itself from the set language flag; each fill
 * function writes the shared rows and then overrides a few of them. It then recomputes DpiScale,
 * fixes the scaled window size and applies every named row to the child of that object name. The
 * sheet and image functions read the same DpiScale and LanguageFlags, so they reflect the scale of
 * the last layout.
 */
#include "common/MainWindowLayout.h"

#include "common/ProcessState.h"

#include <QFile>
#include <QPixmap>
#include <QWidget>

const QStringList& MainWindowLayoutTable::WidgetNames()
{
    // The list order is the order of application. Each name must match a child's object name,
    // because the rows are looked up with findChild and a missing child is skipped.
    static const QStringList names = {
        QStringLiteral("AddFile_frame"), QStringLiteral("AbutBtn_1"), QStringLiteral("AddFileBtn"),
        QStringLiteral("ChnageLoc_Btn"), QStringLiteral("Frame1_ListLabl_2"), QStringLiteral("HelpBtn_1"),
        QStringLiteral("MainString_labl"), QStringLiteral("MenuBtn_1"), QStringLiteral("MiniMaBtn"),
        QStringLiteral("ProductImage"), QStringLiteral("RemoveBtn"), QStringLiteral("RepairBtn"),
        QStringLiteral("SelectAllBtn"), QStringLiteral("SeperateLbl_1"), QStringLiteral("UpdateBtn_1"),
        QStringLiteral("chnageLoc_Labl"), QStringLiteral("closeBtn"), QStringLiteral("label"),
        QStringLiteral("label_3"), QStringLiteral("logolabl"), QStringLiteral("maximaBtn"),
        QStringLiteral("frame_2"), QStringLiteral("AbutBtn_2"), QStringLiteral("BackBtn"),
        QStringLiteral("ChnageLoc_Btn_2"), QStringLiteral("FileNameLabl"), QStringLiteral("FileProgress"),
        QStringLiteral("Frame2_ListLabl"), QStringLiteral("HelpBtn_2"), QStringLiteral("MainString_labl_2"),
        QStringLiteral("MaximiazeBtn_2"), QStringLiteral("MenuBtn_2"), QStringLiteral("MiniMiseBtn2"),
        QStringLiteral("OverAllProgessLabl"), QStringLiteral("PercentLabl"), QStringLiteral("PreviewBtn"),
        QStringLiteral("SeperateLbl_2"), QStringLiteral("UpdateBtn_2"), QStringLiteral("chnageLoc_Labl_2"),
        QStringLiteral("closeBtn_2"), QStringLiteral("label_2"), QStringLiteral("label_4"),
        QStringLiteral("logolabl_2"), QStringLiteral("overAllProgess_2"), QStringLiteral("referenceLinkBtn"),
        QStringLiteral("stopBtn"), QStringLiteral("saveBtn"), QStringLiteral("stringLabl"),
        QStringLiteral("stringLabl_2"), QStringLiteral("Select_All"),
    };
    return names;
}

void MainWindowLayoutTable::set(const char* name, int x, int y, int width, int height)
{
    // insert replaces an existing row, which is how each language's set calls after fillShared
    // override the shared rectangles.
    rects.insert(QLatin1String(name), LayoutRect{x, y, width, height});
}

LayoutRect MainWindowLayoutTable::rect(const QString& widgetName) const
{
    // An unknown name gets a default LayoutRect, which is all zero.
    return rects.value(widgetName);
}

void MainWindowLayoutTable::fillShared()
{
    // Every fill function starts here, so the window size and every row are reset to the shared
    // values before a language changes any of them.
    WindowWidth = 850;
    WindowHeight = 600;
    set("AddFile_frame", 0, 0, 850, 600);
    set("AbutBtn_1", 100, 40, 20, 20);
    set("AddFileBtn", 22, 502, 101, 32);
    set("ChnageLoc_Btn", 170, 570, 71, 21);
    set("Frame1_ListLabl_2", 50, 120, 141, 16);
    set("HelpBtn_1", 130, 40, 20, 20);
    set("MainString_labl", 50, 550, 421, 21);
    set("MenuBtn_1", 22, 40, 20, 20);
    set("MiniMaBtn", 760, 2, 45, 25);
    set("ProductImage", 15, 90, 423, 123);
    set("RemoveBtn", 155, 500, 101, 32);
    set("RepairBtn", 710, 545, 117, 32);
    set("SelectAllBtn", 22, 230, 80, 17);
    set("SeperateLbl_1", 57, 37, 1, 28);
    set("UpdateBtn_1", 162, 40, 20, 20);
    set("chnageLoc_Labl", 50, 570, 118, 21);
    set("closeBtn", 805, 2, 41, 25);
    set("label", 332, 1, 190, 25);
    set("label_3", 1, 30, 848, 40);
    set("logolabl", 22, 5, 24, 24);
    set("maximaBtn", 760, 2, 45, 25);
    set("frame_2", 0, 0, 850, 600);
    set("AbutBtn_2", 126, 40, 20, 20);
    set("BackBtn", 22, 40, 20, 20);
    set("ChnageLoc_Btn_2", 170, 550, 71, 21);
    set("FileNameLabl", 22, 523, 572, 20);
    set("FileProgress", 22, 545, 561, 21);
    set("Frame2_ListLabl", 22, 118, 141, 20);
    set("HelpBtn_2", 156, 40, 20, 20);
    set("MainString_labl_2", 22, 533, 421, 21);
    set("MaximiazeBtn_2", 760, 2, 45, 25);
    set("MenuBtn_2", 52, 40, 20, 20);
    set("MiniMiseBtn2", 760, 2, 45, 25);
    set("OverAllProgessLabl", 22, 470, 141, 16);
    set("PercentLabl", 560, 490, 46, 20);
    set("PreviewBtn", 710, 470, 117, 32);
    set("SeperateLbl_2", 82, 37, 1, 28);
    set("UpdateBtn_2", 188, 40, 20, 20);
    set("chnageLoc_Labl_2", 50, 550, 121, 21);
    set("closeBtn_2", 805, 2, 41, 25);
    set("label_2", 332, 1, 190, 25);
    set("label_4", 1, 30, 848, 40);
    set("logolabl_2", 22, 5, 24, 24);
    set("overAllProgess_2", 22, 490, 561, 23);
    set("referenceLinkBtn", 650, 115, 151, 31);
    set("stopBtn", 710, 545, 117, 32);
    set("saveBtn", 680, 545, 152, 32);
    set("stringLabl", 22, 80, 321, 21);
    set("stringLabl_2", 22, 101, 743, 40);
    set("Select_All", 22, 150, 101, 17);
    filled = true;
}

void MainWindowLayoutTable::InitLayoutTableEnglish()
{
    fillShared();
}

void MainWindowLayoutTable::InitLayoutTableGerman()
{
    // SelectAllBtn and Select_All widen from 80 and 101 to 150. saveBtn moves from x 680 to 620
    // and widens from 152 to 210, so its right edge sits at 830 instead of 832.
    fillShared();
    set("SelectAllBtn", 22, 230, 150, 17);
    set("saveBtn", 620, 545, 210, 32);
    set("stringLabl", 22, 80, 511, 21);
    set("Select_All", 22, 150, 150, 17);
}

void MainWindowLayoutTable::InitLayoutTableFrench()
{
    fillShared();
    set("SelectAllBtn", 22, 230, 150, 17);
    set("saveBtn", 620, 545, 210, 32);
    set("stringLabl", 22, 80, 431, 21);
    set("Select_All", 22, 150, 150, 17);
}

void MainWindowLayoutTable::InitLayoutTableItalian()
{
    // Italian widens the same labels but keeps the shared saveBtn.
    fillShared();
    set("SelectAllBtn", 22, 230, 150, 17);
    set("stringLabl", 22, 80, 561, 21);
    set("Select_All", 22, 150, 150, 17);
}

void MainWindowLayoutTable::InitLayoutTableSpanish()
{
    fillShared();
    set("SelectAllBtn", 22, 230, 150, 17);
    set("saveBtn", 620, 545, 210, 32);
    set("stringLabl", 22, 80, 561, 21);
    set("Select_All", 22, 150, 150, 17);
}

void MainWindowLayoutTable::InitLayoutTableChinese()
{
    // Only SelectAllBtn differs from the shared table.
    fillShared();
    set("SelectAllBtn", 22, 230, 150, 17);
}

void MainWindowLayoutTable::InitLayoutTableJapanese()
{
    // SelectAllBtn narrows to 70, and stringLabl_2 grows from 40 to 50 pixels high.
    fillShared();
    set("SelectAllBtn", 22, 230, 70, 17);
    set("stringLabl_2", 22, 101, 743, 50);
}

void MainWindowLayoutTable::InitLayoutTableKorean()
{
    // Heights grow here: 17 becomes 20 and 21 becomes 25.
    fillShared();
    set("SelectAllBtn", 22, 230, 100, 20);
    set("stringLabl", 22, 80, 321, 25);
    set("Select_All", 22, 150, 141, 20);
}

void MainWindowLayoutTable::InitLayoutTable()
{
    // The checks are independent. If several flags were set, each fill would run in turn, and
    // because each begins with fillShared, the last one would win entirely.
    if (LanguageFlags[FlagEnglish]) InitLayoutTableEnglish();
    if (LanguageFlags[FlagGerman]) InitLayoutTableGerman();
    if (LanguageFlags[FlagFrench]) InitLayoutTableFrench();
    if (LanguageFlags[FlagItalian]) InitLayoutTableItalian();
    if (LanguageFlags[FlagSpanish]) InitLayoutTableSpanish();
    if (LanguageFlags[FlagChinese]) InitLayoutTableChinese();
    if (LanguageFlags[FlagJapanese]) InitLayoutTableJapanese();
    if (LanguageFlags[FlagKorean]) InitLayoutTableKorean();
}

QRect MainWindowTitleBand()
{
    // Corner points are inclusive, so the band spans 920 by 67 unscaled pixels.
    return QRect(QPoint(0, 0), QPoint(919, 66));
}

void ApplyMainWindowLayout(QWidget* window, MainWindowLayoutTable& table)
{
    table.InitLayoutTable();
    // With no language set the table would hold nothing defined: use English.
    if (!CurrentLanguage())
        table.InitLayoutTableEnglish();
    // The scale is recomputed before any size is derived, so a changed screen resolution takes
    // effect on each call. At 1.25 the window is fixed at 1062 by 750.
    UpdateDpiScale();
    window->setFixedSize(ScaleByDpi(table.WindowWidth), ScaleByDpi(table.WindowHeight));
    for (const QString& name : MainWindowLayoutTable::WidgetNames())
        ApplyLayoutRect(window->findChild<QWidget*>(name), table.rect(name));
}

namespace {

QString ThreeStates(const QString& normal, const QString& hover, const QString& disabled)
{
    // The multi-argument arg fills all markers in one pass, so a percent sign inside a path is not
    // read as a further marker.
    return QStringLiteral("QPushButton:enabled {border-image: url(%1);}QPushButton:hover { border-image: "
                          "url(%2);}QPushButton:disabled { border-image: url(%3);}")
        .arg(normal, hover, disabled);
}

QString PressStates(const QString& normal, const QString& hover, const QString& pressed)
{
    // Unlike ThreeStates, this sheet has a pressed state instead of a disabled one, plus a
    // 20-pixel minimum size.
    return QStringLiteral("QPushButton{min-height: 20px;min-width: 20px; border-image: url(%1)}QPushButton:hover { "
                          "border-image: url(%2)}QPushButton:pressed { border-image: url(%3);}")
        .arg(normal, hover, pressed);
}

} // namespace

QHash<QString, QString> MainWindowStyleSheets()
{
    QHash<QString, QString> sheets;
    const QString f = DpiImageFolder();
    // When the scale has no image folder, no sheet is built and the caller gets an empty hash.
    if (f.isEmpty())
        return sheets;
    const bool at96 = f.contains(QLatin1String("/96-DPI/"));
    const bool at125 = f.contains(QLatin1String("/125-DPI/"));
    const QString info = ThreeStates(f + "Info-N.bmp", f + "Info-H.bmp", f + "Info-D.bmp");
    const QString help = ThreeStates(f + "help-N.bmp", f + "help-H.bmp", f + "help_D.bmp");
    // The extensions differ by folder. Menu images end in .bmp only in the 125-DPI folder; update
    // images end in .bmp in the 96-DPI folder and in .BMP elsewhere.
    const QString menuSuffix = at125 ? QStringLiteral(".bmp") : QStringLiteral(".png");
    const QString menu = ThreeStates(f + "M-N" + menuSuffix, f + "M-H" + menuSuffix, f + "M-D" + menuSuffix);
    const QString updateSuffix = at96 ? QStringLiteral(".bmp") : QStringLiteral(".BMP");
    const QString update =
        ThreeStates(f + "Update -N" + updateSuffix, f + "Update -H" + updateSuffix, f + "Update -D" + updateSuffix);
    const QString minimise = PressStates(f + "m1b.png", f + "m1.png", f + "m1a.png");
    const QString close = PressStates(f + "close_2.png", f + "close.png", f + "close_1.png");
    // The page-1 and page-2 copies of each title-bar button share one sheet.
    for (const char* name : {"AbutBtn_1", "AbutBtn_2"})
        sheets.insert(QLatin1String(name), info);
    for (const char* name : {"HelpBtn_1", "HelpBtn_2"})
        sheets.insert(QLatin1String(name), help);
    for (const char* name : {"MenuBtn_1", "MenuBtn_2"})
        sheets.insert(QLatin1String(name), menu);
    for (const char* name : {"UpdateBtn_1", "UpdateBtn_2"})
        sheets.insert(QLatin1String(name), update);
    for (const char* name : {"MiniMaBtn", "MiniMiseBtn2"})
        sheets.insert(QLatin1String(name), minimise);
    for (const char* name : {"closeBtn", "closeBtn_2"})
        sheets.insert(QLatin1String(name), close);
    // The single arg replaces both %1 markers with the folder.
    sheets.insert(QStringLiteral("saveBtn"),
                  QStringLiteral("QPushButton:enabled {border-image: url(%1Save Repaired Files2.png);}"
                                 "QPushButton:disabled { border-image: url(%1Save Repaired Files.png);}")
                      .arg(f));
    sheets.insert(QStringLiteral("AddFileBtn"),
                  QStringLiteral("QPushButton{min-height: 20px;min-width: 20px; border-image: url(%1Ddd "
                                 "File_Normal.png)}")
                      .arg(f));
    sheets.insert(QStringLiteral("RepairBtn"),
                  QStringLiteral("QPushButton:enabled {border-image: url(%1Repair.png);}QPushButton:disabled { "
                                 "border-image: url(%1Repair- Disable.png);}")
                      .arg(f));
    for (const char* name : {"SeperateLbl_1", "SeperateLbl_2"})
        sheets.insert(QLatin1String(name), QStringLiteral("border-image:url(%1Strips.png);").arg(f));
    for (const char* name : {"logolabl", "logolabl_2"})
        sheets.insert(QLatin1String(name), QStringLiteral("border-image:url(") + f + QStringLiteral("24.png);"));
    sheets.insert(QStringLiteral("BackBtn"),
                  ThreeStates(f + "Back_Nor.bmp", f + "Back_H.bmp", f + "Back-Disable.bmp"));
    sheets.insert(QStringLiteral("stopBtn"),
                  QStringLiteral("QPushButton:enabled {border-image: url(%1stop.png);}").arg(f));
    for (const char* name : {"label_3", "label_4"})
        sheets.insert(QLatin1String(name), QStringLiteral("border-image:url(%1top ribbon.png);").arg(f));
    return sheets;
}

QString AddFileImageStyle()
{
    const QString f = DpiImageFolder();
    const LanguageRow* row = CurrentLanguage();
    if (f.isEmpty() || !row)
        return QString();
    // Example: a row whose imageCode is "GR" at 96 DPI gives ":/images/96-DPI/Add fileGR.png",
    // together with its hot and press variants.
    const QString code = QLatin1String(row->imageCode);
    return QStringLiteral("QPushButton:enabled {border-image: url(%1Add file%2.png);}QPushButton:hover { "
                          "border-image: url(%1Add file hot%2.png);}QPushButton:pressed {border-image: "
                          "url(%1Add filepress%2.png)}")
        .arg(f, code);
}

QPixmap ProductImageForScale(const QSize& size)
{
    // The folder of this scale holds the image drawn for it; it is fitted to
    // the scaled label, so the name grows with the rest of the window.
    QString path = ProductImagePath();
    // The 96-DPI path is rewritten to the current folder and used only when that file exists.
    // Otherwise the 96-DPI image is loaded and scaled.
    const QString folder = DpiImageFolder();
    if (!folder.isEmpty()) {
        const QString scaled = QString(path).replace(QStringLiteral(":/images/96-DPI/"), folder);
        if (QFile::exists(scaled))
            path = scaled;
    }
    const QPixmap image(path);
    // A null image or an empty target is returned as loaded, so an empty size turns fitting off.
    if (image.isNull() || size.isEmpty() || image.size() == size)
        return image;
    // KeepAspectRatio fits the image inside size, so one side may end up smaller. A 423 by 123
    // target at 1.25 becomes 528 by 153.
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString ProductImagePath()
{
    // Only the Korean flag selects the other picture. Every other language, or none, uses
    // Name.png.
    return LanguageFlags[FlagKorean] ? QStringLiteral(":/images/96-DPI/NameKO.png")
                                     : QStringLiteral(":/images/96-DPI/Name.png");
}
