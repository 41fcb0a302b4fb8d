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
int ShareOutColumns(QTreeWidget* list, const QHash<int, QStringList>& moreTexts, const QHash<int, int>& partWidths)
{
    QHeaderView* header = list->header();
    QList<int> columns;
    for (int c = 0; c < list->columnCount(); ++c)
        if (!list->isColumnHidden(c))
            columns << c;
    if (columns.isEmpty())
        return 0;

    // What each column needs: its heading, and its cells except the path's,
    // which is always long and shown elided.
    const QFont headerFont = list->headerItem()->font(columns.first());
    QHash<int, int> need;
    for (int c : columns) {
        int n = TextWidth(headerFont, list->headerItem()->text(c)) + CellPadding() + ScaleByDpi(6);
        if (c != PathColumn) {
            QStringList texts = moreTexts.value(c);
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = list->topLevelItem(i);
                if (c == ActionColumn) {
                    if (QWidget* button = list->itemWidget(item, c))
                        n = qMax(n, button->width() + ScaleByDpi(4));
                    continue;
                }
                n = qMax(n, TextWidth(item->font(c), item->text(c)) + CellPadding());
            }
            for (const QString& t : texts)
                n = qMax(n, TextWidth(list->font(), t) + CellPadding());
        }
        if (c == 0) {
            // The tick box and the indentation before the first column's text.
            n += list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list) + ScaleByDpi(8)
                 + (list->rootIsDecorated() ? list->indentation() : 0);
        }
        need[c] = n;
    }

    // The last section stretches over what is left: it counts with what it
    // needs, the rest is spare.
    QHash<int, int> width;
    int total = 0;
    for (int c : columns) {
        width[c] = c == columns.last() && header->stretchLastSection() ? need[c] : partWidths.value(c);
        total += width[c];
    }
    int available = list->width() - 2 * list->frameWidth();
    if (list->verticalScrollBar()->isVisibleTo(list))
        available -= list->verticalScrollBar()->width();
    int spare = available - total;

    // Columns that hold fixed texts first, then the file names.
    QList<int> order;
    for (int c : columns)
        if (c != 0 && c != PathColumn)
            order << c;
    if (columns.contains(0))
        order << 0;
    const int pathFloor = columns.contains(PathColumn)
                              ? qMax(need.value(PathColumn), width.value(PathColumn) * 6 / 10)
                              : 0;
    int leftOver = 0;
    for (int c : order) {
        int missing = need[c] - width[c];
        if (missing <= 0)
            continue;
        const int fromSpare = qMin(missing, qMax(0, spare));
        width[c] += fromSpare;
        spare -= fromSpare;
        missing -= fromSpare;
        // Then from columns with room to spare, the path last and only down
        // to a part of its width.
        for (int d : columns) {
            if (missing <= 0)
                break;
            if (d == c || d == PathColumn)
                continue;
            const int room = width[d] - need[d];
            if (room <= 0)
                continue;
            const int take = qMin(room, missing);
            width[d] -= take;
            width[c] += take;
            missing -= take;
        }
        // File names do not shorten the path below its own width.
        if (missing > 0 && c != 0 && columns.contains(PathColumn)) {
            const int take = qMin(qMax(0, width[PathColumn] - pathFloor), missing);
            width[PathColumn] -= take;
            width[c] += take;
            missing -= take;
        }
        if (c != 0)
            leftOver += qMax(0, missing);
    }
    for (int c : columns)
        if (c != columns.last() && width[c] != header->sectionSize(c))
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
    QHash<int, int> partWidths;
    for (int c = 0; c < list->columnCount(); ++c)
        partWidths[c] = list->header()->sectionSize(c);
    // The list's font is the one its set-up gave it (the results list's
    // header is smaller in Spanish); what cannot be shared out is taken off
    // the fonts of the whole list.
    qreal size = list->font().pointSizeF();
    const qreal headerBase = list == ResultList && LanguageFlags[FlagSpanish] ? 8.0 : size;
    CapFonts(list, size, qMin(headerBase, size));
    while (ShareOutColumns(list, moreTexts, partWidths) > 0 && size > 7.5) {
        size -= 0.5;
        CapFonts(list, size, qMin(headerBase, size));
    }
}

void VideoRepairWindow::FitBothLists()
{
    FitListColumns(FileList);
    // The states a result row goes through, so that no later one is cut.
    const QHash<int, QStringList> states = {
        {8, {tr("Queued"), tr("Processing"), tr("Completed"), tr("Awaiting Action"), tr("Aborted")}}};
    FitListColumns(ResultList, states);
    FitTexts();
}

void VideoRepairWindow::FitQuestion(QLabel* label)
{
    // The question boxes are laid out for shorter texts than some languages'.
    QFont font = label->font();
    while (label->heightForWidth(label->width()) > label->height() && font.pointSizeF() > 7.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
    }
}
