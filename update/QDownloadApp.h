#pragma once
// The installer download: progress, the signature check and the hand-over to
// the installer, which the application then leaves to run on its own.
#include "common/Layout.h"
#include "update/UpdateHttp.h"
#include "update/UpdateWindowParts.h"
#include "ui_DownloadUpdate.h"

#include <QElapsedTimer>
#include <functional>

class QDownloadApp : public UpdateWindow, public Ui::DownloadUpdate
{
    Q_OBJECT

public:
    explicit QDownloadApp(QWidget* parent = nullptr);
    ~QDownloadApp() override;

    void ApplyLanguageLayout();
    void SetupUpdateHttp();
    void RequestInstaller();
    void StyleDownloadProgressBar();
    // True when the installer's signature verifies against the signing key;
    // otherwise FailureText says why.
    bool VerifyInstallerSignature(QString path);

    // The progress texts: time and megabytes, and the transfer rate (empty
    // when none is shown: within the first second, or under 1 KB/sec).
    static QString ElapsedText(qint64 done, qint64 total, qint64 elapsedMs);
    static QString RateText(qint64 done, qint64 elapsedMs);
    void ShowProgress(qint64 done, qint64 total, qint64 elapsedMs);

    // How the application ends after the hand-over: the exit is confirmed
    // (the main window closes without its question, through the clean-up of
    // a confirmed exit) and the application quits. Tests replace it.
    static std::function<void()> QuitApplication;

    bool Failed() const { return HasFailed; }
    bool Cancelled() const { return HasCancelled; }
    QString FailureText;
    UpdateHttp* Http = nullptr;
    int RequestId = 0;
    int SignatureRequestId = 0;
    bool RequestAborted = false;
    QElapsedTimer DownloadClock;

private slots:
    void httpDownloadRequestFinished(int id, bool error);
    void readResponseHeader(const UpdateResponseHeader& header);
    void updateDataReadProgress(qint64 done, qint64 total);
    void OnCloseButton();

protected:
    void changeEvent(QEvent* event) override;
    // Escape does what the button does: Cancel, or Close after a failure.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InitLayoutTableFirst();
    void InitLayoutTableSecond();
    void ShowFailure(const QString& text);
    void PlaceFailureText();
    void HandOver();
    void SetRestartText();
    void SetButtonText();

    bool HasFailed = false;
    bool HasCancelled = false;
};
