// AVI/DivX repair of small files built byte by byte: which chunks the walk
// takes, the header it writes, key-frame flags, the size limit, and hostile
// sizes.
#include "engine/ThreadVideoRepair.h"
#include "tests/avi/AviFiles.h"
#include "tests/support/EngineRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Sets the engine's AviOutputLimit field directly. The OpenDML and limit tests call it from
// RunRepair's setup callback, so that outputs of a few kilobytes already cross the limit.
struct ThreadVideoRepairTestAccess
{
    static void setOutputLimit(ThreadVideoRepair& e, quint64 limit) { e.AviOutputLimit = limit; }
};

namespace {

using avi::Chunk;

// A video chunk of stream 0 ("00dc") and an audio chunk of stream 1 ("01wb"). The seed makes each
// payload differ, so a chunk put in the wrong place changes the compared lists or bytes.
Chunk V(int size, int seed = 1) { return {"00dc", avi::payload(size, seed)}; }
Chunk A(int size, int seed = 2) { return {"01wb", avi::payload(size, seed)}; }

// Twenty interleaved pairs behind one leading audio chunk, so that the probe
// finds sound in the first tenth.
QList<Chunk> Interleaved(int pairs = 20)
{
    // Seed 100 for the lead and 200 + i for the later sound keeps every audio payload distinct
    // from the pictures, which use seeds 0 to 19.
    QList<Chunk> c = {A(40, 100)};
    for (int i = 0; i < pairs; ++i)
        c << V(150, i) << A(40, 200 + i);
    return c;
}

// The idx1 chunk a writer puts behind the movie list of `chunks`: offsets
// from the code "movi", every chunk a key frame.
QByteArray Idx1(const QList<Chunk>& chunks)
{
    QByteArray entries;
    // The first chunk begins 4 bytes past the code "movi". For example, A(40) is at 4 and the next
    // chunk at 4 + 8 + 40 = 52; an odd 101-byte chunk with its pad byte advances 8 + 101 + 1 =
    // 110.
    quint32 offset = 4;
    for (const Chunk& c : chunks) {
        // The entry carries the size the chunk header claims (declaredSize when set), while the
        // offset steps by the bytes actually written. In this way the index agrees with the
        // damaged header, not with the data.
        const quint32 size = c.declaredSize >= 0 ? quint32(c.declaredSize) : quint32(c.data.size());
        // Each entry is 16 bytes: code, flags 0x10 (the AVI key-frame flag), offset and size.
        entries += c.code + avi::le32(0x10) + avi::le32(offset) + avi::le32(size);
        offset += 8 + quint32(c.data.size()) + ((c.data.size() & 1) && c.pad ? 1 : 0);
    }
    return QByteArray("idx1") + avi::le32(quint32(entries.size())) + entries;
}

// Where chunk `k` of `chunks` begins in the file `bytes` built from them.
qsizetype ChunkAt(const QByteArray& bytes, const QList<Chunk>& chunks, int k)
{
    // This takes the first "movi" in the file, so chunk 0 starts just past those 4 bytes. Each
    // later chunk adds its 8-byte header, its data and a pad byte only when the size is odd and
    // pad is set.
    qsizetype at = bytes.indexOf("movi") + 4;
    for (int i = 0; i < k; ++i)
        at += 8 + chunks[i].data.size() + ((chunks[i].data.size() & 1) && chunks[i].pad ? 1 : 0);
    return at;
}

using CodeSizes = QList<QPair<QByteArray, quint32>>;

// Reduces input chunks to code and written size. A declaredSize is ignored here, so expectations
// always name the bytes a chunk really has.
CodeSizes Listed(const QList<Chunk>& chunks)
{
    CodeSizes out;
    for (const Chunk& c : chunks)
        out.append({c.code, quint32(c.data.size())});
    return out;
}

// The same pairs taken from a parsed output, so input and output lists compare directly.
CodeSizes Listed(const QList<avi::MovieChunk>& movie)
{
    CodeSizes out;
    for (const avi::MovieChunk& c : movie)
        out.append({c.code, c.size});
    return out;
}

CodeSizes Listed(const avi::Parsed& p)
{
    return Listed(p.movie);
}

// Turns a list into text such as "01wb:40 00dc:150", so a failing QCOMPARE prints both lists in
// readable form rather than only reporting that they differ.
QString Show(const CodeSizes& l)
{
    QStringList s;
    for (const auto& e : l)
        s << QString::fromLatin1(e.first) + ":" + QString::number(e.second);
    return s.join(' ');
}

} // namespace

// Required so that CodeSizes can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(CodeSizes)

class TestAviWalk : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    // Each placed file gets its own caseN folder. This way every run has a separate Repaired
    // folder and log, and a test can place the same bytes twice.
    int serial = 0;

    // Creates the next caseN folder inside the temporary directory and writes `bytes` there under
    // `name`, returning the full path.
    QString place(const QByteArray& bytes, const QString& name = QStringLiteral("clip.avi"))
    {
        const QString folder = tmp.filePath(QStringLiteral("case%1").arg(++serial));
        QDir().mkpath(folder);
        const QString p = folder + "/" + name;
        avi::writeAll(p, bytes);
        return p;
    }

    // The engine is expected to write into a "Repaired" folder beside the source, under the same
    // file name.
    static QString outputOf(const QString& src)
    {
        return QFileInfo(src).absolutePath() + "/Repaired/" + QFileInfo(src).fileName();
    }

private slots:
    // The files here are built by hand: their payloads have the shape of
    // media, not pictures a decoder takes, so the last check is left out.
    void initTestCase() { ThreadVideoRepair::SetPlaybackCheck(false); }
    // Clears the engine's shared state, such as the abort flag, before each test function and each
    // data row.
    void init() { ResetEngineState(); }

    void walk_data()
    {
        // Each row gives the damaged file, the code and size of every chunk the output must hold
        // in order, and the number of stream headers expected.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<CodeSizes>("expected");
        QTest::addColumn<int>("streams");

        {
            avi::Synthetic s;
            s.chunks = Interleaved();
            // An undamaged file must come out with the same chunks in the same order.
            QTest::newRow("whole file") << avi::build(s) << Listed(s.chunks) << 2;
        }
        {
            avi::Synthetic s;
            s.chunks = Interleaved();
            const QList<Chunk> expected = s.chunks;
            // The inserts shift later positions, so the three tiny chunks land scattered among the
            // pairs. The expected list is taken before inserting and so holds none of them.
            s.chunks.insert(3, V(2, 50));
            s.chunks.insert(6, V(16, 51));
            s.chunks.insert(9, A(18, 52));
            QTest::newRow("sizes 2, 16 and 18 left out") << avi::build(s) << Listed(expected) << 2;
        }
        {
            avi::Synthetic s;
            s.chunks = Interleaved();
            // Odd sizes with their pad bytes are kept at their sizes, 101 and 41.
            s.chunks.insert(5, V(101, 60));
            s.chunks.insert(8, A(41, 61));
            QTest::newRow("odd sizes") << avi::build(s) << Listed(s.chunks) << 2;
        }
        {
            avi::Synthetic s;
            s.chunks = Interleaved();
            Chunk odd = V(101, 62);
            // With no pad byte, the next chunk header starts right after the 101 bytes. The walk
            // must still find it and keep both chunks.
            odd.pad = false;
            s.chunks.insert(5, odd);
            QTest::newRow("odd size without pad byte") << avi::build(s) << Listed(s.chunks) << 2;
        }
        {
            avi::Synthetic s;
            s.chunks = Interleaved();
            // A 00dc chunk of size 0 is kept as 00dc:0 and still counts as a frame in walk().
            s.chunks.insert(4, V(0));
            QTest::newRow("empty chunk between chunks") << avi::build(s) << Listed(s.chunks) << 2;
        }
        {
            // ffmpeg's reserved index area: codes followed by zeros.
            avi::Synthetic s;
            s.chunks = Interleaved();
            // A JUNK chunk of declared size 40 holds 4 + 4 + 4 + 28 bytes, with a code inside.
            // After it comes "01wb" followed by zeros, which reads as a chunk header of size 0.
            // The expected list holds none of these.
            s.afterHeader = QByteArray("JUNK") + avi::le32(40) + avi::le32(4) + avi::le32(0) + QByteArray("00dc")
                            + QByteArray(28, '\0');
            s.afterHeader += QByteArray("01wb") + QByteArray(28, '\0');
            QTest::newRow("index placeholders") << avi::build(s) << Listed(s.chunks) << 2;
        }
        {
            avi::Synthetic s;
            s.chunks = Interleaved();
            const QList<Chunk> expected = s.chunks;
            // The header claims 600 bytes but only 300 follow before the file ends, so the chunk
            // is dropped.
            Chunk cut = V(300, 70);
            cut.declaredSize = 600;
            s.chunks << cut;
            QTest::newRow("chunk past the end") << avi::build(s) << Listed(expected) << 2;
        }
        {
            // The first key frame of a short recording can be a quarter of it.
            avi::Synthetic s;
            s.chunks = Interleaved();
            // A 2500-byte picture between ordinary chunks must be kept, even though it is large
            // next to the whole file.
            s.chunks.insert(10, V(2500, 71));
            QTest::newRow("a quarter of the file, followed by a chunk") << avi::build(s) << Listed(s.chunks) << 2;
        }
        {
            // Such a size followed by anything else is taken for damage.
            avi::Synthetic s;
            s.chunks = Interleaved();
            const QList<Chunk> expected = s.chunks;
            // 2516 bytes are written under a header that says 2500. The 16 zeros therefore sit
            // where the next header should be, and the big chunk is expected to be dropped while
            // every chunk behind it stays.
            Chunk big = V(2500, 71);
            big.data += QByteArray(16, '\0');
            big.declaredSize = 2500;
            s.chunks.insert(10, big);
            QTest::newRow("a quarter of the file, followed by zeros") << avi::build(s) << Listed(expected) << 2;
        }
        {
            // A second RIFF behind the first one's index, as files over 1 GiB have.
            avi::Synthetic s;
            // Interleaved(10) makes 21 chunks. The first index gives every entry offset 4, so only
            // its codes and sizes match the chunks.
            s.chunks = Interleaved(10);
            QByteArray idx;
            for (int i = 0; i < s.chunks.size(); ++i)
                idx += s.chunks[i].code + avi::le32(0x10) + avi::le32(4) + avi::le32(quint32(s.chunks[i].data.size()));
            QByteArray movi;
            QList<Chunk> more;
            for (int i = 0; i < 10; ++i)
                more << V(150, 300 + i) << A(40, 400 + i);
            for (const Chunk& c : more)
                movi += c.code + avi::le32(quint32(c.data.size())) + c.data;
            // The AVIX RIFF holds a movie list with 20 more chunks. Its sizes count the 4-byte
            // type code plus the contents, and the expected list is the 21 chunks of the first
            // RIFF followed by these 20.
            const QByteArray list = QByteArray("LIST") + avi::le32(quint32(4 + movi.size())) + "movi" + movi;
            s.trailer = QByteArray("idx1") + avi::le32(quint32(idx.size())) + idx + QByteArray("RIFF")
                        + avi::le32(quint32(4 + list.size())) + "AVIX" + list;
            QTest::newRow("second RIFF behind an index") << avi::build(s) << Listed(s.chunks + more) << 2;
        }
        {
            // An index whose own header is lost: its entries are no chunks.
            avi::Synthetic s;
            s.chunks = Interleaved();
            // With no "idx1" header, each 16-byte entry starts with a code followed by either 0 or
            // 0x10. An entry whose flags are 0x10 looks like a 16-byte chunk, yet the expected
            // list holds only the real chunks.
            for (int i = 0; i < 30; ++i)
                s.trailer += QByteArray(i % 2 ? "00dc" : "01wb") + avi::le32(i % 3 ? 0x10 : 0)
                             + avi::le32(quint32(4 + 100 * i)) + avi::le32(150);
            QTest::newRow("index entries") << avi::build(s) << Listed(s.chunks) << 2;
        }
        {
            // Index chunks and other streams' chunks hold codes and numbers.
            avi::Synthetic s;
            s.chunks = Interleaved();
            // The ix00 body, the 02tx chunk and the JUNK chunk each contain a stream code followed
            // by a size, just like a chunk header. The walk must neither keep these three chunks
            // nor take the codes inside them as chunks.
            QByteArray ix = avi::le32(0x00010002) + avi::le32(8) + QByteArray("00dc") + avi::le32(120)
                            + avi::le32(0) + avi::le32(0) + QByteArray(64, '\x81');
            s.chunks.insert(7, Chunk{"ix00", ix});
            s.chunks.insert(9, Chunk{"02tx", QByteArray("00dc") + avi::le32(100) + avi::payload(120, 5)});
            s.chunks.insert(11, Chunk{"JUNK", QByteArray("01wb") + avi::le32(60) + avi::payload(80, 6)});
            QList<Chunk> expected = s.chunks;
            // Removing from the highest position down keeps the lower positions 9 and 7 valid.
            expected.removeAt(11);
            expected.removeAt(9);
            expected.removeAt(7);
            QTest::newRow("index, junk and other streams") << avi::build(s) << Listed(expected) << 2;
        }
        {
            // The file's own index names a chunk whose header is damaged: it
            // stays, and so does the one before it.
            avi::Synthetic s;
            s.chunks = Interleaved();
            s.trailer = Idx1(s.chunks);
            QByteArray bytes = avi::build(s);
            // Overwrites the 8-byte header of chunk 7 with payload bytes. The file's idx1 still
            // names it, so it is expected at its original code and size.
            bytes.replace(ChunkAt(bytes, s.chunks, 7), 8, avi::payload(8, 80));
            QTest::newRow("own index: a damaged chunk header") << bytes << Listed(s.chunks) << 2;
        }
        {
            // A picture wiped to zeros, header and all, keeps its time.
            avi::Synthetic s;
            s.chunks = Interleaved();
            s.trailer = Idx1(s.chunks);
            QByteArray bytes = avi::build(s);
            // Chunk 9 is a 150-byte picture; its header and data become zeros. The expected entry
            // keeps 00dc at size 0, so the frame count and its place in time stay the same.
            bytes.replace(ChunkAt(bytes, s.chunks, 9), 8 + 150, QByteArray(8 + 150, '\0'));
            CodeSizes expected = Listed(s.chunks);
            expected[9].second = 0;
            QTest::newRow("own index: a zeroed picture") << bytes << expected << 2;
        }
        {
            // Bytes inserted inside a chunk: it keeps its size, and the walk
            // finds every chunk behind the inserted bytes, where the index no
            // longer points.
            avi::Synthetic s;
            s.chunks = Interleaved();
            s.trailer = Idx1(s.chunks);
            QByteArray bytes = avi::build(s);
            // 300 bytes go 100 bytes into the payload of chunk 11, a picture. Every later chunk
            // moves by 300, away from the offsets in idx1.
            bytes.insert(ChunkAt(bytes, s.chunks, 11) + 8 + 100, avi::payload(300, 81));
            QTest::newRow("own index: bytes inserted in a chunk") << bytes << Listed(s.chunks) << 2;
        }
        {
            // Sizes that fit nowhere: an entry of 0x7FFFFFFF, a movie list of
            // 0xFFFFFFFE, and an index listed backwards.
            avi::Synthetic s;
            s.chunks = Interleaved();
            s.trailer = Idx1(s.chunks);
            QByteArray bytes = avi::build(s);
            const qsizetype idx1 = bytes.indexOf("idx1");
            // idx1 + 8 skips the index header, 16 * 9 reaches entry 9, and + 12 is its size field.
            bytes.replace(idx1 + 8 + 16 * 9 + 12, 4, avi::le32(0x7FFFFFFF));
            // The 4 bytes before "movi" are the movie list's size field.
            bytes.replace(bytes.indexOf("movi") - 4, 4, avi::le32(0xFFFFFFFEu));
            QTest::newRow("own index: sizes past the file") << bytes << Listed(s.chunks) << 2;
            // Keeps everything up to the first entry, then appends the entries in reverse order.
            // The size damage made above is kept as well.
            QByteArray backwards = bytes.left(idx1 + 8);
            const int n = int(s.chunks.size());
            for (int i = n - 1; i >= 0; --i)
                backwards += bytes.mid(idx1 + 8 + 16 * i, 16);
            QTest::newRow("own index: listed backwards") << backwards << Listed(s.chunks) << 2;
        }
        {
            // No sound in the first tenth: one stream, but the sound is kept.
            avi::Synthetic s;
            // The 20 pictures come first, so no sound is found in the first tenth. The output has
            // a single stream header, but the ten audio chunks are still listed.
            for (int i = 0; i < 20; ++i)
                s.chunks << V(150, i);
            for (int i = 0; i < 10; ++i)
                s.chunks << A(40, 500 + i);
            QTest::newRow("sound only late") << avi::build(s) << Listed(s.chunks) << 1;
        }
        {
            avi::Synthetic s;
            // Stream 0 is the sound here. The output puts video first, so the expected list uses
            // the renumbered codes 00dc and 01wb.
            s.audioFirst = true;
            s.chunks << Chunk{"00wb", avi::payload(40, 1)};
            CodeSizes expected = {{"01wb", 40}};
            for (int i = 0; i < 20; ++i) {
                s.chunks << Chunk{"01dc", avi::payload(150, 10 + i)} << Chunk{"00wb", avi::payload(40, 40 + i)};
                expected << qMakePair(QByteArray("00dc"), 150u) << qMakePair(QByteArray("01wb"), 40u);
            }
            QTest::newRow("sound stream first") << avi::build(s) << expected << 2;
        }
        {
            avi::Synthetic s;
            // No audio stream at all; one stream header is expected.
            s.audio = false;
            for (int i = 0; i < 20; ++i)
                s.chunks << V(150, i);
            QTest::newRow("video only") << avi::build(s) << Listed(s.chunks) << 1;
        }
        {
            // Thousands of tiny chunks, logged as runs that the rebuild walks
            // again: zeros between them, odd sizes without pad bytes.
            avi::Synthetic s;
            s.chunks = Interleaved();
            QList<Chunk> expected = s.chunks;
            // The chunk kinds cycle: i % 3 gives V(1), A(3) or an empty picture, and every seventh
            // chunk has no pad byte. After every fifth chunk that has data, an 8-byte all-zero
            // header is added; it is not in the expected list.
            for (int i = 0; i < 5000; ++i) {
                Chunk c = i % 3 == 0 ? V(1, i) : i % 3 == 1 ? A(3, i) : V(0);
                c.pad = i % 7 != 0;
                s.chunks << c;
                expected << c;
                if (i % 5 == 0 && !c.data.isEmpty())
                    s.chunks << Chunk{QByteArray(4, '\0'), QByteArray()};
            }
            // A normal picture at the end checks that the walk gets through the tiny run and
            // reaches it.
            s.chunks << V(150, 9);
            expected << V(150, 9);
            QTest::newRow("runs of tiny chunks") << avi::build(s) << Listed(expected) << 2;
        }
    }

    // Repairs each row's file without a size limit, parses the AVI 1.0 output, and checks the
    // chunks, the stream headers, the index and the frame counts.
    void walk()
    {
        QFETCH(QByteArray, file);
        QFETCH(CodeSizes, expected);
        QFETCH(int, streams);
        const QString src = place(file);
        const RepairRun run = RunRepair({src});
        // Outcome 1 is the success case. failures() expects 0 and stopDuringTheWalk() expects -1.
        QCOMPARE(run.outcome("clip.avi"), 1);
        const avi::Parsed out = avi::parseFile(outputOf(src));
        QVERIFY2(out.ok, qPrintable(out.problem));
        QCOMPARE(Show(Listed(out)), Show(expected));
        QCOMPARE(int(out.streams), streams);
        QCOMPARE(out.headers.size(), streams);
        QCOMPARE(out.headers.first().type, QByteArray("vids"));
        // Every movie chunk needs exactly one index entry, and no entry may point at anything
        // other than its chunk.
        QCOMPARE(out.index.size(), out.movie.size());
        QCOMPARE(out.badIndexEntries(), 0);
        // Offsets step by the padded chunk size, from 4.
        quint64 offset = 4;
        for (int i = 0; i < out.index.size(); ++i) {
            QCOMPARE(quint64(out.index[i].offset), offset);
            // Odd sizes add a pad byte. For example, sizes 40 then 101 give offsets 4, 52 and 162.
            offset += 8 + out.index[i].size + (out.index[i].size & 1);
        }
        // Every expected chunk ending in "dc" counts as a frame, empty ones included. The total
        // frame count and the video header's length must both equal this count.
        int video = 0;
        for (const auto& e : expected)
            video += e.first.endsWith("dc") ? 1 : 0;
        QCOMPARE(int(out.totalFrames), video);
        QCOMPARE(int(out.headers.first().length), video);
        // The log lists each taken chunk of the damaged file: position and size.
        QVERIFY(QFileInfo(QFileInfo(src).absolutePath() + "/Repaired/logFile.txt").size() > 0);
    }

    // Checks the header the engine writes against a fixed byte string.
    void headerBytes()
    {
        // A fixed input gives a fixed header, byte for byte.
        avi::Synthetic s;
        // Four pairs plus the lead make 9 chunks. The odd 101-byte picture at position 2 adds a
        // padded chunk.
        s.chunks = Interleaved(4);
        s.trailer = QByteArray(4000, '\0'); // the header lies in the first tenth
        s.chunks.insert(2, V(101, 8));
        const QString src = place(avi::build(s));
        const RepairRun run = RunRepair({src});
        QCOMPARE(run.outcome("clip.avi"), 1);
        const QByteArray out = avi::readAll(outputOf(src));
        const QByteArray expected = QByteArray::fromHex(
            "52494646d6050000415649204c495354400100006864726c6176696838000000c2a2000000763100000000001001000005000000"
            "000000000200000000ab09004000000030000000000000000000000000000000000000004c495354820000007374726c73747268"
            "3800000076696473414243440000000000000000000000000100000019000000000000000500000000100000ffffffff00000000"
            "00000000400030007374726628000000280000004000000030000000010018004142434400240000000000000000000000000000"
            "000000007374726e06000000566964656f204c4953546a0000007374726c73747268380000006175647301000000000000000000"
            "00000000000001000000401f000000000000c800000000100000ffffffff01000000000000000000000073747266100000000100"
            "0100401f0000401f0000010008007374726e06000000417564696f204c495354da0300006d6f7669");
        // Only the bytes up to "movi" are compared. Comparing hex text makes a mismatch show where
        // the bytes differ.
        QCOMPARE(out.left(expected.size()).toHex(), expected.toHex());
        const avi::Parsed p = avi::parse(out);
        QVERIFY2(p.ok, qPrintable(p.problem));
        // Audio length in samples of one byte: 5 chunks of 40 bytes.
        QCOMPARE(p.headers.at(1).length, 200u);
    }

    // Each row gives a compression code, the picture payloads in order, and the index flags
    // expected for them: 16 for a key frame and 0 otherwise.
    void keyFrames_data()
    {
        QTest::addColumn<QByteArray>("compression");
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::addColumn<QList<quint32>>("flags");
        // The same 60 bytes follow each codec's leading bytes, so only those leading bytes differ
        // between frames.
        const QByteArray pad = avi::payload(60, 3);
        const QByteArray vol = QByteArray::fromHex("000001b0f5000001b50900000100000001200086c400");
        const QByteArray iVop = QByteArray::fromHex("000001b610"), pVop = QByteArray::fromHex("000001b650"),
                         bVop = QByteArray::fromHex("000001b690");
        QTest::newRow("MPEG-4 Visual") << QByteArray("XVID")
                                       << QList<QByteArray>{vol + iVop + pad, pVop + pad, bVop + pad, iVop + pad}
                                       << QList<quint32>{16, 0, 0, 16};
        QTest::newRow("DivX, lower case") << QByteArray("dx50") << QList<QByteArray>{pVop + pad, iVop + pad}
                                          << QList<quint32>{0, 16};
        const QByteArray sps = QByteArray::fromHex("0000000167640016acd9"), pps = QByteArray::fromHex("0000000168ebe3cb"),
                         idr = QByteArray::fromHex("000001658884"), slice = QByteArray::fromHex("00000141e2");
        QTest::newRow("H.264") << QByteArray("H264")
                               << QList<QByteArray>{sps + pps + idr + pad, slice + pad, slice + pad, idr + pad}
                               << QList<quint32>{16, 0, 0, 16};
        // Every Motion JPEG frame is expected to be a key frame.
        QTest::newRow("Motion JPEG") << QByteArray("MJPG")
                                     << QList<QByteArray>{"\xff\xd8" + pad, "\xff\xd8" + pad, "\xff\xd8" + pad}
                                     << QList<quint32>{16, 16, 16};
        QList<QByteArray> many;
        QList<quint32> rule;
        // With a codec the engine does not recognise, frames 1 and 1025 carry the flag. That is
        // the first frame and every 1024th one after it.
        for (int i = 1; i <= 1100; ++i) {
            many << avi::payload(10, i);
            rule << ((i == 1 || i == 1025) ? 16 : 0);
        }
        QTest::newRow("other codec: every 1024th") << QByteArray("ABCD") << many << rule;
    }

    // Builds one stream of frames between two audio chunks and checks the flag the output index
    // gives each entry.
    void keyFrames()
    {
        QFETCH(QByteArray, compression);
        QFETCH(QList<QByteArray>, frames);
        QFETCH(QList<quint32>, flags);
        avi::Synthetic s;
        s.compression = compression;
        s.chunks << A(40, 1);
        for (int i = 0; i < frames.size(); ++i)
            s.chunks << Chunk{"00dc", frames[i]};
        s.chunks << A(40, 2);
        s.trailer = QByteArray(4000, '\0'); // room for the header in the first tenth
        const QString src = place(avi::build(s));
        QCOMPARE(RunRepair({src}).outcome("clip.avi"), 1);
        const avi::Parsed out = avi::parseFile(outputOf(src));
        QList<quint32> video;
        for (const avi::IndexEntry& e : out.index) {
            // Audio entries must always be flagged 16, whatever the codec.
            if (e.code == "01wb")
                QCOMPARE(e.flags, 16u);
            else
                video << e.flags;
        }
        // Only the first frames.size() video flags are compared with the row's list.
        QCOMPARE(video.mid(0, frames.size()), flags.mid(0, frames.size()));
    }

    // The limits are byte counts smaller than the plain output, so each row has to spread across
    // several RIFFs.
    void openDml_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("limit");
        {
            avi::Synthetic s;
            s.chunks = Interleaved();
            QTest::newRow("two streams") << avi::build(s) << 2500;
            QTest::newRow("two streams, small RIFFs") << avi::build(s) << 1400;
        }
        {
            avi::Synthetic s;
            s.chunks = Interleaved();
            s.chunks.insert(5, V(101, 60));
            s.chunks.insert(8, A(41, 61));
            s.chunks.insert(11, V(0));
            QTest::newRow("odd and empty chunks") << avi::build(s) << 2000;
        }
        {
            avi::Synthetic s;
            s.audio = false;
            for (int i = 0; i < 30; ++i)
                s.chunks << V(150, i);
            QTest::newRow("video only") << avi::build(s) << 1800;
        }
    }

    void openDml()
    {
        // Past the limit the output goes on in further RIFFs, each with its
        // own indexes, and keeps every chunk.
        QFETCH(QByteArray, file);
        QFETCH(int, limit);
        const QString src = place(file);
        // The callback runs on the engine before the repair, lowering its output limit to the
        // row's value.
        const RepairRun run = RunRepair({src}, QString(), false, 60000, [limit](ThreadVideoRepair& e) {
            ThreadVideoRepairTestAccess::setOutputLimit(e, quint64(limit));
        });
        QCOMPARE(run.outcome("clip.avi"), 1);
        const QByteArray bytes = avi::readAll(outputOf(src));
        const avi::OdmlFile out = avi::parseOdml(bytes);
        QVERIFY2(out.ok, qPrintable(out.problem));
        // At least two RIFFs, and no RIFF's size field above the limit.
        QVERIFY(out.riffTypes.size() >= 2);
        for (quint32 size : out.riffSizes)
            QVERIFY2(size <= quint32(limit), qPrintable(QString::number(size)));

        // What the same file gives without the limit, as AVI 1.0.
        const QString plainSrc = place(file);
        QCOMPARE(RunRepair({plainSrc}).outcome("clip.avi"), 1);
        const avi::Parsed plain = avi::parseFile(outputOf(plainSrc));
        QVERIFY2(plain.ok, qPrintable(plain.problem));
        QCOMPARE(Show(Listed(out.movie)), Show(Listed(plain)));
        // Chunks keep their place in the file's order and their key flags.
        for (int i = 0; i < plain.index.size(); ++i)
            QCOMPARE(out.keyFlags.at(i), plain.index.at(i).flags & 0x10);
        int video = 0;
        for (const avi::MovieChunk& c : out.movie)
            video += c.code.endsWith("dc") ? 1 : 0;
        // The dmlh header counts the frames of all RIFFs, while avih counts only the frames in the
        // first RIFF.
        QCOMPARE(int(out.dmlhFrames), video);
        int firstRiffVideo = 0;
        for (int i = 0; i < out.firstRiffChunks; ++i)
            firstRiffVideo += out.movie.at(i).code.endsWith("dc") ? 1 : 0;
        QCOMPARE(int(out.avihFrames), firstRiffVideo);
        QCOMPARE(out.headers.size(), plain.headers.size());
        // Stream lengths and formats must match the plain output.
        for (int i = 0; i < plain.headers.size(); ++i) {
            QCOMPARE(out.headers.at(i).length, plain.headers.at(i).length);
            QCOMPARE(out.headers.at(i).format, plain.headers.at(i).format);
        }
        // Nothing is said about chunks left out: none are.
        const QByteArray log = avi::readAll(QFileInfo(src).absolutePath() + "/Repaired/logFile.txt");
        QVERIFY(!log.contains("left out"));
        // The split output stays one file beside the log, with no extra files left behind.
        QCOMPARE(QDir(QFileInfo(src).absolutePath() + "/Repaired").entryList(QDir::Files),
                 QStringList({"clip.avi", "logFile.txt"}));
    }

    // Repairs the same file with no limit, then twice more with a limit just fitting the plain
    // output and one byte below it.
    void plainBelowTheLimit()
    {
        // An output that just fits stays AVI 1.0, byte for byte; one byte
        // less and it becomes OpenDML.
        avi::Synthetic s;
        s.chunks = Interleaved();
        const QByteArray file = avi::build(s);
        const QString plainSrc = place(file);
        QCOMPARE(RunRepair({plainSrc}).outcome("clip.avi"), 1);
        const QByteArray plain = avi::readAll(outputOf(plainSrc));
        for (int less : {0, 1}) {
            const QString src = place(file);
            // The RIFF size field leaves out its own 8-byte header. For example, a 1000-byte plain
            // output has a size of 992: a limit of 992 keeps it AVI 1.0, and 991 forces OpenDML.
            const quint64 limit = quint64(plain.size()) - 8 - quint64(less);
            const RepairRun run = RunRepair({src}, QString(), false, 60000, [limit](ThreadVideoRepair& e) {
                ThreadVideoRepairTestAccess::setOutputLimit(e, limit);
            });
            QCOMPARE(run.outcome("clip.avi"), 1);
            const QByteArray out = avi::readAll(outputOf(src));
            if (less == 0) {
                QVERIFY(out == plain);
            } else {
                const avi::OdmlFile odml = avi::parseOdml(out);
                QVERIFY2(odml.ok, qPrintable(odml.problem));
                // The OpenDML output must still hold one chunk for each input chunk.
                QCOMPARE(odml.movie.size(), qsizetype(s.chunks.size()));
            }
        }
    }

    // A 3000-byte picture cannot fit in any RIFF of at most 2500 bytes.
    void chunkLargerThanTheLimitFails()
    {
        // A chunk that no RIFF can hold is left out; the file then is not
        // repaired, and what was written stays.
        avi::Synthetic s;
        s.chunks = Interleaved();
        s.chunks.insert(9, V(3000, 77));
        const QString src = place(avi::build(s));
        const RepairRun run = RunRepair({src}, QString(), false, 60000, [](ThreadVideoRepair& e) {
            ThreadVideoRepairTestAccess::setOutputLimit(e, 2500);
        });
        int count = 0;
        // The outcome is 0 and count must come back as 1. Unlike failures(), the output file
        // written before the chunk is not removed.
        QCOMPARE(run.outcome("clip.avi", &count), 0);
        QCOMPARE(count, 1);
        QVERIFY(QFileInfo::exists(outputOf(src)));
        QCOMPARE(QDir(QFileInfo(src).absolutePath() + "/Repaired").entryList(QDir::Files),
                 QStringList({"clip.avi", "logFile.txt"}));
    }

    // Each row is a file the engine must refuse, producing no output file.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("file");
        avi::Synthetic base;
        base.chunks = Interleaved();
        {
            avi::Synthetic s = base;
            // Renaming every picture code to "00xx" leaves only sound chunks.
            for (Chunk& c : s.chunks)
                if (c.code == "00dc")
                    c.code = "00xx";
            QTest::newRow("sound without pictures") << avi::build(s);
        }
        {
            avi::Synthetic s = base;
            s.chunks.clear();
            s.afterHeader = QByteArray(4000, '\0');
            QTest::newRow("header only") << avi::build(s);
        }
        {
            avi::Synthetic s = base;
            // A video format of 20 bytes is below the size the engine accepts.
            s.videoFormatSize = 20;
            QTest::newRow("video format too small") << avi::build(s);
        }
        {
            avi::Synthetic s = base;
            // Every picture is emptied, so 00dc chunks of size 0 remain next to the sound.
            for (Chunk& c : s.chunks)
                if (c.code == "00dc")
                    c.data.clear();
            s.afterHeader = QByteArray(3000, '\0');
            QTest::newRow("empty frames only") << avi::build(s);
        }
        QByteArray noHeader = avi::build(base);
        // QByteArray::replace changes every "strl", so no stream list can be found.
        noHeader.replace("strl", "xxxx");
        QTest::newRow("no stream header") << noHeader;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte") << QByteArray("R");
    }

    // A refused file gets outcome 0, no output file, and only the log in Repaired.
    void failures()
    {
        QFETCH(QByteArray, file);
        const QString src = place(file);
        const RepairRun run = RunRepair({src});
        int count = 0;
        QCOMPARE(run.outcome("clip.avi", &count), 0);
        QCOMPARE(count, 1);
        QVERIFY(!QFileInfo::exists(outputOf(src)));
        QCOMPARE(QDir(QFileInfo(src).absolutePath() + "/Repaired").entryList(QDir::Files), QStringList{"logFile.txt"});
    }

    void hostileSizes_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Each of the 5 sizes is written into each of the 6 places, which gives 30 rows.
        const quint32 sizes[] = {0, 1, 0xFFFFFFF0u, 0x7FFFFFFFu, 0xFFFFFFFFu};
        for (quint32 size : sizes) {
            for (const char* where : {"chunk", "video strf", "audio strf", "strh", "index entry", "index"}) {
                avi::Synthetic s;
                s.chunks = Interleaved();
                QByteArray bytes;
                if (QByteArray(where).startsWith("index")) {
                    s.trailer = Idx1(s.chunks);
                    bytes = avi::build(s);
                    const qsizetype idx1 = bytes.indexOf("idx1");
                    if (QByteArray(where) == "index") {
                        // idx1 + 4 is the index's own size field.
                        bytes.replace(idx1 + 4, 4, avi::le32(size));
                    } else {
                        // Entry 5's offset field is at + 8 and entry 8's size field is at + 12.
                        bytes.replace(idx1 + 8 + 16 * 5 + 8, 4, avi::le32(size)); // an offset
                        bytes.replace(idx1 + 8 + 16 * 8 + 12, 4, avi::le32(size)); // a size
                    }
                } else if (QByteArray(where) == "chunk") {
                    // Only the size in the two chunk headers changes; the bytes written stay as
                    // they are.
                    s.chunks[5].declaredSize = size;
                    s.chunks[8].declaredSize = size;
                    bytes = avi::build(s);
                } else {
                    bytes = avi::build(s);
                    const QByteArray key = QByteArray(where) == "strh" ? QByteArray("strh") : QByteArray("strf");
                    // The first "strf" belongs to the video stream. For "audio strf", the search
                    // goes on past it to the second one.
                    int at = bytes.indexOf(key);
                    if (QByteArray(where) == "audio strf")
                        at = bytes.indexOf(key, at + 4);
                    // at + 4 is the size field that follows the code.
                    bytes.replace(at + 4, 4, avi::le32(size));
                }
                // Row names carry the size in hex, for example "index ffffffff".
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(where).arg(size, 0, 16))) << bytes;
            }
        }
        avi::Synthetic s;
        s.chunks = Interleaved();
        QByteArray bytes = avi::build(s);
        QTest::newRow("cut in a chunk header") << bytes.left(bytes.size() - 45);
        QTest::newRow("cut in the header") << bytes.left(300);
        QByteArray codes;
        // 4000 pseudo chunk headers, each with a size from 0 to 6, behind the start of a real
        // header.
        for (int i = 0; i < 4000; ++i)
            codes += QByteArray(i % 2 ? "00dc" : "01wb") + avi::le32(quint32(i % 7));
        QTest::newRow("codes everywhere") << bytes.left(400) + codes;
        // The well-known linear congruential generator, taking its top byte, fills 200000 bytes
        // the same way on every run, so a failing row can be repeated.
        QByteArray noise(200000, '\0');
        quint32 x = 7;
        for (char& c : noise) {
            x = x * 1664525u + 1013904223u;
            c = char(x >> 24);
        }
        QTest::newRow("noise behind a header") << bytes.left(420) + noise;
        {
            // An index of 50000 entries pointing anywhere, each tenth at a
            // real chunk: the index is consulted, never trusted blindly.
            avi::Synthetic t;
            t.chunks = Interleaved();
            const QByteArray real = Idx1(t.chunks);
            QByteArray entries;
            for (int i = 0; i < 50000; ++i) {
                // x carries on from the noise loop. Every tenth entry copies a real entry, cycling
                // through the 41 chunks; the rest use offsets below 6000 and sizes below 300.
                x = x * 1664525u + 1013904223u;
                if (i % 10 == 0)
                    entries += real.mid(8 + 16 * ((i / 10) % t.chunks.size()), 16);
                else
                    entries += QByteArray(i % 3 ? "00dc" : "01wb") + avi::le32(0x10) + avi::le32(x % 6000)
                               + avi::le32((x >> 8) % 300);
            }
            t.trailer = QByteArray("idx1") + avi::le32(quint32(entries.size())) + entries;
            QTest::newRow("index pointing anywhere") << avi::build(t);
        }
    }

    // Each hostile file must end in exactly one outcome. If it succeeds, the output must parse,
    // its index must match its chunks, and it may exceed the input by less than 4096 bytes.
    // Otherwise no output file may exist.
    void hostileSizes()
    {
        // A failure or a sound partial output: never a crash, a hang or a
        // huge allocation.
        QFETCH(QByteArray, file);
        const QString src = place(file);
        // The last argument is the same 60000 that the other limit tests pass to RunRepair.
        const RepairRun run = RunRepair({src}, QString(), false, 60000);
        QVERIFY(run.finished);
        int count = 0;
        const int outcome = run.outcome("clip.avi", &count);
        QCOMPARE(count, 1);
        if (outcome == 1) {
            const avi::Parsed out = avi::parseFile(outputOf(src));
            QVERIFY2(out.ok, qPrintable(out.problem));
            QCOMPARE(out.badIndexEntries(), 0);
            QVERIFY(QFileInfo(outputOf(src)).size() < file.size() + 4096);
        } else {
            QVERIFY(!QFileInfo::exists(outputOf(src)));
        }
    }

    void stopDuringTheWalk()
    {
        // Stopped once the walk has begun: no outcome, the partial output stays.
        avi::Synthetic s;
        s.chunks = Interleaved();
        const QByteArray bytes = avi::build(s);
        const QString src = place(bytes);
        // The handler runs on the engine's own thread because of the direct connection. A progress
        // range equal to the input size sets AbortRequested.
        const RepairRun run = RunRepair({src}, QString(), false, 60000, [&bytes](ThreadVideoRepair& e) {
            QObject::connect(&e, &ThreadVideoRepair::SetProgressBarRange, &e, [&bytes](ulong range) {
                if (range == ulong(bytes.size()))
                    AbortRequested = true;
            }, Qt::DirectConnection);
        });
        QVERIFY(run.finished);
        // An aborted run gives outcome -1, and its last reported line is ProcessAborted().
        QCOMPARE(run.outcome("clip.avi"), -1);
        QCOMPARE(run.lines.last(), QStringLiteral("ProcessAborted()"));
        // abortAfterRun must come back false.
        QVERIFY(!run.abortAfterRun);
        const QStringList left = QDir(QFileInfo(src).absolutePath() + "/Repaired").entryList(QDir::Files);
        // No file whose name contains "Index" may remain in Repaired.
        QVERIFY(!left.join(' ').contains("Index"));
    }

    void sampleGivesTheHeader()
    {
        // The damaged file's own header is gone; the sample's is used, and
        // every count and chunk comes from the damaged file.
        avi::Synthetic s;
        s.chunks = Interleaved();
        QByteArray damaged = avi::build(s);
        // movi - 8 is where the "LIST" code of the movie list starts. Zeroing everything before it
        // wipes the whole header but keeps the list's header and chunks.
        const int movi = damaged.indexOf("movi");
        damaged.replace(0, movi - 8, QByteArray(movi - 8, '\0'));
        // The first picture is an intra picture, as the sample's codec says.
        s.chunks[1].data.replace(0, 5, QByteArray::fromHex("000001b610"));
        damaged = avi::build(s);
        damaged.replace(0, movi - 8, QByteArray(movi - 8, '\0'));
        avi::Synthetic other;
        other.compression = "XVID";
        // The sample has a different number of chunks (61) and the codec XVID. Only its header may
        // carry over into the output.
        other.chunks = Interleaved(30);
        const QString src = place(damaged);
        const QString sample = place(avi::build(other), "sample.avi");
        const RepairRun run = RunRepair({src}, sample, true);
        QCOMPARE(run.outcome("clip.avi"), 1);
        const avi::Parsed out = avi::parseFile(outputOf(src));
        QVERIFY2(out.ok, qPrintable(out.problem));
        QCOMPARE(out.headers.first().handler, QByteArray("XVID"));
        QCOMPARE(Show(Listed(out)), Show(Listed(s.chunks)));
        // The frame count comes from the damaged file's 20 pictures, not the sample's 30.
        QCOMPARE(out.totalFrames, 20u);
        // Unchanged sample and no output written over it.
        QCOMPARE(avi::readAll(sample), avi::build(other));
        // The sample is read but gets no outcome and no output of its own.
        QCOMPARE(run.outcome("sample.avi"), -1);
    }
};

QTEST_GUILESS_MAIN(TestAviWalk)
#include "tst_aviwalk.moc"
