// A real repair through the window: a damaged MP4 is rebuilt and reaches
// "Completed"; a file without its movie header cannot be rebuilt and awaits
// the advance repair.
#include "TestEnvironment.h"
#include "WindowTestSupport.h"
#include "tests/support/Damage.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"
#include "app/ListWidgets.h"
#include "common/Language.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Byte positions of the video packets, as ffprobe lists them.
QList<quint64> VideoPacketPositions(const QString& path)
{
    // Runs ffprobe synchronously and waits up to 60 s for it. If the tool cannot start or prints
    // nothing, the list comes back empty, and the caller's check for more than 100 packets then
    // fails.
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries", "packet=pos",
                                            "-of", "csv=p=0", path});
    probe.waitForFinished(60000);
    QList<quint64> positions;
    // The csv=p=0 output gives one position per line. The trailing newline yields a blank piece,
    // which is skipped so that it does not become a zero entry.
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            positions << line.trimmed().toULongLong();
    return positions;
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

public:
    explicit TestEndToEnd(TestEnvironment&) {}

private:
    // One temporary folder serves the whole test object and is removed with it; each test works in
    // its own sub-folder of it.
    QTemporaryDir tmp;

private slots:
    void repairThroughTheWindow()
    {
        const QString good = QStringLiteral("mp4_h264_aacst_faststart.mp4");
        const QString bad = QStringLiteral("mp4_h264_aacst.mp4");
        if (!media::toolsAvailable())
            QSKIP("ffmpeg missing");
        REQUIRE_FIXTURES(good, bad);
        LoadLanguageFlags();
        const QString dir = tmp.filePath(QStringLiteral("videos"));
        const QString damaged = fixtures::copyTo(fixtures::path(good), dir, QStringLiteral("holiday.mp4"));
        // The positions are read from the undamaged copy, so that the insertion below lands
        // exactly on a packet boundary.
        const QList<quint64> packets = VideoPacketPositions(damaged);
        // With more than 100 packets, the one-third point lies well inside the media data. For
        // example, 300 packets put the insertion at the position of packet 100.
        QVERIFY(packets.size() > 100);
        // Foreign bytes between two pictures of the media data.
        QVERIFY(damage::insertBytes(damaged, packets.at(packets.size() / 3), 5000, 7));
        // Cut off before its movie header, which lies at the end.
        const QString headless = fixtures::copyTo(fixtures::path(bad), dir, QStringLiteral("party.mp4"));
        // The cut keeps only the first half of the bytes. For example, a 10 MB copy ends at 5 MB,
        // so the movie header that closes the file is lost.
        QVERIFY(damage::truncateTo(headless, QFileInfo(headless).size() / 2));
        // The hash is taken after the damage. The comparison at the end therefore shows that the
        // repair wrote only to its output and left its input unchanged.
        const QByteArray before = fixtures::sha1Of(damaged);

        VideoRepairWindow window;
        // The closer dismisses the message boxes of the run and records their texts; the
        // completion notice is looked for among them at the end.
        ModalCloser closer;
        window.show();
        AddFiles(window, {damaged, headless});
        QCOMPARE(window.FileList->topLevelItemCount(), 2);
        Child<QPushButton>(window, "RepairBtn")->click();

        // The window stays responsive: the event loop turns while the run goes on.
        QElapsedTimer clock;
        clock.start();
        int turns = 0;
        qint64 longestGap = 0, last = 0;
        // Polls instead of blocking. Each turn lets events run for at most 20 ms, and the whole
        // run is capped at 300 s so that a hung repair ends the loop.
        while (!window.RepairFinished && clock.elapsed() < 300000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const qint64 now = clock.elapsed();
            // The gap is the time between two turns. Any handler in the window that blocks the
            // event loop for long shows up here as a large gap.
            longestGap = qMax(longestGap, now - last);
            last = now;
            ++turns;
        }
        QVERIFY2(window.RepairFinished, "the run did not end");
        qInfo() << "run took" << clock.elapsed() << "ms," << turns << "event loop turns, longest gap" << longestGap
                << "ms";
        // A single stall of 2 s or more fails the test, even if the run itself succeeded.
        QVERIFY(longestGap < 2000);

        QTreeWidget* list = window.ResultList;
        QCOMPARE(list->topLevelItemCount(), 2);
        // Rows keep the order in which the files were added: row 0 is holiday.mp4 and row 1 is
        // party.mp4. Column 8 holds the status text.
        QCOMPARE(list->topLevelItem(0)->text(8), QStringLiteral("Completed"));
        QCOMPARE(window.ResultRows.at(0).Button->text(), QStringLiteral("Preview"));
        QCOMPARE(list->topLevelItem(1)->text(8), QStringLiteral("Awaiting Action"));
        QCOMPARE(window.ResultRows.at(1).Button->text(), QStringLiteral("Advance Repair"));
        // The row that could not be rebuilt is left unticked. With one row ticked and one not, the
        // select-all box shows the partial state.
        QCOMPARE(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
        QCOMPARE(Child<QCheckBox>(window, "Select_All")->checkState(), Qt::PartiallyChecked);
        QVERIFY(Child<QPushButton>(window, "saveBtn")->isEnabled());
        QVERIFY(closer.texts.contains(QStringLiteral(" Repair process completed.")));

        const QString output = list->topLevelItem(0)->text(1);
        // The output goes into a "Repaired" folder beside the source and keeps the source's file
        // name.
        QCOMPARE(output, QFileInfo(damaged).absolutePath() + "/Repaired/holiday.mp4");
        QVERIFY(QFileInfo::exists(output));
        const media::ProbeResult probe = media::probe(output);
        QVERIFY2(probe.opened, qPrintable(probe.messages.join('\n')));
        QCOMPARE(probe.count("video"), 1);
        const media::DecodeResult original = media::decode(fixtures::path(good));
        const media::DecodeResult repaired = media::decode(output);
        qInfo() << repaired.frames() << "of" << original.frames() << "frames decoded";
        // At least 90 percent of the original frames must decode. For example, 1000 original
        // frames need 900 or more repaired frames.
        QVERIFY(repaired.frames() * 10 >= original.frames() * 9);
        // The damaged file is left as it was.
        QCOMPARE(fixtures::sha1Of(damaged), before);
        // The headless file must not leave an output behind.
        QVERIFY(!QFileInfo::exists(QFileInfo(headless).absolutePath() + "/Repaired/party.mp4"));
    }

    // A measurement on a large file of one's own (VR_WINDOW_BIG_FILE): the
    // longest time the event loop waited while the window took the reports.
    void responsiveOnALargeFile()
    {
        // This test runs only when the variable names a file; otherwise it is skipped.
        const QString big = qEnvironmentVariable("VR_WINDOW_BIG_FILE");
        if (big.isEmpty())
            QSKIP("VR_WINDOW_BIG_FILE not set");
        LoadLanguageFlags();
        // The test works on a copy, so the user's own file is never touched by the repair.
        const QString copy = fixtures::copyTo(big, tmp.filePath(QStringLiteral("big")));
        VideoRepairWindow window;
        ModalCloser closer;
        window.show();
        AddFiles(window, {copy});
        Child<QPushButton>(window, "RepairBtn")->click();
        QElapsedTimer clock;
        clock.start();
        qint64 longestGap = 0, last = 0;
        // The cap is twice that of the first test, since large files take longer.
        while (!window.RepairFinished && clock.elapsed() < 600000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const qint64 now = clock.elapsed();
            longestGap = qMax(longestGap, now - last);
            last = now;
        }
        QVERIFY(window.RepairFinished);
        qInfo() << QFileInfo(copy).size() << "bytes in" << clock.elapsed() << "ms, longest event loop gap"
                << longestGap << "ms, status" << window.ResultList->topLevelItem(0)->text(8);
        // The bound here is 500 ms, four times stricter than the 2 s allowed in the first test.
        QVERIFY(longestGap < 500);
    }
};

VR_TEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
