// The repair worker's run and per-file loop: signal order, overall progress,
// the suffix dispatch, stopping, and bad inputs.
#include "engine/ThreadVideoRepair.h"
#include "tests/support/Bytes.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"

#include <QTemporaryDir>
#include <QtTest>

// Reaches the engine's progress helpers.
struct ThreadVideoRepairTestAccess
{
    static void range(ThreadVideoRepair& e, ulong m) { e.SetProgressRange(m); }
    static void progress(ThreadVideoRepair& e, ulong v) { e.ReportProgress(v); }
    static void flush(ThreadVideoRepair& e) { e.FlushProgress(); }
};

// Each slot runs `RunRepair` on files in one QTemporaryDir shared by all slots. Every test
// therefore works in its own subfolder, so that the Repaired folders and logs of different tests
// never mix.
class TestRepairLoop : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;

    // Writes `content` under the temporary folder and returns the absolute path, or an empty
    // string when `bytes::writeFile` fails. The default content is no media, so the engine fails
    // such a file.
    QString makeFile(const QString& relative, const QByteArray& content = QByteArray("not a video"))
    {
        const QString p = tmp.filePath(relative);
        return bytes::writeFile(p, content) ? p : QString();
    }

    // Keeps only the OverAllProgressValue lines, in order, so overall progress can be compared
    // apart from the per-file signals.
    static QStringList overall(const QStringList& lines)
    {
        QStringList out;
        for (const QString& l : lines)
            if (l.startsWith(QLatin1String("OverAllProgressValue")))
                out << l;
        return out;
    }

private slots:
    // The engine's state is global (AbortRequested, RepairRunning, RepairedOutputs), and the stop
    // tests leave AbortRequested set, so every slot starts from a reset.
    void init() { ResetEngineState(); }

    // Pins the complete signal sequence for one failed AVI file, from the overall reset through
    // RepairFinish.
    void oneFileSignalOrder()
    {
        const QString a = makeFile(QStringLiteral("one/clip.avi"));
        const RepairRun r = RunRepair({a});
        QVERIFY(r.finished);
        QCOMPARE(r.withoutProgress,
                 QStringList({"OverAllProgressValue(0,0)", "ShowOverAllProgressBar()", "OverAllProgressBarMax(1)",
                              "WriteProcessingStatus(clip.avi)", "ShowProgressBar()", "FileNamelabel(clip.avi)",
                              "SetProgressBarRange(500000)", "SetProgressBarRange(500000)",
                              "WriteAVIFileStatus(false,clip.avi)",
                              "OverAllProgressValue(0,0)", "RepairFinish()"}));
        // The run clears RepairRunning when it ends, and the log is created in Repaired beside the
        // source even though the file failed.
        QVERIFY(!RepairRunning);
        QVERIFY(QFileInfo(tmp.filePath("one/Repaired/logFile.txt")).isFile());
    }

    // Overall progress is (done, percent) with the percent truncated: 1*100/3 = 33 and 2*100/3 =
    // 66, then 3 gives 100.
    void threeFilesOverallProgress()
    {
        const QStringList files = {makeFile("three/a.mkv"), makeFile("three/b.mpg"), makeFile("three/c.flv")};
        const RepairRun r = RunRepair(files);
        QCOMPARE(overall(r.lines), QStringList({"OverAllProgressValue(0,0)", "OverAllProgressValue(1,33)",
                                                "OverAllProgressValue(2,66)", "OverAllProgressValue(3,100)"}));
        QCOMPARE(r.lines.last(), QStringLiteral("RepairFinish()"));
    }

    // Maps each suffix to its family and to the format of the one outcome signal. Only the
    // all-lowercase and all-uppercase spellings select a family; mixed case such as Avi or WebM
    // falls to Mov. MTS selects Mts only in uppercase, and the empty suffix also falls to Mov.
    void dispatchBySuffix_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("outcome"); // the one outcome signal of the failed file
        using F = ThreadVideoRepair::Family;
        const char* const ws = "WriteStatus(false,false,%1)";
        const char* const avi = "WriteAVIFileStatus(false,%1)";
        const struct { const char* suffix; F family; const char* outcome; } rows[] = {
            {"AVI", F::Avi, avi}, {"avi", F::Avi, avi}, {"DIVX", F::Avi, avi}, {"divx", F::Avi, avi}, {"Avi", F::Mov, ws},
            {"FLV", F::Flv, ws}, {"flv", F::Flv, ws}, {"Flv", F::Mov, ws},
            {"wmv", F::Asf, ws}, {"asf", F::Asf, ws}, {"WMV", F::Asf, ws}, {"ASF", F::Asf, ws}, {"Wmv", F::Mov, ws},
            {"MTS", F::Mts, ws}, {"mts", F::Mov, ws}, {"Mts", F::Mov, ws},
            {"MKV", F::Mkv, avi}, {"mkv", F::Mkv, avi}, {"WEBM", F::Mkv, avi}, {"webm", F::Mkv, avi}, {"WebM", F::Mov, ws},
            {"MPEG", F::Mpeg, avi}, {"MPG", F::Mpeg, avi}, {"mpeg", F::Mpeg, avi}, {"mpg", F::Mpeg, avi}, {"Mpg", F::Mov, ws},
            {"mov", F::Mov, ws}, {"mp4", F::Mov, ws}, {"MP4", F::Mov, ws}, {"Mp4", F::Mov, ws}, {"MOV", F::Mov, ws},
            {"m4v", F::Mov, ws}, {"f4v", F::Mov, ws}, {"3gp", F::Mov, ws}, {"3g2", F::Mov, ws}, {"", F::Mov, ws},
        };
        // The empty suffix gets the tag (none) so that its row can be named. The tag also names
        // each row's folder, so no two rows share a Repaired folder.
        for (const auto& row : rows)
            QTest::newRow(row.suffix[0] ? row.suffix : "(none)")
                << QString::fromLatin1(row.suffix) << int(row.family) << QString::fromLatin1(row.outcome);
    }

    void dispatchBySuffix()
    {
        QFETCH(QString, suffix);
        QFETCH(int, family);
        QFETCH(QString, outcome);
        // Checks the dispatch itself first, then a real run: for mkv the run must emit
        // WriteAVIFileStatus(false,clip.mkv) exactly once.
        QCOMPARE(int(ThreadVideoRepair::FamilyForSuffix(suffix)), family);
        // Each family reports its outcome through the signal of its row, once.
        const QString name = suffix.isEmpty() ? QStringLiteral("noext") : QStringLiteral("clip.") + suffix;
        const QString file = makeFile(QStringLiteral("dispatch-%1/%2").arg(QString(QTest::currentDataTag()), name));
        const RepairRun r = RunRepair({file});
        // Counts exact matches, so a second outcome signal or one of the wrong format fails the
        // row.
        QCOMPARE(r.withoutProgress.count(outcome.arg(name)), 1);
        int count = 0;
        // `outcome` gives 0 for the failed file, and `count` 1 means no second outcome was seen
        // for it.
        QCOMPARE(r.outcome(name, &count), 0);
        QCOMPARE(count, 1);
    }

    // The hook runs before the repair starts, so the abort flag is already set when the run
    // begins. The run must then emit only ProcessAborted, clear both global flags and create no
    // Repaired folder.
    void runStartedWhileAbortRequested()
    {
        const QString a = makeFile(QStringLiteral("abort/a.mp4"));
        const RepairRun r = RunRepair({a}, QString(), false, 60000,
                                      [](ThreadVideoRepair&) { AbortRequested = true; });
        QCOMPARE(r.lines, QStringList({"ProcessAborted()"}));
        QVERIFY(!r.abortAfterRun);
        QVERIFY(!r.runningAfterRun);
        QVERIFY(!QFileInfo::exists(tmp.filePath("abort/Repaired")));
    }

    // Three AVI files, with a stop requested when the second file's processing is announced.
    void stopDuringAFile()
    {
        const QStringList files = {makeFile("stop/a.avi"), makeFile("stop/b.avi"), makeFile("stop/c.avi")};
        const RepairRun r = RunRepair(files, QString(), false, 60000, [](ThreadVideoRepair& e) {
            // Stop as the second file begins, on the repair thread itself.
            QObject::connect(&e, &ThreadVideoRepair::WriteProcessingStatus, &e, [](QString name) {
                if (name == QLatin1String("b.avi"))
                    AbortRequested = true;
            }, Qt::DirectConnection);
        });
        // a.avi completes with a failure; b.avi gets no outcome at all and c.avi is never started.
        QCOMPARE(r.outcome("a.avi"), 0);
        QCOMPARE(r.outcome("b.avi"), -1); // no outcome for the file that was stopped
        QVERIFY(!r.lines.contains("WriteProcessingStatus(c.avi)"));
        // The overall value for two of three files, (2,66), is still among the lines before
        // ProcessAborted ends the run.
        QVERIFY(r.lines.contains("OverAllProgressValue(2,66)"));
        QCOMPARE(r.lines.last(), QStringLiteral("ProcessAborted()"));
        QVERIFY(!r.abortAfterRun);
        QVERIFY(!r.runningAfterRun);
    }

    // Both files share one Repaired folder, which already holds a log left from an earlier run.
    void secondFileOfAFolderRecreatesTheLog()
    {
        const QString a = makeFile("same/a.avi"), b = makeFile("same/b.mkv");
        makeFile("same/Repaired/logFile.txt", "left over from an earlier run");
        const RepairRun r = RunRepair({a, b});
        QCOMPARE(r.outcome("a.avi"), 0);
        QCOMPARE(r.outcome("b.mkv"), 0);
        // The log must end empty, so the leftover text does not survive.
        QCOMPARE(QFileInfo(tmp.filePath("same/Repaired/logFile.txt")).size(), qint64(0));
    }

    // For each of eight suffixes there are three rows: a missing file, an empty file and a file of
    // one byte.
    void badInputsFailAndTheRunGoesOn_data()
    {
        QTest::addColumn<QString>("name");
        // The content missing is a marker the test checks for; no file is written for it.
        QTest::addColumn<QByteArray>("content"); // "missing" makes no file
        for (const char* suffix : {"mp4", "avi", "MTS", "wmv", "flv", "mkv", "mpg", "3gp"}) {
            QTest::newRow(qPrintable(QStringLiteral("missing %1").arg(suffix)))
                << QStringLiteral("missing.%1").arg(suffix) << QByteArray("missing");
            QTest::newRow(qPrintable(QStringLiteral("empty %1").arg(suffix)))
                << QStringLiteral("empty.%1").arg(suffix) << QByteArray();
            QTest::newRow(qPrintable(QStringLiteral("one byte %1").arg(suffix)))
                << QStringLiteral("byte.%1").arg(suffix) << QByteArray("\x47", 1);
        }
    }

    void badInputsFailAndTheRunGoesOn()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        // Spaces in the data tag become dashes so that each row gets its own folder.
        const QString folder = QStringLiteral("bad-%1").arg(QString(QTest::currentDataTag()).replace(' ', '-'));
        const QString p = tmp.filePath(folder + "/" + name);
        // For a missing file only the parent folder is made, so the path names nothing.
        if (content == "missing")
            QDir().mkpath(QFileInfo(p).absolutePath());
        else
            makeFile(folder + "/" + name, content);
        // A second file follows the bad one to show that the run goes on after a failure.
        const QString next = makeFile(folder + "/next.avi");
        const RepairRun r = RunRepair({p, next});
        QVERIFY(r.finished);
        int count = 0;
        // The bad file must fail with exactly one outcome, and the file after it must also get its
        // outcome.
        QCOMPARE(r.outcome(name, &count), 0);
        QCOMPARE(count, 1);
        QCOMPARE(r.outcome("next.avi"), 0);
    }

    void unwritableRepairedFolder()
    {
        // "Repaired" exists as a plain file: nothing can be written beside the source.
        const QString a = makeFile("blocked/a.mp4"), b = makeFile("blocked/b.avi");
        // A plain file named Repaired blocks the output folder for both sources.
        makeFile("blocked/Repaired", "in the way");
        const RepairRun r = RunRepair({a, b});
        QCOMPARE(r.outcome("a.mp4"), 0);
        QCOMPARE(r.outcome("b.avi"), 0);
        // Both files fail, and the run still ends with RepairFinish.
        QCOMPARE(r.lines.last(), QStringLiteral("RepairFinish()"));
    }

    // The third argument true together with a sample path runs the advance mode.
    void advanceModeSignalsFirstAndSourceAndSampleStayUnchanged()
    {
        REQUIRE_FIXTURES("mp4_h264_aac.mp4");
        const QString src = fixtures::copyTo(fixtures::path("mp4_h264_aac.mp4"), tmp.filePath("adv"));
        const QString sample = fixtures::copyTo(fixtures::path("mp4_h264_aac_sample.mp4"), tmp.filePath("adv-sample"));
        const QByteArray srcHash = fixtures::sha1Of(src), sampleHash = fixtures::sha1Of(sample);
        const RepairRun r = RunRepair({src}, sample, true);
        QVERIFY(r.finished);
        // In advance mode disableAddReferenceBtn comes between the overall reset and
        // ShowOverAllProgressBar.
        QCOMPARE(r.lines.mid(0, 3),
                 QStringList({"OverAllProgressValue(0,0)", "disableAddReferenceBtn()", "ShowOverAllProgressBar()"}));
        // The hashes taken before the run must match afterwards, so neither the source nor the
        // sample is written to.
        QCOMPARE(fixtures::sha1Of(src), srcHash);
        QCOMPARE(fixtures::sha1Of(sample), sampleHash);
    }

    void sampleThatIsTheOutputIsRefused()
    {
        // The sample lies where the output would be written: creating the
        // output would destroy it.
        REQUIRE_FIXTURES("mp4_h264_aac_sample.mp4");
        // 100000 zero bytes form the damaged source, and the sample is copied to exactly where its
        // output would be written.
        const QString src = makeFile("self/clip.mp4", QByteArray(100000, '\0'));
        const QString sample = fixtures::copyTo(fixtures::path("mp4_h264_aac_sample.mp4"), tmp.filePath("self/Repaired"), "clip.mp4");
        const QByteArray hash = fixtures::sha1Of(sample);
        const RepairRun r = RunRepair({src}, sample, true);
        // The file fails, and the sample's hash is unchanged.
        QCOMPARE(r.outcome("clip.mp4"), 0);
        QCOMPARE(fixtures::sha1Of(sample), hash);
    }

    // `present` lists files already in Repaired and `movedTo` is the free name the existing
    // clip.mp4 should get, numbered from (1) and skipping names that are taken.
    void keptFileOfTheSameNameIsMovedAside_data()
    {
        QTest::addColumn<QStringList>("present"); // files already in "Repaired"
        QTest::addColumn<QString>("movedTo");
        QTest::newRow("kept file") << QStringList{"clip.mp4"} << "clip (1).mp4";
        QTest::newRow("first free name taken") << QStringList{"clip.mp4", "clip (1).mp4"} << "clip (2).mp4";
        QTest::newRow("nothing there") << QStringList{} << "";
    }

    void keptFileOfTheSameNameIsMovedAside()
    {
        REQUIRE_FIXTURES("mp4_h264_aacst_faststart.mp4");
        QFETCH(QStringList, present);
        QFETCH(QString, movedTo);
        const QString folder = QStringLiteral("kept-%1").arg(QTest::currentDataTag()).replace(' ', '-');
        const QString src = fixtures::copyTo(fixtures::path("mp4_h264_aacst_faststart.mp4"), tmp.filePath(folder),
                                             "clip.mp4");
        QMap<QString, QByteArray> contents;
        for (const QString& name : present) {
            contents[name] = "kept by the user: " + name.toUtf8();
            makeFile(folder + "/Repaired/" + name, contents[name]);
        }
        const QString output = tmp.filePath(folder + "/Repaired/clip.mp4");
        const RepairRun r = RunRepair({src});
        // The fixture repairs successfully, so `outcome` is 1.
        QCOMPARE(r.outcome("clip.mp4"), 1);
        // The output is a new file; the kept one lives on under a free name.
        QVERIFY(QFileInfo(output).size() > 100000);
        QVERIFY(RepairedOutputs.get().contains(output));
        const QStringList entries = QDir(tmp.filePath(folder + "/Repaired")).entryList(QDir::Files);
        // Every kept file remains, one of them under a new name, beside the output and the log:
        // for the row with two kept files, 4 entries.
        QCOMPARE(entries.size(), present.size() + 2); // + the output and the log
        if (!movedTo.isEmpty()) {
            QFile moved(tmp.filePath(folder + "/Repaired/" + movedTo));
            QVERIFY(moved.open(QIODevice::ReadOnly));
            QCOMPARE(moved.readAll(), contents["clip.mp4"]);
            QVERIFY(!RepairedOutputs.get().contains(moved.fileName()));
        }
        for (const QString& name : present)
            if (name != QLatin1String("clip.mp4")) {
                QFile other(tmp.filePath(folder + "/Repaired/" + name));
                QVERIFY(other.open(QIODevice::ReadOnly));
                QCOMPARE(other.readAll(), contents[name]);
            }
        QFile log(tmp.filePath(folder + "/Repaired/logFile.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        // The log names the rename only when a file was moved aside; with nothing there, no such
        // line may appear.
        QCOMPARE(text.contains("Existing clip.mp4 renamed to " + movedTo.toUtf8()), !movedTo.isEmpty());

        // A second run in this process writes over its own output.
        const RepairRun again = RunRepair({src});
        QCOMPARE(again.outcome("clip.mp4"), 1);
        // The count stays the same, so the second run writes over its own output instead of moving
        // it aside as a kept file.
        QCOMPARE(QDir(tmp.filePath(folder + "/Repaired")).entryList(QDir::Files).size(), present.size() + 2);
    }

    // Drives the progress helpers directly on an engine with no repair run, counting each emitted
    // value through a direct connection.
    void progressIsThrottled()
    {
        ThreadVideoRepair engine;
        int values = 0;
        ulong last = 0;
        connect(&engine, &ThreadVideoRepair::setProgressvalue, this, [&](ulong v) { ++values; last = v; },
                Qt::DirectConnection);
        ThreadVideoRepairTestAccess::range(engine, 5000000);
        QElapsedTimer clock;
        clock.start();
        for (ulong i = 0; i < 5000000; ++i)
            ThreadVideoRepairTestAccess::progress(engine, i);
        ThreadVideoRepairTestAccess::flush(engine);
        const qint64 ms = clock.elapsed();
        // The flush must deliver the last reported value even when the throttle held it back.
        QCOMPARE(last, ulong(4999999));
        // At most one value per 10 ms, plus the first and the flushed last.
        QVERIFY2(values <= ms / 10 + 3, qPrintable(QStringLiteral("%1 values in %2 ms").arg(values).arg(ms)));
        QVERIFY(values >= 2);
    }
};

QTEST_GUILESS_MAIN(TestRepairLoop)
#include "tst_repairloop.moc"
