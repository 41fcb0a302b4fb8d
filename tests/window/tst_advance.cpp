// The advance repair from the main window: a phone recording cut off before
// its movie header is repaired with a sample through both dialogs; which
// files a run takes; a sample that cannot help; a folder that cannot be
// written.
#include "TestEnvironment.h"
#include "WindowTestSupport.h"
#include "tests/support/Damage.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"
#include "app/ListWidgets.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "dialogs/AdvanceRepairDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

enum { PathColumn = 1, StatusColumn = 8, ResultColumn = 11, SourceColumn = 12 };

// Walks the advance repair's dialogs as a user would: Next, Browse (the
// chooser answers with the sample), Repair; closes any other dialog.
class AdvanceDriver : public ModalWatcher
{
public:
    QStringList texts;
    QStringList seenDialogs;

private:
    // Later, from the event loop: a dialog a click opens runs its own loop,
    // inside which this timer would not fire again.
    static void press(QPushButton* button)
    {
        QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
    }

    void act(QWidget* modal) override
    {
        if (auto* intro = qobject_cast<AdvancedRepairDlg*>(modal)) {
            seenDialogs << "intro";
            press(intro->findChild<QPushButton*>(QStringLiteral("NextBtn")));
        } else if (auto* sample = qobject_cast<ReferenceFileDlg*>(modal)) {
            if (!sample->RefRepairBtn->isEnabled()) {
                seenDialogs << "sample";
                press(sample->findChild<QPushButton*>(QStringLiteral("RefBrowse_Btn")));
            } else {
                press(sample->RefRepairBtn);
            }
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            if (QLabel* label = MessageLabel(dialog))
                texts << label->text();
            dialog->close();
        }
    }
};

} // namespace

class TestAdvance : public QObject
{
    Q_OBJECT

public:
    explicit TestAdvance(TestEnvironment&) {}

private:
    QTemporaryDir tmp;
    int serial = 0;

    void realRun(VideoRepairWindow& window, const QStringList& paths)
    {
        AddFiles(window, paths);
        window.OnRepairMOVFiles();
        QTRY_VERIFY_WITH_TIMEOUT(window.RepairFinished && !window.Engine().isRunning(), 120000);
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        ResetWindowState();
        SelectedReferencePath.clear();
        AdvanceRepairFile.clear();
    }

    void phoneRecordingCutOffRepairedWithASample()
    {
        const QString original = QStringLiteral("mp4_h264_aacst.mp4");
        const QString sampleFixture = QStringLiteral("mp4_h264_aacst_sample.mp4");
        if (!media::toolsAvailable())
            QSKIP("ffmpeg missing");
        REQUIRE_FIXTURES(original, sampleFixture);
        const QString dir = tmp.filePath(QStringLiteral("phone"));
        const QString damaged = fixtures::copyTo(fixtures::path(original), dir, QStringLiteral("VID_0042.mp4"));
        // The recording stopped mid-way: the movie header at its end was never written.
        QVERIFY(damage::truncateFraction(damaged, 0.6));
        const QString sample = fixtures::copyTo(fixtures::path(sampleFixture), tmp.filePath("other"),
                                                QStringLiteral("VID_0041.mp4"));
        const QByteArray damagedBefore = fixtures::sha1Of(damaged);
        const QByteArray sampleBefore = fixtures::sha1Of(sample);

        VideoRepairWindow window;
        AdvanceDriver driver;
        window.show();
        realRun(window, {damaged});
        QCOMPARE(Statuses(window), QStringList{"Awaiting Action"});
        CustomButton* button = window.ResultRows.at(0).Button;
        QCOMPARE(button->text(), QStringLiteral("Advance Repair"));

        ReferenceFileDlg::ChooseSample = [sample](QWidget*, const QString&, const QString&, const QString&) {
            return sample;
        };
        window.RepairFinished = false;
        driver.texts.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(driver.seenDialogs, (QStringList{"intro", "sample"}));
        QCOMPARE(SelectedReferencePath, sample);
        QVERIFY(ReferenceMode);
        QTRY_VERIFY_WITH_TIMEOUT(window.RepairFinished && !window.Engine().isRunning(), 120000);

        QTreeWidgetItem* row = window.ResultList->topLevelItem(0);
        QCOMPARE(row->text(StatusColumn), QStringLiteral("Completed"));
        QCOMPARE(row->text(ResultColumn), QStringLiteral("1"));
        QCOMPARE(row->checkState(0), Qt::Checked);
        QCOMPARE(button->text(), QStringLiteral("Preview"));
        QVERIFY(Child<QPushButton>(window, "saveBtn")->isEnabled());
        QCOMPARE(driver.texts, QStringList{QStringLiteral(" Repair process completed.")});

        // The output is the recording: its pictures are the undamaged file's.
        const QString output = row->text(PathColumn);
        QCOMPARE(output, dir + "/Repaired/VID_0042.mp4");
        const media::DecodeResult undamaged = media::decode(fixtures::path(original));
        const media::DecodeResult repaired = media::decode(output);
        const int identical = media::identicalFrames(undamaged, repaired);
        qInfo() << repaired.frames() << "pictures decoded," << identical << "identical, of" << undamaged.frames();
        QVERIFY(repaired.frames() * 2 >= undamaged.frames());
        QVERIFY(identical * 100 >= repaired.frames() * 95);
        QVERIFY(media::decode(output, "a").frames() > 0);
        QCOMPARE(fixtures::sha1Of(damaged), damagedBefore);
        QCOMPARE(fixtures::sha1Of(sample), sampleBefore);
    }

    // A sample that cannot lend what is missing: the file fails again, and
    // the row's message and the working log say why. A recording cut off
    // before its header shows nothing of itself; one whose pictures and
    // sound were wiped keeps its header, against which the sample's codec,
    // picture size and sound are held.
    void sampleThatCannotHelp_data()
    {
        QTest::addColumn<QString>("original");
        QTest::addColumn<bool>("wiped");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("logged");
        const QString cut = QStringLiteral("mp4_h264_aacst.mp4");
        const QString wiped = QStringLiteral("mp4_h264_aac.mp4");
        QTest::newRow("another format") << cut << false << "mkv_h264_aac_sample.mkv"
                                        << "its format is MKV/WebM, that of the damaged video MP4/MOV." << true;
        QTest::newRow("unreadable") << cut << false << ""
                                    << "it cannot be read, or it is damaged itself." << true;
        QTest::newRow("another container, header kept") << wiped << true << "avi_mpeg4_mp3_sample.avi"
                                                        << "its format is AVI, that of the damaged video MP4/MOV."
                                                        << true;
        QTest::newRow("another codec") << wiped << true << "3gp_mpeg4_sample.3gp"
                                       << "its pictures are coded as MPEG4, those of the damaged video as H264."
                                       << true;
        QTest::newRow("another picture size") << wiped << true << "mp4_h264_aac_640x480_sample.mp4"
                                              << "its pictures are 640x480, those of the damaged video 320x240."
                                              << true;
        QTest::newRow("another sound layout") << wiped << true << "mp4_h264_aacst_sample.mp4"
                                              << "its sound is stereo, that of the damaged video mono." << true;
        QTest::newRow("damaged sample") << wiped << true << "mp4_h264_aac_sample.mp4, cut"
                                        << "it cannot be read, or it is damaged itself." << true;
        QTest::newRow("a fit sample") << wiped << true << "mp4_h264_aac_sample.mp4"
                                      << "Even with the sample video no playable video could be made of this file."
                                      << false;
    }

    void sampleThatCannotHelp()
    {
        QFETCH(QString, original);
        QFETCH(bool, wiped);
        QFETCH(QString, sample);
        QFETCH(QString, reason);
        QFETCH(bool, logged);
        const bool cutSample = sample.endsWith(QLatin1String(", cut"));
        const QString sampleFixture = cutSample ? sample.section(QLatin1Char(','), 0, 0) : sample;
        REQUIRE_FIXTURES(original, sampleFixture);
        const QString dir = tmp.filePath(QStringLiteral("nohelp%1").arg(++serial));
        const QString damaged = fixtures::copyTo(fixtures::path(original), dir, QStringLiteral("cut.mp4"));
        if (wiped) {
            // Every byte between the file type and the movie header at the end.
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            file.close();
            const int moov = bytes.lastIndexOf("moov") - 4;
            QVERIFY(moov > 4096);
            QVERIFY(damage::zeroRange(damaged, 64, quint64(moov - 64)));
        } else {
            QVERIFY(damage::truncateFraction(damaged, 0.6));
        }
        VideoRepairWindow window;
        ModalCloser closer;
        realRun(window, {damaged});
        QCOMPARE(Statuses(window), QStringList{"Awaiting Action"});
        const QString samplePath = sample.isEmpty()
                                       ? tmp.filePath("gone/missing.mp4")
                                       : fixtures::copyTo(fixtures::path(sampleFixture),
                                                          tmp.filePath(QStringLiteral("s%1").arg(serial)));
        if (cutSample)
            QVERIFY(damage::truncateFraction(samplePath, 0.5));
        ReferencePath.set(samplePath);
        SelectedReferencePath = samplePath;
        AdvanceRepairFile = damaged;
        window.RepairFinished = false;
        window.OnRepairRefrenceFile();
        QTRY_VERIFY_WITH_TIMEOUT(window.RepairFinished && !window.Engine().isRunning(), 120000);
        QTreeWidgetItem* row = window.ResultList->topLevelItem(0);
        QCOMPARE(row->text(StatusColumn), QStringLiteral("Awaiting Action"));
        QCOMPARE(row->text(ResultColumn), QStringLiteral("0"));
        QCOMPARE(window.ResultRows.at(0).Button->text(), QStringLiteral("Advance Repair"));
        QVERIFY(!QFileInfo::exists(dir + "/Repaired/cut.mp4") || !media::probe(dir + "/Repaired/cut.mp4").opened
                || media::decode(dir + "/Repaired/cut.mp4").frames() == 0);

        // A click on the row tells why.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        closer.texts.clear();
        window.OnRepairItemClicked(row, 0);
        QCOMPARE(closer.texts.size(), 1);
        QVERIFY2(closer.texts.first().contains(reason), qPrintable(closer.texts.first()));
        // And so does the working log, in a plain line.
        QFile log(dir + "/Repaired/logFile.txt");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll().contains("cannot serve: "), logged);
    }

    // Which rows a Repair in the sample dialog takes into the run. The rows
    // all failed; "run" lists the rows the run takes (ticked, their result
    // emptied to await the report).
    void filesOfTheRun_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QString>("sampleAtTick");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<bool>("box");
        QTest::addColumn<QList<int>>("run");
        QTest::newRow("box ticked, the clicked file of another suffix")
            << QStringList{"a.mp4", "c.MP4", "d.mp4"} << 0 << "" << "b.MP4" << true << QList<int>{0, 1};
        QTest::newRow("box ticked, the clicked file of the sample's suffix")
            << QStringList{"a.mp4", "c.MP4", "d.mp4"} << 1 << "" << "b.MP4" << true << QList<int>{1};
        QTest::newRow("box ticked, files of the sample's suffix")
            << QStringList{"a.mp4", "c.MP4", "d.mp4"} << 1 << "" << "b.mp4" << true << QList<int>{0, 1, 2};
        QTest::newRow("box not ticked")
            << QStringList{"a.mp4", "c.MP4", "d.mp4"} << 0 << "" << "b.mp4" << false << QList<int>{0};
        QTest::newRow("sample changed after the tick")
            << QStringList{"a.mp4", "c.MP4", "d.mp4"} << 0 << "x.mp4" << "y.MP4" << true << QList<int>{0, 1};
        QTest::newRow("box unticked after a tick")
            << QStringList{"a.mp4", "c.MP4", "d.mp4"} << 1 << "x.mp4" << "x.mp4" << false << QList<int>{1};
        QTest::newRow("empty list") << QStringList{"a.mp4", "c.MP4"} << -1 << "" << "b.mp4" << false << QList<int>{};
        QTest::newRow("two failed rows of one name")
            << QStringList{"x/c.mp4", "y/c.mp4"} << 1 << "" << "s.mp4" << false << QList<int>{1};
    }

    void filesOfTheRun()
    {
        QFETCH(QStringList, files);
        QFETCH(int, clicked);
        QFETCH(QString, sampleAtTick);
        QFETCH(QString, sample);
        QFETCH(bool, box);
        QFETCH(QList<int>, run);

        const QString dir = tmp.filePath(QStringLiteral("rows%1").arg(++serial));
        QStringList paths;
        for (const QString& f : files)
            paths << MakeFile(dir + "/" + f);
        VideoRepairWindow window;
        ModalCloser closer;
        AddFiles(window, paths);
        QVERIFY(StartScriptedRun(window));
        for (const QString& f : files) {
            window.OnWriteProcessingStatus(QString());
            window.OnWriteStatus(false, false, QFileInfo(f).fileName());
        }
        window.OnRepairFinish();
        closer.texts.clear();

        AdvanceRepairFile = clicked >= 0 ? paths.at(clicked) : QString();
        QCheckBox* check = ReferenceFileDialog->refe_CheckBox;
        check->setChecked(false);
        check->setEnabled(true);
        if (!sampleAtTick.isEmpty()) {
            SelectedReferencePath = tmp.filePath("samples/" + sampleAtTick);
            check->click();
        }
        SelectedReferencePath = tmp.filePath("samples/" + sample);
        if (check->isChecked() != box)
            check->click();
        window.OnRepairRefrenceFile();
        QVERIFY(window.Engine().wait(30000));

        QTreeWidget* list = window.ResultList;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = list->topLevelItem(i);
            const bool inRun = run.contains(i);
            QCOMPARE(row->checkState(0), inRun ? Qt::Checked : Qt::Unchecked);
            QCOMPARE(row->text(ResultColumn), inRun ? QString() : QStringLiteral("0"));
        }
        if (run.isEmpty()) {
            QCOMPARE(closer.texts,
                     QStringList{QStringLiteral("No damaged video in the list has the format of the sample.")});
            QCOMPARE(Statuses(window), QStringList(files.size(), QStringLiteral("Awaiting Action")));
            QVERIFY(!ReferenceMode);
            return;
        }
        QVERIFY(closer.texts.isEmpty());
        QVERIFY(ReferenceMode);
        // The report of the run's first file reaches its row, not another
        // row of the same name.
        const int first = run.first();
        window.OnWriteStatus(true, false, QFileInfo(files.at(first)).fileName());
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            QCOMPARE(list->topLevelItem(i)->text(StatusColumn) == QLatin1String("Completed"), i == first);
    }

    // The "Repaired" folder cannot be made beside the video.
    void folderThatCannotBeWritten()
    {
        const QString dir = tmp.filePath(QStringLiteral("readonly"));
        QDir().mkpath(dir);
        {
            QFile blocker(dir + "/Repaired");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        const QString video = dir + "/clip.mp4";
        {
            QFile file(video);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a video");
        }
        VideoRepairWindow window;
        AdvanceDriver driver;
        realRun(window, {video});
        QCOMPARE(Statuses(window), QStringList{"Awaiting Action"});
        driver.texts.clear();
        const QString expected = VideoRepairWindow::tr(
            "The folder beside this video cannot be written, so no repaired copy can be made there. Copy the "
            "video to a writable place first and repair it from there.");
        window.OnRepairItemClicked(window.ResultList->topLevelItem(0), 0);
        QCOMPARE(driver.texts, QStringList{expected});
        driver.texts.clear();
        QTest::mouseClick(window.ResultRows.at(0).Button, Qt::LeftButton);
        QCOMPARE(driver.texts, QStringList{expected});
        QVERIFY(driver.seenDialogs.isEmpty());
        QVERIFY(!window.Engine().isRunning());
    }
};

VR_TEST_MAIN(TestAdvance)
#include "tst_advance.moc"
