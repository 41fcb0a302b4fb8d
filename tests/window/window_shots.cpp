// Draws the main window in its states (empty list, list with files, run in
// progress, run finished, completion notice, message box) into PNG files:
//   window_shots OUTPUT_PREFIX
// Run it under a display server (scripts/window-screenshots uses Xvfb).
#include "WindowTestSupport.h"
#include "tests/support/ScreenShots.h"

#include <QTemporaryDir>

using shots::GrabNextModal;
using shots::Save;

int main(int argc, char** argv)
{
    shots::Program program(argc, argv, "window_shots");
    if (!program.started)
        return 2;
    const QString prefix = program.prefix;

    QTemporaryDir tmp;
    const QStringList names = {"Holiday at the lake 2024.mp4", "birthday.MOV", "dashcam_0001.MTS",
                               "Interview with a very long file name that does not fit.mkv", "old tape.avi"};
    QStringList paths;
    for (int i = 0; i < names.size(); ++i)
        paths << MakeFile(tmp.filePath(QStringLiteral("camera/") + names[i]), QByteArray((i + 1) * 1234567, 'x'));

    VideoRepairWindow window;
    window.show();
    Save(&window, prefix + "-1-empty.png");

    AddFiles(window, paths);
    window.FileList->topLevelItem(4)->setCheckState(0, Qt::Unchecked);
    window.OnItemClicked(nullptr, 0);
    Save(&window, prefix + "-2-files.png");

    StartScriptedRun(window);
    ShowRunInProgress(window, 4, names[0], names[1], 25, 420);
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
