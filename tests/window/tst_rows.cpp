// The results page driven by scripted worker reports: row states, the end of
// the run, clicks on rows and on the select-all box, the completion notice.
#include "TestEnvironment.h"
#include "WindowTestSupport.h"
#include "app/ListWidgets.h"
#include "common/Language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Column indexes of the result list that these tests read. The list has 14 columns, and columns
// 10, 11 and 13 are hidden during a run, so the stage, result and queue values come from hidden
// cells.
enum { StatusColumn = 8, ActionColumn = 9, StageColumn = 10, ResultColumn = 11, QueueColumn = 13 };

} // namespace

// Each slot builds its own VideoRepairWindow, starts a run through startRun and then calls the
// window's report slots directly. The expected row states therefore follow from the order of those
// calls.
class TestRows : public QObject
{
    Q_OBJECT

public:
    // The environment argument is not kept; the test's files live in tmp.
    explicit TestRows(TestEnvironment&) {}

private:
    // One temporary folder for the whole test object. Each run gets a fresh subfolder under it, so
    // files added by one test function never share a folder with another's.
    QTemporaryDir tmp;
    // Counter for the subfolder names r1, r2 and so on. It is incremented before use, so the first
    // run of the object uses r1.
    int serial = 0;

    // A window with the given files (relative to a fresh folder) on its
    // list and a started run whose worker reports are left to the test.
    void startRun(VideoRepairWindow& window, const QStringList& files, const QList<int>& unticked = {})
    {
        // The third call on this object, for example, uses "r3", so the same relative names in two
        // test functions never point at the same file.
        const QString dir = tmp.filePath(QStringLiteral("r%1").arg(++serial));
        QStringList paths;
        for (const QString& f : files)
            paths << MakeFile(dir + "/" + f);
        // Files go onto the list in the order given, so file-list row i is files[i].
        AddFiles(window, paths);
        // Unticking happens after the add and before the run starts. Rows unticked here get no
        // result row.
        for (int row : unticked)
            window.FileList->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
        // The real worker still runs on these files.
        QVERIFY(StartScriptedRun(window));
    }

    // The text of the action button stored for a result row. The index is used for both ResultRows
    // and the result list, and these tests treat the two as aligned.
    static QString buttonText(VideoRepairWindow& window, int row)
    {
        return window.ResultRows.at(row).Button->text();
    }

private slots:
    // Each slot starts from reset window state, because flags such as AbortRequested,
    // RepairRunning and ReferenceMode are globals that some tests set.
    void init() { ResetWindowState(); }

    // Checks the result page right after a run starts and before any report. Only ticked files get
    // rows, every row is queued, and the list and navigation are disabled.
    void queuedRows()
    {
        VideoRepairWindow window;
        ModalCloser closer;
        // Row 1 (skip.mp4) is unticked, so two of the three files are repaired.
        startRun(window, {"a.mp4", "skip.mp4", "sub/b.avi"}, {1});
        QVERIFY(!Child<QWidget>(window, "frame_2")->isHidden());
        QVERIFY(Child<QWidget>(window, "AddFile_frame")->isHidden());
        QCOMPARE(Child<QLabel>(window, "stringLabl")->text(), QStringLiteral("Repairing selected videos"));
        QTreeWidget* list = window.ResultList;
        QCOMPARE(list->columnCount(), 14);
        QCOMPARE(list->topLevelItemCount(), 2);
        // The IDs are file-list indexes: the unticked row's index is skipped.
        QCOMPARE(window.ResultRows.at(0).ID, 0u);
        QCOMPARE(window.ResultRows.at(1).ID, 2u);
        QCOMPARE(window.RepairPathList.size(), 2);
        // Column 1 of the file list holds the source path of sub/b.avi. Its result row's target is
        // a "Repaired" folder beside the source, so ".../r1/sub/b.avi" gives
        // ".../r1/sub/Repaired/b.avi".
        const QString source = window.FileList->topLevelItem(2)->text(1);
        QCOMPARE(list->topLevelItem(1)->text(1), QFileInfo(source).absolutePath() + "/Repaired/b.avi");
        // Column 12 of the result row keeps the source path; that column is hidden during the run.
        QCOMPARE(list->topLevelItem(1)->text(12), source);
        for (int i = 0; i < 2; ++i) {
            QTreeWidgetItem* row = list->topLevelItem(i);
            QCOMPARE(row->text(StatusColumn), QStringLiteral("Queued"));
            QCOMPARE(row->text(StageColumn), QStringLiteral("0"));
            QCOMPARE(row->text(ResultColumn), QString());
            // A queued row carries queue value 4; processingState shows that it becomes 5 once the
            // row is taken up.
            QCOMPARE(row->text(QueueColumn), QStringLiteral("4"));
            QCOMPARE(row->checkState(0), Qt::Checked);
            QCOMPARE(list->itemWidget(row, ActionColumn), window.ResultRows.at(i).Button);
            QCOMPARE(buttonText(window, i), QString());
            // 110 is the button width in the default language; germanButtonsAreWider expects 180
            // in language 1.
            QCOMPARE(window.ResultRows.at(i).Button->width(), 110);
        }
        for (int column : {3, 4, 5, 10, 11, 12, 13})
            QVERIFY(list->isColumnHidden(column));
        // While the run goes on, the list, Back and Select all are disabled, so no tick can change
        // mid-run.
        QVERIFY(!list->isEnabled());
        QVERIFY(!Child<QPushButton>(window, "BackBtn")->isEnabled());
        QVERIFY(!Child<QCheckBox>(window, "Select_All")->isEnabled());
    }

    // A script of reports: "P" a file is taken up, "S:name"/"F:name" its
    // outcome by WriteStatus, "V:name"/"N:name" by WriteAVIFileStatus,
    // "X" stop raised, "C" stop cleared, "END" the run ends.
    void script_data()
    {
        // Each row gives the files to add and the script of reports. It then gives the expected
        // status text and button text per result row, the expected Select all state as an int of
        // Qt::CheckState, and whether Save is enabled after the run.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("selectAll");
        QTest::addColumn<bool>("save");

        // A success by either report slot gives Completed with a Preview button. Every row ends
        // ticked, so Select all is checked and Save enabled.
        QTest::newRow("all succeed") << QStringList{"a.mp4", "b.avi"}
                                     << QStringList{"P", "S:a.mp4", "P", "V:b.avi", "END"}
                                     << QStringList{"Completed", "Completed"} << QStringList{"Preview", "Preview"}
                                     << int(Qt::Checked) << true;
        // Failures by either slot leave rows awaiting action and unticked. Select all is then
        // unchecked and Save disabled.
        QTest::newRow("all fail") << QStringList{"a.mp4", "b.avi"}
                                  << QStringList{"P", "F:a.mp4", "P", "N:b.avi", "END"}
                                  << QStringList{"Awaiting Action", "Awaiting Action"}
                                  << QStringList{"Advance Repair", "Advance Repair"} << int(Qt::Unchecked) << false;
        // One failure among successes leaves one row unticked, which gives the partially checked
        // Select all.
        QTest::newRow("mixed") << QStringList{"a.mp4", "b.mkv", "c.mov"}
                               << QStringList{"P", "S:a.mp4", "P", "N:b.mkv", "P", "S:c.mov", "END"}
                               << QStringList{"Completed", "Awaiting Action", "Completed"}
                               << QStringList{"Preview", "Advance Repair", "Preview"} << int(Qt::PartiallyChecked)
                               << true;
        // Both files are named c.mp4, yet the failure lands on x/c.mp4 and the success on y/c.mp4.
        // An outcome goes to the row being processed, not to the first row with that name.
        QTest::newRow("same name in two folders")
            << QStringList{"x/c.mp4", "y/c.mp4"} << QStringList{"P", "F:c.mp4", "P", "S:c.mp4", "END"}
            << QStringList{"Awaiting Action", "Completed"} << QStringList{"Advance Repair", "Preview"}
            << int(Qt::PartiallyChecked) << true;
        // S:b.mp4 arrives while a.mp4 is being processed and changes nothing. The second S:a.mp4
        // leaves the completed row as it was. b.mp4 is never taken up, so it stays Queued, ticked
        // and with an empty button.
        QTest::newRow("report for a row not being repaired")
            << QStringList{"a.mp4", "b.mp4"} << QStringList{"P", "S:b.mp4", "S:a.mp4", "S:a.mp4", "END"}
            << QStringList{"Completed", "Queued"} << QStringList{"Preview", ""} << int(Qt::Checked) << true;
        // A second failure report for the same row leaves it exactly as the first left it.
        QTest::newRow("a failure reported twice")
            << QStringList{"a.mp4"} << QStringList{"P", "F:a.mp4", "F:a.mp4", "END"}
            << QStringList{"Awaiting Action"} << QStringList{"Advance Repair"} << int(Qt::Unchecked) << false;
        // Between X and C both the outcome and the next P are ignored. a.mp4 stays Processing with
        // an empty button, and b.mp4 is never taken up.
        QTest::newRow("reports during a stop")
            << QStringList{"a.mp4", "b.mp4"} << QStringList{"P", "X", "S:a.mp4", "P", "C", "END"}
            << QStringList{"Processing", "Queued"} << QStringList{"", ""} << int(Qt::Checked) << true;
    }

    // Plays the script against a started run. It then checks every row's texts, colours, tick and
    // button, and the page state after OnRepairFinish.
    void script()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, script);
        QFETCH(QStringList, statuses);
        QFETCH(QStringList, buttons);
        QFETCH(int, selectAll);
        QFETCH(bool, save);

        VideoRepairWindow window;
        ModalCloser closer;
        startRun(window, files);
        for (const QString& step : script) {
            // section(':', 1) gives the part after the first colon, so "S:a.mp4" gives "a.mp4".
            // For "P", "X", "C" and "END" the name is empty, so processing reports carry an empty
            // name.
            const QString name = step.section(':', 1);
            if (step == "P")
                window.OnWriteProcessingStatus(name);
            else if (step.startsWith("S:") || step.startsWith("F:"))
                window.OnWriteStatus(step.startsWith("S:"), false, name);
            else if (step.startsWith("V:") || step.startsWith("N:"))
                window.OnWriteAVIFileStatus(step.startsWith("V:"), name);
            else if (step == "X")
                AbortRequested = true;
            else if (step == "C")
                AbortRequested = false;
            else if (step == "END")
                window.OnRepairFinish();
        }
        // All rows are collected first, so a mismatch shows the whole list rather than the first
        // differing row.
        QTreeWidget* list = window.ResultList;
        QStringList gotStatuses, gotButtons;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            gotStatuses << list->topLevelItem(i)->text(StatusColumn);
            gotButtons << buttonText(window, i);
        }
        QCOMPARE(gotStatuses, statuses);
        QCOMPARE(gotButtons, buttons);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = list->topLevelItem(i);
            const QString status = row->text(StatusColumn);
            CustomButton* button = window.ResultRows.at(i).Button;
            // A completed row has stage 2 and result 1, stays ticked and is drawn black.
            if (status == "Completed") {
                QCOMPARE(row->text(StageColumn), QStringLiteral("2"));
                QCOMPARE(row->text(ResultColumn), QStringLiteral("1"));
                QCOMPARE(row->checkState(0), Qt::Checked);
                QCOMPARE(row->foreground(StatusColumn).color(), QColor("black"));
            } else if (status == "Awaiting Action") {
                QCOMPARE(row->text(StageColumn), QStringLiteral("1"));
                QCOMPARE(row->text(ResultColumn), QStringLiteral("0"));
                QCOMPARE(row->checkState(0), Qt::Unchecked);
                QCOMPARE(row->foreground(StatusColumn).color(), QColor("blue"));
                QVERIFY(button->isEnabled());
            }
            // Any row with a result shows its button as a blue, underlined, visible link once the
            // run has ended. Rows without a result (queued or processing) are not checked here.
            if (!row->text(ResultColumn).isEmpty()) {
                QCOMPARE(button->palette().color(QPalette::ButtonText), QColor(Qt::blue));
                QVERIFY(button->font().underline());
                QVERIFY(!button->isHidden());
            }
        }
        // The state is compared as an int because the data column holds an int.
        QCOMPARE(int(Child<QCheckBox>(window, "Select_All")->checkState()), selectAll);
        QCOMPARE(Child<QPushButton>(window, "saveBtn")->isEnabled(), save);
        QVERIFY(!Child<QPushButton>(window, "saveBtn")->isHidden());
        QVERIFY(list->isEnabled());
        QVERIFY(Child<QPushButton>(window, "BackBtn")->isEnabled());
        QCOMPARE(Child<QLabel>(window, "stringLabl")->text(), QStringLiteral("Repair Process Completed"));
        QVERIFY(window.RepairFinished);
        // The completion notice was shown once, with its text.
        QCOMPARE(closer.texts, QStringList{QStringLiteral(" Repair process completed.")});
    }

    // The first processing report takes up the first queued row, whatever name it carries.
    void processingState()
    {
        VideoRepairWindow window;
        ModalCloser closer;
        startRun(window, {"a.mp4", "b.mp4"});
        // An empty name still takes up row 0. The row turns gray, gets stage 1 and queue 5, and
        // its button is hidden.
        window.OnWriteProcessingStatus(QString());
        QTreeWidgetItem* row = window.ResultList->topLevelItem(0);
        QCOMPARE(row->text(StatusColumn), QStringLiteral("Processing"));
        QCOMPARE(row->foreground(StatusColumn).color(), QColor("gray"));
        QCOMPARE(row->text(StageColumn), QStringLiteral("1"));
        QCOMPARE(row->text(QueueColumn), QStringLiteral("5"));
        QVERIFY(window.ResultRows.at(0).Button->isHidden());
        QCOMPARE(window.ResultList->topLevelItem(1)->text(StatusColumn), QStringLiteral("Queued"));
        // A success reported during the run, with no OnRepairFinish yet.
        window.OnWriteStatus(true, false, "a.mp4");
        QCOMPARE(row->textAlignment(StatusColumn), 128);
        // Until the run ends, a finished row's button stays gray. The blue link look that script
        // checks appears only after the finish report.
        QCOMPARE(window.ResultRows.at(0).Button->palette().color(QPalette::ButtonText), QColor(Qt::gray));
        QCOMPARE(window.ResultRows.at(0).Button->styleSheet(), QStringLiteral("text-align:left;"));
    }

    // Drives the file and overall progress slots directly, with no reports about rows.
    void progress()
    {
        VideoRepairWindow window;
        ModalCloser closer;
        startRun(window, {"a.mp4"});
        auto* bar = Child<QProgressBar>(window, "FileProgress");
        auto* overall = Child<QProgressBar>(window, "overAllProgess_2");
        // Showing the file progress bar hides Save.
        window.OnShowProgressBar();
        QVERIFY(!bar->isHidden());
        QVERIFY(Child<QPushButton>(window, "saveBtn")->isHidden());
        window.OnSetProgressBarRange(5000);
        window.OnsetProgressvalue(1234);
        QCOMPARE(bar->maximum(), 5000);
        QCOMPARE(bar->value(), 1234);
        // Counts beyond the bar's range stay within it.
        window.OnSetProgressBarRange(ulong(4) * 1024 * 1024 * 1024);
        QCOMPARE(bar->maximum(), INT_MAX);
        window.OnOverAllProgressBarMax(3);
        // The value (2 of 3) and the percent (66) are passed separately. The label shows the
        // percent as given, not computed from value and maximum.
        window.OnOverAllProgressValue(2, 66);
        QCOMPARE(overall->value(), 2);
        QCOMPARE(Child<QLabel>(window, "PercentLabl")->text(), QStringLiteral("66%"));
        window.OnFileNameLabel("a.mp4");
        QCOMPARE(Child<QLabel>(window, "FileNameLabl")->text(), QStringLiteral("Repairing a.mp4"));
        QVERIFY(!overall->isHidden());
        // With ReferenceMode set, the file-name report hides the overall bar and its percent. The
        // flag is cleared at once, yet both stay hidden.
        ReferenceMode = true;
        window.OnFileNameLabel("a.mp4");
        ReferenceMode = false;
        QVERIFY(overall->isHidden());
        QVERIFY(Child<QLabel>(window, "PercentLabl")->isHidden());
        // Only OnShowOverAllProgressBar shows the overall bar again.
        window.OnShowOverAllProgressBar();
        QVERIFY(!overall->isHidden());
    }

    // Click handling on the finished page: ticking rows by hand and the Select all box.
    void clicksAfterTheRun()
    {
        VideoRepairWindow window;
        ModalCloser closer;
        startRun(window, {"a.mp4", "b.mp4"});
        // a.mp4 succeeds and b.mp4 fails, so row 0 is repaired and row 1 awaits action.
        for (const char* step : {"a.mp4", "b.mp4"}) {
            window.OnWriteProcessingStatus(QString());
            window.OnWriteStatus(QLatin1String(step) == QLatin1String("a.mp4"), false, QLatin1String(step));
        }
        window.OnRepairFinish();
        // Drops the completion notice, so only texts caused by the clicks are checked.
        closer.texts.clear();
        auto* save = Child<QPushButton>(window, "saveBtn");
        auto* selectAll = Child<QCheckBox>(window, "Select_All");
        QTreeWidgetItem* repaired = window.ResultList->topLevelItem(0);
        QTreeWidgetItem* failed = window.ResultList->topLevelItem(1);

        // Clicking a completed, ticked row keeps Save enabled and shows no message.
        window.OnRepairItemClicked(repaired, 0);
        QVERIFY(save->isEnabled());
        QVERIFY(closer.texts.isEmpty());

        // Ticking a failed row is undone, with the explanation.
        failed->setCheckState(0, Qt::Checked);
        // The tick is set by hand before the click slot runs, the way a user's tick would arrive.
        window.OnRepairItemClicked(failed, 0);
        QCOMPARE(failed->checkState(0), Qt::Unchecked);
        QCOMPARE(closer.texts, QStringList{QStringLiteral(
                                   "This video is severely damaged. Run advance repair option to repair it before saving.")});
        // One ticked row and one unticked row give the partially checked Select all.
        QCOMPARE(selectAll->checkState(), Qt::PartiallyChecked);
        // The repaired row is still ticked, so it can still be saved.
        QVERIFY(save->isEnabled());

        // Select all: off unticks every row, on ticks the repaired ones only.
        window.OnSelectAllClicked(false);
        QCOMPARE(repaired->checkState(0), Qt::Unchecked);
        QVERIFY(!save->isEnabled());
        window.OnSelectAllClicked(true);
        QCOMPARE(repaired->checkState(0), Qt::Checked);
        QCOMPARE(failed->checkState(0), Qt::Unchecked);
        QVERIFY(save->isEnabled());
    }

    // Language 1 is stored and loaded before the window is built, because a button's width is set
    // when its row is created. It is reset to 0 once the run has started, so the following test
    // functions start in language 0.
    void germanButtonsAreWider()
    {
        WriteLanguageType(1);
        LoadLanguageFlags();
        VideoRepairWindow window;
        ModalCloser closer;
        startRun(window, {"a.mp4"});
        WriteLanguageType(0);
        QCOMPARE(window.ResultRows.at(0).Button->width(), 180);
    }
};

VR_TEST_MAIN(TestRows)
#include "tst_rows.moc"
