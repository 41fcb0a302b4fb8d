#include "app/ListWidgets.h"

#include <QKeyEvent>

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
