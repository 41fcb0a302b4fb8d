// The last look at every output: what plays, what does not, how long it may
// take, and how the per-file loop reports a file whose output does not play.
#include "engine/OutputCheck.h"
#include "engine/ThreadVideoRepair.h"
#include "tests/support/Bytes.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"

#include <QElapsedTimer>
#include <sys/wait.h>
#include <unistd.h>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using bytes::be32;
using bytes::le32;
using bytes::readFile;
using bytes::writeFile;

// Zeroes the pictures of every H.264 FLV video tag behind its 5-byte head
// (frame type, codec, packet type, composition time): the tag structure and
// the decoder configuration stay whole.
bool zeroFlvVideoPayloads(QByteArray& b)
{
    qsizetype p = 9 + 4;
    int tags = 0;
    while (p + 11 <= b.size()) {
        const quint32 size = (quint32(uchar(b[p + 1])) << 16) | (quint32(uchar(b[p + 2])) << 8) | quint32(uchar(b[p + 3]));
        if (p + 11 + qsizetype(size) + 4 > b.size())
            break;
        if (b[p] == 9 && size > 5 && b[p + 12] == 1) {
            std::fill(b.begin() + p + 16, b.begin() + p + 11 + size, char(0));
            ++tags;
        }
        p += 11 + size + 4;
    }
    return tags > 0;
}

// Zeroes the data of every video chunk in the AVI's movie list.
bool zeroAviVideoChunks(QByteArray& b)
{
    const qsizetype movi = b.indexOf("movi");
    if (movi < 0)
        return false;
    qsizetype p = movi + 4;
    int chunks = 0;
    while (p + 8 <= b.size()) {
        const QByteArray id = b.mid(p, 4);
        const quint32 size = le32(b, p + 4);
        if (id == "idx1" || p + 8 + qsizetype(size) > b.size())
            break;
        if (id.endsWith("dc")) {
            std::fill(b.begin() + p + 8, b.begin() + p + 8 + size, char(0));
            ++chunks;
        }
        p += 8 + size + (size & 1);
    }
    return chunks > 0;
}

} // namespace

class TestOutputCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;

private slots:
    void init()
    {
        ResetEngineState();
        ThreadVideoRepair::SetPlaybackCheck(true);
    }

    void fixturesPlay_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("video");
        QTest::newRow("mp4") << "mp4_h264_aac.mp4" << "mov" << true;
        QTest::newRow("mov") << "mov_h264_pcm.mov" << "mov" << true;
        QTest::newRow("avi") << "avi_mpeg4_mp3.avi" << "avi" << true;
        QTest::newRow("wmv") << "wmv_wmv2_wma2.wmv" << "asf" << true;
        QTest::newRow("flv") << "flv_h264_aac.flv" << "flv" << true;
        QTest::newRow("mts") << "mts_h264_ac3.MTS" << "mpegts" << true;
        QTest::newRow("mkv") << "mkv_h264_aac.mkv" << "matroska" << true;
        QTest::newRow("webm") << "webm_vp9_opus.webm" << "matroska" << true;
        QTest::newRow("mpg") << "mpg_mpeg1_mp2.mpg" << "mpeg" << true;
        QTest::newRow("bare mpeg-2 video") << "m2v_mpeg2_es.mpeg" << "mpegvideo" << true;
    }
    void fixturesPlay()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, format);
        QFETCH(bool, video);
        REQUIRE_FIXTURES(fixture);
        QElapsedTimer clock;
        clock.start();
        const PlaybackCheck c = CheckPlayback(fixtures::path(fixture), {format});
        QVERIFY2(c.plays(), qPrintable(c.reason));
        QVERIFY(c.opened);
        QCOMPARE(c.video, video);
        QCOMPARE(c.goodFrames, PlaybackLimits().frames);
        QVERIFY(c.windowComplete);
        QVERIFY(c.reason.isEmpty());
        QVERIFY2(clock.elapsed() < PlaybackLimits().milliseconds, qPrintable(QString::number(clock.elapsed())));
    }

    void soundOnly()
    {
        // A source without video is judged by its sound.
        const QString out = tmp.filePath("sound.mkv");
        QVERIFY(QProcess::execute("ffmpeg", {"-y", "-v", "error", "-nostdin", "-i", fixtures::path("mkv_h264_aac.mkv"),
                                             "-vn", "-c", "copy", out}) == 0);
        const PlaybackCheck c = CheckPlayback(out, {"matroska"});
        QVERIFY2(c.plays(), qPrintable(c.reason));
        QVERIFY(!c.video);
    }

    void doesNotPlay_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("opens");
        QTest::newRow("opens, but its media data are zeros") << "mp4_h264_aac_faststart.mp4" << "zeros.mp4" << "mov"
                                                              << "zero mdat" << true;
        QTest::newRow("truncated before its movie header") << "mp4_h264_aac.mp4" << "cut.mp4" << "mov"
                                                            << "half" << false;
        QTest::newRow("truncated in its first cluster") << "mkv_h264_aac.mkv" << "cut.mkv" << "matroska"
                                                         << "head" << true;
        QTest::newRow("an AVI named .mp4") << "avi_mpeg4_mp3.avi" << "other.mp4" << "mov" << "" << false;
        QTest::newRow("an MP4 named .flv") << "mp4_h264_aac.mp4" << "other.flv" << "flv" << "" << false;
        QTest::newRow("empty") << "" << "empty.mkv" << "matroska" << "" << false;
        QTest::newRow("sound only, where a picture is needed") << "avi_mpeg4_mp3.avi" << "sound.avi" << "avi"
                                                                << "sound only" << false;
        QTest::newRow("random bytes") << "" << "random.avi" << "avi" << "random" << false;
    }
    void doesNotPlay()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        QFETCH(QString, format);
        QFETCH(QString, edit);
        QFETCH(bool, opens);
        const QString p = tmp.filePath(name);
        QByteArray b = fixture.isEmpty() ? QByteArray() : readFile(fixtures::path(fixture));
        if (edit == "zero mdat") {
            const qsizetype m = b.indexOf("mdat");
            QVERIFY(m > 4);
            const quint32 size = be32(b, m - 4);
            std::fill(b.begin() + m + 4, b.begin() + m - 4 + size, char(0));
        } else if (edit == "half") {
            b.truncate(b.size() / 2);
        } else if (edit == "head") {
            const qsizetype cluster = b.indexOf(QByteArray::fromHex("1F43B675"));
            QVERIFY(cluster > 0);
            b.truncate(cluster + 64);
        }
        QVERIFY(writeFile(p, b));
        if (edit == "sound only")
            QVERIFY(QProcess::execute("ffmpeg", {"-y", "-v", "error", "-nostdin", "-i", fixtures::path(fixture), "-vn",
                                                 "-c", "copy", p}) == 0);
        if (edit == "random")
            QVERIFY(damage::writeRandomFile(p, 200000, 7));
        const PlaybackCheck c = CheckPlayback(p, {format}, true);
        QVERIFY(!c.plays());
        QCOMPARE(c.goodFrames, 0);
        QCOMPARE(c.opened, opens);
        QVERIFY(!c.reason.isEmpty());
    }

    void timeBoundOnAHugeOutput_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");
        QTest::newRow("zeros") << "" << "huge.mp4" << "mov";
        QTest::newRow("transport stream head, then zeros") << "mts_h264_ac3.MTS" << "huge.MTS" << "mpegts";
        QTest::newRow("MPEG program stream head, then zeros") << "mpg_mpeg1_mp2.mpg" << "huge.mpg" << "mpeg";
        QTest::newRow("Matroska head, then zeros") << "mkv_h264_aac.mkv" << "huge.mkv" << "matroska";
    }
    void timeBoundOnAHugeOutput()
    {
        QFETCH(QString, head);
        QFETCH(QString, name);
        QFETCH(QString, format);
        const QString p = tmp.filePath(name);
        QByteArray b = head.isEmpty() ? QByteArray() : readFile(fixtures::path(head));
        if (!head.isEmpty()) {
            // Only the container's head: no picture survives.
            const qsizetype cluster = b.indexOf(QByteArray::fromHex("1F43B675"));
            b.truncate(format == "matroska" && cluster > 0 ? cluster : qsizetype(1500));
        }
        QVERIFY(writeFile(p, b));
        QVERIFY(damage::truncateTo(p, 4ull << 30)); // sparse
        QElapsedTimer clock;
        clock.start();
        const PlaybackCheck c = CheckPlayback(p, {format});
        const qint64 ms = clock.elapsed();
        QVERIFY(!c.plays());
        QVERIFY2(ms < 2 * PlaybackLimits().milliseconds, qPrintable(QString::number(ms)));
        QFile::remove(p);
    }

    // Through the per-file loop: a handler's success whose output does not
    // play becomes the family's failure, once, with a plain log line.
    void loopReportsTheCheckedOutcome_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("signal");
        QTest::newRow("FLV: video tags of zeros") << "flv_h264_aac.flv" << "zeros.flv" << "WriteStatus(false,false,zeros.flv)";
        QTest::newRow("AVI: video chunks of zeros") << "avi_mpeg4_mp3.avi" << "zeros.avi"
                                                   << "WriteAVIFileStatus(false,zeros.avi)";
    }
    void loopReportsTheCheckedOutcome()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        QFETCH(QString, signal);
        const QString folder = tmp.filePath("loop-" + name);
        QDir().mkpath(folder);
        const QString p = folder + "/" + name;
        QByteArray b = readFile(fixtures::path(fixture));
        QVERIFY(name.endsWith(".flv") ? zeroFlvVideoPayloads(b) : zeroAviVideoChunks(b));
        QVERIFY(writeFile(p, b));

        ThreadVideoRepair::SetPlaybackCheck(false);
        const RepairRun unchecked = RunRepair({p});
        QCOMPARE(unchecked.outcome(name), 1); // the handler alone takes it for repaired

        ThreadVideoRepair::SetPlaybackCheck(true);
        const RepairRun r = RunRepair({p});
        int count = 0;
        QCOMPARE(r.outcome(name, &count), 0);
        QCOMPARE(count, 1);
        QVERIFY(r.withoutProgress.contains(signal));
        // Same signals in the same order as the unchecked run, but the outcome.
        QStringList expected = unchecked.withoutProgress;
        expected.replaceInStrings(QStringLiteral("(true,"), QStringLiteral("(false,"));
        QCOMPARE(r.withoutProgress, expected);
        QVERIFY(QFileInfo(folder + "/Repaired/" + name).isFile()); // the partial output stays
        const QByteArray log = readFile(folder + "/Repaired/logFile.txt");
        QCOMPARE(log.count("Check of the output failed: "), 1);
        QVERIFY(log.contains("Check of the output failed: no picture decodes\r\n"));
    }

    // A run that ends at once ends the process while the module may still be
    // loading in the background: the process must still exit cleanly.
    void exitWhileTheModuleLoads()
    {
        int crashed = 0;
        for (int i = 0; i < 40; ++i) {
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                PreloadPlaybackCheck();
                ::exit(0); // static destructors and library unloading, as at the end of a run
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            // A signal is the crash; an exit code may come from a leak
            // checker of a sanitizer build, which the fork confuses.
            if (WIFSIGNALED(status))
                ++crashed;
        }
        QCOMPARE(crashed, 0);
    }

    void loopKeepsAGoodRepair()
    {
        const QString folder = tmp.filePath("good");
        const QString p = fixtures::copyTo(fixtures::path("flv_h264_aac.flv"), folder, "good.flv");
        const RepairRun r = RunRepair({p});
        QCOMPARE(r.outcome("good.flv"), 1);
        QVERIFY(!readFile(folder + "/Repaired/logFile.txt").contains("Check of the output failed"));
    }
};

QTEST_GUILESS_MAIN(TestOutputCheck)
#include "tst_outputcheck.moc"
