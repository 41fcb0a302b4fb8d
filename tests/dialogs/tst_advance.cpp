// The advance repair dialog and the sample dialog alone: layouts by the
// stored language and by the flags, scale, the sample chooser through its
// seam, the damaged file refused as its own sample, Next, Cancel and Escape.
#include "DialogTestSupport.h"
#include "TestEnvironment.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "dialogs/AdvanceRepairDialogs.h"
#include "engine/EngineGlobals.h"
#include "tests/support/EngineRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Qt Test class for AdvancedRepairDlg and ReferenceFileDlg. It uses the shared TestEnvironment to
// write the user settings file. Each test function replaces the sample chooser and message seams,
// so every Browse click and every dialog message is recorded in the fields below.
class TestAdvance : public QObject
{
    Q_OBJECT

public:
    // Holds a reference only, so the TestEnvironment passed in must outlive this object.
    explicit TestAdvance(TestEnvironment& environment) : env(environment) {}

private:
    TestEnvironment& env;
    // Queue of paths the stubbed chooser hands back, one per call. When the queue is empty the
    // stub returns an empty string, which the dialog treats like a cancelled chooser
    // (browseCancelledFirst relies on this).
    QStringList answers;
    // Each chooser call is recorded as "caption|start folder|filter", so browse can compare the
    // caption, the starting folder and the filter together.
    QStringList calls;
    // Texts passed to ShowDialogMessage, in order. browse expects exactly one refusal text here.
    QStringList messages;

    // Replaces the whole settings file with a single LanguageType entry. For example, code 2
    // writes "LanguageType=2", and advanceLayout expects that to set FlagFrench.
    void storeLanguage(int code) { env.writeUserSettings(QByteArray("[General]\nLanguageType=") + QByteArray::number(code) + "\n"); }

    // Reads the global ReferencePath through its getter, so checks see the value the dialogs
    // stored rather than what the edit shows.
    static QString readReferencePath() { return ReferencePath.get(); }

private slots:
    // Qt Test calls this before every test function and every data row. It resets the DPI, the
    // stored language, the flags and each global the dialogs write, so no row sees another row's
    // sample, file or answer.
    void init()
    {
        // Pins the scale to 96 DPI, the base the layout tables are written in; the 96 row of
        // scaled gives the unscaled 502x275.
        qputenv("VIDEOREPAIR_DPI", "96");
        storeLanguage(0);
        SetLanguageFlags(0);
        answers.clear();
        calls.clear();
        messages.clear();
        AdvanceRepairFile.clear();
        SelectedReferencePath.clear();
        BrowsedReferencePath.clear();
        ApplyToSameFormat = false;
        // The stub records the call, then takes the next queued answer. A test therefore fills
        // answers before it clicks RefBrowse_Btn.
        ReferenceFileDlg::ChooseSample = [this](QWidget*, const QString& caption, const QString& start,
                                                const QString& filter) {
            calls << caption + "|" + start + "|" + filter;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        // Messages are collected instead of shown, so no modal box blocks the test and the refusal
        // text can be compared.
        ShowDialogMessage = [this](QWidget*, const QString& message) { messages << message; };
    }

    // Undoes the DPI override and the language after every test. It also nulls
    // ReferenceFileDialog, which tests point at dialogs on their own stack that are gone once the
    // function returns.
    void cleanup()
    {
        qunsetenv("VIDEOREPAIR_DPI");
        storeLanguage(0);
        SetLanguageFlags(0);
        ReferenceFileDialog = nullptr;
    }

    // Each row gives: the stored LanguageType code, the index of the one flag expected afterwards
    // (-1 for none), and the label, NextBtn and cancle rects at 96 DPI.
    void advanceLayout_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QRect>("label");
        QTest::addColumn<QRect>("next");
        QTest::addColumn<QRect>("cancel");
        // Rects shared by several rows. "tall" is the label used by German, Italian, Spanish and
        // Japanese; next and cancel are the 90x26 default buttons.
        const QRect next(290, 240, 90, 26), cancel(393, 240, 90, 26), tall(64, 35, 431, 201);
        QTest::newRow("English") << 0 << int(FlagEnglish) << QRect(64, 55, 391, 151) << next << cancel;
        QTest::newRow("German") << 1 << int(FlagGerman) << tall << QRect(290, 240, 96, 29) << QRect(393, 240, 96, 29);
        QTest::newRow("French") << 2 << int(FlagFrench) << QRect(64, 25, 411, 211) << QRect(290, 235, 96, 29)
                                << QRect(393, 235, 96, 29);
        QTest::newRow("Italian") << 3 << int(FlagItalian) << tall << next << QRect(393, 240, 96, 26);
        QTest::newRow("Spanish") << 4 << int(FlagSpanish) << tall << QRect(290, 240, 96, 29) << QRect(393, 240, 96, 29);
        QTest::newRow("Japanese") << 5 << int(FlagJapanese) << tall << next << cancel;
        QTest::newRow("Chinese") << 6 << int(FlagChinese) << QRect(64, 55, 391, 151) << next << cancel;
        QTest::newRow("Korean") << 7 << int(FlagKorean) << QRect(64, 55, 391, 151) << next << cancel;
        // Stored code 12 sets no flag, since -1 matches no index, and falls back to the English
        // geometry.
        QTest::newRow("no language") << 12 << -1 << QRect(64, 55, 391, 151) << next << cancel;
    }

    // Checks that the constructor rewrites the language flags from the stored settings rather than
    // trusting the flags already set, then lays the widgets out from that language's table.
    void advanceLayout()
    {
        QFETCH(int, stored);
        QFETCH(int, flag);
        QFETCH(QRect, label);
        QFETCH(QRect, next);
        QFETCH(QRect, cancel);
        // The flags say English; the dialog rewrites them from the settings.
        SetLanguageFlags(0);
        storeLanguage(stored);
        AdvancedRepairDlg dialog(nullptr, QStringLiteral("/videos/a.mp4"));
        // Exactly one flag, the expected one, ends up set; for the code 12 row every flag is
        // clear.
        for (int i = 0; i < LanguageFlagCount; ++i)
            QCOMPARE(LanguageFlags[i], i == flag);
        QCOMPARE(dialog.size(), QSize(502, 275));
        QCOMPARE(Rect(&dialog, "label"), label);
        QCOMPARE(Rect(&dialog, "NextBtn"), next);
        QCOMPARE(Rect(&dialog, "cancle"), cancel);
        QCOMPARE(Rect(&dialog, "label_4"), QRect(13, 2, 24, 24));
        QCOMPARE(Rect(&dialog, "closeBtn"), QRect(456, 1, 41, 25));
        // Building the dialog records its file path in the global AdvanceRepairFile, which the
        // sample dialog later compares against.
        QCOMPARE(AdvanceRepairFile, QStringLiteral("/videos/a.mp4"));
        QVERIFY(!dialog.parentWidget());
        // Qt::SplashScreen is a window type spanning several bits, so the masked value is compared
        // whole; testFlag would also pass for other types sharing those bits.
        QCOMPARE(dialog.windowFlags() & Qt::SplashScreen, Qt::SplashScreen);
        QCOMPARE(Child<QPushButton>(&dialog, "NextBtn")->text(), QStringLiteral("Next"));
        QCOMPARE(Child<QPushButton>(&dialog, "NextBtn")->palette().color(QPalette::ButtonText), QColor(Qt::white));
        QVERIFY(Child<QLabel>(&dialog, "label")->text().contains(QStringLiteral("Use this option to repair")));
    }

    // Each row gives the flag code and the sample dialog's label, checkbox, Repair and cancle
    // rects. Unlike the advance dialog, this dialog takes the flags as set and reads no settings.
    void sampleLayout_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QRect>("label");
        QTest::addColumn<QRect>("check");
        QTest::addColumn<QRect>("repair");
        QTest::addColumn<QRect>("cancel");
        // English defaults, reused by the French, Japanese, Chinese and code 9 rows.
        const QRect label(30, 43, 321, 21), check(30, 140, 401, 27), repair(296, 193, 96, 29), cancel(404, 193, 96, 29);
        QTest::newRow("English") << 0 << label << check << repair << cancel;
        QTest::newRow("German") << 1 << QRect(30, 43, 421, 21) << QRect(30, 140, 471, 27) << repair
                                << QRect(405, 193, 96, 29);
        QTest::newRow("French") << 2 << label << check << repair << cancel;
        QTest::newRow("Italian") << 3 << QRect(30, 43, 441, 21) << QRect(30, 140, 471, 27) << QRect(296, 190, 96, 29)
                                 << QRect(410, 190, 96, 29);
        QTest::newRow("Spanish") << 4 << QRect(30, 43, 441, 21) << QRect(30, 140, 471, 27) << repair
                                 << QRect(410, 190, 96, 29);
        QTest::newRow("Japanese") << 5 << label << check << repair << cancel;
        QTest::newRow("Chinese") << 6 << label << check << repair << cancel;
        QTest::newRow("Korean") << 7 << QRect(30, 43, 321, 25) << QRect(30, 140, 401, 30) << repair << cancel;
        // Code 9 matches no table and gets the English layout.
        QTest::newRow("no language") << 9 << label << check << repair << cancel;
    }

    // Built with an empty path, the dialog must start with Repair and the checkbox disabled, the
    // box unticked and the path edit empty, whatever the language.
    void sampleLayout()
    {
        QFETCH(int, code);
        QFETCH(QRect, label);
        QFETCH(QRect, check);
        QFETCH(QRect, repair);
        QFETCH(QRect, cancel);
        SetLanguageFlags(code);
        ReferenceFileDlg dialog(nullptr, QString());
        QCOMPARE(dialog.size(), QSize(514, 232));
        QCOMPARE(Rect(&dialog, "label"), label);
        QCOMPARE(dialog.refe_CheckBox->geometry(), check);
        QCOMPARE(dialog.RefRepairBtn->geometry(), repair);
        QCOMPARE(Rect(&dialog, "cancle"), cancel);
        QCOMPARE(dialog.RefPath_Edit->geometry(), QRect(30, 80, 351, 22));
        QCOMPARE(Rect(&dialog, "RefBrowse_Btn"), QRect(401, 80, 101, 25));
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!dialog.RefRepairBtn->isEnabled());
        QVERIFY(!dialog.refe_CheckBox->isEnabled());
        QVERIFY(!dialog.refe_CheckBox->isChecked());
        QVERIFY(dialog.RefPath_Edit->toPlainText().isEmpty());
        QCOMPARE(dialog.RefRepairBtn->text(), QStringLiteral("Repair"));
    }

    // Korean stored: the advance dialog takes the default table and leaves
    // the Korean flag set, which gives the sample dialog its Korean table.
    void koreanAndJapaneseTogether_data()
    {
        // Each stored code is paired with the advance label it produces and with the sample label
        // that the flags left behind then produce. For example, Japanese gets the tall advance
        // label but the default 321x21 sample label.
        QTest::addColumn<int>("stored");
        QTest::addColumn<QRect>("advanceLabel");
        QTest::addColumn<QRect>("sampleLabel");
        QTest::newRow("Korean") << 7 << QRect(64, 55, 391, 151) << QRect(30, 43, 321, 25);
        QTest::newRow("Japanese") << 5 << QRect(64, 35, 431, 201) << QRect(30, 43, 321, 21);
    }

    // Order matters here. The advance dialog sets the flags from the stored code, and the sample
    // dialog built after it lays out from those flags.
    void koreanAndJapaneseTogether()
    {
        QFETCH(int, stored);
        QFETCH(QRect, advanceLabel);
        QFETCH(QRect, sampleLabel);
        storeLanguage(stored);
        AdvancedRepairDlg advance(nullptr, QString());
        QCOMPARE(Rect(&advance, "label"), advanceLabel);
        ReferenceFileDlg sample(nullptr, QString());
        QCOMPARE(Rect(&sample, "label"), sampleLabel);
    }

    // Each row gives the DPI, the advance dialog size, the icon rect, the sample dialog size and
    // whether style sheets are set. Scaled values are truncated: at 120 the factor is 1.25,
    // 502*1.25 = 627.5 gives 627, and 13*1.25 = 16.25 gives the icon's x of 16.
    void scaled_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("advance");
        QTest::addColumn<QRect>("icon");
        QTest::addColumn<QSize>("sample");
        QTest::addColumn<bool>("sheets");
        QTest::newRow("96") << 96 << QSize(502, 275) << QRect(13, 2, 24, 24) << QSize(514, 232) << true;
        QTest::newRow("120") << 120 << QSize(627, 343) << QRect(16, 2, 30, 30) << QSize(642, 290) << true;
        QTest::newRow("144") << 144 << QSize(753, 412) << QRect(19, 3, 36, 36) << QSize(771, 348) << true;
        // At 105 DPI the factor is 1.09375, so 502 becomes 549 and the 24-pixel icon becomes 26.
        // There is no image folder for this DPI, so every sheet stays empty.
        QTest::newRow("105, no image folder") << 105 << QSize(549, 300) << QRect(14, 2, 26, 26) << QSize(562, 253)
                                              << false;
    }

    void scaled()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, advance);
        QFETCH(QRect, icon);
        QFETCH(QSize, sample);
        QFETCH(bool, sheets);
        // Set before either dialog is built, because the constructors read the scale.
        qputenv("VIDEOREPAIR_DPI", QByteArray::number(dpi));
        AdvancedRepairDlg advanceDialog(nullptr, QString());
        ReferenceFileDlg sampleDialog(nullptr, QString());
        QCOMPARE(advanceDialog.size(), advance);
        QCOMPARE(Rect(&advanceDialog, "label_4"), icon);
        QCOMPARE(sampleDialog.size(), sample);
        // Each named child carries a style sheet exactly when the DPI has an image folder.
        for (const char* name : {"label_4", "NextBtn", "cancle", "closeBtn"})
            QCOMPARE(Child(&advanceDialog, name)->styleSheet().isEmpty(), !sheets);
        for (const char* name : {"label_4", "RefBrowse_Btn", "cancle", "closeBtn"})
            QCOMPARE(Child(&sampleDialog, name)->styleSheet().isEmpty(), !sheets);
        // Next restyles the sample dialog's Repair button.
        ReferenceFileDialog = &sampleDialog;
        // EndLater is set up before the click, so the sample dialog that Next opens through
        // ReferenceFileDialog can be ended. Both dialogs then close and ExecWith reports that the
        // exec returned.
        QVERIFY(ExecWith(&advanceDialog, [&] {
            EndLater(&sampleDialog);
            Child<QPushButton>(&advanceDialog, "NextBtn")->click();
        }));
        // Next restyles Repair only when sheets apply; the sheet then names the disabled Repair
        // image inside DpiImageFolder.
        QCOMPARE(sampleDialog.RefRepairBtn->styleSheet().isEmpty(), !sheets);
        if (sheets)
            QVERIFY(sampleDialog.RefRepairBtn->styleSheet().contains(DpiImageFolder() + "Repair- Disable.png"));
    }

    // Walks Browse through four steps: a first pick, a cancelled chooser, the damaged file under
    // another spelling, and a replacement. After each step it checks ReferencePath, the edit, the
    // enabled state and both path globals.
    void browse()
    {
        QTemporaryDir dir;
        const QString damaged = dir.filePath("damaged.mp4");
        // The name contains angle brackets, so the edit's plain text must match it character for
        // character.
        const QString sample = dir.filePath("sample <b>x</b>.mp4");
        QFile(damaged).open(QIODevice::WriteOnly);
        QFile(sample).open(QIODevice::WriteOnly);
        ReferenceFileDlg dialog(nullptr, QString());
        AdvanceRepairFile = damaged;
        // Cleared so the first pick is the only stored sample.
        ReferencePath.set(QString());

        answers = QStringList{sample};
        Child<QPushButton>(&dialog, "RefBrowse_Btn")->click();
        QCOMPARE(calls.size(), 1);
        // The chooser starts in the damaged file's folder with the caption "Add File" and the
        // dialog's own filter, so exactly one call is expected.
        QCOMPARE(calls.last(), "Add File|" + dir.path() + "|" + ReferenceFileDlg::SampleFilter());
        QCOMPARE(ReferenceFileDlg::SampleFilter(),
                 QStringLiteral("Video (*.mov *.mp4 *.f4v *.m4v *.3g2 *.3gp *.asf *.ASF *.wmv *.WMV *.AVI *.avi "
                                "*.DIVX *.divx *.FLV *.flv *.mpg *.mpeg *.MPG *.MPEG *.mkv *.MKV *.webm *.WEBM)"));
        QCOMPARE(readReferencePath(), sample);
        QCOMPARE(dialog.RefPath_Edit->toPlainText(), sample);
        QVERIFY(dialog.RefRepairBtn->isEnabled());
        QVERIFY(dialog.refe_CheckBox->isEnabled());
        QCOMPARE(SelectedReferencePath, sample);
        QCOMPARE(BrowsedReferencePath, sample);

        // A cancelled chooser keeps the sample in force.
        answers = QStringList{QString()};
        Child<QPushButton>(&dialog, "RefBrowse_Btn")->click();
        QCOMPARE(readReferencePath(), sample);
        QCOMPARE(dialog.RefPath_Edit->toPlainText(), sample);
        QVERIFY(dialog.RefRepairBtn->isEnabled());
        QCOMPARE(SelectedReferencePath, sample);
        // BrowsedReferencePath keeps only the latest chooser result, so the cancel empties it,
        // while SelectedReferencePath keeps the earlier sample.
        QVERIFY(BrowsedReferencePath.isEmpty());

        // The damaged file itself, by another spelling, is refused.
        answers = QStringList{dir.path() + "/./damaged.mp4"};
        Child<QPushButton>(&dialog, "RefBrowse_Btn")->click();
        QCOMPARE(messages, QStringList{QStringLiteral("Choose a different, undamaged video as the sample.")});
        QCOMPARE(readReferencePath(), sample);
        QCOMPARE(dialog.RefPath_Edit->toPlainText(), sample);
        QCOMPARE(SelectedReferencePath, sample);
        QVERIFY(BrowsedReferencePath.isEmpty());

        // A second sample replaces the first.
        const QString other = dir.filePath("other.mp4");
        answers = QStringList{other};
        Child<QPushButton>(&dialog, "RefBrowse_Btn")->click();
        QCOMPARE(readReferencePath(), other);
        QCOMPARE(SelectedReferencePath, other);
    }

    // With answers empty, the stub returns an empty string on the very first Browse, so nothing
    // gets enabled or stored.
    void browseCancelledFirst()
    {
        ReferenceFileDlg dialog(nullptr, QString());
        Child<QPushButton>(&dialog, "RefBrowse_Btn")->click();
        QVERIFY(!dialog.RefRepairBtn->isEnabled());
        QVERIFY(!dialog.refe_CheckBox->isEnabled());
        QVERIFY(BrowsedReferencePath.isEmpty());
        QVERIFY(SelectedReferencePath.isEmpty());
        // No damaged file: the chooser starts in the home folder.
        QVERIFY(calls.value(0).startsWith("Add File|" + QDir::homePath() + "|"));
    }

    // Checks what NextBtn does to the global sample dialog. The path edit, the checkbox and
    // ApplyToSameFormat are reset and the dialog opens modally while the advance dialog hides, but
    // the stored sample survives the sample dialog's cancle.
    void nextPreparesTheSampleDialog()
    {
        ReferenceFileDlg sample(nullptr, QString());
        ReferenceFileDialog = &sample;
        // A sample chosen with the box ticked in an earlier advance repair.
        answers = QStringList{QStringLiteral("/videos/sample.mp4")};
        Child<QPushButton>(&sample, "RefBrowse_Btn")->click();
        sample.refe_CheckBox->setChecked(true);
        ApplyToSameFormat = true;
        // The window disables Repair before it opens the advance dialog.
        sample.RefRepairBtn->setEnabled(false);
        // Set beforehand so the end of the test can show that Next leaves HelpTopicAdvance alone.
        HelpTopicAdvance = true;

        AdvancedRepairDlg advance(nullptr, QStringLiteral("/videos/b.mp4"));
        bool sampleOpened = false;
        bool advanceHidden = false;
        // WhenModal's callback runs while the sample dialog is modal. It records both dialogs'
        // visibility, then clicks cancle, so the nested exec ends before the advance dialog's exec
        // returns.
        QVERIFY(ExecWith(&advance, [&] {
            WhenModal(&sample, [&] {
                sampleOpened = sample.isVisible();
                advanceHidden = advance.isHidden();
                Child<QPushButton>(&sample, "cancle")->click();
            });
            Child<QPushButton>(&advance, "NextBtn")->click();
        }));
        QVERIFY(sampleOpened);
        QVERIFY(advanceHidden);
        // Next cleared the earlier pick from the edit and unticked and disabled the box.
        QVERIFY(sample.RefPath_Edit->toPlainText().isEmpty());
        QVERIFY(!sample.refe_CheckBox->isChecked());
        QVERIFY(!sample.refe_CheckBox->isEnabled());
        QVERIFY(!ApplyToSameFormat);
        QVERIFY(!sample.RefRepairBtn->isEnabled());
        QCOMPARE(sample.RefRepairBtn->text(), QStringLiteral("Repair"));
        QCOMPARE(sample.RefRepairBtn->palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::white));
        QVERIFY(HelpTopicAdvance);
        QCOMPARE(AdvanceRepairFile, QStringLiteral("/videos/b.mp4"));
        // The sample dialog's Cancel keeps the sample.
        QCOMPARE(readReferencePath(), QStringLiteral("/videos/sample.mp4"));
        QCOMPARE(SelectedReferencePath, QStringLiteral("/videos/sample.mp4"));
    }

    // Three ways out of each dialog; waysOut runs each one twice.
    void waysOut_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("way");
        QTest::newRow("advance Cancel") << "advance" << "cancle";
        QTest::newRow("advance close button") << "advance" << "closeBtn";
        QTest::newRow("advance Escape") << "advance" << "escape";
        QTest::newRow("sample Cancel") << "sample" << "cancle";
        QTest::newRow("sample close button") << "sample" << "closeBtn";
        QTest::newRow("sample Escape") << "sample" << "escape";
    }

    void waysOut()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, way);
        std::unique_ptr<QDialog> box;
        if (dialog == "advance")
            box.reset(new AdvancedRepairDlg(nullptr, QStringLiteral("/videos/a.mp4")));
        else
            box.reset(new ReferenceFileDlg(nullptr, QString()));
        // Two uses from the same starting values show that a reopened dialog closes and clears
        // values the same way.
        for (int use = 0; use < 2; ++use) {
            HelpTopicAdvance = true;
            ApplyToSameFormat = true;
            ReferencePath.set(QStringLiteral("/videos/sample.mp4"));
            QVERIFY(ExecWith(box.get(), [&] {
                if (way == "escape")
                    PressEscape(box.get());
                else
                    Child<QPushButton>(box.get(), way.toLatin1().constData())->click();
            }));
            QVERIFY(box->isHidden());
            // Each dialog's Cancel clears its own value only.
            QCOMPARE(HelpTopicAdvance, dialog != "advance");
            QCOMPARE(ApplyToSameFormat, dialog != "sample");
            // ReferencePath survives every way out of both dialogs.
            QCOMPARE(readReferencePath(), QStringLiteral("/videos/sample.mp4"));
        }
    }

    // The dialog does not check the sample; a sample gone before Repair makes
    // the run report the file failed, once, and the run still ends.
    void sampleVanishedBeforeRepair()
    {
        // Both files get the same contents, so until the removal the sample is a readable twin of
        // the damaged file.
        QTemporaryDir dir;
        const QString damaged = dir.filePath("cut.mp4");
        const QString sample = dir.filePath("sample.mp4");
        for (const QString& path : {damaged, sample}) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray("\0\0\0\x18" "ftypmp42\0\0\0\0mp42isom", 24) + QByteArray(64 * 1024, '\x5a'));
        }
        ReferenceFileDlg dialog(nullptr, QString());
        AdvanceRepairFile = damaged;
        answers = QStringList{sample};
        Child<QPushButton>(&dialog, "RefBrowse_Btn")->click();
        QCOMPARE(readReferencePath(), sample);
        // Removed after the dialog stored it. Nothing between Browse and the run checks the sample
        // again.
        QVERIFY(QFile::remove(sample));
        const RepairRun run = RunRepair({damaged}, readReferencePath(), true, 60000);
        QVERIFY(run.finished);
        int count = 0;
        // An outcome of 0 with a count of 1 means the file is reported as failed exactly once, and
        // run.finished shows the run still ended.
        QCOMPARE(run.outcome(QStringLiteral("cut.mp4"), &count), 0);
        QCOMPARE(count, 1);
    }

    // LanguageChange events re-lay out both dialogs, each from its own source. The sample dialog
    // uses the flags set directly (7 gives the Korean 321x25 label); the advance dialog uses the
    // stored code (2), which also sets FlagFrench.
    void languageChange()
    {
        ReferenceFileDlg sample(nullptr, QString());
        AdvancedRepairDlg advance(nullptr, QString());
        SetLanguageFlags(7);
        SendLanguageChange(&sample);
        QCOMPARE(Rect(&sample, "label"), QRect(30, 43, 321, 25));
        QCOMPARE(sample.RefRepairBtn->text(), QStringLiteral("Repair"));
        QCOMPARE(Child<QPushButton>(&sample, "RefBrowse_Btn")->text(), QStringLiteral("Browse"));
        // label_8's text stays the same under Korean and French.
        QCOMPARE(Child<QLabel>(&sample, "label_8")->text(), QStringLiteral("Vantaclip "));
        storeLanguage(2);
        SendLanguageChange(&advance);
        QVERIFY(LanguageFlags[FlagFrench]);
        QCOMPARE(Rect(&advance, "label"), QRect(64, 25, 411, 211));
        QCOMPARE(Child<QLabel>(&advance, "label_8")->text(), QStringLiteral("Vantaclip "));
    }
};

VR_TEST_MAIN(TestAdvance)
#include "tst_advance.moc"
