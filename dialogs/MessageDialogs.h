#pragma once
// The two message dialogs of the main window: the general message box
// (ReferenceRepairedDlg, whose label_2 the caller fills) and the notice at the
// end of a repair run (repairFinishDialog).
#include "common/Layout.h"

#include <QDialog>
#include <QPoint>

namespace Ui {
class RefDialog;
class repairFinishDialog;
} // namespace Ui

// Rectangles of a message dialog at 96 DPI, in the order they are applied.
struct MessageLayoutTable
{
    int Height = 174;
    int Width = 498;
    QList<QPair<QString, LayoutRect>> rects;
};

class ReferenceRepairedDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ReferenceRepairedDlg(QWidget* parent = nullptr);
    ~ReferenceRepairedDlg() override;

    Ui::RefDialog* ui;
    void ApplyLanguageLayout();

public slots:
    void OnOk();

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetTexts();

    QPoint DragOffset;
    bool Dragging = false;
    MessageLayoutTable LayoutTable;
};

class repairFinishDialog : public QDialog
{
    Q_OBJECT

public:
    explicit repairFinishDialog(QWidget* parent = nullptr);
    ~repairFinishDialog() override;

    Ui::repairFinishDialog* ui;
    void ApplyLanguageLayout();

public slots:
    void OnOK();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void SetTexts();

    QPoint DragOffset;
    MessageLayoutTable LayoutTable;
};
