/*
 * Runs one update check in a dialog that is kept hidden; construction creates the HTTP client and
 * at once requests the version file into a temporary path. A non-200 header aborts the transfer
 * and closes the dialog. The finished signal reads up to two lines and compares each with the
 * installed version from the registry. It then either opens a QShowUpdate announcement or gives a
 * no-update or failure answer. HasAnswered makes later finishes return early, and EndCheck or the
 * announcement's finished signal schedules deletion of the object.
 */
#include "update/QCheckUpdate.h"

#include "common/Language.h"
#include "common/ProcessState.h"
#include "dialogs/DialogCommon.h"
#include "update/QShowUpdate.h"
#include "update/UpdateState.h"
#include "ui_CheckUpdate.h"

#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>
#include <QtDebug>

// InitUpdateTempPaths has to run before SetupUpdateHttp, because that call sends the request into
// UpdateTextPath at once.
QCheckUpdate::QCheckUpdate(QWidget* parent) : QDialog(parent), ui(new Ui::CheckUpdate)
{
    ui->setupUi(this);
    setModal(true);
    InitUpdateTempPaths();
    SetupUpdateHttp();
    EvaluationCount = 0;
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
}

QCheckUpdate::~QCheckUpdate()
{
    delete VersionFile;
    delete ui;
}

void QCheckUpdate::InitUpdateTempPaths()
{
    ::InitUpdateTempPaths();
}

void QCheckUpdate::SetupUpdateHttp()
{
    Http = new UpdateHttp(this);
    connect(Http, &UpdateHttp::requestFinished, this, &QCheckUpdate::httpRequestFinished);
    connect(Http, &UpdateHttp::responseHeaderReceived, this, &QCheckUpdate::readResponseHeader);
    RequestVersionFile();
}

void QCheckUpdate::RequestVersionFile()
{
    setVisible(false);
    RequestActive = true;
    // A file left by an earlier check is removed first, so only bytes from this transfer are read
    // later.
    RemoveUpdateFile(UpdateTextPath);
    const QString base = UpdateBaseAddress();
    const QUrl url(base + QStringLiteral("Vantaclip.txt"));
    LocalVersionPath = UpdateTextPath;
    RequestAborted = false;
    // Refusals (no https, an unsafe folder) answer later through httpRequestFinished.
    RequestId = Http->get(base.isEmpty() ? QUrl() : url, LocalVersionPath, VersionFileCap);
}

// Any status other than 200 ends the check; RequestAborted makes the finished call that follows
// remove the partial file.
void QCheckUpdate::readResponseHeader(const UpdateResponseHeader& header)
{
    if (header.statusCode == 200)
        return;
    RequestActive = false;
    RequestAborted = true;
    Http->abort();
    close();
}

bool QCheckUpdate::IsVersionText(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]\\.[0-9]\\.[0-9]\\.[0-9]$"));
    return form.match(text).hasMatch();
}

bool QCheckUpdate::CompareVersion(const QString& line, const QString& installed)
{
    const QString candidate = line.trimmed().left(7);
    const QString current = installed.trimmed().left(7);
    if (!IsVersionText(candidate) || !IsVersionText(current))
        return false;
    for (int position : {0, 2, 4, 6}) {
        const int mine = current.at(position).digitValue();
        const int theirs = candidate.at(position).digitValue();
        if (theirs == mine)
            continue;
        if (theirs > mine) {
            if (position == 0) {
                MajorUpdateFound = true;
            } else {
                MinorUpdateFound = true;
                NewVersionText = candidate;
            }
        }
        // The first differing digit decides. An older candidate stops here without setting a flag,
        // and a newer major digit sets MajorUpdateFound but leaves NewVersionText unchanged.
        break;
    }
    return true;
}

void QCheckUpdate::httpRequestFinished(int id, bool error)
{
    // One check answers once (an answer's box runs an event loop of its own).
    if (HasAnswered)
        return;
    // The flags are cleared before the id check, so every finished call that gets past
    // HasAnswered, a stale one included, resets what an earlier comparison found.
    MinorUpdateFound = false;
    MajorUpdateFound = false;
    if (RequestAborted)
        RemoveUpdateFile(LocalVersionPath);
    if (id != RequestId)
        return;
    if (error) {
        RemoveUpdateFile(LocalVersionPath);
        GiveFailureAnswer(Http->failureText());
        close();
        EndCheck();
        return;
    }
    if (!RequestActive)
        return;
    delete VersionFile;
    VersionFile = new QFile(LocalVersionPath);
    if (!VersionFile->open(QIODevice::ReadOnly)) {
        GiveFailureAnswer(tr("The version file cannot be read."));
        EndCheck();
        return;
    }
    // An installed version that is missing or malformed cannot be compared, so the check reports
    // no update rather than a failure.
    const QString installed = OpenRegistry()->value(QStringLiteral("Version")).toString().trimmed();
    if (installed.isEmpty() || !IsVersionText(installed.left(7))) {
        GiveNoUpdateAnswer();
        close();
        EndCheck();
        return;
    }
    QTextStream stream(VersionFile);
    QStringList lines;
    // Only the first two lines count; each is trimmed here and cut to 7 characters below.
    while (lines.size() < 2 && !stream.atEnd())
        lines << stream.readLine().trimmed();
    VersionFile->close();
    // EvaluationCount lets the file be evaluated only once per object.
    if (EvaluationCount != 0) {
        GiveNoUpdateAnswer();
        EndCheck();
        return;
    }
    EvaluationCount = 1;

    VersionLine1 = lines.value(0).left(7);
    VersionLine2 = lines.value(1).left(7);
    bool anyVersion = false;
    bool anyText = false;
    for (const QString& line : {VersionLine1, VersionLine2}) {
        if (line.isEmpty())
            continue;
        anyText = true;
        anyVersion |= CompareVersion(line, installed);
    }
    if (MajorUpdateFound || MinorUpdateFound) {
        ReportNoUpdate = false;
        HasAnswered = true;
        hide();
        AnnouncementWindow = new QShowUpdate(this);
        AnnouncementWindow->SetRunActive(RunActive);
        // The check goes when its announcement is closed (Cancel, or the
        // download window's Close).
        connect(AnnouncementWindow, &QDialog::finished, this, &QObject::deleteLater);
        AnnouncementWindow->show();
        return;
    }
    // It is a failure only when some line had text and none parsed as a version. An empty file, or
    // versions that are equal or older, give the no-update answer.
    if (anyText && !anyVersion) {
        RemoveUpdateFile(LocalVersionPath);
        GiveFailureAnswer(tr("The version file is not valid."));
    }
    else
        GiveNoUpdateAnswer();
    EndCheck();
}

void QCheckUpdate::SetRunActive(bool running)
{
    RunActive = running;
    if (AnnouncementWindow)
        AnnouncementWindow->SetRunActive(running);
}

QWidget* QCheckUpdate::MessageOwner()
{
    // This dialog is never shown: a box over it would open at the screen's corner.
    return parentWidget() ? parentWidget()->window() : this;
}

void QCheckUpdate::GiveNoUpdateAnswer()
{
    // HasAnswered is set even when no box is shown, so a silent check still counts as answered.
    HasAnswered = true;
    if (!ReportNoUpdate)
        return;
    ReportNoUpdate = false;
    QMessageBox::information(MessageOwner(), tr("Vantaclip "), tr("No update available"), QMessageBox::Ok);
}

void QCheckUpdate::GiveFailureAnswer(const QString& reason)
{
    HasAnswered = true;
    if (!ReportNoUpdate) {
        qWarning("The update check failed: %s", qPrintable(reason));
        return;
    }
    ReportNoUpdate = false;
    ShowDialogMessage(MessageOwner(), tr("The update check failed.") + QLatin1Char('\n') + reason);
}

void QCheckUpdate::EndCheck()
{
    HasAnswered = true;
    // deleteLater lets the current slot finish before the destructor frees VersionFile and ui.
    deleteLater();
}
