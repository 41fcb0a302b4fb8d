#pragma once
// Shared by the screenshot programs: let the window settle, then grab it.
#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QWidget>

namespace shots {

// Layout, style sheets and images arrive over a few turns of the event loop.
inline void Settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

inline void Save(QWidget* widget, const QString& path)
{
    Settle();
    widget->grab().save(path);
    qInfo("%s", qPrintable(path));
}

} // namespace shots
