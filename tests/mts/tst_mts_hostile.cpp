// Transport stream repair of inputs that are not, or hardly, transport
// streams: no crash, no hang, never a success without a video packet, and a
// rebuilt stream that stays one.
#include "engine/ThreadVideoRepair.h"
#include "tests/mts/MtsTestUtil.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace mtstest;

namespace {

// Builds one 192-byte packet: a prefix of four 0x01 bytes, the given bytes from the sync byte on,
// and fill to the end. A 4-byte header leaves 184 fill bytes.
QByteArray tsPacket(const QByteArray& header, char fill)
{
    QByteArray p(4, '\x01');
    p += header;
    p += QByteArray(PacketSize - p.size(), fill);
    return p;
}

// Returns n copies back to back; n = 0 gives an empty array.
QByteArray repeated(const QByteArray& packet, int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += packet;
    return out;
}

// Keeps the top byte of each step of a 32-bit linear congruential generator. The seed fixes the
// bytes, so a row is the same on every run.
QByteArray randomBytes(int n, quint32 seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((seed = seed * 1664525u + 1013904223u) >> 24);
    return b;
}

// A video packet that starts a payload unit, and one that continues it.
const QByteArray VideoStart = tsPacket(QByteArray::fromHex("47501110"), '\x11');
const QByteArray VideoMore = tsPacket(QByteArray::fromHex("47101111"), '\x22');
// A video packet that starts a unit holding an IDR picture: the unit is a
// whole picture to start from once the next unit begins.
const QByteArray KeyStart =
    tsPacket(QByteArray::fromHex("47501110" "000001e0000080000000000001658884"), '\x11');
// Four packets, 768 bytes: the camera's PAT, PMT and SIT with counter 0, then a zero-filled packet
// headed like the engine's clock template.
const QByteArray CameraHead = cameraTable(0x0000, 0) + cameraTable(0x0100, 0) + cameraTable(0x001F, 0)
                              + tsPacket(QByteArray::fromHex("47100120b710"), '\0');

} // namespace

class TestMtsHostile : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    // Each input() call takes the next number, giving every case a folder of its own.
    int caseNo = 0;

    // The output of each case then lands in the Repaired subfolder of that case's folder.
    QString input(const QByteArray& bytes)
    {
        const QString folder = tmp.filePath(QStringLiteral("case%1").arg(++caseNo));
        QDir().mkpath(folder);
        const QString p = folder + QStringLiteral("/clip.MTS");
        writeFile(p, bytes);
        return p;
    }

    static QString outputOf(const QString& in)
    {
        return QFileInfo(in).absolutePath() + QStringLiteral("/Repaired/clip.MTS");
    }

private slots:
    // The files here are built by hand: their payloads have the shape of
    // media, not pictures a decoder takes, so the last check is left out.
    void initTestCase() { ThreadVideoRepair::SetPlaybackCheck(false); }
    void init() { ResetEngineState(); }

    void badInputs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("outputSize"); // -1: any
        const QByteArray templates = QByteArray(4 * PacketSize, '\0'); // only its size is compared
        // 768 bytes is four packets, the size every failing row expects. Successful rows add one
        // packet for each video packet kept.
        QTest::newRow("empty") << QByteArray() << false << 768;
        // Lengths around 4, 192 and 384 bytes. None holds more than one whole packet, and that
        // packet lacks a sync byte.
        for (int n : {1, 3, 4, 5, 191, 192, 195, 383})
            QTest::newRow(qPrintable(QStringLiteral("%1 zero bytes").arg(n))) << QByteArray(n, '\0') << false << 768;
        QTest::newRow("zeros") << QByteArray(256 * 1024, '\0') << false << 768;
        QTest::newRow("0x47 bytes") << QByteArray(256 * 1024, '\x47') << false << 768;
        // Random bytes may hold chance sync bytes, so the output size is not fixed (-1).
        QTest::newRow("random") << randomBytes(512 * 1024, 1) << false << -1;
        QTest::newRow("random, other seed") << randomBytes(300001, 99) << false << -1;
        QTest::newRow("sync bytes only") << repeated(tsPacket("\x47", '\0'), 500) << false << 768;
        // The copied camera head keeps all 12 table packets (3 × 4), yet with no media behind them
        // the run fails.
        QTest::newRow("tables only, camera head") << repeated(CameraHead, 3) << false << 12 * PacketSize;
        QTest::newRow("tables only, other head") << repeated(cameraTable(0x0000, 0), 9) << false << 768;
        // A picture start alone (ffmpeg's first four packets) plays nothing.
        QTest::newRow("one video packet, no tables") << KeyStart << false << 768 + PacketSize;
        QTest::newRow("a whole key picture, no tables")
            << KeyStart + VideoMore + VideoStart << true << 768 + 3 * PacketSize;
        QTest::newRow("pictures without a key picture")
            << VideoStart + VideoMore + VideoStart + VideoMore + VideoStart << false << 768 + 5 * PacketSize;
        QTest::newRow("video after a garbage head")
            << randomBytes(1000, 5) + KeyStart + repeated(VideoMore, 3) + VideoStart << true << 768 + 5 * PacketSize;
        // 150 bytes are short of one packet, so nothing is kept.
        QTest::newRow("video packet cut short") << KeyStart.left(150) << false << 768;
        QTest::newRow("video with transport errors")
            << repeated(tsPacket(QByteArray::fromHex("47d01110"), '\x11'), 5) << false << 768;
        QTest::newRow("camera head, then video")
            << CameraHead + KeyStart + repeated(VideoMore, 4) + VideoStart << true << 10 * PacketSize;
        // One picture start with nothing after it is not a whole picture, so the run fails.
        QTest::newRow("camera head, then a picture start") << CameraHead + KeyStart << false << 5 * PacketSize;
        QTest::newRow("camera head, then garbage") << CameraHead + randomBytes(100000, 3) << false << -1;
        QTest::newRow("video packets with false sync bytes")
            << KeyStart + repeated(tsPacket(QByteArray::fromHex("4710111047501147"), '\x47'), 50) + VideoStart << true
            << 768 + 52 * PacketSize;
        Q_UNUSED(templates);
    }

    void badInputs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, success);
        QFETCH(int, outputSize);
        const QString in = input(bytes);
        const RepairRun run = RunRepair({in}, QString(), false, 120000);
        QVERIFY(run.finished);
        int outcomes = 0;
        QCOMPARE(run.outcome(QStringLiteral("clip.MTS"), &outcomes), success ? 1 : 0);
        QCOMPARE(outcomes, 1);
        // The input file must be left as it was.
        QVERIFY(fixturesSame(in, bytes));
        const QByteArray out = readFile(outputOf(in));
        // Even a failed run writes an output, and that output must itself be well-formed.
        QVERIFY(QFileInfo::exists(outputOf(in)));
        QCOMPARE(checkLayout(out), QString());
        if (outputSize >= 0)
            QCOMPARE(out.size(), outputSize);
    }

    void outputThatCannotBeCreatedFails()
    {
        const QString in = input(VideoStart + VideoMore);
        // A folder at the output path keeps the engine from creating the file.
        QDir().mkpath(outputOf(in)); // a folder where the output would go
        const RepairRun run = RunRepair({in});
        QVERIFY(run.finished);
        int outcomes = 0;
        QCOMPARE(run.outcome(QStringLiteral("clip.MTS"), &outcomes), 0);
        QCOMPARE(outcomes, 1);
    }

    void inputThatCannotBeOpenedFails()
    {
        // The folder exists but holds no clip.MTS.
        const QString folder = tmp.filePath(QStringLiteral("missing"));
        QDir().mkpath(folder);
        const RepairRun run = RunRepair({folder + QStringLiteral("/clip.MTS")});
        QCOMPARE(run.outcome(QStringLiteral("clip.MTS")), 0);
    }

    void progressRange_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("range");
        QTest::newRow("small") << qint64(5000) << "50000";
        QTest::newRow("one byte below 100 MiB") << qint64(104857599) << "50000";
        // 104857600 bytes is 100 × 1024 × 1024. From there on the range is 5000000, below it
        // 50000, as the row one byte under pins.
        QTest::newRow("100 MiB") << qint64(104857600) << "5000000";
    }

    void progressRange()
    {
        QFETCH(qint64, size);
        QFETCH(QString, range);
        // Sparse: a whole picture at the start, zeros behind it.
        const QString in = input(KeyStart + VideoMore + VideoStart);
        // Sets the file to the row's size; every row is larger than the three packets written.
        QVERIFY(damage::truncateTo(in, quint64(size)));
        const RepairRun run = RunRepair({in}, QString(), false, 120000);
        QVERIFY(run.finished);
        QStringList ranges, values;
        for (const QString& l : run.lines) {
            if (l.startsWith(QLatin1String("SetProgressBarRange(")))
                ranges << l;
            // "setProgressvalue(" is 17 characters, so mid(17) drops it and chopped(1) drops the
            // closing parenthesis, leaving the number.
            if (l.startsWith(QLatin1String("setProgressvalue(")))
                values << l.mid(17).chopped(1);
        }
        // Exactly one range is announced per run.
        QCOMPARE(ranges, QStringList({QStringLiteral("SetProgressBarRange(%1)").arg(range)}));
        QVERIFY(!values.isEmpty());
        // Even the 100 MiB file must give fewer than 2000 updates.
        QVERIFY(values.size() < 2000);
        ulong last = 0;
        for (const QString& v : values) {
            QVERIFY(v.toULong() >= last);
            last = v.toULong();
        }
        // The last value must reach the announced range exactly.
        QCOMPARE(QString::number(last), range);
        QCOMPARE(run.outcome(QStringLiteral("clip.MTS")), 1);
    }

    void stopEndsTheScan()
    {
        // A long file of noise; Stop arrives at the first progress value.
        const QString in = input(QByteArray());
        QVERIFY(damage::writeRandomFile(in, 64 * 1024 * 1024, 11));
        // A direct connection runs the slot in the emitting thread at the emit itself, so the flag
        // is set before the scan goes on.
        const RepairRun run = RunRepair({in}, QString(), false, 120000, [](ThreadVideoRepair& e) {
            QObject::connect(&e, &ThreadVideoRepair::setProgressvalue, &e, [] { AbortRequested = true; },
                             Qt::DirectConnection);
        });
        QVERIFY(run.finished);
        // -1 marks a stopped run, apart from 0 for a failed one.
        QCOMPARE(run.outcome(QStringLiteral("clip.MTS")), -1);
        QCOMPARE(run.lines.last(), QStringLiteral("ProcessAborted()"));
    }

private:
    static bool fixturesSame(const QString& path, const QByteArray& bytes) { return readFile(path) == bytes; }
};

QTEST_GUILESS_MAIN(TestMtsHostile)
#include "tst_mts_hostile.moc"
