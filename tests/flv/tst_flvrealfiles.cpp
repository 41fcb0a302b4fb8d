// FLV repair of files made by ffmpeg and damaged as failing media and cut-off
// recordings leave them; the outputs are judged by ffprobe and ffmpeg.
#include "tests/flv/FlvTestKit.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace flvkit;

// Tests that repairing FLV fixtures made by ffmpeg, either intact or damaged in one of several
// ways, gives a file whose tags chain, whose metadata parses and which ffprobe and ffmpeg accept.
// Each data row copies a fixture into its own folder and damages it. It then uses the parsed
// original to find the picture tags left byte-for-byte whole and the frame length, runs the
// repair, and checks the output against those survivors. The survivors set the decoded frame count
// and the duration, declared and probed, within 5 percent. A separate test checks that repair
// leaves the damaged input file untouched.
class TestFlvRealFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;

    // Seconds covered by the picture tags that the damage left whole, plus one frame.
    static double survivingSpan(const QList<Tag>& pictures, quint32 frameMs)
    {
        // No surviving pictures means a span of zero, not one frame.
        if (pictures.isEmpty())
            return 0;
        // Takes the minimum and maximum rather than the ends, so the timestamps need not be in
        // order.
        quint32 lo = pictures.first().timestamp, hi = lo;
        for (const Tag& t : pictures) {
            lo = qMin(lo, t.timestamp);
            hi = qMax(hi, t.timestamp);
        }
        // hi is at least lo, so the unsigned subtraction cannot wrap; pictures at 1000 and 5000 ms
        // with 40 ms frames give (5000 - 1000 + 40) / 1000 = 4.04 s.
        return (hi - lo + frameMs) / 1000.0;
    }

private slots:
    void initTestCase()
    {
        // Skipping in initTestCase skips every test in the class.
        if (!media::toolsAvailable())
            QSKIP("ffmpeg and ffprobe are not installed");
    }

    // Runs before each data row, so no repair sees state left by the previous one.
    void init() { ResetEngineState(); }

    void repairedFilePlays_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("damage");
        // Two fixtures times eight kinds of damage give 16 rows; the late-timestamp fixture adds 3
        // more.
        for (const char* f : {"flv_h264_aac.flv", "flv_flv1_mp3.flv"}) {
            for (const char* d : {"intact", "truncated to 60%", "truncated inside the last tags", "three tags zeroed",
                                  "20 KiB zeroed mid-tag", "bytes flipped inside tags", "header and script tag zeroed",
                                  "file header random"}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(f, d))) << QString::fromLatin1(f)
                                                                             << QString::fromLatin1(d);
            }
        }
        // Timestamps from 16772 s on: past 2^24 ms halfway through, with the
        // sequence headers at 0.
        for (const char* d : {"intact", "truncated to 60%", "three tags zeroed"})
            QTest::newRow(qPrintable(QStringLiteral("flv_h264_aac_late.flv, %1").arg(d)))
                << QStringLiteral("flv_h264_aac_late.flv") << QString::fromLatin1(d);
    }

    void repairedFilePlays()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, damage);
        REQUIRE_FIXTURES(fixture);
        // Runs of characters other than letters and digits become one dash, so "flv_h264_aac.flv,
        // truncated to 60%" becomes the folder "flv-h264-aac-flv-truncated-to-60-".
        const QString folder = tmp.filePath(QString(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]+"), "-"));
        const QString file = fixtures::copyTo(fixtures::path(fixture), folder);
        const QByteArray original = readFile(file);
        const Parsed in = parse(original);
        QVERIFY2(in.ok, qPrintable(in.error));
        // Over 100 tags puts the damage near mid-file and keeps middle + 3 a valid index.
        QVERIFY(in.tags.size() > 100);
        const quint64 size = quint64(original.size());

        // The zeroing kinds of damage start at the position of this tag.
        const int middle = in.tags.size() / 2;
        if (damage == "truncated to 60%")
            QVERIFY(damage::truncateFraction(file, 0.6));
        else if (damage == "truncated inside the last tags")
            QVERIFY(damage::truncateTo(file, size - 3000));
        else if (damage == "three tags zeroed")
            QVERIFY(damage::zeroRange(file, in.tags[middle].position, in.tags[middle + 3].position - in.tags[middle].position));
        else if (damage == "20 KiB zeroed mid-tag")
            QVERIFY(damage::zeroRange(file, in.tags[middle].position + 7, 20 * 1024));
        else if (damage == "bytes flipped inside tags")
            QVERIFY(damage::flipBytes(file, size / 4, size / 2, 30, 7));
        else if (damage == "header and script tag zeroed")
            QVERIFY(damage::zeroRange(file, 0, in.tags.first().end()));
        else if (damage == "file header random")
            QVERIFY(damage::randomRange(file, 0, 9, 11));
        const QByteArray damaged = readFile(file);

        // The pictures whose tags the damage left whole, and the frame length.
        QList<Tag> survivors;
        // frameMs ends as the smallest positive step between successive video timestamps.
        quint32 frameMs = 0, lastVideo = 0;
        bool seenVideo = false;
        for (const Tag& t : in.tags) {
            if (t.type == 9) {
                // Video at 0, 40 and 80 ms gives 40; repeated or falling timestamps are ignored.
                if (seenVideo && t.timestamp > lastVideo && (frameMs == 0 || t.timestamp - lastVideo < frameMs))
                    frameMs = t.timestamp - lastVideo;
                seenVideo = true;
                lastVideo = t.timestamp;
            }
            // Tags cut off by truncation, and tags that are not pictures, are never counted as
            // survivors.
            if (!t.isPicture() || t.end() > quint64(damaged.size()))
                continue;
            const qsizetype at = qsizetype(t.position), length = qsizetype(t.end() - t.position);
            // Comparing the same byte range in both files counts a tag only if the damage missed
            // every byte of it.
            if (damaged.mid(at, length) == original.mid(at, length))
                survivors << t;
        }
        QVERIFY(frameMs > 0);

        const RepairRun run = RunRepair({file});
        QVERIFY(run.finished);
        int count = 0;
        // Even damaged input must repair successfully, with exactly one report for the file.
        QCOMPARE(run.outcome(fixture, &count), 1);
        QCOMPARE(count, 1);

        const QString output = folder + QStringLiteral("/Repaired/") + fixture;
        const QByteArray out = readFile(output);
        const Parsed rebuilt = parse(out);
        QVERIFY2(rebuilt.ok, qPrintable(rebuilt.error)); // every previous-tag size agrees
        QVERIFY(!rebuilt.tags.isEmpty());
        // The output must start with a script tag, and every tag after it must be audio or video.
        QCOMPARE(rebuilt.tags.first().type, uchar(18));
        const Metadata meta = readMetadata(tagData(out, rebuilt.tags.first()));
        QVERIFY2(meta.ok, qPrintable(meta.error));
        // The entry count written in the metadata must match the number of keys actually read.
        QCOMPARE(meta.declaredCount, quint32(meta.keys.size()));
        for (int i = 1; i < rebuilt.tags.size(); ++i)
            QVERIFY(rebuilt.tags[i].type == 8 || rebuilt.tags[i].type == 9);

        const media::ProbeResult probe = media::probe(output);
        QVERIFY(probe.opened);
        QCOMPARE(probe.count("video"), 1);
        QCOMPARE(probe.count("audio"), 1);
        // No ffprobe warning may concern the metadata.
        for (const QString& m : probe.messages)
            QVERIFY2(!m.contains(QRegularExpression("amf|meta|object|duration", QRegularExpression::CaseInsensitiveOption)),
                     qPrintable(m));
        if (damage == "intact")
            QVERIFY2(probe.messages.isEmpty(), qPrintable(probe.messages.join('\n')));

        const media::DecodeResult decoded = media::decode(output);
        QVERIFY(decoded.ran);
        // Up to 5 percent of the surviving pictures may fail to decode.
        QVERIFY2(decoded.frames() >= 0.95 * survivors.size(),
                 qPrintable(QStringLiteral("%1 frames decoded, %2 survived").arg(decoded.frames()).arg(survivors.size())));
        // For these kinds of damage, frames from the repaired file are also compared with those
        // decoded from the untouched fixture.
        if (damage == "intact" || damage.startsWith("truncated") || damage.contains("header")) {
            const media::DecodeResult reference = media::decode(fixtures::path(fixture));
            QVERIFY(media::identicalFrames(reference, decoded) >= 0.95 * survivors.size());
        }
        // The audio stream must decode too.
        QVERIFY(media::decode(output, QStringLiteral("a")).frames() > 0);

        const double truth = survivingSpan(survivors, frameMs);
        const double declared = meta.numbers.value("duration");
        QVERIFY2(std::fabs(declared - truth) <= 0.05 * truth,
                 qPrintable(QStringLiteral("declared %1 s, true %2 s").arg(declared).arg(truth)));
        QVERIFY2(std::fabs(probe.duration - truth) <= 0.05 * truth,
                 qPrintable(QStringLiteral("ffprobe %1 s, true %2 s").arg(probe.duration).arg(truth)));
        // Zeroing the script tag removes the fixture's dimensions, so the 320x240 check applies
        // only to the other kinds of damage.
        if (!damage.contains("script")) {
            QCOMPARE(meta.numbers.value("width"), 320.0);
            QCOMPARE(meta.numbers.value("height"), 240.0);
        }
    }

    void damagedFileStaysUnchanged()
    {
        REQUIRE_FIXTURES("flv_h264_aac.flv");
        const QString file = fixtures::copyTo(fixtures::path("flv_h264_aac.flv"), tmp.filePath("unchanged"));
        QVERIFY(damage::zeroRange(file, 100000, 5000));
        // The hash is taken after the damage but before the repair, so any write to the input
        // would change it.
        const QByteArray before = fixtures::sha1Of(file);
        const RepairRun run = RunRepair({file});
        QCOMPARE(run.outcome("flv_h264_aac.flv"), 1);
        QCOMPARE(fixtures::sha1Of(file), before);
    }
};

QTEST_GUILESS_MAIN(TestFlvRealFiles)
#include "tst_flvrealfiles.moc"
