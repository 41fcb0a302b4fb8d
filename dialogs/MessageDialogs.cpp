#include "dialogs/MessageDialogs.h"

#include "common/Language.h"
#include "common/ProcessState.h"
#include "ui_ReferenceRepairedDlg.h"
#include "ui_repairFinishDialog.h"

#include <QBitmap>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

QFont DialogFont()
{
    QFont font(QStringLiteral("Segoe UI Semibold"), 10);
    font.setWeight(QFont::Bold);
    return font;
}

void MakeTitleBand(QLabel* band, const QString& text)
{
    band->setStyleSheet(QStringLiteral("background-color:white;"));
    band->setFont(DialogFont());
    band->setAlignment(Qt::AlignCenter);
    band->setText(text);
}

void MakeOkButton(QPushButton* button, const QString& text)
{
    QPalette palette = button->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::ButtonText, QBrush(Qt::black, Qt::SolidPattern));
    button->setPalette(palette);
    button->setFont(DialogFont());
    button->setText(text);
}

const char* const CloseSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/close_2.png)}QPushButton:hover { "
    "border-image: url(:/images/96-DPI/close.png)}QPushButton:pressed { border-image: "
    "url(:/images/96-DPI/close_1.png);}";

void Apply(QDialog* dialog, const MessageLayoutTable& table)
{
    dialog->setFixedSize(ScaleByDpi(table.Width), ScaleByDpi(table.Height));
    for (const auto& row : table.rects)
        ApplyLayoutRect(dialog->findChild<QWidget*>(row.first), row.second);
}

} // namespace

ReferenceRepairedDlg::ReferenceRepairedDlg(QWidget* parent)
    : QDialog(parent), ui(new Ui::RefDialog)
{
    ui->setupUi(this);
    setWindowFlags(SplashDialogFlags);
    UpdateDpiScale();
    ApplyLanguageLayout();
    SetTexts();
    ui->label_3->setStyleSheet(StyleForDpi(QStringLiteral("border-image:url(:/images/96-DPI/24.png);")));
    ui->label_5->setStyleSheet(StyleForDpi(QStringLiteral("border-image:url(:/images/96-DPI/Mark.png);")));
    ui->OkBtn->setStyleSheet(StyleForDpi(QStringLiteral(
        "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/OK- Normal.png)}"
        "QPushButton:hover { border-image: url(:/images/96-DPI/OK- Hot.png)}QPushButton:pressed { border-image: "
        "url(:/images/96-DPI/OK _select.png);}")));
    ui->closeBtn->setStyleSheet(StyleForDpi(QLatin1String(CloseSheet)));
    ui->label_4->setStyleSheet(QStringLiteral("background-color:white;"));
    connect(ui->OkBtn, SIGNAL(clicked()), this, SLOT(OnOk()));
    connect(ui->closeBtn, SIGNAL(clicked()), this, SLOT(OnOk()));
}

ReferenceRepairedDlg::~ReferenceRepairedDlg()
{
    delete ui;
}

void ReferenceRepairedDlg::SetTexts()
{
    ui->label_2->setText(tr("Video file repaired successfully!"));
    MakeTitleBand(ui->label_8, tr("Vantaclip "));
    MakeOkButton(ui->OkBtn, tr("OK"));
}

void ReferenceRepairedDlg::ApplyLanguageLayout()
{
    // Default, German, French, Italian, Spanish: the rows that differ.
    int table = 0;
    const LanguageFlag order[] = {FlagGerman, FlagFrench, FlagItalian, FlagSpanish,
                                  FlagChinese, FlagJapanese, FlagKorean};
    for (LanguageFlag flag : order) {
        if (LanguageFlags[flag]) {
            table = flag <= FlagSpanish ? int(flag) : 0;
            break;
        }
    }
    static const LayoutRect ok[] = {{390, 140, 90, 26}, {390, 140, 88, 25}, {390, 140, 88, 26},
                                    {390, 140, 88, 26}, {390, 140, 90, 26}};
    const int messageWidth = (table == FlagItalian || table == FlagSpanish) ? 361 : 321;
    LayoutTable.Height = 174;
    LayoutTable.Width = 498;
    LayoutTable.rects = {{QStringLiteral("frame"), {0, 0, 497, 173}},
                         {QStringLiteral("OkBtn"), ok[table]},
                         {QStringLiteral("label"), {90, 40, 351, 41}},
                         {QStringLiteral("label_2"), {130, 60, messageWidth, 61}},
                         {QStringLiteral("label_3"), {13, 2, 24, 24}},
                         {QStringLiteral("label_4"), {1, 125, 495, 47}},
                         {QStringLiteral("label_5"), {30, 45, 66, 66}},
                         {QStringLiteral("label_8"), {1, 2, 495, 25}},
                         {QStringLiteral("closeBtn"), {450, 1, 41, 25}}};
    Apply(this, LayoutTable);
}

void ReferenceRepairedDlg::OnOk()
{
    close();
}

void ReferenceRepairedDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        SetTexts();
        ApplyLanguageLayout();
    }
    QDialog::changeEvent(event);
}

void ReferenceRepairedDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Dragging = true;
    DragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
}

void ReferenceRepairedDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    move(event->globalPosition().toPoint() - DragOffset);
    event->accept();
}

void ReferenceRepairedDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !Dragging)
        return;
    move(pos() + event->position().toPoint() - DragOffset);
    DragOffset = event->position().toPoint();
    Dragging = false;
}

repairFinishDialog::repairFinishDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::repairFinishDialog)
{
    ui->setupUi(this);
    setWindowFlags(FramelessDialogFlags);
    UpdateDpiScale();
    ApplyLanguageLayout();
    SetTexts();
    ui->label_3->setStyleSheet(StyleForDpi(QStringLiteral("border-image:url(:/images/96-DPI/24.png);")));
    ui->OkBtn->setStyleSheet(StyleForDpi(QStringLiteral(
        "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/OK- Normal.png)}"
        "QPushButton:hover { border-image: url(:/images/96-DPI/OK- Hot.png);}QPushButton:pressed { border-image: "
        "url(:/images/96-DPI/OK _select.png);}")));
    ui->label_2->setStyleSheet(StyleForDpi(QStringLiteral("border-image:url(:/images/96-DPI/Mark.png);")));
    ui->closeBtn->setStyleSheet(StyleForDpi(QLatin1String(CloseSheet)));
    connect(ui->OkBtn, SIGNAL(clicked()), this, SLOT(OnOK()));
    connect(ui->closeBtn, SIGNAL(clicked()), this, SLOT(OnOK()));
}

repairFinishDialog::~repairFinishDialog()
{
    delete ui;
}

void repairFinishDialog::SetTexts()
{
    MakeTitleBand(ui->label_8, tr("Vantaclip "));
    ui->lower_barlabel->setStyleSheet(QStringLiteral("background-color:white;"));
    ui->repairedLabl->setText(tr(" Repair process completed."));
    MakeOkButton(ui->OkBtn, tr("OK"));
}

void repairFinishDialog::ApplyLanguageLayout()
{
    // With no language set the English table is used rather than undefined rectangles.
    LayoutRect ok{395, 140, 90, 26};
    LayoutRect text{130, 70, 261, 21};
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
    LayoutTable.Height = 174;
    LayoutTable.Width = 498;
    LayoutTable.rects = {{QStringLiteral("frame"), {1, 0, 497, 173}},
                         {QStringLiteral("OkBtn"), ok},
                         {QStringLiteral("label"), {130, 80, 261, 31}},
                         {QStringLiteral("label_2"), {20, 50, 66, 66}},
                         {QStringLiteral("label_3"), {10, 2, 24, 24}},
                         {QStringLiteral("lower_barlabel"), {2, 135, 494, 37}},
                         {QStringLiteral("label_8"), {2, 2, 493, 25}},
                         {QStringLiteral("repairedLabl"), text},
                         {QStringLiteral("closeBtn"), {450, 1, 41, 25}}};
    Apply(this, LayoutTable);
}

void repairFinishDialog::OnOK()
{
    close();
}

void repairFinishDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        SetTexts();
        ApplyLanguageLayout();
    }
    QDialog::changeEvent(event);
}

void repairFinishDialog::resizeEvent(QResizeEvent*)
{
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
    DragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    event->accept();
}

void repairFinishDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    move(event->globalPosition().toPoint() - DragOffset);
    event->accept();
}
