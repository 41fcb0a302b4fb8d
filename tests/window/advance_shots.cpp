// Draws the Stop question over a running results page and both advance
// repair dialogs over the finished page into PNG files, as the screen shows
// them:
//   window_shots_advance OUTPUT_PREFIX
// Run it under a display server (scripts/advance-screenshots uses Xvfb).
#include "WindowTestSupport.h"
#include "tests/support/ScreenShots.h"
#include "dialogs/AdvanceRepairDialogs.h"
#include "dialogs/QuestionDialogs.h"

#include <QScreen>
#include <QTemporaryDir>
#include <functional>

namespace {

using shots::Settle;

// The screen around the window and the dialog on top of it.
void SaveScreen(QWidget* window, QWidget* dialog, const QString& path)
{
    Settle();
    const QRect area = window->frameGeometry().united(dialog->frameGeometry()).adjusted(-8, -8, 8, 8);
    QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
    qInfo("%s", qPrintable(path));
}

// Each step waits for a modal dialog of its kind, pictures it and acts on it.
struct Step
{
    std::function<bool(QWidget*)> matches;
    QString picture;
    std::function<void(QWidget*)> action;
};

class Driver : public ModalWatcher
{
public:
    QList<Step> steps;
    QWidget* window = nullptr;
    QString prefix;

    Driver() : ModalWatcher(50) {}

protected:
    void act(QWidget* modal) override
    {
        if (!steps.isEmpty() && steps.first().matches(modal)) {
            const Step step = steps.takeFirst();
            if (!step.picture.isEmpty())
                SaveScreen(window, modal, prefix + step.picture);
            // From the event loop: what the action opens runs a loop of its own.
            QTimer::singleShot(0, modal, [step, modal] { step.action(modal); });
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->close();
        }
    }
};

template <typename T>
bool Is(QWidget* widget)
{
    return qobject_cast<T*>(widget) != nullptr;
}

void Press(QWidget* dialog, const char* button)
{
    dialog->findChild<QPushButton*>(QLatin1String(button))->click();
}

} // namespace

int main(int argc, char** argv)
{
    shots::Program program(argc, argv, "window_shots_advance");
    if (!program.started)
        return 2;
    const QString prefix = program.prefix;

    QTemporaryDir tmp;
    const QStringList names = {"VID_20240612_181203.mp4", "VID_20240612_183544.mp4", "VID_20240613_090112.mp4"};
    QStringList paths;
    for (int i = 0; i < names.size(); ++i)
        paths << MakeFile(tmp.filePath(QStringLiteral("DCIM/Camera/") + names[i]), QByteArray((i + 2) * 2345678, 'x'));
    const QString sample = MakeFile(tmp.filePath(QStringLiteral("DCIM/Camera/VID_20240611_120000.mp4")), {});

    VideoRepairWindow window;
    window.show();
    AddFiles(window, paths);
    StartScriptedRun(window);
    ShowRunInProgress(window, 3, names[0], names[1], 33, 380);
    Settle();

    Driver driver;
    driver.window = &window;
    driver.prefix = prefix;
    driver.steps << Step{Is<StopDlg>, "-1-stop-question.png", [](QWidget* d) { Press(d, "OkBtn"); }};
    RepairRunning = true;
    window.OnStop();
    RepairRunning = false;

    window.OnWriteStatus(false, false, names[1]);
    window.OnWriteProcessingStatus(names[2]);
    window.OnWriteStatus(true, false, names[2]);
    window.OnOverAllProgressValue(3, 100);
    window.OnRepairFinish();
    Settle();

    ReferenceFileDlg::ChooseSample = [sample](QWidget*, const QString&, const QString&, const QString&) {
        return sample;
    };
    driver.steps << Step{Is<AdvancedRepairDlg>, "-2-advance-repair.png", [](QWidget* d) { Press(d, "NextBtn"); }}
                 << Step{Is<ReferenceFileDlg>, "-3-sample-opened.png",
                         [](QWidget* d) { Press(d, "RefBrowse_Btn"); }}
                 << Step{Is<ReferenceFileDlg>, "-4-sample-chosen.png", [](QWidget* d) { Press(d, "cancle"); }};
    window.OnClickAddReference(window.ResultRows.at(1).ID);
    return 0;
}
