/*
 * Runs the two steps of an advance repair. AdvancedRepairDlg explains the repair. Its Next button
 * hides it, resets the shared ReferenceFileDialog and opens that dialog modally. ReferenceFileDlg
 * lets the user browse for a sample video and refuses the damaged file itself. On a valid choice
 * it records the sample in SampleRecorder, shows the path, and enables Repair and the check box.
 * Both dialogs write the damaged path into AdvanceRepairFile and place their children from
 * per-language rectangle tables. In both, Cancel, the close button and Escape lead to the same
 * reset of shared flags.
 */
#include "dialogs/AdvanceRepairDialogs.h"

#include "common/Language.h"
#include "common/ProcessState.h"
#include "ui_AdvancedRepair.h"
#include "ui_ReferenceFileDlg.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// Normal and disabled images for the Repair button, written with 96-DPI paths; it always goes
// through DpiSheet before it is applied.
const char* const RepairSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/Repair- Normal.png)}"
    "QPushButton:disabled { border-image: url(:/images/96-DPI/Repair- Disable.png);}";

// Two spellings of one file; a file that does not exist only matches itself.
bool SameFile(const QString& a, const QString& b)
{
    // An empty path never matches, so a cancelled chooser or an unset damaged file cannot count as
    // the same file.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a), second(b);
    const QString canonicalFirst = first.canonicalFilePath();
    const QString canonicalSecond = second.canonicalFilePath();
    // Canonical paths are empty for a file that does not exist, so they are compared only when
    // both files exist; then 'C:/v/../v/a.mp4' and 'C:/v/a.mp4' match.
    if (!canonicalFirst.isEmpty() && !canonicalSecond.isEmpty())
        return canonicalFirst == canonicalSecond;
    // Fallback when either file is missing: the two spellings are compared after being made
    // absolute.
    return first.absoluteFilePath() == second.absoluteFilePath();
}

// The damaged file's folder, else the home folder.
QString SampleStartFolder()
{
    // If the damaged file's folder has since been removed, the chooser opens in the home folder
    // instead of on a missing directory.
    if (!AdvanceRepairFile.isEmpty()) {
        const QFileInfo damaged(AdvanceRepairFile);
        if (damaged.absoluteDir().exists())
            return damaged.absolutePath();
    }
    return QDir::homePath();
}

} // namespace

// ---------------------------------------------------------------- AdvancedRepairDlg

AdvancedRepairDlg::AdvancedRepairDlg(QWidget*, const QString& path)
    : FramelessDialog(nullptr), ui(new Ui::AdvancedRepair)
{
    ui->setupUi(this);
    // Uses splash flags, unlike the framed flags of ReferenceFileDlg; SetUpWindow also calls
    // UpdateDpiScale, so it runs before the layout table and the sheets are applied.
    SetUpWindow(SplashDialogFlags);
    ApplyLanguageLayout();
    // Overwrites the shared damaged-file path, which SampleStartFolder and the same-file check
    // read later.
    AdvanceRepairFile = path;
    connect(ui->NextBtn, &QPushButton::clicked, this, &AdvancedRepairDlg::OnclickedNextDialog);
    // Cancel and the title bar's close button share one slot.
    connect(ui->cancle, &QPushButton::clicked, this, &AdvancedRepairDlg::OnCancle);
    connect(ui->closeBtn, &QPushButton::clicked, this, &AdvancedRepairDlg::OnCancle);
    SetTitle();
    SetButtonLook(ui->NextBtn, Qt::white, tr("Next"));
    SetButtonLook(ui->cancle, Qt::black, tr("Cancel"));
    ui->label_4->setStyleSheet(DpiIcon("24.png"));
    ui->NextBtn->setStyleSheet(
        DpiSheet("QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/next.png)}"));
    ui->cancle->setStyleSheet(DpiSheet(DialogCancelSheet));
    MakeCloseButton(ui->closeBtn);
    MakeWhiteStrip(ui->label_3);
}

AdvancedRepairDlg::~AdvancedRepairDlg()
{
    delete ui;
}

void AdvancedRepairDlg::SetTitle()
{
    MakeTitleBand(ui->label_8, tr("Vantaclip "));
}

void AdvancedRepairDlg::ApplyLanguageLayout()
{
    LoadLanguageFlags();
    // No language set: the default table rather than undefined rectangles.
    LayoutRect label{64, 55, 391, 151}, next{290, 240, 90, 26}, cancel{393, 240, 90, 26};
    // Example: German gives the text label 431x201 at (64,35) and both buttons 96x29, while
    // Japanese only enlarges the label; rectangles are x, y, width, height.
    switch (DialogLanguage()) {
    case FlagJapanese:
        label = {64, 35, 431, 201};
        break;
    case FlagGerman:
    case FlagSpanish:
        label = {64, 35, 431, 201};
        next = {290, 240, 96, 29};
        cancel = {393, 240, 96, 29};
        break;
    case FlagFrench:
        label = {64, 25, 411, 211};
        next = {290, 235, 96, 29};
        cancel = {393, 235, 96, 29};
        break;
    case FlagItalian:
        label = {64, 35, 431, 201};
        cancel = {393, 240, 96, 26};
        break;
    default:
        break;
    }
    // Rows are found by object name; the frame, white strip, title band, close button and icon
    // keep the same rectangles in every language.
    LayoutTable.rects = {{QStringLiteral("frame"), {1, 0, 501, 275}},
                         {QStringLiteral("NextBtn"), next},
                         {QStringLiteral("label"), label},
                         {QStringLiteral("cancle"), cancel},
                         {QStringLiteral("label_3"), {1, 232, 498, 40}},
                         {QStringLiteral("label_8"), {1, 1, 498, 25}},
                         {QStringLiteral("closeBtn"), {456, 1, 41, 25}},
                         {QStringLiteral("label_4"), {13, 2, 24, 24}},
                         {QStringLiteral("String_label"), {24, 45, 381, 21}}};
    // Fixes the dialog at 502x275 scaled for the DPI, then places each named child.
    ApplyDialogTable(this, LayoutTable);
}

void AdvancedRepairDlg::OnclickedNextDialog()
{
    // Hides rather than closes, so reject() does not run and HelpTopicAdvance keeps its value.
    hide();
    // ReferenceFileDialog is the process's single sample dialog; when it does not exist, Next only
    // hides this dialog.
    ReferenceDlg = ReferenceFileDialog;
    if (!ReferenceDlg)
        return;
    // Clears what an earlier repair left behind: the old path, a ticked or enabled check box, and
    // the same-format choice.
    ReferenceDlg->RefPath_Edit->clear();
    ReferenceDlg->refe_CheckBox->setChecked(false);
    ReferenceDlg->refe_CheckBox->setEnabled(false);
    ApplyToSameFormat = false;
    QPushButton* repair = ReferenceDlg->RefRepairBtn;
    SetButtonLook(repair, Qt::white, tr("Repair"));
    // An empty sheet leaves the button's existing look in place.
    const QString sheet = DpiSheet(RepairSheet);
    if (!sheet.isEmpty())
        repair->setStyleSheet(sheet);
    // Blocks until the sample dialog is closed.
    ReferenceDlg->exec();
}

void AdvancedRepairDlg::OnCancle()
{
    // Closing tells reject(), which close() reaches through the dialog's close event, that this
    // slot handles the flag reset itself.
    Closing = true;
    close();
    Closing = false;
    HelpTopicAdvance = false;
}

void AdvancedRepairDlg::reject()
{
    // Escape and closes that do not come from Cancel clear the help flag too, so every exit leaves
    // HelpTopicAdvance false.
    if (!Closing)
        HelpTopicAdvance = false;
    QDialog::reject();
}

void AdvancedRepairDlg::Retranslate()
{
    // retranslateUi resets the form's texts, so the title and the language's rectangles are
    // applied again afterwards.
    ui->retranslateUi(this);
    SetTitle();
    ApplyLanguageLayout();
}

// ---------------------------------------------------------------- ReferenceFileDlg

std::function<QString(QWidget*, const QString&, const QString&, const QString&)> ReferenceFileDlg::ChooseSample =
    [](QWidget* owner, const QString& caption, const QString& start, const QString& filter) {
        // Returns an empty string when the user cancels.
        return QFileDialog::getOpenFileName(owner, caption, start, filter);
    };

QString ReferenceFileDlg::SampleFilter()
{
    // Some extensions are listed in both cases, others only in lower case.
    return QStringLiteral("Video (*.mov *.mp4 *.f4v *.m4v *.3g2 *.3gp *.asf *.ASF *.wmv *.WMV *.AVI *.avi *.DIVX "
                          "*.divx *.FLV *.flv *.mpg *.mpeg *.MPG *.MPEG *.mkv *.MKV *.webm *.WEBM)");
}

ReferenceFileDlg::ReferenceFileDlg(QWidget*, const QString& path)
    : FramelessDialog(nullptr), ui(new Ui::ReferenceFileDlg), SampleRecorder(nullptr)
{
    ui->setupUi(this);
    RefPath_Edit = ui->RefPath_Edit;
    refe_CheckBox = ui->refe_CheckBox;
    RefRepairBtn = ui->RefRepairBtn;
    SetUpWindow(FramelessDialogFlags);
    AdvanceRepairFile = path;
    connect(ui->RefBrowse_Btn, &QPushButton::clicked, this, &ReferenceFileDlg::OnBrowseRefrenceFile);
    connect(ui->closeBtn, &QPushButton::clicked, this, &ReferenceFileDlg::OnCancle);
    connect(ui->cancle, &QPushButton::clicked, this, &ReferenceFileDlg::OnCancle);
    // True also gives Cancel the bold dialog font; Retranslate passes false, and the font set here
    // stays.
    SetTexts(true);
    ApplyLanguageLayout();
    ui->label_4->setStyleSheet(DpiIcon("24.png"));
    ui->RefBrowse_Btn->setStyleSheet(DpiSheet(DialogBrowseSheet));
    ui->cancle->setStyleSheet(DpiSheet(DialogCancelSheet));
    MakeCloseButton(ui->closeBtn);
    MakeWhiteStrip(ui->label_3);
    // Repair and the check box stay disabled until a valid sample is chosen.
    ui->RefRepairBtn->setEnabled(false);
    ui->RefPath_Edit->clear();
    ui->RefPath_Edit->setPlainText(QString());
    ui->refe_CheckBox->setChecked(false);
    ui->refe_CheckBox->setEnabled(false);
}

ReferenceFileDlg::~ReferenceFileDlg()
{
    delete ui;
}

void ReferenceFileDlg::SetTexts(bool withCancelFont)
{
    MakeTitleBand(ui->label_8, tr("Vantaclip "));
    SetButtonLook(ui->RefBrowse_Btn, Qt::black, tr("Browse"));
    SetButtonLook(ui->cancle, Qt::black, tr("Cancel"), withCancelFont);
    SetButtonLook(ui->RefRepairBtn, Qt::black, tr("Repair"));
}

void ReferenceFileDlg::ApplyLanguageLayout()
{
    // These defaults serve English and any language without a case below; Korean only makes the
    // label and check box taller.
    LayoutRect label{30, 43, 321, 21}, check{30, 140, 401, 27};
    LayoutRect repair{296, 193, 96, 29}, cancel{404, 193, 96, 29};
    switch (DialogLanguage()) {
    case FlagGerman:
        label = {30, 43, 421, 21};
        check = {30, 140, 471, 27};
        cancel = {405, 193, 96, 29};
        break;
    case FlagItalian:
        label = {30, 43, 441, 21};
        check = {30, 140, 471, 27};
        repair = {296, 190, 96, 29};
        cancel = {410, 190, 96, 29};
        break;
    case FlagSpanish:
        label = {30, 43, 441, 21};
        check = {30, 140, 471, 27};
        cancel = {410, 190, 96, 29};
        break;
    case FlagKorean:
        label = {30, 43, 321, 25};
        check = {30, 140, 401, 30};
        break;
    default:
        break;
    }
    LayoutTable.rects = {{QStringLiteral("frame"), {1, 0, 513, 231}},
                         {QStringLiteral("String_label"), {24, 45, 381, 21}},
                         {QStringLiteral("label"), label},
                         {QStringLiteral("refe_CheckBox"), check},
                         {QStringLiteral("label_3"), {1, 185, 510, 45}},
                         {QStringLiteral("label_4"), {10, 2, 24, 24}},
                         {QStringLiteral("RefBrowse_Btn"), {401, 80, 101, 25}},
                         {QStringLiteral("RefRepairBtn"), repair},
                         {QStringLiteral("label_8"), {1, 1, 511, 25}},
                         {QStringLiteral("RefPath_Edit"), {30, 80, 351, 22}},
                         {QStringLiteral("cancle"), cancel},
                         {QStringLiteral("closeBtn"), {464, 1, 41, 25}}};
    ApplyDialogTable(this, LayoutTable);
}

void ReferenceFileDlg::OnBrowseRefrenceFile()
{
    // The chooser is a replaceable function, so this slot behaves the same whatever supplies the
    // path.
    const QString chosen = ChooseSample(this, tr("Add File"), SampleStartFolder(), SampleFilter());
    // Stored before the checks, so a cancelled chooser leaves BrowsedReferencePath empty while
    // SelectedReferencePath keeps the last accepted sample.
    BrowsedReferencePath = chosen;
    if (chosen.isEmpty())
        return;
    // Paths are resolved before comparing, so another spelling of the damaged file is refused as
    // well.
    if (SameFile(chosen, AdvanceRepairFile)) {
        // The damaged file cannot lend itself the header it lacks.
        BrowsedReferencePath.clear();
        ShowDialogMessage(this, tr("Choose a different, undamaged video as the sample."));
        return;
    }
    // Only an accepted sample reaches the recorder, the path field and the enabled controls.
    SampleRecorder.SetReferenceFile(chosen);
    ShowPathInField(ui->RefPath_Edit, chosen);
    ui->RefRepairBtn->setEnabled(true);
    ui->refe_CheckBox->setEnabled(true);
    SelectedReferencePath = BrowsedReferencePath;
}

void ReferenceFileDlg::OnCancle()
{
    // Same pattern as the explanation dialog: reject() sees Closing and leaves the reset to this
    // slot.
    Closing = true;
    close();
    Closing = false;
    // Every cancel clears the same-format choice.
    ApplyToSameFormat = false;
}

void ReferenceFileDlg::reject()
{
    if (!Closing)
        ApplyToSameFormat = false;
    QDialog::reject();
}

void ReferenceFileDlg::Retranslate()
{
    ui->retranslateUi(this);
    // The title and button captions are set again after retranslateUi, before the layout runs.
    SetTexts(false);
    ApplyLanguageLayout();
}
