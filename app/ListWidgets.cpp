/*
 * A tree widget that answers tool-tip requests per cell, falling back to the cell's full text,
 * lets Space go unhandled and swallows context-menu events. A flat, mouse-tracking push button
 * reports its own ID through MousePressed after the normal press handling.
 */
#include "app/ListWidgets.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

QString MyTreeWidget::CellToolTip(const QTreeWidgetItem* item, int column)
{
    // A null item or a negative column, as indexAt gives for empty space, yields an empty tip,
    // which viewportEvent turns into hiding any tip shown.
    if (!item || column < 0)
        return QString();
    const QString own = item->toolTip(column);
    return own.isEmpty() ? item->text(column) : own;
}

bool MyTreeWidget::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        QTreeWidgetItem* item = itemFromIndex(index);
        const QString tip = CellToolTip(item, index.column());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
        // Returning true marks every tool-tip event as handled, so the base class never shows a
        // second tip over this one.
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

void MyTreeWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        event->ignore();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void MyTreeWidget::contextMenuEvent(QContextMenuEvent*)
{
}

CustomButton::CustomButton(QWidget* parent)
    : QPushButton(parent)
{
    setMouseTracking(true);
    setFlat(true);
}

void CustomButton::mousePressEvent(QMouseEvent* event)
{
    QAbstractButton::mousePressEvent(event);
    emit MousePressed(ID);
}
