/*
 * Builds the program's two message dialogs on FramelessDialog. Each constructor sets up the form,
 * the window flags and scale, its language table and texts, then the icon and button sheets. It
 * also registers its message label, so the dialog grows to that text when shown. A language change
 * runs Retranslate: first the form's own texts, then the texts and looks the dialog sets itself,
 * then the table for the new language. OK and the close button both only close the dialog.
 * repairFinishDialog also masks itself to its current size and keeps its own press and release
 * handlers.
 */
#include "dialogs/MessageDialogs.h"

#include "common/Language.h"
#include "common/ProcessState.h"
#include "ui_ReferenceRepairedDlg.h"
#include "ui_repairFinishDialog.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace {

const char* const OkSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/OK- Normal.png)}"
    "QPushButton:hover { border-image: url(:/images/96-DPI/OK- Hot.png)}QPushButton:pressed { border-image: "
    "url(:/images/96-DPI/OK _select.png);}";
// As OkSheet with a semicolon after the hover image.
const char* const OkSecondSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/OK- Normal.png)}"
    "QPushButton:hover { border-image: url(:/images/96-DPI/OK- Hot.png);}QPushButton:pressed { border-image: "
    "url(:/images/96-DPI/OK _select.png);}";

} // namespace

ReferenceRepairedDlg::ReferenceRepairedDlg(QWidget* parent) : FramelessDialog(parent), ui(new Ui::RefDialog)
{
    ui->setupUi(this);
    SetUpWindow(SplashDialogFlags);
    // Runs after SetUpWindow, which reads this screen's scale, so the 96-DPI rectangles are
    // applied at that scale.
    ApplyLanguageLayout();
    SetTexts();
    ui->label_3->setStyleSheet(DpiIcon("24.png"));
    ui->label_5->setStyleSheet(DpiIcon("Mark.png"));
    ui->OkBtn->setStyleSheet(DpiSheet(OkSheet));
    MakeCloseButton(ui->closeBtn);
    MakeWhiteStrip(ui->label_4);
    // label_2 holds the caller's message, whose length varies, so it is the label the dialog grows
    // to before each showing.
    GrowWithText(ui->label_2);
    connect(ui->OkBtn, &QPushButton::clicked, this, &ReferenceRepairedDlg::OnOk);
    // The close button gives the same result as OK: both only close the dialog.
    connect(ui->closeBtn, &QPushButton::clicked, this, &ReferenceRepairedDlg::OnOk);
}

ReferenceRepairedDlg::~ReferenceRepairedDlg()
{
    delete ui;
}

void ReferenceRepairedDlg::SetTexts()
{
    ui->label_2->setText(tr("Video file repaired successfully!"));
    MakeTitleBand(ui->label_8, tr("Vantaclip "));
    SetButtonLook(ui->OkBtn, Qt::black, tr("OK"));
}

void ReferenceRepairedDlg::ApplyLanguageLayout()
{
    // Default, German, French, Italian, Spanish: the rows that differ.
    int table = 0;
    // The first flag set in this order decides. With German and French both set, German's row is
    // used. A Chinese, Japanese or Korean flag found first keeps table 0, as does no flag at all.
    const LanguageFlag order[] = {FlagGerman, FlagFrench, FlagItalian, FlagSpanish,
                                  FlagChinese, FlagJapanese, FlagKorean};
    for (LanguageFlag flag : order) {
        if (LanguageFlags[flag]) {
            // table is the row of ok[] below: German to Spanish pick their own row, and any other
            // language picks row 0.
            table = flag <= FlagSpanish ? int(flag) : 0;
            break;
        }
    }
    static const LayoutRect ok[] = {{390, 140, 90, 26}, {390, 140, 88, 25}, {390, 140, 88, 26},
                                    {390, 140, 88, 26}, {390, 140, 90, 26}};
    // Italian and Spanish get a message label 40 pixels wider than the others (361 against 321).
    const int messageWidth = (table == FlagItalian || table == FlagSpanish) ? 361 : 321;
    LayoutTable.rects = {{QStringLiteral("frame"), {0, 0, 497, 173}},
                         {QStringLiteral("OkBtn"), ok[table]},
                         {QStringLiteral("label"), {90, 40, 351, 41}},
                         {QStringLiteral("label_2"), {130, 60, messageWidth, 61}},
                         {QStringLiteral("label_3"), {13, 2, 24, 24}},
                         {QStringLiteral("label_4"), {1, 125, 495, 47}},
                         {QStringLiteral("label_5"), {30, 45, 66, 66}},
                         {QStringLiteral("label_8"), {1, 2, 495, 25}},
                         {QStringLiteral("closeBtn"), {450, 1, 41, 25}}};
    ApplyDialogTable(this, LayoutTable);
}

void ReferenceRepairedDlg::OnOk()
{
    close();
}

void ReferenceRepairedDlg::Retranslate()
{
    // retranslateUi first puts back the form's own texts. SetTexts then sets the texts and looks
    // this dialog gives itself, and puts the default message back in label_2. The layout comes
    // last because its rows depend on the new language.
    ui->retranslateUi(this);
    SetTexts();
    ApplyLanguageLayout();
}

repairFinishDialog::repairFinishDialog(QWidget* parent) : FramelessDialog(parent), ui(new Ui::repairFinishDialog)
{
    ui->setupUi(this);
    SetUpWindow(FramelessDialogFlags);
    ApplyLanguageLayout();
    SetTexts();
    ui->label_3->setStyleSheet(DpiIcon("24.png"));
    ui->OkBtn->setStyleSheet(DpiSheet(OkSecondSheet));
    ui->label_2->setStyleSheet(DpiIcon("Mark.png"));
    MakeCloseButton(ui->closeBtn);
    GrowWithText(ui->repairedLabl);
    connect(ui->OkBtn, &QPushButton::clicked, this, &repairFinishDialog::OnOK);
    connect(ui->closeBtn, &QPushButton::clicked, this, &repairFinishDialog::OnOK);
}

repairFinishDialog::~repairFinishDialog()
{
    delete ui;
}

void repairFinishDialog::SetTexts()
{
    MakeTitleBand(ui->label_8, tr("Vantaclip "));
    MakeWhiteStrip(ui->lower_barlabel);
    ui->repairedLabl->setText(tr(" Repair process completed."));
    SetButtonLook(ui->OkBtn, Qt::black, tr("OK"));
}

void repairFinishDialog::ApplyLanguageLayout()
{
    // With no language set the English table is used rather than undefined rectangles.
    LayoutRect ok{395, 140, 90, 26};
    LayoutRect text{130, 70, 261, 21};
    // The English rows above stay unless a flag is set. The first set flag, checked German,
    // French, Italian, Spanish, replaces them. Italian keeps the English OK rectangle and only
    // widens the text. French gets a two-line text, 41 high from y 60.
    if (LanguageFlags[FlagGerman]) {
        ok = {395, 140, 88, 25};
        text = {130, 70, 351, 21};
    } else if (LanguageFlags[FlagFrench]) {
        ok = {395, 140, 88, 25};
        text = {130, 60, 341, 41};
    } else if (LanguageFlags[FlagItalian]) {
        text = {130, 70, 361, 21};
    } else if (LanguageFlags[FlagSpanish]) {
        ok = {395, 140, 88, 26};
        text = {130, 70, 361, 21};
    }
    LayoutTable.rects = {{QStringLiteral("frame"), {1, 0, 497, 173}},
                         {QStringLiteral("OkBtn"), ok},
                         {QStringLiteral("label"), {130, 80, 261, 31}},
                         {QStringLiteral("label_2"), {20, 50, 66, 66}},
                         {QStringLiteral("label_3"), {10, 2, 24, 24}},
                         {QStringLiteral("lower_barlabel"), {2, 135, 494, 37}},
                         {QStringLiteral("label_8"), {2, 2, 493, 25}},
                         {QStringLiteral("repairedLabl"), text},
                         {QStringLiteral("closeBtn"), {450, 1, 41, 25}}};
    ApplyDialogTable(this, LayoutTable);
}

void repairFinishDialog::OnOK()
{
    close();
}

void repairFinishDialog::Retranslate()
{
    ui->retranslateUi(this);
    SetTexts();
    ApplyLanguageLayout();
}

void repairFinishDialog::resizeEvent(QResizeEvent*)
{
    // Rebuilt on every resize because the mask is a bitmap of the current size. A mask from before
    // GrowDialogToText enlarged the dialog would hide the new area. With both radii 0 the rounded
    // rectangle is a plain rectangle, so every pixel stays visible.
    QBitmap mask(size());
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setBrush(QBrush(Qt::color1, Qt::SolidPattern));
    painter.drawRoundedRect(0, 0, width(), height(), 0, 0, Qt::RelativeSize);
    painter.end();
    setMask(mask);
}

void repairFinishDialog::mousePressEvent(QMouseEvent* event)
{
    // Offset from the window's top-left to the press point, for any button. For example, a press
    // at (600, 400) with the frame at (500, 300) stores (100, 100). Accepting the event keeps it
    // from passing on to the parent.
    DragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
}

void repairFinishDialog::mouseReleaseEvent(QMouseEvent* event)
{
    // Goes straight to QDialog, so FramelessDialog's release step does not run and DragOffset
    // keeps its value.
    QDialog::mouseReleaseEvent(event);
}
