// The stop, exit and confirmation dialogs alone: layouts per language and
// scale, texts, every way out and the answers it leaves; the drag every
// dialog shares; the dialogs the main window's wiring creates.
#include "DialogTestSupport.h"
#include "TestEnvironment.h"
#include "app/VideoRepairWindow.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/AdvanceRepairDialogs.h"
#include "dialogs/MessageDialogs.h"
#include "dialogs/QuestionDialogs.h"
#include "dialogs/SaveDlgClass.h"

#include <QtTest>
#include <memory>

// Qt Test class for StopDlg, CloseApplicationDlg and ConfirmDlg, for the drag that every frameless
// dialog shares, and for the dialogs VideoRepairWindow builds. The TestEnvironment is accepted but
// not kept.
class TestQuestions : public QObject
{
    Q_OBJECT

public:
    explicit TestQuestions(TestEnvironment&) {}

private slots:
    // Runs before every test function and row. It resets to base DPI and English and sets the
    // three answer globals to known values, so each waysOut row starts from the same state.
    void init()
    {
        qputenv("VIDEOREPAIR_DPI", "96");
        SetLanguageFlags(0);
        ExitAnswer.clear();
        ConfirmYes = false;
        ConfirmClosed = false;
    }

    void cleanup()
    {
        qunsetenv("VIDEOREPAIR_DPI");
        SetLanguageFlags(0);
    }

    // Each row gives the language code and the OkBtn_2 (Yes), OkBtn (No), question, warning and
    // label rects at 96 DPI. German, French, Italian and Spanish use the smaller 88x25 buttons.
    void stopLayout_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QRect>("yes");
        QTest::addColumn<QRect>("no");
        QTest::addColumn<QRect>("question");
        QTest::addColumn<QRect>("warning");
        QTest::addColumn<QRect>("label");
        const QRect yes(290, 135, 90, 26), no(390, 135, 90, 26), yesSmall(290, 135, 88, 25), noSmall(390, 135, 88, 25);
        QTest::newRow("English") << 0 << yes << no << QRect(130, 30, 301, 41) << QRect(130, 80, 341, 41)
                                 << QRect(160, 40, 281, 41);
        QTest::newRow("German") << 1 << yesSmall << noSmall << QRect(130, 30, 301, 41) << QRect(130, 80, 341, 41)
                                << QRect(160, 40, 281, 41);
        QTest::newRow("French") << 2 << yesSmall << noSmall << QRect(130, 30, 350, 41) << QRect(130, 80, 361, 41)
                                << QRect(160, 40, 320, 41);
        QTest::newRow("Italian") << 3 << yesSmall << noSmall << QRect(130, 30, 301, 41) << QRect(130, 80, 341, 41)
                                 << QRect(160, 40, 281, 41);
        QTest::newRow("Spanish") << 4 << yesSmall << noSmall << QRect(130, 30, 301, 41) << QRect(130, 80, 341, 41)
                                 << QRect(160, 40, 281, 41);
        QTest::newRow("Japanese") << 5 << yes << no << QRect(130, 30, 301, 41) << QRect(130, 80, 341, 41)
                                  << QRect(160, 40, 281, 41);
        QTest::newRow("Chinese") << 6 << yes << no << QRect(130, 30, 301, 41) << QRect(130, 80, 341, 41)
                                 << QRect(160, 40, 281, 41);
        QTest::newRow("Korean") << 7 << yes << no << QRect(130, 30, 301, 41) << QRect(130, 80, 341, 41)
                                << QRect(160, 40, 281, 41);
        // Code 9 matches no table and gets the English rects.
        QTest::newRow("no language") << 9 << yes << no << QRect(130, 30, 301, 41) << QRect(130, 80, 341, 41)
                                     << QRect(160, 40, 281, 41);
    }

    // OkBtn_2 is the Yes button and OkBtn the No button, as texts confirms. Every rect outside the
    // data columns is the same for all languages.
    void stopLayout()
    {
        QFETCH(int, code);
        QFETCH(QRect, yes);
        QFETCH(QRect, no);
        QFETCH(QRect, question);
        QFETCH(QRect, warning);
        QFETCH(QRect, label);
        SetLanguageFlags(code);
        StopDlg stop(nullptr);
        QCOMPARE(stop.size(), QSize(498, 174));
        QCOMPARE(stop.OkBtn_2->geometry(), yes);
        QCOMPARE(stop.OkBtn->geometry(), no);
        QCOMPARE(Rect(&stop, "label_2"), question);
        QCOMPARE(Rect(&stop, "label_6"), warning);
        QCOMPARE(Rect(&stop, "label"), label);
        QCOMPARE(Rect(&stop, "frame"), QRect(0, 1, 497, 173));
        QCOMPARE(Rect(&stop, "closeBtn"), QRect(445, 1, 41, 25));
        QCOMPARE(Rect(&stop, "label_4"), QRect(1, 123, 494, 48));
        QCOMPARE(stop.windowFlags() & Qt::SplashScreen, Qt::SplashScreen);
    }

    // Only the exit question's width depends on the language; every other rect in both dialogs is
    // fixed.
    void closeAndConfirmLayout_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("questionWidth");
        QTest::newRow("English") << 0 << 261;
        QTest::newRow("German") << 1 << 351;
        QTest::newRow("French") << 2 << 351;
        QTest::newRow("Italian") << 3 << 361;
        QTest::newRow("Spanish") << 4 << 361;
        QTest::newRow("Japanese") << 5 << 261;
        QTest::newRow("Chinese") << 6 << 261;
        QTest::newRow("Korean") << 7 << 261;
        QTest::newRow("no language") << 9 << 261;
    }

    void closeAndConfirmLayout()
    {
        QFETCH(int, code);
        QFETCH(int, questionWidth);
        SetLanguageFlags(code);
        CloseApplicationDlg exit(nullptr);
        QCOMPARE(exit.size(), QSize(494, 176));
        // For example, the German row expects QRect(120, 60, 351, 41).
        QCOMPARE(exit.label_2->geometry(), QRect(120, 60, questionWidth, 41));
        QCOMPARE(Rect(&exit, "YesBtn"), QRect(289, 140, 88, 25));
        QCOMPARE(Rect(&exit, "NoBtn"), QRect(389, 140, 88, 25));
        QCOMPARE(Rect(&exit, "frame"), QRect(1, 0, 493, 175));
        QVERIFY(exit.windowFlags().testFlag(Qt::FramelessWindowHint));
        // The exit dialog has no closeBtn, so Child returns null here.
        QVERIFY(!Child(&exit, "closeBtn"));

        ConfirmDlg confirm(nullptr);
        QCOMPARE(confirm.size(), QSize(498, 174));
        QCOMPARE(confirm.label->geometry(), QRect(120, 40, 361, 81));
        QCOMPARE(Rect(&confirm, "YesBtn"), QRect(290, 140, 88, 25));
        QCOMPARE(Rect(&confirm, "CancelBtn"), QRect(390, 140, 88, 25));
        QCOMPARE(Rect(&confirm, "closeBtn"), QRect(450, 1, 41, 25));
        QCOMPARE(confirm.windowFlags() & Qt::SplashScreen, Qt::SplashScreen);
        // The confirm label starts empty; callers fill in the question before showing it.
        QVERIFY(confirm.label->text().isEmpty());
    }

    // Sizes truncate after scaling. At 120 DPI, 498*1.25 = 622.5 gives 622 and 174*1.25 = 217.5
    // gives 217. At 105, the stop icon's x of 10 becomes 10.9 and truncates back to 10. ConfirmDlg
    // shares StopDlg's size in every row.
    void scaled_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("stop");
        QTest::addColumn<QSize>("exit");
        QTest::addColumn<QRect>("stopIcon");
        QTest::addColumn<bool>("sheets");
        QTest::newRow("96") << 96 << QSize(498, 174) << QSize(494, 176) << QRect(10, 2, 24, 24) << true;
        QTest::newRow("120") << 120 << QSize(622, 217) << QSize(617, 220) << QRect(12, 2, 30, 30) << true;
        QTest::newRow("144") << 144 << QSize(747, 261) << QSize(741, 264) << QRect(15, 3, 36, 36) << true;
        QTest::newRow("105, no image folder") << 105 << QSize(544, 190) << QSize(540, 192) << QRect(10, 2, 26, 26)
                                              << false;
    }

    void scaled()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, stop);
        QFETCH(QSize, exit);
        QFETCH(QRect, stopIcon);
        QFETCH(bool, sheets);
        qputenv("VIDEOREPAIR_DPI", QByteArray::number(dpi));
        StopDlg stopDialog(nullptr);
        CloseApplicationDlg exitDialog(nullptr);
        ConfirmDlg confirm(nullptr);
        QCOMPARE(stopDialog.size(), stop);
        QCOMPARE(exitDialog.size(), exit);
        QCOMPARE(confirm.size(), stop);
        QCOMPARE(Rect(&stopDialog, "label_3"), stopIcon);
        // The stop dialog has no YesBtn, so its OkBtn_2 stands in for it. In all three dialogs the
        // icons and Yes carry a sheet only when an image folder exists.
        for (QDialog* dialog : {static_cast<QDialog*>(&stopDialog), static_cast<QDialog*>(&exitDialog),
                                static_cast<QDialog*>(&confirm)}) {
            QCOMPARE(Child(dialog, "label_3")->styleSheet().isEmpty(), !sheets);
            QCOMPARE(Child(dialog, "label_5")->styleSheet().isEmpty(), !sheets);
            QCOMPARE(Child(dialog, "YesBtn") ? Child(dialog, "YesBtn")->styleSheet().isEmpty()
                                             : Child(dialog, "OkBtn_2")->styleSheet().isEmpty(),
                     !sheets);
        }
        if (sheets) {
            const QString folder = DpiImageFolder();
            QVERIFY(Child(&stopDialog, "label_5")->styleSheet().contains(folder + "Help.png"));
            QVERIFY(Child(&confirm, "label_5")->styleSheet().contains(folder + "Info.png"));
            QVERIFY(Child(&exitDialog, "NoBtn")->styleSheet().contains(folder + "No_select.png"));
        }
        // The title bands and the white strips stay without an image folder.
        QCOMPARE(Child(&stopDialog, "label_4")->styleSheet(), QStringLiteral("background-color:white;"));
    }

    // Checks the English texts at construction, then checks that a LanguageChange event restores
    // texts a caller overwrote.
    void texts()
    {
        StopDlg stop(nullptr);
        CloseApplicationDlg exit(nullptr);
        ConfirmDlg confirm(nullptr);
        QCOMPARE(Child<QLabel>(&stop, "label_2")->text(), QStringLiteral("Do you want to stop the current process?"));
        QCOMPARE(Child<QLabel>(&stop, "label_6")->text(),
                 QStringLiteral("You can't resume the process from this point. All the changes will be discarded. "));
        QCOMPARE(stop.OkBtn_2->text(), QStringLiteral("Yes"));
        QCOMPARE(stop.OkBtn->text(), QStringLiteral("No"));
        QCOMPARE(Child<QLabel>(&stop, "label_8")->text(), QStringLiteral("Vantaclip "));
        // The exit title reads "Exit" when built but "Exit " after a language change, so the two
        // code paths set different strings.
        QCOMPARE(Child<QLabel>(&exit, "label_8")->text(), QStringLiteral("Exit"));
        QCOMPARE(exit.label_2->text(), QStringLiteral("Are you sure you want to exit?"));
        QCOMPARE(Child<QPushButton>(&confirm, "YesBtn")->text(), QStringLiteral("Yes"));
        QCOMPARE(Child<QPushButton>(&confirm, "CancelBtn")->text(), QStringLiteral("No"));
        // Yes keeps black text in its disabled palette.
        QCOMPARE(stop.OkBtn_2->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(Qt::black));

        // A language change puts the dialogs' own texts back.
        exit.label_2->setText(QStringLiteral("Do you want to run advance repair first?"));
        confirm.label->setText(QStringLiteral("a question"));
        SendLanguageChange(&exit);
        SendLanguageChange(&confirm);
        SendLanguageChange(&stop);
        QCOMPARE(Child<QLabel>(&exit, "label_8")->text(), QStringLiteral("Exit "));
        QCOMPARE(exit.label_2->text(), QStringLiteral("Are you sure you want to exit?"));
        QCOMPARE(Child<QPushButton>(&exit, "YesBtn")->text(), QStringLiteral("Yes"));
        // The language change empties the confirm label, dropping the caller's question rather
        // than keeping it.
        QVERIFY(confirm.label->text().isEmpty());
        QCOMPARE(Child<QLabel>(&confirm, "label_8")->text(), QStringLiteral("Vantaclip "));
        QCOMPARE(stop.OkBtn->text(), QStringLiteral("No"));
        QCOMPARE(Child<QLabel>(&stop, "label_2")->text(), QStringLiteral("Do you want to stop the current process?"));
    }

    // Each row gives the values left by one way out. "ends" says whether the dialog hid itself.
    // Stop's Yes and No leave it open for the window's slots to hide, while its closeBtn and
    // Escape end it directly.
    void waysOut_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QString>("exitAnswer");
        QTest::addColumn<bool>("confirmYes");
        QTest::addColumn<bool>("confirmClosed");
        // Earlier answers: ExitAnswer "YesBtn", ConfirmYes true, ConfirmClosed false.
        QTest::newRow("stop Yes: the window's slot ends it") << "stop" << "OkBtn_2" << false << "YesBtn" << true << false;
        QTest::newRow("stop No: the window's slot ends it") << "stop" << "OkBtn" << false << "YesBtn" << true << false;
        QTest::newRow("stop close button") << "stop" << "closeBtn" << true << "YesBtn" << true << false;
        QTest::newRow("stop Escape") << "stop" << "escape" << true << "YesBtn" << true << false;
        QTest::newRow("exit Yes") << "exit" << "YesBtn" << true << "YesBtn" << true << false;
        QTest::newRow("exit No") << "exit" << "NoBtn" << true << "NoBtn" << true << false;
        // Escape on the exit dialog empties ExitAnswer instead of keeping the earlier "YesBtn".
        QTest::newRow("exit Escape stays") << "exit" << "escape" << true << "" << true << false;
        QTest::newRow("confirm Yes") << "confirm" << "YesBtn" << true << "YesBtn" << true << false;
        // Only CancelBtn clears ConfirmYes. The close button and Escape set ConfirmClosed and
        // leave ConfirmYes true.
        QTest::newRow("confirm No") << "confirm" << "CancelBtn" << true << "YesBtn" << false << false;
        QTest::newRow("confirm close button") << "confirm" << "closeBtn" << true << "YesBtn" << true << true;
        QTest::newRow("confirm Escape as close button") << "confirm" << "escape" << true << "YesBtn" << true << true;
    }

    void waysOut()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, way);
        QFETCH(bool, ends);
        QFETCH(QString, exitAnswer);
        QFETCH(bool, confirmYes);
        QFETCH(bool, confirmClosed);
        std::unique_ptr<QDialog> box;
        if (dialog == "stop")
            box.reset(new StopDlg(nullptr));
        else if (dialog == "exit")
            box.reset(new CloseApplicationDlg(nullptr));
        else
            box.reset(new ConfirmDlg(nullptr));
        // Two uses in a row, each from the same earlier answers.
        for (int use = 0; use < 2; ++use) {
            ExitAnswer = QStringLiteral("YesBtn");
            ConfirmYes = true;
            ConfirmClosed = false;
            bool stayedOpen = false;
            // Once the click or Escape is handled, the callback checks whether the dialog is still
            // visible. If it is, the callback hides it so the exec can return; that visibility is
            // what "ends" compares.
            const bool ended = ExecWith(box.get(), [&] {
                if (way == "escape")
                    PressEscape(box.get());
                else
                    Child<QPushButton>(box.get(), way.toLatin1().constData())->click();
                stayedOpen = box->isVisible();
                if (stayedOpen)
                    box->hide(); // what the window's slots do
            });
            QVERIFY(ended);
            QCOMPARE(!stayedOpen, ends);
            QVERIFY(box->isHidden());
            QCOMPARE(ExitAnswer, exitAnswer);
            QCOMPARE(ConfirmYes, confirmYes);
            QCOMPARE(ConfirmClosed, confirmClosed);
        }
    }

    // Slots connected to OkBtn_2 and OkBtn each run once per click. The closeBtn ends the dialog
    // without running either slot, so the counts stay at 1.
    void stopButtonsReachTheWindowSlots()
    {
        StopDlg stop(nullptr);
        int yes = 0, no = 0;
        connect(stop.OkBtn_2, &QPushButton::clicked, &stop, [&] {
            ++yes;
            stop.hide();
        });
        connect(stop.OkBtn, &QPushButton::clicked, &stop, [&] {
            ++no;
            stop.hide();
        });
        QVERIFY(ExecWith(&stop, [&] { stop.OkBtn_2->click(); }));
        QVERIFY(ExecWith(&stop, [&] { stop.OkBtn->click(); }));
        QVERIFY(ExecWith(&stop, [&] { Child<QPushButton>(&stop, "closeBtn")->click(); }));
        QCOMPARE(yes, 1);
        QCOMPARE(no, 1);
    }

    // Every dialog is dragged by its label_8. Stop is also dragged by its frame and About by its
    // panel, since any point that isn't a button drags.
    void dragFromAnyPointButAButton_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("grab");
        for (const char* name : {"stop", "exit", "confirm", "save", "advance", "sample", "about"})
            QTest::newRow(name) << name << "label_8";
        QTest::newRow("stop, by its frame") << "stop" << "frame";
        QTest::newRow("about, by its panel") << "about" << "frame";
    }

    void dragFromAnyPointButAButton()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, grab);
        std::unique_ptr<QDialog> box;
        if (dialog == "stop")
            box.reset(new StopDlg(nullptr));
        else if (dialog == "exit")
            box.reset(new CloseApplicationDlg(nullptr));
        else if (dialog == "confirm")
            box.reset(new ConfirmDlg(nullptr));
        else if (dialog == "save")
            box.reset(new SaveDlgClass(nullptr));
        else if (dialog == "advance")
            box.reset(new AdvancedRepairDlg(nullptr, QString()));
        else if (dialog == "sample")
            box.reset(new ReferenceFileDlg(nullptr, QString()));
        else
            box.reset(new AboutDlg(nullptr));
        // Shown at a known place and waited on, so the positions read before and after the drag
        // are real window positions.
        box->move(100, 100);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QWidget* handle = Child(box.get(), grab.toLatin1().constData());
        // For About, the label_8 row grabs LabelPixmap instead.
        if (dialog == "about" && grab == "label_8")
            handle = Child(box.get(), "LabelPixmap");
        QVERIFY(handle);
        const QPoint start = box->pos();
        // Presses at (3,3) inside the handle and moves the mouse by (40,25); the window should
        // follow by that offset.
        Drag(handle, QPoint(3, 3), QPoint(40, 25));
        // The offscreen platform places splash windows a frame margin off
        // the point asked for; the drag itself follows the mouse.
        const QPoint moved = box->pos();
        // A Manhattan tolerance of 4 pixels allows for the platform's frame margin; on failure the
        // message prints where the window ended.
        QVERIFY2((moved - (start + QPoint(40, 25))).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(moved.x()).arg(moved.y())));
        // A press on a button is the button's own.
        auto* button = box->findChild<QPushButton*>();
        QVERIFY(button);
        // The first QPushButton found is pressed and dragged the same way, and the window must not
        // move.
        Drag(button, QPoint(2, 2), QPoint(30, 30));
        QCOMPARE(box->pos(), moved);
    }

    // The inner scope lets the check after it see what destroying the window does to the global
    // ReferenceFileDialog.
    void wiringCreatesTheDialogs()
    {
        {
            VideoRepairWindow window;
            QVERIFY(window.StopDialog && window.SaveDialog && window.ConfirmDialog && window.CloseApplicationDialog
                    && window.AboutDialog && ReferenceFileDialog);
            // Stop, Save, Exit and About are children of the window, while the confirm and sample
            // dialogs are built without a parent.
            QCOMPARE(window.StopDialog->parentWidget(), &window);
            QCOMPARE(window.SaveDialog->parentWidget(), &window);
            QCOMPARE(window.CloseApplicationDialog->parentWidget(), &window);
            QCOMPARE(window.AboutDialog->parentWidget(), &window);
            QVERIFY(!window.ConfirmDialog->parentWidget());
            QVERIFY(!ReferenceFileDialog->parentWidget());
            // Wiring makes no advance dialog and records no file, and the sample dialog starts
            // with Repair and its checkbox disabled.
            QVERIFY(!window.AdvancedRepairDialog);
            QVERIFY(AdvanceRepairFile.isEmpty());
            QVERIFY(!ReferenceFileDialog->RefRepairBtn->isEnabled());
            QVERIFY(!ReferenceFileDialog->refe_CheckBox->isEnabled());
            // The About dialog is the last child the wiring made.
            const QList<AboutDlg*> about = window.findChildren<AboutDlg*>(Qt::FindDirectChildrenOnly);
            // Exactly one AboutDlg is a direct child of the window.
            QCOMPARE(about.size(), 1);
            QVERIFY(window.StopDialog->isHidden() && window.AboutDialog->isHidden());
        }
        // Once the window is destroyed the global is null again, so nothing is left pointing at a
        // deleted sample dialog.
        QVERIFY(!ReferenceFileDialog);
    }
};

VR_TEST_MAIN(TestQuestions)
#include "tst_questions.moc"
