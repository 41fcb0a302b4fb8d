// ASF/WMV repair on files built byte by byte: the payload parsing of data
// packets, hostile sizes in headers, and the header that the repair writes.
#include "engine/ThreadVideoRepair.h"
#include "tests/asf/AsfFiles.h"
#include "tests/support/EngineRun.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace asftest;

struct ThreadVideoRepairTestAccess
{
    static bool parse(const QByteArray& p, quint32 size, quint32* sendTime = nullptr, quint16* duration = nullptr)
    {
        ThreadVideoRepair::AsfPacketInfo info;
        const bool ok = ThreadVideoRepair::ParseAsfPacket(reinterpret_cast<const uchar*>(p.constData()), size, &info);
        if (sendTime)
            *sendTime = info.sendTime;
        if (duration)
            *duration = info.duration;
        return ok;
    }
};

namespace {

struct Outcome
{
    int status = -1;      // 1 success, 0 failure, -1 none
    int statusCount = 0;
    bool finished = false;
    bool outputExists = false;
    QByteArray output;
    qint64 ms = 0;
};

// Fields of a written header, found through the GUIDs.
struct WrittenHeader
{
    bool ok = false;
    quint64 headerSize = 0;
    quint32 objectCount = 0;
    int fileProperties = -1;
    int dataObject = -1;
    quint64 fileSize = 0, packetsCount = 0, playDuration = 0, sendDuration = 0, preroll = 0;
    quint64 dataSize = 0, dataPackets = 0;
};

WrittenHeader readHeader(const QByteArray& out)
{
    WrittenHeader h;
    if (out.size() < 30 || out.left(16) != guid(HeaderGuid))
        return h;
    h.headerSize = le64(out, 16);
    h.objectCount = le32(out, 24);
    h.fileProperties = find(out, FilePropertiesGuid);
    h.dataObject = find(out, DataGuid);
    if (h.fileProperties < 0 || h.dataObject < 0 || out.size() < h.dataObject + 50)
        return h;
    const int fp = h.fileProperties;
    h.fileSize = le64(out, fp + 40);
    h.packetsCount = le64(out, fp + 56);
    h.playDuration = le64(out, fp + 64);
    h.sendDuration = le64(out, fp + 72);
    h.preroll = le64(out, fp + 80);
    h.dataSize = le64(out, h.dataObject + 16);
    h.dataPackets = le64(out, h.dataObject + 40);
    h.ok = true;
    return h;
}

// The number of objects that the header really holds, counted by walking it.
int countObjects(const QByteArray& out, quint64 headerSize)
{
    int n = 0;
    quint64 at = 30;
    while (at + 24 <= headerSize && at + 24 <= quint64(out.size())) {
        const quint64 size = le64(out, int(at + 16));
        if (size < 24)
            return -1;
        at += size;
        ++n;
    }
    return at == headerSize ? n : -1;
}

} // namespace

class TestAsfPackets : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    int serial = 0;

    Outcome repair(const QByteArray& bytes, const QString& name = QStringLiteral("clip.wmv"),
                   const QByteArray& sampleBytes = QByteArray())
    {
        const QString folder = tmp.filePath(QStringLiteral("run%1").arg(++serial));
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name;
        writeFile(path, bytes);
        QString sample;
        if (!sampleBytes.isNull()) {
            sample = folder + QStringLiteral("/sample/") + QStringLiteral("sample.wmv");
            QDir().mkpath(folder + QStringLiteral("/sample"));
            writeFile(sample, sampleBytes);
        }
        QElapsedTimer clock;
        clock.start();
        const RepairRun r = RunRepair({path}, sample, !sample.isEmpty(), 120000);
        Outcome o;
        o.ms = clock.elapsed();
        o.finished = r.finished;
        o.status = r.outcome(name, &o.statusCount);
        const QString out = folder + QStringLiteral("/Repaired/") + name;
        o.outputExists = QFileInfo::exists(out);
        o.output = readFile(out);
        return o;
    }

    static File standard(FileLayout layout = FileLayout())
    {
        return file(layout);
    }

private slots:
    // The files here are built by hand: their payloads have the shape of
    // media, not pictures a decoder takes, so the last check is left out.
    void initTestCase() { ThreadVideoRepair::SetPlaybackCheck(false); }
    void init() { ResetEngineState(); }

    // ---- payload parsing information

    void packetParsing_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("valid");
        for (int i = 0; i < int(parsingRows().size()); ++i)
            QTest::newRow(parsingRows()[size_t(i)].name) << i << parsingRows()[size_t(i)].valid;
    }

    void packetParsing()
    {
        QFETCH(int, row);
        QFETCH(bool, valid);
        const ParsingRow& r = parsingRows()[size_t(row)];
        PacketLayout layout;
        layout.sendTime = 987654;
        layout.duration = 33;
        r.change(layout);
        QByteArray p = packet(layout);
        if (r.parseSize > quint32(p.size()))
            p.append(int(r.parseSize) - p.size(), '\0');
        quint32 send = 0;
        quint16 duration = 0;
        QCOMPARE(ThreadVideoRepairTestAccess::parse(p, r.parseSize ? r.parseSize : layout.size, &send, &duration), valid);
        if (valid) {
            // The send time sits wherever the length-type flags put it.
            QCOMPARE(send, quint32(987654));
            QCOMPARE(duration, quint16(33));
        }
    }

    void packetParsingNeverReadsOutside()
    {
        // Every prefix of a valid packet, parsed as a packet of that size, and
        // every single-byte change: no read outside (ASan), no crash.
        const QByteArray p = packet(PacketLayout());
        for (int n = 0; n <= p.size(); ++n) {
            QByteArray copy = p.left(n);
            ThreadVideoRepairTestAccess::parse(copy, quint32(n));
        }
        for (int i = 0; i < 64; ++i)
            for (int v : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
                QByteArray copy = p;
                copy[i] = char(v);
                ThreadVideoRepairTestAccess::parse(copy, quint32(copy.size()));
            }
        QVERIFY(!ThreadVideoRepairTestAccess::parse(QByteArray(), 0));
    }

    // ---- hostile headers and files

    void hostileInput_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("repaired");
        for (int i = 0; i < int(hostileRows().size()); ++i)
            QTest::newRow(hostileRows()[size_t(i)].name) << i << hostileRows()[size_t(i)].repaired;
    }

    void hostileInput()
    {
        QFETCH(int, row);
        QFETCH(bool, repaired);
        const HostileRow& r = hostileRows()[size_t(row)];
        File f = standard();
        r.change(f);
        const Outcome o = repair(f.bytes);
        QVERIFY2(o.finished, "the repair did not end");
        QVERIFY2(o.ms < 30000, qPrintable(QStringLiteral("took %1 ms").arg(o.ms)));
        QCOMPARE(o.statusCount, 1);
        QCOMPARE(o.status, repaired ? 1 : 0);
        if (repaired) {
            const WrittenHeader h = readHeader(o.output);
            QVERIFY(h.ok);
            QCOMPARE(h.fileSize, quint64(o.output.size()));
            QCOMPARE(countObjects(o.output, h.headerSize), int(h.objectCount));
        }
    }

    // ---- what the written header says

    void headerDescribesTheOutput_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<bool>("content");
        QTest::addColumn<quint32>("firstSendTime");
        QTest::addColumn<int>("expectedObjects");
        QTest::newRow("all objects") << true << true << true << 0u << 7;
        QTest::newRow("no audio stream") << false << true << false << 0u << 5;
        QTest::newRow("only the required") << false << false << false << 0u << 4;
        // Send times past 429.4 s: the play duration no longer fits 32 bits.
        QTest::newRow("an hour in") << true << true << false << 3600000u << 6;
    }

    void headerDescribesTheOutput()
    {
        QFETCH(bool, audio);
        QFETCH(bool, extended);
        QFETCH(bool, content);
        QFETCH(quint32, firstSendTime);
        QFETCH(int, expectedObjects);
        FileLayout layout;
        layout.audio = audio;
        layout.extendedContent = extended;
        layout.contentDescription = content;
        layout.firstSendTime = firstSendTime;
        layout.packets = 12;
        const File f = file(layout);
        const Outcome o = repair(f.bytes);
        QCOMPARE(o.status, 1);
        const WrittenHeader h = readHeader(o.output);
        QVERIFY(h.ok);
        QCOMPARE(h.objectCount, quint32(expectedObjects));
        QCOMPARE(countObjects(o.output, h.headerSize), expectedObjects);
        QCOMPARE(h.headerSize, quint64(h.dataObject));
        const quint64 packets = 12, size = layout.packetSize;
        QCOMPARE(h.dataPackets, packets);
        QCOMPARE(h.packetsCount, packets);
        QCOMPARE(h.dataSize, 50 + packets * size);
        QCOMPARE(h.fileSize, quint64(o.output.size()));
        QCOMPARE(quint64(o.output.size()), quint64(h.dataObject) + 50 + packets * size);
        // Last send time plus its duration, in 100 ns units, with the preroll.
        const quint64 end = (quint64(firstSendTime) + (packets - 1) * layout.sendStep + layout.sendStep) * 10000;
        QCOMPARE(h.sendDuration, end);
        QCOMPARE(h.playDuration, end + layout.preroll * 10000);
        // The packets are the input's, in order.
        QCOMPARE(o.output.mid(h.dataObject + 50), f.bytes.mid(f.firstPacket, int(packets * size)));
    }

    // The header is scanned in its first MiB, the Data Object searched for
    // 64 MiB beyond it, no further.
    void dataObjectFoundWithinBounds_data()
    {
        QTest::addColumn<int>("dataObjectAt");
        QTest::addColumn<bool>("repaired");
        QTest::newRow("Data Object at 1048575") << 1048575 << true;
        QTest::newRow("Data Object at 1048576") << 1048576 << true;
        QTest::newRow("Data Object at 64 MiB") << (64 << 20) << true;
        QTest::newRow("Data Object at 65 MiB") << (65 << 20) << false;
    }

    void dataObjectFoundWithinBounds()
    {
        QFETCH(int, dataObjectAt);
        QFETCH(bool, repaired);
        const File plain = file(FileLayout());
        FileLayout layout;
        layout.fillerBeforeData = quint64(dataObjectAt - plain.dataObject);
        const File f = file(layout);
        QCOMPARE(f.dataObject, dataObjectAt);
        const Outcome o = repair(f.bytes);
        QCOMPARE(o.status, repaired ? 1 : 0);
        QCOMPARE(o.outputExists, repaired);
    }

    void lastPacketIsKept_data()
    {
        QTest::addColumn<QByteArray>("trailer");
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("expectedPackets");
        const QByteArray junk(3000, '\x5a');
        for (bool single : {false, true}) {
            const char* kind = single ? "single payload" : "multiple payloads";
            QTest::newRow(qPrintable(QStringLiteral("%1, end of file").arg(kind))) << QByteArray() << single << 10;
            QTest::newRow(qPrintable(QStringLiteral("%1, simple index").arg(kind))) << simpleIndex() << single << 10;
            QTest::newRow(qPrintable(QStringLiteral("%1, end of Data Object").arg(kind))) << junk << single << 10;
            // A cut-off packet after the last whole one.
            QTest::newRow(qPrintable(QStringLiteral("%1, partial packet").arg(kind)))
                << packet(PacketLayout()).left(150) << single << 10;
        }
    }

    void lastPacketIsKept()
    {
        QFETCH(QByteArray, trailer);
        QFETCH(bool, single);
        QFETCH(int, expectedPackets);
        FileLayout layout;
        layout.packets = 10;
        layout.singlePayload = single;
        layout.trailer = trailer;
        const File f = file(layout);
        const Outcome o = repair(f.bytes);
        QCOMPARE(o.status, 1);
        const WrittenHeader h = readHeader(o.output);
        QCOMPARE(h.dataPackets, quint64(expectedPackets));
        QCOMPARE(o.output.mid(h.dataObject + 50), f.bytes.mid(f.firstPacket, expectedPackets * 400));
    }

    // A file cut off inside its last packet: the payloads before the cut are
    // kept, the one the cut lands in up to the cut, in a packet that parses.
    void cutLastPacketIsKept_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("cutAt");     // bytes of the last packet left
        QTest::addColumn<int>("dataFrom");  // where its first payload's data begins
        QTest::addColumn<int>("packets");
        QTest::newRow("multiple payloads, first one cut") << false << 150 << 30 << 11;
        QTest::newRow("multiple payloads, second one cut") << false << 300 << 218 << 11;
        QTest::newRow("single payload cut") << true << 150 << 27 << 11;
        QTest::newRow("cut inside a payload header") << false << 20 << 30 << 10;
    }

    void cutLastPacketIsKept()
    {
        QFETCH(bool, single);
        QFETCH(int, cutAt);
        QFETCH(int, dataFrom);
        QFETCH(int, packets);
        FileLayout layout;
        layout.packets = 11;
        layout.singlePayload = single;
        File f = file(layout);
        const int last = f.firstPacket + 10 * 400;
        f.bytes.truncate(last + cutAt);
        const Outcome o = repair(f.bytes);
        QCOMPARE(o.status, 1);
        const WrittenHeader h = readHeader(o.output);
        QCOMPARE(h.dataPackets, quint64(packets));
        QCOMPARE(o.output.size(), h.dataObject + 50 + packets * 400);
        QCOMPARE(o.output.mid(h.dataObject + 50, 10 * 400), f.bytes.mid(f.firstPacket, 10 * 400));
        if (packets == 10)
            return;
        const QByteArray rebuilt = o.output.mid(h.dataObject + 50 + 10 * 400);
        quint32 sendTime = 0;
        QVERIFY(ThreadVideoRepairTestAccess::parse(rebuilt, 400, &sendTime));
        QCOMPARE(sendTime, 1000u);
        // Every byte of media data left, in order.
        QVERIFY(rebuilt.contains(f.bytes.mid(last + dataFrom, cutAt - dataFrom)));
        if (cutAt > 218)
            QVERIFY(rebuilt.contains(f.bytes.mid(last + 30, 171)));
    }

    void damagedPacketsAreSkipped_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("damageAt");  // packet index
        QTest::addColumn<int>("damageOffset");
        QTest::addColumn<int>("damageLength");
        QTest::addColumn<int>("expectedPackets");
        for (bool single : {false, true}) {
            const QString kind = single ? "single" : "multiple";
            // The packet's own start gone: that packet is lost; so is the one
            // before when nothing but its successor could confirm its end.
            QTest::newRow(qPrintable(kind + ", start of packet 5 zeroed")) << single << 5 << 0 << 3 << (single ? 18 : 19);
            // Zeros across a boundary: the packet before loses payload bytes
            // only and stays when its payload lengths vouch for it; with a
            // single payload only its successor could, and that one is gone.
            QTest::newRow(qPrintable(kind + ", across packets 7 and 8")) << single << 7 << 300 << 200 << (single ? 18 : 19);
            // Zeros over the second half of a packet, the packets after it in
            // their places: its first payload still plays, and it is kept.
            QTest::newRow(qPrintable(kind + ", second half of packet 7 zeroed")) << single << 7 << 200 << 200 << 20;
            // Bytes inserted in the middle of the data: resynchronised. The
            // payload before them still plays, and its packet is kept when
            // its payloads' lengths show where they end.
            QTest::newRow(qPrintable(kind + ", 77 bytes inserted in packet 9")) << single << 9 << -77 << 0 << (single ? 19 : 20);
        }
    }

    void damagedPacketsAreSkipped()
    {
        QFETCH(bool, single);
        QFETCH(int, damageAt);
        QFETCH(int, damageOffset);
        QFETCH(int, damageLength);
        QFETCH(int, expectedPackets);
        FileLayout layout;
        layout.singlePayload = single;
        File f = file(layout);
        const int at = f.firstPacket + damageAt * 400;
        if (damageOffset < 0)
            f.bytes.insert(at + 200, QByteArray(-damageOffset, '\x33'));
        else
            f.bytes.replace(at + damageOffset, damageLength, QByteArray(damageLength, '\0'));
        const Outcome o = repair(f.bytes);
        QCOMPARE(o.status, 1);
        QCOMPARE(readHeader(o.output).dataPackets, quint64(expectedPackets));
    }

    void packetSizeOfTheSampleMustMatch_data()
    {
        QTest::addColumn<quint32>("damagedSize");
        QTest::addColumn<quint32>("sampleSize");
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("repaired");
        for (bool single : {false, true}) {
            const char* kind = single ? "single" : "multiple";
            QTest::newRow(qPrintable(QStringLiteral("%1 400/400").arg(kind))) << 400u << 400u << single << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 400/800").arg(kind))) << 400u << 800u << single << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 800/400").arg(kind))) << 800u << 400u << single << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 400/500").arg(kind))) << 400u << 500u << single << false;
        }
    }

    void packetSizeOfTheSampleMustMatch()
    {
        QFETCH(quint32, damagedSize);
        QFETCH(quint32, sampleSize);
        QFETCH(bool, single);
        QFETCH(bool, repaired);
        FileLayout d;
        d.packetSize = damagedSize;
        d.singlePayload = single;
        d.packets = 40;
        File damaged = file(d);
        // The damaged file's header is gone.
        damaged.bytes.replace(0, damaged.firstPacket, QByteArray(damaged.firstPacket, '\0'));
        FileLayout s;
        s.packetSize = sampleSize;
        s.singlePayload = single;
        s.packets = 3;
        const Outcome o = repair(damaged.bytes, QStringLiteral("clip.wmv"), file(s).bytes);
        QCOMPARE(o.status, repaired ? 1 : 0);
        if (repaired)
            QCOMPARE(readHeader(o.output).dataPackets, quint64(40));
    }

    void sampleHeaderLongerThanTheDamagedFile()
    {
        // The sample's header is read to its end even where the damaged file
        // is shorter than that header.
        FileLayout s;
        s.fillerBeforeData = 20000;
        s.packets = 2;
        FileLayout d;
        d.packets = 10;
        File damaged = file(d);
        damaged.bytes.remove(0, damaged.firstPacket);
        QVERIFY(damaged.bytes.size() < 20000);
        const Outcome o = repair(damaged.bytes, QStringLiteral("clip.wmv"), file(s).bytes);
        QCOMPARE(o.status, 1);
        QCOMPARE(readHeader(o.output).dataPackets, quint64(10));
    }

    void stopDuringTheCopyLeavesAConsistentPartialFile()
    {
        const QString folder = tmp.filePath(QStringLiteral("stopped"));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/clip.asf");
        writeFile(path, standard().bytes);
        const RepairRun r = RunRepair({path}, QString(), false, 60000, [](ThreadVideoRepair& e) {
            // Stop at the first packet, on the repair thread itself.
            QObject::connect(&e, &ThreadVideoRepair::setProgressvalue, &e, [](ulong) { AbortRequested = true; },
                             Qt::DirectConnection);
        });
        QCOMPARE(r.outcome(QStringLiteral("clip.asf")), -1);
        QCOMPARE(r.lines.last(), QStringLiteral("ProcessAborted()"));
        const QByteArray out = readFile(folder + QStringLiteral("/Repaired/clip.asf"));
        const WrittenHeader h = readHeader(out);
        QVERIFY(h.ok);
        QCOMPARE(h.dataPackets, quint64(1));
        QCOMPARE(h.dataSize, quint64(50 + 400));
        QCOMPARE(h.fileSize, quint64(out.size()));
    }

    void outputThatCannotBeCreatedFails()
    {
        const QString folder = tmp.filePath(QStringLiteral("blocked"));
        QDir().mkpath(folder + QStringLiteral("/Repaired/clip.wmv")); // a folder where the output would go
        const QString path = folder + QStringLiteral("/clip.wmv");
        writeFile(path, standard().bytes);
        const RepairRun r = RunRepair({path});
        int count = 0;
        QCOMPARE(r.outcome(QStringLiteral("clip.wmv"), &count), 0);
        QCOMPARE(count, 1);
    }

private:
    struct ParsingRow
    {
        const char* name;
        bool valid;
        std::function<void(PacketLayout&)> change;
        quint32 parseSize = 0; // 0: the packet's own size
    };

    static const std::vector<ParsingRow>& parsingRows()
    {
        static const std::vector<ParsingRow> rows = {
            {"two payloads, byte padding", true, [](PacketLayout&) {}},
            {"no padding field", true, [](PacketLayout& s) { s.paddingType = 0; s.padding = 0; }},
            {"word padding", true, [](PacketLayout& s) { s.paddingType = 2; s.padding = 300; s.size = 800; }},
            {"dword padding", true, [](PacketLayout& s) { s.paddingType = 3; }},
            {"word packet length", true, [](PacketLayout& s) { s.packetLengthType = 2; }},
            {"shorter packet length", true, [](PacketLayout& s) { s.packetLengthType = 2; s.packetLength = 300; }},
            {"byte sequence", true, [](PacketLayout& s) { s.sequenceType = 1; }},
            {"dword sequence and packet length", true, [](PacketLayout& s) { s.sequenceType = 3; s.packetLengthType = 3; }},
            {"one payload of many", true, [](PacketLayout& s) { s.payloads = 1; }},
            {"five payloads", true, [](PacketLayout& s) { s.payloads = 5; }},
            {"dword payload lengths", true, [](PacketLayout& s) { s.payloadLengthType = 3; }},
            {"single payload", true, [](PacketLayout& s) { s.multiple = false; }},
            {"no replicated data", true, [](PacketLayout& s) { s.replicated = 0; }},
            {"long replicated data", true, [](PacketLayout& s) { s.replicated = 20; }},
            {"compressed payloads", true, [](PacketLayout& s) { s.replicated = 1; }},
            {"compressed single payload", true, [](PacketLayout& s) { s.replicated = 1; s.multiple = false; }},
            {"fragment of a larger object", true, [](PacketLayout& s) { s.objectSizeDelta = 5000; }},
            {"packet length beyond the packet", false, [](PacketLayout& s) { s.packetLengthType = 2; s.packetLength = 401; }},
            {"packet length zero", false, [](PacketLayout& s) { s.packetLengthType = 2; s.packetLength = 0; }},
            {"padding beyond the packet", false, [](PacketLayout& s) { s.padding = 255; s.size = 200; }},
            {"payloads short of the packet", false, [](PacketLayout& s) { s.lastLengthAdjust = -1; }},
            {"payload past the packet", false, [](PacketLayout& s) { s.lastLengthAdjust = 1; }},
            {"no payloads", false, [](PacketLayout& s) { s.payloads = 0; }},
            {"payload length type none", false, [](PacketLayout& s) { s.payloadLengthType = 0; }},
            {"stream number 0", false, [](PacketLayout& s) { s.stream = 0x80; }},
            {"replicated data length 5", false, [](PacketLayout& s) { s.replicated = 5; }},
            {"fragment past its object", false, [](PacketLayout& s) { s.objectSizeDelta = -1; }},
            {"sub-payload past its payload", false, [](PacketLayout& s) { s.replicated = 1; s.badSubPayload = true; }},
            {"opaque error correction data", false, [](PacketLayout& s) { s.ecFlags = 0x92; }},
            {"error correction length type", false, [](PacketLayout& s) { s.ecFlags = 0xA2; }},
            {"no error correction", false, [](PacketLayout& s) { s.ecFlags = 0x02; }},
            {"length flags with top bit", false, [](PacketLayout& s) { s.lengthFlagsOr = 0x80; }},
            {"stream number length not a byte", false, [](PacketLayout& s) { s.propertyFlags = 0x9d; }},
            {"larger size than the packet's", false, [](PacketLayout&) {}, 800},
            {"smaller size than the packet's", false, [](PacketLayout&) {}, 200},
            {"packet size below any header", false, [](PacketLayout& s) { s.size = 15; }},
        };
        return rows;
    }

    struct HostileRow
    {
        const char* name;
        bool repaired;
        std::function<void(File&)> change;
    };

    static const std::vector<HostileRow>& hostileRows()
    {
        static const std::vector<HostileRow> rows = {
            {"intact", true, [](File&) {}},
            {"File Properties size 0", false, [](File& f) { putLE64(f.bytes, f.fileProperties + 16, 0); }},
            {"File Properties size 1", false, [](File& f) { putLE64(f.bytes, f.fileProperties + 16, 1); }},
            {"File Properties size 23", false, [](File& f) { putLE64(f.bytes, f.fileProperties + 16, 23); }},
            {"File Properties size 2^63", false, [](File& f) { putLE64(f.bytes, f.fileProperties + 16, quint64(1) << 63); }},
            {"File Properties size 2^64-1", false, [](File& f) { putLE64(f.bytes, f.fileProperties + 16, ~quint64(0)); }},
            {"File Properties past the file", false, [](File& f) { putLE64(f.bytes, f.fileProperties + 16, quint64(f.bytes.size())); }},
            {"video stream size 0", false, [](File& f) { putLE64(f.bytes, f.videoStream + 16, 0); }},
            {"video stream size 1", false, [](File& f) { putLE64(f.bytes, f.videoStream + 16, 1); }},
            {"video stream size 2^63", false, [](File& f) { putLE64(f.bytes, f.videoStream + 16, quint64(1) << 63); }},
            {"video stream data length 2^32-1", false, [](File& f) { putLE32(f.bytes, f.videoStream + 64, ~0u); }},
            {"codec list size 0", false, [](File& f) { putLE64(f.bytes, f.codecList + 16, 0); }},
            {"codec list size 2^63", false, [](File& f) { putLE64(f.bytes, f.codecList + 16, quint64(1) << 63); }},
            {"audio stream size 2^63", true, [](File& f) { putLE64(f.bytes, f.audioStream + 16, quint64(1) << 63); }},
            {"extended content size 0", true, [](File& f) { putLE64(f.bytes, f.extendedContent + 16, 0); }},
            {"extended content size 1", true, [](File& f) { putLE64(f.bytes, f.extendedContent + 16, 1); }},
            {"extended content size 2^63", true, [](File& f) { putLE64(f.bytes, f.extendedContent + 16, quint64(1) << 63); }},
            {"Header Object size 0", true, [](File& f) { putLE64(f.bytes, 16, 0); }},
            {"Header Object size 2^63", true, [](File& f) { putLE64(f.bytes, 16, quint64(1) << 63); }},
            {"Data Object size 0", true, [](File& f) { putLE64(f.bytes, f.dataObject + 16, 0); }},
            {"Data Object size 2^63", true, [](File& f) { putLE64(f.bytes, f.dataObject + 16, quint64(1) << 63); }},
            {"packet size 0", false, [](File& f) { putLE32(f.bytes, f.fileProperties + 96, 0); }},
            {"packet size 1", false, [](File& f) { putLE32(f.bytes, f.fileProperties + 96, 1); }},
            {"packet size 65537", false, [](File& f) { putLE32(f.bytes, f.fileProperties + 96, 65537); }},
            {"packet size 2^32-1", false, [](File& f) { putLE32(f.bytes, f.fileProperties + 96, ~0u); }},
            {"packet size 65536, file smaller", false, [](File& f) { putLE32(f.bytes, f.fileProperties + 96, 65536); }},
            {"no packet parses", false, [](File& f) {
                 for (int at = f.firstPacket; at + 400 <= f.bytes.size(); at += 400)
                     f.bytes[at + 3] = char(0x81); // length-type flags with the top bit
             }},
            {"no Data Object", false, [](File& f) { f.bytes.replace(f.dataObject, 16, QByteArray(16, '\0')); }},
            {"empty file", false, [](File& f) { f.bytes.clear(); }},
            {"header only", false, [](File& f) { f.bytes.truncate(f.firstPacket); }},
            {"2 MiB of zeros", false, [](File& f) { f.bytes = QByteArray(2 << 20, '\0'); }},
            {"2 MiB of 82 00 00", false, [](File& f) {
                 f.bytes = QByteArray();
                 while (f.bytes.size() < (2 << 20))
                     f.bytes.append("\x82\x00\x00", 3);
             }},
            {"largest packets, then 2 MiB of 82 00 00", false, [](File& f) {
                 putLE32(f.bytes, f.fileProperties + 96, 65536);
                 f.bytes.truncate(f.firstPacket);
                 while (f.bytes.size() < (2 << 20))
                     f.bytes.append("\x82\x00\x00", 3);
             }},
            {"largest packets, single payloads full of packet starts", false, [](File& f) {
                 putLE32(f.bytes, f.fileProperties + 96, 65536);
                 f.bytes.truncate(f.firstPacket);
                 PacketLayout s;
                 s.size = 65536;
                 s.multiple = false;
                 s.replicated = 0;
                 QByteArray p = packet(s);
                 for (int at = 40; at + 3 <= p.size(); at += 3)
                     p.replace(at, 3, "\x82\x00\x00", 3);
                 // Packets that each start one byte after the last one's start.
                 for (int i = 0; i < 40; ++i)
                     f.bytes += p.left(64 + i);
                 f.bytes += p + p;
             }},
            {"header, then 2 MiB of 82 00 00", false, [](File& f) {
                 f.bytes.truncate(f.firstPacket);
                 while (f.bytes.size() < (2 << 20))
                     f.bytes.append("\x82\x00\x00", 3);
             }},
        };
        return rows;
    }
};

QTEST_GUILESS_MAIN(TestAsfPackets)
#include "tst_asfpackets.moc"
