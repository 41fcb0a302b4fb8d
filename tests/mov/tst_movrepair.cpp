// Repairs of real ffmpeg-made QuickTime/MP4 files, judged by ffprobe and by
// decoding them again: (a) a recording cut off before its movie header was
// written, repaired with a sample of the same settings; (b) the header intact
// and the media data damaged, repaired from the file alone.
#include "engine/ByteHelpers.h"
#include "tests/mov/MovTestAccess.h"
#include "tests/support/Bytes.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using bytes::findMoov;

// File offsets of the video packets, in file order.
QList<quint64> videoPacketPositions(const QString& path)
{
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-select_streams", "v", "-show_entries", "packet=pos", "-of", "csv=p=0", path});
    p.waitForFinished(60000);
    QList<quint64> out;
    for (const QByteArray& l : p.readAllStandardOutput().split('\n'))
        if (!l.trimmed().isEmpty())
            out << l.trimmed().replace(",", "").toULongLong();
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

class TestMovRepair : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    int serial = 0;

private slots:
    void init() { ResetEngineState(); }

    void repairRealFiles_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("damage");
        // (a) cut off before the movie header, with a sample of the same settings
        QTest::newRow("mp4 b-frames, no moov") << "mp4_h264_aacst.mp4" << "mp4_h264_aacst_sample.mp4" << "cut";
        QTest::newRow("mp4 no b-frames, no moov") << "mp4_h264_aacst_nobf.mp4" << "mp4_h264_aacst_nobf_sample.mp4" << "cut";
        QTest::newRow("mov, no moov") << "mov_h264_aacst.mov" << "mov_h264_aacst_sample.mov" << "cut";
        QTest::newRow("mov cut mid-sample") << "mov_h264_aacst.mov" << "mov_h264_aacst_sample.mov" << "cut+truncate";
        QTest::newRow("mp4 mono AAC, no moov") << "mp4_h264_aac.mp4" << "mp4_h264_aac_sample.mp4" << "cut";
        // (b) header intact, media data damaged
        QTest::newRow("mp4 moov at the end, damaged") << "mp4_h264_aacst.mp4" << "" << "insert";
        QTest::newRow("mp4 fast start, damaged") << "mp4_h264_aacst_faststart.mp4" << "" << "insert";
        QTest::newRow("mov fast start, damaged") << "mov_h264_aacst_faststart.mov" << "" << "insert";
        QTest::newRow("mp4 no b-frames, zeroed") << "mp4_h264_aacst_nobf.mp4" << "" << "zero";
        QTest::newRow("mp4 video only, damaged") << "mp4_h264_video_only.mp4" << "" << "insert";
        QTest::newRow("m4v, damaged") << "m4v_h264.m4v" << "" << "insert";
    }

    void repairRealFiles()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, sample);
        QFETCH(QString, damage);
        if (!media::toolsAvailable())
            QSKIP("ffmpeg missing");
        REQUIRE_FIXTURES(fixture, sample);
        const QString d = tmp.filePath(QStringLiteral("r%1").arg(++serial));
        const QString original = fixtures::path(fixture);
        const QString src = fixtures::copyTo(original, d);
        const QString samplePath = sample.isEmpty() ? QString() : fixtures::copyTo(fixtures::path(sample), d + "-sample");

        int lostFrames = 0;
        const QList<quint64> packets = videoPacketPositions(original);
        QVERIFY(packets.size() > 100);
        if (damage.startsWith("cut")) {
            quint64 o = 0, s = 0;
            QVERIFY(findMoov(src, &o, &s));
            QVERIFY(damage::cutRange(src, o, s));
            if (damage.endsWith("truncate")) {
                // A recording cut off in the middle of a picture.
                const quint64 at = packets.at(packets.size() - 20) + 100;
                QVERIFY(damage::truncateTo(src, at));
                lostFrames = 20;
            }
        } else if (damage == "insert") {
            // Foreign bytes between two pictures, and a run of zeros in the
            // middle of one: the damaged picture's group is lost.
            QVERIFY(damage::insertBytes(src, packets.at(packets.size() / 3), 5000, 7));
        } else if (damage == "zero") {
            QVERIFY(damage::zeroRange(src, packets.at(packets.size() / 2) + 50, 2000));
            lostFrames = 30; // the rest of the damaged picture's group
        }
        const QByteArray srcHash = fixtures::sha1Of(src);
        const QByteArray sampleHash = samplePath.isEmpty() ? QByteArray() : fixtures::sha1Of(samplePath);

        ReferenceMode = !samplePath.isEmpty();
        const RepairRun r = RunRepair({src}, samplePath, !samplePath.isEmpty());
        ReferenceMode = false;
        QVERIFY(r.finished);
        const QString name = QFileInfo(src).fileName();
        QCOMPARE(r.outcome(name), 1);
        QCOMPARE(fixtures::sha1Of(src), srcHash);
        if (!samplePath.isEmpty())
            QCOMPARE(fixtures::sha1Of(samplePath), sampleHash);

        const QString out = QFileInfo(src).absolutePath() + "/Repaired/" + name;
        const media::ProbeResult probe = media::probe(out);
        QVERIFY2(probe.opened, qPrintable(probe.messages.join('\n')));
        QCOMPARE(probe.count("video"), 1);

        const media::DecodeResult before = media::decode(original);
        const media::DecodeResult after = media::decode(out);
        const int surviving = before.frames() - lostFrames;
        const int same = media::identicalFrames(before, after);
        const QString figures = QStringLiteral("%1: %2 of %3 frames decoded, %4 identical")
                                    .arg(fixture).arg(after.frames()).arg(surviving).arg(same);
        qInfo().noquote() << figures;
        QVERIFY2(after.frames() * 100 >= surviving * 95, qPrintable(figures));
        QVERIFY2(same * 100 >= surviving * 95, qPrintable(figures));

        const media::DecodeResult soundBefore = media::decode(original, "a");
        if (soundBefore.frames() > 0) {
            QCOMPARE(probe.count("audio"), 1);
            const media::DecodeResult soundAfter = media::decode(out, "a");
            const QString sound = QStringLiteral("%1: %2 of %3 sound frames decoded")
                                      .arg(fixture).arg(soundAfter.frames()).arg(soundBefore.frames());
            qInfo().noquote() << sound;
            QVERIFY2(soundAfter.ran && soundAfter.frames() * 10 >= soundBefore.frames() * 9, qPrintable(sound));
            QVERIFY2(soundAfter.errors.isEmpty(), qPrintable(soundAfter.errors.join('\n')));
        }
    }

    // Files the scanner's byte rules cannot follow: they still give a valid,
    // playable output and report what they got.
    void filesBeyondTheByteRules_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("sample");
        // Mono AAC frames of this encoder begin with a zero byte, which the
        // frame table never takes for sound.
        QTest::newRow("mono AAC") << "mp4_h264_aac.mp4" << "mp4_h264_aac_sample.mp4";
        // ffmpeg interleaves PCM in blocks of 2 KiB; every PCM run is taken
        // to be at least 90,000 bytes long.
        QTest::newRow("PCM sound") << "mov_h264_pcm.mov" << "mov_h264_pcm_sample.mov";
    }

    // A sample without a sound chunk table leaves the PCM scan to its
    // 90,000-byte runs, which swallow the pictures of this file: keeping a
    // few pictures out of ten seconds is reported as a failure, not as a
    // repair.
    void tooLittleKeptIsNoRepair()
    {
        if (!media::toolsAvailable())
            QSKIP("ffmpeg missing");
        REQUIRE_FIXTURES("mov_h264_pcm.mov");
        const QString d = tmp.filePath(QStringLiteral("r%1").arg(++serial));
        const QString src = fixtures::copyTo(fixtures::path("mov_h264_pcm.mov"), d);
        quint64 o = 0, s = 0;
        QVERIFY(findMoov(src, &o, &s));
        QVERIFY(damage::cutRange(src, o, s));
        const QString sample = fixtures::copyTo(fixtures::path("mov_h264_pcm_sample.mov"), d + "-sample");
        {
            // The sound track's chunk table (the second "stsc") says nothing.
            QFile f(sample);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const QByteArray all = f.readAll();
            const int stsc = all.indexOf("stsc", all.indexOf("stsc") + 4);
            QVERIFY(stsc > 0);
            f.seek(stsc + 8);
            f.write(QByteArray(4, '\0'));
        }
        ReferenceMode = true;
        const RepairRun r = RunRepair({src}, sample, true);
        ReferenceMode = false;
        QVERIFY(r.finished);
        QCOMPARE(r.outcome(QFileInfo(src).fileName()), 0);
    }

    void filesBeyondTheByteRules()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, sample);
        if (!media::toolsAvailable())
            QSKIP("ffmpeg missing");
        REQUIRE_FIXTURES(fixture, sample);
        const QString d = tmp.filePath(QStringLiteral("r%1").arg(++serial));
        const QString src = fixtures::copyTo(fixtures::path(fixture), d);
        quint64 o = 0, s = 0;
        QVERIFY(findMoov(src, &o, &s));
        QVERIFY(damage::cutRange(src, o, s));
        ReferenceMode = true;
        const RepairRun r = RunRepair({src}, fixtures::copyTo(fixtures::path(sample), d + "-sample"), true);
        ReferenceMode = false;
        QVERIFY(r.finished);
        const QString name = QFileInfo(src).fileName();
        const QString out = d + "/Repaired/" + name;
        const media::ProbeResult probe = media::probe(out);
        QVERIFY(probe.opened);
        const media::DecodeResult after = media::decode(out);
        qInfo().noquote() << fixture << "outcome" << r.outcome(name) << "frames decoded" << after.frames()
                          << "identical" << media::identicalFrames(media::decode(fixtures::path(fixture)), after);
        QVERIFY(after.ran);
    }

    void cutOffFileWithoutSampleFails()
    {
        REQUIRE_FIXTURES("mp4_h264_aacst.mp4");
        const QString d = tmp.filePath(QStringLiteral("r%1").arg(++serial));
        const QString src = fixtures::copyTo(fixtures::path("mp4_h264_aacst.mp4"), d);
        quint64 o = 0, s = 0;
        QVERIFY(findMoov(src, &o, &s));
        QVERIFY(damage::cutRange(src, o, s));
        const RepairRun r = RunRepair({src});
        int count = 0;
        QCOMPARE(r.outcome("mp4_h264_aacst.mp4", &count), 0);
        QCOMPARE(count, 1);
        QVERIFY(!QFileInfo::exists(d + "/Repaired/mp4_h264_aacst.mp4"));
        // The search's signals precede the outcome.
        QVERIFY(r.withoutProgress.contains("SetProgressBarRange(50000)"));
        QVERIFY(r.withoutProgress.contains("SetProgressBarRange(5000)"));
    }
};

QTEST_GUILESS_MAIN(TestMovRepair)
#include "tst_movrepair.moc"
