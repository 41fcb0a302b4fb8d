// The last look at every output: what plays, what does not, how long it may
// take, and how the per-file loop reports a file whose output does not play.
#include "engine/OutputCheck.h"
#include "engine/ThreadVideoRepair.h"
#include "platform/FileHandle.h"
#include "tests/support/Bytes.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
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

// Zeroes the data of every video chunk in the AVI's movie list that begins
// at or after `from` (a fraction of the file).
bool zeroAviVideoChunks(QByteArray& b, double from = 0)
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
        if (id.endsWith("dc") && p >= qsizetype(double(b.size()) * from)) {
            std::fill(b.begin() + p + 8, b.begin() + p + 8 + size, char(0));
            ++chunks;
        }
        p += 8 + size + (size & 1);
    }
    return chunks > 0;
}

} // namespace

// The check of the per-file loop on a given damaged file and output.
struct ThreadVideoRepairTestAccess
{
    static QString check(const QString& damaged, const QString& output, ThreadVideoRepair::Family family)
    {
        ThreadVideoRepair e;
        e.SourcePath = damaged;
        e.LastOutputPath = output;
        return e.OutputCheckFailure(family);
    }
    // Writes `lines` data lines to a log at `path` for an input of `inputSize`
    // bytes; true when the engine saw its log full.
    static bool fillLog(const QString& path, quint64 inputSize, int lines)
    {
        ThreadVideoRepair e;
        e.InputSize = inputSize;
        e.LogHandle = platform::CreateAlways(path);
        for (int i = 0; i < lines; ++i)
            e.WriteLogLine(LogDataLine(QStringLiteral("AVC(Vide)"), quint64(i) * 7, 1));
        e.CloseLog();
        return e.LogFull;
    }
};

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

    // The look over the whole recording: what a file holds and plays, and the
    // verdict on an output made from it that plays less somewhere.
    void surveyComparesTheWholeRecording_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("edit");    // how the output is made from the fixture
        QTest::addColumn<QString>("verdict"); // a part of the failure; empty: it plays no less
        const int mov = int(ThreadVideoRepair::Family::Mov);
        QTest::newRow("mp4: the same file") << "mp4_h264_aac.mp4" << mov << "copy" << "";
        QTest::newRow("mov, PCM sound: remuxed in other chunks") << "mov_h264_pcm.mov" << mov << "remux" << "";
        QTest::newRow("mkv: remuxed") << "mkv_h264_aac.mkv" << int(ThreadVideoRepair::Family::Mkv) << "remux" << "";
        QTest::newRow("mp4: its second half cut off")
            << "mp4_h264_aac.mp4" << mov << "first half" << "{counts}";
        QTest::newRow("mp4: its sound left out") << "mp4_h264_aac.mp4" << mov << "no sound" << "{counts}";
        QTest::newRow("avi: the pictures of its second half zeroed")
            << "avi_mpeg4_mp3.avi" << int(ThreadVideoRepair::Family::Avi) << "zero late pictures"
            << "places over the recording the damaged file decodes";
        QTest::newRow("mts: its last third cut off") << "mts_h264_ac3.MTS" << int(ThreadVideoRepair::Family::Mts)
                                                     << "cut" << "{counts}";
    }
    void surveyComparesTheWholeRecording()
    {
        QFETCH(QString, fixture);
        QFETCH(int, family);
        QFETCH(QString, edit);
        QFETCH(QString, verdict);
        REQUIRE_FIXTURES(fixture);
        const QString source = fixtures::path(fixture);
        const QString out = tmp.filePath(QString(edit).replace(' ', '-') + "-" + fixture);
        QFile::remove(out);
        const QStringList ffmpeg{"-y", "-v", "error", "-nostdin", "-i", source};
        if (edit == "copy") {
            QVERIFY(QFile::copy(source, out));
        } else if (edit == "remux") {
            QCOMPARE(QProcess::execute("ffmpeg", ffmpeg + QStringList{"-c", "copy", out}), 0);
        } else if (edit == "first half") {
            QCOMPARE(QProcess::execute("ffmpeg", ffmpeg + QStringList{"-t", "5", "-c", "copy", out}), 0);
        } else if (edit == "no sound") {
            QCOMPARE(QProcess::execute("ffmpeg", ffmpeg + QStringList{"-an", "-c", "copy", out}), 0);
        } else if (edit == "zero late pictures") {
            QByteArray b = readFile(source);
            QVERIFY(zeroAviVideoChunks(b, 0.5));
            QVERIFY(writeFile(out, b));
        } else if (edit == "cut") {
            QVERIFY(QFile::copy(source, out));
            QVERIFY(damage::truncateFraction(out, 2.0 / 3));
        }

        // What the undamaged file holds, as ffmpeg's demuxer finds it.
        const auto f = ThreadVideoRepair::Family(family);
        const QStringList formats = f == ThreadVideoRepair::Family::Mov   ? QStringList{"mov"}
                                    : f == ThreadVideoRepair::Family::Avi ? QStringList{"avi"}
                                    : f == ThreadVideoRepair::Family::Mkv ? QStringList{"matroska"}
                                                                          : QStringList{"mpegts"};
        const PlaybackSurvey whole = SurveyPlayback(source, formats, true);
        QVERIFY2(whole.start.plays(), qPrintable(whole.start.reason));
        QVERIFY(whole.countComplete);
        QCOMPARE(whole.videoPackets, qint64(media::packets(source, "v").size()));
        QVERIFY(whole.hasSound);
        if (!whole.soundInSamples)
            QCOMPARE(whole.soundPackets, qint64(media::packets(source, "a").size()));
        QCOMPARE(whole.places.size(), SurveyLimits().places - 1);
        for (int n : whole.places)
            QCOMPARE(n, SurveyLimits().framesPerPlace);

        // "{counts}": both files' packet counts, as ffmpeg's demuxer finds them.
        verdict.replace("{counts}", QStringLiteral("the damaged file holds %1 picture packets and %2 sound packets "
                                                   "where the output holds %3 and %4")
                                        .arg(whole.videoPackets)
                                        .arg(whole.soundPackets)
                                        .arg(media::packets(out, "v").size())
                                        .arg(media::packets(out, "a").size()));
        const QString failure = ThreadVideoRepairTestAccess::check(source, out, f);
        if (verdict.isEmpty())
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        else
            QVERIFY2(failure.contains(verdict), qPrintable(failure));
        // An output is never worse than itself.
        QVERIFY2(ThreadVideoRepairTestAccess::check(out, out, f).isEmpty(), qPrintable(out));
    }

    // Outputs are files the repair wrote from hostile bytes: a mutated one
    // is judged within the bounds, whatever it holds.
    void mutatedOutputsAreJudgedSafely_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("format");
        const QList<QPair<QString, QString>> files{{"mp4_h264_aac.mp4", "mov"}, {"avi_mpeg4_mp3.avi", "avi"},
                                                    {"wmv_wmv2_wma2.wmv", "asf"}, {"flv_h264_aac.flv", "flv"},
                                                    {"mts_h264_ac3.MTS", "mpegts"}, {"mkv_h264_aac.mkv", "matroska"},
                                                    {"mpg_mpeg1_mp2.mpg", "mpeg"}};
        for (const auto& [fixture, format] : files)
            QTest::newRow(qPrintable(fixture)) << fixture << format;
    }
    void mutatedOutputsAreJudgedSafely()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, format);
        REQUIRE_FIXTURES(fixture);
        const QString p = tmp.filePath("mutated-" + fixture);
        for (quint32 seed = 1; seed <= 4; ++seed) {
            QFile::remove(p);
            QVERIFY(QFile::copy(fixtures::path(fixture), p));
            QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
            const quint64 size = damage::fileSize(p);
            switch (seed) {
            case 1: QVERIFY(damage::flipBytes(p, 0, size, 200, seed)); break;       // header and data
            case 2: QVERIFY(damage::flipBytes(p, 0, 4096, 64, seed)); break;        // the container's head
            case 3: QVERIFY(damage::insertBytes(p, size / 3, 40000, seed)); break;  // foreign bytes
            case 4: QVERIFY(damage::cutRange(p, size / 4, size / 2)); break;        // a hole
            }
            QElapsedTimer clock;
            clock.start();
            const PlaybackSurvey s = SurveyPlayback(p, {format});
            const SurveyLimits limits;
            QVERIFY2(clock.elapsed() < 2 * (limits.start.milliseconds + limits.placeMilliseconds) + 5000,
                     qPrintable(QString::number(clock.elapsed())));
            QVERIFY(s.videoPackets >= 0 && s.soundPackets >= 0);
            for (int n : s.places)
                QVERIFY(n >= -1 && n <= limits.framesPerPlace);
        }
    }

    // The check surveys the damaged file without decoding at its start and
    // places (it decodes them only where the output falls short), and the
    // output's survey goes on from its start look: both must find what the
    // full survey finds, on whole and damaged files alike.
    void partialSurveysAgreeWithTheFullOne_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("damage");
        const QList<QPair<QString, QString>> files{{"mp4_h264_aac.mp4", "mov"},   {"avi_mpeg4_mp3.avi", "avi"},
                                                    {"wmv_wmv2_wma2.wmv", "asf"}, {"flv_h264_aac.flv", "flv"},
                                                    {"mts_h264_ac3.MTS", "mpegts"}, {"mkv_h264_aac.mkv", "matroska"},
                                                    {"mpg_mpeg1_mp2.mpg", "mpeg"}, {"avi_h264_pcm.avi", "avi"}};
        for (const auto& [fixture, format] : files)
            for (const char* damage : {"none", "cut", "zeroed", "random", "inserted"})
                QTest::newRow(qPrintable(fixture + ": " + damage)) << fixture << format << QString(damage);
    }
    void partialSurveysAgreeWithTheFullOne()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, format);
        QFETCH(QString, damage);
        REQUIRE_FIXTURES(fixture);
        const QString p = tmp.filePath("partial-" + damage + "-" + fixture);
        QFile::remove(p);
        QVERIFY(QFile::copy(fixtures::path(fixture), p));
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
        const quint64 size = damage::fileSize(p);
        if (damage == "cut")
            QVERIFY(damage::truncateFraction(p, 0.6));
        else if (damage == "zeroed")
            QVERIFY(damage::zeroRange(p, size / 3, size / 5));
        else if (damage == "random")
            QVERIFY(damage::randomRange(p, size / 4, size / 6, 7));
        else if (damage == "inserted")
            QVERIFY(damage::insertBytes(p, size / 2, 30000, 3));
        const QStringList formats{format};
        const bool needPicture = format != "matroska";
        const SurveyLimits limits;
        const PlaybackSurvey full = SurveyPlayback(p, formats, needPicture, limits);

        SurveyLimits countOnly = limits;
        countOnly.start.frames = 0;
        countOnly.places = 1;
        const PlaybackSurvey counted = SurveyPlayback(p, formats, needPicture, countOnly);
        QCOMPARE(counted.start.opened, full.start.opened);
        QCOMPARE(counted.start.video, full.start.video);
        QCOMPARE(counted.start.container, full.start.container);
        QCOMPARE(counted.start.goodFrames, 0);
        QVERIFY(counted.places.isEmpty());
        QCOMPARE(counted.videoPackets, full.videoPackets);
        QCOMPARE(counted.soundPackets, full.soundPackets);
        QCOMPARE(counted.soundInSamples, full.soundInSamples);
        QCOMPARE(counted.hasVideo, full.hasVideo);
        QCOMPARE(counted.hasSound, full.hasSound);
        QCOMPARE(counted.countComplete, full.countComplete);

        const PlaybackCheck start = CheckPlayback(p, formats, needPicture, limits.start);
        const PlaybackSurvey fromStart = SurveyPlayback(p, formats, needPicture, limits, &start);
        QCOMPARE(fromStart.start.goodFrames, full.start.goodFrames);
        QCOMPARE(fromStart.start.reason, full.start.reason);
        QCOMPARE(fromStart.places, full.places);
        QCOMPARE(fromStart.videoPackets, full.videoPackets);
        QCOMPARE(fromStart.soundPackets, full.soundPackets);
        QCOMPARE(fromStart.countComplete, full.countComplete);

        // Begun in the background, it is the same survey.
        BackgroundSurvey background;
        background.start(p, formats, needPicture, countOnly);
        const PlaybackSurvey taken = background.take(p, formats, needPicture, countOnly);
        QCOMPARE(taken.start.opened, counted.start.opened);
        QCOMPARE(taken.videoPackets, counted.videoPackets);
        QCOMPARE(taken.soundPackets, counted.soundPackets);
        QCOMPARE(taken.countComplete, counted.countComplete);
    }

    // A survey begun in the background for a file that then fails before
    // its check is stopped: at once, from any point of its work, and never
    // left running past its owner.
    void backgroundSurveyStops()
    {
        REQUIRE_FIXTURES("mts_h264_ac3.MTS");
        // A longer recording, so that the survey is still at work when stopped.
        const QString p = tmp.filePath("long.MTS");
        QFile::remove(p);
        const QByteArray one = readFile(fixtures::path("mts_h264_ac3.MTS"));
        QByteArray b;
        for (int i = 0; i < 40; ++i)
            b += one;
        QVERIFY(writeFile(p, b));
        const QStringList formats{"mpegts"};
        const PlaybackSurvey reference = SurveyPlayback(p, formats, true);
        for (int delayMs : {0, 1, 5, 20, 60}) {
            QElapsedTimer clock;
            clock.start();
            {
                BackgroundSurvey background;
                background.start(p, formats, true, SurveyLimits());
                QThread::msleep(ulong(delayMs));
                if (delayMs % 2)
                    background.stop(); // else the destructor stops it
            }
            QVERIFY2(clock.elapsed() < delayMs + 2000, qPrintable(QString::number(clock.elapsed())));
        }
        // A survey taken for another file than the one begun is made anew.
        BackgroundSurvey background;
        background.start(fixtures::path("mts_h264_ac3.MTS"), formats, true, SurveyLimits());
        const PlaybackSurvey taken = background.take(p, formats, true, SurveyLimits());
        QCOMPARE(taken.videoPackets, reference.videoPackets);
        QCOMPARE(taken.places, reference.places);
    }

    // Millions of tiny units must not fill the disk: the log of a file stays
    // within its input's size, and a failed output larger than its input is
    // not kept.
    void workingLogStaysWithinTheInputsSize()
    {
        const QString log = tmp.filePath("bounded-log.txt");
        QVERIFY(!ThreadVideoRepairTestAccess::fillLog(log, 1 << 20, 1000)); // a normal file's log
        const qint64 normal = QFileInfo(log).size();
        QVERIFY(normal > 10000);
        QVERIFY(ThreadVideoRepairTestAccess::fillLog(log, 1000, 200000));
        QVERIFY(QFileInfo(log).size() <= 1000 + 64 * 1024);
    }
    void failedOutputLargerThanItsInputIsNotKept()
    {
        // The head of a real AVI, then 20,000 video chunks of one byte: the
        // repair fails, and its output would be larger than the file.
        QByteArray b = readFile(fixtures::path("avi_mpeg4_mp3.avi"));
        const qsizetype movi = b.indexOf("movi");
        QVERIFY(movi > 8);
        b.truncate(movi - 8);
        QByteArray chunks;
        for (int i = 0; i < 20000; ++i)
            chunks += "00dc" + le32(1) + QByteArray(2, '\0');
        b += "LIST" + le32(quint32(chunks.size() + 4)) + "movi" + chunks;
        bytes::putLE32(b, 4, quint32(b.size() - 8));
        const QString folder = tmp.filePath("tiny-chunks");
        QDir().mkpath(folder);
        const QString p = folder + "/tiny.avi";
        QVERIFY(writeFile(p, b));
        const RepairRun r = RunRepair({p});
        QCOMPARE(r.outcome("tiny.avi"), 0);
        const QFileInfo out(folder + "/Repaired/tiny.avi");
        QVERIFY2(!out.exists() || out.size() <= b.size(), qPrintable(QString::number(out.size())));
        QVERIFY(QFileInfo(folder + "/Repaired/logFile.txt").size() <= b.size() + 64 * 1024);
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

    // A run that ends before any output is looked at (here: a file that
    // fails at once) must not leave the module's load running past it: the
    // process may end right after the run. Each run is a fresh process of
    // this program (the module not loaded yet), so that a sanitizer build's
    // exit-time checks see its end.
    void exitRightAfterARun()
    {
        const QString folder = tmp.filePath("exit-after-run");
        QDir().mkpath(folder);
        const QString p = folder + "/empty.mp4";
        QVERIFY(writeFile(p, QByteArray()));
        for (int i = 0; i < 4; ++i) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("VR_RUN_ONCE_AND_EXIT", p);
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {"runOnceAndExit"});
            QVERIFY(child.waitForFinished(60000));
            const QByteArray err = child.readAllStandardError();
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QVERIFY2(child.exitCode() == 0, err.constData());
            QVERIFY2(!err.contains("QReadWriteLock") && !err.contains("Sanitizer"), err.constData());
        }
    }
    // The child of exitRightAfterARun; passes over itself in a normal run.
    void runOnceAndExit()
    {
        const QString p = qEnvironmentVariable("VR_RUN_ONCE_AND_EXIT");
        if (p.isEmpty())
            QSKIP("runs only as the child of exitRightAfterARun");
        ThreadVideoRepair engine;
        engine.StartRepair({p}, false);
        engine.wait();
        std::fflush(nullptr);
        std::exit(0);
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
