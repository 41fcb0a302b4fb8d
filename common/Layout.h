#pragma once
// The layout mechanism every window shares: the scale of the screen, the
// scaling of 96-DPI layout numbers, the image folder of the scale class, the
// application of layout rectangles, the frameless window flags and the
// left-button drag.
#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

class QMouseEvent;
class QWidget;

// Recomputes DpiScale from the screen's logical horizontal resolution (or the
// override variable of platform/ScreenDpi.h): dpi / 96.0, stored as float.
void UpdateDpiScale();
// The resolution UpdateDpiScale reads.
int ScreenDpiX();

// The integer part of v x DpiScale, formed in double precision.
int ScaleByDpi(int v);
int ScaleByDpi(int v, float scale);
QRect ScaleByDpi(const QRect& rect);

// ":/images/96-DPI/", ":/images/125-DPI/" or ":/images/144-DPI/" for the scale
// class of DpiScale, or an empty string when the scale has none (below 1,
// or between 1 and 1.5 other than 1.25).
QString DpiImageFolder();
QString DpiImageFolder(float scale);
// The folder's name alone ("96-DPI"), empty for none.
QString DpiImageFolderName(float scale);

// A style sheet written for the 96-DPI folder, moved to the folder of the
// current scale; empty when the scale has no folder.
QString StyleForDpi(const QString& sheetAt96);

// One rectangle of a LayoutTable: 96-DPI pixels in the parent's coordinates.
struct LayoutRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Applies one scaled rectangle the way every window does: geometry, fixed
// size, then position.
void ApplyLayoutRect(QWidget* widget, const LayoutRect& rect);

// Moves a window that is about to open to the centre of the owner's window,
// when that is shown; otherwise the window keeps the toolkit's placement.
void CentreOnOwnerWindow(QWidget* window, const QWidget* owner);

// Window flags of the frameless windows.
constexpr Qt::WindowFlags MainWindowFlags =
    Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint;
constexpr Qt::WindowFlags FramelessDialogFlags = Qt::Window | Qt::FramelessWindowHint;
constexpr Qt::WindowFlags SplashDialogFlags = Qt::SplashScreen;

// The main window's drag: a left press inside the band (unscaled window
// pixels) starts it, moves follow the cursor while the left button is held.
struct TitleBandDrag
{
    QPoint DragOffset;
    bool Dragging = false;
    QRect band;

    explicit TitleBandDrag(const QRect& titleBand) : band(titleBand) {}
    void press(QWidget* window, QMouseEvent* event);
    // True when the window was moved (the event is then accepted).
    bool move(QWidget* window, QMouseEvent* event);
    void release(QMouseEvent* event);
};
