/*
 * Main window of a video repair tool with two pages: the add-files page, whose FileList collects
 * chosen videos, and the results page, whose ResultList follows each repair. OnAddMOVFile fills
 * FileList. OnRepairMOVFiles copies the ticked rows into ResultList, gives each a CustomButton
 * recorded in ResultRows, and hands their paths to RequestRepair. Slots wired to the VideoRepair
 * thread then move each row through hidden text codes: queue 4 to 5, stage 0 to 1 (and 2 once
 * repaired), result empty to 1 or 0. Every engine slot does nothing while StopPending is set, and
 * OnRepairFinish reopens the page for saving.
 */
#include "app/VideoRepairWindow.h"

#include "app/ListWidgets.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/AdvanceRepairDialogs.h"
#include "dialogs/MessageDialogs.h"
#include "dialogs/QuestionDialogs.h"
#include "dialogs/SaveDlgClass.h"
#include "ui_VideoRepairWin.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QTimer>

namespace {

// Hidden columns of the result rows.
enum ResultColumn {
    // Columns 0, 1, 2, 8 and 9 are shown, and 6 and 7 hold the dates copied from the file list.
    // ColStageCode, ColResultCode and ColQueueCode hold the text codes that the engine slots read
    // and write.
    ColName = 0,
    ColPath = 1,
    ColSize = 2,
    ColStatus = 8,
    ColAction = 9,
    ColStageCode = 10,
    ColResultCode = 11,
    ColSourcePath = 12,
    ColQueueCode = 13
};

QFont BoldUiFont(int points)
{
    QFont font(QStringLiteral("Segoe UI Semibold"), points);
    font.setWeight(QFont::Bold);
    return font;
}

// Sets colour, a bold 10-point font and the text in one call. SetButtonTextColour below changes
// only the colour and leaves font and text as they are.
void SetButtonText(QPushButton* button, const QString& text, const QColor& colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
    button->setFont(BoldUiFont(10));
    button->setText(text);
}

void SetButtonTextColour(QPushButton* button, const QColor& colour)
{
    QPalette palette = button->palette();
    // The colour is set for every colour group, so the button keeps it when disabled or when the
    // window is inactive.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::ButtonText, colour);
    button->setPalette(palette);
}

// The underlined font makes the per-row action buttons read as links. OnRepairFinish and
// ApplyResult apply it each time they recolour a button.
QFont ActionButtonFont()
{
    QFont font(QStringLiteral("Segoe UI Semibold"), 10);
    font.setUnderline(true);
    return font;
}

// The filter is only offered to the chooser. Every returned path is still checked by
// IsAcceptedSuffix, because ChooseFiles can be replaced and its result is not assumed to match.
const char* const ChooserFilter =
    "Video (*.mov *.mp4 *.MP4 *.Mp4 *.f4v *.m4v *.3g2 *.3gp *.AVI *.avi *.DIVX *.divx *.FLV *.flv *.MPG *.mpg "
    "*.mpeg *.MPEG *.mkv *.MKV *.webm *.WEBM *.MTS *.asf *.ASF *.wmv *.WMV *.webm *.WEBM)";

bool IsAcceptedSuffix(const QString& suffix)
{
    static const QStringList accepted = {
        "MOV", "mov", "Mp4", "MP4", "mp4", "m4v", "M4V", "3GP", "3gp", "MTS", "3G2", "3g2", "F4V", "f4v", "asf", "ASF",
        "wmv", "WMV", "AVI", "avi", "divx", "DIVX", "FLV", "flv", "MPG", "mpg", "MPEG", "mpeg", "MKV", "mkv", "WEBM",
        "webm"};
    // The match is case-sensitive, so only the listed spellings pass: "Mp4" and "MP4" are
    // accepted, while "mP4" is skipped without any message.
    return accepted.contains(suffix, Qt::CaseSensitive);
}

QString DateText(const QDateTime& time)
{
    // Because the pattern contains AP, hh gives a 12-hour value, so 14:05 shows as "PM 02:05". The
    // two leading spaces pad the text away from the cell edge.
    return time.toString(QStringLiteral("  yyyy.MM.dd A hh:mm"));
}

// Section widths per language, in LanguageFlag order.
const int FileListWidths[LanguageFlagCount][5] = {
    {180, 150, 70, 130, 130}, {160, 130, 110, 130, 130}, {160, 150, 90, 130, 130}, {160, 150, 130, 130, 130},
    {160, 150, 90, 130, 130}, {180, 150, 70, 130, 130},  {180, 150, 70, 130, 130}, {160, 150, 70, 140, 140}};
// Each row gives seven widths for the shown result columns 0, 1, 2, 6, 7, 8 and 9, in that order.
// FileListWidths above gives five for file-list columns 0, 1, 2, 7 and 8. Both are indexed by the
// current language's flag and scaled for DPI before use.
const int ResultListWidths[LanguageFlagCount][7] = {
    {120, 100, 80, 120, 120, 110, 110}, {120, 100, 80, 110, 110, 120, 100}, {120, 100, 70, 125, 110, 130, 100},
    {120, 70, 120, 110, 110, 120, 110},  {120, 100, 80, 125, 110, 120, 110}, {130, 100, 80, 120, 120, 100, 110},
    {130, 100, 80, 120, 120, 110, 110}, {130, 100, 80, 120, 120, 110, 110}};

// Counts all rows and the unticked ones of a list.
void CountTicks(QTreeWidget* list, int* all, int* unticked)
{
    *all = list->topLevelItemCount();
    *unticked = 0;
    // Only column 0's tick is read. A PartiallyChecked row counts as ticked, since only
    // Qt::Unchecked is counted.
    for (int i = 0; i < *all; ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Unchecked)
            ++*unticked;
}

// With 3 rows and 1 unticked the result is PartiallyChecked. The unticked == 0 test comes first,
// so an empty list (0 and 0) reports Checked, not Unchecked.
Qt::CheckState SummaryState(int all, int unticked)
{
    if (unticked == 0)
        return Qt::Checked;
    if (unticked == all)
        return Qt::Unchecked;
    return Qt::PartiallyChecked;
}

// Two spellings that name one file. Paths that differ only in case are one
// file only where the file system says so; elsewhere they are two files.
bool SameListedFile(const QString& listed, const QString& chosen)
{
    // A case-insensitive mismatch rejects at once, and an exact match accepts without touching the
    // disk.
    if (listed.compare(chosen, Qt::CaseInsensitive) != 0)
        return false;
    if (listed == chosen)
        return true;
    // canonicalFilePath is empty for a file that does not exist, so two case variants of a missing
    // file stay two files. The empty check stops two such paths from matching on empty strings.
    const QString a = QFileInfo(listed).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(chosen).canonicalFilePath();
}

} // namespace

// ChooseFiles is a static, replaceable hook that OnAddMOVFile calls. By default it opens Qt's
// multi-file open dialog with no start directory, and it returns an empty list when the user
// cancels.
std::function<QStringList(QWidget*, const QString&, const QString&)> VideoRepairWindow::ChooseFiles =
    [](QWidget* parent, const QString& caption, const QString& filter) {
        return QFileDialog::getOpenFileNames(parent, caption, QString(), filter);
    };

VideoRepairWindow::VideoRepairWindow(QWidget* parent)
    : QWidget(parent), ui(new Ui::VideoRepairWin)
{
    // setupUi must run first, since every later step uses the ui widgets.
    ui->setupUi(this);
    WindowHeight = 600;
    WindowWidth = 850;
    // The DPI scale is computed before anything calls ScaleByDpi for geometry or picks an image
    // folder.
    UpdateDpiScale();
    RepairFinished = false;
    SetActionButtonTexts();

    // ResultList stays hidden on the first page. OnRepairMOVFiles shows it and fills it.
    ResultList = new MyTreeWidget(ui->frame_2);
    ResultList->setObjectName(QStringLiteral("ResultList"));
    ResultList->hide();
    LanguageBtn_1 = new QPushButton(ui->AddFile_frame);
    LanguageBtn_1->setObjectName(QStringLiteral("LanguageBtn_1"));
    LanguageBtn_2 = new QPushButton(ui->frame_2);
    LanguageBtn_2->setObjectName(QStringLiteral("LanguageBtn_2"));

    // The bands lie under the tool buttons drawn on them.
    ui->label_3->lower();
    ui->label_4->lower();
    ui->label->setAlignment(Qt::AlignCenter);
    ui->label_2->setAlignment(Qt::AlignCenter);

    // The language buttons must already exist here and in SetImages: ApplyLanguageLayout only
    // skips null buttons, but SetImages styles both with no null check.
    ApplyLanguageLayout();
    CreateMenuBar();
    SetImages();

    ui->BackBtn->setToolTip(tr("Back"));
    ui->AbutBtn_1->setToolTip(tr("About"));
    ui->AbutBtn_2->setToolTip(tr("About"));
    ui->HelpBtn_1->setToolTip(tr("Help"));
    ui->HelpBtn_2->setToolTip(tr("Help"));
    ui->UpdateBtn_1->setToolTip(tr("Update"));
    ui->UpdateBtn_2->setToolTip(tr("Update"));

    connect(ResultList, &QTreeWidget::itemClicked, this, &VideoRepairWindow::OnRepairItemClicked);

    setWindowFlags(MainWindowFlags);
    // FadeTimer stays null until StartFadeIn. OnTimerSlot checks it before stopping and deletes it
    // afterwards.
    FadeTimer = nullptr;
    // The first file added gets FileID 2. OnAddMOVFile writes the counter into column 3 and then
    // increments it.
    FileIdCounter = 2;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->virtualGeometry();
        // The window is centred on the whole virtual desktop spanning all screens, then shifted 10
        // px right and 50 px up.
        move((desktop.width() - width()) / 2 + 10, (desktop.height() - height()) / 2 - 50);
    }

    Wiring();
    // AddFileSheet was filled by SetImages above, and AddFileImageBtn is only created inside
    // Wiring, so this line must follow both.
    AddFileImageBtn->setStyleSheet(AddFileSheet);
    WireUpdateChecks();
}

VideoRepairWindow::~VideoRepairWindow()
{
    // The workers are stopped while the ui they report to still exists.
    StopWorkers();
    // The exit may have deleted them already; each pointer is null then.
    DeleteDialogs();
    delete ui;
}

void VideoRepairWindow::SetActionButtonTexts()
{
    SetButtonText(ui->AddFileBtn, tr("Add"), Qt::black);
    SetButtonText(ui->RepairBtn, tr("Repair"), Qt::white);
    SetButtonText(ui->saveBtn, tr("Save Repaired Files"), Qt::white);
    SetButtonText(ui->stopBtn, tr("Stop"), Qt::white);
}

// Builds the first page, creates the dialogs and makes every signal connection. It runs once, from
// the constructor, and creates FileList, which the constructor's later lines use.
void VideoRepairWindow::Wiring()
{
    FileListReady = false;
    ReferenceMode = false;
    FileList = new MyTreeWidget(ui->AddFile_frame);
    FileList->setObjectName(QStringLiteral("FileList"));
    HelpTopicStart = true;

    StopDialog = new StopDlg(this);
    SaveDialog = new SaveDlgClass(this);
    // These two dialogs have no parent, so Qt's child deletion does not remove them with the
    // window.
    ReferenceRepairedDialog = new ReferenceRepairedDlg(nullptr);
    ConfirmDialog = new ConfirmDlg(nullptr);
    CloseApplicationDialog = new CloseApplicationDlg(this);
    // Both pointers name one dialog. The connections below go through ReferenceFileDialog, so it
    // must be set before they are made.
    ReferenceFileDialog = OwnReferenceFileDialog = new ReferenceFileDlg(this, QString());
    RepairFinishDialog = new repairFinishDialog(this);

    ui->AddFile_frame->setAutoFillBackground(true);
    ui->AddFile_frame->setStyleSheet(QStringLiteral("background-color:white;"));
    for (QWidget* hidden : {static_cast<QWidget*>(ui->SelectAllBtn), static_cast<QWidget*>(ui->MainString_labl),
                            static_cast<QWidget*>(ui->chnageLoc_Labl), static_cast<QWidget*>(ui->ChnageLoc_Btn),
                            static_cast<QWidget*>(ui->maximaBtn), static_cast<QWidget*>(ui->MaximiazeBtn_2)})
        hidden->hide();
    ui->frame_2->setStyleSheet(QStringLiteral("background-color:white;"));
    // Never shown on the results page either.
    for (QWidget* hidden : {static_cast<QWidget*>(ui->ChnageLoc_Btn_2), static_cast<QWidget*>(ui->MainString_labl_2),
                            static_cast<QWidget*>(ui->chnageLoc_Labl_2), static_cast<QWidget*>(ui->referenceLinkBtn),
                            static_cast<QWidget*>(ui->PreviewBtn)})
        hidden->hide();

    // The large add button is a child of the still-empty FileList, drawn inside it. OnAddMOVFile
    // hides it once files have been added.
    AddFileImageBtn = new QPushButton(FileList);
    AddFileImageBtn->setObjectName(QStringLiteral("AddFileImageBtn"));
    AddFileImageBtn->setGeometry(ScaleByDpi(QRect(319, 80, 141, 141)));

    // Repair stays disabled until OnAddMOVFile or a click finds at least one ticked row.
    ui->RepairBtn->setEnabled(false);
    ui->PercentLabl->show();
    ui->PercentLabl->setText(QStringLiteral("0%"));

    const QHash<QString, QString> sheets = MainWindowStyleSheets();
    ui->label_3->setStyleSheet(sheets.value(QStringLiteral("label_3")));
    ui->label_4->setStyleSheet(sheets.value(QStringLiteral("label_4")));

    FileList->setGeometry(ScaleByDpi(QRect(22, 220, 805, 300)));
    ui->frame_2->hide();
    // With no columns the empty list shows no header. OnAddMOVFile sets the nine columns when the
    // first files arrive.
    FileList->setColumnCount(0);
    ui->AddFileBtn->hide();
    ui->RepairBtn->hide();
    ui->RemoveBtn->hide();
    ui->ChnageLoc_Btn->hide();

    SetActionButtonTexts();

    connect(AddFileImageBtn, &QPushButton::clicked, this, &VideoRepairWindow::OnAddMOVFile);
    connect(ui->AddFileBtn, &QPushButton::clicked, this, &VideoRepairWindow::OnAddMOVFile);
    connect(ui->RepairBtn, &QPushButton::clicked, this, &VideoRepairWindow::OnRepairMOVFiles);
    connect(ui->stopBtn, &QPushButton::clicked, this, &VideoRepairWindow::OnStop);
    connect(ui->closeBtn, &QPushButton::clicked, this, &VideoRepairWindow::CloseProcess);
    connect(ui->closeBtn_2, &QPushButton::clicked, this, &VideoRepairWindow::CloseProcess);
    connect(ui->MiniMaBtn, &QPushButton::clicked, this, &VideoRepairWindow::MinimiseWin);
    connect(ui->MiniMiseBtn2, &QPushButton::clicked, this, &VideoRepairWindow::MinimiseWin);
    connect(ui->SelectAllBtn, &QCheckBox::clicked, this, &VideoRepairWindow::OnCheckBoxbtnClicked);
    connect(ui->Select_All, &QCheckBox::clicked, this, &VideoRepairWindow::OnSelectAllClicked);
    // The repair engine is a member thread object. Its signals reach this window's slots, and each
    // of those slots checks StopPending first.
    ThreadVideoRepair* engine = &VideoRepair;
    connect(engine, &ThreadVideoRepair::WriteProcessingStatus, this, &VideoRepairWindow::OnWriteProcessingStatus);
    connect(FileList, &QTreeWidget::itemClicked, this, &VideoRepairWindow::OnItemClicked);
    connect(engine, &ThreadVideoRepair::disableAddReferenceBtn, this, &VideoRepairWindow::OndisableAddReferenceBtn);
    connect(engine, &ThreadVideoRepair::FileNamelabel, this, &VideoRepairWindow::OnFileNameLabel);
    connect(engine, &ThreadVideoRepair::WriteStatus, this, &VideoRepairWindow::OnWriteStatus);
    connect(engine, &ThreadVideoRepair::WriteAVIFileStatus, this, &VideoRepairWindow::OnWriteAVIFileStatus);
    connect(engine, &ThreadVideoRepair::SampleUnusable, this, &VideoRepairWindow::OnSampleUnusable);
    connect(engine, &ThreadVideoRepair::ShowProgressBar, this, &VideoRepairWindow::OnShowProgressBar);
    connect(engine, &ThreadVideoRepair::SetProgressBarRange, this, &VideoRepairWindow::OnSetProgressBarRange);
    connect(engine, &ThreadVideoRepair::setProgressvalue, this, &VideoRepairWindow::OnsetProgressvalue);
    connect(engine, &ThreadVideoRepair::ShowOverAllProgressBar, this, &VideoRepairWindow::OnShowOverAllProgressBar);
    connect(engine, &ThreadVideoRepair::OverAllProgressBarMax, this, &VideoRepairWindow::OnOverAllProgressBarMax);
    connect(engine, &ThreadVideoRepair::OverAllProgressValue, this, &VideoRepairWindow::OnOverAllProgressValue);
    connect(engine, &ThreadVideoRepair::RepairFinish, this, &VideoRepairWindow::OnRepairFinish);
    // A stopped run ends without RepairFinish; its end starts what was asked meanwhile.
    connect(engine, &QThread::finished, this, &VideoRepairWindow::OnRepairThreadFinished);
    // The reference dialog's own repair button and check box drive this window's advance-repair
    // slots.
    connect(ReferenceFileDialog->RefRepairBtn, &QPushButton::clicked, this, &VideoRepairWindow::OnRepairRefrenceFile);
    connect(ReferenceFileDialog->refe_CheckBox, &QCheckBox::clicked, this,
            &VideoRepairWindow::OnRefe_CheckBoxClicked);
    // Progress and results of saving come from the separate FileSaving thread.
    connect(&FileSaving, &ThreadFileSaving::ProgressValue, this, &VideoRepairWindow::OnProgressValue);
    connect(&FileSaving, &ThreadFileSaving::FilesNotSaved, this, &VideoRepairWindow::OnFilesNotSaved);
    connect(&FileSaving, &ThreadFileSaving::ProgressFinish, this, &VideoRepairWindow::OnProgressFinish);
    connect(ui->MenuBtn_1, &QPushButton::clicked, this, &VideoRepairWindow::OnMenuProduct);
    connect(ui->MenuBtn_2, &QPushButton::clicked, this, &VideoRepairWindow::OnSecondMenuProduct);
    connect(ui->HelpBtn_1, &QPushButton::clicked, this, &VideoRepairWindow::OpenHelp);
    connect(ui->HelpBtn_2, &QPushButton::clicked, this, &VideoRepairWindow::OpenHelp);
    connect(ui->saveBtn, &QPushButton::clicked, this, &VideoRepairWindow::OnClickedSaveButton);
    connect(SaveDialog, &SaveDlgClass::CustomLocation, this, &VideoRepairWindow::OnCustomLocation);
    connect(SaveDialog, &SaveDlgClass::SavedMsg, this, &VideoRepairWindow::OnSavedMsg);
    connect(ui->BackBtn, &QPushButton::clicked, this, &VideoRepairWindow::OnBackBtnClicked);
    connect(ui->AbutBtn_1, &QPushButton::clicked, this, &VideoRepairWindow::OnAboutBtnClicked);
    connect(ui->AbutBtn_2, &QPushButton::clicked, this, &VideoRepairWindow::OnAboutBtnClicked);

    AboutDialog = new AboutDlg(this);

    ui->UpdateBtn_1->setEnabled(true);
    ui->UpdateBtn_2->setEnabled(true);
}

void VideoRepairWindow::ApplyLanguageLayout()
{
    // The table places the ui widgets. The language buttons are placed by hand: 20 px squares at x
    // 70 and x 96, y 40, all scaled for DPI.
    ApplyMainWindowLayout(this, LayoutTable);
    if (LanguageBtn_1)
        LanguageBtn_1->setGeometry(ScaleByDpi(70), ScaleByDpi(40), ScaleByDpi(20), ScaleByDpi(20));
    if (LanguageBtn_2)
        LanguageBtn_2->setGeometry(ScaleByDpi(96), ScaleByDpi(40), ScaleByDpi(20), ScaleByDpi(20));
    FitTexts();
}

void VideoRepairWindow::SetImages()
{
    const QHash<QString, QString> sheets = MainWindowStyleSheets();
    // Each key names a child widget by object name, and keys with no matching child are skipped.
    // label_3 and label_4 get their sheets in Wiring, so they are skipped here.
    for (auto it = sheets.begin(); it != sheets.end(); ++it) {
        if (it.key() == QLatin1String("label_3") || it.key() == QLatin1String("label_4"))
            continue;
        if (QWidget* widget = findChild<QWidget*>(it.key()))
            widget->setStyleSheet(it.value());
    }
    // Without a DPI image folder, the product image keeps what the ui file gave it.
    if (!DpiImageFolder().isEmpty())
        ui->ProductImage->setPixmap(ProductImageForScale(ui->ProductImage->size()));
    AddFileSheet = AddFileImageStyle();

    const QString folderName = DpiImageFolderName(DpiScale);
    QString language;
    // Only these three folder names get a flag image. For any other folder, language stays empty
    // and both buttons get an empty sheet.
    if (folderName == QLatin1String("96-DPI"))
        language = QStringLiteral("QPushButton:enabled {border-image: url(:/images/96-DPI/Lang- Flag 1.bmp);}QPushButton:disabled { border-image: url(:/images/96-DPI/Lang- Flag disable.bmp);}QPushButton::menu-indicator{image:none;}");
    else if (folderName == QLatin1String("125-DPI"))
        language = QStringLiteral("QPushButton:enabled {border-image: url(:/images/125-DPI/Lang- Flag 125 hot.bmp);}QPushButton:disabled { border-image: url(:/images/125-DPI/Lang- Flag disable.bmp);}QPushButton::menu-indicator{image:none;}");
    else if (folderName == QLatin1String("144-DPI"))
        language = QStringLiteral("QPushButton:enabled {border-image: url(:/images/144-DPI/Lang- Flag 150 hot.bmp);}QPushButton:disabled { border-image: url(:/images/144-DPI/Lang- Flag disable 150 hot.bmp);}QPushButton::menu-indicator{image:none;}");
    for (QPushButton* button : {LanguageBtn_1, LanguageBtn_2}) {
        button->setStyleSheet(language);
        button->setToolTip(tr("Languages"));
    }
}

QString VideoRepairWindow::ListStyleSheet()
{
    const QString f = DpiImageFolder();
    // Without an image folder the lists keep Qt's default look, because an empty sheet is
    // returned.
    if (f.isEmpty())
        return QString();
    const QString s = f + QStringLiteral("ScrollBar/");
    return QStringLiteral(
               "QHeaderView::down-arrow { image: url(%1img_down_arrow.png); }"
               "QHeaderView::up-arrow { image: url(%1img_up_arrow.png); }"
               "QHeaderView::section { background-color: rgb(185,185,185); border: none; height: %3px; margin: 1px; }"
               // The result list is disabled during a run; its header stays readable.
               "QHeaderView::section:disabled { color: rgb(80,80,80); }"
               "QTreeView::indicator:checked { image: url(%1img_SelectCheckBox.png); }"
               "QTreeView::indicator:unchecked { image: url(%1img_UnSelectCheckBox.png); }"
               "QTreeView::indicator:indeterminate { image: url(%1img_PartiallyCheckBox.png); }"
               "QScrollBar:vertical { border-image: url(%2scrollbar_bg.png) 4 0 4 0 stretch stretch; width: 16px; "
               "margin: 16px 0 16px 0; padding: -5px 0 -5px 0; }"
               "QScrollBar::handle:vertical { border-image: url(%2scrollbar_body.png) 4 0 4 0; min-height: 16px; }"
               "QScrollBar::handle:vertical:hover { border-image: url(%2scrollbar_body_hover.png) 4 0 4 0; }"
               "QScrollBar::handle:vertical:pressed { border-image: url(%2scrollbar_body_pressed.png) 4 0 4 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
               "QScrollBar::sub-line:vertical { image: url(%2scrollbar_upArrow.png); height: 16px; width: 16px; "
               "subcontrol-position: top; subcontrol-origin: margin; }"
               "QScrollBar::sub-line:vertical:hover { image: url(%2scrollbar_upArrow_hover.png); }"
               "QScrollBar::sub-line:vertical:pressed { image: url(%2scrollbar_upArrow_pressed.png); }"
               "QScrollBar::add-line:vertical { image: url(%2scrollbar_downArrow.png); height: 16px; width: 16px; "
               "subcontrol-position: bottom; subcontrol-origin: margin; }"
               "QScrollBar::add-line:vertical:hover { image: url(%2scrollbar_downArrow_hover.png); }"
               "QScrollBar::add-line:vertical:pressed { image: url(%2scrollbar_downArrow_pressed.png); }"
               "QScrollBar:horizontal { border-image: url(%2scrollbar_h_bg.png) 0 6 0 6 stretch stretch; height: 16px; "
               "margin: 0 16px 0 16px; padding: 0 -6px 0 -6px; }"
               "QScrollBar::handle:horizontal { border-image: url(%2scrollbar_h_body.png) 0 6 0 6; min-width: 16px; }"
               "QScrollBar::handle:horizontal:hover { border-image: url(%2scrollbar_h_body_hover.png) 0 6 0 6; }"
               "QScrollBar::handle:horizontal:pressed { border-image: url(%2scrollbar_h_body_pressed.png) 0 6 0 6; }"
               "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"
               "QScrollBar::sub-line:horizontal { image: url(%2scrollbar_h_leftArrow.png); height: 16px; width: 16px; "
               "subcontrol-position: left; subcontrol-origin: margin; }"
               "QScrollBar::sub-line:horizontal:hover { image: url(%2scrollbar_h_leftArrow_hover.png); }"
               "QScrollBar::sub-line:horizontal:pressed { image: url(%2scrollbar_h_leftArrow_pressed.png); }"
               "QScrollBar::add-line:horizontal { image: url(%2scrollbar_h_rightArrow.png); height: 16px; width: 16px; "
               "subcontrol-position: right; subcontrol-origin: margin; }"
               "QScrollBar::add-line:horizontal:hover { image: url(%2scrollbar_h_rightArrow_hover.png); }"
               "QScrollBar::add-line:horizontal:pressed { image: url(%2scrollbar_h_rightArrow_pressed.png); }"
               "QTreeView::item:pressed, QTreeView::item:selected { background: #3399ff; }")
        .arg(f, s, QString::number(ScaleByDpi(20)));
}

QString VideoRepairWindow::FormatFileSize(qint64 bytes)
{
    // Sizes of at least 1048576 bytes are divided into megabytes; smaller ones are given in
    // kilobytes.
    const double v = bytes >= 1048576 ? double(bytes) / 1048576.0 : double(bytes) / 1024.0;
    QString t = QStringLiteral("%1").arg(v, 0, 'g', 8);
    // The decimals are cut, not rounded. 5000000 bytes gives 4.7683716 with eight significant
    // digits, cut to "4.76". 2097152 bytes gives "2", which has no point to cut at.
    const int point = t.indexOf(QLatin1Char('.'));
    if (point >= 0)
        t = t.left(point + 3);
    return t;
}

bool VideoRepairWindow::IsAlreadyInList(const QString& path)
{
    for (int i = 0; i < FileList->topLevelItemCount(); ++i) {
        // Only column 1, the chosen path, is compared. Each duplicate opens its own modal box, so
        // choosing three listed files shows three boxes.
        if (!SameListedFile(FileList->topLevelItem(i)->text(1), path))
            continue;
        QMessageBox box;
        box.setWindowTitle(tr("Vantaclip "));
        box.setText(tr("Files already added to list will be skipped."));
        box.setIconPixmap(QPixmap(QStringLiteral(":/images/info.png")));
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
        return true;
    }
    return false;
}

void VideoRepairWindow::OnAddMOVFile()
{
    const QStringList paths = ChooseFiles(this, tr("Add File"), QLatin1String(ChooserFilter));
    // An empty result, as from a cancelled chooser, changes nothing on the page.
    if (paths.isEmpty())
        return;
    // The list's columns, header and styling are set up only on the first successful choice. Later
    // additions append rows only.
    if (!FileListReady) {
        FileListReady = true;
        HelpTopicStart = false;
        HelpTopicAddFiles = true;
        FileList->setGeometry(ScaleByDpi(22), ScaleByDpi(250), ScaleByDpi(805), ScaleByDpi(245));
        FileList->setColumnCount(9);
        FileList->setHeaderLabels({tr(" File Name"), tr(" Path"), tr(" Size (MB)"), tr("FileID"), tr("ParentID"),
                                   tr("Status"), tr("TemporaryPath"), tr(" Modified Date"), tr(" Created Date")});
        FileList->setHeaderHidden(false);
        FileList->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        FileList->setAutoFillBackground(true);
        FileList->setAlternatingRowColors(true);
        FileList->setTextElideMode(Qt::ElideMiddle);
        FileList->setStyleSheet(ListStyleSheet());
        // Columns 3 to 6 hold FileID, ParentID, the raw byte size and a second copy of the path.
        // They are hidden but copied or read later.
        for (int column : {3, 4, 5, 6})
            FileList->setColumnHidden(column, true);
        FileList->setFocusPolicy(Qt::NoFocus);
        // Column widths are applied only when a current language is known. Otherwise the header
        // keeps its default widths.
        if (const LanguageRow* row = CurrentLanguage()) {
            const int* widths = FileListWidths[row->flag];
            const int columns[] = {0, 1, 2, 7, 8};
            for (int k = 0; k < 5; ++k)
                FileList->header()->resizeSection(columns[k], ScaleByDpi(widths[k]));
        }
        FileList->setFont(QFont(QStringLiteral("Lucida Grande"), 10));
    }
    const QFont rowFont(QStringLiteral("Lucida Grande"), 10);
    const QSize hint(ScaleByDpi(20), ScaleByDpi(20));
    for (const QString& path : paths) {
        // Pending events are handled before each path, so a long batch of duplicate boxes or file
        // checks keeps the window repainting.
        QCoreApplication::processEvents();
        if (IsAlreadyInList(path))
            continue;
        const QFileInfo info(path);
        // A folder whose name ends in an accepted suffix is still skipped, because of the isDir
        // test.
        if (!IsAcceptedSuffix(info.suffix()) || info.isDir())
            continue;
        auto* item = new QTreeWidgetItem();
        item->setCheckState(0, Qt::Checked);
        item->setText(0, info.fileName());
        item->setText(1, path);
        item->setText(2, FormatFileSize(info.size()));
        item->setTextAlignment(2, Qt::Alignment::fromInt(134));
        // Column 5 keeps the exact byte count, because column 2 holds only the cut, scaled text.
        item->setText(5, QString::number(info.size()));
        item->setText(6, path);
        item->setText(7, DateText(info.lastModified()));
        // Not every file system keeps a creation time; the last change stands in.
        const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
        item->setText(8, DateText(created));
        for (int column : {0, 2, 3, 4, 5, 6})
            item->setSizeHint(column, hint);
        for (int column = 0; column <= 6; ++column)
            item->setFont(column, rowFont);
        FileList->addTopLevelItem(item);
        FileList->setIconSize(QSize(ScaleByDpi(16), ScaleByDpi(16)));
        // The ID is written only after the row is added. The ParentID of every row is "1".
        item->setText(3, QString::number(FileIdCounter));
        item->setText(4, QStringLiteral("1"));
        ++FileIdCounter;
    }
    int all = 0, unticked = 0;
    CountTicks(FileList, &all, &unticked);
    // Every new row starts ticked, so any successful addition enables Repair.
    if (unticked < all)
        ui->RepairBtn->setEnabled(true);
    AddFileImageBtn->hide();
    ui->AddFileBtn->show();
    ui->RepairBtn->show();
    ui->SelectAllBtn->setGeometry(ScaleByDpi(22), ScaleByDpi(230), ScaleByDpi(100), ScaleByDpi(20));
    ui->SelectAllBtn->show();
    ui->SelectAllBtn->setTristate(true);
    // The select-all box mirrors the rows: all ticked gives Checked, none gives Unchecked, a mix
    // gives PartiallyChecked.
    ui->SelectAllBtn->setCheckState(SummaryState(all, unticked));
    ui->SelectAllBtn->setEnabled(true);
    FitBothLists();
}

void VideoRepairWindow::OnItemClicked(QTreeWidgetItem*, int)
{
    // Clicks during a run leave Repair and the select-all box as they are.
    if (RepairRunning)
        return;
    int all = 0, unticked = 0;
    CountTicks(FileList, &all, &unticked);
    // A click may have toggled a tick, so the counts are taken again. Repair is enabled only while
    // at least one row is ticked.
    ui->RepairBtn->setEnabled(unticked < all);
    ui->SelectAllBtn->setTristate(true);
    ui->SelectAllBtn->setCheckState(SummaryState(all, unticked));
}

void VideoRepairWindow::OnCheckBoxbtnClicked(bool on)
{
    // Turning tristate off makes this click end on a plain Checked or Unchecked state.
    // OnItemClicked turns tristate back on.
    ui->SelectAllBtn->setTristate(false);
    for (int i = 0; i < FileList->topLevelItemCount(); ++i)
        FileList->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    ui->RepairBtn->setEnabled(on);
}

void VideoRepairWindow::SetupResultList()
{
    // Column 13 has an empty header and stays hidden. Like 3, 4, 5, 10, 11 and 12, it is only used
    // to store codes and paths.
    ResultList->setColumnCount(14);
    ResultList->setHeaderLabels({tr(" File Name"), tr("  Path"), tr(" Size (MB)"), tr("FileID"), tr("ParentID"),
                                 tr("TemporaryPath"), tr(" Modified Date"), tr(" Created Date"), tr(" Status"),
                                 tr(" Action"), tr(" Action2"), tr("Repairing status"), tr("Source Path"),
                                 QString()});
    ResultList->setGeometry(ScaleByDpi(22), ScaleByDpi(170), ScaleByDpi(805), ScaleByDpi(265));
    ResultList->setHeaderHidden(false);
    ResultList->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    ResultList->setAutoFillBackground(true);
    ResultList->setAlternatingRowColors(true);
    ResultList->setTextElideMode(Qt::ElideMiddle);
    ResultList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Spanish gets a smaller header font than the other languages.
    if (LanguageFlags[FlagSpanish])
        ResultList->header()->setFont(QFont(QStringLiteral("Segoe UI Semibold"), 8));
    for (int column : {3, 4, 5, 10, 11, 12, 13})
        ResultList->setColumnHidden(column, true);
    if (const LanguageRow* row = CurrentLanguage()) {
        const int* widths = ResultListWidths[row->flag];
        const int columns[] = {0, 1, 2, 6, 7, 8, 9};
        for (int k = 0; k < 7; ++k)
            ResultList->header()->resizeSection(columns[k], ScaleByDpi(widths[k]));
    }
    ResultList->setStyleSheet(ListStyleSheet());
    ResultList->setFont(QFont(QStringLiteral("Segoe UI Semibold"), 10));
}

void VideoRepairWindow::OnRepairMOVFiles()
{
    LoadLanguageFlags();
    RepairResultsShown = true;
    HelpTopicRepair = true;
    HelpTopicStart = false;
    HelpTopicAddFiles = false;

    ui->AddFile_frame->hide();
    ui->frame_2->show();
    ui->BackBtn->show();
    ui->BackBtn->setEnabled(false);
    CreateSecondMenuBar();
    // LanguageBtn_2 is shown only when the second About button is visible.
    if (ui->AbutBtn_2->isHidden()) {
        LanguageBtn_2->hide();
        LanguageBtn_2->setEnabled(false);
    } else {
        LanguageBtn_2->show();
    }
    // The results page offers no language switch while it is shown.
    LanguageBtn_2->setEnabled(false);
    ui->UpdateBtn_1->setEnabled(false);
    ui->UpdateBtn_2->setEnabled(false);

    // RepairPathList is rebuilt from the ticked rows on each run.
    RepairPathList.clear();
    ui->Select_All->setCheckState(Qt::Checked);
    ui->Select_All->setEnabled(false);
    ui->referenceLinkBtn->hide();
    ui->Frame2_ListLabl->hide();
    ui->stringLabl->setText(tr("Repairing selected videos"));
    ui->stringLabl_2->setText(tr("This may take a while, depending on the number of videos and their file size. "
                                 "Please wait while the process is completed."));

    ResultList->show();
    // UniqueConnection keeps a repeated run from connecting the double-click slot a second time.
    connect(ResultList, &QTreeWidget::itemDoubleClicked, this, &VideoRepairWindow::OnDoubleClicked,
            Qt::UniqueConnection);
    SetupResultList();

    const bool english = LanguageFlags[FlagEnglish];
    const QSize hint(ScaleByDpi(20), ScaleByDpi(20));
    const QFont rowFont(QStringLiteral("Lucida Grande"), 10);
    // Only rows ticked fully (Checked) are repaired. PartiallyChecked or Unchecked source rows are
    // left out.
    for (int k = 0; k < FileList->topLevelItemCount(); ++k) {
        QTreeWidgetItem* source = FileList->topLevelItem(k);
        if (source->checkState(0) != Qt::Checked)
            continue;
        const QString sourcePath = source->text(1);
        QString folder = QFileInfo(sourcePath).absolutePath();
        // Trailing slashes are trimmed so the output path has exactly one. For a source
        // "D:/clips/a.mp4" the path shown is "D:/clips/Repaired/a.mp4".
        while (folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        auto* item = new QTreeWidgetItem();
        item->setCheckState(0, Qt::Checked);
        item->setText(ColName, source->text(0));
        item->setText(ColPath, folder + QStringLiteral("/Repaired/") + source->text(0));
        item->setText(ColSize, source->text(2));
        item->setTextAlignment(ColSize, Qt::Alignment::fromInt(134));
        item->setText(6, source->text(7));
        item->setText(7, source->text(8));
        item->setText(ColStatus, tr("Queued"));
        item->setText(ColStageCode, QStringLiteral("0"));
        item->setText(ColSourcePath, sourcePath);
        // Queue code "4" marks the row as waiting. OnWriteProcessingStatus looks for it to pick
        // the next row to process.
        item->setText(ColQueueCode, tr("4"));
        for (int column : {0, 1, 2, 3, 6, 7, 8, 9})
            item->setSizeHint(column, hint);
        for (int column : {0, 1, 2, 3, 6, 7})
            item->setFont(column, rowFont);
        ResultList->addTopLevelItem(item);

        auto* button = new CustomButton(ResultList);
        button->setFlat(true);
        button->setFixedSize(ScaleByDpi(english ? 110 : 180), ScaleByDpi(20));
        button->setCursor(Qt::PointingHandCursor);
        // The ID is the row's index in FileList, not in ResultList. If the second of three files
        // is unticked, the third result row carries ID 2.
        button->ID = quint32(k);
        connect(button, &CustomButton::MousePressed, this, &VideoRepairWindow::OnClickAddReference);
        ResultList->setItemWidget(item, ColAction, button);
        // ResultRows is read by ResultList row index, so a record is appended for each row at the
        // same moment the row is added.
        ResultRows.append(ResultRowRecord{quint32(k), sourcePath, button});
        RepairPathList.append(sourcePath);
    }
    ui->PreviewBtn->hide();
    ui->saveBtn->hide();
    // The list is disabled for the whole run. OnRepairFinish enables it again.
    ResultList->setEnabled(false);
    FitBothLists();
    RequestRepair(RepairPathList, false);
}

void VideoRepairWindow::OnWriteProcessingStatus(QString)
{
    if (StopPending)
        return;
    // The first row still marked "4" is taken to be the file the engine has started on, so rows
    // are expected to be processed in list order. The string argument is not used.
    for (int i = 0; i < ResultList->topLevelItemCount() && !AbortRequested; ++i) {
        QTreeWidgetItem* item = ResultList->topLevelItem(i);
        if (item->text(ColQueueCode) != QLatin1String("4"))
            continue;
        item->setText(ColStatus, tr("Processing"));
        item->setForeground(ColStatus, QColor(QStringLiteral("gray")));
        item->setText(ColStageCode, tr("1"));
        item->setText(ColQueueCode, tr("5"));
        // The action button is hidden while its row is processed. ApplyResult shows it again with
        // its outcome.
        if (i < ResultRows.size() && ResultRows[i].Button)
            ResultRows[i].Button->hide();
        break;
    }
}

int VideoRepairWindow::RowAwaitingReport(const QString& fileName) const
{
    // The row of this name that awaits its result comes first; a failed row
    // keeps its stage, and without this a report for a second file of the
    // same name would overwrite the first file's result. A failed row is
    // found again when no other row waits (a repeated failure report, or
    // the report of an advance repair).
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < ResultList->topLevelItemCount() && !AbortRequested; ++i) {
            QTreeWidgetItem* item = ResultList->topLevelItem(i);
            if (item->text(ColName) != fileName || item->text(ColStageCode) != QLatin1String("1"))
                continue;
            // Suppose two rows named "a.mp4" are both at stage 1, the first already failed (result
            // "0") and the second unreported. Pass 0 returns the second. Pass 1 runs only when no
            // row waits, and returns the first stage-1 row of that name. The result is -1 when
            // nothing matches or an abort is requested.
            if (pass == 0 && !item->text(ColResultCode).isEmpty())
                continue;
            return i;
        }
    }
    return -1;
}

void VideoRepairWindow::ApplyResult(bool repaired, const QString& fileName)
{
    // A report that matches no row is dropped without any change.
    const int found = RowAwaitingReport(fileName);
    if (found >= 0) {
        const int i = found;
        QTreeWidgetItem* item = ResultList->topLevelItem(i);
        CustomButton* button = i < ResultRows.size() ? ResultRows[i].Button : nullptr;
        item->setForeground(ColStatus, QColor(QStringLiteral("gray")));
        if (repaired) {
            // A repaired row loses any failure reason stored by an earlier attempt.
            item->setData(ColName, FailureReasonRole, QVariant());
            item->setText(ColStatus, tr("Completed"));
            item->setTextAlignment(ColStatus, Qt::Alignment::fromInt(128));
            // Stage 2 takes the row out of RowAwaitingReport's search, so later reports for the
            // same name find other rows.
            item->setText(ColStageCode, tr("2"));
            item->setText(ColResultCode, tr("1"));
            if (button) {
                button->setText(tr("Preview"));
                button->setStyleSheet(QStringLiteral("text-align:left;"));
            }
        } else {
            // After an advance repair a failure always says why.
            if (ReferenceMode && item->data(ColName, FailureReasonRole).toString().isEmpty())
                item->setData(ColName, FailureReasonRole, SampleFaultText(0, QString(), QString()));
            item->setText(ColStatus, tr("Awaiting Action"));
            item->setTextAlignment(ColStatus, Qt::Alignment::fromInt(32));
            item->setText(ColResultCode, tr("0"));
            // A failed row is unticked, so saving never includes it. OnRepairItemClicked unticks
            // it again if it is clicked.
            item->setCheckState(0, Qt::Unchecked);
            if (button) {
                button->setText(tr("Advance Repair"));
                button->setStyleSheet(QStringLiteral("text-align: top left;"));
                button->setEnabled(true);
            }
        }
        if (button) {
            // Buttons are grey during the run. OnRepairFinish turns them blue once the run ends.
            SetButtonTextColour(button, Qt::gray);
            button->setFont(ActionButtonFont());
            button->show();
        }
        return;
    }
}

void VideoRepairWindow::OnWriteStatus(bool success, bool second, QString fileName)
{
    if (StopPending)
        return;
    // The row counts as repaired when either flag is set.
    ApplyResult(success || second, fileName);
}

void VideoRepairWindow::OnWriteAVIFileStatus(bool hasVideo, QString fileName)
{
    if (StopPending)
        return;
    // An AVI report counts as repaired exactly when video was found.
    ApplyResult(hasVideo, fileName);
}

void VideoRepairWindow::OnShowProgressBar()
{
    if (StopPending)
        return;
    ui->FileProgress->show();
    ui->stopBtn->show();
    ui->PercentLabl->show();
    ui->PreviewBtn->hide();
    ui->saveBtn->hide();
    ui->BackBtn->setEnabled(false);
}

void VideoRepairWindow::OnSetProgressBarRange(ulong maximum)
{
    if (StopPending)
        return;
    ui->FileProgress->reset();
    // The bar's range is an int; larger counts are shown at the bar's limit.
    ui->FileProgress->setMaximum(int(qMin<ulong>(maximum, ulong(INT_MAX))));
    if (RepairRunning)
        ui->Select_All->setEnabled(false);
}

void VideoRepairWindow::OnsetProgressvalue(ulong value)
{
    if (StopPending)
        return;
    ui->FileProgress->setValue(int(qMin<ulong>(value, ulong(INT_MAX))));
}

void VideoRepairWindow::OnFileNameLabel(QString fileName)
{
    if (StopPending)
        return;
    ui->FileNameLabl->show();
    ui->FileNameLabl->setText(tr("Repairing ") + fileName);
    // The overall bar, its label and the percent label are hidden in ReferenceMode and shown in
    // all other runs.
    const bool overall = !ReferenceMode;
    ui->overAllProgess_2->setVisible(overall);
    ui->OverAllProgessLabl->setVisible(overall);
    ui->PercentLabl->setVisible(overall);
}

void VideoRepairWindow::OnShowOverAllProgressBar()
{
    if (StopPending)
        return;
    ui->OverAllProgessLabl->show();
    ui->overAllProgess_2->show();
    ui->PercentLabl->show();
}

void VideoRepairWindow::OnOverAllProgressBarMax(uint maximum)
{
    if (StopPending)
        return;
    ui->overAllProgess_2->reset();
    ui->overAllProgess_2->setMaximum(int(qMin<uint>(maximum, uint(INT_MAX))));
}

void VideoRepairWindow::OnOverAllProgressValue(uint value, uint percent)
{
    if (StopPending)
        return;
    ui->overAllProgess_2->setValue(int(qMin<uint>(value, uint(INT_MAX))));
    // The percent text comes from the engine as given, not from the bar's value and maximum.
    ui->PercentLabl->setText(QString::number(percent) + QStringLiteral("%"));
}

void VideoRepairWindow::OndisableAddReferenceBtn()
{
    if (StopPending)
        return;
    // The engine can disable the list during a run. OnRepairFinish enables it again.
    ResultList->setEnabled(false);
}

void VideoRepairWindow::OnRepairFinish()
{
    if (StopPending)
        return;
    // The progress widgets, the Stop button and the file-name line are hidden once the run has
    // ended.
    for (QWidget* widget : {static_cast<QWidget*>(ui->FileProgress), static_cast<QWidget*>(ui->overAllProgess_2),
                            static_cast<QWidget*>(ui->stopBtn), static_cast<QWidget*>(ui->OverAllProgessLabl),
                            static_cast<QWidget*>(ui->FileNameLabl), static_cast<QWidget*>(ui->PreviewBtn),
                            static_cast<QWidget*>(ui->PercentLabl)})
        widget->hide();
    ui->BackBtn->show();
    ui->BackBtn->setEnabled(true);
    RepairFinished = true;
    RepairRunning = false;
    LanguageBtn_2->setEnabled(false);
    ui->stringLabl->setText(tr("Repair Process Completed"));
    ui->stringLabl_2->setText(tr("Click on the 'Save Repaired Files' to save all your repaired videos. Click the "
                                 "'Preview' under Action column to preview repaired videos. "));
    ui->Select_All->setCheckState(Qt::Checked);
    ui->Select_All->setEnabled(true);
    ui->UpdateBtn_1->setEnabled(true);
    ui->UpdateBtn_2->setEnabled(true);
    ui->saveBtn->show();
    PreviewProcess.close();
    // A Stop question still open belongs to the run that has just ended.
    StopDialog->hide();
    ResultList->setEnabled(true);
    // This runs before the finish dialog, so the rows are already settled when it appears.
    RestoreUnreportedAdvanceRows();

    // exec blocks until the finish dialog is closed. The recolouring below runs only after that.
    RepairFinishDialog->exec();

    for (int i = 0; i < ResultList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ResultList->topLevelItem(i);
        CustomButton* button = i < ResultRows.size() ? ResultRows[i].Button : nullptr;
        const QString result = item->text(ColResultCode);
        // Failed rows get a bold blue status and mark the advance-repair help topic. Repaired rows
        // get a black status. Rows that never got a result are left as they are, buttons included.
        if (result == QLatin1String("0")) {
            item->setForeground(ColStatus, QColor(QStringLiteral("blue")));
            item->setFont(ColStatus, QFont(QStringLiteral("Segoe UI Semibold"), 10));
            HelpTopicAdvance = true;
        } else if (result == QLatin1String("1")) {
            item->setForeground(ColStatus, QColor(QStringLiteral("black")));
        } else {
            continue;
        }
        if (button) {
            SetButtonTextColour(button, Qt::blue);
            button->setFont(ActionButtonFont());
            button->show();
            button->setEnabled(true);
        }
    }
    int all = 0, unticked = 0;
    CountTicks(ResultList, &all, &unticked);
    ui->Select_All->setCheckState(SummaryState(all, unticked));
    // Save is enabled when any row is ticked. Failed rows were unticked by ApplyResult, so in
    // practice this means a repaired row is ticked.
    ui->saveBtn->setEnabled(all - unticked > 0);
    ui->BackBtn->setEnabled(true);
    FitBothLists();
}

void VideoRepairWindow::OnRepairItemClicked(QTreeWidgetItem* item, int)
{
    if (!item)
        return;
    // A failed row cannot stay ticked. A click unticks it and explains why: an unwritable output
    // folder first, then the stored reason, then a general damage message.
    if (item->text(ColResultCode) == QLatin1String("0")) {
        item->setCheckState(0, Qt::Unchecked);
        ui->saveBtn->show();
        ui->saveBtn->setEnabled(false);
        // No repair can help while the folder for the output cannot be written.
        const QString reason = item->data(ColName, FailureReasonRole).toString();
        if (!RepairedFolderWritable(item->text(ColSourcePath)))
            ShowWindowMessage(UnwritableFolderText());
        else if (!reason.isEmpty())
            ShowWindowMessage(reason);
        else
            ShowWindowMessage(SeverelyDamagedText());
    }
    int all = 0, unticked = 0;
    CountTicks(ResultList, &all, &unticked);
    ui->Select_All->setTristate(true);
    // The counts are taken after any untick above, so the box matches what the user now sees.
    ui->Select_All->setCheckState(SummaryState(all, unticked));
    // Save stays available while a repaired row is ticked, whatever row was clicked.
    ui->saveBtn->setEnabled(RepairedRowTicked());
}

void VideoRepairWindow::OnSelectAllClicked(bool on)
{
    ui->Select_All->setTristate(true);
    // Ticking all ticks only repaired rows (result "1"). Failed and unreported rows stay unticked,
    // and Save is enabled only when a repaired row exists.
    if (on) {
        for (int i = 0; i < ResultList->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = ResultList->topLevelItem(i);
            if (item->text(ColResultCode) == QLatin1String("1")) {
                item->setCheckState(0, Qt::Checked);
                ui->saveBtn->setEnabled(true);
            }
        }
    } else {
        for (int i = 0; i < ResultList->topLevelItemCount(); ++i)
            ResultList->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        ui->saveBtn->setEnabled(false);
    }
}

void VideoRepairWindow::CloseProcess()
{
    close();
}

void VideoRepairWindow::MinimiseWin()
{
    showMinimized();
}

void VideoRepairWindow::StartFadeIn()
{
    FadeOpacity = 0;
    setWindowOpacity(0.0);
    // The icon is read from an images folder next to the executable, not from the resource file.
    setWindowIcon(QIcon(QCoreApplication::applicationDirPath() + QStringLiteral("/images/img_Product.png")));
    FadeTimer = new QTimer(this);
    connect(FadeTimer, &QTimer::timeout, this, &VideoRepairWindow::OnTimerSlot);
    // Each 30 ms tick raises the opacity by 0.1, so full opacity comes after about ten ticks.
    FadeTimer->start(30);
}

void VideoRepairWindow::OnTimerSlot()
{
    setWindowOpacity(FadeOpacity);
    FadeOpacity = FadeOpacity + 0.1f;
    // On reaching 1, the opacity is pinned to exactly 1.0, and the timer is stopped, deleted and
    // its pointer cleared so no later tick fires.
    if (FadeOpacity >= 1.0f && FadeTimer) {
        setWindowOpacity(1.0);
        FadeTimer->stop();
        delete FadeTimer;
        FadeTimer = nullptr;
        FadeOpacity = 1.0f;
    }
}

void VideoRepairWindow::mousePressEvent(QMouseEvent* event)
{
    // Press, move and release are all handed to Drag, which receives this window on press and
    // move.
    Drag.press(this, event);
}

void VideoRepairWindow::mouseMoveEvent(QMouseEvent* event)
{
    Drag.move(this, event);
}

void VideoRepairWindow::mouseReleaseEvent(QMouseEvent* event)
{
    Drag.release(event);
}

// The empty override leaves each key event accepted, so key presses stop at this window and reach
// no parent.
void VideoRepairWindow::keyPressEvent(QKeyEvent*)
{
}

void VideoRepairWindow::resizeEvent(QResizeEvent* event)
{
    QSettings settings(QStringLiteral("Korvane"), QStringLiteral("KorvaneOstradeVideoRepair"));
    // Every resize, including the first layout, writes the current window geometry to the
    // application's settings under the key "geometry".
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    QWidget::resizeEvent(event);
}
