// The delimiter, PCM, 3GP and JPEG sample scanners: made-up media data whose
// every byte is known, hostile files, and repairs of real ffmpeg-made files
// decoded again.
#include "engine/ByteHelpers.h"
#include "tests/mov/MovTestAccess.h"
#include "tests/support/Bytes.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using A = ThreadVideoRepairTestAccess;

namespace {

using bytes::be32;

// Items, separated by spaces: D an access unit delimiter (6 bytes); I:n an
// IDR slice unit of n + 4 bytes; A:n an AAC frame of n bytes that the table
// knows; Z:n n zero bytes; Q:n n bytes of sound; U:n sound that begins like
// a unit; V:n a VOP of n bytes; H:n an
// H.263 picture; S<f>:n a speech frame of n bytes with first byte f (hex);
// J:n a JPEG frame of n bytes; M a movie header; X:n the 8-byte header of a
// media data atom. Offsets of the items are returned in `at`.
QByteArray build(const QString& items, QList<quint64>* at = nullptr)
{
    QByteArray out;
    for (const QString& item : items.split(' ', Qt::SkipEmptyParts)) {
        if (at)
            *at << quint64(out.size());
        const QChar k = item.at(0);
        const int n = item.mid(item.indexOf(':') + 1).toInt();
        if (k == 'D') {
            out += QByteArray("\x00\x00\x00\x02\x09\xF0", 6);
        } else if (k == 'I') {
            out += be32(quint32(n)) + QByteArray("\x65\x88", 2) + QByteArray(n - 2, char(0x77));
        } else if (k == 'A') {
            out += QByteArray("\x21\x4E\x13", 3) + QByteArray(n - 3, char(0x77));
        } else if (k == 'Z') {
            out += QByteArray(n, '\0');
        } else if (k == 'Q') {
            out += QByteArray(n, char(0x55));
        } else if (k == 'U') {
            // Sound of n bytes that begins like a small slice unit.
            out += be32(40) + QByteArray("\x01\x88", 2) + QByteArray(n - 6, char(0x55));
        } else if (k == 'V') {
            out += QByteArray("\x00\x00\x01\xB6", 4) + QByteArray(n - 4, char(0x55));
        } else if (k == 'H') {
            out += QByteArray("\x00\x00\x81\x02", 4) + QByteArray(n - 4, char(0x55));
        } else if (k == 'S') {
            // A speech frame: its type in the first byte, its speech bits
            // padded with zeros to the end of its last byte.
            QByteArray f(n, char(0x55));
            f[0] = char(uchar(item.mid(1, 2).toUInt(nullptr, 16)));
            f[n - 1] = char(0x50);
            out += f;
        } else if (k == 'J') {
            out += QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(n - 6, char(0x55)) + QByteArray("\xFF\xD9", 2);
        } else if (k == 'M') {
            out += be32(24) + "moov" + be32(16) + "mvhd" + QByteArray(8, '\0');
        } else if (k == 'X') {
            out += be32(quint32(n)) + "mdat";
        }
    }
    return out;
}

// Expected lines: "V@i:size" (video at item i), "A@i:size", "Z@i:size".
QStringList expected(const QString& spec, const QList<quint64>& at)
{
    QStringList out;
    for (const QString& e : spec.split(' ', Qt::SkipEmptyParts)) {
        const QString kind = e.at(0) == 'V' ? "AVC(Vide)" : e.at(0) == 'A' ? "AAC(soun)" : "Zero(Zero)";
        const int colon = e.indexOf(':');
        const int item = e.mid(2, colon - 2).toInt();
        out << QStringLiteral("%1 %2 %3").arg(kind).arg(at.at(item)).arg(e.mid(colon + 1));
    }
    return out;
}

using bytes::findMoov;

// Offsets and sizes of the video packets, in file order.
QList<QPair<quint64, quint64>> videoPackets(const QString& path)
{
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-select_streams", "v", "-show_entries", "packet=pos,size", "-of", "csv=p=0", path});
    p.waitForFinished(60000);
    QList<QPair<quint64, quint64>> out;
    for (const QByteArray& l : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = l.trimmed().split(',');
        if (f.size() >= 2)
            out << qMakePair(f.at(1).toULongLong(), f.at(0).toULongLong());
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

class TestMovScanners : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    int serial = 0;

    QStringList scan(const QString& scanner, const QByteArray& data, const QString& suffix = "mp4")
    {
        const QString d = tmp.filePath(QStringLiteral("s%1").arg(++serial));
        QDir().mkpath(d);
        const QString in = d + "/in." + suffix;
        bytes::writeFile(in, data);
        ThreadVideoRepair e;
        A::open(e, in, d);
        A::scanWith(e, scanner);
        return LogLines(A::logPath(e));
    }

private slots:
    void init()
    {
        ResetEngineState();
        RepairSucceeded = false;
    }

    // Made-up media data: which lines each scanner writes.
    void madeUpMediaData_data()
    {
        QTest::addColumn<QString>("scanner");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("lines");
        QTest::newRow("delimiters 6 bytes apart")
            << "default" << "X:1000 D D I:50 A:200 D I:50 A:150" << "V@1:6 V@2:60 A@4:200 V@5:60 A@7:150";
        QTest::newRow("AAC frames of 100 bytes or less")
            << "default" << "X:1000 D I:50 A:100 A:101 A:60 D I:50" << "V@1:60 A@4:101 V@6:60";
        QTest::newRow("AAC before the first picture")
            << "default" << "A:300 D I:50 A:200 D I:50" << "V@1:60 A@3:200 V@4:60";
        QTest::newRow("header in front of the media data")
            << "default" << "M X:1000 D I:50 A:200 D I:50" << "V@2:60 A@4:200 V@5:60";
        QTest::newRow("header at the end: the last frame stops at it")
            << "default" << "X:1000 D I:50 A:200 M" << "V@1:60 A@3:200";
        QTest::newRow("speech frames off the end of a VOP")
            << "3gp" << "X:1000 V:500 S3C:32 S3C:32 S3C:32 V:400 M"
            << "V@1:500 A@2:32 A@3:32 A@4:32 V@5:400";
        QTest::newRow("speech frames of every size after H.263 pictures")
            << "3gp" << "X:1000 H:300 S0C:14 S1C:18 S24:20 H:300 S0C:14 H:200"
            << "V@1:300 A@2:14 A@3:18 A@4:20 V@5:300 A@6:14 V@7:200";
        QTest::newRow("JPEG: skip of the third frame")
            << "jpeg" << "J:6000 J:8000 J:7200 J:7100" << "V@0:6000 V@1:8000 V@2:7200 V@3:7100";
        // 0.88 x 8,000 = 7,040 jumps over the end of a 6,000-byte fourth frame.
        QTest::newRow("JPEG: a frame below the skip swallows the next")
            << "jpeg" << "J:6000 J:8000 J:7200 J:6000 J:6000" << "V@0:6000 V@1:8000 V@2:7200 V@3:12000";
        QTest::newRow("JPEG: frames below 5,000 bytes")
            << "jpeg" << "J:3000 J:3000 J:3000 J:3000" << "V@0:6000 V@2:6000";
        // A run is at least 90,000 bytes unless a picture begins sooner:
        // the zeros before the delimiter stay in the run.
        QTest::newRow("PCM: zero runs; a short run keeps its zeros")
            << "pcm" << "X:1000 D I:50 Z:20 D I:50 Q:500 Z:8 D I:50"
            << "V@1:60 Z@3:20 A@6:508 V@4:60 V@8:60";
        QTest::newRow("PCM: eight zero bytes end a long run")
            << "pcm" << "X:1000 D I:50 Q:95000 Z:8 Q:10 D I:50 Q:300"
            << "A@3:95000 V@1:60 Z@4:5 A@8:300 V@6:60";
        QTest::newRow("PCM: sound before the first picture is passed over")
            << "pcm" << "X:1000 Q:100000 D I:50 Q:95000 D I:50" << "A@4:95000 V@2:60 V@5:60";
        // Without delimiters, with the chunk layout known: a chunk ends a
        // whole number of steps (2,048 bytes) on, where pictures begin.
        QTest::newRow("PCM chunks: sound between pictures")
            << "pcm chunks" << "X:1000 I:600 Q:2048 I:700 Q:4096 I:500 M" << "V@1:604 A@2:2048 V@3:704 A@4:4096 V@5:504";
        // Sound whose first bytes read as a unit (a rising tone in
        // big-endian samples) stays sound: no sound of the layout follows it.
        QTest::newRow("PCM chunks: sound that begins like a unit")
            << "pcm chunks" << "X:1000 I:600 U:2048 I:700 Q:2048 I:500 M" << "V@1:604 A@2:2048 V@3:704 A@4:2048 V@5:504";
        // A unit-like pattern inside the sound, off the step, is passed over.
        QTest::newRow("PCM chunks: a unit inside the sound off the step")
            << "pcm chunks" << "X:1000 I:600 Q:1000 I:40 Q:1004 I:700 Q:2048 I:500"
            << "V@1:604 A@2:2048 V@5:704 A@6:2048 V@7:504";
        // Zeros longer than any chunk are damage: the sound keeps what came
        // before them, and the pictures behind them are found again.
        QTest::newRow("PCM chunks: zeros inside a chunk")
            << "pcm chunks" << "X:1000 I:600 Q:2048 I:600 Q:1000 Z:9000 I:700 Q:2048 I:500 M"
            << "V@1:604 A@2:2048 V@3:604 A@4:1000 V@6:704 A@7:2048 V@8:504";
        // A sound chunk far below 90,000 bytes ends at the next picture.
        QTest::newRow("PCM: a short chunk ends at the next picture")
            << "pcm" << "X:1000 D I:50 Q:4096 D I:50 Q:4096 D I:50"
            << "A@3:4096 V@1:60 A@6:4096 V@4:60 V@7:60";
    }

    void madeUpMediaData()
    {
        QFETCH(QString, scanner);
        QFETCH(QString, items);
        QFETCH(QString, lines);
        QList<quint64> at;
        const QByteArray data = build(items, &at);
        const QStringList got = scan(scanner, data, scanner == "3gp" ? "3gp" : scanner == "jpeg" ? "mov" : "mp4");
        QCOMPARE(got.join(" | "), expected(lines, at).join(" | "));
    }

    // Without a delimiter followed by a unit, the length-prefixed scanner
    // does the whole scan.
    void noDelimiterHandsOver()
    {
        const QByteArray units = build("X:1000 I:600 I:600 A:200 I:600");
        QCOMPARE(scan("default", units), [&] {
            const QString d = tmp.filePath(QStringLiteral("h%1").arg(++serial));
            QDir().mkpath(d);
            ThreadVideoRepair e;
            const QString in = d + "/in.mp4";
            bytes::writeFile(in, units);
            A::open(e, in, d);
            A::scan(e);
            return LogLines(A::logPath(e));
        }());
    }

    void jpegProgressRange_data()
    {
        QTest::addColumn<quint64>("size");
        QTest::addColumn<int>("range");
        QTest::newRow("below 1 GiB") << quint64(1073741824ull - 10) << int(1073741824 - 10);
        QTest::newRow("1 GiB") << quint64(1073741824ull) << 1073741824;
        QTest::newRow("above 4 GiB") << quint64(5ull << 30) << 1073741824;
    }

    void jpegProgressRange()
    {
        QFETCH(quint64, size);
        QFETCH(int, range);
        const QString d = tmp.filePath(QStringLiteral("j%1").arg(++serial));
        QDir().mkpath(d);
        const QString in = d + "/big.mov";
        {
            QFile f(in);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(qint64(size))); // sparse
        }
        ThreadVideoRepair e;
        QSignalSpy spy(&e, &ThreadVideoRepair::SetProgressBarRange);
        A::open(e, in, d);
        AbortRequested = true; // the range is sent before the scan begins
        A::scanWith(e, "jpeg");
        AbortRequested = false;
        QVERIFY(!spy.isEmpty());
        QCOMPARE(spy.first().first().toULongLong(), quint64(range));
    }

    // Hostile media data: every scanner ends, and every line lies in the file.
    void hostileFiles_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("unit longer than the file")
            << (build("X:1000 D I:50 D") + be32(0x7FFFFFF0) + QByteArray("\x65\x88", 2) + build("A:300"));
        QTest::newRow("zero-size skipped atoms") << (be32(0) + "free" + be32(0) + "wide" + build("D I:50 Q:300"));
        QTest::newRow("movie header of size 0 and of 4 GiB")
            << (build("D I:50") + be32(0) + "moov" + be32(0) + "mvhd" + build("A:200") + be32(0xFFFFFFFF) + "moov"
                + be32(0) + "mvhd");
        QTest::newRow("delimiters only") << QByteArray(4000, '\0').replace(0, 6, build("D")) + build("D D D D I:2");
        QTest::newRow("picture and speech starts at the end") << (build("X:1 V:40 S3C:32") + QByteArray("\x00\x00\x01\xB6", 4));
        QTest::newRow("media data of 64-bit size at the end") << (be32(1) + "mdat");
        QTest::newRow("JPEG start at the end") << (build("J:6000") + QByteArray("\xFF\xD8\xFF\xDB", 4));
        QTest::newRow("GP blocks and zero runs") << (build("D I:50 Q:200") + QByteArray("GP", 2) + QByteArray(30, '\0'));
        QByteArray noise(200000, '\0');
        quint32 x = 12345;
        for (int i = 0; i < noise.size(); ++i) {
            x = x * 1103515245u + 12345u;
            noise[i] = char(x >> 24);
        }
        for (int i = 0; i < noise.size(); i += 997)
            noise.replace(i, 6, build("D"));
        QTest::newRow("noise with delimiters") << noise;
    }

    void hostileFiles()
    {
        QFETCH(QByteArray, data);
        for (const QString s : {"default", "pcm", "pcm chunks", "3gp", "jpeg"}) {
            const QStringList lines = scan(s, data, s == "3gp" ? "3gp" : "mov");
            for (const QString& l : lines) {
                const QStringList f = l.split(' ');
                QVERIFY2(f.at(1).toULongLong() + f.at(2).toULongLong() <= quint64(data.size()), qPrintable(s + ": " + l));
            }
        }
    }

    // Real pictures of a real encoder with speech frames between them.
    void realPicturesWithSpeech()
    {
        if (!media::toolsAvailable())
            QSKIP("ffmpeg missing");
        REQUIRE_FIXTURES("3gp_h263.3gp");
        const QString src = fixtures::path("3gp_h263.3gp");
        const auto packets = videoPackets(src);
        QVERIFY(packets.size() > 50);
        QFile f(src);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray data = build("X:1");
        QStringList want;
        const char* speech[] = {"S3C:32", "S0C:14", "S1C:18", "S24:20"};
        int i = 0;
        for (const auto& p : packets) {
            f.seek(qint64(p.first));
            want << QStringLiteral("AVC(Vide) %1 %2").arg(data.size()).arg(p.second);
            data += f.read(qint64(p.second));
            for (int k = 0; k < 2; ++k) {
                const QString item = speech[(i + k) % 4];
                want << QStringLiteral("AAC(soun) %1 %2").arg(data.size()).arg(item.mid(item.indexOf(':') + 1));
                data += build(item);
            }
            ++i;
        }
        data += build("M");
        const QStringList got = scan("3gp", data, "3gp");
        // A picture whose own last bytes look like a speech frame loses them:
        // count the pictures that came out whole.
        int whole = 0;
        for (const QString& l : got)
            if (want.contains(l) && l.startsWith("AVC"))
                ++whole;
        qInfo() << whole << "of" << packets.size() << "pictures split off exactly";
        QVERIFY(whole * 10 >= packets.size() * 9);
    }

    // Real files, damaged: the output opens, its video decodes, its sound too.
    void repairRealFiles_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("soundShare"); // per cent of the sound frames that must decode
        QTest::addColumn<bool>("exact");     // the pictures must be the original's
        // AAC frames are found by parsing them, whatever their first bytes.
        QTest::newRow("AUD + stereo AAC, damaged") << "mp4_h264_aacst_aud.mp4" << "" << "insert" << 95 << true;
        QTest::newRow("AUD + stereo AAC, zeroed") << "mp4_h264_aacst_aud.mp4" << "" << "zero" << 95 << true;
        QTest::newRow("AUD + stereo AAC, no moov") << "mp4_h264_aacst_aud.mp4" << "mp4_h264_aacst_aud_sample.mp4" << "cut" << 95 << true;
        QTest::newRow("AUD + mono AAC, no moov") << "mp4_h264_aac_aud.mp4" << "mp4_h264_aac_aud_sample.mp4" << "cut" << 95 << true;
        QTest::newRow("AUD + twos, damaged") << "mov_h264_aud_twos.mov" << "" << "insert" << 90 << true;
        QTest::newRow("AUD + sowt, zeroed") << "mov_h264_aud_sowt.mov" << "" << "zero" << 90 << true;
        QTest::newRow("AUD + sowt, no moov") << "mov_h264_aud_sowt.mov" << "mov_h264_aud_sowt_sample.mov" << "cut" << 90 << true;
        // The sound lies between one picture's end and the next one's start.
        QTest::newRow("Motion JPEG + PCM, damaged") << "mov_mjpeg_pcm.mov" << "" << "insert" << 95 << true;
        QTest::newRow("Motion JPEG + PCM, no moov") << "mov_mjpeg_pcm.mov" << "mov_mjpeg_pcm_sample.mov" << "cut" << 98 << true;
        QTest::newRow("3gp H.263, damaged") << "3gp_h263.3gp" << "" << "insert" << -1 << true;
        QTest::newRow("3g2 MPEG-4, damaged") << "3g2_mpeg4.3g2" << "" << "insert" << -1 << true;
        // AAC frames that chain up to the next picture are split off.
        QTest::newRow("3gp MPEG-4 + AAC, damaged") << "3gp_mpeg4.3gp" << "" << "insert" << 90 << true;
        QTest::newRow("3g2 H.263 + AAC, damaged") << "3g2_h263.3g2" << "" << "insert" << 90 << true;
        QTest::newRow("3gp MPEG-4 + AAC, no moov") << "3gp_mpeg4.3gp" << "3gp_mpeg4_sample.3gp" << "cut" << 98 << true;
    }

    void repairRealFiles()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, sample);
        QFETCH(QString, damage);
        QFETCH(int, soundShare);
        QFETCH(bool, exact);
        if (!media::toolsAvailable())
            QSKIP("ffmpeg missing");
        REQUIRE_FIXTURES(fixture, sample);
        const QString d = tmp.filePath(QStringLiteral("r%1").arg(++serial));
        const QString original = fixtures::path(fixture);
        const QString src = fixtures::copyTo(original, d);
        const QString samplePath = sample.isEmpty() ? QString() : fixtures::copyTo(fixtures::path(sample), d + "-sample");
        const auto packets = videoPackets(original);
        QVERIFY(packets.size() > 50);
        int lost = 0;
        if (damage == "cut") {
            quint64 o = 0, s = 0;
            QVERIFY(findMoov(src, &o, &s));
            QVERIFY(damage::cutRange(src, o, s));
        } else if (damage == "insert") {
            QVERIFY(damage::insertBytes(src, packets.at(packets.size() / 3).first, 5000, 7));
        } else {
            const auto& p = packets.at(packets.size() / 2);
            QVERIFY(damage::zeroRange(src, p.first + 50, qMin<quint64>(2000, p.second - 60)));
            lost = 1;
        }
        ReferenceMode = !samplePath.isEmpty();
        const RepairRun r = RunRepair({src}, samplePath, !samplePath.isEmpty());
        ReferenceMode = false;
        QVERIFY(r.finished);
        const QString name = QFileInfo(src).fileName();
        QCOMPARE(r.outcome(name), 1);
        const QString out = QFileInfo(src).absolutePath() + "/Repaired/" + name;
        const media::ProbeResult probe = media::probe(out);
        QVERIFY2(probe.opened, qPrintable(probe.messages.join('\n')));
        QCOMPARE(probe.count("video"), 1);
        const media::DecodeResult before = media::decode(original);
        const media::DecodeResult after = media::decode(out);
        const int same = media::identicalFrames(before, after);
        const QString figures = QStringLiteral("%1 (%2): %3 of %4 frames decoded, %5 identical")
                                    .arg(fixture, damage).arg(after.frames()).arg(before.frames()).arg(same);
        qInfo().noquote() << figures;
        QVERIFY2(after.frames() * 10 >= (before.frames() - lost) * 9, qPrintable(figures));
        // Only the damaged picture may report errors; a cut file has none.
        if (exact)
            QVERIFY2(after.errors.size() <= (damage == "cut" ? 0 : 4), qPrintable(after.errors.join('\n')));
        if (exact)
            QVERIFY2(same * 10 >= (before.frames() - lost) * 8, qPrintable(figures));
        if (soundShare >= 0) {
            QCOMPARE(probe.count("audio"), 1);
            const media::DecodeResult soundBefore = media::decode(original, "a");
            const media::DecodeResult soundAfter = media::decode(out, "a");
            const QString s = QStringLiteral("%1: %2 of %3 sound frames decoded")
                                  .arg(fixture).arg(soundAfter.frames()).arg(soundBefore.frames());
            qInfo().noquote() << s;
            QVERIFY2(soundAfter.ran && soundAfter.frames() * 100 >= soundBefore.frames() * soundShare, qPrintable(s));
        }
    }
};

QTEST_GUILESS_MAIN(TestMovScanners)
#include "tst_movscanners.moc"
