// The installer download from a loopback HTTPS server: only an installer
// whose signature verifies is started; every other ending leaves nothing
// behind, says why and can be closed. The private folder, the progress texts
// and the window's tables.
#include "TestEnvironment.h"
#include "UpdateTestKit.h"
#include "common/ImageResources.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "update/QDownloadApp.h"
#include "update/QShowUpdate.h"
#include "update/UpdateState.h"
#include "app/VideoRepairWindow.h"
#include "dialogs/QuestionDialogs.h"
#include "engine/EngineGlobals.h"
#include "update/QCheckUpdate.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSslConfiguration>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

// Registers ScriptedReply with Qt's meta-type system, so QTest data columns and QFETCH can carry
// scripted server answers by value.
Q_DECLARE_METATYPE(ScriptedReply)

namespace {

// Returns the permission bits of path (the rwx bits plus setuid, setgid and sticky, masked with
// 07777), or -1 when lstat fails. lstat does not follow a symbolic link, so a link reports its own
// mode and not its target's. Example: a folder made with mode 0700 yields 448, which equals the
// octal literal 0700 the tests compare against.
int Mode(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

} // namespace

// Qt Test object. Each slot ending in _data builds a table whose rows run the slot of the same
// name one at a time, and init runs before every row.
class TestDownload : public QObject
{
    Q_OBJECT

public:
    explicit TestDownload(TestEnvironment&) {}

private:
    // Certificate authority, server certificate and key, plus a certificate from an issuer the
    // client is not told to trust, all for the loopback HTTPS server.
    TestPki pki;
    // Signs installers, and its raw public key is what the settings name; otherKey produces
    // signatures that this key cannot verify.
    SigningKeyPair key;
    SigningKeyPair otherKey;
    // Holds the marker file. The installer script writes the marker when it runs, so the marker's
    // existence is the proof that an installer was started.
    QTemporaryDir work;
    QString marker;
    QByteArray installer;
    // Counts calls to the replaced QuitApplication hook; a count of 1 is how a successful
    // hand-over shows up in the tests.
    int quitCalls = 0;
    // Keeps the original quit hook, so handOverLeavesTheProgram can let the program really leave.
    std::function<void()> realQuit;

    QByteArray Settings(const QString& base, const QByteArray& keyText) const
    {
        QByteArray text = "[General]\nVersion=1.0.0.0\n";
        if (!keyText.isNull())
            text += "[Update]\nSigningKey=" + keyText + "\n";
        return text + "[EN]\nUpdateLink=" + base.toUtf8() + "\n";
    }

    // Opens the announcement, presses Update and waits for the download's end.
    QDownloadApp* RunDownload(QShowUpdate* show)
    {
        MinorUpdateFound = true;
        MajorUpdateFound = false;
        NewVersionText = "1.0.0.1";
        show->show();
        QTest::mouseClick(show->UpdateButton, Qt::LeftButton);
        // A null result means pressing Update made no download window; callers then fail on
        // QVERIFY(download).
        QDownloadApp* download = show->Download();
        if (!download)
            return nullptr;
        QElapsedTimer clock;
        clock.start();
        // Polls in 10 ms steps until the download fails, the quit hook is called (the success
        // path) or 10 s pass. A download still running at that point is returned as it is, and the
        // caller's checks decide.
        while (!download->Failed() && quitCalls == 0 && clock.elapsed() < 10000)
            QTest::qWait(10);
        return download;
    }

private slots:
    void initTestCase()
    {
        // Image resources must be loaded before any window that uses them is built.
        InitImageResources();
        QVERIFY2(pki.make(), qPrintable(pki.error));
        QVERIFY(key.make());
        QVERIFY(otherKey.make());
        // The update client trusts only pki.ca for this run, so the server's own certificate
        // verifies and the unknown issuer's certificate does not.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates({pki.ca});
        UpdateHttp::SetSslConfiguration(configuration);
        marker = work.filePath("installer-ran");
        // The installer is a shell script that writes "started" into the marker. The path is
        // single-quoted so it survives spaces.
        installer = "#!/bin/sh\necho started > '" + QFile::encodeName(marker) + "'\n";
        realQuit = QDownloadApp::QuitApplication;
        // Replaced so a successful hand-over counts a call instead of ending the test process.
        QDownloadApp::QuitApplication = [this] { ++quitCalls; };
        SetLanguageFlags(0);
    }

    void init()
    {
        // Reset before each row: an earlier row's marker, quit count, scale, language, transfer
        // timeout and deadlines must not leak into the next one.
        QFile::remove(marker);
        quitCalls = 0;
        DpiScale = 1.0f;
        SetLanguageFlags(0);
        UpdateHttp::SetTransferTimeout(30000);
        UpdateHttp::ResetDeadlines();
    }

    // Each row gives the answer scripted for the installer path, the signature body, the key text,
    // the scheme written over the base address, which server answers, whether the installer must
    // start, a substring expected in the progress label, and the one message-box text expected
    // (empty: none).
    void download_data()
    {
        QTest::addColumn<ScriptedReply>("installerReply");
        // A null signature means no reply is registered for the .sig path, which the "missing
        // signature" row expects to come back as 404 Not Found.
        QTest::addColumn<QByteArray>("signature"); // null: the server has none
        QTest::addColumn<QByteArray>("keyText");   // null: no key in the settings
        QTest::addColumn<QString>("scheme");
        // good; unknown: a certificate of an unknown issuer; plain: a plain-http port
        QTest::addColumn<QString>("peer");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("box");
        using R = ScriptedReply;
        const QByteArray good = key.sign(installer);
        const QByteArray keyText = key.rawPublic.toBase64();
        QByteArray changed = installer;
        // Only the third-from-last byte is changed to 'X'. The size stays the same, so only the
        // signature check can tell this installer from the signed one.
        changed[changed.size() - 3] = 'X';
        // 4000 bytes that form no runnable program, signed with the right key. The signature
        // passes and only the start of the installer fails.
        const QByteArray noProgram(4000, '\x7f');

        QTest::newRow("good signature") << R::Ok(installer) << good << keyText << "https" << "good" << true << "" << "";
        QTest::newRow("good signature, chunked") << R::Ok(installer, R::Chunked) << good << keyText << "https"
                                                 << "good" << true << "" << "";
        QTest::newRow("a changed byte") << R::Ok(changed) << good << keyText << "https" << "good" << false
                                        << "Failed: The installer's signature does not match" << "";
        QTest::newRow("another key") << R::Ok(installer) << otherKey.sign(installer) << keyText << "https" << "good"
                                     << false << "signature does not match" << "";
        QTest::newRow("no key") << R::Ok(installer) << good << QByteArray() << "https" << "good" << false
                                << "No key to verify the installer is configured." << "";
        QTest::newRow("a key that is not base64") << R::Ok(installer) << good << QByteArray("not*base64") << "https"
                                                  << "good" << false << "The key to verify the installer is not valid."
                                                  << "";
        // Only the first 31 bytes of the raw public key are given, so the key is rejected as not
        // valid before any signature is checked.
        QTest::newRow("a short key") << R::Ok(installer) << good << key.rawPublic.left(31).toBase64() << "https"
                                     << "good" << false << "The key to verify the installer is not valid." << "";
        QTest::newRow("missing signature") << R::Ok(installer) << QByteArray() << keyText << "https" << "good" << false
                                           << "404 Not Found" << "";
        // The short signature is one byte fewer than key.sign produced, and the long one is one
        // byte more; their expected texts show an exact 64-byte limit.
        QTest::newRow("short signature") << R::Ok(installer) << good.left(63) << keyText << "https" << "good" << false
                                         << "signature is missing or incomplete" << "";
        QTest::newRow("long signature") << R::Ok(installer) << good + "x" << keyText << "https" << "good" << false
                                        << "larger than 64 bytes" << "";
        // HugeLength declares a body above the cap. The message's 536870912 bytes is 512 MiB, and
        // the download must stop on the declared length.
        QTest::newRow("oversize") << R::Ok(installer, R::HugeLength) << good << keyText << "https" << "good" << false
                                  << "larger than 536870912 bytes" << "";
        // Silent sends nothing back; download() lowers the transfer timeout to 300 ms for this
        // row.
        QTest::newRow("timeout") << R::Ok(installer, R::Silent) << good << keyText << "https" << "good" << false
                                 << "did not answer in time" << "";
        QTest::newRow("installer cut short") << R::Ok(installer, R::CutShort) << good << keyText << "https" << "good"
                                             << false << "Failed: " << "";
        // A 404 on the installer shows its reason phrase both in the label and in one message box.
        QTest::newRow("404") << R::Status(404, "Not Found") << good << keyText << "https" << "good" << false
                             << "Failed: Not Found" << "Failed: Not Found";
        // The base address is rewritten to http; the client must refuse before connecting, and
        // download() checks that the server saw no connection.
        QTest::newRow("http base address") << R::Ok(installer) << good << keyText << "http" << "good" << false
                                           << "does not use https" << "";
        QTest::newRow("signed, but not a program") << R::Ok(noProgram) << key.sign(noProgram) << keyText << "https"
                                                   << "good" << false << "The installer could not be started." << "";
        // As over HTTP/2: no reason phrase.
        QTest::newRow("404 without a reason phrase") << R::Status(404, "") << good << keyText << "https" << "good"
                                                     << false << "Failed: The server answered 404."
                                                     << "Failed: The server answered 404.";
        // The client must leave an endless 404 body at once; download() checks that no endless
        // body is still being sent and that fewer than 4 MiB went out.
        QTest::newRow("404 with an endless body") << R::Status(404, "Not Found").endless() << good << keyText
                                                  << "https" << "good" << false << "Failed: Not Found"
                                                  << "Failed: Not Found";
        // The redirect to /moved.exe is followed and that installer starts, so the expected
        // requests include /moved.exe between the installer and its signature.
        QTest::newRow("302 with an endless body, followed") << R::Redirect("/moved.exe").endless() << good << keyText
                                                            << "https" << "good" << true << "" << "";
        // Redirecting the installer path to itself repeats until UpdateHttp::MaxRedirects is
        // exceeded.
        QTest::newRow("a redirect loop") << R::Redirect("/Vantaclip.exe") << good << keyText << "https" << "good"
                                         << false << "Failed: Too many redirects." << "";
        // A body sent a byte at a time; download() shortens both deadlines to 2500 ms, so the
        // deadline ends it.
        QTest::newRow("a byte a second, past the deadline") << R::Ok(installer).trickle(1000) << good << keyText
                                                            << "https" << "good" << false
                                                            << "Failed: The transfer did not finish in time." << "";
        QTest::newRow("unknown certificate authority")
            << R::Ok(installer) << good << keyText << "https" << "unknown" << false
            << "Failed: The server's certificate could not be verified" << "";
        // The TLS handshake goes to the plain-HTTP server, which cannot take part; download()
        // expects exactly one connection there.
        QTest::newRow("https to a plain-http port") << R::Ok(installer) << good << keyText << "https" << "plain"
                                                    << false << "Failed: The secure connection could not be set up."
                                                    << "";
    }

    void download()
    {
        QFETCH(ScriptedReply, installerReply);
        QFETCH(QByteArray, signature);
        QFETCH(QByteArray, keyText);
        QFETCH(QString, scheme);
        QFETCH(QString, peer);
        QFETCH(bool, started);
        QFETCH(QString, failure);
        QFETCH(QString, box);

        // The peer column selects the certificate the loopback server presents: "unknown" uses the
        // one from the issuer the client does not trust.
        HttpsTestServer server(peer == "unknown" ? pki.unknownIssuer : pki.server, pki.key);
        QVERIFY(server.listen());
        PlainHttpServer plain;
        QVERIFY(plain.listen());
        // The installer answer is per row, while /moved.exe always serves the real installer so
        // the redirect rows have a target.
        server.replies.insert("/Vantaclip.exe", installerReply);
        server.replies.insert("/moved.exe", ScriptedReply::Ok(installer));
        if (!signature.isNull())
            server.replies.insert("/Vantaclip.exe.sig", ScriptedReply::Ok(signature));
        if (installerReply.mode == ScriptedReply::Silent)
            UpdateHttp::SetTransferTimeout(300);
        // The stall timer never fires on a trickle; the deadline does.
        if (installerReply.mode == ScriptedReply::Trickle)
            UpdateHttp::SetDeadlines(2500, 2500);
        // Headers on the installer answer are taken as the mark of the redirect rows; this changes
        // how many requests may be made and which paths are expected.
        const bool redirected = !installerReply.headers.isEmpty();
        QString base = peer == "plain" ? plain.base() : server.base();
        base.replace(0, 5, scheme);
        WriteSystemSettings(Settings(base, keyText));
        // Left from an earlier attempt: replaced, never used.
        ::InitUpdateTempPaths();
        // An empty result means the update folder is ready; the folder test shows the error texts
        // returned otherwise.
        QVERIFY(PrepareUpdateFolder().isEmpty());
        // A stale file at the installer path. Failing rows expect nothing at that path afterwards,
        // so the download must remove or replace it.
        QFile stale(UpdateInstallerPath);
        if (stale.open(QIODevice::WriteOnly))
            stale.write("stale");
        stale.close();
        QFile versionFile(UpdateTextPath);
        if (versionFile.open(QIODevice::WriteOnly))
            versionFile.write("1.0.0.1\n");
        versionFile.close();

        BoxCloser boxes;
        QPointer<QShowUpdate> show = new QShowUpdate(nullptr);
        // Counts the announcement's finished signals, so the check after Close shows it closed
        // exactly once.
        QSignalSpy closed(show.data(), &QDialog::finished);
        QPointer<QDownloadApp> download = RunDownload(show);
        QVERIFY(download);

        // Only the installer and its signature may be requested, or, on a redirect, the installer
        // plus at most MaxRedirects follow-ups.
        QVERIFY(server.requests.size() <= (redirected ? 1 + UpdateHttp::MaxRedirects : 2));
        QVERIFY(!QFile::exists(UpdateTextPath));
        // An endless body is left at once: the client closes the connection.
        QTRY_COMPARE(server.endlessRunning, 0);
        // The 4 MiB bound shows that an endless body was abandoned long before it could fill the
        // disk.
        QVERIFY(server.bodyBytesSent < 4 * 1024 * 1024);
        if (started) {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
            QCOMPARE(quitCalls, 1);
            QVERIFY(!download->isVisible());
            // The installer and its folder carry mode 0700, reachable only by their owner.
            QCOMPARE(Mode(UpdateInstallerPath), 0700);
            QCOMPARE(Mode(UpdateFolderPath()), 0700);
            QList<QByteArray> asked{"/Vantaclip.exe"};
            if (redirected)
                asked << "/moved.exe";
            asked << "/Vantaclip.exe.sig";
            // The exact order shows the signature is fetched only after the installer, including
            // any redirect, has been downloaded.
            QCOMPARE(server.requests, asked);
            delete show;
            return;
        }
        QVERIFY(download->Failed());
        // The expected failure is a substring of the label; the full label text is printed when
        // the check fails.
        QVERIFY2(download->DownLoadProgressLabel->text().contains(failure),
                 qPrintable(download->DownLoadProgressLabel->text()));
        // The label's format is plain text, so any server-supplied text in it is shown as written
        // and not read as markup.
        QCOMPARE(download->DownLoadProgressLabel->textFormat(), Qt::PlainText);
        // After a failure the bar is hidden and the one button reads Close.
        QVERIFY(!download->ExeDownLoadProgressBar->isVisible());
        QVERIFY(download->OkButton->isVisible());
        QCOMPARE(download->OkButton->text(), QStringLiteral("Close"));
        QVERIFY(!QFile::exists(UpdateInstallerPath));
        QVERIFY(!QFile::exists(UpdateSignaturePath));
        QCOMPARE(quitCalls, 0);
        // The wait gives a wrongly started installer time to write the marker before its absence
        // is checked.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(marker));
        if (box.isEmpty())
            QCOMPARE(boxes.texts, QStringList());
        else
            QCOMPARE(boxes.texts, QStringList{box});
        // An http base address must be refused before any connection reaches the HTTPS server.
        if (scheme == "http")
            QCOMPARE(server.connections, 0);
        if (peer == "plain")
            QCOMPARE(plain.connections, 1);

        // Its button closes it and the announcement.
        QTest::mouseClick(download->OkButton, Qt::LeftButton);
        QVERIFY(!download->isVisible());
        QVERIFY(!show->isVisible());
        QCOMPARE(closed.size(), 1);
        delete show;
    }

    // The signature's own answers: none is read on, none starts the installer.
    void signatureAnswer_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("failure");
        using R = ScriptedReply;
        // The installer itself is always served correctly here; only the signature's answer
        // varies. Its failures use the "The server answered" wording, with the reason phrase when
        // one exists.
        QTest::newRow("404 with an endless body") << R::Status(404, "Not Found").endless()
                                                  << "Failed: The server answered 404 Not Found.";
        QTest::newRow("404 without a reason phrase") << R::Status(404, "") << "Failed: The server answered 404.";
        QTest::newRow("a redirect loop") << R::Redirect("/Vantaclip.exe.sig") << "Failed: Too many redirects.";
        // The signature is sent a byte at a time and must fail on the deadline, not arrive.
        QTest::newRow("a byte a second, past the deadline") << R::Ok(key.sign(installer)).trickle(1000)
                                                            << "Failed: The transfer did not finish in time.";
    }

    void signatureAnswer()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, failure);
        HttpsTestServer server(pki.server, pki.key);
        QVERIFY(server.listen());
        server.replies.insert("/Vantaclip.exe", ScriptedReply::Ok(installer));
        server.replies.insert("/Vantaclip.exe.sig", reply);
        if (reply.mode == ScriptedReply::Trickle)
            UpdateHttp::SetDeadlines(2500, 600000);
        WriteSystemSettings(Settings(server.base(), key.rawPublic.toBase64()));
        BoxCloser boxes;
        QShowUpdate show;
        QElapsedTimer clock;
        clock.start();
        QPointer<QDownloadApp> download = RunDownload(&show);
        QVERIFY(download);
        QVERIFY(download->Failed());
        // Logs how long the failure took, for inspection of the timeouts.
        qInfo() << "failed after" << clock.elapsed() << "ms";
        QVERIFY2(download->DownLoadProgressLabel->text().startsWith(failure),
                 qPrintable(download->DownLoadProgressLabel->text()));
        // No endless body may still be running, and fewer than 4 MiB may have gone out.
        QTRY_COMPARE(server.endlessRunning, 0);
        QVERIFY(server.bodyBytesSent < 4 * 1024 * 1024);
        // Allows the installer request, the signature request and up to MaxRedirects redirected
        // requests.
        QVERIFY(server.requests.size() <= 2 + UpdateHttp::MaxRedirects);
        QVERIFY(!QFile::exists(UpdateInstallerPath));
        QVERIFY(!QFile::exists(UpdateSignaturePath));
        QTest::qWait(100);
        QVERIFY(!QFile::exists(marker));
        QCOMPARE(quitCalls, 0);
        QCOMPARE(boxes.texts, QStringList());
    }

    // Cancel (the button, or Escape) during the installer or its signature:
    // the transfer ends, nothing stays behind, nothing runs, both windows go.
    void cancel_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("duringSignature");
        QTest::newRow("Cancel during the installer") << false << false;
        QTest::newRow("Escape during the installer") << true << false;
        QTest::newRow("Cancel during the signature") << false << true;
    }

    void cancel()
    {
        QFETCH(bool, escape);
        QFETCH(bool, duringSignature);
        HttpsTestServer server(pki.server, pki.key);
        QVERIFY(server.listen());
        const QByteArray signature = key.sign(installer);
        // Whichever part is to be cancelled trickles, and the other part is sent at once, so the
        // cancel lands while that part is still being received.
        server.replies.insert("/Vantaclip.exe", duringSignature ? ScriptedReply::Ok(installer)
                                                                : ScriptedReply::Ok(installer).trickle(50));
        server.replies.insert("/Vantaclip.exe.sig", duringSignature ? ScriptedReply::Ok(signature).trickle(50)
                                                                    : ScriptedReply::Ok(signature));
        WriteSystemSettings(Settings(server.base(), key.rawPublic.toBase64()));
        MinorUpdateFound = true;
        MajorUpdateFound = false;
        QPointer<QShowUpdate> show = new QShowUpdate(nullptr);
        QSignalSpy closed(show.data(), &QDialog::finished);
        show->show();
        QTest::mouseClick(show->UpdateButton, Qt::LeftButton);
        QPointer<QDownloadApp> download = show->Download();
        QVERIFY(download);
        // The window must be exposed before clicks and key presses can reach it.
        QVERIFY(QTest::qWaitForWindowExposed(download.data()));
        QVERIFY(download->OkButton->isVisible());
        QCOMPARE(download->OkButton->text(), QStringLiteral("Cancel"));
        // Under way: bytes have arrived (the partial file gets its name only
        // when complete); during the signature the installer is complete.
        const QByteArray waitedFor = duringSignature ? "/Vantaclip.exe.sig" : "/Vantaclip.exe";
        // Bytes received count both files. Example: with an installer of N bytes, a cancel during
        // the signature waits for more than N/4 + N bytes, a cancel during the installer for more
        // than N/4.
        QTRY_VERIFY(server.requests.contains(waitedFor)
                    && server.bodyBytesSent > installer.size() / 4 + (duringSignature ? installer.size() : 0));
        // The installer path exists only once the installer is complete, so it exists here only in
        // the signature case.
        QCOMPARE(QFile::exists(UpdateInstallerPath), duringSignature);

        if (escape)
            QTest::keyClick(download.data(), Qt::Key_Escape);
        else
            QTest::mouseClick(download->OkButton, Qt::LeftButton);
        // A cancel is not a failure: Cancelled() is set and Failed() is not.
        QVERIFY(download->Cancelled());
        QVERIFY(!download->Failed());
        QVERIFY(!download->isVisible());
        QVERIFY(!show->isVisible());
        QCOMPARE(closed.size(), 1);
        // The folder is checked empty right away, then again after the transfer has stopped and
        // 200 ms more, so no late write from the ended transfer leaves a file behind.
        QCOMPARE(QDir(UpdateFolderPath()).entryList(QDir::Files), QStringList());
        QTRY_VERIFY(!download->Http->isRunning());
        QTest::qWait(200);
        QCOMPARE(QDir(UpdateFolderPath()).entryList(QDir::Files), QStringList());
        QVERIFY(!QFile::exists(marker));
        QCOMPARE(quitCalls, 0);
        // After a cancel the label keeps the progress text and shows no failure message.
        QVERIFY(download->DownLoadProgressLabel->text() == QStringLiteral("Downloading under progress..."));
        delete show;
    }

    // After a failure Escape closes the window as its Close button does.
    void closeAfterFailure_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Close") << false;
        QTest::newRow("Escape") << true;
    }

    void closeAfterFailure()
    {
        QFETCH(bool, escape);
        // An http address with no key, so the download fails without any server.
        WriteSystemSettings(Settings("http://127.0.0.1/", QByteArray()));
        MinorUpdateFound = true;
        MajorUpdateFound = false;
        QShowUpdate show;
        QSignalSpy closed(&show, &QDialog::finished);
        QPointer<QDownloadApp> download = RunDownload(&show);
        QVERIFY(download && download->Failed());
        QCOMPARE(download->OkButton->text(), QStringLiteral("Close"));
        if (escape)
            QTest::keyClick(download.data(), Qt::Key_Escape);
        else
            QTest::mouseClick(download->OkButton, Qt::LeftButton);
        QVERIFY(!download->isVisible());
        QCOMPARE(closed.size(), 1);
        // Closing after a failure must not mark the download as cancelled.
        QVERIFY(!download->Cancelled());
    }

    void installerDeadline_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("ms");
        // The rows fit 16 s per MiB with a ten-minute floor. The 64 MiB row gives 1024 s; the
        // cap's 8192 s is 512 MiB at that rate, matching the oversize message.
        QTest::newRow("none declared yet, the cap") << InstallerCap << qint64(8192) * 1000;
        // 1 MiB would take only 16 s at that rate, so the 600000 ms floor applies; it applies to 0
        // bytes as well.
        QTest::newRow("1 MiB: the ten minutes") << (qint64(1) << 20) << qint64(600000);
        QTest::newRow("64 MiB") << qint64(64) * 1024 * 1024 << qint64(1024) * 1000;
        QTest::newRow("nothing") << qint64(0) << qint64(600000);
    }

    void installerDeadline()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, ms);
        QCOMPARE(UpdateHttp::InstallerDeadline(bytes), ms);
    }

    // A full disk, as a file size limit: the installer is never committed.
    void diskFull()
    {
        HttpsTestServer server(pki.server, pki.key);
        QVERIFY(server.listen());
        const QByteArray big = installer + QByteArray(200000, '#');
        server.replies.insert("/Vantaclip.exe", ScriptedReply::Ok(big));
        server.replies.insert("/Vantaclip.exe.sig", ScriptedReply::Ok(key.sign(big)));
        WriteSystemSettings(Settings(server.base(), key.rawPublic.toBase64()));
        QShowUpdate show;
        // With SIGXFSZ ignored, a write past the file size limit fails instead of killing the test
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous {};
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit small = previous;
        // A limit of 50000 bytes is far below the installer of more than 200000 bytes, so saving
        // must fail part way.
        small.rlim_cur = 50000;
        ::setrlimit(RLIMIT_FSIZE, &small);
        // The limit is restored right after the download and before any check, so a failing check
        // cannot leave the rest of the run limited.
        QPointer<QDownloadApp> download = RunDownload(&show);
        ::setrlimit(RLIMIT_FSIZE, &previous);
        QVERIFY(download);
        QVERIFY(download->Failed());
        QVERIFY2(download->DownLoadProgressLabel->text().contains("The file cannot be saved"),
                 qPrintable(download->DownLoadProgressLabel->text()));
        QVERIFY(!QFile::exists(UpdateInstallerPath));
        // Not even a partial file may remain in the update folder.
        QCOMPARE(QDir(UpdateFolderPath()).entryList(QDir::Files), QStringList());
        QVERIFY(!QFile::exists(marker));
    }

    void folder_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("failure");
        QTest::newRow("made fresh") << "" << "";
        QTest::newRow("a symbolic link") << "link" << "is a symbolic link";
        QTest::newRow("open to others") << "0755" << "can be reached by other users";
        QTest::newRow("a file") << "file" << "is not a folder";
    }

    void folder()
    {
        QFETCH(QString, plant);
        QFETCH(QString, failure);
        HttpsTestServer server(pki.server, pki.key);
        QVERIFY(server.listen());
        server.replies.insert("/Vantaclip.exe", ScriptedReply::Ok(installer));
        server.replies.insert("/Vantaclip.exe.sig", ScriptedReply::Ok(key.sign(installer)));
        WriteSystemSettings(Settings(server.base(), key.rawPublic.toBase64()));

        const QString folder = UpdateFolderPath();
        // Clears whatever stands at the folder path, a folder or a file, and makes sure its parent
        // exists before a row plants something there.
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        QDir().mkpath(QFileInfo(folder).absolutePath());
        QTemporaryDir elsewhere;
        if (plant == "link") {
            // The folder path becomes a symbolic link to a temporary directory, so a write through
            // the link would show up in elsewhere.
            QVERIFY(QFile::link(elsewhere.path(), folder));
        } else if (plant == "0755") {
            QVERIFY(QDir().mkdir(folder));
            // chmod is applied explicitly so the group and others bits are set as 0755 whatever
            // the process umask is.
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        } else if (plant == "file") {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        QShowUpdate show;
        QPointer<QDownloadApp> download = RunDownload(&show);
        QVERIFY(download);
        if (failure.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
            // When the folder is made fresh, it gets mode 0700 and the installer runs.
            QCOMPARE(Mode(folder), 0700);
            return;
        }
        QVERIFY(download->Failed());
        QVERIFY2(download->DownLoadProgressLabel->text().contains(failure),
                 qPrintable(download->DownLoadProgressLabel->text()));
        // A rejected folder is found before any connection to the server is made.
        QCOMPARE(server.connections, 0);
        // Nothing was written through the link into its target.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QVERIFY(!QFile::exists(marker));
        if (plant == "link")
            QVERIFY(QFileInfo(folder).isSymLink());
        // Removes the planted link, file or folder so later tests start with no folder.
        QFile::remove(folder);
        QDir(folder).removeRecursively();
    }

    void progressTexts_data()
    {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<QString>("rate");
        // Megabytes are bytes / 1048576 with two decimals, so 943718 shows as 0.90. The rate stays
        // empty because whole megabytes (0) or whole seconds (0 in the second row) are zero.
        QTest::newRow("0.9 MB after 3 s") << qint64(943718) << qint64(10485760) << qint64(3000)
                                          << "Time Elapsed: 3 sec (0.90 MB of  10.00 MB copied) " << "";
        QTest::newRow("under one second") << qint64(5242880) << qint64(10485760) << qint64(999)
                                          << "Time Elapsed: 0 sec (5.00 MB of  10.00 MB copied) " << "";
        // The rate divides whole megabytes by whole seconds. Example: 5 MB over 2500 ms truncates
        // to 2 s, giving 2.5 MB/s, shown as 2560 KB/sec.
        QTest::newRow("5 MB after 2 s") << qint64(5242880) << qint64(10485760) << qint64(2500)
                                        << "Time Elapsed: 2 sec (5.00 MB of  10.00 MB copied) "
                                        << "Transfer Rate: 2560 KB/sec ";
        // 1992294 bytes show as 1.90 MB, but the rate truncates them to 1 MB first, so it reads
        // 1024 KB/sec, not 1945.
        QTest::newRow("1.9 MB after 1 s, truncated first") << qint64(1992294) << qint64(2097152) << qint64(1000)
                                                           << "Time Elapsed: 1 sec (1.90 MB of  2.00 MB copied) "
                                                           << "Transfer Rate: 1024 KB/sec ";
        // A total of -1 drops the "of ..." part, and 1500 ms truncates to 1 s.
        QTest::newRow("unknown total") << qint64(1048576) << qint64(-1) << qint64(1500)
                                       << "Time Elapsed: 1 sec (1.00 MB copied) " << "Transfer Rate: 1024 KB/sec ";
    }

    void progressTexts()
    {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(qint64, ms);
        QFETCH(QString, elapsed);
        QFETCH(QString, rate);
        QCOMPARE(QDownloadApp::ElapsedText(done, total, ms), elapsed);
        QCOMPARE(QDownloadApp::RateText(done, ms), rate);
    }

    void progressBar()
    {
        WriteSystemSettings(Settings("http://127.0.0.1/", QByteArray()));
        QDownloadApp download;
        download.ShowProgress(300, 1000, 0);
        QCOMPARE(download.ExeDownLoadProgressBar->maximum(), 1000);
        QCOMPARE(download.ExeDownLoadProgressBar->value(), 300);
        download.ShowProgress(300, -1, 0);
        // A total of -1 sets the maximum to 0; with a minimum of 0 a QProgressBar shows a busy
        // indicator instead of a value.
        QCOMPARE(download.ExeDownLoadProgressBar->maximum(), 0); // busy
        download.TransferRateLabel->setText("before");
        download.ShowProgress(943718, 10485760, 3000);
        // An empty rate text leaves the rate label as it was instead of clearing it.
        QCOMPARE(download.TransferRateLabel->text(), QStringLiteral("before"));
    }

    void layout_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("changeTo"); // -1: no language change
        QTest::addColumn<QSize>("central");
        QTest::addColumn<int>("imageWidth");
        // Codes 0 and 7 give the wider central frame with the narrow image; codes 1 and 5 give the
        // narrower frame with the wider image.
        QTest::newRow("English") << 0 << -1 << QSize(602, 368) << 111;
        QTest::newRow("Korean") << 7 << -1 << QSize(602, 368) << 111;
        QTest::newRow("German") << 1 << -1 << QSize(490, 358) << 161;
        QTest::newRow("Japanese") << 5 << -1 << QSize(490, 358) << 161;
        // After a LanguageChange event the sizes differ from those of a window built directly in
        // the target language; these rows fix what the window shows after the event.
        QTest::newRow("changed to Japanese") << 1 << 5 << QSize(602, 368) << 111;
        QTest::newRow("changed to Chinese") << 0 << 6 << QSize(490, 358) << 161;
    }

    void layout()
    {
        QFETCH(int, code);
        QFETCH(int, changeTo);
        QFETCH(QSize, central);
        QFETCH(int, imageWidth);
        WriteSystemSettings(Settings("http://127.0.0.1/", QByteArray()));
        SetLanguageFlags(code);
        QDownloadApp download;
        if (changeTo >= 0) {
            SetLanguageFlags(changeTo);
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(&download, &change);
            // The title is retranslated by the event.
            QCOMPARE(download.TitleLabel()->text(), QStringLiteral("Update"));
        }
        // The window size and the OK button's geometry stay the same in every row.
        QCOMPARE(download.size(), QSize(490, 400));
        QCOMPARE(download.CentralFrame->size(), central);
        QCOMPARE(download.ThirdPageImageLabel->width(), imageWidth);
        QCOMPARE(download.OkButton->geometry(), QRect(396, 295, 71, 26));
        // With DpiScale at 1.0 from init, the logo comes from the 96-DPI images.
        QVERIFY(download.label_2->styleSheet().contains("96-DPI/logo.png"));
    }

    // The hand-over with the real window: the announcement of its own check,
    // Update, the installer started; the program leaves through a confirmed
    // exit (player stopped, outputs removed) without asking, and its event
    // loop ends, which is what ends the process.
    void handOverLeavesTheProgram()
    {
        HttpsTestServer server(pki.server, pki.key);
        QVERIFY(server.listen());
        // The text file answers the real window's own update check with 1.0.0.1.
        server.replies.insert("/Vantaclip.txt", ScriptedReply::Ok("1.0.0.1\n"));
        server.replies.insert("/Vantaclip.exe", ScriptedReply::Ok(installer));
        server.replies.insert("/Vantaclip.exe.sig", ScriptedReply::Ok(key.sign(installer)));
        WriteSystemSettings(Settings(server.base(), key.rawPublic.toBase64()));
        // The real quit hook is restored so a successful hand-over ends QApplication::exec below.
        QDownloadApp::QuitApplication = realQuit;
        SavedAtSource = false;
        ExitConfirmed = false;

        // An output this process began, and its working log.
        QTemporaryDir videos;
        const QString folder = videos.filePath("Repaired");
        QVERIFY(QDir().mkpath(folder));
        for (const char* name : {"clip.mp4", "logFile.txt"}) {
            QFile file(folder + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("output");
        }
        RepairedOutputs.append(folder + "/clip.mp4");

        int questions = 0;
        QTimer driver;
        QPointer<VideoRepairWindow> window = new VideoRepairWindow;
        window->show();
        // A player plays a repaired file.
        window->PreviewProcess.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(window->PreviewProcess.waitForStarted());
        bool pressed = false;
        // Runs every 20 ms. It answers any exit question with No and counts it, and it presses
        // Update exactly once, when the window's announcement is visible and its button enabled.
        connect(&driver, &QTimer::timeout, this, [&] {
            // The exit question, if it came, is answered No: the program would stay.
            if (auto* question = qobject_cast<CloseApplicationDlg*>(QApplication::activeModalWidget())) {
                ++questions;
                question->findChild<QPushButton*>(QStringLiteral("NoBtn"))->click();
                return;
            }
            QShowUpdate* show = window && window->UpdateCheck ? window->UpdateCheck->Announcement() : nullptr;
            if (!pressed && show && show->isVisible() && show->UpdateButton->isEnabled()) {
                pressed = true;
                show->UpdateButton->click();
            }
        });
        driver.start(20);
        // Should the program stay, the loop is ended from here after a while.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        // If the program stays, the loop ends after 20 s with code 1, which fails the check on
        // code.
        connect(&giveUp, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
        giveUp.start(20000);
        // Returns when the hand-over makes the application quit; 0 means it left through the
        // normal quit.
        const int code = QApplication::exec();
        giveUp.stop();
        driver.stop();
        // The counting hook is put back before any check, so a failing check leaves later tests
        // with it.
        QDownloadApp::QuitApplication = [this] { ++quitCalls; };

        QCOMPARE(code, 0);
        QVERIFY(pressed);
        // No exit question came: the hand-over left without asking.
        QCOMPARE(questions, 0);
        QTRY_VERIFY(QFile::exists(marker));
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        // The confirmed exit stopped the preview process and removed the output folder.
        QCOMPARE(window->PreviewProcess.state(), QProcess::NotRunning);
        QVERIFY(!QFileInfo::exists(folder));
        // The dialogs went as at any confirmed exit.
        QVERIFY(!window->CloseApplicationDialog);
        delete window;
        // Reset so the confirmed exit does not carry over into later tests.
        ExitConfirmed = false;
    }
};

VR_TEST_MAIN(TestDownload)
#include "tst_download.moc"
