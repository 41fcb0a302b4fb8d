// ASF/WMV repair of real files made by ffmpeg (WMV2 + WMA2 with 3200- and
// 6400-byte packets), damaged as failing media leave them, judged by ffprobe
// and ffmpeg decoding the output.
#include "engine/ThreadVideoRepair.h"
#include "tests/support/Bytes.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"
#include "tests/support/NeverWorse.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

// The end of the last video packet that ffprobe can read (seconds): what of
// the recording survives, in time.
double videoEnd(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v", "-show_entries",
                                        "packet=pts_time,duration_time", "-of", "csv=p=0", "--", path});
    // Two minutes at most; an ffprobe that does not finish gives -1, and so does output with no
    // usable line.
    if (!p.waitForFinished(120000))
        return -1;
    double end = -1;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(',');
        // The empty piece after the last newline, and any line without both fields, is skipped.
        if (f.size() < 2)
            continue;
        bool a = false, b = false;
        const double t = f[0].toDouble(&a) + f[1].toDouble(&b);
        // Both fields must parse, so a packet reported with a non-numeric time or duration is
        // ignored; a line such as 1.5,0.04 gives an end of 1.54 s, and the largest end over all
        // packets is kept.
        if (a && b)
            end = std::max(end, t);
    }
    return end;
}

// Offset of the first data packet: behind the Data Object's 50 bytes.
qint64 firstPacketOffset(const QString& path)
{
    QFile f(path);
    // -1 when the file cannot be opened or the GUID is not within the first MiB read below.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = f.read(1 << 20);
    const QByteArray dataGuid = QByteArray::fromHex("3626b2758e66cf11a6d900aa0062ce6c");
    const qint64 at = head.indexOf(dataGuid);
    // The 50 bytes are counted from the GUID's first byte, so the result is the offset just past
    // the Data Object's header.
    return at < 0 ? -1 : at + 50;
}

// The first packet of several payloads from the middle of the file on when
// `keyFrame` < 0; otherwise where, in those packets, the first payload that
// begins a media object keeps byte `byte` of its offset into that object: of
// a key frame's first fragment, or of a sound frame. -1 if none.
qsizetype payloadOffsetByte(const QByteArray& b, int keyFrame, int byte)
{
    // Both GUIDs are searched in the whole file; the four bytes 96 past the first one's start are
    // read below as the size of every packet.
    const qsizetype props = b.indexOf(QByteArray::fromHex("a1dcab8c47a9cf118ee400c00c205365"));
    const qsizetype data = b.indexOf(QByteArray::fromHex("3626b2758e66cf11a6d900aa0062ce6c"));
    if (props < 0 || data < 0)
        return -1;
    auto le = [&](qsizetype at, int n) {
        quint32 v = 0;
        for (int i = 0; i < n; ++i)
            v |= quint32(uchar(b[at + i])) << (8 * i);
        return v;
    };
    // A two-bit length type of 0, 1, 2 or 3 stands for a field of 0, 1, 2 or 4 bytes.
    auto bytesOf = [](int type) { return type == 3 ? 4 : type; };
    const quint32 size = le(props + 96, 4);
    const qsizetype first = data + 50;
    // A size under 64, or a file with no room for one whole packet after the Data Object's header,
    // gives -1; this also keeps the loop below from stepping by zero.
    if (size < 64 || b.size() < first + qsizetype(size))
        return -1;
    // Starts on the packet boundary nearest the middle of the packet area: 1,000,000 bytes of
    // 3200-byte packets give 1000000/3200 = 312, halved to 156, so 499200 bytes in; then walks
    // packet by packet while a whole packet still fits.
    for (qsizetype pk = first + (b.size() - first) / size / 2 * size; pk + size <= b.size(); pk += size) {
        const uchar lengthFlags = uchar(b[pk + 3]), propertyFlags = uchar(b[pk + 4]);
        // Only packets beginning with 0x82 whose length flags have the low bit set are looked
        // into.
        if (uchar(b[pk]) != 0x82 || !(lengthFlags & 1))
            continue; // several payloads only
        // With keyFrame < 0 the caller only needs the start of such a packet.
        if (keyFrame < 0)
            return pk;
        // Skips five fixed bytes, three fields sized by the length flags' bit pairs 5-6, 1-2 and
        // 3-4, and six more bytes, landing on the byte whose low six bits count the payloads and
        // whose top two bits size each payload's length field.
        qsizetype q = pk + 5 + bytesOf((lengthFlags >> 5) & 3) + bytesOf((lengthFlags >> 1) & 3)
                      + bytesOf((lengthFlags >> 3) & 3) + 6;
        const int count = uchar(b[q]) & 0x3F, lengthType = bytesOf(uchar(b[q]) >> 6);
        ++q;
        // Each payload is walked field by field: stream byte, a field sized by property bits 4-5,
        // the offset field (bits 2-3), the replicated-data length (bits 0-1) and that many bytes,
        // then the payload length and the payload; the walk stops at the packet's end.
        for (int i = 0; i < count && q < pk + size; ++i) {
            const uchar stream = uchar(b[q++]);
            q += bytesOf((propertyFlags >> 4) & 3);
            const int offsetBytes = bytesOf((propertyFlags >> 2) & 3);
            const qsizetype offsetAt = q;
            const quint32 offset = le(q, offsetBytes);
            q += offsetBytes;
            const int replicatedBytes = bytesOf(propertyFlags & 3);
            const quint32 replicated = le(q, replicatedBytes);
            q += replicatedBytes + replicated;
            const quint32 length = le(q, lengthType);
            q += lengthType + length;
            // The video stream's key frames carry the flag; sound is stream 2.
            const bool wanted = keyFrame ? (stream & 0x80) != 0 : (stream & 0x7F) == 2;
            // Needs offset 0 and at least 8 bytes of replicated data, and `byte` must lie inside
            // the offset field: with a 4-byte field byte 3 is its top byte, while with a 1-byte
            // field byte 3 never matches.
            if (wanted && offset == 0 && replicated >= 8 && byte < offsetBytes)
                return offsetAt + byte;
        }
    }
    // No qualifying payload in any packet from the middle to the end.
    return -1;
}

// Stored in the data table as plain ints, so applyDamage casts back; the order of the values is
// what the table's ints mean.
enum Damage { None, ZeroOne, ZeroThree, Insert, Cut, Truncate };

bool applyDamage(const QString& path, int damage)
{
    // Every position is a fraction of the size read here, before any change, so ZeroThree's three
    // ranges are placed by the undamaged size.
    const quint64 size = damage::fileSize(path);
    switch (Damage(damage)) {
    case None:
        return true;
    case ZeroOne:
        // 20000 bytes from two fifths of the file on, among the packets.
        return damage::zeroRange(path, size * 2 / 5, 20000);
    case ZeroThree:
        // && stops at the first range that fails, and that failure fails the row.
        return damage::zeroRange(path, size / 5, 5000) && damage::zeroRange(path, size / 2, 7000)
               && damage::zeroRange(path, size * 7 / 10 + 123, 3000);
    case Insert:
        return damage::insertBytes(path, size * 9 / 20, 1001, 7);
    case Cut:
        return damage::cutRange(path, size * 3 / 10, 12345);
    case Truncate:
        return damage::truncateFraction(path, 0.6);
    }
    // An int matching no case gives false, which fails the row's QVERIFY.
    return false;
}

} // namespace

// Each row copies a fixture into a folder of its own under `tmp`, damages the copy, runs the
// repair on it and judges the file written under that folder's Repaired subfolder by ffprobe and
// ffmpeg decoding.
class TestAsfRepair : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;

private slots:
    void initTestCase()
    {
        // Without ffmpeg and ffprobe every function is skipped, not failed.
        if (!media::toolsAvailable())
            QSKIP("ffmpeg/ffprobe not installed");
    }

    // Runs before every row of every test function.
    void init() { ResetEngineState(); }

    // Two fixtures times six damages: twelve rows.
    void damagedFiles_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("damage");
        const struct { const char* name; int damage; } damages[] = {
            {"intact", None},        {"zeroed range among the packets", ZeroOne},
            {"three zeroed ranges", ZeroThree}, {"1001 bytes inserted", Insert},
            {"12345 bytes cut out", Cut},       {"truncated to 60%", Truncate},
        };
        for (const char* fixture : {"wmv_wmv2_wma2.wmv", "asf_wmv2_wma2.asf"})
            for (const auto& d : damages)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(fixture, d.name))) << fixture << d.damage;
    }

    void damagedFiles()
    {
        QFETCH(QString, fixture);
        QFETCH(int, damage);
        REQUIRE_FIXTURES(fixture);
        // Every character but letters and digits becomes an underscore, so each row gets its own
        // folder: "asf_wmv2_wma2.asf, truncated to 60%" becomes
        // asf_wmv2_wma2_asf__truncated_to_60_.
        const QString folder = tmp.filePath(QString(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]"), "_"));
        const QString name = QStringLiteral("clip.") + QFileInfo(fixture).suffix();
        const QString src = fixtures::copyTo(fixtures::path(fixture), folder, name);
        QVERIFY(applyDamage(src, damage));
        // Hashed after the damage, so the comparison below checks that the repair leaves its input
        // as it was.
        const QByteArray hash = fixtures::sha1Of(src);

        const RepairRun r = RunRepair({src});
        QVERIFY(r.finished);
        int count = 0;
        QCOMPARE(r.outcome(name, &count), 1);
        QCOMPARE(count, 1);
        QCOMPARE(fixtures::sha1Of(src), hash);

        const QString out = folder + QStringLiteral("/Repaired/") + name;
        const media::ProbeResult probe = media::probe(out);
        QVERIFY2(probe.opened, qPrintable(probe.messages.join('\n')));
        QCOMPARE(probe.count("video"), 1);
        QCOMPARE(probe.count("audio"), 1);

        // The undamaged fixture is decoded as the reference for identical pictures.
        const media::DecodeResult original = media::decode(fixtures::path(fixture));
        const media::DecodeResult damaged = media::decode(src);
        const media::DecodeResult repaired = media::decode(out);
        QVERIFY(repaired.ran);
        // The output must keep at least 95% of what the damaged file still decodes to: 400 frames
        // there allow no fewer than 380.
        QVERIFY2(repaired.frames() >= 0.95 * damaged.frames(),
                 qPrintable(QStringLiteral("%1 frames, %2 survive the damage").arg(repaired.frames()).arg(damaged.frames())));
        const int sameRepaired = media::identicalFrames(original, repaired);
        const int sameDamaged = media::identicalFrames(original, damaged);
        QVERIFY2(sameRepaired >= 0.95 * sameDamaged,
                 qPrintable(QStringLiteral("%1 intact pictures, %2 in the damaged file").arg(sameRepaired).arg(sameDamaged)));
        // Undamaged input must give back every picture of the original unchanged.
        if (damage == None)
            QCOMPARE(sameRepaired, original.frames());

        // The header's duration is that of the packets written.
        const double survives = videoEnd(src);
        // Fails when ffprobe reads no video packet from the damaged copy.
        QVERIFY(survives > 0);
        // Within 2% of the last video packet's end: 10 s of packets allow 9.8 to 10.2 s.
        QVERIFY2(std::abs(probe.duration - survives) <= 0.02 * survives,
                 qPrintable(QStringLiteral("duration %1 s, packets up to %2 s").arg(probe.duration).arg(survives)));
    }

    // Two rows must repair and two must fail, the sample's packet size not matching the file's.
    void advanceRepair_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<bool>("repaired");
        QTest::newRow("wmv with its sample") << "wmv_wmv2_wma2.wmv" << "wmv_wmv2_wma2_sample.wmv" << true;
        QTest::newRow("asf with its sample") << "asf_wmv2_wma2.asf" << "asf_wmv2_wma2_sample.asf" << true;
        // Packets of 3200 bytes read as 6400 and the other way round.
        QTest::newRow("wmv with a sample of larger packets") << "wmv_wmv2_wma2.wmv" << "asf_wmv2_wma2_sample.asf" << false;
        QTest::newRow("asf with a sample of smaller packets") << "asf_wmv2_wma2.asf" << "wmv_wmv2_wma2_sample.wmv" << false;
    }

    void advanceRepair()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, sample);
        QFETCH(bool, repaired);
        REQUIRE_FIXTURES(fixture, sample);
        // These tags hold only letters and spaces, so replacing spaces is enough for a folder
        // name.
        const QString folder = tmp.filePath(QString(QTest::currentDataTag()).replace(' ', '_'));
        const QString name = QStringLiteral("clip.") + QFileInfo(fixture).suffix();
        const QString src = fixtures::copyTo(fixtures::path(fixture), folder, name);
        const QString ref = fixtures::copyTo(fixtures::path(sample), folder + QStringLiteral("/sample"));
        // Everything in front of the first packet is gone.
        const qint64 first = firstPacketOffset(src);
        QVERIFY(first > 0);
        // Zeroes every byte from the start up to the first packet, the Data Object's header
        // included.
        QVERIFY(damage::zeroRange(src, 0, quint64(first)));
        // Both files are hashed so that neither may be written by the run.
        const QByteArray srcHash = fixtures::sha1Of(src), refHash = fixtures::sha1Of(ref);

        // Its own header is gone: the plain repair fails.
        const RepairRun plain = RunRepair({src});
        // Without a sample the file gives outcome 0, and no output file may be left.
        QCOMPARE(plain.outcome(name), 0);
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/Repaired/") + name));

        // Set just around the run with a sample and cleared right after, so it does not reach the
        // later runs.
        ReferenceMode = true;
        const RepairRun r = RunRepair({src}, ref, true);
        ReferenceMode = false;
        int count = 0;
        // A mismatched sample makes the outcome 0, yet the file is still counted once.
        QCOMPARE(r.outcome(name, &count), repaired ? 1 : 0);
        QCOMPARE(count, 1);
        QCOMPARE(fixtures::sha1Of(src), srcHash);
        QCOMPARE(fixtures::sha1Of(ref), refHash);
        if (!repaired)
            return;

        const QString out = folder + QStringLiteral("/Repaired/") + name;
        const media::ProbeResult probe = media::probe(out);
        QVERIFY(probe.opened);
        QCOMPARE(probe.count("video"), 1);
        QCOMPARE(probe.count("audio"), 1);
        // The pictures are the damaged file's own, not the sample's.
        const media::DecodeResult original = media::decode(fixtures::path(fixture));
        const media::DecodeResult result = media::decode(out);
        // Compared with the damaged file's own fixture, at least 95% of its pictures identical.
        QVERIFY(media::identicalFrames(original, result) >= 0.95 * original.frames());
        // All packets are kept here, so the expected duration is the whole original's.
        const double end = videoEnd(fixtures::path(fixture));
        QVERIFY2(std::abs(probe.duration - end) <= 0.02 * end,
                 qPrintable(QStringLiteral("duration %1 s of %2 s").arg(probe.duration).arg(end)));
    }

    // Damage inside the header: junk between the header and its Data
    // Object, bytes inserted into the video's picture description. Every
    // picture and sound frame of the original must come back.
    void headerDamage_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("junkBeforeData");
        QTest::addColumn<int>("insertedInVideo");
        QTest::addColumn<bool>("withSample");
        QTest::addColumn<bool>("repaired");
        // Per fixture three junk sizes and six insert sizes, plus two wmv rows: twenty rows.
        for (const char* fixture : {"wmv_wmv2_wma2.wmv", "asf_wmv2_wma2.asf"}) {
            // 4 << 20 is 4 MiB of junk.
            for (int junk : {1, 65536, 4 << 20})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 bytes of junk before the Data Object").arg(fixture).arg(junk)))
                    << fixture << junk << 0 << false << true;
            for (int n : {1, 2, 3, 4, 5, 8})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 bytes inserted after the picture width").arg(fixture).arg(n)))
                    << fixture << 0 << n << false << true;
        }
        // Too far from the next object to say where they went: it fails, and
        // the log says why.
        QTest::newRow("wmv_wmv2_wma2.wmv, 100 bytes inserted after the picture width")
            << "wmv_wmv2_wma2.wmv" << 0 << 100 << false << false;
        QTest::newRow("wmv_wmv2_wma2.wmv, 4 bytes inserted after the picture width, with a sample")
            << "wmv_wmv2_wma2.wmv" << 0 << 4 << true << true;
    }

    void headerDamage()
    {
        QFETCH(QString, fixture);
        QFETCH(int, junkBeforeData);
        QFETCH(int, insertedInVideo);
        QFETCH(bool, withSample);
        QFETCH(bool, repaired);
        // "wmv_wmv2_wma2.wmv" gives "wmv_wmv2_wma2_sample.wmv"; a missing sample skips the row
        // even when it is not used.
        const QString sample = QString(fixture).replace(QStringLiteral("wma2."), QStringLiteral("wma2_sample."));
        if (!fixtures::exists(fixture) || !fixtures::exists(sample))
            QSKIP("fixtures not made");
        const QString folder = tmp.filePath(QString(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]"), "_"));
        const QString name = QStringLiteral("clip.") + QFileInfo(fixture).suffix();
        const QString src = fixtures::copyTo(fixtures::path(fixture), folder, name);
        QFile f(src);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Read before any change; no row sets both kinds of damage, so offsets found in this copy
        // stay right.
        const QByteArray head = f.read(1 << 16);
        f.close();
        if (junkBeforeData) {
            const qint64 data = head.indexOf(QByteArray::fromHex("3626b2758e66cf11a6d900aa0062ce6c"));
            QVERIFY(data > 0);
            // The junk goes in right in front of the Data Object's GUID.
            QVERIFY(damage::insertBytes(src, quint64(data), quint64(junkBeforeData), 5));
        }
        if (insertedInVideo) {
            // The first Stream Properties object is the video's.
            const qint64 stream = head.indexOf(QByteArray::fromHex("9107dcb7b7a9cf118ee600c00c205365"));
            QVERIFY(stream > 0);
            // The 16 bytes 24 into the object must be this GUID, which guards the claim above
            // before anything is inserted.
            QCOMPARE(head.mid(stream + 24, 16), QByteArray::fromHex("c0ef19bc4d5bcf11a8fd00805f5c442b"));
            // Inserted 82 bytes into that object, the spot the row names call after the picture
            // width.
            QVERIFY(damage::insertBytes(src, quint64(stream + 78 + 4), quint64(insertedInVideo), 3));
        }
        const QByteArray hash = fixtures::sha1Of(src);

        ReferenceMode = withSample;
        const RepairRun r = withSample ? RunRepair({src}, fixtures::path(sample), true) : RunRepair({src});
        ReferenceMode = false;
        int count = 0;
        QCOMPARE(r.outcome(name, &count), repaired ? 1 : 0);
        QCOMPARE(count, 1);
        QCOMPARE(fixtures::sha1Of(src), hash);

        const QString out = folder + QStringLiteral("/Repaired/") + name;
        if (!repaired) {
            // A failed repair leaves no output, and the log must give the reason exactly once.
            QVERIFY(!QFileInfo::exists(out));
            QFile log(folder + QStringLiteral("/Repaired/logFile.txt"));
            QVERIFY(log.open(QIODevice::ReadOnly));
            QCOMPARE(log.readAll().count("video stream's description is damaged"), 1);
            return;
        }
        // Video and audio are decoded apart; each must give back every frame of the original, all
        // identical.
        for (const QString& kind : {QStringLiteral("v"), QStringLiteral("a")}) {
            const media::DecodeResult original = media::decode(fixtures::path(fixture), kind);
            const media::DecodeResult repaired = media::decode(out, kind);
            QVERIFY(original.frames() > 0);
            QCOMPARE(repaired.frames(), original.frames());
            QCOMPARE(media::identicalFrames(original, repaired), original.frames());
        }
    }

    // Damage to one packet of several payloads, as failing media leave it:
    // a player plays the payloads before the damage, and so must the output.
    // A payload's offset into its media object 0x00 -> 0x7F no longer fits
    // its object: a player skips that fragment and plays the rest.
    void packetDamage_data()
    {
        // Two fixtures times three damages: six rows.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("keyFrame"); // -1: a byte inserted in the middle of the packet
        QTest::addColumn<int>("byte");
        for (const char* fixture : {"wmv_wmv2_wma2.wmv", "asf_wmv2_wma2.asf"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, a key frame's first fragment, offset's top byte").arg(fixture)))
                << fixture << 1 << 3;
            QTest::newRow(qPrintable(QStringLiteral("%1, a sound frame, offset's low byte").arg(fixture))) << fixture << 0 << 0;
            QTest::newRow(qPrintable(QStringLiteral("%1, one byte inserted mid-packet").arg(fixture))) << fixture << -1 << 0;
        }
    }

    void packetDamage()
    {
        QFETCH(QString, fixture);
        QFETCH(int, keyFrame);
        QFETCH(int, byte);
        REQUIRE_FIXTURES(fixture);
        const QString folder = tmp.filePath(QString(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]"), "_"));
        const QString name = QStringLiteral("clip.") + QFileInfo(fixture).suffix();
        const QString src = fixtures::copyTo(fixtures::path(fixture), folder, name);
        QByteArray b = bytes::readFile(src);
        // When keyFrame < 0 this is the start of the packet, not a byte of an offset.
        const qsizetype at = payloadOffsetByte(b, keyFrame, byte);
        QVERIFY2(at > 0, "no such payload");
        if (keyFrame < 0) {
            const qsizetype props = b.indexOf(QByteArray::fromHex("a1dcab8c47a9cf118ee400c00c205365"));
            QVERIFY(props > 0);
            // The byte goes in half a packet past the packet's start: 1600 bytes into a 3200-byte
            // packet.
            b.insert(at + qsizetype(bytes::le32(b, props + 96) / 2), char(0x33));
        } else {
            // Only payloads with offset 0 qualify, so the byte is 0x00 before it becomes 0x7F.
            QCOMPARE(uchar(b[at]), uchar(0x00));
            b[at] = char(0x7F);
        }
        QVERIFY(bytes::writeFile(src, b));

        // Figures of the damaged copy, measured against the original, before the repair runs.
        const neverworse::Figures before = neverworse::measure(fixtures::path(fixture), src);
        const RepairRun r = RunRepair({src});
        QVERIFY(r.finished);
        int count = 0;
        QCOMPARE(r.outcome(name, &count), 1);
        QCOMPARE(count, 1);
        const neverworse::Figures after = neverworse::measure(fixtures::path(fixture), folder + QStringLiteral("/Repaired/") + name);
        const QString figures = QStringLiteral("damaged file: %1; output: %2").arg(before.text(), after.text());
        qInfo().noquote() << figures;
        // The damaged copy must still show pictures, so the comparisons below are not trivially
        // met.
        QVERIFY2(before.pictures > 0, qPrintable(figures));
        // The output may never show fewer pictures or less sound than the damaged copy.
        QVERIFY2(after.pictures >= before.pictures, qPrintable(figures));
        QVERIFY2(after.sound >= before.sound, qPrintable(figures));
    }

    void signalsOfOneFile()
    {
        REQUIRE_FIXTURES("wmv_wmv2_wma2.wmv");
        const QString src = fixtures::copyTo(fixtures::path("wmv_wmv2_wma2.wmv"), tmp.filePath("signals"));
        const RepairRun r = RunRepair({src});
        const QString n = QStringLiteral("wmv_wmv2_wma2.wmv");
        // All non-progress signals, in exactly this order, for one intact file.
        QCOMPARE(r.withoutProgress,
                 QStringList({"OverAllProgressValue(0,0)", "ShowOverAllProgressBar()", "OverAllProgressBarMax(1)",
                              "WriteProcessingStatus(" + n + ")", "ShowProgressBar()", "FileNamelabel(" + n + ")",
                              "SetProgressBarRange(5000000)", "WriteStatus(true,false," + n + ")",
                              "OverAllProgressValue(0,0)", "RepairFinish()"}));
        // Progress: packet offsets, rising, throttled.
        QList<qulonglong> values;
        for (const QString& l : r.lines)
            if (l.startsWith(QLatin1String("setProgressvalue(")))
                values << l.mid(17, l.size() - 18).toULongLong();
        QVERIFY(!values.isEmpty());
        // is_sorted allows repeats, so values must never fall but may stay equal.
        QVERIFY(std::is_sorted(values.begin(), values.end()));
        // The last value must stay below the file's size.
        QVERIFY(values.last() < damage::fileSize(src));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestAsfRepair)
#include "tst_asfrepair.moc"
