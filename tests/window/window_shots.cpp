// Draws the main window in its states (empty list, list with files, run in
// progress, run finished, completion notice, message box) into PNG files:
//   window_shots OUTPUT_PREFIX
// Run it under a display server (scripts/window-screenshots uses Xvfb).
#include "WindowTestSupport.h"
#include "tests/support/ScreenShots.h"
#include "common/Fonts.h"
#include "common/ImageResources.h"
#include "common/Language.h"
#include "platform/ScreenDpi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using shots::Settle;
using shots::Save;

// Grabs the next modal dialog into `path`, then closes it.
void GrabNextModal(const QString& path)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, path] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            Save(modal, path);
            modal->close();
        }
    });
    timer->start(50);
}

} // namespace

int main(int argc, char** argv)
{
    platform::PrepareScreenResolution();
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: window_shots OUTPUT_PREFIX");
        return 2;
    }
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    LoadLanguageFlags();
    InstallStartupTranslators();
    InstallFontSubstitutes();
    InitImageResources();

    QTemporaryDir tmp;
    const QStringList names = {"Holiday at the lake 2024.mp4", "birthday.MOV", "dashcam_0001.MTS",
                               "Interview with a very long file name that does not fit.mkv", "old tape.avi"};
    QStringList paths;
    for (int i = 0; i < names.size(); ++i) {
        const QString path = tmp.filePath(QStringLiteral("camera/") + names[i]);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray((i + 1) * 1234567, 'x'));
    }
    for (const QString& name : names)
        paths << tmp.filePath(QStringLiteral("camera/") + name);

    VideoRepairWindow window;
    window.show();
    Save(&window, prefix + "-1-empty.png");

    ChooseNext(paths);
    window.OnAddMOVFile();
    window.FileList->topLevelItem(4)->setCheckState(0, Qt::Unchecked);
    window.OnItemClicked(nullptr, 0);
    Save(&window, prefix + "-2-files.png");

    // The run is scripted; the worker's own reports do not reach the window.
    QObject::disconnect(&window.Engine(), nullptr, &window, nullptr);
    window.OnRepairMOVFiles();
    window.Engine().wait();
    window.OnShowOverAllProgressBar();
    window.OnOverAllProgressBarMax(4);
    window.OnWriteProcessingStatus(names[0]);
    window.OnWriteStatus(true, false, names[0]);
    window.OnOverAllProgressValue(1, 25);
    window.OnWriteProcessingStatus(names[1]);
    window.OnShowProgressBar();
    window.OnFileNameLabel(names[1]);
    window.OnSetProgressBarRange(1000);
    window.OnsetProgressvalue(420);
    Save(&window, prefix + "-3-running.png");

    window.OnWriteStatus(false, false, names[1]);
    window.OnWriteProcessingStatus(names[2]);
    window.OnWriteStatus(true, false, names[2]);
    window.OnWriteProcessingStatus(names[3]);
    window.OnWriteAVIFileStatus(true, names[3]);
    window.OnOverAllProgressValue(4, 100);
    GrabNextModal(prefix + "-4-completed-notice.png");
    window.OnRepairFinish();
    Save(&window, prefix + "-5-finished.png");

    GrabNextModal(prefix + "-6-message.png");
    window.OnRepairItemClicked(window.ResultList->topLevelItem(1), 0);
    return 0;
}
