/*
 * Shared helpers for the program's frameless dialogs: DPI-adjusted style sheets, title bands,
 * white strips, button text colours and fonts, and fixed per-language layouts applied by object
 * name. FramelessDialog drags the window with the mouse through DialogDrag and calls Retranslate
 * on a language change. Before each show it grows the dialog so that its GrowingLabels fit their
 * text. GrowDialogToText measures a label with LabelTextSize and enlarges the dialog together with
 * the widgets that span or follow the label. Past a share of the screen it wraps the label in a
 * named scroll area, which UnwrapGrownLabel removes on the next show.
 */
#include "dialogs/DialogCommon.h"

#include "common/Language.h"
#include "dialogs/MessageDialogs.h"

#include <QDir>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>

const char* const DialogCloseSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/close_2.png)}QPushButton:hover { "
    "border-image: url(:/images/96-DPI/close.png)}QPushButton:pressed { border-image: "
    "url(:/images/96-DPI/close_1.png);}";
const char* const DialogBrowseSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/Browser 2.png)}"
    "QPushButton:pressed { border-image: url(:/images/96-DPI/Browser 1.png);}";
const char* const DialogCancelSheet =
    "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/Cancel - Hot.png)}";

// Sheets in this file are written with 96-DPI image paths and always pass through StyleForDpi.
QString DpiSheet(const char* sheetAt96)
{
    return StyleForDpi(QLatin1String(sheetAt96));
}

QString DpiIcon(const char* image)
{
    // Builds a border-image sheet for one icon file in the 96-DPI image folder.
    return StyleForDpi(QStringLiteral("border-image:url(:/images/96-DPI/%1);").arg(QLatin1String(image)));
}

void ShowPathInField(QTextEdit* field, const QString& path)
{
    // With no wrap and the cursor at the end, a long path stays on one line, scrolled to its file
    // name; the tooltip holds the full path with the platform's separators.
    field->setLineWrapMode(QTextEdit::NoWrap);
    field->setPlainText(path);
    field->moveCursor(QTextCursor::End);
    field->ensureCursorVisible();
    field->setToolTip(QDir::toNativeSeparators(path));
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
    // The table's 96-DPI size is scaled; findChild searches all descendants, so rows may name
    // widgets inside frames.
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
    // Setting all three colour groups keeps the same text colour on inactive and disabled buttons.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::ButtonText, QBrush(textColour, Qt::SolidPattern));
    button->setPalette(palette);
    if (setFont)
        button->setFont(DialogButtonFont());
    button->setText(text);
}

void DialogDrag::press(QWidget* dialog, QMouseEvent* event, QPoint& offset, bool& dragging)
{
    // Only the left button starts a drag; the offset is the cursor's distance from the window
    // frame's top-left corner.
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
    // Keeps that offset while the left button is held, so the window follows the cursor.
    dialog->move(event->globalPosition().toPoint() - offset);
    event->accept();
}

void DialogDrag::release(QWidget* dialog, QMouseEvent* event, QPoint& offset, bool& dragging)
{
    // Ignored unless a left-button drag is in progress.
    if (event->button() != Qt::LeftButton || !dragging)
        return;
    dialog->move(dialog->pos() + event->position().toPoint() - offset);
    offset = event->position().toPoint();
    dragging = false;
}

FramelessDialog::FramelessDialog(QWidget* parent) : QDialog(parent) {}

void FramelessDialog::SetUpWindow(Qt::WindowFlags flags)
{
    // setWindowFlags hides a visible window, so this belongs before the dialog is shown.
    setWindowFlags(flags);
    UpdateDpiScale();
}

void FramelessDialog::changeEvent(QEvent* event)
{
    // A language change reaches Retranslate before the base class handles the event.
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

void FramelessDialog::showEvent(QShowEvent* event)
{
    // Labels are taken out of an earlier scroll area and LayOutAgain runs before measuring, so a
    // label grown by a previous show starts from its own place again.
    if (!GrowingLabels.isEmpty()) {
        const QPoint centre = geometry().center();
        const QSize before = size();
        for (QLabel* label : GrowingLabels)
            UnwrapGrownLabel(label);
        LayOutAgain();
        for (QLabel* label : GrowingLabels)
            GrowDialogToText(this, label);
        if (size() != before) {
            // Grown about its centre, and kept on the screen.
            QRect placed(centre - rect().center(), size());
            if (const QScreen* screen = this->screen()) {
                const QRect room = screen->availableGeometry();
                // Example: with 1920 pixels of room and an 800-wide dialog whose left would be
                // 1500, the left becomes min(1500, 1919-800+1) = 1120, then no less than the
                // room's left edge.
                placed.moveLeft(qMax(room.left(), qMin(placed.left(), room.right() - placed.width() + 1)));
                placed.moveTop(qMax(room.top(), qMin(placed.top(), room.bottom() - placed.height() + 1)));
            }
            move(placed.topLeft());
        }
    }
    QDialog::showEvent(event);
}

namespace {

const char* const GrowScrollName = "GrownTextScroll";

bool IsPlainFrame(const QWidget* widget)
{
    // Compares the exact class, so QLabel, QScrollArea and other QFrame subclasses do not count as
    // plain frames.
    return qstrcmp(widget->metaObject()->className(), "QFrame") == 0;
}

} // namespace

void UnwrapGrownLabel(QLabel* label)
{
    // Only a label inside the viewport of a scroll area carrying the grow name is unwrapped; any
    // other label is left alone.
    QWidget* viewport = label ? label->parentWidget() : nullptr;
    auto* scroll = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    if (!scroll || scroll->objectName() != QLatin1String(GrowScrollName))
        return;
    QWidget* owner = scroll->parentWidget();
    // takeWidget gives the label back first, so deleting the scroll area does not delete the
    // label.
    scroll->takeWidget();
    label->setParent(owner);
    // Reparenting hides a widget, so it is shown again.
    label->show();
    delete scroll;
}

QSize LabelTextSize(const QLabel* label, int width)
{
    const QMargins m = label->contentsMargins();
    // The overhead on each axis is the contents margins plus the label's own margin on both sides.
    const int across = m.left() + m.right() + 2 * label->margin();
    const int down = m.top() + m.bottom() + 2 * label->margin();
    // The text gets at least one pixel of width, even when the label is narrower than its margins.
    const int inner = qMax(1, width - across);
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize size;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        // A text width of -1 lets rich text run unwrapped when the label does not wrap.
        document.setTextWidth(label->wordWrap() ? inner : -1);
        size = QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
    } else {
        const int flags = Qt::TextExpandTabs | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        // The rectangle is 1<<20 pixels tall, so height never limits the measured wrap.
        size = QFontMetrics(label->font()).boundingRect(QRect(0, 0, inner, 1 << 20), flags, text).size();
    }
    return size + QSize(across, down);
}

void GrowDialogToText(QDialog* dialog, QLabel* label)
{
    // Nothing to do for a missing dialog or label, or for empty text.
    if (!dialog || !label || label->text().isEmpty())
        return;
    const QRect at(label->mapTo(dialog, QPoint(0, 0)), label->size());
    QSize need = LabelTextSize(label, at.width());
    if (need.width() <= at.width() && need.height() <= at.height())
        return;

    // At most three fifths of the screen each way.
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Example: on a 1920x1080 screen, a 500x275 dialog with a 391-wide label lets the label grow
    // to 391 + (1152 - 500) = 1043 wide.
    const int widest = at.width() + qMax(0, room.width() * 3 / 5 - dialog->width());
    const int tallest = at.height() + qMax(0, room.height() * 3 / 5 - dialog->height());
    // Wide enough for its longest word, then wider while it would be too tall.
    int width = qBound(at.width(), need.width(), widest);
    need = LabelTextSize(label, width);
    while (need.height() > tallest && width < widest) {
        // Each step adds a quarter of the original width, at least one pixel, until the height
        // fits or the width limit is reached.
        width = qMin(widest, width + qMax(1, at.width() / 4));
        need = LabelTextSize(label, width);
    }
    const int dx = width - at.width();
    // dy is never negative and never takes the label past the height limit.
    const int dy = qBound(0, need.height() - at.height(), tallest - at.height());

    // The dialog's widgets and those of its plain frames.
    QList<QWidget*> parts;
    for (QWidget* w : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        parts << w;
        // Children of plain frames are included, so a frame's contents stretch or shift along with
        // it.
        if (IsPlainFrame(w))
            parts << w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }
    for (QWidget* w : parts) {
        if (w == label || w->isWindow())
            continue;
        const QRect r(w->mapTo(dialog, QPoint(0, 0)), w->size());
        QRect g = w->geometry();
        // A widget spanning the label's full width stretches by dx, and one starting right of the
        // label's centre shifts by dx; the vertical rules below do the same with dy.
        if (r.left() <= at.left() && r.right() >= at.right())
            g.setWidth(g.width() + dx);
        else if (r.left() >= at.center().x())
            g.translate(dx, 0);
        if (r.top() <= at.top() && r.bottom() >= at.bottom())
            g.setHeight(g.height() + dy);
        else if (r.top() >= at.center().y())
            g.translate(0, dy);
        if (g != w->geometry()) {
            // Fixed sizes keep layouts from shrinking the widgets back.
            w->setFixedSize(g.size());
            w->move(g.topLeft());
        }
    }
    dialog->setFixedSize(dialog->width() + dx, dialog->height() + dy);
    label->setFixedSize(width, at.height() + dy);

    // If the text now fits, no scroll area is added.
    if (need.width() <= width && need.height() <= label->height())
        return;
    // Beyond the share of the screen the text scrolls in the label's place.
    auto* scroll = new QScrollArea(label->parentWidget());
    scroll->setObjectName(QLatin1String(GrowScrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(false);
    scroll->setFixedSize(label->size());
    scroll->move(label->pos());
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    const QSize inside = LabelTextSize(label, label->width() - bar);
    // The label loses the scroll bar's width and becomes as tall as its text at that width, so the
    // area scrolls vertically.
    label->setFixedSize(qMax(label->width() - bar, inside.width()), qMax(inside.height(), 1));
    // A transparent area and viewport let the dialog's background show behind the text.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(label);
    label->setAutoFillBackground(false);
    scroll->show();
}

std::function<void(QWidget*, const QString&)> ShowDialogMessage = [](QWidget* owner, const QString& message) {
    // The message reuses the ReferenceRepairedDlg form and puts the text into its label_2.
    ReferenceRepairedDlg box(nullptr);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("label_2"))) {
        label->clear();
        // Plain text keeps the message from being read as rich text.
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
    // English when no current language row is found.
    return row ? int(row->flag) : int(FlagEnglish);
}
