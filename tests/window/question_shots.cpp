// Draws the main window's questions and messages into PNG files: Back's two
// questions, the exit's two questions, the files-not-saved message, the open
// language menu and the About dialog.
//   question_shots OUTPUT_PREFIX
// Run it under a display server (scripts/window-screenshots uses Xvfb).
#include "WindowTestSupport.h"
#include "tests/support/ScreenShots.h"
#include "common/Fonts.h"
#include "common/ImageResources.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "dialogs/QuestionDialogs.h"
#include "platform/ScreenDpi.h"

#include <QDir>
#include <QFile>
#include <QMenu>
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
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->accept();
            else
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
        qWarning("usage: question_shots OUTPUT_PREFIX");
        return 2;
    }
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    LoadLanguageFlags();
    InstallStartupTranslators();
    InstallFontSubstitutes();
    InitImageResources();

    QTemporaryDir tmp;
    QStringList paths;
    for (const char* name : {"Holiday at the lake 2024.mp4", "birthday.MOV"}) {
        const QString path = tmp.filePath(QStringLiteral("camera/") + QLatin1String(name));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(1234567, 'x'));
        paths << path;
    }

    VideoRepairWindow window;
    window.show();
    ChooseNext(paths);
    window.OnAddMOVFile();

    // The language menu of the file-list page, open.
    QPushButton* language = window.findChild<QPushButton*>(QStringLiteral("LanguageBtn_1"));
    window.LanguageMenu_1->popup(language->mapToGlobal(QPoint(0, language->height())));
    Save(window.LanguageMenu_1, prefix + "-menu.png");
    window.LanguageMenu_1->hide();

    GrabNextModal(prefix + "-about.png");
    window.OnAboutBtnClicked();

    // The results page with a repaired and a failed row.
    QObject::disconnect(&window.Engine(), nullptr, &window, nullptr);
    window.OnRepairMOVFiles();
    window.Engine().wait();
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
