// FLV repair of hostile input: sizes that run past the end, tags without data,
// random bytes and script tags built to make the metadata search quadratic.
// A failure or a valid partial output, never a crash, a hang or a false success.
#include "tests/flv/FlvTestKit.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace flvkit;

namespace {

using bytes::putBE;

} // namespace

class TestFlvHostile : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    int serial = 0;

    struct Outcome
    {
        int outcome = -1;
        int reports = 0;
        bool outputExists = false;
        Parsed parsed;
        qint64 ms = 0;
    };

    Outcome repair(const QByteArray& content)
    {
        const QString folder = tmp.filePath(QStringLiteral("case%1").arg(++serial));
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/hostile.flv");
        writeFile(file, content);
        QElapsedTimer clock;
        clock.start();
        const RepairRun run = RunRepair({file}, QString(), false, 300000);
        Outcome o;
        o.ms = clock.elapsed();
        [&] { QVERIFY(run.finished); }();
        o.outcome = run.outcome(QStringLiteral("hostile.flv"), &o.reports);
        const QString output = folder + QStringLiteral("/Repaired/hostile.flv");
        o.outputExists = QFileInfo::exists(output);
        if (o.outputExists)
            o.parsed = parse(readFile(output));
        return o;
    }

private slots:
    // The files here are built by hand: their payloads have the shape of
    // media, not pictures a decoder takes, so the last check is left out.
    void initTestCase() { ThreadVideoRepair::SetPlaybackCheck(false); }
    void init() { ResetEngineState(); }

    void randomBytes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("flvHeader");
        for (int size : {15001, 65536, 1 << 20})
            for (bool header : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1 bytes%2").arg(size).arg(header ? ", FLV header" : "")))
                    << size << header;
    }

    void randomBytes()
    {
        QFETCH(int, size);
        QFETCH(bool, flvHeader);
        const QString path = tmp.filePath(QStringLiteral("random.bin"));
        QVERIFY(damage::writeRandomFile(path, quint64(size), quint32(size) ^ (flvHeader ? 0x5a5a : 0)));
        QByteArray bytes = readFile(path);
        if (flvHeader)
            bytes.replace(0, 13, Builder().bytes());
        const Outcome o = repair(bytes);
        QCOMPARE(o.reports, 1);
        QCOMPARE(o.outcome, 0);
        QVERIFY(!o.outputExists);
    }

    void sizesPastTheEnd_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("mediaTags"); // copied; -1: the file fails
        {
            Builder b;
            b.video(0, 0x17, 3000);
            b.padTo(20000, 40);
            QByteArray f = b.bytes();
            // A key frame whose size runs past the end.
            f.append(QByteArray("\x09\xFF\xFF\xFF\x00\x00\x50\x00\x00\x00\x00\x17", 12) + filler(100));
            QTest::newRow("last tag runs past the end") << f << 2;
        }
        {
            QByteArray f = Builder().bytes();
            for (int i = 0; i < 2000; ++i)
                f.append(QByteArray("\x09\xFF\xFF\xFF\x00\x00\x00\x00\x00\x00\x00\x17\x55\x55\x55", 15));
            QTest::newRow("every size runs past the end") << f << -1;
        }
        {
            Builder b;
            b.video(0, 0x17, 3000);
            b.padTo(20000, 40);
            QByteArray f = b.bytes();
            // The trailing size field cut off after two of its bytes.
            f.chop(2);
            QTest::newRow("trailing size field cut") << f << 1;
        }
        {
            Builder b;
            b.video(0, 0x17, 3000);
            b.padTo(20000, 40);
            QByteArray f = b.bytes();
            putBE(f, 14, 0xFFFFFF, 3); // the key frame's size
            QTest::newRow("key frame size 2^24 - 1") << f << -1;
        }
    }

    void sizesPastTheEnd()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, mediaTags);
        const Outcome o = repair(file);
        QCOMPARE(o.reports, 1);
        QCOMPARE(o.outcome, mediaTags < 0 ? 0 : 1);
        if (mediaTags >= 0) {
            QVERIFY2(o.parsed.ok, qPrintable(o.parsed.error));
            QCOMPARE(o.parsed.tags.size(), 1 + mediaTags);
        }
    }

    void zeroSizeTags_data()
    {
        QTest::addColumn<bool>("withKeyFrame");
        QTest::newRow("among a key frame") << true;
        QTest::newRow("alone") << false;
    }

    void zeroSizeTags()
    {
        QFETCH(bool, withKeyFrame);
        Builder b;
        for (int i = 0; i < 1000; ++i)
            b.tag(uchar(i % 2 ? 8 : 9), quint32(i), QByteArray());
        if (withKeyFrame)
            b.video(1000, 0x17, 500);
        for (int i = 0; i < 1000; ++i)
            b.tag(uchar(i % 2 ? 8 : 9), quint32(1000 + i), QByteArray());
        const Outcome o = repair(b.bytes());
        QCOMPARE(o.reports, 1);
        QCOMPARE(o.outcome, withKeyFrame ? 1 : 0);
        QCOMPARE(o.outputExists, withKeyFrame);
        if (withKeyFrame) {
            QVERIFY2(o.parsed.ok, qPrintable(o.parsed.error));
            QCOMPARE(o.parsed.tags.size(), 2); // tags without data are not copied
        }
    }

    // Small tags are logged in runs and walked again by the copy: every tag
    // comes out once and in order, whatever breaks a run (a large tag, a
    // damaged tag between small ones, the run's length limit), and the log
    // stays small.
    void runsOfSmallTags_data()
    {
        QTest::addColumn<int>("smallTags");
        QTest::addColumn<int>("largeEvery"); // a tag of 4 KiB after every n small ones; 0: none
        QTest::addColumn<int>("brokenAt");   // a small tag whose trailing size is wrong; -1: none
        QTest::newRow("one tag") << 1 << 0 << -1;
        QTest::newRow("exactly one full run") << 4096 << 0 << -1;
        QTest::newRow("one more than a run") << 4097 << 0 << -1;
        QTest::newRow("20000, with large tags between") << 20000 << 999 << -1;
        QTest::newRow("20000, one damaged in the middle") << 20000 << 0 << 10001;
        QTest::newRow("damaged first") << 300 << 0 << 0;
    }
    void runsOfSmallTags()
    {
        QFETCH(int, smallTags);
        QFETCH(int, largeEvery);
        QFETCH(int, brokenAt);
        Builder b;
        b.video(0, 0x17, 500); // the recording starts at a key frame
        QList<quint64> expected{0}; // timestamps of the tags that must come out
        quint32 ts = 1;
        for (int i = 0; i < smallTags; ++i) {
            if (largeEvery > 0 && i > 0 && i % largeEvery == 0) {
                b.video(ts, 0x27, 4096);
                expected << ts++;
            }
            const quint64 at = b.audio(ts, 20);
            if (i == brokenAt) {
                QByteArray bytes = b.bytes();
                bytes::putBE(bytes, qsizetype(at + 11 + 20), 7, 4); // trailing size names no tag
                b = Builder(false);
                b.raw(bytes);
            } else {
                expected << ts;
            }
            ++ts;
        }
        b.video(ts, 0x27, 20000); // files this small are too short to repair otherwise
        expected << ts;
        const Outcome o = repair(b.bytes());
        QCOMPARE(o.reports, 1);
        QCOMPARE(o.outcome, 1);
        QVERIFY2(o.parsed.ok, qPrintable(o.parsed.error));
        QList<quint64> got;
        for (const Tag& t : o.parsed.tags)
            if (t.type != 18)
                got << t.timestamp;
        QCOMPARE(got, expected);
        const QString log = tmp.filePath(QStringLiteral("case%1/Repaired/logFile.txt").arg(serial));
        QVERIFY2(QFileInfo(log).size() < 200 + 100 * qint64(smallTags / 1000 + (largeEvery ? smallTags / largeEvery : 0)),
                 qPrintable(QString::number(QFileInfo(log).size())));
    }

    void overlappingScriptTagsStayLinear()
    {
        // Hundreds of valid script tags in the search window, each claiming
        // nearly 16 MiB of data that holds the others' size fields.
        const quint64 fields = 16000000;
        const int tags = 15000 / 16;
        QByteArray f(qsizetype(fields + 4 * tags + 64), char(0));
        for (int k = 0; k < tags; ++k) {
            const quint64 t = quint64(k) * 16;
            const quint64 d = fields + 4 * quint64(k) - t - 11;
            f[qsizetype(t)] = char(18);
            putBE(f, qsizetype(t + 1), d, 3);
            putBE(f, qsizetype(fields + 4 * quint64(k)), d + 11, 4);
        }
        // A real key frame inside, so that the search runs.
        Builder key(false);
        key.video(0, 0x17, 200);
        f.replace(20000, key.bytes().size(), key.bytes());
        const Outcome o = repair(f);
        QCOMPARE(o.reports, 1);
        QCOMPARE(o.outcome, 1);
        QVERIFY2(o.parsed.ok, qPrintable(o.parsed.error));
        QVERIFY2(o.ms < 60000, qPrintable(QStringLiteral("%1 ms").arg(o.ms)));
    }

    void extremeTimestamps()
    {
        Builder b;
        b.video(0xFFFFFFFF, 0x17, 3000);
        b.video(0, 0x27, 3000);
        b.padTo(20000, 0x80000000);
        const Outcome o = repair(b.bytes());
        QCOMPARE(o.outcome, 1);
        QVERIFY2(o.parsed.ok, qPrintable(o.parsed.error));
        const Metadata m = readMetadata(tagData(readFile(tmp.filePath(QStringLiteral("case%1/Repaired/hostile.flv").arg(serial))),
                                                o.parsed.tags.first()));
        QVERIFY2(m.ok, qPrintable(m.error));
        QCOMPARE(m.numbers.value("duration"), 4294967.295);
    }
};

QTEST_GUILESS_MAIN(TestFlvHostile)
#include "tst_flvhostile.moc"
