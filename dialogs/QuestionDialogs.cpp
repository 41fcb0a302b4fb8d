/*
 * Builds the three question dialogs on FramelessDialog and the answers they leave behind. StopDlg
 * only lays itself out and closes from its close button; its Yes and No buttons are handed out
 * through members. CloseApplicationDlg writes the clicked button's object name into ExitAnswer,
 * and ConfirmDlg sets ConfirmYes or ConfirmClosed. Closing a visible QDialog goes through
 * reject(). The answering dialogs therefore raise an Answering flag around close(), so their
 * reject() overrides can tell a button's answer from Escape. Each rebuilds its texts and language
 * table in Retranslate.
 */
#include "dialogs/QuestionDialogs.h"

#include "common/Language.h"
#include "common/ProcessState.h"
#include "ui_CloseDlg.h"
#include "ui_ConfirmMsgDlg.h"
#include "ui_StopDialog.h"

#include <QLabel>
#include <QPushButton>

namespace {

const char* const YesSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/Yes.png)}";
// All three states use Yes.png, so this button keeps one look on hover and press.
const char* const YesThreeStateSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/Yes.png)}QPushButton:hover { "
    "border-image: url(:/images/96-DPI/Yes.png)}QPushButton:pressed { border-image: url(:/images/96-DPI/Yes.png);}";
const char* const NoSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/No-2.png)}QPushButton:pressed { "
    "border-image: url(:/images/96-DPI/No_select.png);}";
const char* const NoSecondSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/No-2.png)}QPushButton:pressed{min-"
    "height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/No_select.png)}";

} // namespace

// ---------------------------------------------------------------- StopDlg

StopDlg::StopDlg(QWidget* parent) : FramelessDialog(parent), ui(new Ui::StopDialog)
{
    ui->setupUi(this);
    OkBtn_2 = ui->OkBtn_2;
    OkBtn = ui->OkBtn;
    SetUpWindow(SplashDialogFlags);
    SetTexts();
    ApplyLanguageLayout();
    ui->OkBtn_2->setStyleSheet(DpiSheet(YesSheet));
    ui->OkBtn->setStyleSheet(DpiSheet(NoSheet));
    ui->label_3->setStyleSheet(DpiIcon("24.png"));
    ui->label_5->setStyleSheet(DpiIcon("Help.png"));
    MakeCloseButton(ui->closeBtn);
    // Both the question and the warning below it are registered, so either text can make the
    // dialog grow.
    GrowWithText(ui->label_2);
    GrowWithText(ui->label_6);
    // Only the close button is connected here, and closing carries no answer of its own.
    connect(ui->closeBtn, &QPushButton::clicked, this, &StopDlg::OnCancle);
}

StopDlg::~StopDlg()
{
    delete ui;
}

void StopDlg::SetTexts()
{
    ui->label_2->setText(tr("Do you want to stop the current process?"));
    MakeTitleBand(ui->label_8, tr("Vantaclip "));
    MakeWhiteStrip(ui->label_4);
    ui->label_6->setText(tr("You can't resume the process from this point. All the changes will be discarded. "));
    SetButtonLook(ui->OkBtn_2, Qt::black, tr("Yes"));
    SetButtonLook(ui->OkBtn, Qt::black, tr("No"));
}

void StopDlg::ApplyLanguageLayout()
{
    // French gets wider labels and 88×25 buttons. German, Italian and Spanish only get the 88×25
    // buttons. Every other result, English included, keeps the first rows.
    const int language = DialogLanguage();
    LayoutRect no{390, 135, 90, 26}, yes{290, 135, 90, 26};
    LayoutRect label{160, 40, 281, 41}, question{130, 30, 301, 41}, warning{130, 80, 341, 41};
    if (language == FlagFrench) {
        no = {390, 135, 88, 25};
        yes = {290, 135, 88, 25};
        label = {160, 40, 320, 41};
        question = {130, 30, 350, 41};
        warning = {130, 80, 361, 41};
    } else if (language == FlagGerman || language == FlagItalian || language == FlagSpanish) {
        no = {390, 135, 88, 25};
        yes = {290, 135, 88, 25};
    }
    LayoutTable.rects = {{QStringLiteral("frame"), {0, 1, 497, 173}},
                         {QStringLiteral("OkBtn"), no},
                         {QStringLiteral("OkBtn_2"), yes},
                         {QStringLiteral("label"), label},
                         {QStringLiteral("label_2"), question},
                         {QStringLiteral("label_3"), {10, 2, 24, 24}},
                         {QStringLiteral("label_4"), {1, 123, 494, 48}},
                         {QStringLiteral("label_5"), {20, 35, 66, 66}},
                         {QStringLiteral("label_6"), warning},
                         {QStringLiteral("label_8"), {1, 2, 495, 25}},
                         {QStringLiteral("closeBtn"), {445, 1, 41, 25}}};
    UpdateDpiScale();
    ApplyDialogTable(this, LayoutTable);
}

void StopDlg::OnCancle()
{
    close();
}

void StopDlg::Retranslate()
{
    ui->retranslateUi(this);
    SetTexts();
    ApplyLanguageLayout();
}

// ---------------------------------------------------------------- CloseApplicationDlg

CloseApplicationDlg::CloseApplicationDlg(QWidget* parent) : FramelessDialog(parent), ui(new Ui::CloseDlg)
{
    ui->setupUi(this);
    label_2 = ui->label_2;
    SetUpWindow(FramelessDialogFlags);
    ApplyLanguageLayout();
    MakeTitleBand(ui->label_8, tr("Exit"));
    MakeWhiteStrip(ui->label_4);
    ui->label_2->setText(tr("Are you sure you want to exit?"));
    SetButtons();
    ui->label_3->setStyleSheet(DpiIcon("24.png"));
    ui->YesBtn->setStyleSheet(DpiSheet(YesSheet));
    ui->NoBtn->setStyleSheet(DpiSheet(NoSecondSheet));
    ui->label_5->setStyleSheet(DpiIcon("Help.png"));
    GrowWithText(ui->label_2);
    // Both buttons lead to the same Answer(), which reads from sender() which one was clicked.
    connect(ui->YesBtn, &QPushButton::clicked, this, &CloseApplicationDlg::CloseApplication);
    connect(ui->NoBtn, &QPushButton::clicked, this, &CloseApplicationDlg::CloseApplication1);
}

CloseApplicationDlg::~CloseApplicationDlg()
{
    delete ui;
}

void CloseApplicationDlg::SetButtons()
{
    SetButtonLook(ui->YesBtn, Qt::black, tr("Yes"));
    SetButtonLook(ui->NoBtn, Qt::black, tr("No"));
}

void CloseApplicationDlg::ApplyLanguageLayout()
{
    // With no language set the English table is used rather than undefined rectangles.
    int questionWidth = 261;
    // Only the question's width varies by language: German and French need 351, Italian and
    // Spanish 361, and all others keep 261.
    switch (DialogLanguage()) {
    case FlagGerman:
    case FlagFrench:
        questionWidth = 351;
        break;
    case FlagItalian:
    case FlagSpanish:
        questionWidth = 361;
        break;
    default:
        break;
    }
    LayoutTable.rects = {{QStringLiteral("frame"), {1, 0, 493, 175}},
                         {QStringLiteral("YesBtn"), {289, 140, 88, 25}},
                         {QStringLiteral("NoBtn"), {389, 140, 88, 25}},
                         {QStringLiteral("label_2"), {120, 60, questionWidth, 41}},
                         {QStringLiteral("label_3"), {10, 2, 24, 24}},
                         {QStringLiteral("label_4"), {1, 125, 491, 48}},
                         {QStringLiteral("label_5"), {20, 40, 66, 66}},
                         {QStringLiteral("label_8"), {1, 2, 491, 25}}};
    ApplyDialogTable(this, LayoutTable);
}

void CloseApplicationDlg::Answer()
{
    // The answer is the clicked button's object name, e.g. YesBtn for Yes. Called without a
    // sending object, the answer is empty, the same as no answer.
    ExitAnswer = sender() ? sender()->objectName() : QString();
    // close() on the visible dialog calls reject(). The flag keeps reject() from clearing the
    // answer just written, and it is lowered again once close() returns.
    Answering = true;
    close();
    Answering = false;
}

void CloseApplicationDlg::CloseApplication()
{
    Answer();
}

void CloseApplicationDlg::CloseApplication1()
{
    Answer();
}

void CloseApplicationDlg::reject()
{
    // Answering is false only when reject() comes some other way than Answer(), such as Escape.
    // ExitAnswer is then empty after the close, even if an earlier showing set it.
    if (!Answering)
        ExitAnswer.clear();
    QDialog::reject();
}

void CloseApplicationDlg::Retranslate()
{
    ui->retranslateUi(this);
    MakeTitleBand(ui->label_8, tr("Exit "));
    MakeWhiteStrip(ui->label_4);
    // The question goes back to the default text, replacing one the window put in.
    ui->label_2->setText(tr("Are you sure you want to exit?"));
    SetButtons();
    ApplyLanguageLayout();
}

// ---------------------------------------------------------------- ConfirmDlg

ConfirmDlg::ConfirmDlg(QWidget* parent) : FramelessDialog(parent), ui(new Ui::ConfirmMsgDlg)
{
    ui->setupUi(this);
    label = ui->label;
    SetUpWindow(SplashDialogFlags);
    SetTexts();
    ApplyLanguageLayout();
    ui->label_3->setStyleSheet(DpiIcon("24.png"));
    ui->label_5->setStyleSheet(DpiIcon("Info.png"));
    ui->YesBtn->setStyleSheet(DpiSheet(YesThreeStateSheet));
    MakeCloseButton(ui->closeBtn);
    ui->CancelBtn->setStyleSheet(DpiSheet(NoSheet));
    MakeWhiteStrip(ui->label_4);
    // The caller's question can be longer than the 361×81 label, so the dialog grows to it at each
    // showing.
    GrowWithText(ui->label);
    connect(ui->YesBtn, &QPushButton::clicked, this, &ConfirmDlg::OnYesBtn);
    // No and the close button differ. No answers ConfirmYes false, while the close button sets
    // ConfirmClosed instead.
    connect(ui->CancelBtn, &QPushButton::clicked, this, &ConfirmDlg::CloseApplication);
    connect(ui->closeBtn, &QPushButton::clicked, this, &ConfirmDlg::CloseApp);
}

ConfirmDlg::~ConfirmDlg()
{
    delete ui;
}

void ConfirmDlg::SetTexts()
{
    MakeTitleBand(ui->label_8, tr("Vantaclip "));
    SetButtonLook(ui->YesBtn, Qt::black, tr("Yes"));
    SetButtonLook(ui->CancelBtn, Qt::black, tr("No"));
}

void ConfirmDlg::ApplyLanguageLayout()
{
    // One table serves every language. The question label is 81 high, so several lines fit before
    // any growth.
    LayoutTable.rects = {{QStringLiteral("frame"), {0, 0, 497, 174}},
                         {QStringLiteral("YesBtn"), {290, 140, 88, 25}},
                         {QStringLiteral("label"), {120, 40, 361, 81}},
                         {QStringLiteral("CancelBtn"), {390, 140, 88, 25}},
                         {QStringLiteral("label_3"), {10, 2, 24, 24}},
                         {QStringLiteral("label_4"), {1, 125, 495, 48}},
                         {QStringLiteral("label_5"), {10, 40, 66, 66}},
                         {QStringLiteral("label_8"), {1, 2, 495, 25}},
                         {QStringLiteral("closeBtn"), {450, 1, 41, 25}}};
    ApplyDialogTable(this, LayoutTable);
}

void ConfirmDlg::CloseAnswered()
{
    // reject() runs inside close() on a visible dialog. The flag keeps it from treating an answer
    // already set as an Escape.
    Answering = true;
    close();
    Answering = false;
}

void ConfirmDlg::OnYesBtn()
{
    ConfirmYes = true;
    CloseAnswered();
}

void ConfirmDlg::CloseApplication()
{
    ConfirmYes = false;
    CloseAnswered();
}

void ConfirmDlg::CloseApp()
{
    // ConfirmYes keeps whatever it held; only ConfirmClosed marks this outcome.
    ConfirmClosed = true;
    CloseAnswered();
}

void ConfirmDlg::reject()
{
    // During CloseAnswered the answer is already set. Only a reject() from elsewhere, such as
    // Escape, marks the dialog closed here.
    if (!Answering)
        ConfirmClosed = true;
    QDialog::reject();
}

void ConfirmDlg::Retranslate()
{
    ui->retranslateUi(this);
    SetTexts();
    ApplyLanguageLayout();
}
