#pragma once
// What the announcement and the download window share: their base class, the
// title strip, the frame's layout, the palettes of their forms and the drag
// in the title strip.
#include "common/Layout.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>

class QFrame;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QWidget;

struct UpdateTitleStrip
{
    QLabel* TitleLabel = nullptr;
    QGridLayout* TitleRow = nullptr;
    QGridLayout* TitleWithLine = nullptr;
    QGridLayout* FrameGrid = nullptr;
};

// Builds the strip: the logo in its holder, the title, a filler, and the line
// under them. Images are full resource paths (empty: no image).
void BuildTitleStrip(QWidget* owner, const QString& logoImage, const QString& holderImage,
                     const QString& title, UpdateTitleStrip* strip);
// Stacks the strip (row 0) and a grid holding the central frame (row 1) as
// the frame's layout.
void SetUpdateFrameLayout(QFrame* frame, QFrame* centralFrame, UpdateTitleStrip* strip);

// The palettes the forms give the window, the outer frame and black labels.
void SetUpdateWindowPalette(QWidget* window);
void SetUpdateFramePalette(QFrame* frame);
void SetBlackTextPalette(QWidget* widget);

// The drag area: (0, 0) to (800 x DpiScale - 1, 30 x DpiScale - 1).
bool InUpdateTitleBar(QPoint pos);
void UpdateDragPress(QWidget* window, QMouseEvent* event, QPoint* dragOffset);
void UpdateDragMove(QWidget* window, QMouseEvent* event, const QPoint& dragOffset);
void UpdateDragRelease();

// The image path for the current scale, or empty when the scale has none.
QString UpdateImage(const QString& name);

// The announcement and the download window: frameless, dragged by their title
// strip only, deaf to Escape, laid out from their LayoutTable.
class UpdateWindow : public QDialog
{
    Q_OBJECT

public:
    explicit UpdateWindow(QWidget* parent = nullptr);

    QLabel* TitleLabel() const { return Strip.TitleLabel; }

    struct Table
    {
        QSize Window, Frame, Central;
        QList<QPair<QString, LayoutRect>> Rows;
    };
    Table LayoutTable;

protected:
    // The window, its outer and central frame, then each row, scaled.
    void ApplyLayoutTable(QFrame* frame, QFrame* centralFrame);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Escape is ignored and every other key accepted, so that no key closes
    // the window or presses a button.
    void keyPressEvent(QKeyEvent* event) override;

    QPoint DragOffset;
    UpdateTitleStrip Strip;
};
