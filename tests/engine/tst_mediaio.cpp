// The shared reader must return exactly what a seek plus a zero-filled read
// returns, at every offset, across window edges and past the end of the file.
#include "engine/ByteHelpers.h"
#include "engine/EngineGlobals.h"
#include "engine/MediaIO.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <vector>

class TestMediaIO : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString bigPath;
    quint64 bigSize = 0;

    // The reference: a C stream, seek, zero-filled read.
    static QByteArray cRead(FILE* f, quint64 offset, size_t count)
    {
        QByteArray out(qsizetype(count), '\0');
        fseeko(f, off_t(offset), SEEK_SET);
        const size_t n = fread(out.data(), 1, count, f);
        (void)n;
        clearerr(f);
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        // Larger than two windows, not a multiple of anything convenient.
        bigSize = 2 * MediaReader::WindowSize + 777777;
        bigPath = tmp.filePath(QStringLiteral("big.bin"));
        QFile f(bigPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QRandomGenerator gen(42);
        QByteArray data(qsizetype(bigSize), '\0');
        for (qsizetype i = 0; i < data.size(); ++i)
            data[i] = char(gen.bounded(256));
        QCOMPARE(f.write(data), qint64(data.size()));
    }

    void randomReadsMatchSeekAndRead()
    {
        MediaReader reader;
        QVERIFY(reader.open(bigPath));
        QCOMPARE(reader.size(), bigSize);
        FILE* f = fopen(bigPath.toLocal8Bit().constData(), "rb");
        QVERIFY(f);
        QRandomGenerator gen(7);
        // Offsets near window edges, the end of the file and far past it.
        std::vector<quint64> special = {0, 1, MediaReader::WindowSize - 3, MediaReader::WindowSize,
                                        MediaReader::WindowSize + 1, 2 * MediaReader::WindowSize - 64 * 1024,
                                        bigSize - 25, bigSize - 1, bigSize, bigSize + 1, bigSize + 10000000,
                                        quint64(1) << 62};
        for (int i = 0; i < 3000; ++i) {
            const quint64 offset = i < int(special.size()) * 4 ? special[size_t(i) % special.size()]
                                                              : gen.bounded(quint64(bigSize + 5000));
            const size_t counts[] = {1, 4, 8, 25, 4096, MediaReader::MaxSpan};
            const size_t count = counts[gen.bounded(6)];
            const QByteArray expected = cRead(f, offset, count);
            QByteArray got(qsizetype(count), '\x55');
            reader.readAt(offset, got.data(), count);
            QVERIFY2(got == expected, qPrintable(QStringLiteral("readAt %1 +%2").arg(offset).arg(count)));
            QByteArray peeked(qsizetype(count), '\x55');
            reader.peek(offset, peeked.data(), count);
            QVERIFY2(peeked == expected, qPrintable(QStringLiteral("peek %1 +%2").arg(offset).arg(count)));
            const uchar* view = reader.span(offset, count);
            QVERIFY(memcmp(view, expected.constData(), count) == 0);
            QCOMPARE(reader.byteAt(offset), uchar(expected.at(0)));
            if (count >= 4) {
                const uchar* e = reinterpret_cast<const uchar*>(expected.constData());
                QCOMPARE(reader.be32At(offset), (quint32(e[0]) << 24) | (quint32(e[1]) << 16) | (quint32(e[2]) << 8) | e[3]);
                QCOMPARE(reader.le32At(offset), (quint32(e[3]) << 24) | (quint32(e[2]) << 16) | (quint32(e[1]) << 8) | e[0]);
            }
        }
        // A read larger than any view.
        const size_t large = 3 * MediaReader::MaxSpan + 5;
        for (quint64 offset : {quint64(0), bigSize - 1000, quint64(12345)}) {
            QByteArray got(qsizetype(large), '\x55');
            reader.readAt(offset, got.data(), large);
            QVERIFY(got == cRead(f, offset, large));
        }
        fclose(f);
    }

    void backwardAndForwardWalksAgree()
    {
        MediaReader reader;
        QVERIFY(reader.open(bigPath));
        FILE* f = fopen(bigPath.toLocal8Bit().constData(), "rb");
        for (quint64 off = bigSize + 3; off > 0; off = off > 200003 ? off - 200003 : 0) {
            QCOMPARE(reader.byteAt(off), uchar(cRead(f, off, 1).at(0)));
        }
        fclose(f);
    }

    void findMatchesLinearSearch()
    {
        MediaReader reader;
        QVERIFY(reader.open(bigPath));
        QFile f(bigPath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        // Patterns taken from the file itself, some straddling window edges.
        for (quint64 at : {quint64(10), quint64(MediaReader::WindowSize - 2), quint64(MediaReader::MaxSpan / 2 - 1),
                           bigSize - 4}) {
            const QByteArray pat = all.mid(qsizetype(at), 4);
            const qint64 expected = all.indexOf(pat, 0);
            QCOMPARE(reader.find(pat.constData(), 4, 0, bigSize), expected);
            QCOMPARE(reader.find(pat.constData(), 4, quint64(expected) + 1, bigSize),
                     all.indexOf(pat, expected + 1) < 0 ? qint64(-1) : all.indexOf(pat, expected + 1));
        }
        const char absent[] = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a";
        QCOMPARE(reader.find(absent, 10, 0, bigSize), all.indexOf(QByteArray(absent, 10)));
        // The range end bounds where a match may start.
        const QByteArray pat = all.mid(1000, 6);
        QCOMPARE(reader.find(pat.constData(), 6, 0, 1000), qint64(all.indexOf(pat) < 1000 ? all.indexOf(pat) : -1));
        QCOMPARE(reader.find(pat.constData(), 6, 0, 1001), qint64(all.indexOf(pat)));
    }

    void farSmallReadsDoNotDragTheWindow()
    {
        // A scan that walks forward and, at many places, looks at a few bytes
        // far away (a follower test at a length read from the data) must not
        // read the file over and over; the bytes stay exact.
        MediaReader reader;
        QVERIFY(reader.open(bigPath));
        FILE* f = fopen(bigPath.toLocal8Bit().constData(), "rb");
        QRandomGenerator gen(11);
        int far = 0;
        for (quint64 pos = 0; pos < bigSize; pos += 97) {
            QCOMPARE(reader.byteAt(pos), uchar(cRead(f, pos, 1).at(0)));
            if (pos % 9700 == 0) {
                const quint64 at = gen.bounded(bigSize);
                uchar b[8];
                reader.readAt(at, b, 8);
                QVERIFY(memcmp(b, cRead(f, at, 8).constData(), 8) == 0);
                ++far;
            }
        }
        fclose(f);
        QVERIFY2(reader.bytesRead() < 2 * bigSize + quint64(far) * MediaReader::PeekSize,
                 qPrintable(QStringLiteral("%1 bytes read for a file of %2").arg(reader.bytesRead()).arg(bigSize)));
        // A jump followed by a scan running on from there moves the main window.
        const quint64 before = reader.bytesRead();
        for (quint64 pos = 100; pos < 3 * MediaReader::WindowSize / 2; ++pos)
            reader.byteAt(pos);
        QVERIFY(reader.bytesRead() - before < 3 * MediaReader::WindowSize);
    }

    void jumpingWalkReadsOnlyAroundItsHeaders_data()
    {
        QTest::addColumn<quint64>("stride");
        QTest::newRow("80 KB pictures") << quint64(80011);
        QTest::newRow("300 KB pictures") << quint64(300007);
    }
    void jumpingWalkReadsOnlyAroundItsHeaders()
    {
        // A walk from header to header (a tag's header, the size field at
        // its end, the next header) must not read the payload it jumps over;
        // the bytes stay exact.
        QFETCH(quint64, stride);
        MediaReader reader;
        QVERIFY(reader.open(bigPath));
        FILE* f = fopen(bigPath.toLocal8Bit().constData(), "rb");
        quint64 steps = 0;
        for (quint64 pos = 0; pos + stride < bigSize; pos += stride, ++steps) {
            QCOMPARE(reader.be32At(pos), ReadBE32(reinterpret_cast<const uchar*>(cRead(f, pos, 4).constData())));
            const quint64 trailer = pos + stride - 4;
            QCOMPARE(reader.be32At(trailer),
                     ReadBE32(reinterpret_cast<const uchar*>(cRead(f, trailer, 4).constData())));
            QCOMPARE(reader.byteAt(pos + 11), uchar(cRead(f, pos + 11, 1).at(0)));
        }
        fclose(f);
        QVERIFY2(reader.bytesRead() < steps * 2 * MediaReader::PeekSize,
                 qPrintable(QStringLiteral("%1 bytes read in %2 steps").arg(reader.bytesRead()).arg(steps)));
        QVERIFY(reader.bytesRead() < bigSize / 2);
    }

    void largeViewsSteppingOnReadTheFileAboutOnce()
    {
        // A test over two whole units at every pack (views of 135 KB a
        // 2 KiB step apart) must not read each view's bytes again at every
        // step; the bytes stay exact.
        constexpr size_t View = 135208;
        constexpr quint64 Step = 2048;
        MediaReader reader;
        QVERIFY(reader.open(bigPath));
        FILE* f = fopen(bigPath.toLocal8Bit().constData(), "rb");
        for (quint64 pos = 0; pos + View < bigSize; pos += Step) {
            const uchar* v = reader.span(pos, View);
            if (pos % (64 * Step) == 0)
                QVERIFY(memcmp(v, cRead(f, pos, View).constData(), View) == 0);
            QCOMPARE(v[View - 1], uchar(cRead(f, pos + View - 1, 1).at(0)));
        }
        fclose(f);
        QVERIFY2(reader.bytesRead() < 2 * bigSize,
                 qPrintable(QStringLiteral("%1 bytes read for a file of %2").arg(reader.bytesRead()).arg(bigSize)));
    }

    void unopenedReaderReadsZeros()
    {
        MediaReader reader;
        QVERIFY(!reader.open(tmp.filePath(QStringLiteral("missing"))));
        QVERIFY(!reader.isOpen());
        QCOMPARE(reader.byteAt(0), uchar(0));
        QCOMPARE(reader.be64At(123), quint64(0));
        QVERIFY(!reader.open(tmp.path())); // a folder is not a media file
    }

    void writerAppendsPatchesAndReadsBack()
    {
        const QString p = tmp.filePath(QStringLiteral("out.bin"));
        MediaWriter w;
        QVERIFY(w.create(p));
        QVERIFY(w.writeBE32(0));
        QVERIFY(w.write("mdat", 4));
        QByteArray big(qsizetype(MediaWriter::BufferSize + 10), 'x');
        QVERIFY(w.write(big));
        QVERIFY(w.writeZeros(3));
        QVERIFY(w.patchBE32(0, quint32(w.pos())));
        QCOMPARE(w.pos(), quint64(8 + big.size() + 3));
        char back[8];
        QCOMPARE(w.readAt(0, back, 8), size_t(8));
        QCOMPARE(QByteArray(back + 4, 4), QByteArray("mdat"));
        QVERIFY(w.close());
        QFile f(p);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        QCOMPARE(all.size(), qsizetype(8 + big.size() + 3));
        QCOMPARE(uchar(all[3]), uchar((8 + big.size() + 3) & 0xFF));
        QCOMPARE(all.mid(8, big.size()), big);
        QCOMPARE(all.right(3), QByteArray(3, '\0'));
    }

    void writerReportsUnopenedTarget()
    {
        MediaWriter w;
        QVERIFY(!w.create(tmp.filePath(QStringLiteral("no/such/folder/out.bin"))));
        QVERIFY(!w.write("x", 1));
        QVERIFY(w.failed());
    }

    void copyRangeStopsAtTheEndAndOnAbort()
    {
        MediaReader r;
        QVERIFY(r.open(bigPath));
        const QString p = tmp.filePath(QStringLiteral("copy.bin"));
        MediaWriter w;
        QVERIFY(w.create(p));
        // A length read from a damaged file may be absurd: never past the end.
        QCOMPARE(CopyRange(r, bigSize - 100, quint64(1) << 40, w), quint64(100));
        QCOMPARE(CopyRange(r, bigSize + 5, 10, w), quint64(0));
        quint64 calls = 0;
        AbortRequested = true;
        QCOMPARE(CopyRange(r, 0, bigSize, w, [&](quint64) { ++calls; }), quint64(0));
        AbortRequested = false;
        QCOMPARE(CopyRange(r, 0, bigSize, w, [&](quint64) { ++calls; }), bigSize);
        QVERIFY(calls >= bigSize / MediaReader::MaxSpan);
        QVERIFY(w.close());
        QFile f(p), src(bigPath);
        QVERIFY(f.open(QIODevice::ReadOnly) && src.open(QIODevice::ReadOnly));
        const QByteArray all = src.readAll();
        QCOMPARE(f.readAll(), all.right(100) + all);
    }

    // Ranges of the source appended between writes of the writer's own bytes:
    // large ones go through the kernel's file-to-file copy, small ones
    // through the buffers; touching ranges are copied as one; what lies past
    // the end of the source comes out as zeros, so later offsets stay right.
    void rangeCopierKeepsOrderAndOffsets_data()
    {
        QTest::addColumn<QString>("targetDir"); // another file system where there is one
        QTest::addColumn<QList<quint64>>("ranges"); // offset, length pairs
        const quint64 w = MediaReader::WindowSize;
        const QList<QList<quint64>> cases = {
            {0, 100, 100, 50, 150, 3 * w},      // touching: one copy
            {5000, 70000, 1, 10, 200000, 65536}, // large, tiny, large
            {bigSize - 70000, 140000, 0, 3},     // runs past the end: zeros
            {w - 3, 7, 2 * w, 1 << 20, 17, 1},
        };
        QStringList dirs{QString()};
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            dirs << QStringLiteral("/dev/shm");
        for (const QString& d : dirs)
            for (int i = 0; i < cases.size(); ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(d.isEmpty() ? "same folder" : d).arg(i)))
                    << d << cases.at(i);
    }
    void rangeCopierKeepsOrderAndOffsets()
    {
        QFETCH(QString, targetDir);
        QFETCH(QList<quint64>, ranges);
        QTemporaryDir other(targetDir.isEmpty() ? tmp.filePath(QStringLiteral("XXXXXX")) : targetDir + "/mediaio-XXXXXX");
        QVERIFY(other.isValid());
        const QString p = other.filePath(QStringLiteral("ranges.bin"));
        QFile src(bigPath);
        QVERIFY(src.open(QIODevice::ReadOnly));
        const QByteArray all = src.readAll();
        MediaReader r;
        QVERIFY(r.open(bigPath));
        MediaWriter w;
        QVERIFY(w.create(p));
        QByteArray expected;
        {
            RangeCopier copier(r, w);
            for (int i = 0; i + 1 < ranges.size(); i += 2) {
                const quint64 offset = ranges.at(i), length = ranges.at(i + 1);
                copier.add(offset, length);
                QByteArray part = offset < bigSize ? all.mid(qsizetype(offset), qsizetype(length)) : QByteArray();
                part.append(QByteArray(qsizetype(length) - part.size(), '\0'));
                expected += part;
                if (i % 4 == 2) {
                    // The writer's own bytes between copies land after them.
                    QVERIFY(copier.finish());
                    QVERIFY(w.write("MARK", 4));
                    expected += "MARK";
                }
            }
            QVERIFY(copier.finish());
        }
        QCOMPARE(w.pos(), quint64(expected.size()));
        QVERIFY(w.patchBE32(0, 0x01020304));
        expected.replace(0, 4, QByteArray::fromHex("01020304"));
        QVERIFY(w.close());
        QFile out(p);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QVERIFY(out.readAll() == expected);
    }
};

QTEST_GUILESS_MAIN(TestMediaIO)
#include "tst_mediaio.moc"
