// Keeps the window's texts whole. The layout tables were drawn for other
// fonts than the ones installed here: a text that does not fit its widget
// first gets spare room beside it, then a smaller font. List columns take
// what they need from the list's spare width and from the path column.
#include "app/VideoRepairWindow.h"

#include "app/ListWidgets.h"
#include "common/Language.h"
#include "ui_VideoRepairWin.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

namespace {

constexpr int PathColumn = 1;
constexpr int ActionColumn = 9;

// Room a cell or a header section needs around its text.
int CellPadding()
{
    return ScaleByDpi(14);
}

int TextWidth(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

// The width a widget's text needs.
int NeededWidth(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->wordWrap() ? 0 : TextWidth(label->font(), label->text()) + 2 * label->margin() + 2;
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return box->sizeHint().width();
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return TextWidth(button->font(), button->text()) + ScaleByDpi(16);
    return 0;
}

// A word-wrapped label whose text needs more lines than it has room for.
bool WrappedTooHigh(QLabel* label)
{
    return label->wordWrap() && !label->text().isEmpty()
           && label->heightForWidth(label->width()) > label->height() + 1;
}

// Widens `widget` towards `left` or `right` (parent coordinates) so that its
// text fits; what is still missing is taken off the font size.
void FitText(QWidget* widget, int left, int right, bool growLeft)
{
    if (!widget || !widget->parentWidget())
        return;
    // Each fit starts again from the font the widget was given.
    const QVariant base = widget->property("FitBaseFont");
    if (base.isValid())
        widget->setFont(base.value<QFont>());
    else
        widget->setProperty("FitBaseFont", widget->font());
    auto* wrapped = qobject_cast<QLabel*>(widget);
    if (wrapped && wrapped->wordWrap()) {
        QFont font = wrapped->font();
        while (WrappedTooHigh(wrapped) && font.pointSizeF() > 6.5) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            wrapped->setFont(font);
        }
        return;
    }
    const int need = NeededWidth(widget);
    QRect r = widget->geometry();
    if (need <= r.width())
        return;
    if (growLeft)
        r.setLeft(qMax(left, r.right() + 1 - need));
    else
        r.setRight(qMin(right, r.left() + need - 1));
    widget->setFixedSize(r.size());
    widget->move(r.topLeft());
    QFont font = widget->font();
    while (NeededWidth(widget) > widget->width() && font.pointSizeF() > 6.5) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        widget->setFont(font);
    }
}

} // namespace

void VideoRepairWindow::FitTexts()
{
    const int margin = ScaleByDpi(22);
    const int pageRight = ScaleByDpi(850) - margin;
    // Boxes and headings grow to the right, buttons at the right edge to the left.
    for (QWidget* w : {static_cast<QWidget*>(ui->SelectAllBtn), static_cast<QWidget*>(ui->Select_All),
                       static_cast<QWidget*>(ui->stringLabl), static_cast<QWidget*>(ui->stringLabl_2),
                       static_cast<QWidget*>(ui->OverAllProgessLabl), static_cast<QWidget*>(ui->Frame2_ListLabl),
                       static_cast<QWidget*>(ui->AddFileBtn)})
        FitText(w, margin, pageRight, false);
    const int buttonsLeft = ScaleByDpi(600);
    for (QWidget* w : {static_cast<QWidget*>(ui->saveBtn), static_cast<QWidget*>(ui->RepairBtn),
                       static_cast<QWidget*>(ui->stopBtn)})
        FitText(w, buttonsLeft, pageRight, true);
}

namespace {

// One pass at the list's current fonts; the width still missing at the end.
// Columns of fixed texts (size, dates, status, action) get what their longest
// text needs and no more; names and paths share the rest, each whole when the
// rest holds both, else the shorter whole and the longer elided in the middle.
int ShareOutColumns(QTreeWidget* list, const QHash<int, QStringList>& moreTexts)
{
    QHeaderView* header = list->header();
    QList<int> columns;
    for (int c = 0; c < list->columnCount(); ++c)
        if (!list->isColumnHidden(c))
            columns << c;
    if (columns.isEmpty())
        return 0;

    // What each column needs: its heading and its cells.
    const QFont headerFont = list->headerItem()->font(columns.first());
    QHash<int, int> need;
    QHash<int, int> headingNeed;
    for (int c : columns) {
        int n = TextWidth(headerFont, list->headerItem()->text(c)) + CellPadding() + ScaleByDpi(6);
        if (c == 0) {
            // The tick box and the indentation before the first column's text.
            n += list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list) + ScaleByDpi(8)
                 + (list->rootIsDecorated() ? list->indentation() : 0);
        }
        headingNeed[c] = n;
        const int before = c == 0 ? n - TextWidth(headerFont, list->headerItem()->text(c)) - CellPadding()
                                        - ScaleByDpi(6)
                                  : 0;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            if (c == ActionColumn) {
                // The button's text, left-aligned: the rest of its fixed
                // width may lie beyond the last column's edge.
                if (auto* button = qobject_cast<QPushButton*>(list->itemWidget(item, c)))
                    n = qMax(n, TextWidth(button->font(), button->text()) + ScaleByDpi(16));
                continue;
            }
            n = qMax(n, before + TextWidth(item->font(c), item->text(c)) + CellPadding());
        }
        QFont textFont = list->font();
        if (c == ActionColumn && list->topLevelItemCount() > 0)
            if (QWidget* button = list->itemWidget(list->topLevelItem(0), c))
                textFont = button->font();
        for (const QString& t : moreTexts.value(c))
            n = qMax(n, before + TextWidth(textFont, t) + (c == ActionColumn ? ScaleByDpi(16) : CellPadding()));
        need[c] = n;
    }

    // The viewport is laid out only once the list shows: the width is
    // reckoned from the list's own, less a scroll bar once the rows need one.
    int available = list->width() - 2 * list->frameWidth();
    int rowsHeight = header->isHidden() ? 0 : header->sizeHint().height();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rowsHeight += qMax(list->topLevelItem(i)->sizeHint(0).height(), QFontMetrics(list->font()).height() + 4);
    if (list->verticalScrollBar()->isVisibleTo(list) || rowsHeight > list->height() - 2 * list->frameWidth())
        available -= list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);

    QHash<int, int> width;
    int fixed = 0;
    QList<int> shared;
    for (int c : columns) {
        if (c == 0 || c == PathColumn) {
            shared << c;
            continue;
        }
        width[c] = need[c];
        fixed += need[c];
    }
    int room = available - fixed;
    int leftOver = 0;
    if (shared.size() == 1) {
        const int c = shared.first();
        width[c] = qMax(headingNeed[c], room);
        leftOver = qMax(0, headingNeed[c] - room);
    } else if (shared.size() == 2) {
        const int name = 0, path = PathColumn;
        if (room >= need[name] + need[path]) {
            // Both whole; what is left widens the path.
            width[name] = need[name];
            width[path] = room - need[name];
        } else if (room < headingNeed[name] + headingNeed[path]) {
            width[name] = headingNeed[name];
            width[path] = headingNeed[path];
            leftOver = headingNeed[name] + headingNeed[path] - room;
        } else {
            const int half = room / 2;
            if (need[name] <= half) {
                width[name] = need[name];
                width[path] = room - width[name];
            } else if (need[path] <= half) {
                width[path] = need[path];
                width[name] = room - width[path];
            } else {
                // Both elided: the name, which tells the rows apart, has the
                // larger share; the path is whole in its tool tip.
                width[name] = qMax(headingNeed[name], room * 3 / 5);
                width[path] = qMax(headingNeed[path], room - width[name]);
            }
        }
    } else if (room < 0) {
        leftOver = -room;
    }
    // The last section stretches over whatever the others leave; it is
    // given its own need too, which it keeps when the others fill the list.
    for (int c : columns)
        if (width[c] != header->sectionSize(c))
            header->resizeSection(c, width[c]);
    return leftOver;
}

// Caps the fonts of the list's cells at `size` points and gives its header
// `headerSize` points.
void CapFonts(QTreeWidget* list, qreal size, qreal headerSize)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        for (int c = 0; c < list->columnCount(); ++c) {
            QFont font = item->font(c);
            if (c != ActionColumn && font.pointSizeF() > size) {
                font.setPointSizeF(size);
                item->setFont(c, font);
            }
        }
    }
    QFont font = list->font();
    font.setPointSizeF(size);
    list->setFont(font);
    font.setPointSizeF(headerSize);
    list->header()->setFont(font);
    // The sections draw with their own font when they have one; a style
    // sheet on the list can keep the header's font from reaching them.
    for (int c = 0; c < list->columnCount(); ++c)
        list->headerItem()->setFont(c, font);
}

} // namespace

void VideoRepairWindow::FitListColumns(MyTreeWidget* list, const QHash<int, QStringList>& moreTexts)
{
    if (!list || list->columnCount() == 0)
        return;
    // The list's font is the one its set-up gave it (the results list's
    // header is smaller in Spanish); what cannot be shared out is taken off
    // the fonts of the whole list.
    qreal size = list->font().pointSizeF();
    const qreal headerBase = list == ResultList && LanguageFlags[FlagSpanish] ? 8.0 : size;
    CapFonts(list, size, qMin(headerBase, size));
    while (ShareOutColumns(list, moreTexts) > 0 && size > 7.5) {
        size -= 0.5;
        CapFonts(list, size, qMin(headerBase, size));
    }
}

void VideoRepairWindow::FitBothLists()
{
    FitListColumns(FileList);
    // The states a result row goes through, so that no later one is cut.
    const QHash<int, QStringList> states = {
        {8, {tr("Queued"), tr("Processing"), tr("Completed"), tr("Awaiting Action"), tr("Aborted")}},
        {ActionColumn, {tr("Preview"), tr("Advance Repair")}}};
    FitListColumns(ResultList, states);
    FitTexts();
}
