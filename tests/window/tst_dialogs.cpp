// The message dialogs' layouts per language and scale, their texts and the
// window's geometry at 144 DPI.
#include "TestEnvironment.h"
#include "WindowTestSupport.h"
#include "common/Language.h"

#include <QtTest>

class TestDialogs : public QObject
{
    Q_OBJECT

public:
    explicit TestDialogs(TestEnvironment&) {}

private slots:
    void cleanup()
    {
        qunsetenv("VIDEOREPAIR_DPI");
        SetLanguageFlags(0);
    }

    void layoutPerLanguage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QRect>("message");
        QTest::addColumn<QRect>("ok");
        QTest::addColumn<QRect>("finishText");
        QTest::addColumn<QRect>("finishOk");
        QTest::newRow("English") << 0 << QRect(130, 60, 321, 61) << QRect(390, 140, 90, 26)
                                 << QRect(130, 70, 261, 21) << QRect(395, 140, 90, 26);
        QTest::newRow("German") << 1 << QRect(130, 60, 321, 61) << QRect(390, 140, 88, 25)
                                << QRect(130, 70, 351, 21) << QRect(395, 140, 88, 25);
        QTest::newRow("French") << 2 << QRect(130, 60, 321, 61) << QRect(390, 140, 88, 26)
                                << QRect(130, 60, 341, 41) << QRect(395, 140, 88, 25);
        QTest::newRow("Italian") << 3 << QRect(130, 60, 361, 61) << QRect(390, 140, 88, 26)
                                 << QRect(130, 70, 361, 21) << QRect(395, 140, 90, 26);
        QTest::newRow("Spanish") << 4 << QRect(130, 60, 361, 61) << QRect(390, 140, 90, 26)
                                 << QRect(130, 70, 361, 21) << QRect(395, 140, 88, 26);
        QTest::newRow("Japanese") << 5 << QRect(130, 60, 321, 61) << QRect(390, 140, 90, 26)
                                  << QRect(130, 70, 261, 21) << QRect(395, 140, 90, 26);
        QTest::newRow("no language") << 9 << QRect(130, 60, 321, 61) << QRect(390, 140, 90, 26)
                                     << QRect(130, 70, 261, 21) << QRect(395, 140, 90, 26);
    }

    void layoutPerLanguage()
    {
        QFETCH(int, code);
        QFETCH(QRect, message);
        QFETCH(QRect, ok);
        QFETCH(QRect, finishText);
        QFETCH(QRect, finishOk);
        qputenv("VIDEOREPAIR_DPI", "96");
        SetLanguageFlags(code);
        ReferenceRepairedDlg box;
        repairFinishDialog finish;
        QCOMPARE(box.size(), QSize(498, 174));
        QCOMPARE(box.findChild<QWidget*>("label_2")->geometry(), message);
        QCOMPARE(box.findChild<QWidget*>("OkBtn")->geometry(), ok);
        QCOMPARE(finish.findChild<QWidget*>("repairedLabl")->geometry(), finishText);
        QCOMPARE(finish.findChild<QWidget*>("OkBtn")->geometry(), finishOk);
        QCOMPARE(box.windowFlags() & Qt::SplashScreen, Qt::SplashScreen);
        QVERIFY(finish.windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    void scaled_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("images");
        QTest::newRow("96") << 96 << QSize(498, 174) << true;
        QTest::newRow("120") << 120 << QSize(622, 217) << true;
        QTest::newRow("144") << 144 << QSize(747, 261) << true;
        QTest::newRow("105, no image folder") << 105 << QSize(544, 190) << false;
    }

    void scaled()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        QFETCH(bool, images);
        qputenv("VIDEOREPAIR_DPI", QByteArray::number(dpi));
        ReferenceRepairedDlg box;
        repairFinishDialog finish;
        QCOMPARE(box.size(), size);
        QCOMPARE(finish.size(), size);
        QCOMPARE(box.findChild<QWidget*>("OkBtn")->styleSheet().isEmpty(), !images);
        QCOMPARE(finish.findChild<QWidget*>("label_2")->styleSheet().isEmpty(), !images);
    }

    void texts()
    {
        ReferenceRepairedDlg box;
        repairFinishDialog finish;
        QCOMPARE(box.findChild<QLabel*>("label_2")->text(), QStringLiteral("Video file repaired successfully!"));
        QCOMPARE(box.findChild<QLabel*>("label_8")->text(), QStringLiteral("Vantaclip "));
        QCOMPARE(box.findChild<QPushButton*>("OkBtn")->text(), QStringLiteral("OK"));
        QCOMPARE(finish.findChild<QLabel*>("repairedLabl")->text(), QStringLiteral(" Repair process completed."));
        // A caller's message gives way to the default at a language change.
        box.findChild<QLabel*>("label_2")->setText("something else");
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&box, &change);
        QCOMPARE(box.findChild<QLabel*>("label_2")->text(), QStringLiteral("Video file repaired successfully!"));
        // OK and the close button end the dialog.
        for (const char* name : {"OkBtn", "closeBtn"}) {
            QTimer::singleShot(0, [&] { finish.findChild<QPushButton*>(name)->click(); });
            finish.exec();
            QVERIFY(finish.isHidden());
        }
    }

    void windowAt144Dpi()
    {
        qputenv("VIDEOREPAIR_DPI", "144");
        SetLanguageFlags(0);
        VideoRepairWindow window;
        QCOMPARE(window.AddFileImageBtn->geometry(), QRect(478, 120, 211, 211));
        QCOMPARE(window.FileList->geometry(), QRect(33, 330, 1207, 450));
    }
};

VR_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
