// The version check against a loopback HTTPS server: what each answer of the
// server leads to, the comparison rules, the announcement window, and the
// main window's automatic and manual checks.
#include "TestEnvironment.h"
#include "UpdateTestKit.h"
#include "app/VideoRepairWindow.h"
#include "common/ImageResources.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "engine/EngineGlobals.h"
#include "update/QCheckUpdate.h"
#include "update/QShowUpdate.h"
#include "update/UpdateState.h"
#include "tests/window/WindowTestSupport.h"

#include <QApplication>
#include <QSemaphore>
#include <QPointer>
#include <QSslConfiguration>
#include <QtTest>

namespace {

// The result a row of exchange expects. Minor, Major and Both name the update flags set and mean
// an announcement is shown; NoUpdate and Failure end the check without one. Rows store it as an
// int.
enum Outcome { Minor, Major, Both, NoUpdate, Failure };

// Builds the system settings: the installed version under General, and under EN the version file's
// address (UpdateLink) and the page link (Update). A null version leaves the Version line out, as
// missingInstalledVersion needs.
QByteArray Settings(const QString& base, const QByteArray& version = "1.0.0.0",
                    const QByteArray& link = "https://www.merivon.example/en/vantaclip/update")
{
    QByteArray text = "[General]\n";
    if (!version.isNull())
        text += "Version=" + version + "\n";
    text += "[EN]\nUpdateLink=" + base.toUtf8() + "\nUpdate=" + link + "\n";
    return text;
}

} // namespace

// Registered so that ScriptedReply can be a column in the data tables.
Q_DECLARE_METATYPE(ScriptedReply)

// Closes every modal dialog the window opens but one (the announcement).
class ModalCloserExcept : public ModalCloser
{
public:
    explicit ModalCloserExcept(QWidget* kept) : kept(kept) {}

protected:
    // Passes every modal but the kept one to the base closer. kept is a QPointer, so it reads as
    // null once the announcement is gone.
    void act(QWidget* modal) override
    {
        if (modal != kept)
            ModalCloser::act(modal);
    }

private:
    QPointer<QWidget> kept;
};

// Cases share one TestEnvironment and one set of certificates, made in initTestCase. Each case
// writes the settings it needs before starting a check.
class TestCheck : public QObject
{
    Q_OBJECT

public:
    explicit TestCheck(TestEnvironment& environment) : env(environment) {}

private:
    TestEnvironment& env;
    TestPki pki;

    // The client's only CA is testca, so the server certificate verifies and the strangerca-signed
    // one does not.
    void trustTestCa()
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates({pki.ca});
        UpdateHttp::SetSslConfiguration(configuration);
    }

private slots:
    // Makes the certificates once for all cases, starts from empty user settings, and sets
    // language flags 0, which gives the English texts the rows compare.
    void initTestCase()
    {
        InitImageResources();
        QVERIFY2(pki.make(), qPrintable(pki.error));
        trustTestCa();
        env.writeUserSettings(QByteArray());
        SetLanguageFlags(0);
    }

    // Restores every global a case may change: transfer timeout back to 30000 ms, deadlines, the
    // manual-report flag, the running-repair flag, the DPI variable and scale, and the language.
    // Without this, a case that fails midway would pass its settings on to the next.
    void cleanup()
    {
        UpdateHttp::SetTransferTimeout(30000);
        UpdateHttp::ResetDeadlines();
        ReportNoUpdate = false;
        RepairRunning = false;
        qunsetenv("VIDEOREPAIR_DPI");
        DpiScale = 1.0f;
        SetLanguageFlags(0);
    }

    void compare_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<bool>("minor");
        QTest::addColumn<bool>("major");
        QTest::addColumn<QString>("newText");
        QTest::newRow("4.0.0.2 against 4.0.0.3 and 5.0.0.0")
            << "4.0.0.2" << "4.0.0.3" << "5.0.0.0" << true << true << "4.0.0.3";
        QTest::newRow("5.0.0.0 against 4.9.9.9") << "5.0.0.0" << "4.9.9.9" << "" << false << false << "";
        QTest::newRow("4.1.0.0 against 4.0.9.9") << "4.1.0.0" << "4.0.9.9" << "" << false << false << "";
        QTest::newRow("equal") << "4.0.0.2" << "4.0.0.2" << "4.0.0.2" << false << false << "";
        QTest::newRow("blanks around 4.0.1.0") << "4.0.0.2" << "   4.0.1.0 \t" << "" << true << false << "4.0.1.0";
        QTest::newRow("only the first 7 characters") << "4.0.0.2" << "4.0.0.3-beta" << "" << true << false << "4.0.0.3";
        QTest::newRow("letters are no digits") << "4.0.0.2" << "5xxxxxx" << "" << false << false << "";
        QTest::newRow("an error page") << "4.0.0.2" << "<html>" << "<b>500</b>" << false << false << "";
        QTest::newRow("two digits") << "4.0.0.2" << "10.0.0.0" << "" << false << false << "";
        QTest::newRow("major on the second line") << "4.0.0.2" << "4.0.0.1" << "6.0.0.0" << false << true << "";
    }

    // The flags and the text are reset first, so each row sees only its own lines. A second line,
    // when given, is compared into the same flags.
    void compare()
    {
        QFETCH(QString, installed);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(bool, minor);
        QFETCH(bool, major);
        QFETCH(QString, newText);
        MinorUpdateFound = MajorUpdateFound = false;
        NewVersionText.clear();
        QCheckUpdate::CompareVersion(line1, installed);
        if (!line2.isEmpty())
            QCheckUpdate::CompareVersion(line2, installed);
        QCOMPARE(MinorUpdateFound, minor);
        QCOMPARE(MajorUpdateFound, major);
        QCOMPARE(NewVersionText, newText);
    }

    // Each row scripts the reply for one path and picks the server certificate and the scheme of
    // the base address. It then states the outcome, a part of the box's text and the connection
    // count. path chooses the route: the version file directly, /moved behind a redirect, /loop,
    // or /insecure.
    void exchange_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("certificate"); // good, otherhost, unknown; plain: a plain-http port
        QTest::addColumn<QString>("scheme");      // how the base address begins
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("boxText"); // part of the box's text, empty: no box
        QTest::addColumn<int>("connections"); // -1: any
        const QByteArray v = "/Vantaclip.txt";
        using R = ScriptedReply;
        QTest::newRow("newer minor") << v << R::Ok("1.0.0.1\n") << "good" << "https" << false << int(Minor) << "" << 1;
        QTest::newRow("newer major") << v << R::Ok("2.0.0.0\n") << "good" << "https" << true << int(Major) << "" << 1;
        QTest::newRow("newer both") << v << R::Ok("1.0.1.0\n2.0.0.0\n") << "good" << "https" << false << int(Both)
                                    << "" << 1;
        QTest::newRow("CRLF, blanks, byte-order mark, extra lines")
            << v << R::Ok("\xEF\xBB\xBF  1.0.0.1  \r\n0.0.0.0\r\n9.9.9.9\r\n") << "good" << "https" << false
            << int(Minor) << "" << 1;
        QTest::newRow("equal, manual") << v << R::Ok("1.0.0.0\n1.0.0.0\n") << "good" << "https" << true
                                       << int(NoUpdate) << "No update available" << 1;
        QTest::newRow("equal, automatic") << v << R::Ok("1.0.0.0\n") << "good" << "https" << false << int(NoUpdate)
                                          << "" << 1;
        QTest::newRow("older") << v << R::Ok("0.9.9.9\n") << "good" << "https" << true << int(NoUpdate)
                               << "No update available" << 1;
        // An empty file means no update, not a failure.
        QTest::newRow("empty file") << v << R::Ok("") << "good" << "https" << true << int(NoUpdate)
                                    << "No update available" << 1;
        QTest::newRow("malformed") << v << R::Ok("5xxxxxx\n<html>\n") << "good" << "https" << true << int(Failure)
                                   << "The version file is not valid." << 1;
        QTest::newRow("404") << v << R::Status(404, "Not Found") << "good" << "https" << true << int(Failure)
                             << "404 Not Found" << 1;
        // As over HTTP/2, where a status has no reason phrase.
        QTest::newRow("404 without a reason phrase") << v << R::Status(404, "") << "good" << "https" << true
                                                     << int(Failure) << "\nThe server answered 404." << 1;
        // The status alone decides the failure; the client must not wait for a body that never
        // ends.
        QTest::newRow("404 with an endless body") << v << R::Status(404, "Not Found").endless() << "good" << "https"
                                                  << true << int(Failure) << "The server answered 404 Not Found." << 1;
        QTest::newRow("300 with a Location and an endless body")
            << v << R::Redirect("/moved", 300, "Multiple Choices").endless() << "good" << "https" << true
            << int(Failure) << "The server answered 300 Multiple Choices." << 1;
        // The manager may open a spare connection while the first is busy.
        QTest::newRow("302 with an endless body, followed") << QByteArray("/moved") << R::Ok("1.0.0.1\n") << "good"
                                                            << "https" << false << int(Minor) << "" << -1;
        // Every request is redirected to the same path. Each reply closes its connection, so the
        // expected count is one connection per request, 1 + MaxRedirects.
        QTest::newRow("a redirect loop") << QByteArray("/loop") << R() << "good" << "https" << true << int(Failure)
                                         << "Too many redirects." << 1 + UpdateHttp::MaxRedirects;
        // An 8-byte body at a byte a second needs 8 seconds; exchange sets the deadlines to 2500
        // ms, so they end it first.
        QTest::newRow("a byte a second, past the deadline") << v << R::Ok("1.0.0.1\n").trickle(1000) << "good"
                                                            << "https" << true << int(Failure)
                                                            << "The transfer did not finish in time." << 1;
        QTest::newRow("500, automatic") << v << R::Status(500, "Internal Server Error") << "good" << "https" << false
                                        << int(Failure) << "" << 1;
        QTest::newRow("markup in the reason phrase")
            << v << R::Status(503, "<b>Busy</b>") << "good" << "https" << true << int(Failure) << "503 <b>Busy</b>"
            << 1;
        QTest::newRow("redirect to https") << QByteArray("/moved") << R::Ok("1.0.0.1\n") << "good" << "https" << false
                                           << int(Minor) << "" << -1;
        // The redirect points at http on the server's own port. It is refused without a second
        // connection, hence a count of 1.
        QTest::newRow("redirect to http") << QByteArray("/insecure") << R() << "good" << "https" << true
                                          << int(Failure) << "does not use https" << 1;
        QTest::newRow("unknown certificate authority") << v << R::Ok("1.0.0.1\n") << "unknown" << "https" << true
                                                       << int(Failure) << "certificate" << 1;
        QTest::newRow("certificate for another host") << v << R::Ok("1.0.0.1\n") << "otherhost" << "https" << true
                                                      << int(Failure) << "certificate" << 1;
        // "plain" points the base address at PlainHttpServer, whose clear-text 400 breaks the TLS
        // handshake.
        QTest::newRow("https to a plain-http port") << v << R() << "plain" << "https" << true << int(Failure)
                                                    << "The secure connection could not be set up." << 1;
        // exchange lowers the transfer timeout to 300 ms for this row, so the silence is given up
        // on quickly.
        QTest::newRow("silence") << v << R::Ok("1.0.0.1\n", R::Silent) << "good" << "https" << true << int(Failure)
                                 << "did not answer in time" << 1;
        // 5000 bytes against the 4096-byte cap, once announced by Content-Length and once in five
        // chunks.
        QTest::newRow("body over the cap (length)") << v << R::Ok(QByteArray(5000, '1')) << "good" << "https"
                                                    << true << int(Failure) << "larger than 4096 bytes" << 1;
        QTest::newRow("body over the cap (chunked)") << v << R::Ok(QByteArray(5000, '1'), R::Chunked) << "good"
                                                     << "https" << true << int(Failure) << "larger than 4096 bytes"
                                                     << 1;
        // 16 bytes sent under a Content-Length of 32.
        QTest::newRow("body cut short") << v << R::Ok("1.0.0.1\n1.0.0.1\n", R::CutShort) << "good" << "https" << true
                                        << int(Failure) << "The update check failed." << 1;
        // Refused before any connection is made, hence 0.
        QTest::newRow("http base address") << v << R::Ok("1.0.0.1\n") << "good" << "http" << true << int(Failure)
                                           << "does not use https" << 0;
        // The rows expect the scheme to be matched without regard to case.
        QTest::newRow("HTTPS in capitals") << v << R::Ok("1.0.0.1\n") << "good" << "HTTPS" << false << int(Minor)
                                           << "" << 1;
    }

    // Starts the servers, sets the routes for the row's path, writes the settings and starts a
    // hidden QCheckUpdate. It waits until the check has answered or deleted itself, then checks
    // what the server saw and what the user was shown.
    void exchange()
    {
        QFETCH(QByteArray, path);
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, certificate);
        QFETCH(QString, scheme);
        QFETCH(bool, manual);
        QFETCH(int, outcome);
        QFETCH(QString, boxText);
        QFETCH(int, connections);

        // "good" and "plain" both fall through to pki.server; under "plain" the HTTPS server is
        // never addressed.
        const QSslCertificate& cert =
            certificate == "otherhost" ? pki.otherHost : certificate == "unknown" ? pki.unknownIssuer : pki.server;
        HttpsTestServer server(cert, pki.key);
        QVERIFY(server.listen());
        PlainHttpServer plain;
        QVERIFY(plain.listen());
        server.replies.insert("/Vantaclip.txt", reply);
        if (path == "/moved") {
            // An absolute https redirect to /moved on the same server, where the row's reply is
            // served.
            ScriptedReply redirect = ScriptedReply::Redirect(server.base().toUtf8() + "moved");
            // Its body never ends: the redirect is followed without it.
            if (QByteArray(QTest::currentDataTag()).contains("endless"))
                redirect.endless();
            server.replies.insert("/Vantaclip.txt", redirect);
            server.replies.insert("/moved", reply);
        } else if (path == "/loop") {
            server.replies.insert("/Vantaclip.txt", ScriptedReply::Redirect("/Vantaclip.txt"));
        } else if (path == "/insecure") {
            // An http address on the HTTPS server's own port, which the client must refuse by its
            // scheme alone.
            server.replies.insert("/Vantaclip.txt", ScriptedReply::Redirect(
                                                        QByteArray("http://127.0.0.1:") + QByteArray::number(server.port())
                                                        + "/plain"));
        }
        if (reply.mode == ScriptedReply::Silent)
            UpdateHttp::SetTransferTimeout(300);
        // The stall timer never fires on a trickle; the deadline does.
        if (reply.mode == ScriptedReply::Trickle)
            UpdateHttp::SetDeadlines(2500, 2500);
        QString base = certificate == "plain" ? plain.base() : server.base();
        base.replace(0, 5, scheme);
        WriteSystemSettings(Settings(base));
        // Marks a manual check. Every row expects it to be cleared afterwards.
        ReportNoUpdate = manual;
        // An automatic failure is only logged as a warning. ignoreMessage also makes the row fail
        // if that warning never comes.
        if (outcome == Failure && !manual)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The update check failed"));

        // Made before the check starts, so that no box opens unseen.
        BoxCloser boxes;
        QPointer<QCheckUpdate> check = new QCheckUpdate(nullptr);
        check->hide();
        // Either way ends the wait: the check has deleted itself (no update or a failure) or it
        // has answered with an announcement.
        QTRY_VERIFY_WITH_TIMEOUT(!check || check->Answered(), 10000);
        QTest::qWait(20);

        QCOMPARE(ReportNoUpdate, false);
        if (connections >= 0)
            QCOMPARE(certificate == "plain" ? plain.connections : server.connections, connections);
        // At most two requests, a redirect and its target, except on the loop row.
        QVERIFY(server.requests.size() <= (path == "/loop" ? 1 + UpdateHttp::MaxRedirects : 2));
        // An endless body is left at once: the client closes the connection.
        QTRY_COMPARE(server.endlessRunning, 0);
        if (reply.mode == ScriptedReply::Endless || path == "/moved")
            qInfo() << "body bytes the server handed over:" << server.bodyBytesSent;
        if (path == "/moved")
            QCOMPARE(server.requests, (QList<QByteArray>{"/Vantaclip.txt", "/moved"}));
        // Less than 4 MiB, so the endless and oversized answers must not have been read far.
        QVERIFY(server.bodyBytesSent < 4 * 1024 * 1024);
        // Minor sets only MinorUpdateFound, Major only MajorUpdateFound, and Both sets both.
        // Update is enabled unless the update is major only, and the link label stays shown but
        // empty for a minor update alone.
        if (outcome == Minor || outcome == Major || outcome == Both) {
            QVERIFY(check);
            QShowUpdate* show = check->Announcement();
            QVERIFY(show && show->isVisible());
            QCOMPARE(MinorUpdateFound, outcome != Major);
            QCOMPARE(MajorUpdateFound, outcome != Minor);
            QCOMPARE(show->UpdateButton->isEnabled(), outcome != Major);
            QCOMPARE(show->label_4->isHidden(), false);
            QCOMPARE(show->label_4->text().isEmpty(), outcome == Minor);
            if (outcome != Major)
                QVERIFY(show->textEdit->toPlainText().contains("A new update " + NewVersionText + " is available."));
            QCOMPARE(boxes.texts, QStringList());
            // The version file exists while the announcement is open, and Cancel removes it before
            // the check deletes itself.
            QVERIFY(QFile::exists(UpdateTextPath));
            QTest::mouseClick(show->CancelButton, Qt::LeftButton);
            QVERIFY(!QFile::exists(UpdateTextPath));
            QTRY_VERIFY(!check);
            return;
        }
        // On a timeout the box texts seen so far are printed.
        QTRY_VERIFY2(!check, qPrintable(boxes.texts.join('|')));
        if (boxText.isEmpty()) {
            QCOMPARE(boxes.texts, QStringList());
        } else {
            QCOMPARE(boxes.texts.size(), 1);
            QVERIFY2(boxes.texts.first().contains(boxText), qPrintable(boxes.texts.first()));
            // A failure is told in the program's own message box.
            QCOMPARE(boxes.ownTexts.size(), outcome == Failure ? 1 : 0);
            if (outcome == Failure)
                QVERIFY(boxes.texts.first().startsWith("The update check failed.\n"));
        }
        if (outcome == Failure)
            QVERIFY(!QFile::exists(UpdateTextPath));
        // Nothing but the version file was ever asked for.
        for (const QByteArray& asked : server.requests)
            QVERIFY(asked == "/Vantaclip.txt" || asked == "/moved");
    }

    // The reason is trimmed, and a reason of blanks only leaves just the number.
    void statusText_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");
        QTest::newRow("with a reason") << 404 << "Not Found" << "The server answered 404 Not Found.";
        QTest::newRow("without") << 404 << "" << "The server answered 404.";
        QTest::newRow("blanks only") << 503 << "  " << "The server answered 503.";
    }

    void statusText()
    {
        QFETCH(int, status);
        QFETCH(QString, reason);
        QFETCH(QString, text);
        QCOMPARE(UpdateHttp::StatusText(status, reason), text);
    }

    void missingInstalledVersion()
    {
        HttpsTestServer server(pki.server, pki.key);
        QVERIFY(server.listen());
        server.replies.insert("/Vantaclip.txt", ScriptedReply::Ok("9.9.9.9\n"));
        WriteSystemSettings(Settings(server.base(), QByteArray()));
        ReportNoUpdate = true;
        BoxCloser boxes;
        QPointer<QCheckUpdate> check = new QCheckUpdate(nullptr);
        QTRY_VERIFY(!check);
        QCOMPARE(boxes.texts, QStringList{"No update available"});
        QCOMPARE(ReportNoUpdate, false);
    }

    // With no address in the settings, the manual check fails with a box and still clears the
    // manual flag.
    void noAddressClearsTheRequest()
    {
        WriteSystemSettings("[General]\nVersion=1.0.0.0\n");
        ReportNoUpdate = true;
        BoxCloser boxes;
        QPointer<QCheckUpdate> check = new QCheckUpdate(nullptr);
        QTRY_VERIFY(!check);
        QCOMPARE(ReportNoUpdate, false);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts.first().startsWith("The update check failed."));
    }

    // The rows expect the link label hidden when the link is empty, is a script link, or carries
    // markup. An ampersand is escaped inside the anchor, and a minor update alone leaves the label
    // empty.
    void announcement_data()
    {
        QTest::addColumn<bool>("minor");
        QTest::addColumn<bool>("major");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("updateEnabled");
        QTest::addColumn<bool>("linkHidden");
        QTest::addColumn<QString>("linkHtml");
        const QString page = "https://www.merivon.example/en/update";
        QTest::newRow("minor only") << true << false << page << true << false << "";
        QTest::newRow("major only") << false << true << page << false << false
                                    << "<a href=\"https://www.merivon.example/en/update\">Visit Update Page</a>";
        QTest::newRow("major, no link") << false << true << "" << false << true << "";
        QTest::newRow("both") << true << true << page << true << false
                              << "<a href=\"https://www.merivon.example/en/update\">Visit Update Page</a>";
        QTest::newRow("a script link is not shown") << false << true << "javascript:alert(1)" << false << true << "";
        QTest::newRow("markup in the link is not shown")
            << false << true << "https://x.example/\"><img src=x>" << false << true << "";
        QTest::newRow("an ampersand in the link is escaped")
            << false << true << "https://x.example/u?a=1&b=2" << false << false
            << "<a href=\"https://x.example/u?a=1&amp;b=2\">Visit Update Page</a>";
    }

    void announcement()
    {
        QFETCH(bool, minor);
        QFETCH(bool, major);
        QFETCH(QString, link);
        QFETCH(bool, updateEnabled);
        QFETCH(bool, linkHidden);
        QFETCH(QString, linkHtml);
        // Only the link written here matters to the window; the address is never used in this
        // case.
        WriteSystemSettings(Settings("https://127.0.0.1:9/", "1.0.0.0", link.toUtf8()));
        MinorUpdateFound = minor;
        MajorUpdateFound = major;
        NewVersionText = "1.0.0.1";
        QShowUpdate show;
        show.show();
        QCOMPARE(show.UpdateButton->isEnabled(), updateEnabled);
        QCOMPARE(show.label_4->isHidden(), linkHidden);
        if (!linkHtml.isEmpty())
            QCOMPARE(show.label_4->text(), linkHtml);
        if (minor && !major)
            QCOMPARE(show.label_4->text(), QString());
        const QString text = show.textEdit->toPlainText();
        QCOMPARE(text.contains("A new update 1.0.0.1 is available. Click Update to proceed further."), minor);
        QCOMPARE(text.contains("A new major release is available"), major);
        QCOMPARE(show.TitleLabel()->text(), QStringLiteral("Update"));
    }

    // Neither Escape nor Return closes the announcement. By the InTitleBar checks the title bar
    // runs from y 0 to 29, so a press at y 40 starts no drag and one at y 10 does. A press and
    // release without a move leaves the window where it was.
    void announcementKeysAndDrag()
    {
        MinorUpdateFound = true;
        MajorUpdateFound = false;
        QShowUpdate show;
        show.show();
        QVERIFY(QTest::qWaitForWindowExposed(&show));
        QTest::keyClick(&show, Qt::Key_Escape);
        QVERIFY(show.isVisible());
        QTest::keyClick(&show, Qt::Key_Return);
        QVERIFY(show.isVisible());

        QVERIFY(QShowUpdate::InTitleBar(QPoint(0, 0)));
        QVERIFY(QShowUpdate::InTitleBar(QPoint(799, 29)));
        QVERIFY(!QShowUpdate::InTitleBar(QPoint(100, 30)));
        QVERIFY(!QShowUpdate::InTitleBar(QPoint(100, 40)));
        const QPoint start = show.pos();
        QTest::mousePress(&show, Qt::LeftButton, {}, QPoint(100, 40));
        QCOMPARE(TitleDragActive, false);
        QTest::mouseRelease(&show, Qt::LeftButton, {}, QPoint(100, 40));
        QTest::mousePress(&show, Qt::LeftButton, {}, QPoint(100, 10));
        QCOMPARE(TitleDragActive, true);
        QTest::mouseRelease(&show, Qt::LeftButton, {}, QPoint(100, 10));
        QCOMPARE(TitleDragActive, false);
        QCOMPARE(show.pos(), start);
    }

    // Sizes scale from 490x400 by DpiScale: 1.25 gives 612x500 (490 × 1.25 = 612.5) and 1.1 gives
    // 539x440. Only 96 and 125 DPI have an image folder; at 1.1 the style sheets stay empty. The
    // language rows differ in button and link geometry.
    void announcementLayout_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<float>("scale");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("update");
        QTest::addColumn<QRect>("link");
        QTest::addColumn<QString>("folder");
        QTest::newRow("English 96") << 0 << 1.0f << QSize(490, 400) << QRect(276, 300, 91, 31)
                                    << QRect(30, 300, 151, 29) << "96-DPI";
        QTest::newRow("German 96") << 1 << 1.0f << QSize(490, 400) << QRect(276, 300, 91, 31)
                                   << QRect(30, 288, 151, 51) << "96-DPI";
        QTest::newRow("Italian 96") << 3 << 1.0f << QSize(490, 400) << QRect(246, 300, 121, 31)
                                    << QRect(30, 286, 151, 51) << "96-DPI";
        QTest::newRow("Spanish 96") << 4 << 1.0f << QSize(490, 400) << QRect(276, 300, 91, 31)
                                    << QRect(30, 288, 151, 51) << "96-DPI";
        QTest::newRow("English 1.25") << 0 << 1.25f << QSize(612, 500) << QRect(345, 375, 113, 38)
                                      << QRect(37, 375, 188, 36) << "125-DPI";
        QTest::newRow("English 1.1, no folder") << 0 << 1.1f << QSize(539, 440) << QRect(303, 330, 100, 34)
                                                << QRect(33, 330, 166, 31) << "";
    }

    void announcementLayout()
    {
        QFETCH(int, code);
        QFETCH(float, scale);
        QFETCH(QSize, size);
        QFETCH(QRect, update);
        QFETCH(QRect, link);
        QFETCH(QString, folder);
        SetLanguageFlags(code);
        DpiScale = scale;
        MinorUpdateFound = true;
        MajorUpdateFound = false;
        QShowUpdate show;
        QCOMPARE(show.size(), size);
        QCOMPARE(show.UpdateButton->geometry(), update);
        QCOMPARE(show.label_4->geometry(), link);
        if (folder.isEmpty()) {
            QCOMPARE(show.UpdateButton->styleSheet(), QString());
            QCOMPARE(show.label_3->styleSheet(), QString());
        } else {
            QVERIFY(show.UpdateButton->styleSheet().contains(folder + "/img_MediumButtonActive.png"));
            QVERIFY(show.CancelButton->styleSheet().contains(folder + "/img_MediumButton.png"));
            QVERIFY(show.label_3->styleSheet().contains(folder + "/logo.png"));
        }
    }

    // Cancel must close the window and finish it once even when the version file it removes does
    // not exist.
    void cancelWithoutVersionFile()
    {
        ::InitUpdateTempPaths();
        RemoveUpdateFile(UpdateTextPath);
        MinorUpdateFound = true;
        QShowUpdate show;
        show.show();
        QSignalSpy finished(&show, &QDialog::finished);
        QTest::mouseClick(show.CancelButton, Qt::LeftButton);
        QVERIFY(!show.isVisible());
        QCOMPARE(finished.size(), 1);
    }

    // The window: the check at construction, the Update buttons, one check at
    // a time, and no check while a worker runs.
    void windowAutomaticCheckAnnounces()
    {
        HttpsTestServer server(pki.server, pki.key);
        QVERIFY(server.listen());
        server.replies.insert("/Vantaclip.txt", ScriptedReply::Ok("1.0.0.1\n"));
        WriteSystemSettings(Settings(server.base()));
        BoxCloser boxes;
        // Building the window starts the automatic check, held in UpdateCheck until that check
        // ends.
        VideoRepairWindow window;
        QVERIFY(window.UpdateCheck);
        QTRY_VERIFY(window.UpdateCheck && window.UpdateCheck->Announcement()
                    && window.UpdateCheck->Announcement()->isVisible());
        QCOMPARE(boxes.texts, QStringList());
        QTest::mouseClick(window.UpdateCheck->Announcement()->CancelButton, Qt::LeftButton);
        QTRY_VERIFY(!window.UpdateCheck);
    }

    // An automatic check that fails logs a warning and opens no box.
    void windowAutomaticCheckFailsSilently()
    {
        HttpsTestServer server(pki.server, pki.key);
        QVERIFY(server.listen());
        server.replies.insert("/Vantaclip.txt", ScriptedReply::Status(500, "Internal Server Error"));
        WriteSystemSettings(Settings(server.base()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The update check failed: .*500"));
        BoxCloser boxes;
        VideoRepairWindow window;
        QTRY_VERIFY(!window.UpdateCheck);
        QCOMPARE(boxes.texts, QStringList());
    }

    // A manual check's answers open over the window, not at the screen's corner.
    void windowManualCheckBoxesCentred()
    {
        HttpsTestServer server(pki.server, pki.key);
        QVERIFY(server.listen());
        server.replies.insert("/Vantaclip.txt", ScriptedReply::Status(500, "Internal Server Error"));
        WriteSystemSettings(Settings(server.base()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The update check failed"));
        VideoRepairWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The startup check must end first, so that the boxes below come only from onUpdateWizard.
        QTRY_VERIFY(!window.UpdateCheck);
        const QPoint centre = window.frameGeometry().center();
        // A few pixels of a window frame aside (the offscreen platform adds one).
        const int near = 6;

        BoxCloser boxes;
        // The failure is told in the program's own box, expected near the window's centre.
        window.onUpdateWizard();
        QTRY_VERIFY(!window.UpdateCheck);
        QCOMPARE(boxes.ownTexts.size(), 1);
        QVERIFY(boxes.ownTexts.first().startsWith("The update check failed.\nThe server answered 500"));
        QVERIFY2((boxes.ownCentres.first() - centre).manhattanLength() <= near,
                 qPrintable(QStringLiteral("box %1,%2 window %3,%4")
                                .arg(boxes.ownCentres.first().x())
                                .arg(boxes.ownCentres.first().y())
                                .arg(centre.x())
                                .arg(centre.y())));

        // A second manual check, now with no update, opens a toolkit box. centres holds both
        // boxes, which is why its size is 2.
        server.replies.insert("/Vantaclip.txt", ScriptedReply::Ok("1.0.0.0\n"));
        window.onUpdateWizard();
        QTRY_VERIFY(!window.UpdateCheck);
        QCOMPARE(boxes.texts.last(), QStringLiteral("No update available"));
        QCOMPARE(boxes.centres.size(), 2);
        QVERIFY((boxes.centres.last() - centre).manhattanLength() <= near);
    }

    // A newer version announced while a repair runs: its Update waits for
    // the run's end, and says so.
    void windowAnnouncementWaitsForTheRun()
    {
        HttpsTestServer server(pki.server, pki.key);
        QVERIFY(server.listen());
        // Answered late, when the run is under way.
        server.replies.insert("/Vantaclip.txt", ScriptedReply::Ok("1.0.0.1\n").delayed(300));
        WriteSystemSettings(Settings(server.base()));
        QTemporaryDir files;
        const QString video = MakeFile(files.filePath("clip.mp4"));

        // The worker waits at its first file until the test lets it go.
        QSemaphore fileTaken, release;
        VideoRepairWindow window;
        window.show();
        // DirectConnection runs the lambda in the worker's thread, so the worker blocks at its
        // first status message until release, for up to 20 seconds.
        QObject::connect(&window.Engine(), &ThreadVideoRepair::WriteProcessingStatus, &window.Engine(),
                         [&](QString) {
                             fileTaken.release();
                             release.tryAcquire(1, 20000);
                         },
                         Qt::DirectConnection);
        AddFiles(window, {video});
        window.OnRepairMOVFiles();
        // The event loop keeps running while the test waits, so the window and the check go on
        // working.
        while (!fileTaken.tryAcquire(1, 10))
            QCoreApplication::processEvents();
        QTRY_VERIFY(window.UpdateCheck && window.UpdateCheck->Announcement()
                    && window.UpdateCheck->Announcement()->isVisible());
        QShowUpdate* show = window.UpdateCheck->Announcement();
        // While the run lasts, Update is disabled, the text ends with the waiting notice, and a
        // click starts no download.
        QVERIFY(show->RunActive());
        QVERIFY(!show->UpdateButton->isEnabled());
        QVERIFY(show->textEdit->toPlainText().endsWith(QShowUpdate::RunWaitText()));
        QTest::mouseClick(show->UpdateButton, Qt::LeftButton);
        QVERIFY(!show->Download());

        // The run ends (its completion notice is closed): Update is offered.
        ModalCloserExcept notices(show);
        // Lets the worker go; the thread's end is awaited, then the announcement offers Update
        // with the plain text.
        release.release();
        QVERIFY(window.Engine().wait(30000));
        QTRY_VERIFY(!show->RunActive());
        QVERIFY(show->UpdateButton->isEnabled());
        QCOMPARE(show->textEdit->toPlainText(),
                 QStringLiteral("A new update 1.0.0.1 is available. Click Update to proceed further."));
        QTest::mouseClick(show->CancelButton, Qt::LeftButton);
        QTRY_VERIFY(!window.UpdateCheck);
    }

    // Two clicks during the automatic check start nothing new: that check answers as a manual one,
    // with one box from one request, and leaves no QCheckUpdate behind.
    void windowManualCheckOneAtATime()
    {
        HttpsTestServer server(pki.server, pki.key);
        QVERIFY(server.listen());
        server.replies.insert("/Vantaclip.txt", ScriptedReply::Ok("1.0.0.0\n"));
        WriteSystemSettings(Settings(server.base()));
        BoxCloser boxes;
        VideoRepairWindow window;
        QPointer<QCheckUpdate> automatic = window.UpdateCheck;
        // Pressed while the automatic check runs: that check reports.
        QTest::mouseClick(window.findChild<QPushButton*>("UpdateBtn_1"), Qt::LeftButton);
        QTest::mouseClick(window.findChild<QPushButton*>("UpdateBtn_1"), Qt::LeftButton);
        QCOMPARE(window.UpdateCheck.data(), automatic.data());
        QTRY_VERIFY(!window.UpdateCheck);
        QCOMPARE(boxes.texts, QStringList{"No update available"});
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(window.findChildren<QCheckUpdate*>().size(), 0);

        // A later press starts a check of its own.
        QTest::mouseClick(window.findChild<QPushButton*>("UpdateBtn_2"), Qt::LeftButton);
        // After the first check has ended, a click starts a fresh check and a second request.
        QVERIFY(window.UpdateCheck);
        QTRY_VERIFY(!window.UpdateCheck);
        QCOMPARE(boxes.texts.size(), 2);
        QCOMPARE(server.requests.size(), 2);
        QCOMPARE(ReportNoUpdate, false);
    }

    // An http address makes the startup check fail at once. With RepairRunning set, onUpdateWizard
    // then starts nothing, leaves the manual flag cleared, and both Update buttons are expected to
    // be disabled.
    void windowNoCheckWhileWorkerRuns()
    {
        WriteSystemSettings(Settings("http://127.0.0.1/"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The update check failed"));
        VideoRepairWindow window;
        QTRY_VERIFY(!window.UpdateCheck);
        RepairRunning = true;
        window.onUpdateWizard();
        QVERIFY(!window.UpdateCheck);
        QCOMPARE(ReportNoUpdate, false);
        QVERIFY(!window.findChild<QPushButton*>("UpdateBtn_1")->isEnabled());
        QVERIFY(!window.findChild<QPushButton*>("UpdateBtn_2")->isEnabled());
        RepairRunning = false;
    }
};

VR_TEST_MAIN(TestCheck)
#include "tst_check.moc"
