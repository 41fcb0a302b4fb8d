#pragma once
// The list class of both window lists and the per-row action button.
#include <QPushButton>
#include <QTreeWidget>

class MyTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;

    // What the cell's tool tip shows: its own tip, else its whole text, so
    // that a text elided in the middle can still be read.
    static QString CellToolTip(const QTreeWidgetItem* item, int column);

protected:
    bool viewportEvent(QEvent* event) override;
    // Space never toggles a tick: a row's tick is changed by the mouse only.
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class CustomButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CustomButton(QWidget* parent = nullptr);
    quint32 ID = 0;

signals:
    void MousePressed(uint id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
