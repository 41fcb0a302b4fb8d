#pragma once
// Shared by the screenshot programs: the program's start, then letting a
// window settle and grabbing it.
#include "common/Fonts.h"
#include "common/ImageResources.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "platform/ScreenDpi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QString>
#include <QTimer>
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

// Pictures the next modal dialog of kind T into `path`, then closes it (a
// message box by accepting it).
template <typename T = QDialog>
void GrabNextModal(const QString& path)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, path] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            Save(modal, path);
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->accept();
            else
                modal->close();
        }
    });
    timer->start(50);
}

// A screenshot program started as the program starts: the screen's
// resolution before the application, then the settings, the translators, the
// font substitutes and the images. Its one argument is the prefix of the
// pictures' paths.
class Program
{
public:
    Program(int& argc, char** argv, const char* name) : app(argc, argv)
    {
        if (argc < 2) {
            qWarning("usage: %s OUTPUT_PREFIX", name);
            return;
        }
        prefix = QString::fromLocal8Bit(argv[1]);
        started = true;
        RegistryPath = OpenRegistry()->fileName();
        LoadLanguageFlags();
        InstallStartupTranslators();
        InstallFontSubstitutes();
        InitImageResources();
    }

    // False (the usage printed) without a prefix.
    bool started = false;
    QString prefix;

private:
    struct Resolution
    {
        Resolution() { platform::PrepareScreenResolution(); }
    } resolution;
    QApplication app;
};

} // namespace shots
