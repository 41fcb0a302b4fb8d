// MPEG program stream and bare MPEG video repair on real ffmpeg-made files,
// judged by ffprobe and ffmpeg decoding the outputs again.
#include "engine/ThreadVideoRepair.h"
#include "tests/support/Bytes.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

QByteArray readAll(const QString& path)
{
    return bytes::readFile(path);
}

// The repair writes its result into a Repaired folder beside the input, under the same name:
// /tmp/x/3/a.mpg gives /tmp/x/3/Repaired/a.mpg.
QString outputOf(const QString& input)
{
    const QFileInfo info(input);
    return info.absolutePath() + QStringLiteral("/Repaired/") + info.fileName();
}

// Inserts _sample before the last dot, so mpg_mpeg1_mp2.mpg names its sample
// mpg_mpeg1_mp2_sample.mpg.
QString sampleOf(const QString& fixture)
{
    const int dot = fixture.lastIndexOf(QLatin1Char('.'));
    return fixture.left(dot) + QStringLiteral("_sample") + fixture.mid(dot);
}

// Start codes of an MPEG video sequence header and of a group of pictures header, searched for as
// raw bytes.
const QByteArray SeqCode("\x00\x00\x01\xB3", 4);
const QByteArray GopCode("\x00\x00\x01\xB8", 4);

// The sequence header at `from` or after, with what follows it up to its
// group of pictures (extensions, user data).
QByteArray sequenceBlock(const QByteArray& bytes, int from = 0)
{
    const int q = bytes.indexOf(SeqCode, from);
    // The GOP search starts at the sequence header, so the block ends at the first GOP after it.
    // An empty result means one of the two codes is missing.
    const int g = bytes.indexOf(GopCode, q);
    return q < 0 || g < 0 ? QByteArray() : bytes.mid(q, g - q);
}

// Where the first pack header and the system header after it end.
int systemHeaderEnd(const QByteArray& bytes)
{
    // An MPEG-2 pack header has 01 in the top bits of byte 4 and is 14 bytes plus the stuffing
    // count in the low three bits of byte 13. An MPEG-1 pack header is 12 bytes. Example: an
    // MPEG-2 pack with no stuffing ends at 14.
    const int packLength = (uchar(bytes[4]) & 0xC0) == 0x40 ? 14 + (uchar(bytes[13]) & 7) : 12;
    // If no system header follows the pack, the split point is the end of the pack header.
    if (bytes.mid(packLength, 4) != QByteArray("\x00\x00\x01\xBB", 4))
        return packLength;
    // A system header is its 6 fixed bytes plus the big-endian length in its bytes 4 and 5: a
    // length of 12 after a 14-byte pack gives 14 + 6 + 12 = 32.
    return packLength + 6 + ((uchar(bytes[packLength + 4]) << 8) | uchar(bytes[packLength + 5]));
}

} // namespace

// Runs the repair engine on copies of real fixtures damaged in set ways. It judges the outputs
// byte for byte, or by decoding them with the ffmpeg helpers and comparing with the undamaged
// fixture.
class TestMpegRepair : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    // Numbers a fresh subdirectory for each copy, so every input keeps its fixture's file name and
    // no two runs share a Repaired folder.
    int serial = 0;
    QHash<QString, media::DecodeResult> originals; // fixture and kind -> decoded once

    // Decodings of undamaged fixtures are cached under the key path|kind, with kind v for video or
    // a for audio, so rows that share a fixture decode it only once per kind.
    media::DecodeResult original(const QString& path, const QString& kind = QStringLiteral("v"))
    {
        const QString key = path + QLatin1Char('|') + kind;
        if (!originals.contains(key))
            originals.insert(key, media::decode(path, kind));
        return originals[key];
    }

    QString copyFixture(const QString& name)
    {
        return fixtures::copyTo(fixtures::path(name), tmp.filePath(QString::number(++serial)));
    }

    // The size is read before any damage, so the truncate and middle offsets come from the whole
    // file. Example: a 1,000,000-byte file is truncated to 700,000, and zeroMiddle clears 20000
    // bytes from 500,000. An unknown name returns false, which fails the calling QVERIFY.
    static bool applyDamage(const QString& path, const QString& damage)
    {
        const quint64 size = damage::fileSize(path);
        if (damage == QLatin1String("none"))
            return true;
        if (damage == QLatin1String("truncate70"))
            return damage::truncateTo(path, size * 7 / 10);
        if (damage == QLatin1String("zeroHeader"))
            return damage::zeroRange(path, 0, 4096);
        if (damage == QLatin1String("zeroMiddle"))
            return damage::zeroRange(path, size / 2, 20000);
        return false;
    }

private slots:
    void initTestCase()
    {
        if (!media::toolsAvailable())
            QSKIP("ffmpeg and ffprobe are needed");
    }
    // Each row starts from reset engine state, so nothing a previous repair left behind changes
    // the next one.
    void init() { ResetEngineState(); }

    void realFiles_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("withSample");
        QTest::addColumn<bool>("repaired");
        const struct {
            const char* fixture;
            const char* damage;
            bool withSample;
            bool repaired;
        } rows[] = {
            {"mpg_mpeg1_mp2.mpg", "none", false, true},
            {"mpg_mpeg1_mp2.mpg", "truncate70", false, true},
            {"mpg_mpeg1_mp2.mpg", "zeroHeader", true, true},
            // Its only system header went with its head: one is built from
            // its pack headers, and what the damaged file plays comes back.
            {"mpg_mpeg1_mp2.mpg", "zeroHeader", false, true},
            {"mpg_mpeg1_mp2.mpg", "zeroMiddle", false, true},
            {"mpeg_mpeg2_mp2.mpeg", "none", false, true},
            {"mpeg_mpeg2_mp2.mpeg", "truncate70", false, true},
            {"mpeg_mpeg2_mp2.mpeg", "zeroHeader", true, true},
            // Its system header repeats: the file repairs itself.
            {"mpeg_mpeg2_mp2.mpeg", "zeroHeader", false, true},
            {"mpeg_mpeg2_mp2.mpeg", "zeroMiddle", false, true},
            {"mpg_mpeg1_matrix76.mpg", "none", false, true},
            {"mpg_mpeg1_matrix140.mpg", "none", false, true},
            {"mpg_mpeg1_matrix76.mpg", "zeroHeader", false, true},
            {"m1v_mpeg1_es.mpg", "none", false, true},
            {"m1v_mpeg1_es.mpg", "truncate70", false, true},
            {"m1v_mpeg1_es.mpg", "zeroHeader", false, true},
            {"m1v_mpeg1_es.mpg", "zeroMiddle", false, true},
            {"m2v_mpeg2_es.mpeg", "none", false, true},
            {"m2v_mpeg2_es.mpeg", "zeroHeader", false, true},
        };
        // Row names read like "mpg_mpeg1_mp2.mpg zeroHeader +sample", which keeps the two
        // zeroHeader rows of one fixture apart.
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2%3").arg(r.fixture, r.damage,
                                                                    r.withSample ? " +sample" : "")))
                << QString::fromLatin1(r.fixture) << QString::fromLatin1(r.damage) << r.withSample << r.repaired;
    }

    // Copies and damages a fixture, then repairs it. The output must open with one video stream,
    // keep the frames the damage left intact, add no frames or errors of its own, keep the audio
    // and match the expected length.
    void realFiles()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, damage);
        QFETCH(bool, withSample);
        QFETCH(bool, repaired);
        QVERIFY(fixtures::exists(fixture));
        const QString original = fixtures::path(fixture);
        const QString input = copyFixture(fixture);
        QVERIFY(applyDamage(input, damage));
        // A sample file is passed only for rows that ask for one; otherwise the path is empty.
        const QString sample = withSample ? fixtures::path(sampleOf(fixture)) : QString();

        const RepairRun r = RunRepair({input}, sample, withSample);
        QVERIFY(r.finished);
        int count = 0;
        // The repair must report this file exactly once, with 1 meaning repaired.
        QCOMPARE(r.outcome(QFileInfo(input).fileName(), &count), repaired ? 1 : 0);
        QCOMPARE(count, 1);
        const QString out = outputOf(input);
        if (!repaired) {
            // When no repair is expected, no output file may be left behind.
            QVERIFY(!QFileInfo::exists(out));
            return;
        }
        // Fixtures named m1v or m2v are bare video streams, which the repair rewrites (see
        // bareStreamLayout). Byte identity is therefore checked only for undamaged program
        // streams.
        const bool bare = fixture.startsWith(QLatin1String("m1v")) || fixture.startsWith(QLatin1String("m2v"));
        if (damage == QLatin1String("none") && !bare)
            QVERIFY2(fixtures::sameBytes(original, out), "an undamaged program stream comes out identical");

        const media::ProbeResult probed = media::probe(out);
        QVERIFY(probed.opened);
        QCOMPARE(probed.count(QStringLiteral("video")), 1);

        // What survives the damage: the genuine pictures ffmpeg still gets
        // from the damaged file itself.
        const media::DecodeResult reference = this->original(original);
        const media::DecodeResult damaged = media::decode(input);
        const media::DecodeResult result = media::decode(out);
        QVERIFY(result.ran);
        // Frames of the damaged input that still equal the original count as surviving. The damage
        // must leave over half of them, and the output must keep at least 95% of those: 200
        // surviving frames need 190 genuine ones.
        const int surviving = media::identicalFrames(reference, damaged);
        QVERIFY(surviving > reference.frames() / 2);
        const int genuine = media::identicalFrames(reference, result);
        QVERIFY2(genuine * 100 >= surviving * 95,
                 qPrintable(QStringLiteral("%1 of %2 surviving frames").arg(genuine).arg(surviving)));
        // The repair itself breaks nothing: no picture and no error that the
        // damage does not already cause.
        QVERIFY(result.frames() - genuine <= damaged.frames() - surviving);
        QVERIFY2(result.errors.size() <= damaged.errors.size(), qPrintable(result.errors.join('\n')));
        if (damage == QLatin1String("none"))
            QVERIFY2(result.errors.isEmpty(), qPrintable(result.errors.join('\n')));

        // Program streams carry audio too, and it is held to the same 95% of the audio frames that
        // survive the damage.
        if (!bare) {
            const media::DecodeResult sound = media::decode(out, QStringLiteral("a"));
            const media::DecodeResult soundRef = this->original(original, QStringLiteral("a"));
            const media::DecodeResult soundDamaged = media::decode(input, QStringLiteral("a"));
            const int soundSurviving = media::identicalFrames(soundRef, soundDamaged);
            QVERIFY(media::identicalFrames(soundRef, sound) * 100 >= soundSurviving * 95);
        }

        if (bare) {
            // A bare stream has no time stamps: its length is its pictures.
            QVERIFY(std::abs(result.frames() - damaged.frames()) * 100 <= damaged.frames() * 2);
            return;
        }
        // Truncation really shortens the file, so the true length is the damaged input's; the
        // other damages keep the original length. The output's duration must lie within 2% of that
        // length.
        const double truth = damage == QLatin1String("truncate70") ? media::probe(input).duration
                                                                    : media::probe(original).duration;
        QVERIFY(truth > 0);
        QVERIFY2(std::fabs(probed.duration - truth) <= truth * 0.02,
                 qPrintable(QStringLiteral("duration %1, true %2").arg(probed.duration).arg(truth)));
    }

    // A program stream whose first sequence header is lost gets the one the
    // search accepted, in a packet of its own after the system header; every
    // packet of the file stays as it was.
    void missingSequenceHeader_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("withSample");
        QTest::newRow("MPEG-1, own later header") << "mpg_mpeg1_mp2.mpg" << false;
        QTest::newRow("MPEG-1, sample's header") << "mpg_mpeg1_mp2.mpg" << true;
        QTest::newRow("MPEG-2, own later header and extension") << "mpeg_mpeg2_mp2.mpeg" << false;
        QTest::newRow("MPEG-2, sample's header and extension") << "mpeg_mpeg2_mp2.mpeg" << true;
        QTest::newRow("76-byte header") << "mpg_mpeg1_matrix76.mpg" << false;
        QTest::newRow("140-byte header") << "mpg_mpeg1_matrix140.mpg" << false;
    }

    void missingSequenceHeader()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, withSample);
        QVERIFY(fixtures::exists(fixture));
        const QString input = copyFixture(fixture);
        const QByteArray before = readAll(input);
        // A pack header precedes the first sequence header, so it cannot sit at offset 0.
        const int first = before.indexOf(SeqCode);
        QVERIFY(first > 0);
        // Only the 4-byte start code is zeroed. The header's other bytes stay in place and reach
        // the output unchanged.
        QVERIFY(damage::zeroRange(input, quint64(first), 4));
        const QByteArray damaged = readAll(input);
        const QString sample = withSample ? fixtures::path(sampleOf(fixture)) : QString();
        // The expected header block comes from the sample if one is used. Otherwise it comes from
        // the damaged file, where the first code is gone and the search finds the next header.
        const QByteArray block = withSample ? sequenceBlock(readAll(sample)) : sequenceBlock(damaged);
        QVERIFY(!block.isEmpty());
        // These two fixtures are chosen for their header block sizes, 76 and 140 bytes.
        if (fixture.contains(QLatin1String("matrix76")))
            QCOMPARE(block.size(), 76);
        if (fixture.contains(QLatin1String("matrix140")))
            QCOMPARE(block.size(), 140);

        const RepairRun r = RunRepair({input}, sample, withSample);
        QCOMPARE(r.outcome(QFileInfo(input).fileName()), 1);
        // The inserted packet goes right after the system header, which is found in the damaged
        // file because its head is intact.
        const int split = systemHeaderEnd(damaged);
        const bool mpeg2 = (uchar(damaged[4]) & 0xC0) == 0x40;
        // The packet header after the length field is three bytes for MPEG-2 and one byte for
        // MPEG-1.
        const QByteArray head = mpeg2 ? QByteArray("\x80\x00\x00", 3) : QByteArray("\x0F", 1);
        const int length = head.size() + block.size();
        // The length field counts everything after it. An MPEG-1 block of 76 bytes gives 1 + 76 =
        // 77, so the packet of stream 0xE0 is 6 + 77 = 83 bytes.
        const QByteArray packet = QByteArray("\x00\x00\x01\xE0", 4) + char(length >> 8) + char(length) + head + block;
        const QByteArray got = readAll(outputOf(input));
        QCOMPARE(got.size(), damaged.size() + packet.size());
        // Everything else is the damaged file unchanged, the zeroed start code included.
        QVERIFY(got == damaged.left(split) + packet + damaged.mid(split));

        const media::DecodeResult reference = original(fixtures::path(fixture));
        const media::DecodeResult result = media::decode(outputOf(input));
        // The output must decode to at least 95% of the original frames, with no errors.
        QVERIFY(media::identicalFrames(reference, result) * 100 >= reference.frames() * 95);
        QVERIFY2(result.errors.isEmpty(), qPrintable(result.errors.join('\n')));
    }

    // A packet length that claims bytes of the packets after it: cut where
    // they begin, the output is the undamaged file again, byte for byte.
    void overlongPacketLength_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("streamId");
        QTest::addColumn<int>("nth"); // which packet of the stream
        QTest::addColumn<int>("length");
        for (const char* fixture : {"mpg_mpeg1_mp2.mpg", "mpeg_mpeg2_mp2.mpeg"}) {
            const struct { const char* what; const char* id; int nth; int length; } rows[] = {
                {"first video packet, 0xFFFE", "\xE0", 0, 0xFFFE},
                {"first video packet, 0xFFFF", "\xE0", 0, 0xFFFF},
                {"first video packet, one packet more", "\xE0", 0, -1},
                {"video packet in the middle, 0xFFFE", "\xE0", 200, 0xFFFE},
                {"first audio packet, 0xFFFE", "\xC0", 0, 0xFFFE},
            };
            for (const auto& r : rows)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(fixture, r.what)))
                    << fixture << QByteArray(r.id, 1) << r.nth << r.length;
        }
    }

    void overlongPacketLength()
    {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, streamId);
        QFETCH(int, nth);
        QFETCH(int, length);
        QVERIFY(fixtures::exists(fixture));
        const QByteArray undamaged = readAll(fixtures::path(fixture));
        // Starting at -1 makes the first search begin at offset 0, and each later search begins
        // just past the previous hit. After the loop, p is the (nth+1)-th match.
        qsizetype p = -1;
        for (int i = 0; i <= nth; ++i) {
            p = undamaged.indexOf(QByteArray("\x00\x00\x01", 3) + streamId, p + 1);
            QVERIFY(p > 0);
        }
        // The real packet length, read big-endian from bytes 4 and 5.
        const int real = (uchar(undamaged[p + 4]) << 8) | uchar(undamaged[p + 5]);
        if (length < 0) {
            // Into the middle of the packet after the next one.
            const qsizetype next = undamaged.indexOf(QByteArray("\x00\x00\x01", 3), p + 6 + real + 4);
            length = int(next - p - 6 + 100);
        }
        QByteArray damaged = undamaged;
        damaged[p + 4] = char(length >> 8);
        damaged[p + 5] = char(length);
        // The damaged file is written under its fixture name inside a fresh numbered folder,
        // because the outcome is looked up by that name.
        const QString input = tmp.filePath(QString::number(++serial)) + QStringLiteral("/") + fixture;
        QDir().mkpath(QFileInfo(input).absolutePath());
        {
            QFile f(input);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(damaged), damaged.size());
        }

        const RepairRun r = RunRepair({input});
        QCOMPARE(r.outcome(fixture), 1);
        // The input file is left as it was; only the output is corrected.
        QCOMPARE(readAll(input), damaged);
        QVERIFY2(readAll(outputOf(input)) == undamaged, "the packet gets its real length back");
        for (const QString& kind : {QStringLiteral("v"), QStringLiteral("a")}) {
            const media::DecodeResult reference = original(fixtures::path(fixture), kind);
            const media::DecodeResult result = media::decode(outputOf(input), kind);
            // Both video and audio must decode to every original frame.
            QCOMPARE(media::identicalFrames(reference, result), reference.frames());
        }
    }

    // A bare video stream: its own first sequence header (with its
    // extension), the user-data block, then the stream from its first GOP.
    void bareStreamLayout_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("damage");
        QTest::newRow("MPEG-1") << "m1v_mpeg1_es.mpg" << "none";
        QTest::newRow("MPEG-2 with sequence extension") << "m2v_mpeg2_es.mpeg" << "none";
        QTest::newRow("MPEG-1, first header zeroed") << "m1v_mpeg1_es.mpg" << "zeroHeader";
    }

    void bareStreamLayout()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, damage);
        QVERIFY(fixtures::exists(fixture));
        const QString input = copyFixture(fixture);
        QVERIFY(applyDamage(input, damage));
        const QByteArray bytes = readAll(input);
        // For the zeroed head, this finds the first sequence header after the zeroed bytes.
        const QByteArray block = sequenceBlock(bytes);
        const int gop = bytes.indexOf(GopCode);
        QVERIFY(!block.isEmpty() && gop >= 0);
        // An MPEG-2 block must include its extension start code, 0x000001B5.
        if (fixture.startsWith(QLatin1String("m2v")))
            QVERIFY(block.contains(QByteArray("\x00\x00\x01\xB5", 4)));
        // The expected user-data block is its start code, a fixed text and three closing bytes, 89
        // bytes in all.
        const QByteArray userData =
            QByteArray("\x00\x00\x01\xB2", 4)
            + QByteArray("MPEG stream encoded by UCB Encoder (mpeg_encode) v1.5b on Tue Oct  9 12:23:31 2001")
            + QByteArray("\x0A\x2E\x00", 3);
        QCOMPARE(userData.size(), 4 + 85);
        const RepairRun r = RunRepair({input});
        QCOMPARE(r.outcome(QFileInfo(input).fileName()), 1);
        // Whatever lay before the first GOP apart from the sequence block is replaced: the output
        // is exactly the block, the user data, then the input from its first GOP on.
        QVERIFY(readAll(outputOf(input)) == block + userData + bytes.mid(gop));
    }

    void signalOrder_data()
    {
        QTest::addColumn<bool>("withSample");
        QTest::newRow("own headers") << false;
        QTest::newRow("advance repair") << true;
    }

    // Checks the order of calls the repair logs for one file. With a sample, an extra range of
    // 5000 comes before the range of 500000.
    void signalOrder()
    {
        QFETCH(bool, withSample);
        const QString input = copyFixture(QStringLiteral("mpg_mpeg1_mp2.mpg"));
        const QString sample = withSample ? fixtures::path(QStringLiteral("mpg_mpeg1_mp2_sample.mpg")) : QString();
        const RepairRun r = RunRepair({input}, sample, withSample);
        QStringList expected = {"WriteProcessingStatus(mpg_mpeg1_mp2.mpg)", "ShowProgressBar()",
                                "FileNamelabel(mpg_mpeg1_mp2.mpg)"};
        if (withSample)
            expected << "SetProgressBarRange(5000)";
        expected << "SetProgressBarRange(500000)" << "setProgressvalue(400000)"
                 << "WriteAVIFileStatus(true,mpg_mpeg1_mp2.mpg)";
        // Lines before the first expected one are ignored; from there on, the expected lines must
        // follow without gaps.
        const int start = r.lines.indexOf(expected.first());
        QVERIFY(start >= 0);
        QCOMPARE(r.lines.mid(start, expected.size()), expected);
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestMpegRepair)
#include "tst_mpegrepair.moc"
