// Matroska/WebM repair on hand-made files: the EBML helpers, the element
// search, the cluster scan and the output layout, and hostile sizes.
#include "engine/ThreadVideoRepair.h"
#include "tests/mkv/MkvTestUtil.h"
#include "tests/support/EngineRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

struct ThreadVideoRepairTestAccess
{
    static void vint(const QString& path, quint64 pos, quint32& length, quint64& value, bool& unknown)
    {
        MediaReader r;
        r.open(path);
        const auto v = ThreadVideoRepair::ReadEbmlVint(r, pos);
        length = v.length;
        value = v.value;
        unknown = v.unknown;
    }
    static quint64 bytesToUInt(const uchar* b, quint32 count) { return ThreadVideoRepair::BytesToUInt(b, count); }
    // Repairs `path`, writing the working log to `writtenLog` and reading it
    // back from `readLog`.
    static int repairWithLog(const QString& path, const QString& writtenLog, const QString& readLog)
    {
        ThreadVideoRepair e;
        const QFileInfo info(path);
        e.InputStream.open(path);
        e.InputFileSize = e.FileSize = e.InputStream.size();
        e.FileName = info.fileName();
        e.SourcePath = path;
        e.RepairedFolderPath = info.absolutePath() + QStringLiteral("/Repaired");
        QDir().mkpath(e.RepairedFolderPath);
        e.LogHandle = platform::CreateAlways(writtenLog);
        e.LogPath = readLog;
        const int outcome = e.RepairMkv() ? 1 : 0;
        e.CloseLog();
        return outcome;
    }
};

using namespace mkvt;

namespace {

constexpr quint32 Cluster = 0x1F43B675, Info = 0x1549A966, Tracks = 0x1654AE6B;

// Pads a file to exactly `size` bytes with a Void after the Tracks.
QByteArray padded(FileParts parts, int size)
{
    parts.afterTracks.clear();
    const int bare = makeFile(parts).size();
    parts.afterTracks = voidElement(qMax(9, size - bare));
    return makeFile(parts);
}

QByteArray standardFile(bool crc = false)
{
    FileParts p;
    p.clusters = tenClusters(crc);
    return padded(p, 120000);
}

} // namespace

class TestMkvStructure : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    int serial = 0;

    // Writes `bytes` as a fresh damaged file in its own folder.
    QString place(const QByteArray& bytes, const QString& name = QStringLiteral("clip.mkv"))
    {
        const QString folder = tmp.filePath(QString::number(++serial));
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name;
        writeFile(path, bytes);
        return path;
    }
    static QString outputOf(const QString& path)
    {
        const QFileInfo i(path);
        return i.absolutePath() + QStringLiteral("/Repaired/") + i.fileName();
    }
    // Repairs and checks what every output must hold: mkvinfo reads it whole,
    // the segment size is the rest of the file, the seek head points at the
    // Info and the Tracks.
    QByteArray repairOk(const QString& path, const QString& sample = QString())
    {
        const RepairRun r = RunRepair({path}, sample, !sample.isEmpty(), 60000);
        const QString name = QFileInfo(path).fileName();
        [&] { QCOMPARE(r.outcome(name), 1); }();
        const QString out = outputOf(path);
        const QByteArray b = readFile(out);
        const QList<Element> top = mkvt::children(b, 0, b.size());
        [&] {
            QVERIFY(top.size() == 2);
            QCOMPARE(top[1].id, quint32(0x18538067));
            QCOMPARE(top[1].sizeLength, 8);
            QCOMPARE(top[1].end(), qint64(b.size()));
            const QList<Element> seg = topLevel(b);
            const Element info = find(seg, Info), tracks = find(seg, Tracks), seek = find(seg, 0x114D9B74);
            QVERIFY(info.id && tracks.id && seek.id);
            QCOMPARE(info.pos - top[1].dataPos, qint64(229));
            const QByteArray seeks = b.mid(int(seek.dataPos), int(seek.size));
            QByteArray pos2;
            const qint64 rel = tracks.pos - top[1].dataPos;
            pos2 += char(uchar(rel >> 8));
            pos2 += char(uchar(rel));
            QVERIFY(seeks.contains(QByteArray::fromHex("53AB841654AE6B53AC82") + pos2));
            if (mkvinfoAvailable()) {
                QString messages;
                QVERIFY2(mkvinfoParses(out, nullptr, &messages), qPrintable(messages));
            }
        }();
        return b;
    }

private slots:
    // The files here are built by hand: their payloads have the shape of
    // media, not pictures a decoder takes, so the last check is left out.
    void initTestCase() { ThreadVideoRepair::SetPlaybackCheck(false); }
    void init() { ResetEngineState(); }

    void readEbmlVint_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("length");
        QTest::addColumn<quint64>("value");
        QTest::addColumn<bool>("unknown");
        QTest::newRow("one byte") << QByteArray::fromHex("81") << 0 << 1 << quint64(1) << false;
        QTest::newRow("one byte zero") << QByteArray::fromHex("80") << 0 << 1 << quint64(0) << false;
        QTest::newRow("one byte 126") << QByteArray::fromHex("FE") << 0 << 1 << quint64(126) << false;
        QTest::newRow("one byte unknown") << QByteArray::fromHex("FF") << 0 << 1 << quint64(127) << true;
        QTest::newRow("two bytes") << QByteArray::fromHex("401D") << 0 << 2 << quint64(29) << false;
        QTest::newRow("four bytes") << QByteArray::fromHex("10ABCDEF") << 0 << 4 << quint64(0xABCDEF) << false;
        QTest::newRow("five bytes") << QByteArray::fromHex("0812345678") << 0 << 5 << quint64(0x12345678) << false;
        QTest::newRow("01 00 00 00 form") << QByteArray::fromHex("0100000012345678") << 0 << 8 << quint64(0x12345678) << false;
        QTest::newRow("above 32 bits") << QByteArray::fromHex("0100000112345678") << 0 << 8 << quint64(0x112345678) << false;
        QTest::newRow("2^56 - 2") << QByteArray::fromHex("01FFFFFFFFFFFFFE") << 0 << 8 << ((quint64(1) << 56) - 2) << false;
        QTest::newRow("eight bytes unknown") << QByteArray::fromHex("01FFFFFFFFFFFFFF") << 0 << 8 << ((quint64(1) << 56) - 1) << true;
        QTest::newRow("first byte 0") << QByteArray::fromHex("0000000000000000FF") << 0 << 0 << quint64(0) << false;
        QTest::newRow("cut off by the end") << QByteArray::fromHex("AA10AB") << 1 << 0 << quint64(0) << false;
        QTest::newRow("past the end") << QByteArray::fromHex("81") << 5 << 0 << quint64(0) << false;
        QTest::newRow("at an offset") << QByteArray::fromHex("00004081") << 2 << 2 << quint64(0x81) << false;
    }

    void readEbmlVint()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, pos);
        QFETCH(int, length);
        QFETCH(quint64, value);
        QFETCH(bool, unknown);
        const QString path = place(bytes, QStringLiteral("vint.bin"));
        quint32 l = 99;
        quint64 v = 99;
        bool u = false;
        ThreadVideoRepairTestAccess::vint(path, quint64(pos), l, v, u);
        QCOMPARE(int(l), length);
        if (length) {
            QCOMPARE(v, value);
            QCOMPARE(u, unknown);
        }
    }

    void bytesToUInt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<quint64>("value");
        QTest::newRow("null") << QByteArray() << 4 << quint64(0);
        QTest::newRow("count 0") << QByteArray::fromHex("FF") << 0 << quint64(0);
        QTest::newRow("one") << QByteArray::fromHex("7F") << 1 << quint64(127);
        QTest::newRow("two") << QByteArray::fromHex("2328") << 2 << quint64(9000);
        QTest::newRow("four") << QByteArray::fromHex("01020304") << 4 << quint64(0x01020304);
        QTest::newRow("eight") << QByteArray::fromHex("0102030405060708") << 8 << quint64(0x0102030405060708);
        QTest::newRow("nine") << QByteArray::fromHex("010203040506070809") << 9 << quint64(0);
    }

    void bytesToUInt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QFETCH(quint64, value);
        const uchar* p = bytes.isEmpty() ? nullptr : reinterpret_cast<const uchar*>(bytes.constData());
        QCOMPARE(ThreadVideoRepairTestAccess::bytesToUInt(p, quint32(count)), value);
    }

    // The real Info and Tracks are taken, not their IDs inside the seek head;
    // the 8-byte Duration becomes a 4-byte one counted as 7 bytes; the Tracks
    // are copied whole; the clusters in order.
    void seekHeadAndEightByteDuration()
    {
        FileParts p;
        p.clusters = tenClusters();
        p.infoExtra = element(0x7BA9, "title after the duration");
        const QByteArray in = padded(p, 120000);
        const QByteArray out = repairOk(place(in));
        const QList<Element> seg = topLevel(out), inSeg = topLevel(in);
        const Element info = find(seg, Info), inInfo = find(inSeg, Info);
        const QList<Element> kids = mkvt::children(out, info.dataPos, info.end());
        const Element d = find(kids, 0x4489);
        QCOMPARE(d.size, qint64(4));
        QCOMPARE(info.sizeLength, 8);
        QCOMPARE(info.size, inInfo.size - 4); // 8-byte float became 4 bytes
        QVERIFY(out.mid(int(info.dataPos), int(info.size)).contains("title after the duration"));
        QVERIFY(out.mid(int(info.dataPos), int(info.size)).contains("handmade"));
        const Element t = find(seg, Tracks), inT = find(inSeg, Tracks);
        QCOMPARE(out.mid(int(t.pos), int(t.end() - t.pos)), in.mid(int(inT.pos), int(inT.end() - inT.pos)));
        QCOMPARE(count(seg, Cluster), 10);
        const QList<ClusterSpan> a = clusters(in), b = clusters(out);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(out.mid(int(b[i].start), int(b[i].end - b[i].start)), in.mid(int(a[i].start), int(a[i].end - a[i].start)));
    }

    // The duration reaches to the end of the last cluster's last block.
    void duration_data()
    {
        QTest::addColumn<QList<QByteArray>>("clusterList");
        QTest::addColumn<double>("expected");
        QTest::newRow("ten clusters, 0 to 9000, blocks to 960") << tenClusters() << 9960.0;
        QList<QByteArray> grouped = tenClusters();
        grouped[9] = cluster(9000, simpleBlock(1, 0, QByteArray(100, 'x')) + blockGroup(1, 500, QByteArray(100, 'y'), 40));
        QTest::newRow("last block with a BlockDuration") << grouped << 9540.0;
        QList<QByteArray> late = tenClusters();
        for (QByteArray& c : late)
            c = cluster(quint64(&c - &late[0]) * 1000 + 5000, simpleBlock(1, 0, QByteArray(100, 'z')) + simpleBlock(1, 700, QByteArray(100, 'z')));
        QTest::newRow("first cluster at 5000") << late << 9700.0;
        QTest::newRow("one cluster") << QList<QByteArray>{tenClusters().first()} << 960.0;
        QList<QByteArray> reordered = tenClusters();
        reordered[9] = cluster(9000, simpleBlock(1, 800, QByteArray(100, 'x')) + simpleBlock(1, 300, QByteArray(100, 'y')));
        QTest::newRow("blocks out of order in the last cluster") << reordered << 9800.0;
    }

    void duration()
    {
        QFETCH(QList<QByteArray>, clusterList);
        QFETCH(double, expected);
        FileParts p;
        p.clusters = clusterList;
        const QByteArray out = repairOk(place(padded(p, 120000)));
        QCOMPARE(infoDuration(out), expected);
    }

    // ffmpeg writes a CRC-32 first in every cluster and in the Info.
    void crcElements()
    {
        FileParts p;
        p.clusters = tenClusters(true);
        p.infoCrc = true;
        QByteArray in = padded(p, 120000);
        // One byte of a block in the fourth cluster goes bad: its CRC no longer holds.
        const QList<ClusterSpan> spans = clusters(in);
        in[int(spans[3].end - 10)] = char(in[int(spans[3].end - 10)] ^ 0x55);
        const QByteArray out = repairOk(place(in));
        const QList<ClusterSpan> outSpans = clusters(out);
        QCOMPARE(outSpans.size(), 10);
        for (int i = 0; i < 10; ++i) {
            const Element c = find(topLevel(out), Cluster);
            Q_UNUSED(c);
            const QList<Element> kids = [&] {
                for (const Element& e : topLevel(out))
                    if (e.pos == outSpans[i].start)
                        return mkvt::children(out, e.dataPos, e.end());
                return QList<Element>();
            }();
            QVERIFY(!kids.isEmpty());
            if (i == 3) {
                QCOMPARE(kids[0].id, quint32(0xEC)); // the stale CRC became a Void
            } else {
                QCOMPARE(kids[0].id, quint32(0xBF));
                const QByteArray rest = out.mid(int(kids[0].end()), int(outSpans[i].end - kids[0].end()));
                QCOMPARE(out.mid(int(kids[0].dataPos), 4), crcElement(rest).mid(2));
            }
            QCOMPARE(kids[1].id, quint32(0xE7));
        }
        const Element info = find(topLevel(out), Info);
        QCOMPARE(mkvt::children(out, info.dataPos, info.end()).first().id, quint32(0xEC));
    }

    // What may follow the last cluster, and a last cluster cut off.
    void lastCluster_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("cut");      // bytes cut off the end of the file
        QTest::addColumn<int>("clusterCount");
        QTest::newRow("Cues") << element(0x1C53BB6B, QByteArray(20, '\x01')) << 0 << 10;
        QTest::newRow("Tags") << element(0x1254C367, QByteArray(20, '\x01')) << 0 << 10;
        QTest::newRow("Void") << voidElement(30) << 0 << 10;
        QTest::newRow("end of the file") << QByteArray() << 0 << 10;
        QTest::newRow("cut inside the last block") << QByteArray() << 50 << 10;
        QTest::newRow("cut inside a block header") << QByteArray() << 104 << 10;
        QTest::newRow("cut after the Timecode") << QByteArray() << 2600 << 9;
        QTest::newRow("garbage after the last cluster") << QByteArray(40, '\x33') << 0 << 10;
    }

    void lastCluster()
    {
        QFETCH(QByteArray, tail);
        QFETCH(int, cut);
        QFETCH(int, clusterCount);
        FileParts p;
        p.clusters = tenClusters();
        p.tail = tail;
        QByteArray in = padded(p, 120000);
        in.chop(cut);
        const QByteArray out = repairOk(place(in));
        const QList<ClusterSpan> spans = clusters(out);
        QCOMPARE(spans.size(), clusterCount);
        // A cluster that was cut keeps its whole blocks, with its size written anew.
        if (cut > 0 && clusterCount == 10)
            QCOMPARE(int(mkvt::children(out, spans.last().start, spans.last().end).size()), 1);
    }

    // A cluster whose follower is destroyed is still taken whole when its
    // children fill it exactly.
    void zeroedClusterKeepsItsNeighbours()
    {
        FileParts p;
        p.clusters = tenClusters();
        QByteArray in = padded(p, 120000);
        const QList<ClusterSpan> spans = clusters(in);
        in.replace(int(spans[5].start), int(spans[5].end - spans[5].start), QByteArray(int(spans[5].end - spans[5].start), '\0'));
        const QByteArray out = repairOk(place(in));
        QCOMPARE(clusters(out).size(), 9);
    }

    void sizeThreshold_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("outcome");
        QTest::newRow("99999 bytes") << 99999 << 0;
        QTest::newRow("100000 bytes") << 100000 << 1;
    }

    void sizeThreshold()
    {
        QFETCH(int, size);
        QFETCH(int, outcome);
        FileParts p;
        p.clusters = tenClusters();
        const QByteArray in = padded(p, size);
        QCOMPARE(in.size(), size);
        const QString path = place(in);
        const RepairRun r = RunRepair({path});
        int n = 0;
        QCOMPARE(r.outcome(QStringLiteral("clip.mkv"), &n), outcome);
        QCOMPARE(n, 1);
        QCOMPARE(QFileInfo::exists(outputOf(path)), outcome == 1);
    }

    void docType_data()
    {
        QTest::addColumn<QByteArray>("docType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("headerLost");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("matroska") << QByteArray("matroska") << "a.mkv" << false << QByteArray("matroska");
        QTest::newRow("webm") << QByteArray("webm") << "a.webm" << false << QByteArray("webm");
        QTest::newRow("lost, .webm") << QByteArray("webm") << "a.webm" << true << QByteArray("webm");
        QTest::newRow("lost, .WEBM") << QByteArray("webm") << "a.WEBM" << true << QByteArray("webm");
        QTest::newRow("lost, .mkv") << QByteArray("matroska") << "a.mkv" << true << QByteArray("matroska");
        QTest::newRow("lost, .MKV") << QByteArray("matroska") << "a.MKV" << true << QByteArray("matroska");
    }

    void docType()
    {
        QFETCH(QByteArray, docType);
        QFETCH(QString, name);
        QFETCH(bool, headerLost);
        QFETCH(QByteArray, expected);
        FileParts p;
        p.docType = docType;
        p.clusters = tenClusters();
        QByteArray in = padded(p, 120000);
        if (headerLost)
            in.replace(0, 20, QByteArray(20, '\0'));
        const QByteArray out = repairOk(place(in, name));
        const Element head = mkvt::children(out, 0, out.size()).first();
        QCOMPARE(head.id, quint32(0x1A45DFA3));
        QCOMPARE(find(mkvt::children(out, head.dataPos, head.end()), 0x4282).size, qint64(expected.size()));
        QVERIFY(out.mid(int(head.dataPos), int(head.size)).contains(QByteArray::fromHex("4282") + vint(quint64(expected.size())) + expected));
    }

    // An advance repair takes Info and Tracks from the sample, the clusters
    // and the duration from the damaged file.
    void advanceRepairTakesHeaderFromSample()
    {
        FileParts s;
        s.clusters = tenClusters();
        s.infoExtra = element(0x7BA9, "from the sample");
        const QString sample = place(padded(s, 110000), QStringLiteral("sample.mkv"));
        FileParts d;
        QList<QByteArray> five = tenClusters().mid(0, 5);
        d.clusters = five;
        QByteArray in = padded(d, 130000);
        const int firstCluster = int(clusters(in).first().start);
        in.replace(40, firstCluster - 40, QByteArray(firstCluster - 40, '\0'));
        const QString path = place(in);
        const RepairRun r = RunRepair({path}, sample, true, 60000);
        const QStringList expected = {"WriteProcessingStatus(clip.mkv)", "ShowProgressBar()", "FileNamelabel(clip.mkv)",
                                      "ShowProgressBar()", "FileNamelabel(sample.mkv)", "SetProgressBarRange(5000)",
                                      QStringLiteral("SetProgressBarRange(%1)").arg(in.size()),
                                      "WriteAVIFileStatus(true,clip.mkv)"};
        const int at = int(r.withoutProgress.indexOf(expected.first()));
        QVERIFY(at >= 0);
        QCOMPARE(r.withoutProgress.mid(at, expected.size()), expected);
        const QByteArray out = repairOk(path, sample);
        const Element info = find(topLevel(out), Info);
        QVERIFY(out.mid(int(info.dataPos), int(info.size)).contains("from the sample"));
        QCOMPARE(clusters(out).size(), 5);
        QCOMPARE(infoDuration(out), 4960.0);
    }

    // Without a copied cluster there is no success, and an output that cannot
    // be created fails the file.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("outputBlocked");
        FileParts none;
        QTest::newRow("no clusters") << padded(none, 120000) << false;
        FileParts noTimecode;
        for (int i = 0; i < 10; ++i)
            noTimecode.clusters << element(Cluster, simpleBlock(1, 0, QByteArray(100, 'q')), 8);
        QTest::newRow("clusters without Timecode") << padded(noTimecode, 120000) << false;
        QTest::newRow("output cannot be created") << standardFile() << true;
    }

    void failures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, outputBlocked);
        const QString path = place(bytes);
        if (outputBlocked)
            QDir().mkpath(outputOf(path) + QStringLiteral("/in the way"));
        const RepairRun r = RunRepair({path});
        int n = 0;
        QCOMPARE(r.outcome(QStringLiteral("clip.mkv"), &n), 0);
        QCOMPARE(n, 1);
    }

    void logCannotBeRead()
    {
        const QString path = place(standardFile());
        const QString log = QFileInfo(path).absolutePath() + "/Repaired/logFile.txt";
        const QString missing = tmp.filePath("no such folder/logFile.txt");
        QCOMPARE(ThreadVideoRepairTestAccess::repairWithLog(path, log, missing), 0);
        QCOMPARE(ThreadVideoRepairTestAccess::repairWithLog(path, missing, missing), 0);
        // The same file with a log it can use is repaired.
        QCOMPARE(ThreadVideoRepairTestAccess::repairWithLog(path, log, log), 1);
    }

    // Hostile sizes and contents: a failure or a valid output, never a crash,
    // a hang or a huge allocation.
    void hostile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("outcome"); // -2: either, as long as the output is valid
        const QByteArray good = standardFile(true);
        const QList<Element> seg = topLevel(good);
        const Element info = find(seg, Info), tracks = find(seg, Tracks);
        const QList<ClusterSpan> spans = clusters(good);
        auto sizeAt = [&](QByteArray b, qint64 sizePos, const QByteArray& size) {
            b.replace(int(sizePos), size.size(), size);
            return b;
        };
        auto everyCluster = [&](const QByteArray& size) {
            QByteArray b = good;
            for (const ClusterSpan& s : spans)
                b.replace(int(s.start + 4), size.size(), size);
            return b;
        };
        QTest::newRow("Info size first byte 0") << sizeAt(good, info.pos + 4, QByteArray(1, '\0')) << 0;
        QTest::newRow("Tracks size first byte 0") << sizeAt(good, tracks.pos + 4, QByteArray(1, '\0')) << 0;
        QTest::newRow("Info size 2^56 - 2") << sizeAt(good, info.pos + 4, QByteArray::fromHex("01FFFFFFFFFFFFFE")) << 0;
        QTest::newRow("Tracks size 2^56 - 2") << sizeAt(good, tracks.pos + 4, QByteArray::fromHex("01FFFFFFFFFFFFFE")) << 0;
        QTest::newRow("Info size unknown") << sizeAt(good, info.pos + 4, QByteArray::fromHex("01FFFFFFFFFFFFFF")) << 0;
        QTest::newRow("Info size past the end by one")
            << sizeAt(good, info.pos + 4, vint(quint64(good.size() - info.dataPos + 1), 8)) << 0;
        QTest::newRow("Info up to the end of the file")
            << sizeAt(good, info.pos + 4, vint(quint64(good.size() - info.dataPos), 8)) << 0;
        QTest::newRow("Tracks past the end") << sizeAt(good, tracks.pos + 4, vint(quint64(good.size()), 8)) << 0;
        QTest::newRow("cluster sizes first byte 0") << everyCluster(QByteArray(1, '\0')) << 0;
        // Clusters of unknown size end where their children stop.
        QTest::newRow("cluster sizes unknown") << everyCluster(QByteArray::fromHex("01FFFFFFFFFFFFFF")) << 1;
        QTest::newRow("cluster sizes 2^56 - 2") << everyCluster(QByteArray::fromHex("01FFFFFFFFFFFFFE")) << 1;
        QTest::newRow("cluster sizes one too large") << [&] {
            QByteArray b = good;
            for (const ClusterSpan& s : spans)
                b.replace(int(s.start + 4), 8, vint(quint64(s.end - s.start - 12 + 1), 8));
            return b;
        }() << -2;
        QTest::newRow("cluster sizes 1") << everyCluster(vint(1, 8)) << 0;
        QTest::newRow("last cluster past the end") << [&] {
            QByteArray b = good;
            b.replace(int(spans.last().start + 4), 8, vint(quint64(good.size()), 8));
            return b;
        }() << 1;
        QTest::newRow("Timecode size 0") << [&] {
            QByteArray b = good;
            for (const ClusterSpan& s : spans)
                b[int(s.start + 12 + 6 + 1)] = char(0x80);
            return b;
        }() << 0;
        QTest::newRow("Timecode size 9") << [&] {
            QByteArray b = good;
            for (const ClusterSpan& s : spans)
                b.replace(int(s.start + 12 + 6 + 1), 1, QByteArray::fromHex("89"));
            return b;
        }() << 0;
        QTest::newRow("block sizes 2^56 - 2") << [&] {
            QByteArray b = good;
            for (const ClusterSpan& s : spans)
                b.replace(int(s.headerEnd + 1), 8, QByteArray::fromHex("01FFFFFFFFFFFFFE"));
            return b;
        }() << -2;
        QTest::newRow("Duration bytes all through a large Info") << [&] {
            FileParts p;
            p.clusters = tenClusters();
            p.infoExtra = element(0x7BA9, QByteArray(60000, '\x44'));
            return padded(p, 200000);
        }() << 1;
        QTest::newRow("cluster IDs everywhere") << [&] {
            QByteArray b = good.left(int(spans.first().start));
            while (b.size() < 300000)
                b += QByteArray::fromHex("1F43B675") + vint(20, 8) + QByteArray::fromHex("E781");
            return b;
        }() << 0;
        QTest::newRow("nested cluster IDs") << [&] {
            QByteArray b = good.left(int(spans.first().start));
            QByteArray c = cluster(0, simpleBlock(1, 0, QByteArray(50, 'n')));
            for (int i = 0; i < 2000; ++i)
                c = cluster(quint64(i), c);
            return b + c;
        }() << -2;
        QTest::newRow("random bytes") << [] {
            QByteArray b(150000, '\0');
            quint32 x = 12345;
            for (char& ch : b) {
                x = x * 1103515245u + 12345u;
                ch = char(x >> 24);
            }
            return b;
        }() << 0;
        // Many candidates whose sizes point far away: each costs a small read,
        // not a refill of the scan's window (which made such files take hours).
        QTest::newRow("Info candidates pointing far") << [&] {
            QByteArray b = ebmlHeader("matroska");
            const quint64 total = 12 << 20;
            while (b.size() < 100000)
                b += QByteArray::fromHex("1549A966") + vint(total - quint64(b.size()) - 12 - 2000, 8);
            while (quint64(b.size()) < total)
                b += QByteArray::fromHex("EC80");
            return b;
        }() << 0;
        QTest::newRow("cluster candidates pointing far") << [&] {
            QByteArray b = good.left(int(spans.first().start));
            const QByteArray one = QByteArray::fromHex("1F43B675") + vint(quint64(1) << 40, 8) + QByteArray::fromHex("E78100")
                                   + simpleBlock(1, 0, QByteArray(2, 'c'));
            b.reserve(2 << 20);
            while (b.size() < (2 << 20))
                b += one;
            return b;
        }() << 1;
        QTest::newRow("EBML header only") << ebmlHeader("matroska") + QByteArray(100000, '\0') << 0;
        QTest::newRow("segment of unknown size") << sizeAt(good, mkvt::children(good, 0, good.size())[1].pos + 4,
                                                           QByteArray::fromHex("01FFFFFFFFFFFFFF")) << 1;
    }

    void hostile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, outcome);
        const QString path = place(bytes);
        const RepairRun r = RunRepair({path}, QString(), false, 60000);
        QVERIFY(r.finished);
        int n = 0;
        const int got = r.outcome(QStringLiteral("clip.mkv"), &n);
        QCOMPARE(n, 1);
        if (outcome != -2)
            QCOMPARE(got, outcome);
        if (got == 1 && mkvinfoAvailable()) {
            QString messages;
            QVERIFY2(mkvinfoParses(outputOf(path), nullptr, &messages), qPrintable(messages));
        }
    }
};

QTEST_GUILESS_MAIN(TestMkvStructure)
#include "tst_mkvstructure.moc"
