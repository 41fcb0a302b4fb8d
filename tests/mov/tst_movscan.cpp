// The QuickTime/MP4 sample scanners, header search, rebuild and movie header
// writer on small made-up files whose every byte is known.
#include "engine/ByteHelpers.h"
#include "tests/mov/MovTestAccess.h"
#include "tests/support/Bytes.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using A = ThreadVideoRepairTestAccess;

namespace {

using bytes::be32;

// One item of a made-up media data: its bytes.
QByteArray unitBytes(int len, uchar header, uchar first)
{
    // Builds one length-prefixed unit: a 4-byte big-endian length, the two given bytes, then len -
    // 2 bytes of 0xFF, so the unit is len + 4 bytes long (unitBytes(6, ...) gives 10 bytes). len
    // must be at least 2.
    QByteArray b = be32(quint32(len));
    b.append(char(header));
    b.append(char(first));
    b.append(QByteArray(len - 2, char(0xFF)));
    return b;
}

// A movie header with "mvhd" and a few unit-like bytes inside.
QByteArray moovBytes()
{
    // A 108-byte "mvhd" atom (8-byte header plus 100 zero bytes), three 10-byte units, then 40
    // zero bytes: the body is 178 bytes and the whole "moov" atom 186. The units exist so a
    // scanner that looks inside the header would report them.
    QByteArray body = be32(108) + "mvhd" + QByteArray(100, '\0');
    for (int i = 0; i < 3; ++i)
        body += unitBytes(6, 0x65, 0x88);
    body += QByteArray(40, '\0');
    return be32(quint32(8 + body.size())) + "moov" + body;
}

// Items: S:n SEI, I:n IDR slice, P:n slice beginning a picture, p:n slice
// continuing one (n = NAL size, the unit is n + 4 bytes); A:n an AAC frame the
// table knows, U:n one it does not; G a 16-byte "GP" block with a unit-like
// decoy inside; T a unit whose length runs past the end; M a movie header;
// Q:n n bytes of PCM-like sound.
QByteArray itemBytes(const QString& item)
{
    // For G, T and M the text after the letter is empty, so n is 0 and unused. An unknown letter
    // yields an empty item.
    const QChar k = item.at(0);
    const int n = item.mid(2).toInt();
    if (k == 'S') return unitBytes(n, 0x06, 0x05);
    if (k == 'I') return unitBytes(n, 0x65, 0x88);
    if (k == 'P') return unitBytes(n, 0x41, 0x9A);
    if (k == 'p') return unitBytes(n, 0x41, 0x40);
    // Unlike the video items, an A or U frame is exactly n bytes: three fixed leading bytes and n
    // - 3 bytes of 0xFF.
    if (k == 'A') return QByteArray("\x21\x1A\x13", 3) + QByteArray(n - 3, char(0xFF));
    if (k == 'U') return QByteArray("\x21\x4C\x36", 3) + QByteArray(n - 3, char(0xFF));
    // 4 + 6 + 6 = 16 bytes; the middle six bytes look like a 5-byte unit, which must not be
    // reported.
    if (k == 'G') return QByteArray("GP\x00\x00", 4) + QByteArray("\x00\x00\x00\x05\x65\x88", 6) + QByteArray(6, char(0xFF));
    // A 44-byte unit whose length field is overwritten to claim 100000 bytes, far more than any
    // test file holds.
    if (k == 'T') return unitBytes(40, 0x41, 0x9A).replace(0, 4, be32(100000));
    if (k == 'M') return moovBytes();
    if (k == 'Q') return QByteArray(n, char(0x11));
    return QByteArray();
}

// Parallel lists: offsets[i] and sizes[i] locate item i inside bytes, so expected log lines can be
// computed from the layout.
struct Layout
{
    QByteArray bytes;
    QList<quint64> offsets; // of each item
    QList<quint64> sizes;
};

Layout makeLayout(const QString& items, bool withHeader = true)
{
    Layout l;
    if (withHeader)
        l.bytes = be32(20) + "ftypisom" + be32(0) + "isom" + be32(0) + "mdat";
    // SkipEmptyParts makes an empty string give a header-only layout with no items.
    for (const QString& item : items.split(' ', Qt::SkipEmptyParts)) {
        const QByteArray b = itemBytes(item);
        // The offset is taken before appending, so it is where the item starts.
        l.offsets << quint64(l.bytes.size());
        l.sizes << quint64(b.size());
        l.bytes += b;
    }
    return l;
}

// "V0-1 A2" -> the log lines those items make.
QStringList expectedLines(const Layout& l, const QString& spec)
{
    QStringList out;
    for (const QString& e : spec.split(' ', Qt::SkipEmptyParts)) {
        const QString kind = e.at(0) == 'V' ? QStringLiteral("AVC(Vide)") : QStringLiteral("AAC(soun)");
        const QStringList r = e.mid(1).split('-');
        // With no dash, value(1, ...) falls back to the first number, so a single index covers one
        // item.
        const int a = r.at(0).toInt(), b = r.value(1, r.at(0)).toInt();
        const quint64 o = l.offsets.at(a);
        const quint64 end = l.offsets.at(b) + l.sizes.at(b);
        out << QStringLiteral("%1 %2 %3").arg(kind).arg(o).arg(end - o);
    }
    return out;
}

using bytes::readFile;
using bytes::writeFile;

// Reads a big-endian 32-bit value at a byte index, used on atom bodies whose field offsets are
// fixed.
quint32 be32At(const QByteArray& b, int at)
{
    return ReadBE32(b.constData() + at);
}

} // namespace

// Each test works in its own subfolder of one temporary directory; the engine's header values are
// static and shared, so init() resets them before every row.
class TestMovScan : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    // Numbers the per-call folders so no two runs share an input or output path.
    int serial = 0;

    QString folder()
    {
        const QString d = tmp.filePath(QStringLiteral("case%1").arg(++serial));
        // mkpath creates the case folder and its Repaired subfolder in one call; the engine writes
        // its log and output there.
        QDir().mkpath(d + "/Repaired");
        return d;
    }

    // Scans a made-up file and returns its log lines.
    QStringList scanItems(const Layout& l, quint32 soundThreshold = 0, bool pcm = false)
    {
        const QString d = folder();
        const QString input = d + "/clip.mp4";
        writeFile(input, l.bytes);
        ThreadVideoRepair engine;
        A::open(engine, input, d + "/Repaired");
        // Set between open and scan, so the scan uses this threshold; init() resets it for the
        // next row.
        ThreadVideoRepair::MoovSoundSampleSize = soundThreshold;
        A::scan(engine, pcm);
        // The scan's result is compared only through its log file, one line per reported sample
        // run.
        return LogLines(A::logPath(engine));
    }

    // success is the rebuild's return value, bytes the whole output file, atoms its top-level
    // atoms, and parsed whether ParseAtoms accepted the output end to end.
    struct Rebuilt
    {
        bool success = false;
        QByteArray bytes;
        QList<Atom> atoms;
        bool parsed = false;
        const Atom* moov() const
        {
            // Returns the first top-level "moov"; the pointer lives in atoms, so it is valid only
            // while this Rebuilt exists.
            for (const Atom& a : atoms)
                if (a.type == "moov")
                    return &a;
            return nullptr;
        }
    };

    // Rebuilds `input` from the given log lines with the given header values.
    Rebuilt rebuild(const QByteArray& input, const QList<QPair<QString, QPair<quint64, quint64>>>& lines,
                    const std::function<void(ThreadVideoRepair&)>& setup = {})
    {
        const QString d = folder();
        const QString path = d + "/clip.mov";
        writeFile(path, input);
        ThreadVideoRepair engine;
        A::open(engine, path, d + "/Repaired");
        // Default header values: 15360 / 512 gives 30 pictures per second, and a 320 x 240 frame.
        ThreadVideoRepair::MoovVideoTimescale = 15360;
        ThreadVideoRepair::MoovSttsDelta = 512;
        ThreadVideoRepair::MoovSoundTimescale = 48000;
        ThreadVideoRepair::MoovFrameWidth = 320;
        ThreadVideoRepair::MoovFrameHeight = 240;
        // 4 + 4 + 92 = 100 bytes, matching the declared size.
        const QByteArray stsd = be32(100) + "stsd" + QByteArray(92, '\x07');
        bool sound = false;
        for (const auto& l : lines)
            sound = sound || l.first == QLatin1String("AAC(soun)");
        // A sound description only where the log holds sound.
        A::setStsd(engine, stsd, sound ? stsd : QByteArray());
        // Defaults come first and setup runs after them, so a test's setup can override any of
        // them, including the sample descriptions.
        A::setPcm(engine, false);
        if (setup)
            setup(engine);
        // Lines are logged in the given order, which fixes the sample order and chunk grouping of
        // the rebuild.
        for (const auto& l : lines)
            A::logLine(engine, l.first, l.second.first, l.second.second);
        Rebuilt r;
        r.success = A::rebuild(engine);
        // The output is read even when the rebuild reports failure, so tests can check what a
        // failed run still wrote.
        r.bytes = readFile(A::outputPath(engine));
        r.parsed = ParseAtoms(r.bytes, 0, quint64(r.bytes.size()), r.atoms);
        return r;
    }

    // 251 is prime, so two slices of this pattern match only when their offsets differ by a
    // multiple of 251; a sample copied from a slightly wrong offset shows up.
    static QByteArray pattern(int size)
    {
        QByteArray b(size, '\0');
        for (int i = 0; i < size; ++i)
            b[i] = char(i % 251);
        return b;
    }

    // headerWords counts the 32-bit words before the table, the last being the entry count: 3 for
    // "stsz" (flags, common size, count), 2 for "co64" (flags, count). A null atom gives an empty
    // list; entries of 8 bytes are read as 64-bit.
    static QList<quint64> tableEntries(const Atom* a, int headerWords, int entryBytes)
    {
        QList<quint64> out;
        if (!a)
            return out;
        const quint32 count = ReadBE32(a->body.constData() + 4 * (headerWords - 1));
        for (quint32 i = 0; i < count; ++i) {
            const char* p = a->body.constData() + 4 * headerWords + quint64(i) * entryBytes;
            out << (entryBytes == 8 ? ReadBE64(p) : ReadBE32(p));
        }
        return out;
    }

    // Each "stsc" entry is 12 bytes (first chunk, samples per chunk, description index); only the
    // samples-per-chunk word is returned. Unlike tableEntries, a null atom is not handled.
    static QList<quint64> stscEntries(const Atom* a)
    {
        QList<quint64> out;
        const quint32 count = ReadBE32(a->body.constData() + 4);
        for (quint32 i = 0; i < count; ++i)
            out << ReadBE32(a->body.constData() + 8 + 12 * i + 4);
        return out;
    }

private slots:
    // Runs before every row, so static header values set by one case cannot leak into the next.
    void init() { ResetEngineState(); }

    void aacBranchRuns_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QString>("expected");
        // S (100 bytes) and I (380 bytes) come to 480 and form one video line before the sound
        // frame.
        QTest::newRow("480 bytes before sound") << "S:96 I:376 A:300 I:596" << 0 << "V0-1 A2 V3";
        // 100 + 400 = 500 bytes still merge into one line.
        QTest::newRow("exactly 500 bytes") << "S:96 I:396 A:300 I:596" << 0 << "V0-1 A2 V3";
        // A 700-byte SEI still joins the 1200-byte picture after it.
        QTest::newRow("large SEI joins its picture") << "S:696 I:1196 A:300 P:596" << 0 << "V0-1 A2 V3";
        // Three 200-byte pictures each begin a picture, so each gives its own line.
        QTest::newRow("small pictures stay apart") << "P:196 P:196 P:196" << 0 << "V0 V1 V2";
        QTest::newRow("slices of one picture stay together") << "I:296 p:296 P:296" << 0 << "V0-1 V2";
        QTest::newRow("scan resumes where the sound ended") << "I:596 A:300 P:96 A:300 P:596" << 0 << "V0 A1 V2 A3 V4";
        // Item 0, the GP block, produces no line, so the decoy unit inside it is not reported.
        QTest::newRow("GP block skips exactly 16 bytes") << "G I:596 I:596" << 0 << "V1 V2";
        // The T unit claims 100000 bytes and is not reported at all.
        QTest::newRow("unit past the end is no unit") << "I:596 T" << 0 << "V0";
        QTest::newRow("sound before the first picture") << "A:300 I:596 A:300 I:596" << 0 << "V1 A2 V3";
        // With a threshold of 200, the 100-byte frame gives no line and the picture before it
        // stays a line of its own.
        QTest::newRow("sound below the threshold") << "I:596 A:100 I:596 A:300 I:596" << 200 << "V0 V2 A3 V4";
        // The unknown frame U gives no line, but the known frame right after it does.
        QTest::newRow("unknown sound frame after a picture") << "I:596 A:300 P:596 U:300 A:300 P:596" << 0
                                                             << "V0 A1 V2 A4 V5";
        // The movie header's unit-like bytes are not reported, whether the header comes after the
        // media or before it.
        QTest::newRow("trailing movie header") << "I:596 I:596 M" << 0 << "V0 V1";
        QTest::newRow("movie header before the media") << "M I:596 I:596" << 0 << "V1 V2";
    }

    void aacBranchRuns()
    {
        QFETCH(QString, items);
        QFETCH(int, threshold);
        QFETCH(QString, expected);
        const Layout l = makeLayout(items);
        QCOMPARE(scanItems(l, quint32(threshold)), expectedLines(l, expected));
    }

    void pcmBranchRuns()
    {
        // The walk enters the media data from the first atom, so that a file
        // below 2 MiB is scanned too; each picture's last slice closes it.
        const Layout l = makeLayout("I:596 P:596 Q:100000 I:596 P:596 Q:100000 I:596 P:596 Q:100000");
        // pcm selects the PCM scanner; each Q block becomes one sound line.
        QCOMPARE(scanItems(l, 0, true), expectedLines(l, "V0 V1 A2 V3 V4 A5 V6 V7"));
    }

    void cameraSeiFileUsesTheCameraScanner()
    {
        // Every sample begins with the camera's SEI unit; the audio frames
        // split at the narrower table's frame starts.
        static const uchar sei[25] = {0x00, 0x00, 0x00, 0x15, 0x06, 0x05, 0x11, 0x03, 0x87, 0xF4, 0x4E, 0xCD, 0x0A,
                                      0x4B, 0xDC, 0xA1, 0x94, 0x3A, 0xC3, 0xD4, 0x9B, 0x17, 0x1F, 0x00, 0x80};
        // The 25 bytes are copied unchanged before every picture; the test does not depend on
        // their meaning.
        const QByteArray seiUnit(reinterpret_cast<const char*>(sei), 25);
        // Header only, with no items; the lambda below keeps offsets and sizes the same way
        // makeLayout does.
        Layout l = makeLayout("");
        auto add = [&](const QByteArray& b) {
            l.offsets << quint64(l.bytes.size());
            l.sizes << quint64(b.size());
            l.bytes += b;
        };
        for (int i = 0; i < 3; ++i) {
            add(seiUnit);
            add(unitBytes(300, 0x65, 0x88));
            // A 200-byte audio frame: three fixed leading bytes and 197 bytes of 0xFF.
            add(QByteArray("\x21\x0A\x0B", 3) + QByteArray(197, char(0xFF)));
        }
        add(seiUnit);
        // Each SEI unit joins the picture after it; the final SEI has no picture and stands alone
        // as V9.
        QCOMPARE(scanItems(l), expectedLines(l, "V0-1 A2 V3-4 A5 V6-7 A8 V9"));
    }

    void fileTypeOfTheOutput_data()
    {
        // ftypSize is the size of the ftyp expected in the output: the input's own 28 when copied,
        // otherwise 32.
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("ftypSize");
        QTest::addColumn<bool>("copied");
        // 8-byte header + brand + version + one compatible brand + two zero words = 28 bytes,
        // which is copied unchanged.
        QTest::newRow("ftyp of 28 bytes is copied") << (be32(28) + "ftypqt  " + be32(0x20050300) + "qt  " + be32(0) + be32(0)) << 28 << true;
        // Without a usable ftyp, the output starts with a 32-byte one of type "qt  "; size 0 and
        // an oversized 50-byte ftyp are rejected the same way.
        QTest::newRow("no ftyp") << (be32(8) + "wide") << 32 << false;
        QTest::newRow("ftyp of size 0") << (be32(0) + "ftypqt  ") << 32 << false;
        QTest::newRow("ftyp of 50 bytes") << (be32(50) + "ftypqt  " + QByteArray(38, '\0')) << 32 << false;
    }

    void fileTypeOfTheOutput()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, ftypSize);
        QFETCH(bool, copied);
        QByteArray input = head + pattern(4000);
        // One 500-byte video sample taken from offset 1000 of the input.
        const Rebuilt r = rebuild(input, {{"AVC(Vide)", {1000, 500}}});
        QVERIFY(r.success);
        QVERIFY(r.parsed);
        if (copied)
            QCOMPARE(r.bytes.left(ftypSize), input.left(ftypSize));
        else
            QCOMPARE(r.bytes.mid(4, 8), QByteArray("ftypqt  "));
        // The mdat header follows the ftyp directly and is 16 bytes long, so the sample data
        // starts at ftypSize + 16 (44 when copied).
        QCOMPARE(r.bytes.mid(ftypSize + 4, 4), QByteArray("mdat"));
        QCOMPARE(r.bytes.mid(ftypSize + 16, 500), input.mid(1000, 500));
    }

    // A sound track needs sound samples and a time scale; a header that
    // describes sound and an output without any is no repair.
    void soundTrackOnlyWithSound_data()
    {
        QTest::addColumn<bool>("describedSound");
        QTest::addColumn<quint32>("timescale");
        QTest::addColumn<bool>("soundLine");
        QTest::addColumn<bool>("success");
        QTest::addColumn<bool>("soundTrack");
        // A header that describes sound with no sound in the log fails; sound with a time scale of
        // 0 succeeds but gets no sound track.
        QTest::newRow("described, none found") << true << 48000u << false << false << false;
        QTest::newRow("described and found") << true << 48000u << true << true << true;
        QTest::newRow("sound without a time scale") << false << 0u << true << true << false;
        QTest::newRow("video only") << false << 0u << false << true << false;
    }

    void soundTrackOnlyWithSound()
    {
        QFETCH(bool, describedSound);
        QFETCH(quint32, timescale);
        QFETCH(bool, soundLine);
        QFETCH(bool, success);
        QFETCH(bool, soundTrack);
        // Video at 100 (500 bytes), optional sound at 600 (300 bytes), and video at 900 (500
        // bytes).
        QList<QPair<QString, QPair<quint64, quint64>>> lines = {{"AVC(Vide)", {100, 500}}};
        if (soundLine)
            lines.append({"AAC(soun)", {600, 300}});
        lines.append({"AVC(Vide)", {900, 500}});
        // Runs after rebuild's defaults, replacing the sound description and the sound time scale.
        const Rebuilt r = rebuild(pattern(4000), lines, [&](ThreadVideoRepair& e) {
            const QByteArray stsd = be32(100) + "stsd" + QByteArray(92, '\x07');
            A::setStsd(e, stsd, describedSound ? stsd : QByteArray());
            ThreadVideoRepair::MoovSoundTimescale = timescale;
        });
        QCOMPARE(r.success, success);
        QVERIFY(r.parsed);
        QVERIFY(r.moov());
        int sound = 0;
        // A track counts as sound when it has a sound media header ("smhd").
        for (const Atom* t : r.moov()->all("trak"))
            if (t->find("mdia/minf/smhd"))
                ++sound;
        QCOMPARE(sound, soundTrack ? 1 : 0);
        // Sound that no track describes is not copied either.
        for (const Atom& a : r.atoms)
            if (a.type == "mdat")
                QCOMPARE(a.size, quint64(16 + 1000 + (soundTrack ? 300 : 0)));
    }

    void interleavedChunks()
    {
        // V V A V V A V: one table entry per chunk, the last one included.
        const QByteArray input = pattern(20000);
        QList<QPair<QString, QPair<quint64, quint64>>> lines;
        const char* kinds = "VVAVVAV";
        quint64 o = 100;
        QList<quint64> sizes;
        for (int i = 0; i < 7; ++i) {
            // Sizes 300, 310, ... 360 at offsets 100, 1100, ... 6100, so each sample is
            // recognizable by size and place.
            const quint64 s = 300 + 10 * quint64(i);
            lines.append({kinds[i] == 'V' ? "AVC(Vide)" : "AAC(soun)", {o, s}});
            sizes << s;
            o += 1000;
        }
        const Rebuilt r = rebuild(input, lines);
        QVERIFY(r.success);
        QVERIFY(r.parsed);
        const Atom* moov = r.moov();
        QVERIFY(moov);
        const QList<const Atom*> traks = moov->all("trak");
        QCOMPARE(traks.size(), 2);
        const Atom* vstbl = traks[0]->find("mdia/minf/stbl");
        const Atom* sstbl = traks[1]->find("mdia/minf/stbl");
        // Video chunks are VV, VV, V and sound chunks A, A, so the counts are 2, 2, 1 and 1, 1.
        QCOMPARE(stscEntries(vstbl->find("stsc")), QList<quint64>({2, 2, 1}));
        QCOMPARE(stscEntries(sstbl->find("stsc")), QList<quint64>({1, 1}));
        // 32-byte default ftyp (the pattern input has none) plus the 16-byte mdat header.
        const quint64 data = 32 + 16;
        // Output offset of a line's sample: data start plus the sizes of all earlier lines, e.g.
        // before(3) = 48 + 300 + 310 + 320 = 978.
        auto before = [&](int line) {
            quint64 at = data;
            for (int i = 0; i < line; ++i)
                at += sizes[i];
            return at;
        };
        QCOMPARE(tableEntries(vstbl->find("co64"), 2, 8), QList<quint64>({before(0), before(3), before(6)}));
        QCOMPARE(tableEntries(sstbl->find("co64"), 2, 8), QList<quint64>({before(2), before(5)}));
        // Each chunk offset points at its sample's bytes.
        QCOMPARE(r.bytes.mid(int(before(3)), 320), input.mid(3100, 320));
        // The next track ID lies above the sound track's.
        QCOMPARE(be32At(moov->find("mvhd")->body, 96), 3u);
    }

    void samplesPastTheEndLeaveTheTablesRight()
    {
        const QByteArray input = pattern(5000);
        // Only the samples lying fully inside the 5000-byte input survive: video 400 at 100, sound
        // 200 at 1000 and video 300 at 2000.
        const Rebuilt r = rebuild(input, {{"AVC(Vide)", {100, 400}},
                                          {"AVC(Vide)", {4900, 400}},      // ends past the end
                                          {"AVC(Vide)", {9000, 10}},       // starts past the end
                                          {"AVC(Vide)", {4294967296ull, 10}},
                                          {"AVC(Vide)", {600, 4294967296ull}}, // a size of 4 GiB
                                          {"AAC(soun)", {1000, 200}},
                                          {"AVC(Vide)", {2000, 300}}});
        QVERIFY(r.success);
        QVERIFY(r.parsed);
        const Atom* vstbl = r.moov()->all("trak")[0]->find("mdia/minf/stbl");
        // Dropped samples leave no size entry, and the sound sample between the two videos splits
        // them into two chunks.
        QCOMPARE(tableEntries(vstbl->find("stsz"), 3, 4), QList<quint64>({400, 300}));
        const QList<quint64> chunks = tableEntries(vstbl->find("co64"), 2, 8);
        QCOMPARE(chunks.size(), 2);
        QCOMPARE(r.bytes.mid(int(chunks[1]), 300), input.mid(2000, 300));
        // atoms[1] is the mdat after the ftyp: 16 + 400 + 200 + 300 = 916 bytes.
        QCOMPARE(r.atoms[1].size, quint64(16 + 400 + 200 + 300));
    }

    void compositionOffsets_data()
    {
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<int>("samples");
        QTest::addColumn<QList<quint64>>("expected");
        // The expected lists are exactly what the rebuild writes: with a non-zero first offset all
        // three values repeat in turn; with a first offset of 0 that 0 appears once and 512, 1024
        // repeat after it.
        QTest::newRow("three offsets") << QList<int>({200, 0, 100}) << 7
                                       << QList<quint64>({200, 0, 100, 200, 0, 100, 200, 0, 100});
        QTest::newRow("first offset 0") << QList<int>({0, 512, 1024}) << 6
                                        << QList<quint64>({0, 512, 1024, 512, 1024, 512, 1024});
    }

    void compositionOffsets()
    {
        QFETCH(QList<int>, offsets);
        QFETCH(int, samples);
        QFETCH(QList<quint64>, expected);
        QList<QPair<QString, QPair<quint64, quint64>>> lines;
        // 100-byte samples every 200 bytes, starting at offset 100.
        for (int i = 0; i < samples; ++i)
            lines.append({"AVC(Vide)", {quint64(100 + 200 * i), 100}});
        const Rebuilt r = rebuild(pattern(4000), lines, [&](ThreadVideoRepair& e) {
            A::setCtts(e, quint32(offsets[0]), quint32(offsets[1]), quint32(offsets[2]));
        });
        QVERIFY(r.parsed);
        const Atom* ctts = r.moov()->all("trak")[0]->find("mdia/minf/stbl/ctts");
        QVERIFY(ctts);
        QList<quint64> got;
        // Each "ctts" entry is a count and an offset; every count must be 1, so one entry per
        // value.
        const quint32 n = ReadBE32(ctts->body.constData() + 4);
        for (quint32 i = 0; i < n; ++i) {
            QCOMPARE(ReadBE32(ctts->body.constData() + 8 + 8 * i), 1u);
            got << ReadBE32(ctts->body.constData() + 12 + 8 * i);
        }
        QCOMPARE(got, expected);
    }

    void trackHeadersAndDurations()
    {
        // 430 AAC blocks at 48 kHz beside 30 pictures of 512 at 15360.
        QList<QPair<QString, QPair<quint64, quint64>>> lines;
        // Thirty 5-byte pictures from offset 0 and 430 sound blocks from 400; the contents do not
        // matter here, only the counts.
        for (int i = 0; i < 30; ++i)
            lines.append({"AVC(Vide)", {quint64(10 * i), 5}});
        for (int i = 0; i < 430; ++i)
            lines.append({"AAC(soun)", {quint64(400 + 10 * i), 5}});
        const Rebuilt r = rebuild(pattern(10000), lines, [](ThreadVideoRepair&) {
            ThreadVideoRepair::MoovFrameWidth = 1920;
            ThreadVideoRepair::MoovFrameHeight = 1080;
        });
        QVERIFY(r.success);
        QVERIFY(r.parsed);
        const QList<const Atom*> traks = r.moov()->all("trak");
        const QByteArray vtkhd = traks[0]->find("tkhd")->body;
        // Width and height are 16.16 fixed point: 1920 << 16 = 0x07800000 and 1080 << 16 =
        // 0x04380000.
        QCOMPARE(be32At(vtkhd, 76), 0x07800000u);
        QCOMPARE(be32At(vtkhd, 80), 0x04380000u);
        // 30 pictures x 512 = 15360 units, one second at the video time scale.
        QCOMPARE(be32At(vtkhd, 20), 30u * 512);
        const QByteArray sstts = traks[1]->find("mdia/minf/stbl/stts")->body;
        QCOMPARE(be32At(sstts, 8), 430u);
        // Each AAC block lasts 1024 units, so the sound's media duration is 430 x 1024 = 440320 at
        // 48000.
        QCOMPARE(be32At(sstts, 12), 1024u);
        QCOMPARE(be32At(traks[1]->find("mdia/mdhd")->body, 16), 440320u);
        // The sound's track header counts in the movie's time scale.
        QCOMPARE(be32At(traks[1]->find("tkhd")->body, 20), quint32(440320ull * 15360 / 48000));
        QCOMPARE(be32At(r.moov()->find("mvhd")->body, 12), 15360u);
        QCOMPARE(be32At(r.moov()->find("mvhd")->body, 16), 30u * 512);
    }

    void videoOnlyAndPcmTables()
    {
        // Two adjacent 100-byte video samples and no sound line, so only one track is written.
        const Rebuilt v = rebuild(pattern(4000), {{"AVC(Vide)", {0, 100}}, {"AVC(Vide)", {100, 100}}});
        QVERIFY(v.parsed);
        QCOMPARE(v.moov()->all("trak").size(), 1);
        // A moov with one track holds its 8-byte header, the 108-byte "mvhd" and that track: 116
        // bytes besides the trak.
        QCOMPARE(v.moov()->size, v.moov()->all("trak")[0]->size + 116);
        QCOMPARE(stscEntries(v.moov()->find("trak/mdia/minf/stbl/stsc")), QList<quint64>({2}));
        QCOMPARE(be32At(v.moov()->find("mvhd")->body, 96), 2u);

        // PCM sound runs of 8000 and 4002 bytes, each between two pictures.
        const Rebuilt p = rebuild(pattern(20000), {{"AVC(Vide)", {0, 100}}, {"AAC(soun)", {100, 8000}},
                                                   {"AVC(Vide)", {8100, 100}}, {"AAC(soun)", {8200, 4002}}},
                                  [](ThreadVideoRepair& e) { A::setPcm(e, true); });
        QVERIFY(p.parsed);
        const Atom* sstbl = p.moov()->all("trak")[1]->find("mdia/minf/stbl");
        // 20 bytes = 8-byte header + flags, a common sample size and a count, with no per-sample
        // table.
        QCOMPARE(sstbl->find("stsz")->size, quint64(20));
        QCOMPARE(be32At(sstbl->find("stsz")->body, 4), 4u);
        // With a common size of 4, 8000 bytes give 2000 samples and 4002 give 1000, the 2 spare
        // bytes not counted.
        QCOMPARE(be32At(sstbl->find("stsz")->body, 8), 2000u + 1000u);
        QCOMPARE(stscEntries(sstbl->find("stsc")), QList<quint64>({2000, 1000}));
    }

    void sampleDescriptions_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("written");
        // A 669-byte description is written; at 670 bytes, or when shorter than its own 8-byte
        // header, it is left out.
        QTest::newRow("669 bytes") << 669 << true;
        QTest::newRow("670 bytes") << 670 << false;
        QTest::newRow("shorter than its header") << 3 << false;
    }

    void sampleDescriptions()
    {
        QFETCH(int, size);
        QFETCH(bool, written);
        // For size 3 the fill is clamped to 0 and the truncate cuts the 8 header bytes down to 3.
        QByteArray stsd = be32(quint32(size)) + "stsd" + QByteArray(qMax(0, size - 8), '\x07');
        stsd.truncate(size);
        const Rebuilt r = rebuild(pattern(4000), {{"AVC(Vide)", {0, 100}}, {"AAC(soun)", {100, 100}}},
                                  [&](ThreadVideoRepair& e) { A::setStsd(e, stsd, stsd); });
        // Every atom's size adds up, whatever was left out.
        QVERIFY(r.parsed);
        QCOMPARE(r.moov()->all("trak").size(), 2);
        for (const Atom* t : r.moov()->all("trak"))
            QCOMPARE(t->find("mdia/minf/stbl/stsd") != nullptr, written);
    }

    void noPictureIsNoRepair_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::newRow("empty log") << "";
        // "D": a picture but an empty sample description; "A": sound only; "X": a picture that
        // runs past the end of the 4000-byte input.
        QTest::newRow("no sample description") << "D";
        QTest::newRow("sound only") << "A";
        QTest::newRow("every picture past the end") << "X";
    }

    void noPictureIsNoRepair()
    {
        QFETCH(QString, lines);
        QList<QPair<QString, QPair<quint64, quint64>>> l;
        if (lines == "A")
            l.append({"AAC(soun)", {0, 100}});
        if (lines == "X")
            l.append({"AVC(Vide)", {3900, 500}});
        if (lines == "D")
            l.append({"AVC(Vide)", {0, 100}});
        const Rebuilt r = rebuild(pattern(4000), l, [&](ThreadVideoRepair& e) {
            if (lines == "D")
                A::setStsd(e, QByteArray(), QByteArray());
        });
        QVERIFY(!r.success);
        QVERIFY(r.parsed);
        // Even a failed rebuild leaves an mdat: the 16-byte header, plus the 100 sample bytes for
        // "A" and "D".
        QCOMPARE(r.atoms[1].size, quint64(16 + (lines == "A" || lines == "D" ? 100 : 0)));
    }

    void headerSearch_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("found");
        QTest::newRow("moov at the end") << "mp4_h264_aacst.mp4" << "" << true;
        QTest::newRow("fast start") << "mp4_h264_aacst_faststart.mp4" << "" << true;
        QTest::newRow("unknown top-level atom") << "mp4_h264_aacst.mp4" << "junk" << true;
        QTest::newRow("moov removed") << "mp4_h264_aacst.mp4" << "cut" << false;
    }

    void headerSearch()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, damage);
        QFETCH(bool, found);
        REQUIRE_FIXTURES(fixture);
        const QString d = folder();
        const QString path = fixtures::copyTo(fixtures::path(fixture), d, "clip.mp4");
        QByteArray bytes = readFile(path);
        // The atom starts 4 bytes before its type code, at the size field.
        const int moov = bytes.indexOf("moov") - 4;
        if (damage == "junk")
            bytes.replace(bytes.indexOf("free"), 4, "junk");
        if (damage == "cut")
            bytes.remove(moov, int(ReadBE32(bytes.constData() + moov)));
        writeFile(path, bytes);
        ThreadVideoRepair engine;
        QStringList ranges;
        // A direct connection runs the lambda in the emitting thread at once, so every range is
        // recorded before searchMoov returns.
        connect(&engine, &ThreadVideoRepair::SetProgressBarRange, this,
                [&](ulong v) { ranges << QString::number(v); }, Qt::DirectConnection);
        A::open(engine, path, d + "/Repaired");
        const bool searched = A::searchMoov(engine);
        A::closeLog(engine);
        QCOMPARE(searched, found);
        // A file under 3 MiB is scanned with the smaller range.
        QCOMPARE(ranges.first(), QStringLiteral("50000"));
        if (damage == "junk" || damage == "cut")
            QCOMPARE(ranges.value(1), QStringLiteral("5000"));
        if (found) {
            // These values come from the fixture's header; the search stores them in the engine's
            // static fields.
            QCOMPARE(ThreadVideoRepair::MoovVideoTimescale, 15360u);
            QCOMPARE(ThreadVideoRepair::MoovFrameWidth, 320u);
            QCOMPARE(ThreadVideoRepair::MoovFrameHeight, 240u);
            QCOMPARE(ThreadVideoRepair::MoovSttsDelta, 512u);
            QCOMPARE(ThreadVideoRepair::MoovSoundTimescale, 48000u);
            QVERIFY(A::hasCtts(engine));
            QVERIFY(!A::pcm(engine));
            QVERIFY(ThreadVideoRepair::MoovSoundSampleSize > 0 && ThreadVideoRepair::MoovSoundSampleSize < 1000);
        }
    }

    void sampleHeaderIsFoundByTheByteScan()
    {
        // The sample's walk starts on the first atom's size field and ends
        // at once; the byte scans find the header and write the frame size.
        REQUIRE_FIXTURES("mov_h264_aacst_sample.mov");
        const QString d = folder();
        ThreadVideoRepair engine;
        const QString input = d + "/clip.mov";
        // A 1000-byte all-zero input; only the sample file is searched here.
        writeFile(input, QByteArray(1000, '\0'));
        A::open(engine, input, d + "/Repaired");
        bool found = false;
        // found reports whether a header was located; the return value reports that the search
        // itself ran.
        QVERIFY(A::searchReference(engine, fixtures::path("mov_h264_aacst_sample.mov"), &found));
        A::closeLog(engine);
        QVERIFY(found);
        QCOMPARE(ThreadVideoRepair::MoovFrameWidth, 320u);
        QCOMPARE(ThreadVideoRepair::MoovSttsDelta, 512u);
        const QByteArray log = readFile(A::logPath(engine));
        // The log writes the frame size as two lines ending in CR LF.
        QVERIFY(log.contains("FrameWidth = 320\r\nFrameHeight = 240\r\n"));
    }

    // ---- hostile input: a failure or a valid partial output, never a crash or a hang

    void hostileFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Deterministic pseudo-random bytes, so a failing row can be reproduced exactly.
        QByteArray random(300000, '\0');
        for (int i = 0; i < random.size(); ++i)
            random[i] = char((i * 2654435761u) >> 13);
        QTest::newRow("random bytes") << random;
        QTest::newRow("atom size 0") << (be32(0) + "ftyp" + QByteArray(100, '\0'));
        QTest::newRow("atom size 1") << (be32(1) + "ftyp" + be32(1) + "mdat" + QByteArray(100, '\0'));
        // Size 1 means a 64-bit size follows, here the largest possible value.
        QTest::newRow("mdat size 1 of 2^64-1") << (be32(1) + "mdat" + QByteArray(8, '\xFF') + unitBytes(600, 0x65, 0x88));
        QTest::newRow("size 0xFFFFFFFF") << (be32(0xFFFFFFFF) + "free" + be32(0xFFFFFFFF) + "moov");
        QTest::newRow("moov larger than the file") << (be32(8) + "free" + be32(0x7FFFFFFF) + "moov" + be32(108) + "mvhd" + QByteArray(200, '\0'));
        // The moov claims 5000 bytes but the file ends shortly after its first child.
        QTest::newRow("truncated moov") << (be32(16) + "ftypisom" + be32(0) + be32(5000) + "moov" + be32(108) + "mvhd" + be32(0) + "trak");
        // A 5-byte "ftyp" placed after a full media layout, followed by a second layout.
        QTest::newRow("ftyp later pointing back") << (makeLayout("I:596 A:300").bytes + be32(5) + "ftyp" + makeLayout("I:596").bytes);
        QTest::newRow("unit of 4 GiB") << (be32(8) + "wide" + be32(0) + "mdat" + be32(0xFFFFFFF0) + "\x65\x88" + QByteArray(50, '\0'));
        // A 100-byte moov followed by 100000 "trak" codes and a "vmhd", many candidates for a
        // scan.
        QByteArray traks = be32(8) + "wide" + be32(100) + "moov" + be32(108) + "mvhd" + QByteArray(100, '\0');
        for (int i = 0; i < 100000; ++i)
            traks += "trak";
        traks += "vmhd";
        QTest::newRow("many trak codes") << traks;
        QTest::newRow("empty") << QByteArray();
    }

    void hostileFiles()
    {
        QFETCH(QByteArray, bytes);
        const QString d = folder();
        const QString path = d + "/clip.mp4";
        writeFile(path, bytes);
        // Hashing before and after checks that repair never modifies its input file.
        const QByteArray hash = fixtures::sha1Of(path);
        QElapsedTimer clock;
        clock.start();
        const RepairRun r = RunRepair({path}, QString(), false, 120000);
        QVERIFY(r.finished);
        // The run must finish within 60 seconds of wall time as measured here.
        QVERIFY2(clock.elapsed() < 60000, "took too long");
        QCOMPARE(fixtures::sha1Of(path), hash);
        const int outcome = r.outcome("clip.mp4");
        // Hostile input may fail (0) or give a partial repair (1), never anything else.
        QVERIFY(outcome == 0 || outcome == 1);
        const QString out = d + "/Repaired/clip.mp4";
        if (QFileInfo::exists(out)) {
            QList<Atom> atoms;
            const QByteArray o = readFile(out);
            // The output may not grow beyond twice the input plus a million bytes.
            QVERIFY(o.size() < bytes.size() * 2 + 1000000);
            QVERIFY(ParseAtoms(o, 0, quint64(o.size()), atoms));
        }
        if (outcome == 1)
            QVERIFY(QFileInfo::exists(out));
    }

    void hostileSamples_data()
    {
        QTest::addColumn<QByteArray>("sample");
        QTest::newRow("random") << QByteArray(4000, '\x5A');
        QTest::newRow("starts with a type code") << (QByteArray("moov") + be32(108) + "mvhd" + QByteArray(100, '\0'));
        QTest::newRow("stsd of 4 GiB") << (be32(8) + "wide" + be32(400) + "moov" + be32(108) + "mvhd" + QByteArray(100, '\0')
                                          + be32(200) + "trak" + "vmhd" + be32(0xFFFFFFFF) + "stsd" + QByteArray(200, '\0'));
        QTest::newRow("moov larger than the sample") << (be32(8) + "wide" + be32(0xFFFFFFF0) + "moov" + be32(108) + "mvhd");
    }

    void hostileSamples()
    {
        QFETCH(QByteArray, sample);
        const QString d = folder();
        const QString path = d + "/clip.mp4";
        const QString samplePath = d + "/sample.mp4";
        writeFile(path, makeLayout("I:596 A:300 I:596 A:300 I:596").bytes);
        writeFile(samplePath, sample);
        const QByteArray hash = fixtures::sha1Of(samplePath);
        // Set only for this run and cleared before any check, so a failing check cannot leave it
        // set for later rows.
        ReferenceMode = true;
        const RepairRun r = RunRepair({path}, samplePath, true, 120000);
        ReferenceMode = false;
        QVERIFY(r.finished);
        QCOMPARE(fixtures::sha1Of(samplePath), hash);
        // The sample may make the repair fail, but the outcome must not be negative and the sample
        // must stay unchanged.
        QVERIFY(r.outcome("clip.mp4") >= 0);
        const QString out = d + "/Repaired/clip.mp4";
        if (QFileInfo::exists(out)) {
            QList<Atom> atoms;
            const QByteArray o = readFile(out);
            QVERIFY(ParseAtoms(o, 0, quint64(o.size()), atoms));
        }
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestMovScan)
#include "tst_movscan.moc"
