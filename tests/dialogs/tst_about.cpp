// The About dialog alone: layouts per language and scale, the title band,
// the operating-system names from os-release fixtures and uname, the support
// link made safe, the licence documents, the product version.
#include "DialogTestSupport.h"
#include "TestEnvironment.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "dialogs/AboutDlg.h"
#include "platform/SystemInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/utsname.h>

// Before each test, init pins DPI 96, English, a Debian os-release fixture, and stubs that record
// opened links and shown messages; each test then builds a fresh AboutDlg from that state.
class TestAbout : public QObject
{
    Q_OBJECT

public:
    explicit TestAbout(TestEnvironment& environment) : env(environment) {}

private:
    TestEnvironment& env;
    // Holds the os-release fixtures; it lives as long as the test object, so a fixture path stays
    // valid across tests.
    QTemporaryDir fixtures;
    // URLs passed to the OpenLink stub, cleared by init before every test.
    QList<QUrl> opened;
    // Texts passed to the ShowDialogMessage stub, cleared by init before every test.
    QStringList messages;

    QString osRelease(const QByteArray& text)
    {
        // One counter for the whole run gives every fixture its own file name, so a fixture whose
        // path is still set is never overwritten.
        static int n = 0;
        const QString path = fixtures.filePath(QStringLiteral("os-release-%1").arg(++n));
        QFile file(path);
        // The file is closed when it goes out of scope at return, so its text is complete before a
        // dialog reads the path.
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return path;
    }

    // Expected names for the fallback rows, read from the kernel: sysname and release.
    static platform::SystemNames Uname()
    {
        struct utsname info;
        uname(&info);
        return {QString::fromLocal8Bit(info.sysname), QString::fromLocal8Bit(info.release)};
    }

    // Finds the title by its text "About", not by object name; separatorsAfterALanguageChange
    // expects that text even after switching to German.
    static QLabel* TitleText(AboutDlg& dialog)
    {
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (label->text() == QLatin1String("About"))
                return label;
        return nullptr;
    }

    // Both sides are brought to one pixel format, so the comparison checks pixels and not storage
    // formats.
    static QImage Image(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

private slots:
    void init()
    {
        // UpdateDpiScale reads this variable, as scaled shows, so every test starts at scale 1.
        qputenv("VIDEOREPAIR_DPI", "96");
        env.writeUserSettings("[General]\nLanguageType=0\n");
        SetLanguageFlags(0);
        UpdateDpiScale();
        platform::OsReleasePath = osRelease("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION=\"12 (bookworm)\"\n");
        opened.clear();
        messages.clear();
        // Links and messages are recorded instead of opening a browser or a message box.
        AboutDlg::OpenLink = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        ShowDialogMessage = [this](QWidget*, const QString& message) { messages << message; };
    }

    // Undoes the language, DPI and os-release overrides so they do not leak into later tests.
    void cleanup()
    {
        qunsetenv("VIDEOREPAIR_DPI");
        SetLanguageFlags(0);
        platform::OsReleasePath.clear();
    }

    void layout_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QRect>("heading");
        QTest::addColumn<QRect>("line");
        QTest::addColumn<QRect>("os");
        QTest::addColumn<QRect>("support");
        QTest::addColumn<QRect>("close");
        QTest::newRow("English") << 0 << QRect(24, 70, 141, 16) << QRect(162, 80, 200, 1) << QRect(115, 185, 266, 16)
                                 << QRect(24, 239, 181, 22) << QRect(200, 281, 83, 26);
        QTest::newRow("German") << 1 << QRect(24, 70, 145, 20) << QRect(170, 80, 190, 1) << QRect(140, 185, 235, 16)
                                << QRect(24, 239, 300, 22) << QRect(210, 281, 83, 26);
        QTest::newRow("French") << 2 << QRect(24, 70, 400, 20) << QRect(205, 80, 160, 1) << QRect(120, 185, 255, 16)
                                << QRect(24, 239, 270, 22) << QRect(211, 281, 83, 26);
        QTest::newRow("Italian") << 3 << QRect(24, 70, 180, 20) << QRect(140, 80, 210, 1) << QRect(120, 185, 250, 16)
                                 << QRect(24, 239, 300, 22) << QRect(211, 281, 83, 26);
        QTest::newRow("Spanish") << 4 << QRect(24, 70, 220, 20) << QRect(185, 80, 180, 1) << QRect(120, 185, 250, 16)
                                 << QRect(24, 239, 195, 22) << QRect(204, 281, 83, 26);
        QTest::newRow("Japanese") << 5 << QRect(24, 70, 141, 16) << QRect(122, 80, 240, 1) << QRect(115, 185, 266, 16)
                                  << QRect(24, 239, 181, 22) << QRect(200, 281, 83, 26);
        QTest::newRow("Chinese") << 6 << QRect(24, 70, 141, 20) << QRect(95, 80, 260, 1) << QRect(133, 185, 211, 16)
                                 << QRect(24, 239, 160, 31) << QRect(200, 281, 83, 26);
        QTest::newRow("Korean") << 7 << QRect(24, 70, 141, 24) << QRect(132, 80, 230, 1) << QRect(115, 185, 266, 16)
                                << QRect(24, 239, 181, 22) << QRect(200, 281, 83, 26);
        // Code 9 matches no language, and every expected rectangle equals the English row.
        QTest::newRow("no language") << 9 << QRect(24, 70, 141, 16) << QRect(162, 80, 200, 1)
                                     << QRect(115, 185, 266, 16) << QRect(24, 239, 181, 22) << QRect(200, 281, 83, 26);
    }

    void layout()
    {
        QFETCH(int, code);
        QFETCH(QRect, heading);
        QFETCH(QRect, line);
        QFETCH(QRect, os);
        QFETCH(QRect, support);
        QFETCH(QRect, close);
        SetLanguageFlags(code);
        AboutDlg dialog(nullptr);
        QCOMPARE(dialog.size(), QSize(602, 368));
        QCOMPARE(Rect(&dialog, "label_20"), heading);
        QCOMPARE(Rect(&dialog, "line1"), line);
        // The second separator keeps the first one's x and width 90 pixels lower, e.g. English y
        // 80 gives y 170.
        QCOMPARE(Rect(&dialog, "line2"), line.translated(0, 90));
        QCOMPARE(Rect(&dialog, "OSLabel"), os);
        QCOMPARE(Rect(&dialog, "SupportBtn"), support);
        QCOMPARE(Rect(&dialog, "CloseButton"), close);
        QCOMPARE(Rect(&dialog, "label_12").y(), 37);
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vantaclip"));
    }

    void scaled_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("copyrightY");
        QTest::addColumn<QString>("picture");
        // 120 DPI uses the 125-DPI image folder, where the picture file has a different name.
        QTest::newRow("96") << 96 << QSize(602, 368) << 30 << 37 << ":/images/96-DPI/img_About.png";
        QTest::newRow("120") << 120 << QSize(752, 460) << 37 << 46 << ":/images/125-DPI/about.png";
        QTest::newRow("144") << 144 << QSize(903, 552) << 45 << 55 << ":/images/144-DPI/img_About.png";
        // Sizes scale by dpi/96 and are cut down, e.g. 602 × 120 / 96 = 752.5 gives 752 and 30 ×
        // 105 / 96 ≈ 32.8 gives a band of 32.
        QTest::newRow("105, no image folder") << 105 << QSize(658, 402) << 32 << 40 << "";
    }

    void scaled()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        QFETCH(int, band);
        QFETCH(int, copyrightY);
        QFETCH(QString, picture);
        // The dialog uses the scale the main window computed.
        qputenv("VIDEOREPAIR_DPI", QByteArray::number(dpi));
        UpdateDpiScale();
        // Setting the variable back to 96 before building the dialog shows that its size comes
        // from the scale stored at the chosen DPI, not from the environment.
        qputenv("VIDEOREPAIR_DPI", "96");
        AboutDlg dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), size);
        QLabel* title = TitleText(dialog);
        QVERIFY(title);
        QCOMPARE(title->height(), band);
        QCOMPARE(Rect(&dialog, "label_12").y(), copyrightY);
        auto* pixmap = Child<QLabel>(&dialog, "LabelPixmap");
        // Without an image folder the pictures stay empty and the buttons get no style sheet.
        if (picture.isEmpty()) {
            QVERIFY(pixmap->pixmap().isNull());
            QVERIFY(Child<QLabel>(&dialog, "line1")->pixmap().isNull());
            QVERIFY(Child(&dialog, "CloseButton")->styleSheet().isEmpty());
            QVERIFY(Child(&dialog, "LicenseButton")->styleSheet().isEmpty());
        } else {
            QCOMPARE(Image(pixmap->pixmap()), Image(QPixmap(picture)));
            QVERIFY(Child(&dialog, "LicenseButton")->styleSheet().contains("img_BigButtonActive.png"));
        }
        // Title band, picture and panel fill the grey border's inside.
        QCOMPARE(title->mapTo(&dialog, QPoint(0, 0)).y(), 1);
        // One border pixel above the band and one below it, so at 96 DPI the picture starts at y
        // 32.
        QCOMPARE(pixmap->mapTo(&dialog, QPoint(0, 0)).y(), 1 + band + 1);
        // Recomputes the scale at 96 from the variable set above, for the tests that follow.
        UpdateDpiScale();
    }

    void systemInformation_data()
    {
        QTest::addColumn<QByteArray>("osRelease");
        QTest::addColumn<bool>("fromOsRelease");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::newRow("Debian") << QByteArray("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                                              "VERSION_ID=\"12\"\nVERSION=\"12 (bookworm)\"\n")
                                << true << "Debian GNU/Linux 12 (bookworm)" << "12 (bookworm)";
        QTest::newRow("escapes and single quotes")
            << QByteArray("PRETTY_NAME=\"My \\\"Best\\\" OS \\$HOME\"\nVERSION='1.0 \"x\"'\n") << true
            << "My \"Best\" OS $HOME" << "1.0 \"x\"";
        QTest::newRow("unquoted, comments") << QByteArray("# comment\nPRETTY_NAME=Plain\\ Linux\\ 7\nVERSION=7\n")
                                            << true << "Plain Linux 7" << "7";
        // A 5000-character name is cut to 200 characters; with no VERSION line the version is
        // empty.
        QTest::newRow("long name capped") << QByteArray("PRETTY_NAME=\"" + QByteArray(5000, 'x') + "\"\n") << true
                                          << QString(200, 'x') << "";
        // A six-character PRETTY_NAME is not used, and the dialog shows the uname names.
        QTest::newRow("6 characters: uname") << QByteArray("PRETTY_NAME=Debian\nVERSION=12\n") << false << "" << "";
        QTest::newRow("no name: uname") << QByteArray("VERSION=12\n") << false << "" << "";
        QTest::newRow("missing file: uname") << QByteArray() << false << "" << "";
    }

    void systemInformation()
    {
        QFETCH(QByteArray, osRelease);
        QFETCH(bool, fromOsRelease);
        QFETCH(QString, name);
        QFETCH(QString, version);
        // An empty row points at a file that is never created in the fixture folder.
        platform::OsReleasePath = osRelease.isEmpty() ? fixtures.filePath("absent") : this->osRelease(osRelease);
        AboutDlg dialog(nullptr);
        const platform::SystemNames expected = fromOsRelease ? platform::SystemNames{name, version} : Uname();
        QCOMPARE(Child<QLabel>(&dialog, "OSLabel")->text(), expected.name);
        QCOMPARE(Child<QLabel>(&dialog, "VersionLabel")->text(), expected.version);
        // Plain text shows quotes and markup from the file exactly as written.
        QCOMPARE(Child<QLabel>(&dialog, "OSLabel")->textFormat(), Qt::PlainText);
    }

    void supportLink_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::TextFormat>("format");
        QTest::newRow("web link") << "Merivon Support" << "https://support.merivon.example/en/vantaclip"
                                  << "<a href=\"https://support.merivon.example/en/vantaclip\">Merivon Support</a>"
                                  << Qt::RichText;
        // The name is HTML-escaped inside the anchor, so "<b>" shows as text.
        QTest::newRow("markup in the name") << "<b>Help</b> & more" << "http://x.example/"
                                            << "<a href=\"http://x.example/\">&lt;b&gt;Help&lt;/b&gt; &amp; more</a>"
                                            << Qt::RichText;
        // Rejected links (a quote, a javascript or file scheme, no host, empty) leave only the
        // name as plain text, with no anchor.
        QTest::newRow("quote in the link") << "Support" << "https://x.example/a\" onclick=\"b" << "Support"
                                           << Qt::PlainText;
        QTest::newRow("javascript") << "Support" << "javascript:alert(1)" << "Support" << Qt::PlainText;
        QTest::newRow("local file") << "Support" << "file:///etc/passwd" << "Support" << Qt::PlainText;
        QTest::newRow("no host") << "Support" << "https:///path" << "Support" << Qt::PlainText;
        QTest::newRow("empty values") << "" << "" << "" << Qt::PlainText;
        // A valid link with an empty name still makes an anchor, with empty text.
        QTest::newRow("link without a name") << "" << "https://x.example/" << "<a href=\"https://x.example/\"></a>"
                                             << Qt::RichText;
    }

    void supportLink()
    {
        QFETCH(QString, name);
        QFETCH(QString, link);
        QFETCH(QString, text);
        QFETCH(Qt::TextFormat, format);
        {
            // QSettings writes the file when it is destroyed at the end of this block, so the read
            // at 474 sees the full content; clear() drops the previous row's keys.
            QSettings user(env.userSettings(), QSettings::IniFormat);
            user.clear();
            user.setValue("LanguageType", 0);
            user.setValue("EN/SupportName", name);
            user.setValue("EN/SupportLink", link);
        }
        // The text QSettings produced is passed through writeUserSettings, the same path init uses
        // for its settings.
        env.writeUserSettings([&] {
            QFile file(env.userSettings());
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }());
        AboutDlg dialog(nullptr);
        auto* label = Child<QLabel>(&dialog, "SupportBtn");
        QCOMPARE(label->text(), text);
        QCOMPARE(label->textFormat(), format);
        if (format == Qt::RichText) {
            // Emitting the signal acts like a click on the link; the OpenLink stub should receive
            // exactly the configured URL.
            emit label->linkActivated(link);
            QCOMPARE(opened, QList<QUrl>{QUrl(link)});
        }
    }

    void supportLinkOfTheLanguage()
    {
        SetLanguageFlags(7);
        AboutDlg dialog(nullptr);
        // Korean (code 7) takes its own support name and link, with no per-language override
        // written since init.
        QCOMPARE(Child<QLabel>(&dialog, "SupportBtn")->text(),
                 QStringLiteral("<a href=\"https://support.merivon.example/ko/vantaclip\">Merivon 고객 지원</a>"));
    }

    void license_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("file");
        QTest::newRow("English") << 0 << "Eula_EN.pdf";
        QTest::newRow("German") << 1 << "Eula_DE.pdf";
        QTest::newRow("French") << 2 << "Eula_FR.pdf";
        QTest::newRow("Italian") << 3 << "Eula_IT.pdf";
        QTest::newRow("Spanish") << 4 << "Eula_ES.pdf";
        QTest::newRow("Japanese") << 5 << "Eula_JA.pdf";
        QTest::newRow("Chinese") << 6 << "Eula_CN.pdf";
        QTest::newRow("Korean") << 7 << "Eula_KO.pdf";
        QTest::newRow("no language") << 9 << "Eula_EN.pdf";
    }

    void license()
    {
        QFETCH(int, code);
        QFETCH(QString, file);
        // The build made every document.
        QFile built(QStringLiteral(VR_EULA_DIR "/") + file);
        QVERIFY(built.open(QIODevice::ReadOnly));
        // The PDF header and a minimum size reject an empty or stub document.
        QVERIFY(built.read(5) == "%PDF-");
        QVERIFY(built.size() > 2000);

        SetLanguageFlags(code);
        AboutDlg dialog(nullptr);
        // The dialog looks for the document next to the executable, so removing it there forces
        // the missing case.
        const QString path = QCoreApplication::applicationDirPath() + "/" + file;
        QFile::remove(path);
        Child<QPushButton>(&dialog, "LicenseButton")->click();
        QVERIFY(opened.isEmpty());
        // The same English text for every language row: the sentence, a line break, then the file
        // name.
        QCOMPARE(messages, QStringList{"The licence agreement could not be found.\n" + file});

        QVERIFY(QFile::copy(built.fileName(), path));
        Child<QPushButton>(&dialog, "LicenseButton")->click();
        // The copy is removed before comparing, so it does not stay behind if the comparison
        // fails.
        QFile::remove(path);
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        // The second click, with the document present, adds no message.
        QCOMPARE(messages.size(), 1);
    }

    void separatorsAfterALanguageChange()
    {
        AboutDlg dialog(nullptr);
        auto* line = Child<QLabel>(&dialog, "line1");
        // English, from init, uses the dot picture; after switching to German both separators use
        // the line picture, and line1 takes the German layout rectangle.
        QCOMPARE(Image(line->pixmap()), Image(QPixmap(":/images/96-DPI/img_Dot.png")));
        SetLanguageFlags(1);
        SendLanguageChange(&dialog);
        QCOMPARE(Image(line->pixmap()), Image(QPixmap(":/images/96-DPI/img_Line.png")));
        QCOMPARE(Image(Child<QLabel>(&dialog, "line2")->pixmap()), Image(QPixmap(":/images/96-DPI/img_Line.png")));
        QCOMPARE(Rect(&dialog, "line1"), QRect(170, 80, 190, 1));
        QVERIFY(TitleText(dialog));
        QCOMPARE(Child<QLabel>(&dialog, "label_17")->text(), QStringLiteral(VR_PRODUCT_VERSION));
        QCOMPARE(Child<QLabel>(&dialog, "SupportBtn")->text(),
                 QStringLiteral("<a href=\"https://support.merivon.example/de/vantaclip\">Merivon-Kundendienst</a>"));
    }

    void closeAndEscape()
    {
        AboutDlg dialog(nullptr);
        // Two rounds of Close, then Escape, run the same dialog instance four times; ExecWith
        // fails if the step never ran or the three-second guard had to end the run.
        for (int use = 0; use < 2; ++use) {
            QVERIFY(ExecWith(&dialog, [&] { Child<QPushButton>(&dialog, "CloseButton")->click(); }));
            QVERIFY(ExecWith(&dialog, [&] { PressEscape(&dialog); }));
        }
    }

    void oneProductVersion()
    {
        AboutDlg dialog(nullptr);
        QCOMPARE(Child<QLabel>(&dialog, "label_17")->text(), QStringLiteral(VR_PRODUCT_VERSION));
        // The Version key in both the system and the build settings files must equal the version
        // compiled into the dialog.
        for (const char* file : {VR_SYSTEM_SETTINGS, VR_BUILD_SETTINGS}) {
            QSettings settings(QString::fromUtf8(file), QSettings::IniFormat);
            QCOMPARE(settings.value("Version").toString(), QStringLiteral(VR_PRODUCT_VERSION));
        }
    }
};

VR_TEST_MAIN(TestAbout)
#include "tst_about.moc"
