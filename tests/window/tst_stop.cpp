// Stop on a real run, a new run asked for while the stopped one winds down,
// late reports of a stopped run, and the Stop question still open when the
// run ends.
#include "TestEnvironment.h"
#include "WindowTestSupport.h"
#include "tests/support/Damage.h"
#include "tests/support/Fixtures.h"
#include "app/ListWidgets.h"
#include "common/Language.h"
#include "dialogs/QuestionDialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

namespace {

enum { StatusColumn = 8, StageColumn = 10, ResultColumn = 11, QueueColumn = 13 };

// Answers the Stop question with the next of `answers` ("No" or "Yes") and
// closes every other dialog, noting its text.
class StopAnswerer : public ModalWatcher
{
public:
    QStringList answers;
    QStringList texts;
    int questions = 0;
    bool answerStop = true;

protected:
    void act(QWidget* modal) override
    {
        if (auto* stop = qobject_cast<StopDlg*>(modal)) {
            if (!answerStop)
                return;
            ++questions;
            const QString answer = answers.isEmpty() ? QStringLiteral("No") : answers.takeFirst();
            (answer == "Yes" ? stop->OkBtn_2 : stop->OkBtn)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            if (QLabel* label = MessageLabel(dialog))
                texts << label->text();
            dialog->close();
        }
    }
};

// What Back does to the window, for the states these tests need.
void BackToTheFileList(VideoRepairWindow& window)
{
    window.ResultList->clear();
    window.ResultRows.clear();
    window.RepairPathList.clear();
    window.RepairFinished = false;
    ReferenceMode = false;
    Child<QWidget>(window, "frame_2")->hide();
    Child<QWidget>(window, "AddFile_frame")->show();
}

} // namespace

class TestStop : public QObject
{
    Q_OBJECT

public:
    explicit TestStop(TestEnvironment&) {}

private:
    QTemporaryDir tmp;
    int serial = 0;

    // Rows a.mp4, b.mp4 and c.mp4 whose worker reports the test sends itself.
    void scriptedRun(VideoRepairWindow& window)
    {
        const QString dir = tmp.filePath(QStringLiteral("s%1").arg(++serial));
        QStringList paths;
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
            paths << MakeFile(dir + "/" + name);
        AddFiles(window, paths);
        QVERIFY(StartScriptedRun(window));
        // The run goes on as far as the window knows.
        RepairRunning = true;
    }

private slots:
    void init() { ResetWindowState(); }

    // Three files; Stop is asked three times while the second is being
    // repaired, answered No twice, then Yes. Back and Repair follow at once,
    // while the stopped run has not yet ended.
    void stopARealRunThenRepairAgain()
    {
        const QString intact = QStringLiteral("mp4_h264_aacst.mp4");
        REQUIRE_FIXTURES(intact);
        const QString dir = tmp.filePath(QStringLiteral("real"));
        const QString first = fixtures::copyTo(fixtures::path(intact), dir, QStringLiteral("first.mp4"));
        const QString second = fixtures::copyTo(fixtures::path(intact), dir, QStringLiteral("second.mp4"));
        const QString cut = fixtures::copyTo(fixtures::path(intact), dir, QStringLiteral("cut.mp4"));
        // Cut off before its movie header: no repair without a sample.
        QVERIFY(damage::truncateTo(cut, QFileInfo(cut).size() / 2));

        VideoRepairWindow window;
        StopAnswerer answerer;
        window.show();
        AddFiles(window, {first, second, cut});

        // The order of the runs, as the worker thread sees it.
        QMutex eventsLock;
        QStringList events;
        QObject::connect(&window.Engine(), &QThread::started, &window.Engine(), [&] {
            QMutexLocker lock(&eventsLock);
            events << "started";
        }, Qt::DirectConnection);
        QObject::connect(&window.Engine(), &QThread::finished, &window.Engine(), [&] {
            QMutexLocker lock(&eventsLock);
            events << "finished";
        }, Qt::DirectConnection);
        // The worker waits at the start of the second file until the test has
        // stopped it, so that the stop lands there however fast the machine.
        QSemaphore secondFileTaken, stopDone;
        int taken = 0;
        QObject::connect(&window.Engine(), &ThreadVideoRepair::WriteProcessingStatus, &window.Engine(), [&](QString) {
            if (++taken == 2) {
                secondFileTaken.release();
                stopDone.tryAcquire(1, 10000);
            }
        }, Qt::DirectConnection);

        // A timer on the interface thread: the longest gap between its ticks.
        QElapsedTimer clock;
        clock.start();
        qint64 lastTick = 0, longestGap = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestGap = qMax(longestGap, clock.elapsed() - lastTick);
            lastTick = clock.elapsed();
        });

        window.OnRepairMOVFiles();
        while (!secondFileTaken.tryAcquire(1, 10))
            QCoreApplication::processEvents();
        QTRY_COMPARE(window.ResultList->topLevelItem(1)->text(StatusColumn), QStringLiteral("Processing"));
        QCOMPARE(window.ResultList->topLevelItem(0)->text(StatusColumn), QStringLiteral("Completed"));

        answerer.answers = {"No", "No", "Yes"};
        auto* stopButton = Child<QPushButton>(window, "stopBtn");
        for (int press = 0; press < 3; ++press)
            stopButton->click();
        QCOMPARE(answerer.questions, 3);
        QVERIFY(window.StopPending);
        QVERIFY(AbortRequested);
        QVERIFY(window.Engine().isRunning());
        QVERIFY(window.findChild<StopDlg*>()->isHidden());

        // The first file keeps its result; the one being repaired and the
        // one waiting are aborted.
        QCOMPARE(Statuses(window), (QStringList{"Completed", "Aborted", "Aborted"}));
        QTreeWidgetItem* done = window.ResultList->topLevelItem(0);
        QCOMPARE(done->foreground(StatusColumn).color(), QColor("black"));
        QCOMPARE(done->checkState(0), Qt::Checked);
        for (int i = 1; i < 3; ++i) {
            QTreeWidgetItem* row = window.ResultList->topLevelItem(i);
            QCOMPARE(row->foreground(StatusColumn).color(), QColor("red"));
            QCOMPARE(row->checkState(0), Qt::Unchecked);
            QCOMPARE(row->text(QueueColumn), QStringLiteral("-1"));
            QVERIFY(!window.ResultRows.at(i).Button->isHidden());
            QVERIFY(window.ResultRows.at(i).Button->isEnabled());
            QCOMPARE(window.ResultRows.at(i).Button->palette().color(QPalette::ButtonText), QColor(Qt::blue));
        }
        QVERIFY(Child<QPushButton>(window, "saveBtn")->isEnabled());
        QVERIFY(Child<QPushButton>(window, "BackBtn")->isEnabled());
        QVERIFY(stopButton->isHidden());
        QVERIFY(window.ResultList->isEnabled());

        // Back and Repair at once, the stopped run still in its second file.
        ticker.start(10);
        lastTick = clock.elapsed();
        BackToTheFileList(window);
        window.OnRepairMOVFiles();
        QVERIFY(window.RepairRequestPending());
        QVERIFY(AbortRequested);
        QCOMPARE(Statuses(window), (QStringList{"Queued", "Queued", "Queued"}));
        stopDone.release();

        QTRY_VERIFY_WITH_TIMEOUT(window.RepairFinished, 120000);
        ticker.stop();
        qInfo() << "longest gap of the interface timer" << longestGap << "ms";
        QVERIFY(longestGap < 1500);
        QCOMPARE(Statuses(window), (QStringList{"Completed", "Completed", "Awaiting Action"}));
        QVERIFY(QFileInfo::exists(dir + "/Repaired/second.mp4"));
        QVERIFY(answerer.texts.contains(QStringLiteral(" Repair process completed.")));
        QVERIFY(window.Engine().wait(30000));
        // The new run began only after the stopped one had ended.
        QMutexLocker lock(&eventsLock);
        QCOMPARE(events, (QStringList{"started", "finished", "started", "finished"}));
    }

    // Reports that the worker sent before it saw the stop change nothing,
    // until the stopped run has ended.
    void lateReportsOfAStoppedRun()
    {
        VideoRepairWindow window;
        ModalCloser closer;
        scriptedRun(window);
        window.OnWriteProcessingStatus("a.mp4");
        window.OnWriteStatus(true, false, "a.mp4");
        window.OnWriteProcessingStatus("b.mp4");
        window.OnOverAllProgressValue(1, 33);
        window.OnStopProcess();
        QCOMPARE(Statuses(window), (QStringList{"Completed", "Aborted", "Aborted"}));
        auto* percent = Child<QLabel>(window, "PercentLabl");
        auto* bar = Child<QProgressBar>(window, "FileProgress");
        // The worker cleared the flag at the end of its run; its reports
        // arrive after that.
        AbortRequested = false;
        RepairRunning = false;
        window.OnWriteStatus(true, false, "b.mp4");
        window.OnWriteProcessingStatus("c.mp4");
        window.OnShowProgressBar();
        window.OnSetProgressBarRange(100);
        window.OnsetProgressvalue(50);
        window.OnOverAllProgressValue(2, 66);
        window.OnRepairFinish();
        QCOMPARE(Statuses(window), (QStringList{"Completed", "Aborted", "Aborted"}));
        QCOMPARE(percent->text(), QStringLiteral("33%"));
        QVERIFY(bar->isHidden());
        QVERIFY(!window.RepairFinished);
        QVERIFY(closer.texts.isEmpty());
        QVERIFY(Child<QPushButton>(window, "saveBtn")->isEnabled());
        // The end of the stopped run: reports count again.
        window.OnRepairThreadFinished();
        QVERIFY(!window.StopPending);
        window.OnRepairFinish();
        QVERIFY(window.RepairFinished);
        QCOMPARE(closer.texts, QStringList{QStringLiteral(" Repair process completed.")});
    }

    // The run ends while the question is open: the question goes, the
    // completion follows, and a later Yes stops nothing.
    void stopQuestionOpenAtTheEndOfTheRun()
    {
        VideoRepairWindow window;
        StopAnswerer answerer;
        scriptedRun(window);
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
            window.OnWriteProcessingStatus(name);
            window.OnWriteStatus(true, false, name);
        }
        // Nobody answers; the run's end arrives during the question.
        answerer.answerStop = false;
        bool ended = false;
        QTimer::singleShot(100, &window, [&] {
            RepairRunning = false;
            window.OnRepairFinish();
            ended = true;
        });
        auto* stop = window.findChild<StopDlg*>();
        QVERIFY(stop);
        window.OnStop();
        QVERIFY(ended);
        QVERIFY(stop->isHidden());
        QVERIFY(window.RepairFinished);
        QCOMPARE(answerer.texts, QStringList{QStringLiteral(" Repair process completed.")});
        // Yes after the end: no stop is raised, the rows stay.
        window.OnStopProcess();
        QVERIFY(!AbortRequested);
        QVERIFY(!window.StopPending);
        QCOMPARE(Statuses(window), (QStringList{"Completed", "Completed", "Completed"}));
        QVERIFY(Child<QPushButton>(window, "saveBtn")->isEnabled());
    }
};

VR_TEST_MAIN(TestStop)
#include "tst_stop.moc"
