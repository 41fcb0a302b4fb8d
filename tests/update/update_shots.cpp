// Draws the update windows into PNG files: the announcement (minor, major,
// both, and while a run holds its Update back), the download running (with
// its Cancel) and failed, the "No update available" box and the failure in
// the program's message box:
//   update_shots OUTPUT_PREFIX
// Run it under a display server (scripts/update-screenshots uses Xvfb) with
// private settings folders; it points the update address at loopback only.
#include "tests/support/ScreenShots.h"
#include "dialogs/MessageDialogs.h"
#include "update/QCheckUpdate.h"
#include "update/QDownloadApp.h"
#include "update/QShowUpdate.h"
#include "update/UpdateState.h"

#include <QApplication>
#include <QMessageBox>
#include <QTcpServer>
#include <QTimer>

namespace {

using shots::Settle;
using shots::Save;

void Announce(bool minor, bool major, const QString& path, bool runActive = false)
{
    MinorUpdateFound = minor;
    MajorUpdateFound = major;
    NewVersionText = QStringLiteral("1.0.2.0");
    QShowUpdate show;
    show.SetRunActive(runActive);
    show.show();
    Save(&show, path);
}

void SetUpdateLink(const QString& base)
{
    auto registry = OpenRegistry();
    registry->setValue(LanguageKey("UpdateLink"), base);
    registry->sync();
}

} // namespace

int main(int argc, char** argv)
{
    shots::Program program(argc, argv, "update_shots");
    if (!program.started)
        return 2;
    const QString prefix = program.prefix;
    // No main window computes the scale for these windows.
    UpdateDpiScale();

    Announce(true, false, prefix + "-1-announce-minor.png");
    Announce(false, true, prefix + "-2-announce-major.png");
    Announce(true, true, prefix + "-3-announce-both.png");
    Announce(true, false, prefix + "-8-announce-during-a-run.png", true);

    // A server that takes the connection and never answers keeps the
    // download running while it is drawn.
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost, 0);
    SetUpdateLink(QStringLiteral("https://127.0.0.1:%1/").arg(silent.serverPort()));
    {
        QDownloadApp download;
        download.show();
        download.ShowProgress(qint64(3565158), qint64(12582912), 2600);
        Save(&download, prefix + "-4-download-running.png");
    }

    SetUpdateLink(QStringLiteral("http://127.0.0.1/"));
    {
        QDownloadApp download;
        download.show();
        while (!download.Failed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        Save(&download, prefix + "-5-download-failed.png");
    }

    // The boxes, as a check started from an Update button shows them (the
    // check's own request waits on the silent server meanwhile).
    SetUpdateLink(QStringLiteral("https://127.0.0.1:%1/").arg(silent.serverPort()));
    {
        auto* check = new QCheckUpdate(nullptr);
        check->hide();
        ReportNoUpdate = true;
        shots::GrabNextModal<QMessageBox>(prefix + "-6-no-update.png");
        check->GiveNoUpdateAnswer();
    }
    {
        auto* check = new QCheckUpdate(nullptr);
        check->hide();
        ReportNoUpdate = true;
        shots::GrabNextModal<ReferenceRepairedDlg>(prefix + "-7-check-failed.png");
        check->GiveFailureAnswer(UpdateHttp::StatusText(404, QStringLiteral("Not Found")));
    }
    Settle();
    return 0;
}
