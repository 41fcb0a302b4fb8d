#pragma once
// The version check: a hidden dialog that fetches the version file, compares
// it with the installed version and announces a newer one. One object makes
// one check and deletes itself once it has answered and its announcement, if
// any, is closed.
#include "update/UpdateHttp.h"

#include <QDialog>
#include <QString>

namespace Ui {
class CheckUpdate;
}
class QFile;
class QShowUpdate;

class QCheckUpdate : public QDialog
{
    Q_OBJECT

public:
    explicit QCheckUpdate(QWidget* parent = nullptr);
    ~QCheckUpdate() override;

    void InitUpdateTempPaths();
    void SetupUpdateHttp();
    void RequestVersionFile();

    // A version in the form digit.digit.digit.digit (exactly 7 characters).
    static bool IsVersionText(const QString& text);
    // Compares one version line (its first 7 characters) with the installed
    // version and sets MajorUpdateFound / MinorUpdateFound and NewVersionText.
    // Returns false when the line is not a version.
    static bool CompareVersion(const QString& line, const QString& installed);

    // The answers: "No update available" (only when ReportNoUpdate is set)
    // and a failed check (a box when ReportNoUpdate is set, else a warning).
    // Both clear ReportNoUpdate.
    void GiveNoUpdateAnswer();
    void GiveFailureAnswer(const QString& reason);

    bool Answered() const { return HasAnswered; }
    QShowUpdate* Announcement() const { return AnnouncementWindow; }

    // A repair or a save runs: the announcement, now or once it opens,
    // holds its Update back until the run has ended.
    void SetRunActive(bool running);

    Ui::CheckUpdate* ui;
    UpdateHttp* Http = nullptr;
    int RequestId = 0;
    bool RequestAborted = false;
    QString LocalVersionPath;
    bool RequestActive = false;
    QFile* VersionFile = nullptr;
    QString VersionLine1;
    QString VersionLine2;
    int EvaluationCount = 0;

public slots:
    void httpRequestFinished(int id, bool error);
    void readResponseHeader(const UpdateResponseHeader& header);

private:
    void EndCheck();
    // The window the answers' boxes open over: the creator's, else this.
    QWidget* MessageOwner();

    bool HasAnswered = false;
    bool RunActive = false;
    QShowUpdate* AnnouncementWindow = nullptr;
};
