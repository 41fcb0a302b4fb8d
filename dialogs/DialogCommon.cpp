#include "dialogs/DialogCommon.h"

#include "common/Language.h"
#include "dialogs/MessageDialogs.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

const char* const DialogCloseSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/close_2.png)}QPushButton:hover { "
    "border-image: url(:/images/96-DPI/close.png)}QPushButton:pressed { border-image: "
    "url(:/images/96-DPI/close_1.png);}";
const char* const DialogBrowseSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/Browser 2.png)}"
    "QPushButton:pressed { border-image: url(:/images/96-DPI/Browser 1.png);}";
const char* const DialogCancelSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/Cancel - Hot.png)}";

QString DpiSheet(const char* sheetAt96)
{
    return StyleForDpi(QLatin1String(sheetAt96));
}

QString DpiIcon(const char* image)
{
    return StyleForDpi(QStringLiteral("border-image:url(:/images/96-DPI/%1);").arg(QLatin1String(image)));
}

void MakeWhiteStrip(QLabel* strip)
{
    strip->setStyleSheet(QStringLiteral("background-color:white;"));
}

void MakeCloseButton(QPushButton* button)
{
    button->setStyleSheet(DpiSheet(DialogCloseSheet));
}

void ApplyDialogTable(QDialog* dialog, const DialogLayoutTable& table)
{
    dialog->setFixedSize(ScaleByDpi(table.Width), ScaleByDpi(table.Height));
    for (const auto& row : table.rects)
        ApplyLayoutRect(dialog->findChild<QWidget*>(row.first), row.second);
}

QFont DialogButtonFont()
{
    QFont font(QStringLiteral("Segoe UI Semibold"), 10);
    font.setWeight(QFont::Bold);
    return font;
}

void MakeTitleBand(QLabel* band, const QString& text)
{
    MakeWhiteStrip(band);
    band->setFont(DialogButtonFont());
    band->setAlignment(Qt::AlignCenter);
    band->setText(text);
}

void SetButtonLook(QPushButton* button, const QColor& textColour, const QString& text, bool setFont)
{
    QPalette palette = button->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::ButtonText, QBrush(textColour, Qt::SolidPattern));
    button->setPalette(palette);
    if (setFont)
        button->setFont(DialogButtonFont());
    button->setText(text);
}

void DialogDrag::press(QWidget* dialog, QMouseEvent* event, QPoint& offset, bool& dragging)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = true;
    offset = event->globalPosition().toPoint() - dialog->frameGeometry().topLeft();
    event->accept();
}

void DialogDrag::move(QWidget* dialog, QMouseEvent* event, const QPoint& offset)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    dialog->move(event->globalPosition().toPoint() - offset);
    event->accept();
}

void DialogDrag::release(QWidget* dialog, QMouseEvent* event, QPoint& offset, bool& dragging)
{
    if (event->button() != Qt::LeftButton || !dragging)
        return;
    dialog->move(dialog->pos() + event->position().toPoint() - offset);
    offset = event->position().toPoint();
    dragging = false;
}

FramelessDialog::FramelessDialog(QWidget* parent) : QDialog(parent) {}

void FramelessDialog::SetUpWindow(Qt::WindowFlags flags)
{
    setWindowFlags(flags);
    UpdateDpiScale();
}

void FramelessDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

void FramelessDialog::mousePressEvent(QMouseEvent* event)
{
    DialogDrag::press(this, event, DragOffset, Dragging);
}

void FramelessDialog::mouseMoveEvent(QMouseEvent* event)
{
    DialogDrag::move(this, event, DragOffset);
}

void FramelessDialog::mouseReleaseEvent(QMouseEvent* event)
{
    DialogDrag::release(this, event, DragOffset, Dragging);
}

std::function<void(QWidget*, const QString&)> ShowDialogMessage = [](QWidget* owner, const QString& message) {
    ReferenceRepairedDlg box(nullptr);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("label_2"))) {
        label->clear();
        label->setTextFormat(Qt::PlainText);
        label->setText(message);
    }
    // Without a parent the box would open wherever the toolkit puts it.
    CentreOnOwnerWindow(&box, owner);
    box.exec();
};

int DialogLanguage()
{
    const LanguageRow* row = CurrentLanguage();
    return row ? int(row->flag) : int(FlagEnglish);
}
