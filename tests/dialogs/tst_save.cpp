// The save dialog alone: layouts per language and scale, every row of its
// state table as scripted clicks, the folder chooser's arguments.
#include "DialogTestSupport.h"
#include "TestEnvironment.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "dialogs/SaveDlgClass.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

class TestSave : public QObject
{
    Q_OBJECT

public:
    // The environment argument is accepted and not stored; nothing in these tests reads it.
    explicit TestSave(TestEnvironment&) {}

private:
    // These are the folders the stubbed chooser hands back, consumed front first, one per Browse
    // click. Once the list is empty the stub returns an empty string, which is the same answer a
    // "browse:" step with nothing after the colon produces.
    QStringList chooserAnswers;
    // Each stub call adds one entry of the form owner object name, caption and start folder joined
    // by '|'. This lets chooserArguments check all three arguments with a single string
    // comparison.
    QStringList chooserCalls;

    // The window's reset before each use.
    static void Reset(SaveDlgClass& dialog)
    {
        // This puts the widgets back to the source-location state: Browse off, the default choice
        // checked, the custom choice unchecked, an empty path box and Save on. SaveFolder is not
        // touched, which is why the "next use keeps the folder" row still expects /tmp/out after
        // its second reset.
        dialog.LocBrowse_Btn->setEnabled(false);
        dialog.defaultLoc->setChecked(true);
        dialog.customLoc->setChecked(false);
        dialog.RefPath_Edit->setText(QString());
        dialog.Save->setEnabled(true);
    }

private slots:
    void init()
    {
        // The DPI is pinned to 96 so every layout and states row sees the unscaled 494x177 window.
        // scaled() overrides it for its own rows, and cleanup removes it again.
        qputenv("VIDEOREPAIR_DPI", "96");
        SetLanguageFlags(0);
        chooserCalls.clear();
        chooserAnswers.clear();
        // The hook is assigned through the class, so it is one shared slot that Browse calls. It
        // is reinstalled before every test because the lambda captures this test object's answer
        // and call lists.
        SaveDlgClass::ChooseFolder = [this](QWidget* owner, const QString& caption, const QString& start) {
            // A null owner is recorded as an empty name, so the entry then starts with '|'.
            chooserCalls << QStringLiteral("%1|%2|%3").arg(owner ? owner->objectName() : QString(), caption, start);
            // takeFirst consumes each answer, so a second Browse gets the next queued folder, or
            // an empty string once the queue runs out.
            return chooserAnswers.isEmpty() ? QString() : chooserAnswers.takeFirst();
        };
    }

    void cleanup()
    {
        qunsetenv("VIDEOREPAIR_DPI");
        // The language flags are set back to 0 so that a language set in one layout row cannot
        // reach the next test.
        SetLanguageFlags(0);
    }

    // Each row pairs a language code with the expected geometry of the two location choices.
    // German, Italian and Spanish widen both choices to 401 pixels. French also moves the source
    // choice up to y 30 and makes it 41 high, with the custom choice 21 high. Codes 5 to 7 and 9
    // expect the English rectangles.
    void layout_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QRect>("source");
        QTest::addColumn<QRect>("custom");
        const QRect source(90, 40, 281, 21), custom(90, 70, 241, 17);
        const QRect wideSource(90, 40, 401, 21), wideCustom(90, 70, 401, 17);
        QTest::newRow("English") << 0 << source << custom;
        QTest::newRow("German") << 1 << wideSource << wideCustom;
        QTest::newRow("French") << 2 << QRect(90, 30, 401, 41) << QRect(90, 70, 401, 21);
        QTest::newRow("Italian") << 3 << wideSource << wideCustom;
        QTest::newRow("Spanish") << 4 << wideSource << wideCustom;
        QTest::newRow("Japanese") << 5 << source << custom;
        QTest::newRow("Chinese") << 6 << source << custom;
        QTest::newRow("Korean") << 7 << source << custom;
        QTest::newRow("no language") << 9 << source << custom;
    }

    // Only the two choices vary by row. Every other rectangle, the window size and the button and
    // label texts checked below are the same for every language code.
    void layout()
    {
        QFETCH(int, code);
        QFETCH(QRect, source);
        QFETCH(QRect, custom);
        SetLanguageFlags(code);
        SaveDlgClass dialog(nullptr);
        QCOMPARE(dialog.size(), QSize(494, 177));
        QCOMPARE(dialog.defaultLoc->geometry(), source);
        QCOMPARE(dialog.customLoc->geometry(), custom);
        QCOMPARE(dialog.LocBrowse_Btn->geometry(), QRect(380, 100, 101, 25));
        QCOMPARE(dialog.Save->geometry(), QRect(275, 136, 96, 29));
        // Cancel and the close button have no members on the dialog, so they are found by object
        // name; "cancle" is that object name as it stands.
        QCOMPARE(Rect(&dialog, "cancle"), QRect(383, 136, 96, 29));
        QCOMPARE(dialog.RefPath_Edit->geometry(), QRect(110, 100, 261, 25));
        QCOMPARE(Rect(&dialog, "closeBtn"), QRect(447, 1, 41, 25));
        // Every row, whatever its language, expects the Qt::SplashScreen window flag to be set.
        QCOMPARE(dialog.windowFlags() & Qt::SplashScreen, Qt::SplashScreen);
        // Built: source choice selected, Browse disabled.
        QVERIFY(dialog.defaultLoc->isChecked());
        QVERIFY(!dialog.LocBrowse_Btn->isEnabled());
        QCOMPARE(dialog.Save->text(), QStringLiteral("Save"));
        QCOMPARE(dialog.Save->palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::white));
        QCOMPARE(dialog.LocBrowse_Btn->text(), QStringLiteral("Browse"));
        QCOMPARE(Child<QPushButton>(&dialog, "cancle")->text(), QStringLiteral("Cancel"));
        QCOMPARE(Child<QLabel>(&dialog, "label_8")->text(), QStringLiteral("Vantaclip "));
    }

    // The expected sizes are the 96 DPI size 494x177 scaled by dpi/96 and truncated. At 120 DPI,
    // 617.5 and 221.25 give 617x221. At 144 DPI, 741 and 265.5 give 741x265. At 105 DPI, 540.3 and
    // 193.6 give 540x193.
    void scaled_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("sheets");
        QTest::newRow("96") << 96 << QSize(494, 177) << true;
        QTest::newRow("120") << 120 << QSize(617, 221) << true;
        QTest::newRow("144") << 144 << QSize(741, 265) << true;
        // At 105 DPI the row expects the window to scale but no child to carry a style sheet.
        QTest::newRow("105, no image folder") << 105 << QSize(540, 193) << false;
    }

    void scaled()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        QFETCH(bool, sheets);
        qputenv("VIDEOREPAIR_DPI", QByteArray::number(dpi));
        SaveDlgClass dialog(nullptr);
        QCOMPARE(dialog.size(), size);
        // For each of these five children, the style sheet must be empty exactly when the row
        // expects no sheets.
        for (const char* name : {"label_4", "LocBrowse_Btn", "cancle", "Save", "closeBtn"})
            QCOMPARE(Child(&dialog, name)->styleSheet().isEmpty(), !sheets);
        if (sheets)
            QVERIFY(dialog.Save->styleSheet().contains(DpiImageFolder() + "SaveBtn.png"));
    }

    // Each row holds a script of steps, the SavedAtSource value set before it runs, and the state
    // expected afterwards. That state covers Browse and Save enablement, SaveFolder and the path
    // box text, the SavedMsg count, the folders sent by CustomLocation, visibility, and the two
    // globals. HelpTopicSave always starts true. The steps are: reset, default, custom,
    // browse:<answer>, save, cancel, close and escape.
    void states_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("savedAtSourceBefore");
        QTest::addColumn<bool>("browseEnabled");
        QTest::addColumn<bool>("saveEnabled");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("savedMsg");
        QTest::addColumn<QStringList>("customLocation");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("savedAtSource");
        QTest::addColumn<bool>("helpTopicSave");
        const QStringList none;
        const QString out = QStringLiteral("/tmp/out");
        QTest::newRow("opened") << QStringList{"reset"} << false << false << true << "" << "" << 0 << none << true
                                << false << true;
        // Save with the source choice untouched emits one SavedMsg, leaves the window open and
        // clears HelpTopicSave, yet SavedAtSource stays false. Only clicking the default choice
        // sets that global, as the next row shows.
        QTest::newRow("Save untouched: source") << QStringList{"reset", "save"} << false << false << true << "" << ""
                                                << 1 << none << true << false << false;
        QTest::newRow("source chosen") << QStringList{"reset", "default"} << false << false << true << "" << "" << 0
                                       << none << true << true << true;
        QTest::newRow("source chosen, Cancel") << QStringList{"reset", "default", "cancel"} << false << false << true
                                               << "" << "" << 0 << none << false << true << false;
        // Choosing custom enables Browse and disables Save until a folder arrives.
        QTest::newRow("custom, no folder") << QStringList{"reset", "custom"} << false << true << false << "" << "" << 0
                                           << none << true << false << true;
        // With SavedAtSource already true, choosing custom and then cancelling does not clear it.
        QTest::newRow("custom after a save at the source keeps it")
            << QStringList{"reset", "custom", "cancel"} << true << true << false << "" << "" << 0 << none << false
            << true << false;
        QTest::newRow("custom, chooser cancelled") << QStringList{"reset", "custom", "browse:"} << false << true
                                                   << false << "" << "" << 0 << none << true << false << true;
        QTest::newRow("custom, folder chosen") << QStringList{"reset", "custom", "browse:/tmp/out"} << false << true
                                               << true << out << out << 0 << none << true << false << true;
        // Saving to a chosen folder emits CustomLocation with that folder and no SavedMsg. The
        // window stays open and HelpTopicSave is cleared.
        QTest::newRow("custom, folder, Save") << QStringList{"reset", "custom", "browse:/tmp/out", "save"} << false
                                              << true << true << out << out << 0 << QStringList{out} << true << false
                                              << false;
        // A second Browse that returns nothing empties SaveFolder and the path box but leaves Save
        // enabled. Clicking Save then emits neither signal, yet HelpTopicSave still ends false.
        QTest::newRow("custom, folder, cancelled Browse, Save does nothing")
            << QStringList{"reset", "custom", "browse:/tmp/out", "browse:", "save"} << false << true << true << ""
            << "" << 0 << none << true << false << false;
        // The second reset blanks the path box, but SaveFolder keeps /tmp/out and Browse is off
        // again.
        QTest::newRow("next use keeps the folder") << QStringList{"reset", "custom", "browse:/tmp/out", "save", "reset"}
                                                   << false << false << true << out << "" << 0 << QStringList{out}
                                                   << true << false << false;
        // Choosing custom again on the next use empties SaveFolder, and Save is disabled until
        // Browse runs.
        QTest::newRow("next use, custom again empties it")
            << QStringList{"reset", "custom", "browse:/tmp/out", "save", "reset", "custom"} << false << true << false
            << "" << "" << 0 << QStringList{out} << true << false << false;
        // Cancel closes the window without emitting anything, and SaveFolder keeps the chosen
        // folder.
        QTest::newRow("Cancel keeps the folder") << QStringList{"reset", "custom", "browse:/tmp/out", "cancel"} << false
                                                 << true << true << out << "" << 0 << none << false << false << false;
        QTest::newRow("Escape runs Cancel") << QStringList{"reset", "custom", "browse:/tmp/out", "escape"} << false
                                            << true << true << out << "" << 0 << none << false << false << false;
        QTest::newRow("close button runs Cancel") << QStringList{"reset", "default", "close"} << false << false << true
                                                  << "" << "" << 0 << none << false << true << false;
        // The path box must show the folder's characters literally. toPlainText returns the same
        // string that was chosen, with nothing turned into formatting.
        QTest::newRow("markup in a folder name is text")
            << QStringList{"reset", "custom", "browse:/tmp/<b>x</b>"} << false << true << true << "/tmp/<b>x</b>"
            << "/tmp/<b>x</b>" << 0 << none << true << false << true;
    }

    // The spies are attached before any step, so every emission in the script is counted. The
    // globals are written before the steps, so each row starts from its own values rather than the
    // previous row's.
    void states()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, savedAtSourceBefore);
        SaveDlgClass dialog(nullptr);
        QSignalSpy savedMsg(&dialog, &SaveDlgClass::SavedMsg);
        QSignalSpy customLocation(&dialog, &SaveDlgClass::CustomLocation);
        SavedAtSource = savedAtSourceBefore;
        HelpTopicSave = true;
        for (const QString& step : steps) {
            if (step == "reset") {
                Reset(dialog);
                dialog.show();
            } else if (step == "default") {
                dialog.defaultLoc->click();
            } else if (step == "custom") {
                dialog.customLoc->click();
            } else if (step.startsWith("browse:")) {
                // mid(7) drops the seven characters of "browse:". The answer list is replaced
                // rather than appended to, so an unused earlier answer cannot be returned here.
                chooserAnswers = QStringList{step.mid(7)};
                dialog.LocBrowse_Btn->click();
            } else if (step == "save") {
                dialog.Save->click();
            } else if (step == "cancel") {
                Child<QPushButton>(&dialog, "cancle")->click();
            } else if (step == "close") {
                Child<QPushButton>(&dialog, "closeBtn")->click();
            } else if (step == "escape") {
                PressEscape(&dialog);
            }
        }
        QTEST(dialog.LocBrowse_Btn->isEnabled(), "browseEnabled");
        QTEST(dialog.Save->isEnabled(), "saveEnabled");
        QTEST(dialog.SaveFolder, "folder");
        QTEST(dialog.RefPath_Edit->toPlainText(), "text");
        QTEST(int(savedMsg.count()), "savedMsg");
        QStringList folders;
        // The first argument of each recorded CustomLocation emission is the folder, collected in
        // emission order.
        for (const QList<QVariant>& call : customLocation)
            folders << call.at(0).toString();
        QTEST(folders, "customLocation");
        QTEST(dialog.isVisible(), "open");
        QTEST(SavedAtSource, "savedAtSource");
        QTEST(HelpTopicSave, "helpTopicSave");
    }

    // The dialog is freshly built and never reset or shown. Custom then Browse must call the
    // chooser exactly once, with the dialog as owner, the caption "Select Folder" and the home
    // directory as the start folder.
    void chooserArguments()
    {
        SaveDlgClass dialog(nullptr);
        dialog.setObjectName(QStringLiteral("owner"));
        dialog.customLoc->click();
        dialog.LocBrowse_Btn->click();
        QCOMPARE(chooserCalls, QStringList{QStringLiteral("owner|Select Folder|") + QDir::homePath()});
    }

    // Closing the dialog on SavedMsg lets Save end the modal run, while Escape ends it through
    // Cancel. Two rounds of each check that the same dialog object can be run modally again after
    // it has ended.
    void modalUseEndsByCancelOrTheWindowsSlot()
    {
        SaveDlgClass dialog(nullptr);
        connect(&dialog, &SaveDlgClass::SavedMsg, &dialog, [&] { dialog.close(); });
        for (int use = 0; use < 2; ++use) {
            Reset(dialog);
            QVERIFY(ExecWith(&dialog, [&] { dialog.Save->click(); }));
            Reset(dialog);
            QVERIFY(ExecWith(&dialog, [&] { PressEscape(&dialog); }));
        }
        // Custom without a folder: Save does nothing and the dialog stays.
        Reset(dialog);
        bool open = false;
        // In this round neither click is expected to end the modal run, so EndLater is called
        // before ExecWith.
        EndLater(&dialog);
        ExecWith(&dialog, [&] {
            dialog.customLoc->click();
            dialog.Save->click();
            // Visibility is read inside the callback, while the dialog is still running after the
            // Save click.
            open = dialog.isVisible();
        });
        QVERIFY(open);
    }

    // Language flags are still 0 from init, so after the change event the texts are still expected
    // in English. The custom choice, Browse state, folder and path text must all survive the
    // event.
    void languageChangeKeepsTheState()
    {
        SaveDlgClass dialog(nullptr);
        dialog.customLoc->click();
        chooserAnswers = QStringList{"/tmp/out"};
        dialog.LocBrowse_Btn->click();
        SendLanguageChange(&dialog);
        QVERIFY(dialog.customLoc->isChecked());
        QVERIFY(dialog.LocBrowse_Btn->isEnabled());
        QCOMPARE(dialog.SaveFolder, QStringLiteral("/tmp/out"));
        QCOMPARE(dialog.RefPath_Edit->toPlainText(), QStringLiteral("/tmp/out"));
        QCOMPARE(dialog.LocBrowse_Btn->text(), QStringLiteral("Browse"));
        QCOMPARE(dialog.Save->text(), QStringLiteral("Save"));
        QCOMPARE(dialog.customLoc->text(), QStringLiteral("Save file at custom location."));
    }
};

VR_TEST_MAIN(TestSave)
#include "tst_save.moc"
