// Transport stream repair of real ffmpeg-made files: the camera layout copied,
// any other layout rebuilt behind fresh tables, after zeroed ranges, inserted
// bytes, truncation and a damaged head; judged by ffprobe and ffmpeg.
#include "engine/ThreadVideoRepair.h"
#include "tests/mts/MtsTestUtil.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace mtstest;

namespace {

using Ranges = QList<QPair<qint64, qint64>>;

// The result of applyDamage is the damaged bytes plus the ranges of the original whose packets a
// perfect repair could not keep. withoutPackets turns those ranges into the expected survivors.
struct Damaged
{
    QByteArray bytes;     // the damaged file
    Ranges touched;       // ranges of the original that the damage spoilt
};

// Damage in the original's coordinates: "zero:off:len", "insert:off:count",
// "truncate:size", separated by ';'. Offsets may be fractions of the size.
Damaged applyDamage(const QByteArray& original, const QString& spec)
{
    // This starts as an unchanged copy with no touched ranges. An empty spec therefore returns the
    // original itself, and its survivors are the whole file.
    Damaged d{original, {}};
    const qint64 size = original.size();
    // A value with a decimal point is a fraction of the original size: "0.3" of a 1,000,000-byte
    // file gives offset 300000. A value without one is a plain byte offset.
    auto at = [&](const QString& v) {
        return v.contains(QLatin1Char('.')) ? qint64(v.toDouble() * double(size)) : v.toLongLong();
    };
    // Applied from the back so that earlier offsets stay valid.
    QStringList ops = spec.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // The sort reads field 1 of each op, which for "truncate:size" is the size itself. So
    // "zero:0:300;zero:0.2:4000;insert:0.5:77;truncate:0.9" runs truncate 0.9, then insert 0.5,
    // then zero 0.2, then zero 0.
    std::sort(ops.begin(), ops.end(), [&](const QString& a, const QString& b) {
        return at(a.section(QLatin1Char(':'), 1, 1)) > at(b.section(QLatin1Char(':'), 1, 1));
    });
    // The seed is fixed, so the inserted junk is the same on every run and a failing row
    // reproduces.
    quint32 seed = 7;
    for (const QString& op : ops) {
        const QStringList f = op.split(QLatin1Char(':'));
        const qint64 off = at(f.value(1));
        if (f[0] == QLatin1String("zero")) {
            const qint64 len = f[2].toLongLong();
            // Replacing with as many zeros keeps the length, so the lower offsets still to be
            // applied stay where they were.
            d.bytes.replace(int(off), int(len), QByteArray(int(len), '\0'));
            d.touched.append({off, off + len});
        } else if (f[0] == QLatin1String("insert")) {
            const int count = f[2].toInt();
            QByteArray junk(count, '\0');
            for (int i = 0; i < count; ++i)
                junk[i] = char((seed = seed * 1103515245u + 12345u) >> 16);
            d.bytes.insert(int(off), junk);
            // An insertion destroys no original byte. The one-byte range still marks the packet it
            // lands in as spoilt, because that packet's 192 bytes are now split apart.
            d.touched.append({off, off + 1});
        } else if (f[0] == QLatin1String("truncate")) {
            d.bytes.truncate(int(off));
            // Everything from the cut to the original end is lost.
            d.touched.append({off, size});
        }
    }
    return d;
}

} // namespace

// Runs the engine on ffmpeg-made and camera-layout streams. Each output is judged against the
// survivors, the packets a perfect repair would keep.
class TestMts : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    // The fixture exactly as read; initTestCase fills this once for all tests.
    QByteArray ffmpegStream;
    // The same stream reordered by cameraLayout, also built once in initTestCase.
    QByteArray cameraStream;
    // Each repair() call takes the next number for its folder. Names that must match a case
    // therefore use caseNo + 1 before the call and caseNo after it.
    int caseNo = 0;

    // Runs the engine on `bytes` saved as <name>.MTS in a folder of its own.
    QByteArray repair(const QByteArray& bytes, RepairRun* run)
    {
        const QString folder = tmp.filePath(QStringLiteral("case%1").arg(++caseNo));
        QDir().mkpath(folder);
        const QString input = folder + QStringLiteral("/clip.MTS");
        writeFile(input, bytes);
        *run = RunRepair({input});
        // The engine's result lies in a Repaired folder beside the input, under the same file
        // name; an empty array comes back when none was written.
        return readFile(folder + QStringLiteral("/Repaired/clip.MTS"));
    }

    // Writes the bytes at the top of the temporary folder, so the media tools can read them, and
    // returns the path.
    QString save(const QByteArray& bytes, const QString& name)
    {
        const QString p = tmp.filePath(name);
        writeFile(p, bytes);
        return p;
    }

    // The rebuilt layout: fresh tables first, PAT and PMT (with the SIT every
    // tenth time) and, unless the stream keeps its own clock, a clock packet
    // after every seventh payload-unit start; the counters of the inserted
    // tables run on; the PMT's PCR PID carries the stream's clock.
    static QString checkRebuilt(const QByteArray& out, bool ownClock)
    {
        // Bytes after the last whole packet are ignored.
        const int n = out.size() / PacketSize;
        QList<quint16> head;
        for (int i = 0; i < qMin(n, 4); ++i)
            head << pidOf(ts(out, i));
        // With its own clock, the stream's clock packets come through, so no clock packet may
        // follow the tables.
        const QList<quint16> want = ownClock ? QList<quint16>{0x0000, 0x0100, 0x001F}
                                             : QList<quint16>{0x0000, 0x0100, 0x001F, 0x1001};
        // With fewer than four packets, head is shorter than want and the comparison fails.
        if (head.mid(0, want.size()) != want)
            return QStringLiteral("the output does not open with the tables");
        // t[4] is the pointer field, so the section starts at t[5]. Bytes 8 and 9 of the section
        // hold the 13-bit PCR PID, behind table id, length, program number, version and section
        // numbers.
        const uchar* pmt = ts(out, 1);
        const quint16 pcrPid = quint16(((pmt[5 + 8] & 0x1F) << 8) | pmt[5 + 9]);
        int starts = 0, repeats = 0, pcrPackets = 0;
        QHash<quint16, int> counter;
        quint64 lastPcr = 0;
        for (int i = 0; i < n; ++i) {
            const uchar* t = ts(out, i);
            const quint16 pid = pidOf(t);
            // Only the inserted tables must step their counters by one modulo 16 through the whole
            // file; the counters of media packets are not checked.
            if (pid == 0x0000 || pid == 0x0100 || pid == 0x001F) {
                const int cc = t[3] & 0x0F;
                if (counter.contains(pid) && cc != ((counter[pid] + 1) & 0x0F))
                    return QStringLiteral("continuity counter of PID %1 jumps at packet %2").arg(pid).arg(i);
                counter[pid] = cc;
            }
            // The clock may stay or rise but never fall. It is read only on the PID the PMT names.
            if (pid == pcrPid && carriesPcr(t)) {
                ++pcrPackets;
                if (pcrOf(t) < lastPcr)
                    return QStringLiteral("the clock runs back at packet %1").arg(i);
                lastPcr = pcrOf(t);
            }
            // Payload-unit starts on the video and audio PIDs are counted together. Every seventh
            // one (7, 14, 21, …) must be followed by the tables.
            if ((pid == 0x1011 || pid == 0x1100) && unitStart(t) && ++starts % 7 == 0) {
                ++repeats;
                QList<quint16> next;
                for (int k = i + 1; k < qMin(n, i + 5); ++k)
                    next << pidOf(ts(out, k));
                QList<quint16> expect{0x0000, 0x0100};
                // The tenth repeat, at start 70, and every tenth after it must also carry the SIT.
                if (repeats % 10 == 0)
                    expect << 0x001F;
                if (!ownClock)
                    expect << 0x1001;
                // Near the end, where fewer packets follow than are expected, the check is
                // skipped.
                if (i + int(expect.size()) < n && next.mid(0, expect.size()) != expect)
                    return QStringLiteral("no tables after payload start %1 (packet %2)").arg(starts).arg(i);
            }
        }
        // An output with every table in place still fails when its PCR PID carries no clock.
        if (pcrPackets == 0)
            return QStringLiteral("PCR PID 0x%1 carries no clock").arg(pcrPid, 0, 16);
        if (lastPcr == 0)
            return QStringLiteral("the clock never leaves 0");
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        // Every judgement below comes from ffprobe and ffmpeg, so both must be present.
        QVERIFY(media::toolsAvailable());
        QVERIFY(fixtures::exists(QStringLiteral("mts_h264_ac3.MTS")));
        ffmpegStream = readFile(fixtures::path(QStringLiteral("mts_h264_ac3.MTS")));
        // A whole number of 192-byte packets, so cameraLayout and withoutPackets see aligned
        // input.
        QCOMPARE(ffmpegStream.size() % PacketSize, 0);
        cameraStream = cameraLayout(ffmpegStream);
        QCOMPARE(checkLayout(cameraStream), QString());
        // The camera file is a valid stream in its own right.
        const QString cam = save(cameraStream, QStringLiteral("camera.MTS"));
        const media::ProbeResult p = media::probe(cam);
        QVERIFY(p.opened);
        QCOMPARE(p.count("video"), 1);
        QCOMPARE(p.count("audio"), 1);
        // The camera stream decodes to 300 pictures. The tests below compare against the
        // survivors' counts, not against this number.
        QCOMPARE(media::decode(cam).frames(), 300);
    }

    // Each row gives an engine template packet, the PID it must carry, and, where the camera has
    // the same table, the camera's bytes to match exactly.
    void templatesCarryValidTables_data()
    {
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<int>("pid");
        QTest::addColumn<QByteArray>("sameAs"); // the camera's own table, when it has one
        using T = ThreadVideoRepair;
        // Copying the 192-byte template into a QByteArray lets checkLayout and the stream helpers
        // read it like any file data.
        auto bytes = [](const T::MtsPacket& p) { return QByteArray(reinterpret_cast<const char*>(p.bytes), 192); };
        QTest::newRow("PAT") << bytes(T::MtsPatTemplate()) << 0x0000 << cameraTable(0x0000, 0);
        QTest::newRow("SIT") << bytes(T::MtsSitTemplate()) << 0x001F << cameraTable(0x001F, 0);
        QTest::newRow("PMT clock 0x1001") << bytes(T::MtsPmtTemplate(0x1001)) << 0x0100 << cameraTable(0x0100, 0);
        // Each PMT row names its expected PCR PID in the last word of its tag, and the test reads
        // it back from there.
        QTest::newRow("PMT clock 0x1011") << bytes(T::MtsPmtTemplate(0x1011)) << 0x0100 << QByteArray();
        QTest::newRow("PMT clock 0x1100") << bytes(T::MtsPmtTemplate(0x1100)) << 0x0100 << QByteArray();
        QTest::newRow("PMT no clock") << bytes(T::MtsPmtTemplate(0x1FFF)) << 0x0100 << QByteArray();
        QTest::newRow("PCR") << bytes(T::MtsPcrTemplate()) << 0x1001 << QByteArray();
    }

    void templatesCarryValidTables()
    {
        QFETCH(QByteArray, packet);
        QFETCH(int, pid);
        QFETCH(QByteArray, sameAs);
        QCOMPARE(packet.size(), 192);
        // Every template has zero in the four bytes before the sync byte.
        QCOMPARE(packet.left(4), QByteArray(4, '\0'));
        QCOMPARE(checkLayout(packet), QString());
        const uchar* t = ts(packet, 0);
        QCOMPARE(int(pidOf(t)), pid);
        if (!sameAs.isEmpty())
            QCOMPARE(packet.toHex(), sameAs.toHex());
        // The listed CRCs of the PAT and SIT agree with the computed ones.
        if (pid == 0x0000)
            QCOMPARE(packet.mid(4 + 5 + 3 + 17 - 4, 4).toHex(), QByteArray("235aab82"));
        // The CRC is the last four bytes of the section. The offset adds a 4-byte prefix, a 4-byte
        // header plus pointer field, 3 bytes of table id and length, then the section length less
        // 4 (17 for the PAT, 25 for the SIT).
        if (pid == 0x001F)
            QCOMPARE(packet.mid(4 + 5 + 3 + 25 - 4, 4).toHex(), QByteArray("aeb43a35"));
        if (pid == 0x0100) {
            // The tag's last word is "0x1001", "0x1011", "0x1100", or "clock" for the row without
            // one; "clock" stands for PCR PID 0x1FFF.
            const QString wantPid = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), -1);
            const quint16 pcrPid = quint16(((t[5 + 8] & 0x1F) << 8) | t[5 + 9]);
            QCOMPARE(pcrPid, quint16(wantPid == QLatin1String("clock") ? 0x1FFF : wantPid.toUShort(nullptr, 16)));
        }
        // Everything behind the table is stuffing.
        if (pid != 0x1001) {
            // The 12-bit section length counts the bytes after the length field, so stuffing
            // begins at 4 + 5 + 3 + length.
            const int length = ((t[5 + 1] & 0x0F) << 8) | t[5 + 2];
            QCOMPARE(packet.mid(4 + 5 + 3 + length), QByteArray(192 - (4 + 5 + 3 + length), char(0xFF)));
        } else {
            // The clock template carries no section, so its first twelve bytes after the prefix
            // are compared as a whole.
            QCOMPARE(packet.mid(4, 12).toHex(), QByteArray("47100120b710000000000000"));
        }
    }

    void crcMatchesTheCheckValue()
    {
        // "123456789" is the usual check input for CRC variants; the helper and the engine must
        // both give the CRC-32/MPEG-2 check value.
        QCOMPARE(crc32(reinterpret_cast<const uchar*>("123456789"), 9), 0x0376E6E7u);
        QCOMPARE(ThreadVideoRepair::MtsCrc32(reinterpret_cast<const uchar*>("123456789"), 9), 0x0376E6E7u);
    }

    void repairsDamagedStreams_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("copied");   // the camera head is intact: copied, not rebuilt
        QTest::addColumn<bool>("ownClock"); // rebuilt around the stream's own clock packets
        QTest::addColumn<bool>("exact");    // the output is the original less the spoilt packets
        // ffmpeg's own layout (PAT, PMT, SDT; clock in the video packets) is rebuilt.
        QTest::newRow("ffmpeg undamaged") << "ffmpeg" << "" << false << false << false;
        // Fractional offsets seldom fall on packet boundaries. A partly zeroed packet may be kept
        // or dropped, so these rows are not exact.
        QTest::newRow("ffmpeg zeroed ranges") << "ffmpeg" << "zero:0.3:5000;zero:0.62:777" << false << false << false;
        QTest::newRow("ffmpeg inserted bytes") << "ffmpeg" << "insert:0.45:1001" << false << false << false;
        QTest::newRow("ffmpeg truncated") << "ffmpeg" << "truncate:0.71" << false << false << false;
        QTest::newRow("ffmpeg damaged head") << "ffmpeg" << "zero:0:700" << false << false << false;
        QTest::newRow("ffmpeg everything") << "ffmpeg" << "zero:0:300;zero:0.2:4000;insert:0.5:77;truncate:0.9"
                                           << false << false << false;
        // An undamaged camera file is copied and must come out byte for byte as it went in.
        QTest::newRow("camera undamaged") << "camera" << "" << true << false << true;
        // All offsets and lengths are multiples of 192: 57600 is packet 300 and 5760 is 30
        // packets; 138240 is packet 720 and 960 is 5 packets. Only whole packets vanish, so the
        // output must equal the survivors exactly.
        QTest::newRow("camera zeroed packets") << "camera" << "zero:57600:5760;zero:138240:960" << true << false << true;
        QTest::newRow("camera zeroed ranges") << "camera" << "zero:0.3:5000;zero:0.62:777" << true << false << false;
        QTest::newRow("camera inserted bytes") << "camera" << "insert:0.45:1001" << true << false << false;
        // The cut leaves every packet before it whole and one partial packet at the end. That
        // partial packet must not appear, since the row is exact.
        QTest::newRow("camera truncated") << "camera" << "truncate:0.71" << true << false << true;
        // 700 zero bytes wipe the first three packets and the sync byte of the fourth, at offset
        // 580, so the head cannot be copied. The clock packets on 0x1001 survive, so the stream is
        // rebuilt around them.
        QTest::newRow("camera damaged head") << "camera" << "zero:0:700" << false << true << false;
        QTest::newRow("camera head and body") << "camera" << "zero:0:200;zero:0.4:3000;insert:0.6:500;truncate:0.8"
                                              << false << true << false;
    }

    void repairsDamagedStreams()
    {
        QFETCH(QString, layout);
        QFETCH(QString, damage);
        QFETCH(bool, copied);
        QFETCH(bool, ownClock);
        QFETCH(bool, exact);
        const QByteArray original = layout == QLatin1String("camera") ? cameraStream : ffmpegStream;
        const Damaged d = applyDamage(original, damage);
        // What a perfect repair keeps: every packet that the damage left whole.
        const QByteArray survivors = withoutPackets(original, d.touched);
        // repair() is about to take caseNo + 1, so this name pairs with the out file saved after
        // it.
        const QString survivorsPath = save(survivors, QStringLiteral("survivors%1.MTS").arg(caseNo + 1));

        RepairRun run;
        const QByteArray out = repair(d.bytes, &run);
        QVERIFY(run.finished);
        int outcomes = 0;
        // Exactly one outcome is reported for the file, and it is 1, the value for success.
        QCOMPARE(run.outcome(QStringLiteral("clip.MTS"), &outcomes), 1);
        QCOMPARE(outcomes, 1);
        QCOMPARE(checkLayout(out), QString());
        // Only the tables, the clock and the two media PIDs may appear. Anything else in the
        // source, such as the ffmpeg layout's SDT, must be gone.
        for (int i = 0; i < out.size() / PacketSize; ++i) {
            const quint16 pid = pidOf(ts(out, i));
            QVERIFY2(QList<quint16>({0x0000, 0x001F, 0x0100, 0x1001, 0x1011, 0x1100}).contains(pid),
                     qPrintable(QStringLiteral("PID 0x%1 copied").arg(pid, 0, 16)));
        }
        if (copied) {
            // A copied head is the damaged file's first four packets, unchanged.
            QCOMPARE(out.left(4 * PacketSize), d.bytes.left(4 * PacketSize));
            if (exact)
                QVERIFY(out == survivors);
        } else {
            QCOMPARE(checkRebuilt(out, ownClock), QString());
        }

        const QString outPath = save(out, QStringLiteral("out%1.MTS").arg(caseNo));
        const media::ProbeResult p = media::probe(outPath);
        QVERIFY(p.opened);
        QCOMPARE(p.count("video"), 1);
        QCOMPARE(p.count("audio"), 1);
        const media::ProbeResult ps = media::probe(survivorsPath);
        QVERIFY(ps.duration > 0);
        // The duration must lie within 2% of the survivors', e.g. within 0.2 s of a 10 s file.
        QVERIFY2(qAbs(p.duration - ps.duration) <= 0.02 * ps.duration,
                 qPrintable(QStringLiteral("duration %1 s, survivors %2 s").arg(p.duration).arg(ps.duration)));
        const media::DecodeResult want = media::decode(survivorsPath);
        const media::DecodeResult got = media::decode(outPath);
        // The survivors must decode to more than 100 pictures, or the ratios below would say
        // little.
        QVERIFY(want.frames() > 100);
        QVERIFY2(got.frames() >= 0.95 * want.frames(),
                 qPrintable(QStringLiteral("%1 frames of %2").arg(got.frames()).arg(want.frames())));
        const int same = media::identicalFrames(want, got);
        // A packet that the damage only partly spoilt may be kept; its group
        // of pictures then decodes to other pictures than without it.
        QVERIFY2(same >= 0.8 * want.frames(),
                 qPrintable(QStringLiteral("%1 identical frames of %2").arg(same).arg(want.frames())));
        // The same 95% bound is applied to the audio stream, selected by "a".
        QVERIFY(media::decode(outPath, QStringLiteral("a")).frames() >= 0.95 * media::decode(survivorsPath, "a").frames());
    }

    // Three fixtures with different audio codecs, each tested intact and with its head zeroed, so
    // that the PMT must be rebuilt.
    void soundFromTheSourcePmt_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("codec");
        const struct { const char* fixture; const char* codec; } files[] = {
            {"mts_h264_aac.MTS", "aac"}, {"mts_h264_mp3.MTS", "mp3"}, {"mts_h264_ac3.MTS", "ac3"}};
        for (const auto& f : files) {
            QTest::newRow(qPrintable(QStringLiteral("%1 intact").arg(f.fixture))) << f.fixture << "" << f.codec;
            QTest::newRow(qPrintable(QStringLiteral("%1 damaged head").arg(f.fixture)))
                << f.fixture << "zero:0:700" << f.codec;
        }
    }

    void soundFromTheSourcePmt()
    {
        // The rebuilt PMT gives the sound the type the source's own PMT gave
        // it: every packet of every stream comes through as it was.
        QFETCH(QString, fixture);
        QFETCH(QString, damage);
        QFETCH(QString, codec);
        QVERIFY(fixtures::exists(fixture));
        const QByteArray original = readFile(fixtures::path(fixture));
        const Damaged d = applyDamage(original, damage);
        const QString survivorsPath =
            save(withoutPackets(original, d.touched), QStringLiteral("pmt-survivors%1.MTS").arg(caseNo + 1));
        RepairRun run;
        const QByteArray out = repair(d.bytes, &run);
        QCOMPARE(run.outcome(QStringLiteral("clip.MTS")), 1);
        QCOMPARE(checkLayout(out), QString());
        const QString outPath = save(out, QStringLiteral("pmt-out%1.MTS").arg(caseNo));
        const media::ProbeResult p = media::probe(outPath);
        QVERIFY(p.opened);
        QStringList codecs;
        for (const media::StreamInfo& st : p.streams)
            codecs << st.codecName;
        // ffprobe must report the video first and the audio codec of the fixture, so the audio's
        // stream type came through.
        QCOMPARE(codecs, QStringList({QStringLiteral("h264"), codec}));
        const QStringList want = media::packets(survivorsPath);
        const QStringList got = media::packets(outPath);
        QVERIFY(want.size() > 300);
        // The same number of packets, compared one by one, so nothing was lost, added or
        // reordered.
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < want.size(); ++i)
            QCOMPARE(got.at(i), want.at(i));
    }

    void cameraPmtKeepsItsBytes()
    {
        // A camera file whose head is lost gets the camera's own PMT back.
        RepairRun run;
        const QByteArray out = repair(applyDamage(cameraStream, QStringLiteral("zero:0:700")).bytes, &run);
        QCOMPARE(run.outcome(QStringLiteral("clip.MTS")), 1);
        // The second output packet is the PMT, byte-identical to the camera's own with counter 0.
        QCOMPARE(out.mid(PacketSize, PacketSize).toHex(), cameraTable(0x0100, 0).toHex());
    }

    // Twelve rows: four recordings, each cut to one of three remnants.
    void playsOrFails_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("part");
        for (const char* f : {"mts_h264_aac.MTS", "mts_h264_mp3.MTS", "mts_h264_ac3.MTS", "camera"})
            for (const char* part : {"first 4 packets", "last 64 KiB", "last 10%"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(f, part))) << f << part;
    }

    void playsOrFails()
    {
        // What is left of a recording: the repair succeeds only when its
        // output shows a picture, and it does whenever the damaged file does.
        QFETCH(QString, fixture);
        QFETCH(QString, part);
        const QByteArray whole =
            fixture == QLatin1String("camera") ? cameraStream : readFile(fixtures::path(fixture));
        QByteArray bytes;
        // For the camera stream the first four packets are its tables and clock alone. The 64 KiB
        // tail is 341.33 packets, so it starts inside a packet.
        if (part == QLatin1String("first 4 packets"))
            bytes = whole.left(4 * PacketSize);
        else if (part == QLatin1String("last 64 KiB"))
            bytes = whole.right(64 * 1024);
        else
            bytes = whole.right(whole.size() / 10);
        // The pictures the remnant itself decodes to set the floor for the repair.
        const int before = media::decode(save(bytes, QStringLiteral("part%1.MTS").arg(caseNo + 1))).frames();
        RepairRun run;
        const QByteArray out = repair(bytes, &run);
        int outcomes = 0;
        const int outcome = run.outcome(QStringLiteral("clip.MTS"), &outcomes);
        QCOMPARE(outcomes, 1);
        const int after = media::decode(save(out, QStringLiteral("part-out%1.MTS").arg(caseNo))).frames();
        // Success must mean at least one decoded picture, and failure none.
        QVERIFY2(outcome == (after > 0 ? 1 : 0),
                 qPrintable(QStringLiteral("outcome %1 for an output of %2 pictures").arg(outcome).arg(after)));
        QVERIFY2(after >= before, qPrintable(QStringLiteral("%1 pictures, the damaged file %2").arg(after).arg(before)));
    }

    void sampleFixtureRepairsToo()
    {
        // A second recording (another ffmpeg file) is rebuilt the same way.
        RepairRun run;
        const QByteArray sample = readFile(fixtures::path(QStringLiteral("mts_h264_ac3_sample.MTS")));
        const QByteArray out = repair(sample, &run);
        QCOMPARE(run.outcome(QStringLiteral("clip.MTS")), 1);
        QCOMPARE(checkRebuilt(out, false), QString());
        const QString outPath = save(out, QStringLiteral("sample-out.MTS"));
        // The undamaged sample must keep all of its 120 pictures.
        QCOMPARE(media::decode(outPath).frames(), 120);
    }
};

QTEST_GUILESS_MAIN(TestMts)
#include "tst_mts.moc"
