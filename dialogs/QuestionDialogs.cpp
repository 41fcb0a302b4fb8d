#include "dialogs/QuestionDialogs.h"

#include "common/Language.h"
#include "common/ProcessState.h"
#include "ui_CloseDlg.h"
#include "ui_ConfirmMsgDlg.h"
#include "ui_StopDialog.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

const char* const YesSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/Yes.png)}";
const char* const YesThreeStateSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/Yes.png)}QPushButton:hover { "
    "border-image: url(:/images/96-DPI/Yes.png)}QPushButton:pressed { border-image: url(:/images/96-DPI/Yes.png);}";
const char* const NoSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/No-2.png)}QPushButton:pressed { "
    "border-image: url(:/images/96-DPI/No_select.png);}";
const char* const NoSecondSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/No-2.png)}QPushButton:pressed{min-"
    "height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/No_select.png)}";

QString Sheet(const char* sheetAt96)
{
    return StyleForDpi(QLatin1String(sheetAt96));
}

QString Icon(const char* name)
{
    return StyleForDpi(QStringLiteral("border-image:url(:/images/96-DPI/%1);").arg(QLatin1String(name)));
}

} // namespace

// ---------------------------------------------------------------- StopDlg

StopDlg::StopDlg(QWidget* parent) : QDialog(parent), ui(new Ui::StopDialog)
{
    ui->setupUi(this);
    OkBtn_2 = ui->OkBtn_2;
    OkBtn = ui->OkBtn;
    setWindowFlags(SplashDialogFlags);
    LayoutTable.Height = 174;
    LayoutTable.Width = 498;
    UpdateDpiScale();
    SetTexts();
    ApplyLanguageLayout();
    ui->OkBtn_2->setStyleSheet(Sheet(YesSheet));
    ui->OkBtn->setStyleSheet(Sheet(NoSheet));
    ui->label_3->setStyleSheet(Icon("24.png"));
    ui->label_5->setStyleSheet(Icon("Help.png"));
    ui->closeBtn->setStyleSheet(Sheet(DialogCloseSheet));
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
    ui->label_4->setStyleSheet(QStringLiteral("background-color:white;"));
    ui->label_6->setText(tr("You can't resume the process from this point. All the changes will be discarded. "));
    SetButtonLook(ui->OkBtn_2, Qt::black, tr("Yes"));
    SetButtonLook(ui->OkBtn, Qt::black, tr("No"));
}

void StopDlg::ApplyLanguageLayout()
{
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

void StopDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        SetTexts();
        ApplyLanguageLayout();
    }
    QDialog::changeEvent(event);
}

void StopDlg::mousePressEvent(QMouseEvent* event)
{
    DialogDrag::press(this, event, DragOffset, Dragging);
}

void StopDlg::mouseMoveEvent(QMouseEvent* event)
{
    DialogDrag::move(this, event, DragOffset);
}

void StopDlg::mouseReleaseEvent(QMouseEvent* event)
{
    DialogDrag::release(this, event, DragOffset, Dragging);
}

// ---------------------------------------------------------------- CloseApplicationDlg

CloseApplicationDlg::CloseApplicationDlg(QWidget* parent) : QDialog(parent), ui(new Ui::CloseDlg)
{
    ui->setupUi(this);
    label_2 = ui->label_2;
    setWindowFlags(FramelessDialogFlags);
    LayoutTable.Height = 176;
    LayoutTable.Width = 494;
    UpdateDpiScale();
    ApplyLanguageLayout();
    MakeTitleBand(ui->label_8, tr("Exit"));
    ui->label_4->setStyleSheet(QStringLiteral("background-color:white;"));
    ui->label_2->setText(tr("Are you sure you want to exit?"));
    SetButtons();
    ui->label_3->setStyleSheet(Icon("24.png"));
    ui->YesBtn->setStyleSheet(Sheet(YesSheet));
    ui->NoBtn->setStyleSheet(Sheet(NoSecondSheet));
    ui->label_5->setStyleSheet(Icon("Help.png"));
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
    ExitAnswer = sender() ? sender()->objectName() : QString();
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
    if (!Answering)
        ExitAnswer.clear();
    QDialog::reject();
}

void CloseApplicationDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        MakeTitleBand(ui->label_8, tr("Exit "));
        ui->label_4->setStyleSheet(QStringLiteral("background-color:white;"));
        ui->label_2->setText(tr("Are you sure you want to exit?"));
        SetButtons();
        ApplyLanguageLayout();
    }
    QDialog::changeEvent(event);
}

void CloseApplicationDlg::mousePressEvent(QMouseEvent* event)
{
    DialogDrag::press(this, event, DragOffset, Dragging);
}

void CloseApplicationDlg::mouseMoveEvent(QMouseEvent* event)
{
    DialogDrag::move(this, event, DragOffset);
}

void CloseApplicationDlg::mouseReleaseEvent(QMouseEvent* event)
{
    DialogDrag::release(this, event, DragOffset, Dragging);
}

// ---------------------------------------------------------------- ConfirmDlg

ConfirmDlg::ConfirmDlg(QWidget* parent) : QDialog(parent), ui(new Ui::ConfirmMsgDlg)
{
    ui->setupUi(this);
    label = ui->label;
    setWindowFlags(SplashDialogFlags);
    LayoutTable.Height = 174;
    LayoutTable.Width = 498;
    UpdateDpiScale();
    SetTexts();
    ApplyLanguageLayout();
    ui->label_3->setStyleSheet(Icon("24.png"));
    ui->label_5->setStyleSheet(Icon("Info.png"));
    ui->YesBtn->setStyleSheet(Sheet(YesThreeStateSheet));
    ui->closeBtn->setStyleSheet(Sheet(DialogCloseSheet));
    ui->CancelBtn->setStyleSheet(Sheet(NoSheet));
    ui->label_4->setStyleSheet(QStringLiteral("background-color:white;"));
    connect(ui->YesBtn, &QPushButton::clicked, this, &ConfirmDlg::OnYesBtn);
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
    ConfirmClosed = true;
    CloseAnswered();
}

void ConfirmDlg::reject()
{
    if (!Answering)
        ConfirmClosed = true;
    QDialog::reject();
}

void ConfirmDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        SetTexts();
        ApplyLanguageLayout();
    }
    QDialog::changeEvent(event);
}

void ConfirmDlg::mousePressEvent(QMouseEvent* event)
{
    DialogDrag::press(this, event, DragOffset, Dragging);
}

void ConfirmDlg::mouseMoveEvent(QMouseEvent* event)
{
    DialogDrag::move(this, event, DragOffset);
}

void ConfirmDlg::mouseReleaseEvent(QMouseEvent* event)
{
    DialogDrag::release(this, event, DragOffset, Dragging);
}
