/*
 * Turns 96-DPI layout numbers into screen pixels for every window. UpdateDpiScale stores the
 * screen's scale in the shared DpiScale, and ScaleByDpi multiplies by it. The image-folder
 * functions map the same scale to a resource folder, so UpdateDpiScale has to run before any size
 * or sheet is worked out. TitleBandDrag keeps a press offset that is shared between its press,
 * move and release calls.
 */
#include "common/Layout.h"

#include "common/ProcessState.h"
#include "platform/ScreenDpi.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <cmath>

int ScreenDpiX()
{
    // A non-zero override wins over the screen. 96 is the fallback when there is no primary
    // screen, which gives a scale of 1.
    if (const int dpi = platform::DpiOverride())
        return dpi;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return qRound(screen->logicalDotsPerInchX());
    return 96;
}

void UpdateDpiScale()
{
    // Example: 120 dpi gives 1.25, and 144 dpi gives 1.5.
    DpiScale = float(double(float(ScreenDpiX())) / 96.0);
}

int ScaleByDpi(int v, float scale)
{
    // Truncates toward zero: 850 at 1.25 is 1062.5 and gives 1062, and 101 at 1.5 gives 151.
    return int(std::trunc(double(v) * double(scale)));
}

int ScaleByDpi(int v)
{
    return ScaleByDpi(v, DpiScale);
}

QRect ScaleByDpi(const QRect& rect)
{
    return QRect(ScaleByDpi(rect.x()), ScaleByDpi(rect.y()), ScaleByDpi(rect.width()),
                 ScaleByDpi(rect.height()));
}

QString DpiImageFolderName(float scale)
{
    // Through the six-digit text form, so that 1.2500001 counts as 1.25.
    const double rounded = QString::number(double(scale), 'g', 6).toDouble();
    if (rounded == 1.0)
        return QStringLiteral("96-DPI");
    if (rounded == 1.25)
        return QStringLiteral("125-DPI");
    // Every scale from 1.5 up shares the 144-DPI images. A scale such as 1.1 or 0.9 falls through
    // to an empty name.
    if (rounded >= 1.5)
        return QStringLiteral("144-DPI");
    return QString();
}

QString DpiImageFolder(float scale)
{
    const QString name = DpiImageFolderName(scale);
    return name.isEmpty() ? QString() : QStringLiteral(":/images/") + name + QLatin1Char('/');
}

QString DpiImageFolder()
{
    return DpiImageFolder(DpiScale);
}

QString StyleForDpi(const QString& sheetAt96)
{
    const QString folder = DpiImageFolder();
    if (folder.isEmpty())
        return QString();
    QString sheet = sheetAt96;
    return sheet.replace(QStringLiteral(":/images/96-DPI/"), folder);
}

void ApplyLayoutRect(QWidget* widget, const LayoutRect& rect)
{
    if (!widget)
        return;
    const int x = ScaleByDpi(rect.x);
    const int y = ScaleByDpi(rect.y);
    const int width = ScaleByDpi(rect.width);
    const int height = ScaleByDpi(rect.height);
    widget->setGeometry(x, y, width, height);
    // The fixed size pins the minimum and maximum, so no layout can resize the widget afterwards.
    widget->setFixedSize(width, height);
    widget->move(x, y);
}

void CentreOnOwnerWindow(QWidget* window, const QWidget* owner)
{
    const QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (!window || !ownerWindow || ownerWindow == window || !ownerWindow->isVisible())
        return;
    // The size is settled first so that the centre offset uses the window's final rectangle.
    window->adjustSize();
    const QRect frame = ownerWindow->frameGeometry();
    window->move(frame.center() - window->rect().center());
}

void TitleBandDrag::press(QWidget* window, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Dragging = false;
    if (band.contains(event->position().toPoint())) {
        Dragging = true;
        // The offset keeps the cursor's grip point on the frame, so move() can follow the cursor
        // without the window jumping.
        DragOffset = event->globalPosition().toPoint() - window->frameGeometry().topLeft();
    }
}

bool TitleBandDrag::move(QWidget* window, QMouseEvent* event)
{
    if (!Dragging || !(event->buttons() & Qt::LeftButton))
        return false;
    window->move(event->globalPosition().toPoint() - DragOffset);
    event->accept();
    return true;
}

void TitleBandDrag::release(QMouseEvent*)
{
    Dragging = false;
}
