/*
 * Downloads the installer and then its signature, verifies the pair and hands over to the
 * installer from a frameless update window. The constructor builds the form, picks a layout table
 * by language and sends the installer request. Response headers start the clock or fail the
 * download, and progress signals drive the bar and labels. The finish for RequestId starts the
 * signature request under SignatureRequestId, and the signature's finish runs
 * VerifyInstallerSignature and HandOver. HasFailed and HasCancelled stop each later step.
 */
#include "update/QDownloadApp.h"

#include "common/Language.h"
#include "common/ProcessState.h"
#include "update/InstallerSignature.h"
#include "update/UpdateState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QUrl>

// This is an assignable callback: HandOver calls it only when it is set, so the quit step can be
// swapped out.
std::function<void()> QDownloadApp::QuitApplication = [] {
    // Without it the main window would ask whether to exit, and No would
    // leave the program running beside the installer.
    ExitConfirmed = true;
    QCoreApplication::quit();
};

QDownloadApp::QDownloadApp(QWidget* parent) : UpdateWindow(parent)
{
    setupUi(this);
    SetRestartText();
    SetUpdateWindowPalette(this);
    SetUpdateFramePalette(frame);
    for (QWidget* widget : {static_cast<QWidget*>(InfoLabel), static_cast<QWidget*>(DownLoadLabel),
                            static_cast<QWidget*>(TimeElapsedLabel), static_cast<QWidget*>(RestartLabel),
                            static_cast<QWidget*>(DownLoadProgressLabel), static_cast<QWidget*>(TransferRateLabel),
                            static_cast<QWidget*>(ExeDownLoadProgressBar)})
        SetBlackTextPalette(widget);
    // Server texts (reason phrases) reach these labels: never markup.
    for (QLabel* plain : {InfoLabel, DownLoadProgressLabel, TimeElapsedLabel, TransferRateLabel})
        plain->setTextFormat(Qt::PlainText);
    DownLoadProgressLabel->setWordWrap(true);
    label->setScaledContents(true);

    // Constructor: the first table for German, French, Italian, Spanish,
    // Chinese and Japanese, the second for Korean, English and none.
    if (LanguageFlags[FlagGerman] || LanguageFlags[FlagFrench] || LanguageFlags[FlagItalian]
        || LanguageFlags[FlagSpanish] || LanguageFlags[FlagChinese] || LanguageFlags[FlagJapanese])
        InitLayoutTableFirst();
    else
        InitLayoutTableSecond();
    ApplyLanguageLayout();
    label_2->setStyleSheet(StyleForDpi(QStringLiteral("border-image:url(:/images/96-DPI/logo.png);")));
    setWindowFlags(FramelessDialogFlags);
    setWindowTitle(tr("Vantaclip"));
    StyleDownloadProgressBar();
    SetupUpdateHttp();
    // The window is centered on the primary screen and lifted 50 pixels; with no primary screen it
    // keeps its position.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2 - 50);
    }
    BuildTitleStrip(this, UpdateImage(QStringLiteral("24.png")), UpdateImage(QStringLiteral("img_BlankTitle.png")),
                    tr("Update"), &Strip);
    OkButton->setStyleSheet(StyleForDpi(QStringLiteral(
        "QPushButton{border-image: url(:/images/96-DPI/img_MediumButtonActive.png)}QPushButton:hover { "
        "border-image: url(:/images/96-DPI/img_MediumButtonActive.png)}QPushButton:pressed { border-image: "
        "url(:/images/96-DPI/img_MediumButtonActive.png);}")));
    SetUpdateFrameLayout(frame, CentralFrame, &Strip);
    SetButtonText();
    connect(OkButton, &QPushButton::clicked, this, &QDownloadApp::OnCloseButton);
}

QDownloadApp::~QDownloadApp() = default;

void QDownloadApp::SetRestartText()
{
    // Shown by nothing; kept translated with the form.
    RestartLabel->setText(QStringLiteral("<b>") + QCoreApplication::translate("DownloadUpdate", "Update successfully installed")
                          + QStringLiteral("</b><br>")
                          + QCoreApplication::translate("DownloadUpdate",
                                                        "Update of Vantaclip downloaded and installed successfully.")
                          + QStringLiteral("<p></p>")
                          + QCoreApplication::translate("DownloadUpdate",
                                                        "Click on OK and restart Vantaclip to run updated Vantaclip."));
}

void QDownloadApp::InitLayoutTableFirst()
{
    LayoutTable.Window = QSize(490, 400);
    LayoutTable.Frame = QSize(490, 400);
    LayoutTable.Central = QSize(490, 358);
    LayoutTable.Rows = {{QStringLiteral("DownLoadLabel"), {130, 43, 354, 25}},
                        {QStringLiteral("DownLoadProgressLabel"), {130, 295, 260, 20}},
                        {QStringLiteral("ExeDownLoadProgressBar"), {130, 144, 341, 20}},
                        {QStringLiteral("InfoLabel"), {130, 86, 354, 48}},
                        {QStringLiteral("OkButton"), {396, 295, 71, 26}},
                        {QStringLiteral("RestartLabel"), {130, 30, 341, 261}},
                        {QStringLiteral("ThirdPageImageLabel"), {10, 0, 161, 351}},
                        {QStringLiteral("TimeElapsedLabel"), {130, 213, 357, 32}},
                        {QStringLiteral("TransferRateLabel"), {130, 175, 357, 32}},
                        {QStringLiteral("label"), {0, 0, 490, 354}}};
}

void QDownloadApp::InitLayoutTableSecond()
{
    // The second table is the first with a larger central area, 602 by 368, and the image label's
    // third value 111 in place of 161.
    InitLayoutTableFirst();
    LayoutTable.Central = QSize(602, 368);
    for (auto& row : LayoutTable.Rows) {
        if (row.first == QLatin1String("ThirdPageImageLabel"))
            row.second = {10, 0, 111, 351};
    }
}

void QDownloadApp::ApplyLanguageLayout()
{
    ApplyLayoutTable(frame, CentralFrame);
}

void QDownloadApp::SetButtonText()
{
    // The form's button: Cancel while the download runs, Close after a failure.
    if (!HasFailed)
        OkButton->setText(tr("Cancel"));
}

void QDownloadApp::StyleDownloadProgressBar()
{
    RestartLabel->hide();
    ExeDownLoadProgressBar->setStyleSheet(QStringLiteral(
        "QProgressBar:horizontal{border: 1px solid gray; border-radius: 3px; background: white;padding: "
        "0px;}QProgressBar::chunk:horizontal{background-color: rgb(1,169,26);margin-right: 0px;width: 1px}"));
    ExeDownLoadProgressBar->repaint();
}

void QDownloadApp::SetupUpdateHttp()
{
    Http = new UpdateHttp(this);
    connect(Http, &UpdateHttp::requestFinished, this, &QDownloadApp::httpDownloadRequestFinished);
    connect(Http, &UpdateHttp::dataReadProgress, this, &QDownloadApp::updateDataReadProgress);
    connect(Http, &UpdateHttp::responseHeaderReceived, this, &QDownloadApp::readResponseHeader);
    RequestInstaller();
}

void QDownloadApp::RequestInstaller()
{
    // The installer, signature and any version file are removed first, so verification only sees
    // files from this run.
    InitUpdateTempPaths();
    RemoveUpdateFile(UpdateInstallerPath);
    RemoveUpdateFile(UpdateSignaturePath);
    RemoveUpdateFile(UpdateTextPath);
    const QString base = UpdateBaseAddress();
    RequestAborted = false;
    // Refusals (no https, an unsafe folder, a file that cannot be written)
    // answer through httpDownloadRequestFinished with their reason.
    RequestId = Http->get(base.isEmpty() ? QUrl() : QUrl(base + QStringLiteral("Vantaclip.exe")), UpdateInstallerPath,
                          InstallerCap, UpdateHttp::Transfer::Installer);
    InfoLabel->setText(tr("Please wait process will take few ") + tr("seconds or minutes "));
}

void QDownloadApp::readResponseHeader(const UpdateResponseHeader& header)
{
    if (!Http->isRunning() || HasFailed || HasCancelled || SignatureRequestId != 0)
        return; // the signature's answer fails in the client and is shown when it finishes
    if (header.statusCode == 200) {
        // The clock starts only on a 200 header; until then progress reports an elapsed time of 0.
        DownloadClock.start();
        return;
    }
    RequestAborted = true;
    // Over HTTP/2 there is no reason phrase: the status then speaks for itself.
    const QString reason = header.reasonPhrase.trimmed();
    const QString text =
        tr("Failed: ") + (reason.isEmpty() ? UpdateHttp::StatusText(header.statusCode, reason) : reason);
    // RequestAborted makes the finished call that follows the abort remove the partial installer.
    Http->abort();
    ShowFailure(text);
    // The box is modal and plain text, so a reason phrase from the server shows as written.
    QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QDownloadApp::ElapsedText(qint64 done, qint64 total, qint64 elapsedMs)
{
    // Example: done 5 MiB, total 10 MiB and 3500 ms give "Time Elapsed: 3 sec (5.00 MB of  10.00
    // MB copied) ". With no total, the "of" part is left out.
    const double doneMB = double(done) / 1048576.0;
    const qint64 seconds = elapsedMs / 1000;
    QString text = tr("Time Elapsed: ") + QString::number(seconds) + tr(" sec ") + QLatin1Char('(')
        + QString::number(doneMB, 'f', 2);
    if (total > 0)
        text += tr(" MB of  ") + QString::number(double(total) / 1048576.0, 'f', 2);
    return text + tr(" MB copied) ");
}

QString QDownloadApp::RateText(qint64 done, qint64 elapsedMs)
{
    const qint64 seconds = elapsedMs / 1000;
    if (seconds == 0)
        return QString();
    // The megabytes are truncated before they are multiplied.
    const qint64 rate = (done / 1048576) * 1024 / seconds;
    if (rate < 1)
        return QString();
    return tr("Transfer Rate: ") + QString::number(rate) + tr(" KB/sec ");
}

void QDownloadApp::ShowProgress(qint64 done, qint64 total, qint64 elapsedMs)
{
    ExeDownLoadProgressBar->reset();
    if (total > 0) {
        // Bytes fit an int up to the installer's cap; larger counts in KiB.
        const int scale = total > INT_MAX ? 1024 : 1;
        ExeDownLoadProgressBar->setRange(0, int(total / scale));
        ExeDownLoadProgressBar->setValue(int(qMin(done, total) / scale));
    } else {
        // Unknown size: a busy bar.
        ExeDownLoadProgressBar->setRange(0, 0);
    }
    TimeElapsedLabel->setText(ElapsedText(done, total, elapsedMs));
    const QString rate = RateText(done, elapsedMs);
    if (!rate.isEmpty())
        TransferRateLabel->setText(rate);
}

void QDownloadApp::updateDataReadProgress(qint64 done, qint64 total)
{
    // Progress of the signature transfer is ignored, so the bar and labels only describe the
    // installer; after a failure they stay cleared.
    if (SignatureRequestId != 0 || HasFailed)
        return;
    ShowProgress(done, total, DownloadClock.isValid() ? DownloadClock.elapsed() : 0);
}

void QDownloadApp::ShowFailure(const QString& text)
{
    HasFailed = true;
    FailureText = text;
    // Removing both files means nothing from a failed run can be started later.
    RemoveUpdateFile(UpdateInstallerPath);
    RemoveUpdateFile(UpdateSignaturePath);
    for (QLabel* cleared : {InfoLabel, DownLoadLabel, TimeElapsedLabel, TransferRateLabel})
        cleared->setText(QStringLiteral(" "));
    // The bar is hidden rather than reset, so the reason and the Close button are all that
    // remains.
    ExeDownLoadProgressBar->hide();
    DownLoadProgressLabel->setText(text);
    PlaceFailureText();
    // Without it the modal window could not be left.
    OkButton->setText(QCoreApplication::translate("DownloadUpdate", "Close"));
    OkButton->show();
}

void QDownloadApp::PlaceFailureText()
{
    // A reason does not fit the one line of the progress note: it takes the
    // space of the cleared labels above the button.
    ApplyLayoutRect(DownLoadProgressLabel, {130, 86, 341, 200});
    DownLoadProgressLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void QDownloadApp::httpDownloadRequestFinished(int id, bool error)
{
    // A partial installer is deleted on every finish after an abort or cancel, before the id
    // check, so even an unrelated finish cleans it up.
    if (RequestAborted || HasCancelled)
        RemoveUpdateFile(UpdateInstallerPath);
    if (id != RequestId && id != SignatureRequestId)
        return;
    if (HasFailed || HasCancelled)
        return;
    if (error) {
        ShowFailure(tr("Failed: ") + Http->failureText());
        return;
    }
    // The same client carries the signature; a nonzero SignatureRequestId also tells the header
    // and progress slots to stand aside.
    if (id == RequestId) {
        // The installer is complete; its signature comes from beside it.
        SignatureRequestId = Http->get(QUrl(UpdateBaseAddress() + QStringLiteral("Vantaclip.exe.sig")),
                                       UpdateSignaturePath, SignatureCap);
        return;
    }
    // The FailureText set by verification becomes the reason, prefixed here; ShowFailure then
    // stores the prefixed text in FailureText.
    if (!VerifyInstallerSignature(UpdateInstallerPath)) {
        ShowFailure(tr("Failed: ") + FailureText);
        return;
    }
    for (QLabel* label : {InfoLabel, DownLoadLabel})
        label->setText(QStringLiteral("      "));
    for (QWidget* widget : {static_cast<QWidget*>(InfoLabel), static_cast<QWidget*>(DownLoadLabel),
                            static_cast<QWidget*>(TimeElapsedLabel), static_cast<QWidget*>(TransferRateLabel),
                            static_cast<QWidget*>(ExeDownLoadProgressBar)})
        widget->hide();
    HandOver();
}

bool QDownloadApp::VerifyInstallerSignature(QString path)
{
    QByteArray signature;
    QFile file(UpdateSignaturePath);
    // One byte beyond SignatureCap is read so an oversized file does not pass as a truncated one.
    // An unopened file leaves the signature empty. Any length other than 64 is reported as
    // BadSignature once the key checks pass.
    if (file.open(QIODevice::ReadOnly))
        signature = file.read(SignatureCap + 1);
    switch (VerifySignedFile(path, signature, InstallerSigningKey())) {
    case SignatureCheck::Valid:
        return true;
    case SignatureCheck::NoKey:
        FailureText = tr("No key to verify the installer is configured.");
        break;
    case SignatureCheck::BadKey:
        FailureText = tr("The key to verify the installer is not valid.");
        break;
    case SignatureCheck::BadSignature:
        FailureText = tr("The installer's signature is missing or incomplete.");
        break;
    case SignatureCheck::Unreadable:
        FailureText = tr("The installer cannot be read.");
        break;
    case SignatureCheck::Mismatch:
        FailureText = tr("The installer's signature does not match; it was not started.");
        break;
    }
    return false;
}

void QDownloadApp::HandOver()
{
    // Owner read, write and execute are set before the start. If the start fails, ShowFailure
    // deletes both the installer and the signature.
    QFile::setPermissions(UpdateInstallerPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Detached: the installer must outlive this dialog and the application.
    if (!QProcess::startDetached(UpdateInstallerPath, QStringList())) {
        ShowFailure(tr("The installer could not be started."));
        return;
    }
    // On success only the signature is removed; the installer file stays for the process that now
    // runs it.
    RemoveUpdateFile(UpdateSignaturePath);
    close();
    if (QuitApplication)
        QuitApplication();
}

void QDownloadApp::OnCloseButton()
{
    // After a failure or an earlier cancel, the button only closes the window.
    if (!HasFailed && !HasCancelled) {
        // Cancel: the transfer ends, nothing of it stays and nothing is run.
        HasCancelled = true;
        RequestAborted = true;
        Http->abort();
        RemoveUpdateFile(UpdateInstallerPath);
        RemoveUpdateFile(UpdateSignaturePath);
    }
    // Rejecting the parent announcement emits its finished signal, which QCheckUpdate connects to
    // its own deleteLater, so the whole check goes.
    close();
    // The announcement goes with it (it is hidden; done() still reports it closed).
    if (auto* announcement = qobject_cast<QDialog*>(parentWidget()))
        announcement->done(QDialog::Rejected);
}

void QDownloadApp::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the same path as the button instead of the base class's key handling, so it
    // also aborts the transfer and removes the files.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        OnCloseButton();
        return;
    }
    UpdateWindow::keyPressEvent(event);
}

void QDownloadApp::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi puts the form's texts back, so a shown failure text is saved first and
        // restored. Its placement is then reapplied after the new layout.
        const QString progress = DownLoadProgressLabel->text();
        retranslateUi(this);
        SetRestartText();
        SetButtonText();
        if (HasFailed)
            DownLoadProgressLabel->setText(progress);
        if (Strip.TitleLabel)
            Strip.TitleLabel->setText(tr("Update"));
        // Language change: the first table for German, French, Italian,
        // Spanish and Chinese, the second for the others, Japanese included.
        if (LanguageFlags[FlagGerman] || LanguageFlags[FlagFrench] || LanguageFlags[FlagItalian]
            || LanguageFlags[FlagSpanish] || LanguageFlags[FlagChinese])
            InitLayoutTableFirst();
        else
            InitLayoutTableSecond();
        ApplyLanguageLayout();
        if (HasFailed)
            PlaceFailureText();
    }
    QDialog::changeEvent(event);
}
