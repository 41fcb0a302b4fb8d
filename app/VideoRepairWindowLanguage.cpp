// The main window's language buttons and menus, the language switch and the
// re-translation of the window on a language change.
#include "app/VideoRepairWindow.h"

#include "app/ListWidgets.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "ui_VideoRepairWin.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QtDebug>

namespace {

// Result-list columns read when relabelling rows. Column 11 holds "1" for a repaired row and "0"
// for one awaiting action; column 13 holds "-1" for a row stopped by the user.
enum ResultColumn { ColStatus = 8, ColResultCode = 11, ColQueueCode = 13 };

// Picks the flag images for the DPI folder in use. Any other folder name yields an empty sheet,
// which leaves the button unstyled.
QString LanguageButtonSheet()
{
    const QString folder = DpiImageFolderName(DpiScale);
    if (folder == QLatin1String("96-DPI"))
        return QStringLiteral("QPushButton:enabled {border-image: url(:/images/96-DPI/Lang- Flag 1.bmp);}"
                              "QPushButton:disabled { border-image: url(:/images/96-DPI/Lang- Flag disable.bmp);}"
                              "QPushButton::menu-indicator{image:none;}");
    if (folder == QLatin1String("125-DPI"))
        return QStringLiteral("QPushButton:enabled {border-image: url(:/images/125-DPI/Lang- Flag 125 hot.bmp);}"
                              "QPushButton:disabled { border-image: url(:/images/125-DPI/Lang- Flag disable.bmp);}"
                              "QPushButton::menu-indicator{image:none;}");
    if (folder == QLatin1String("144-DPI"))
        return QStringLiteral("QPushButton:enabled {border-image: url(:/images/144-DPI/Lang- Flag 150 hot.bmp);}"
                              "QPushButton:disabled { border-image: url(:/images/144-DPI/Lang- Flag disable 150 "
                              "hot.bmp);}QPushButton::menu-indicator{image:none;}");
    return QString();
}

// Section widths set on a language change, by LanguageFlag.
const int ChangedFileListWidths[LanguageFlagCount][5] = {
    {180, 150, 70, 130, 130}, {160, 130, 110, 130, 130}, {160, 150, 90, 130, 130}, {160, 150, 130, 130, 130},
    {160, 150, 90, 130, 130}, {180, 150, 70, 130, 130},  {180, 150, 70, 130, 130}, {180, 150, 70, 130, 130}};
// Rows are indexed by LanguageFlag and hold unscaled pixel widths for result columns 0, 1, 2, 6,
// 7, 8 and 9, in that order. They are applied only at the 96-DPI folder.
const int ChangedResultListWidths[LanguageFlagCount][7] = {
    {120, 100, 80, 120, 120, 100, 110}, {120, 100, 80, 110, 110, 120, 100}, {120, 100, 70, 125, 110, 130, 100},
    {120, 80, 100, 110, 110, 120, 110}, {120, 100, 80, 125, 110, 120, 110}, {140, 100, 80, 120, 120, 100, 110},
    {140, 100, 80, 120, 120, 100, 110}, {140, 100, 80, 120, 120, 100, 110}};

// Font for the Preview button of a completed row.
QFont BoldButtonFont()
{
    QFont font(QStringLiteral("Segoe UI Semibold"), 10);
    font.setWeight(QFont::Bold);
    return font;
}

// Underlined so that the Advance Repair button reads as a link.
QFont UnderlinedButtonFont()
{
    QFont font(QStringLiteral("Segoe UI Semibold"), 10);
    font.setUnderline(true);
    return font;
}

// Set in all three colour groups so the text keeps its colour when the window is inactive or the
// button is disabled.
void SetButtonTextColour(QPushButton* button, const QColor& colour)
{
    QPalette palette = button->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::ButtonText, colour);
    button->setPalette(palette);
}

} // namespace

namespace {

using LanguageSlot = void (VideoRepairWindow::*)();
// The switch of each language, by stored code, for either menu.
const LanguageSlot LanguageSlots[2][LanguageFlagCount] = {
    {&VideoRepairWindow::LoadEnglishLanguages, &VideoRepairWindow::LoadGermanLanguages,
     &VideoRepairWindow::LoadFrenchLanguages, &VideoRepairWindow::LoadItalianLanguages,
     &VideoRepairWindow::LoadSpanishLanguages, &VideoRepairWindow::LoadJapaneseLanguages,
     &VideoRepairWindow::LoadChineseLanguages, &VideoRepairWindow::LoadKoreanLanguages},
    {&VideoRepairWindow::LoadEnglishLanguages2, &VideoRepairWindow::LoadGermanLanguages2,
     &VideoRepairWindow::LoadFrenchLanguages2, &VideoRepairWindow::LoadItalianLanguages2,
     &VideoRepairWindow::LoadSpanishLanguages2, &VideoRepairWindow::LoadJapaneseLanguages2,
     &VideoRepairWindow::LoadChineseLanguages2, &VideoRepairWindow::LoadKoreanLanguages2}};

} // namespace

// Builds one checkable action per language code and stores it in LanguageActions[code][menuIndex],
// then swaps the new menu onto the button and checks the stored language. It returns the menu for
// the caller to keep in LanguageMenu_1 or LanguageMenu_2, which UpdateLanguageMenu compares
// against.
QMenu* VideoRepairWindow::BuildLanguageMenu(QPushButton* button, int x, int menuIndex)
{
    button->setToolTip(tr("Languages"));
    button->setGeometry(ScaleByDpi(x), ScaleByDpi(40), ScaleByDpi(20), ScaleByDpi(20));
    button->resize(ScaleByDpi(20), ScaleByDpi(20));
    // The second page's language button starts out disabled; the show below disables it again
    // after the menu is attached.
    if (menuIndex == 1)
        button->setEnabled(false);
    button->setStyleSheet(LanguageButtonSheet());

    // The window owns the menu, the menu its actions: a rebuilt menu frees
    // the one it replaces.
    auto* menu = new QMenu(this);
    menu->setObjectName(menuIndex == 0 ? QStringLiteral("LanguageMenu_1") : QStringLiteral("LanguageMenu_2"));
    // The first menu lists codes 0 to 4 only, but its actions for codes 5 to 7 are still created
    // and stored, so lookups by code never meet a stale entry.
    const int shown = menuIndex == 0 ? 5 : LanguageFlagCount;
    for (int code = 0; code < LanguageFlagCount; ++code) {
        const LanguageRow* row = LanguageForCode(code);
        auto* action = new QAction(tr(row->menuText), menu);
        action->setCheckable(true);
        action->setChecked(false);
        // Overwrites the entry from any earlier build; the old action is a child of the old menu
        // and goes with it.
        LanguageActions[code][menuIndex] = action;
        if (code < shown)
            menu->addAction(action);
        // Each action calls the slot for its code and menu from LanguageSlots, which keeps the
        // same code order as the Load slots.
        connect(action, &QAction::triggered, this, LanguageSlots[menuIndex][code]);
    }
    QMenu* old = button->menu();
    button->setMenu(menu);
    // The replaced menu is freed later through the event loop, not here.
    if (old && old != menu)
        old->deleteLater();
    if (menuIndex == 1) {
        button->show();
        button->setEnabled(false);
    }

    const int code = ReadLanguageType();
    SetLanguageFlags(code);
    const LanguageRow* row = LanguageForCode(code);
    // A stored code with no language row checks English (code 0) instead.
    LanguageActions[row ? code : 0][menuIndex]->setChecked(true);
    return menu;
}

void VideoRepairWindow::CreateMenuBar()
{
    // The first page's menu, with its button at x 70 before scaling.
    LanguageMenu_1 = BuildLanguageMenu(LanguageBtn_1, 70, 0);
}

void VideoRepairWindow::CreateSecondMenuBar()
{
    // The second page's menu, at x 96, listing all eight languages.
    LanguageMenu_2 = BuildLanguageMenu(LanguageBtn_2, 96, 1);
}

// Works on one menu only; the other menu's checks stay as they were. Flags must already be set,
// which is why SwitchLanguage calls SetLanguageFlags first.
void VideoRepairWindow::UpdateLanguageMenu(QMenu* menu)
{
    if (!menu)
        return;
    const int menuIndex = menu == LanguageMenu_2 ? 1 : 0;
    for (int code = 0; code < LanguageFlagCount; ++code)
        if (QAction* action = LanguageActions[code][menuIndex])
            action->setChecked(false);
    LayoutTable.InitLayoutTable();
    // German, French, Italian, Spanish, Chinese, Japanese, Korean, else English.
    int checked = 0;
    for (LanguageFlag flag :
         {FlagGerman, FlagFrench, FlagItalian, FlagSpanish, FlagChinese, FlagJapanese, FlagKorean}) {
        if (LanguageFlags[flag]) {
            // Actions are indexed by stored code, not by flag, and the two orders differ. For
            // example, Japanese is code 5 but comes after Chinese here, so the flag is mapped to
            // its code.
            checked = LanguageForFlag(flag).code;
            break;
        }
    }
    // With no flag set, checked stays 0 and English is ticked.
    if (QAction* action = LanguageActions[checked][menuIndex])
        action->setChecked(true);
}

// Unknown codes are ignored. Flags are set before the menu update reads them, and the translators
// switch last, with the row's flag rather than the code.
void VideoRepairWindow::SwitchLanguage(int code, int menuIndex)
{
    const LanguageRow* row = LanguageForCode(code);
    if (!row)
        return;
    SetLanguageFlags(code);
    // A failed write only warns; the flags and translators still change for this run.
    if (!WriteLanguageType(code))
        qWarning() << "The language setting could not be stored; the switch holds for this run only.";
    UpdateLanguageMenu(menuIndex == 0 ? LanguageMenu_1 : LanguageMenu_2);
    SwitchTranslators(row->flag);
}

// Codes run from 0 (English) to 7 (Korean); the second argument names the menu whose checks are
// updated.
void VideoRepairWindow::LoadEnglishLanguages() { SwitchLanguage(0, 0); }
void VideoRepairWindow::LoadGermanLanguages() { SwitchLanguage(1, 0); }
void VideoRepairWindow::LoadFrenchLanguages() { SwitchLanguage(2, 0); }
void VideoRepairWindow::LoadItalianLanguages() { SwitchLanguage(3, 0); }
void VideoRepairWindow::LoadSpanishLanguages() { SwitchLanguage(4, 0); }
void VideoRepairWindow::LoadJapaneseLanguages() { SwitchLanguage(5, 0); }
void VideoRepairWindow::LoadChineseLanguages() { SwitchLanguage(6, 0); }
void VideoRepairWindow::LoadKoreanLanguages() { SwitchLanguage(7, 0); }
void VideoRepairWindow::LoadEnglishLanguages2() { SwitchLanguage(0, 1); }
void VideoRepairWindow::LoadGermanLanguages2() { SwitchLanguage(1, 1); }
void VideoRepairWindow::LoadFrenchLanguages2() { SwitchLanguage(2, 1); }
void VideoRepairWindow::LoadItalianLanguages2() { SwitchLanguage(3, 1); }
void VideoRepairWindow::LoadSpanishLanguages2() { SwitchLanguage(4, 1); }
void VideoRepairWindow::LoadJapaneseLanguages2() { SwitchLanguage(5, 1); }
void VideoRepairWindow::LoadChineseLanguages2() { SwitchLanguage(6, 1); }
void VideoRepairWindow::LoadKoreanLanguages2() { SwitchLanguage(7, 1); }

// Re-translates the status text and action button of each result row from its stored codes. A row
// beyond ResultRows has no button, and only its text changes.
void VideoRepairWindow::RelabelResultRows()
{
    for (int i = 0; i < ResultList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ResultList->topLevelItem(i);
        CustomButton* button = i < ResultRows.size() ? ResultRows[i].Button : nullptr;
        const QString result = item->text(ColResultCode);
        // A repaired row reads "Completed" with a bold Preview button.
        if (result == QLatin1String("1")) {
            item->setTextAlignment(ColStatus, Qt::AlignVCenter);
            item->setText(ColStatus, tr("Completed"));
            if (button) {
                button->setFont(BoldButtonFont());
                button->setText(tr("Preview"));
            }
        }
        // A row awaiting action reads blue, top-aligned, with its button turned into an enabled
        // underlined blue link of 180 by 20 unscaled pixels.
        if (result == QLatin1String("0")) {
            item->setForeground(ColStatus, QColor(QStringLiteral("blue")));
            item->setTextAlignment(ColStatus, Qt::AlignTop);
            item->setText(ColStatus, tr("Awaiting Action"));
            if (button) {
                button->setStyleSheet(QStringLiteral("text-align: top left;"));
                button->setText(tr("Advance Repair"));
                button->setFixedSize(ScaleByDpi(180), ScaleByDpi(20));
                SetButtonTextColour(button, Qt::blue);
                button->setFont(UnderlinedButtonFont());
                button->show();
                button->setEnabled(true);
            }
        }
        // A stopped row that already has its result (a failed row of a
        // stopped run) keeps it; only rows without one read "Aborted".
        if (item->text(ColQueueCode) == QLatin1String("-1") && result.isEmpty()) {
            item->setText(ColStatus, QString());
            item->setForeground(ColStatus, QColor(QStringLiteral("red")));
            item->setText(ColQueueCode, QStringLiteral("-1"));
            item->setText(ColStatus, tr("Aborted"));
            if (button) {
                button->setText(QString());
                button->setEnabled(false);
            }
        }
    }
}

// Acts only on language changes, and only once both lists exist. retranslateUi resets every text
// from the form, so tooltips, headings and column labels are set again after it.
void VideoRepairWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && FileList && ResultList) {
        ui->retranslateUi(this);
        ui->BackBtn->setToolTip(tr("Back"));
        ui->AbutBtn_1->setToolTip(tr("About"));
        ui->AbutBtn_2->setToolTip(tr("About"));
        ui->HelpBtn_1->setToolTip(tr("Help"));
        ui->HelpBtn_2->setToolTip(tr("Help"));
        ui->UpdateBtn_2->setToolTip(tr("Update"));
        ui->UpdateBtn_1->setToolTip(tr("Update"));
        LanguageBtn_1->setToolTip(tr("Language"));
        LanguageBtn_2->setToolTip(tr("Language"));
        SetActionButtonTexts();

        // The headings follow the run: the running pair only while a run is
        // in progress.
        ui->stringLabl->clear();
        ui->stringLabl_2->clear();
        // The running pair shows only while a repair runs; otherwise the completed pair shows.
        if (RepairRunning) {
            ui->stringLabl->setText(tr("Repairing selected videos"));
            ui->stringLabl_2->setText(tr("This may take a while, depending on the number of videos and their file "
                                         "size. Please wait while the process is completed."));
        } else {
            ui->stringLabl->setText(tr("Repair Process Completed"));
            ui->stringLabl_2->setText(tr("Click on the 'Save Repaired Files' to save all your repaired videos. "
                                         "Click the 'Preview' under Action column to preview repaired videos. "));
        }

        // The product image is fetched again for the label's current size.
        ui->ProductImage->setPixmap(ProductImageForScale(ui->ProductImage->size()));

        // With no current language, both width tables are skipped and FitBothLists alone sizes the
        // columns.
        const LanguageRow* language = CurrentLanguage();
        if (language) {
            const int* widths = ChangedFileListWidths[language->flag];
            // File-list columns for name, path, size, modified date and created date.
            const int columns[] = {0, 1, 2, 7, 8};
            for (int k = 0; k < 5; ++k)
                FileList->header()->resizeSection(columns[k], ScaleByDpi(widths[k]));
        }

        // Geometry is reset in scaled pixels before the fit below measures the list's width.
        ResultList->setGeometry(ScaleByDpi(22), ScaleByDpi(170), ScaleByDpi(805), ScaleByDpi(265));
        // Fourteen labels, one per column. The last, for the queue code, stays empty.
        ResultList->setHeaderLabels({tr(" File Name"), tr("  Path"), tr(" Size (MB)"), tr("FileID"), tr("ParentID"),
                                     tr("TemporaryPath"), tr(" Modified Date"), tr(" Created Date"), tr(" Status"),
                                     tr(" Action"), tr(" Action2"), tr("Repairing status"), tr("Source Path"),
                                     QString()});
        RelabelResultRows();

        AddFileSheet = AddFileImageStyle();
        AddFileImageBtn->setStyleSheet(AddFileSheet);
        // Other DPI folders keep their current widths until the fit.
        if (language && DpiImageFolderName(DpiScale) == QLatin1String("96-DPI")) {
            const int* widths = ChangedResultListWidths[language->flag];
            const int columns[] = {0, 1, 2, 6, 7, 8, 9};
            for (int k = 0; k < 7; ++k)
                ResultList->header()->resizeSection(columns[k], ScaleByDpi(widths[k]));
        }

        // The file list's nine labels are set only once it is marked ready.
        if (FileListReady)
            FileList->setHeaderLabels({tr(" File Name"), tr(" Path"), tr(" Size (MB)"), tr("FileID"),
                                       tr("ParentID"), tr("Status"), tr("TemporaryPath"), tr(" Modified Date"),
                                       tr(" Created Date")});

        ApplyLanguageLayout();
        // Runs last so it measures the final texts and fonts; where its widths differ from the
        // tables above, they replace them.
        FitBothLists();
    }
    // Every change event goes on to the base class, the language change too.
    QWidget::changeEvent(event);
}
