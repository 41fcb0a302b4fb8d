#pragma once
// What the announcement and the download window share: the title strip, the
// frame's layout, the palettes of their forms and the drag in the title strip.
#include <QPoint>
#include <QString>

class QDialog;
class QFrame;
class QGridLayout;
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
