// MPEG program stream repair on exact, hand-made layouts: what the output holds
// byte for byte, and damaged or hostile inputs that must fail cleanly or give
// a valid partial output, never a crash, a hang or a huge output.
#include "engine/ThreadVideoRepair.h"
#include "tests/mpeg/MpegBytes.h"
#include "tests/support/Bytes.h"
#include "tests/support/EngineRun.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace mpegbytes;

struct ThreadVideoRepairTestAccess
{
    static bool sampleOpen(ThreadVideoRepair& e) { return e.SampleStream.isOpen(); }
    static bool sampleInUse(ThreadVideoRepair& e) { return e.MpegSampleInUse; }
};

namespace {

// Packets after the stream that keep the headers inside the first eighth of
// the file, where the header search looks.
QByteArray padding(int packets = 8)
{
    QByteArray b;
    for (int i = 0; i < packets; ++i)
        b += pes(0xBE, QByteArray(2000, char(0xFF)));
    return b;
}

QByteArray builtSystemHeader(const QByteArray& fields)
{
    return code(0xBB) + QByteArray("\x00\x0C", 2) + fields + QByteArray("\xE0\xE0\x2E\xC0\xC0\x20", 6);
}

const QByteArray defaultFields("\x80\x1B\x91\x04\xE1\xFF", 6);

// A 76- or 140-byte sequence header: load_intra set, load_non_intra as given.
QByteArray matrixSequenceHeader(bool nonIntra)
{
    QByteArray b = code(0xB3) + QByteArray("\x14\x00\xF0\x15\xFF\xFF\xE0\xA2", 8);
    QByteArray intra(64, char(0x10));
    intra[63] = char(nonIntra ? 0x11 : 0x10);
    b += intra;
    if (nonIntra)
        b += QByteArray(64, char(0x20));
    return b;
}

} // namespace

class TestMpegHostile : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    int serial = 0;

    QString writeFile(const QString& name, const QByteArray& data)
    {
        const QString folder = tmp.filePath(QString::number(++serial));
        const QString path = folder + QLatin1Char('/') + name;
        return bytes::writeFile(path, data) ? path : QString();
    }

    static QByteArray readAll(const QString& path) { return bytes::readFile(path); }

    static QString outputOf(const QString& input)
    {
        const QFileInfo info(input);
        return info.absolutePath() + QStringLiteral("/Repaired/") + info.fileName();
    }

private slots:
    // The files here are built by hand: their payloads have the shape of
    // media, not pictures a decoder takes, so the last check is left out.
    void initTestCase() { ThreadVideoRepair::SetPlaybackCheck(false); }
    void init() { ResetEngineState(); }

    // Each row: the damaged file, and the exact output (empty: the file fails
    // and no output is made).
    void layouts_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray S = sequenceHeader(), G = gop(), Pic = picture();
        const QByteArray audio = pes(0xC0, QByteArray(30, char(0x33)));
        const QByteArray pad = padding();

        const QByteArray mpeg1 = pack1() + systemHeader() + pes(0xE0, S + G + Pic) + audio + pad;
        QTest::newRow("MPEG-1, pack then system header: unchanged") << "mpg" << mpeg1 << mpeg1;
        const QByteArray mpeg2 = pack2(3) + systemHeader() + pes(0xE0, S + G + Pic, false) + audio + pad;
        QTest::newRow("MPEG-2 pack with stuffing, own system header: unchanged") << "mpeg" << mpeg2 << mpeg2;

        const QByteArray otherIds = pack1() + systemHeader(QByteArray("\xE2\xE0\xE6\xC1\xC0\x20", 6))
                                    + pes(0xE2, S + G + Pic) + pes(0xC1, QByteArray(30, char(0x33))) + pad;
        QTest::newRow("second video and audio stream numbers: a program stream, unchanged")
            << "mpg" << otherIds << otherIds;

        const QByteArray noSys = pes(0xE0, S + G + Pic, false) + pack2(0) + systemHeader() + pad;
        QTest::newRow("MPEG-2 pack without system header: one inserted after the stuffing")
            << "mpeg" << pack2(2) + noSys << pack2(2) + builtSystemHeader(defaultFields) + noSys;

        const QByteArray lateSeq = pes(0xE0, G + Pic) + pes(0xE0, S + G + Pic) + pad;
        QTest::newRow("sequence header missing before the first GOP: own packet after the system header")
            << "mpg" << pack1() + systemHeader() + lateSeq << pack1() + systemHeader() + pes(0xE0, S) + lateSeq;
        const QByteArray lateSeq2 = pes(0xE0, G + Pic, false) + pes(0xE0, S + G + Pic, false) + pad;
        QTest::newRow("MPEG-2: the inserted packet has an MPEG-2 header")
            << "mpeg" << pack2(0) + systemHeader() + lateSeq2
            << pack2(0) + systemHeader() + pes(0xE0, S, false) + lateSeq2;
        for (bool nonIntra : {false, true}) {
            const QByteArray M = matrixSequenceHeader(nonIntra);
            const QByteArray rest = pes(0xE0, G + Pic) + pes(0xE0, M + G + Pic) + pad;
            QTest::newRow(nonIntra ? "140-byte sequence header found and inserted"
                                   : "76-byte sequence header found and inserted")
                << "mpg" << pack1() + systemHeader() + rest << pack1() + systemHeader() + pes(0xE0, M) + rest;
        }

        // Sizes and lengths taken from the file are never trusted.
        for (const char* len : {"\x00\x00", "\x00\x01"}) {
            QByteArray odd = pes(0xE0, S + G + Pic);
            odd.replace(4, 2, QByteArray(len, 2));
            const QByteArray file = pack1() + systemHeader() + odd + audio + pad;
            QTest::newRow(qPrintable(QStringLiteral("PES length %1: copied unchanged")
                                         .arg(QString::fromLatin1(QByteArray(len, 2).toHex()))))
                << "mpg" << file << file;
        }
        // A length that runs over packets that follow one another: the packet
        // ends where they begin, whether its length reaches past the end of
        // the file or into a later packet.
        for (const char* len : {"\xFF\xFF", "\x00\x80"}) {
            const QByteArray video = pes(0xE0, S + G + Pic);
            QByteArray odd = video;
            odd.replace(4, 2, QByteArray(len, 2));
            const QByteArray tail = audio + pad + audio + pad;
            QTest::newRow(qPrintable(QStringLiteral("PES length %1: cut where the next packet starts")
                                         .arg(QString::fromLatin1(QByteArray(len, 2).toHex()))))
                << "mpg" << pack1() + systemHeader() + odd + tail << pack1() + systemHeader() + video + tail;
        }
        {
            // A packet start code inside the data that no packet follows is
            // not where the packet ends.
            const QByteArray fake = QByteArray("\x00\x00\x01\xC0\x00\x02", 6) + "zz";
            const QByteArray video = pes(0xE0, S + G + Pic + fake + Pic);
            QByteArray odd = video;
            odd.replace(4, 2, QByteArray("\x7F\xFF", 2));
            QTest::newRow("PES length 7fff, a false packet start inside: cut where the next packet starts")
                << "mpg" << pack1() + systemHeader() + odd + audio + pad << pack1() + systemHeader() + video + audio + pad;
        }
        {
            QByteArray sys = systemHeader();
            sys.replace(4, 4, QByteArray("\xFF\xFF\xFF\xF0", 4));
            sys.replace(12, 2, QByteArray("\xE0\xE0", 2));
            const QByteArray file = pack1() + sys + pes(0xE0, S + G + Pic) + pad;
            QTest::newRow("system header length 0xFFFF past the end") << "mpg" << file << file;
        }

        // A damaged head: the stream goes on from its first whole unit, behind
        // a copy of its first intact pack header.
        {
            const QByteArray rest = pes(0xE0, S + G + Pic) + audio + pack1() + audio + pad;
            QTest::newRow("head zeroed with its only system header: one built from the pack header's rate")
                << "mpg" << QByteArray(64, '\0') + rest
                << pack1() + builtSystemHeader(QByteArray("\x80\x1B\x91\x04\x21\xFF", 6)) + rest;
            QTest::newRow("a byte inserted in the first pack start code: its own system header kept")
                << "mpg" << QByteArray("\x00\x00\x55\x01", 4) + pack1().mid(3) + systemHeader() + rest
                << pack1() + systemHeader() + rest;
        }

        // Failures: no output at all.
        QTest::newRow("empty file") << "mpg" << QByteArray() << QByteArray();
        QTest::newRow("GOP before the pack, none after")
            << "mpg" << pes(0xE0, S + G + Pic) + pack1() + systemHeader() + audio + pad << QByteArray();
        QTest::newRow("no pack header") << "mpg" << systemHeader() + pes(0xE0, S + G + Pic) + pad << QByteArray();
        QTest::newRow("no sequence header") << "mpg" << pack1() + systemHeader() + pes(0xE0, G + Pic) + pad
                                            << QByteArray();
        QTest::newRow("no system header") << "mpg" << pack1() + pes(0xE0, S + G + Pic) + pad << QByteArray();
        for (const char* len : {"\x00\x00", "\x00\x01"}) {
            QByteArray sys = systemHeader();
            sys.replace(4, 2, QByteArray(len, 2));
            QTest::newRow(qPrintable(QStringLiteral("system header length %1")
                                         .arg(QString::fromLatin1(QByteArray(len, 2).toHex()))))
                << "mpg" << pack1() + sys + pes(0xE0, G + Pic) + pad << QByteArray();
        }
        QTest::newRow("truncated pack header")
            << "mpg" << systemHeader() + pes(0xE0, S + G + Pic) + pad + code(0xBA) + char(0x44) << QByteArray();
        QTest::newRow("MPEG-2 pack stuffing past the end")
            << "mpeg" << systemHeader() + pes(0xE0, S + G + Pic, false) + pad + pack2(7).left(16) << QByteArray();
        QTest::newRow("truncated system header") << "mpg" << pack1() + code(0xBB) + char(0) << QByteArray();
        QTest::newRow("truncated sequence header")
            << "mpg" << pack1() + systemHeader() + pes(0xE0, code(0xB3) + char(0x14)) << QByteArray();
        {
            QByteArray cut = sequenceHeader();
            cut[11] = char(0xA3); // both matrices announced, neither there
            QTest::newRow("matrices announced past the end")
                << "mpg" << pack1() + systemHeader() + pes(0xE0, cut) << QByteArray();
        }
        {
            QByteArray codes;
            for (int i = 0; i < 20000; ++i)
                codes += QByteArray("\x00\x00\x01", 3);
            QTest::newRow("start code prefixes everywhere") << "mpg" << codes << QByteArray();
            QByteArray packs;
            for (int i = 0; i < 10000; ++i)
                packs += code(0xBA) + char(0);
            QTest::newRow("pack start codes without a pack header")
                << "mpg" << systemHeader() + pes(0xE0, S + G + Pic) + packs << QByteArray();
        }

        // Bare video streams.
        const QByteArray ud = userDataBlock();
        QTest::newRow("bare stream") << "mpg" << S + G + Pic + Pic << S + ud + G + Pic + Pic;
        const QByteArray ext = code(0xB5) + QByteArray("\x14\x8A\x00\x01\x00\x00", 6);
        QTest::newRow("bare MPEG-2 stream keeps its sequence extension")
            << "mpeg" << S + ext + G + Pic << S + ext + ud + G + Pic;
        QTest::newRow("bare stream, extension without an end within bounds")
            << "mpg" << S + code(0xB5) + QByteArray(3000, char(0x11)) + G + Pic.repeated(80)
            << S + ud + G + Pic.repeated(80);
        QTest::newRow("bare stream without GOP") << "mpg" << S + Pic + Pic << QByteArray();
        QTest::newRow("bare stream without sequence header") << "mpg" << G + Pic + Pic << QByteArray();
        QTest::newRow("GOP in the second half only") << "mpg" << S + ext + QByteArray(400, char(0x22)) + G + Pic
                                                     << QByteArray();
    }

    void layouts()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        const QString path = writeFile(QStringLiteral("clip.") + suffix, input);
        QVERIFY(!path.isEmpty());
        const RepairRun r = RunRepair({path}, QString(), false, 60000);
        QVERIFY(r.finished);
        int count = 0;
        QCOMPARE(r.outcome(QFileInfo(path).fileName(), &count), expected.isEmpty() ? 0 : 1);
        QCOMPARE(count, 1);
        const QString out = outputOf(path);
        if (expected.isEmpty()) {
            QVERIFY2(!QFileInfo::exists(out), "a failed file leaves no output");
        } else {
            const QByteArray got = readAll(out);
            if (got != expected) {
                qWarning() << "got     " << got.left(160).toHex();
                qWarning() << "expected" << expected.left(160).toHex();
            }
            QCOMPARE(got.size(), expected.size());
            QVERIFY(got == expected);
        }
    }

    // An advance repair: the system header fields and the sequence header come
    // from the sample, everything else from the damaged file.
    void sampleGivesMissingHeaders()
    {
        const QByteArray sampleFields("\x80\x30\x01\x04\xE1\xFF", 6);
        QByteArray sampleSys = systemHeader();
        sampleSys.replace(6, 6, sampleFields);
        QByteArray sampleSeq = sequenceHeader();
        sampleSeq[6] = char(0xF1); // another picture height than the file's own later one
        const QByteArray sample = pack1() + sampleSys + pes(0xE0, sampleSeq + gop() + picture()) + padding();
        const QByteArray rest = pes(0xE0, gop() + picture()) + pes(0xE0, sequenceHeader() + gop() + picture())
                                + padding();
        const QString damaged = writeFile(QStringLiteral("cam.mpg"), pack1() + rest);
        const QString samplePath = writeFile(QStringLiteral("sample.mpg"), sample);
        const RepairRun r = RunRepair({damaged}, samplePath, true, 60000);
        QCOMPARE(r.outcome(QStringLiteral("cam.mpg")), 1);
        QCOMPARE(readAll(outputOf(damaged)),
                 pack1() + builtSystemHeader(sampleFields) + pes(0xE0, sampleSeq) + rest);
        // A sample below 3 MiB announces the smaller range before the search's own.
        const QStringList lines = r.withoutProgress;
        const int small = lines.indexOf(QStringLiteral("SetProgressBarRange(5000)"));
        QVERIFY(small >= 0);
        QCOMPARE(lines.value(small + 1), QStringLiteral("SetProgressBarRange(500000)"));
    }

    // A sample without usable headers fails the file; the sample is closed
    // after every file either way.
    void sampleClosedAfterEveryFile_data()
    {
        QTest::addColumn<QByteArray>("sample");
        QTest::addColumn<int>("outcome");
        QTest::newRow("usable sample") << QByteArray(pack1() + systemHeader()
                                                     + pes(0xE0, sequenceHeader() + gop() + picture()) + padding())
                                       << 1;
        QTest::newRow("garbage sample") << QByteArray(5000, char(0x01)) << 0;
        QTest::newRow("empty sample") << QByteArray() << 0;
    }

    void sampleClosedAfterEveryFile()
    {
        QFETCH(QByteArray, sample);
        QFETCH(int, outcome);
        const QString damaged = writeFile(QStringLiteral("a.mpg"),
                                          pack1() + pes(0xE0, gop() + picture()) + padding());
        const QString second = writeFile(QStringLiteral("b.mpeg"), QByteArray("not a stream"));
        const QString samplePath = writeFile(QStringLiteral("s.mpg"), sample);
        ReferenceMode = true;
        ThreadVideoRepair engine;
        engine.SetReferenceFile(samplePath);
        QStringList lines;
        QObject::connect(&engine, &ThreadVideoRepair::WriteAVIFileStatus, [&](bool ok, QString name) {
            lines << QStringLiteral("%1 %2").arg(name).arg(ok);
            QVERIFY(!ThreadVideoRepairTestAccess::sampleOpen(engine));
        });
        engine.RepairFileList({damaged, second}, samplePath);
        ReferenceMode = false;
        QCOMPARE(lines, QStringList({QStringLiteral("a.mpg %1").arg(outcome), QStringLiteral("b.mpeg 0")}));
        QVERIFY(!ThreadVideoRepairTestAccess::sampleOpen(engine));
        QVERIFY(!ThreadVideoRepairTestAccess::sampleInUse(engine));
    }

    // Stop during a file: no outcome for it.
    void stopGivesNoOutcome()
    {
        const QString path = writeFile(QStringLiteral("stop.mpg"),
                                       pack1() + systemHeader() + pes(0xE0, sequenceHeader() + gop()) + padding());
        const RepairRun r = RunRepair({path}, QString(), false, 60000, [](ThreadVideoRepair& e) {
            QObject::connect(&e, &ThreadVideoRepair::SetProgressBarRange, &e, [](ulong) { AbortRequested = true; },
                             Qt::DirectConnection);
        });
        QVERIFY(r.finished);
        QCOMPARE(r.outcome(QStringLiteral("stop.mpg")), -1);
        QCOMPARE(r.lines.last(), QStringLiteral("ProcessAborted()"));
    }
};

QTEST_GUILESS_MAIN(TestMpegHostile)
#include "tst_mpeghostile.moc"
