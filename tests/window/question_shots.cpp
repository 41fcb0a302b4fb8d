// Draws the main window's questions and messages into PNG files: Back's two
// questions, the exit's two questions, the files-not-saved message, the open
// language menu and the About dialog.
//   question_shots OUTPUT_PREFIX
// Run it under a display server (scripts/window-screenshots uses Xvfb).
#include "WindowTestSupport.h"
#include "tests/support/ScreenShots.h"
#include "dialogs/QuestionDialogs.h"

#include <QMenu>
#include <QTemporaryDir>

using shots::GrabNextModal;
using shots::Save;

int main(int argc, char** argv)
{
    shots::Program program(argc, argv, "question_shots");
    if (!program.started)
        return 2;
    const QString prefix = program.prefix;

    QTemporaryDir tmp;
    QStringList paths;
    for (const char* name : {"Holiday at the lake 2024.mp4", "birthday.MOV"})
        paths << MakeFile(tmp.filePath(QStringLiteral("camera/") + QLatin1String(name)), QByteArray(1234567, 'x'));

    VideoRepairWindow window;
    window.show();
    AddFiles(window, paths);

    // The language menu of the file-list page, open.
    QPushButton* language = window.findChild<QPushButton*>(QStringLiteral("LanguageBtn_1"));
    window.LanguageMenu_1->popup(language->mapToGlobal(QPoint(0, language->height())));
    Save(window.LanguageMenu_1, prefix + "-menu.png");
    window.LanguageMenu_1->hide();

    GrabNextModal(prefix + "-about.png");
    window.OnAboutBtnClicked();

    // The results page with a repaired and a failed row.
    StartScriptedRun(window);
    const QString first = QFileInfo(paths[0]).fileName(), second = QFileInfo(paths[1]).fileName();
    window.OnWriteProcessingStatus(first);
    window.OnWriteStatus(true, false, first);
    window.OnWriteProcessingStatus(second);
    window.OnWriteStatus(false, false, second);
    RepairRunning = false;
    GrabNextModal(prefix + "-notice.png");
    window.OnRepairFinish();

    // The results page's menu, open (shown for the screenshot; the button
    // itself stays disabled).
    window.LanguageMenu_2->popup(window.mapToGlobal(QPoint(100, 60)));
    Save(window.LanguageMenu_2, prefix + "-menu2.png");
    window.LanguageMenu_2->hide();

    GrabNextModal(prefix + "-back-advance.png");
    window.OnBackBtnClicked();
    GrabNextModal(prefix + "-exit-advance.png");
    window.close();

    // Without failed rows: the plain questions.
    window.ResultList->topLevelItem(1)->setText(11, QStringLiteral("1"));
    GrabNextModal(prefix + "-back-plain.png");
    window.OnBackBtnClicked();
    GrabNextModal(prefix + "-exit-plain.png");
    window.close();

    GrabNextModal(prefix + "-not-saved.png");
    window.OnFilesNotSaved({tmp.filePath("camera/Repaired/Holiday at the lake 2024.mp4"),
                            tmp.filePath("camera/Repaired/birthday.MOV")});
    window.OnProgressFinish();
    return 0;
}
