// Damage inside the structures a player needs (ASF/WMV, FLV, Matroska/WebM,
// MPEG program streams), each made from a fixture by editing the named
// structure: a file is reported repaired only when its output plays, and a
// damaged file that plays gives an output that plays.
#include "engine/ThreadVideoRepair.h"
#include "tests/support/Bytes.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

using Edit = std::function<bool(QByteArray&)>;

quint32 be24(const QByteArray& b, qsizetype p)
{
    // This reads three bytes at p as a big-endian number, the width of an FLV tag's data size. For
    // example, 00 01 2C gives 300.
    return (quint32(uchar(b[p])) << 16) | (quint32(uchar(b[p + 1])) << 8) | quint32(uchar(b[p + 2]));
}

void putBe32(QByteArray& b, qsizetype p, quint32 v)
{
    // The most significant byte goes first, so 11 is written as 00 00 00 0B.
    for (int i = 0; i < 4; ++i)
        b[p + i] = char(v >> (24 - 8 * i));
}

void putLe32(QByteArray& b, qsizetype p, quint32 v)
{
    // The least significant byte goes first, so 0x10000 is written as 00 00 01 00.
    for (int i = 0; i < 4; ++i)
        b[p + i] = char(v >> (8 * i));
}

QByteArray randomBytes(qsizetype n, quint32 seed)
{
    QByteArray r(n, Qt::Uninitialized);
    // The generator is seeded, so the same seed yields the same bytes on every run and the damaged
    // files are reproducible.
    QRandomGenerator g(seed);
    for (qsizetype i = 0; i < n; ++i)
        r[i] = char(g.generate() & 0xFF);
    return r;
}

// ---- ASF: objects found by their GUIDs
const QByteArray FileProperties = QByteArray::fromHex("A1DCAB8C47A9CF118EE400C00C205365");
// Each object is found by an exact indexOf match of its 16-byte identifier, and the first
// occurrence is used.
const QByteArray StreamProperties = QByteArray::fromHex("9107DCB7B7A9CF118EE600C00C205365");
const QByteArray DataObject = QByteArray::fromHex("3626B2758E66CF11A6D900AA0062CE6C");

Edit asfMinPacketSize(quint32 value)
{
    // A not-found object returns false, which makes playsOrFails fail with "the structure to edit
    // was not found". The value is written as four little-endian bytes 92 bytes past the
    // identifier.
    return [value](QByteArray& b) {
        const qsizetype p = b.indexOf(FileProperties);
        if (p < 0)
            return false;
        putLe32(b, p + 92, value); // minimum data packet size; the maximum follows
        return true;
    };
}

bool asfInsertInStreamProperties(QByteArray& b)
{
    const qsizetype p = b.indexOf(StreamProperties);
    if (p < 0)
        return false;
    // Four bytes from seed 3 are inserted 82 bytes past the identifier, without changing any size
    // field, so everything after them is shifted by four.
    b.insert(p + 78 + 4, randomBytes(4, 3)); // into the stream's type-specific data
    return true;
}

bool asfJunkAfterHeader(QByteArray& b)
{
    const qsizetype p = b.indexOf(DataObject);
    if (p < 0)
        return false;
    // 4 << 20 is 4,194,304 bytes from seed 5, inserted just before the Data Object identifier.
    b.insert(p, randomBytes(4 << 20, 5));
    return true;
}

// ---- FLV: the tags found by walking them
qsizetype flvAvcSequenceHeader(const QByteArray& b)
{
    // The walk starts at 13, which is the 9-byte FLV header plus the first 4-byte previous-tag
    // size. Each tag is an 11-byte header whose bytes 1 to 3 hold the data size, followed by the
    // data and a 4-byte trailing size. A tag at 13 with size 300 puts the next tag at 13 + 11 +
    // 300 + 4 = 328.
    qsizetype p = 13;
    // The walk stops once fewer than 16 bytes remain from p. That covers the 11-byte header and
    // the two data bytes tested below.
    while (p + 16 <= b.size()) {
        const quint32 size = be24(b, p + 1);
        // The test is for a video tag (type 9) whose first data byte has codec 7, AVC, in its low
        // nibble, and whose second data byte is packet type 0.
        if (b[p] == 9 && (b[p + 11] & 0x0F) == 7 && b[p + 12] == 0)
            return p;
        p += 11 + size + 4;
    }
    return -1;
}

bool flvSequenceHeaderTrailingSize11(QByteArray& b)
{
    const qsizetype p = flvAvcSequenceHeader(b);
    if (p < 0)
        return false;
    // The trailing size sits right after the tag data, at p + 11 + size. It is overwritten with
    // 11, although the tag is really 11 + size bytes long.
    putBe32(b, p + 11 + be24(b, p + 1), 11);
    return true;
}

bool flvSequenceHeaderSizeOneLess(QByteArray& b)
{
    const qsizetype p = flvAvcSequenceHeader(b);
    if (p < 0)
        return false;
    // Only the data size drops by one and the tag's bytes are unchanged, so a reader that follows
    // the size lands one byte short of the trailing size.
    const quint32 size = be24(b, p + 1) - 1;
    b[p + 1] = char(size >> 16);
    b[p + 2] = char(size >> 8);
    b[p + 3] = char(size);
    return true;
}

bool flvSequenceHeaderLost(QByteArray& b)
{
    const qsizetype p = flvAvcSequenceHeader(b);
    if (p < 0)
        return false;
    // The whole tag is removed, including its trailing size, so the stream stays walkable but the
    // AVC configuration is gone.
    b.remove(p, 11 + be24(b, p + 1) + 4);
    return true;
}

Edit cutFront(double fraction, qsizetype fixed = 0)
{
    return [fraction, fixed](QByteArray& b) {
        // A non-zero fixed count wins; otherwise the fraction of the current size is truncated.
        // For example, 0.1 of a 1,000,000-byte file removes 100,000 bytes, while cutFront(0,
        // 65536) removes exactly 64 KiB.
        b.remove(0, fixed ? fixed : qsizetype(double(b.size()) * fraction));
        return true;
    };
}

// ---- Matroska: the Tracks element and its first children
// The Tracks element itself, not its entry in the seek head (53 AB 84 before).
qsizetype mkvTracks(const QByteArray& b)
{
    // Each occurrence is tried in order, and the search resumes at p + 1. A match at p < 3 cannot
    // have the three-byte prefix, so it is taken.
    for (qsizetype p = b.indexOf(QByteArray::fromHex("1654AE6B")); p >= 0; p = b.indexOf(QByteArray::fromHex("1654AE6B"), p + 1))
        if (p < 3 || b.mid(p - 3, 3) != QByteArray::fromHex("53AB84"))
            return p;
    return -1;
}

bool mkvTracksCrcSize(QByteArray& b)
{
    const qsizetype t = mkvTracks(b);
    const qsizetype c = t < 0 ? -1 : b.indexOf(QByteArray::fromHex("BF84"), t);
    // The CRC-32 element must start within 16 bytes of the Tracks ID, otherwise no edit is made.
    if (c < 0 || c > t + 16)
        return false;
    // The CRC element's one-byte size becomes 0x80, which is size zero. Its four CRC bytes are
    // then left to be read as whatever follows.
    b[c + 1] = char(0x80);
    return true;
}

// The first TrackEntry: after the Tracks ID, its size and an optional CRC-32.
qsizetype mkvFirstTrackEntry(const QByteArray& b)
{
    const qsizetype t = mkvTracks(b);
    if (t < 0)
        return -1;
    // The Tracks size field starts right after the 4-byte ID. Its length is one more than the
    // count of leading zero bits, so 0x43 gives 2.
    const uchar first = uchar(b[t + 4]);
    int len = 1;
    while (len <= 8 && !(first & (0x80 >> (len - 1))))
        ++len;
    qsizetype p = t + 4 + len;
    // A CRC-32 child takes 6 bytes, BF, its size byte and four CRC bytes, and is skipped.
    if (uchar(b[p]) == 0xBF)
        p += 6;
    // Anything but the TrackEntry ID AE at that point yields -1, and the edits then make no
    // change.
    return uchar(b[p]) == 0xAE ? p : -1;
}

bool mkvTrackEntrySizeZero(QByteArray& b)
{
    const qsizetype p = mkvFirstTrackEntry(b);
    if (p < 0)
        return false;
    const uchar first = uchar(b[p + 1]);
    // A one-byte size becomes 0x80; otherwise the first two size bytes become 40 00, the two-byte
    // form of zero.
    if (first & 0x80)
        b[p + 1] = char(0x80);
    else
        b[p + 1] = char(0x40), b[p + 2] = char(0);
    return true;
}

bool mkvTrackEntryUnknownSize(QByteArray& b)
{
    const qsizetype p = mkvFirstTrackEntry(b);
    if (p < 0)
        return false;
    const uchar first = uchar(b[p + 1]);
    // Setting every value bit marks the size as unknown: FF in one byte, or 7F FF in two.
    if (first & 0x80)
        b[p + 1] = char(0xFF);
    else
        b[p + 1] = char(0x7F), b[p + 2] = char(0xFF);
    return true;
}

bool mkvTrackEntryIdZeroed(QByteArray& b)
{
    const qsizetype p = mkvFirstTrackEntry(b);
    if (p < 0)
        return false;
    // Only the single ID byte is zeroed; the entry's size and contents stay as they were.
    b[p] = 0;
    return true;
}

// ---- Matroska: clusters and their blocks
// The size of an EBML size field from its first byte.
int vintLength(uchar first)
{
    // The result is the position of the first set bit: 0x81 gives 1, 0x40 gives 2 and 0x01 gives
    // 8. A zero byte runs past the loop and gives 9.
    int len = 1;
    while (len <= 8 && !(first & (0x80 >> (len - 1))))
        ++len;
    return len;
}

quint64 vintValue(const QByteArray& b, qsizetype p)
{
    const int len = vintLength(uchar(b[p]));
    // 0xFF >> len masks off the length marker bit. For example, 42 10 has length 2, 0x42 & 0x3F is
    // 0x02, and the value is 0x0210 = 528.
    quint64 v = uchar(b[p]) & (0xFF >> len);
    for (int i = 1; i < len; ++i)
        v = (v << 8) | uchar(b[p + i]);
    return v;
}

// The n-th Cluster element (not an entry of the seek head).
qsizetype mkvCluster(const QByteArray& b, int n)
{
    const QByteArray id = QByteArray::fromHex("1F43B675");
    for (qsizetype p = b.indexOf(id); p >= 0; p = b.indexOf(id, p + 1))
        if ((p < 3 || b.mid(p - 3, 3) != QByteArray::fromHex("53AB84")) && n-- == 0)
            return p;
    return -1;
}

bool mkvClusterUnknownSize(QByteArray& b)
{
    const qsizetype p = mkvCluster(b, 3);
    if (p < 0)
        return false;
    // The whole size field is replaced by the eight-byte all-ones form, so the file grows by 8
    // minus the old field length.
    b.replace(p + 4, vintLength(uchar(b[p + 4])), QByteArray::fromHex("01FFFFFFFFFFFFFF"));
    return true;
}

// One byte inserted before the last byte of the third SimpleBlock of the
// fourth cluster.
bool mkvByteInsertedInBlock(QByteArray& b)
{
    const qsizetype c = mkvCluster(b, 3);
    if (c < 0)
        return false;
    // Cluster data starts after the 4-byte Cluster ID and its size field, and ends size bytes
    // later.
    qsizetype p = c + 4 + vintLength(uchar(b[c + 4]));
    const qsizetype end = p + qsizetype(vintValue(b, c + 4));
    int blocks = 0;
    while (p + 2 < end && p + 2 < b.size()) {
        const uchar first = uchar(b[p]);
        // The ID length, from 1 to 4, is read from the first byte's leading bits, in the same way
        // as a size field.
        const int idLength = first >= 0x80 ? 1 : first >= 0x40 ? 2 : first >= 0x20 ? 3 : 4;
        const qsizetype data = p + idLength + vintLength(uchar(b[p + idLength]));
        const qsizetype next = data + qsizetype(vintValue(b, p + idLength));
        // A3 is the SimpleBlock ID; blocks are counted only among the cluster's direct children.
        if (first == 0xA3 && ++blocks == 3) {
            // The byte 5A is inserted before the block's last byte while no size field changes, so
            // every later element is shifted by one.
            b.insert(next - 1, char(0x5A));
            return true;
        }
        p = next;
    }
    return false;
}

// ---- MPEG: start codes
bool mpegFirstSequenceHeaderCode(QByteArray& b)
{
    const qsizetype p = b.indexOf(QByteArray::fromHex("000001B3"));
    if (p < 0)
        return false;
    // The first sequence header code 00 00 01 B3 becomes the pack start code 00 00 01 BA.
    b[p + 3] = char(0xBA);
    return true;
}

bool mpegFirstVideoPesLength(QByteArray& b)
{
    const qsizetype p = b.indexOf(QByteArray::fromHex("000001E0"));
    if (p < 0)
        return false;
    // The first video packet's 16-bit length becomes 0xFFFE, which is 65534 bytes.
    b[p + 4] = char(0xFF);
    b[p + 5] = char(0xFE);
    return true;
}

bool mpegByteInFirstPackStartCode(QByteArray& b)
{
    const qsizetype p = b.indexOf(QByteArray::fromHex("000001BA"));
    if (p < 0)
        return false;
    // The byte 55 is inserted after 00 00, giving 00 00 55 01 BA, so that start code no longer
    // matches.
    b.insert(p + 2, char(0x55));
    return true;
}

bool mpegFirstGopCodeAsVideoPacket(QByteArray& b)
{
    const qsizetype p = b.indexOf(QByteArray::fromHex("000001B8"));
    if (p < 0)
        return false;
    // The first GOP code is rewritten as the video packet code E0.
    b[p + 3] = char(0xE0);
    return true;
}

} // namespace

class TestHostileOutcomes : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    // Rows number their folders 1, 2, 3 and so on, so each row's Repaired output stays separate.
    int row = 0;

private slots:
    void init() { ResetEngineState(); }

    void playsOrFails_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("mended"); // the output must play nearly every picture
        const QString wmv = "wmv_wmv2_wma2.wmv", asf = "asf_wmv2_wma2.asf";
        // Rows using asfMinPacketSize pass a closure made with the value, while plain functions
        // are wrapped in Edit.
        QTest::newRow("ASF: minimum packet size 0x10000") << wmv << "" << asfMinPacketSize(0x10000) << true;
        QTest::newRow("ASF: minimum packet size 0x7FFFFFFF") << wmv << "" << asfMinPacketSize(0x7FFFFFFF) << true;
        QTest::newRow("ASF: minimum packet size 0x10000, 6400-byte packets") << asf << "" << asfMinPacketSize(0x10000) << true;
        QTest::newRow("ASF: 4 bytes inserted inside Stream Properties") << wmv << "" << Edit(asfInsertInStreamProperties) << true;
        QTest::newRow("ASF: 4 bytes inserted inside Stream Properties, with a sample")
            << wmv << "wmv_wmv2_wma2_sample.wmv" << Edit(asfInsertInStreamProperties) << true;
        QTest::newRow("ASF: header followed by 4 MiB of junk") << wmv << "" << Edit(asfJunkAfterHeader) << true;
        const QString flv = "flv_h264_aac.flv";
        QTest::newRow("FLV: AVC sequence header's previous-tag size 11") << flv << "" << Edit(flvSequenceHeaderTrailingSize11) << true;
        QTest::newRow("FLV: AVC sequence header's data size one less") << flv << "" << Edit(flvSequenceHeaderSizeOneLess) << true;
        QTest::newRow("FLV: AVC sequence header lost") << flv << "" << Edit(flvSequenceHeaderLost) << false;
        // Both front cuts expect no mended output, since they do not require nearly every picture
        // to play.
        QTest::newRow("FLV: first 64 KiB missing") << flv << "" << cutFront(0, 65536) << false;
        QTest::newRow("FLV: first 10% missing") << flv << "" << cutFront(0.1) << false;
        // Each Matroska or WebM edit gets two rows: without a sample it is not expected to be
        // mended, and with the format's sample it is. WebM skips the CRC edit.
        for (const QString& mkv : {QStringLiteral("mkv_h264_aac.mkv"), QStringLiteral("webm_vp8_vorbis.webm")}) {
            const QString sample = mkv.startsWith("mkv") ? "mkv_h264_aac_sample.mkv" : "webm_vp8_vorbis_sample.webm";
            const QString tag = mkv.startsWith("mkv") ? "Matroska" : "WebM";
            const struct { const char* what; Edit edit; } edits[] = {
                {"CRC-32 size byte 0x84 -> 0x80 inside Tracks", mkvTracksCrcSize},
                {"TrackEntry size 0", mkvTrackEntrySizeZero},
                {"TrackEntry of unknown size", mkvTrackEntryUnknownSize},
                {"TrackEntry ID zeroed", mkvTrackEntryIdZeroed},
            };
            for (const auto& e : edits) {
                if (mkv.startsWith("webm") && QByteArray(e.what).startsWith("CRC"))
                    continue; // WebM has no CRC-32 elements
                QTest::newRow(qPrintable(tag + ": " + e.what)) << mkv << "" << e.edit << false;
                QTest::newRow(qPrintable(tag + ": " + e.what + ", with a sample")) << mkv << sample << e.edit << true;
            }
        }
        QTest::newRow("WebM: a cluster's size made the 8-byte unknown size")
            << "webm_vp8_vorbis.webm" << "" << Edit(mkvClusterUnknownSize) << true;
        QTest::newRow("Matroska: one byte inserted inside a SimpleBlock")
            << "mkv_h264_aac.mkv" << "" << Edit(mkvByteInsertedInBlock) << true;
        for (const QString& mpg : {QStringLiteral("mpg_mpeg1_mp2.mpg"), QStringLiteral("mpeg_mpeg2_mp2.mpeg")}) {
            const QString tag = mpg.startsWith("mpg") ? "MPEG-1" : "MPEG-2";
            QTest::newRow(qPrintable(tag + ": first sequence header code B3 -> BA")) << mpg << ""
                                                                                     << Edit(mpegFirstSequenceHeaderCode) << true;
            QTest::newRow(qPrintable(tag + ": first video PES length 0xFFFE")) << mpg << "" << Edit(mpegFirstVideoPesLength) << true;
            QTest::newRow(qPrintable(tag + ": one byte inserted inside the first pack start code"))
                << mpg << "" << Edit(mpegByteInFirstPackStartCode) << true;
            QTest::newRow(qPrintable(tag + ": first GOP start code B8 -> E0")) << mpg << ""
                                                                            << Edit(mpegFirstGopCodeAsVideoPacket) << true;
        }
    }
    // Two checks follow. A mended row must be repaired with at least 95% of the undamaged file's
    // pictures. A damaged file that decodes 30 or more pictures, or any row given a sample, must
    // be repaired with at least 90% of the damaged file's pictures.
    void playsOrFails()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, sample);
        QFETCH(Edit, edit);
        QFETCH(bool, mended);
        if (!media::toolsAvailable())
            QSKIP("ffmpeg is not installed");
        REQUIRE_FIXTURES(fixture);
        const QString folder = tmp.filePath(QString::number(++row));
        QDir().mkpath(folder);
        const QString p = folder + "/" + fixture;
        QByteArray b = bytes::readFile(fixtures::path(fixture));
        QVERIFY(!b.isEmpty());
        QVERIFY2(edit(b), "the structure to edit was not found");
        QVERIFY(bytes::writeFile(p, b));
        const media::DecodeResult before = media::decode(p);
        // ReferenceMode is on only for rows with a sample. It is set back right after the run,
        // before any check that could return early.
        ReferenceMode = !sample.isEmpty();
        const RepairRun r = RunRepair({p}, sample.isEmpty() ? QString() : fixtures::path(sample), !sample.isEmpty());
        ReferenceMode = false;
        QVERIFY(r.finished);
        int count = 0;
        const int outcome = r.outcome(fixture, &count);
        QCOMPARE(count, 1);
        const QString output = folder + "/Repaired/" + fixture;
        const media::DecodeResult after = outcome == 1 ? media::decode(output) : media::DecodeResult();
        qInfo("damaged file %d pictures, outcome %d, output %d pictures", before.frames(), outcome, after.frames());
        if (outcome == 1)
            QVERIFY2(after.frames() > 0, "reported repaired, but no picture decodes");
        // The undamaged picture count is cached per fixture across rows.
        static QHash<QString, int> originals;
        if (!originals.contains(fixture))
            originals.insert(fixture, media::decode(fixtures::path(fixture)).frames());
        const int originalFrames = originals.value(fixture);
        if (mended) {
            QCOMPARE(outcome, 1);
            // The thresholds use integer division. For example, 300 original pictures require at
            // least 285.
            QVERIFY2(after.frames() >= originalFrames * 95 / 100,
                     qPrintable(QStringLiteral("output %1 pictures of %2").arg(after.frames()).arg(originalFrames)));
        }
        if (before.frames() >= 30 || !sample.isEmpty()) {
            QCOMPARE(outcome, 1);
            // For example, 250 pictures in the damaged file require at least 225 in the output.
            QVERIFY2(after.frames() >= before.frames() * 9 / 10,
                     qPrintable(QStringLiteral("output %1 pictures, damaged file %2").arg(after.frames()).arg(before.frames())));
        }
    }
};

QTEST_GUILESS_MAIN(TestHostileOutcomes)
#include "tst_hostileoutcomes.moc"
