#include "app/VideoRepairWindow.h"
#include "common/Fonts.h"
#include "common/ImageResources.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "platform/PreviewPlayer.h"
#include "platform/ScreenDpi.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QtDebug>
#include <cstdlib>

namespace {
// The product's instance key; the same in every build.
const char* const InstanceKey = "5b2f7c1e-93d4-4a8e-b6f0-2c71d9e4a358";
} // namespace

int main(int argc, char** argv)
{
    platform::PrepareScreenResolution();
    QApplication app(argc, argv);
    QCoreApplication::processEvents();

    platform::SingleInstanceLock instanceLock(QString::fromLatin1(InstanceKey));
    if (!instanceLock.tryAcquire()) {
        qWarning("Can't start more than one instance of the application.");
        std::exit(0);
    }
    qDebug("Application started successfully.");

    PlayerPath = platform::FindPreviewPlayer(QCoreApplication::applicationDirPath());
    PlayerKind = 3;
    // The settings key becomes the user's settings file; read through
    // OpenRegistry(), which falls back to the system file.
    RegistryPath = OpenRegistry()->fileName();

    LoadLanguageFlags();
    InstallStartupTranslators();

    InstallFontSubstitutes();
    InitImageResources();

    auto* window = new VideoRepairWindow();
    window->StartFadeIn();
    window->show();
    const int code = app.exec();
    // Its destructor stops the player and waits for both workers.
    delete window;
    return code;
}
