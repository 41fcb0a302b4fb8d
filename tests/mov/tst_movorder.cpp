// H.264 with B-frames: the repaired file shows its pictures in the order the
// decoder does, at presentation times that increase, and players see no
// broken timestamps. First the order count arithmetic on made-up slice
// headers, then real ffmpeg-made recordings repaired with a sample, from
// their own header, and with a hostile composition offset.
#include "engine/H264Poc.h"
#include "tests/support/Bytes.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"
#include "tests/support/NeverWorse.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// ---------------------------------------------------------------- made-up units

class BitWriter
{
public:
    void u(int n, quint32 v)
    {
        for (int i = n - 1; i >= 0; --i)
            bit((v >> i) & 1);
    }
    void ue(quint32 v)
    {
        const quint64 x = quint64(v) + 1;
        int bits = 0;
        while ((x >> bits) > 1)
            ++bits;
        u(bits, 0);
        for (int i = bits; i >= 0; --i)
            bit(int((x >> i) & 1));
    }
    void se(qint32 v) { ue(v > 0 ? quint32(2 * v - 1) : quint32(-2 * qint64(v))); }
    // The trailing bits, then the unit with emulation prevention bytes.
    QByteArray unit(uchar header)
    {
        bit(1);
        while (n_ % 8)
            bit(0);
        QByteArray out(1, char(header));
        int zeros = 0;
        for (uchar c : bytes_) {
            if (zeros >= 2 && c <= 3) {
                out.append(char(3));
                zeros = 0;
            }
            zeros = c == 0 ? zeros + 1 : 0;
            out.append(char(c));
        }
        return out;
    }

private:
    void bit(int b)
    {
        if (n_ % 8 == 0)
            bytes_.push_back(0);
        if (b)
            bytes_.back() |= uchar(0x80 >> (n_ % 8));
        ++n_;
    }
    std::vector<uchar> bytes_;
    int n_ = 0;
};

// Baseline sequence parameter set 0 with frames only; `type` 0, 1 (one
// reference frame of +2 per cycle, non-reference pictures -1) or 2.
QByteArray Sps(int type)
{
    BitWriter w;
    w.u(8, 66);
    w.u(16, 0x001E);
    w.ue(0);
    w.ue(0); // 16 frame numbers
    w.ue(quint32(type));
    if (type == 0) {
        w.ue(0); // 16 counts before the wrap
    } else if (type == 1) {
        w.u(1, 0);
        w.se(-1);
        w.se(0);
        w.ue(1);
        w.se(2);
    }
    w.ue(4);
    w.u(1, 0);
    w.ue(19);
    w.ue(14);
    w.u(1, 1); // frames only
    w.u(1, 1);
    w.u(1, 0);
    w.u(1, 0);
    return w.unit(0x67);
}

QByteArray Pps()
{
    BitWriter w;
    w.ue(0);
    w.ue(0);
    w.u(1, 0);
    w.u(1, 0);
    w.ue(0);
    w.ue(0);
    w.ue(0);
    w.u(1, 0);
    w.u(2, 0);
    w.se(0);
    w.se(0);
    w.se(0);
    w.u(3, 0);
    return w.unit(0x68);
}

// One picture as "kind frame_num count": kind I (IDR), P (reference), b
// (not a reference) or R (a reference picture that resets the count).
QByteArray Slice(const QString& picture, int pocType)
{
    const QStringList f = picture.split(' ');
    const QChar kind = f.at(0).at(0);
    const quint32 frameNum = f.at(1).toUInt(), count = f.value(2).toUInt();
    const bool idr = kind == 'I', ref = kind != 'b';
    BitWriter w;
    w.ue(0);
    w.ue(idr ? 7 : kind == 'b' ? 6 : 5);
    w.ue(0);
    w.u(4, frameNum);
    if (idr)
        w.ue(0);
    if (pocType == 0)
        w.u(4, count);
    if (pocType == 1)
        w.se(0);
    if (!idr) {
        if (kind == 'b')
            w.u(1, 1); // direct prediction
        w.u(1, 0);     // no override
        w.u(1, 0);     // list 0 kept
        if (kind == 'b')
            w.u(1, 0);
    }
    if (idr) {
        w.u(2, 0);
    } else if (ref) {
        w.u(1, kind == 'R');
        if (kind == 'R') {
            w.ue(5);
            w.ue(0);
        }
    }
    w.ue(0); // qp delta
    return w.unit(uchar(idr ? 0x65 : ref ? 0x41 : 0x01));
}

QString Keys(const std::vector<h264::PictureOrder>& order)
{
    QStringList out;
    for (const h264::PictureOrder& o : order)
        out << (o.known ? QStringLiteral("%1:%2").arg(o.period).arg(o.count) : QStringLiteral("?"));
    return out.join(' ');
}

// ---------------------------------------------------------------- what players see

// The decoded pictures' presentation times (ffprobe's best effort), in the
// order the decoder gives them.
QList<qint64> PresentationTimes(const QString& path)
{
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries", "frame=best_effort_timestamp",
                        "-of", "csv=p=0", "--", path});
    p.waitForFinished(120000);
    QList<qint64> out;
    for (const QByteArray& l : p.readAllStandardOutput().split('\n')) {
        const QByteArray v = l.trimmed().replace(",", "");
        if (!v.isEmpty())
            out << v.toLongLong();
    }
    return out;
}

// What ffmpeg says about the timestamps while it plays the file through.
QStringList TimestampWarnings(const QString& path)
{
    QProcess p;
    p.start("ffmpeg", {"-nostdin", "-v", "warning", "-i", path, "-map", "0:v:0", "-f", "null", "-"});
    p.waitForFinished(120000);
    static const QRegularExpression timestamps(QStringLiteral("dts|pts|timestamp|ctts"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QString& l : QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts))
        if (timestamps.match(l).hasMatch())
            out << l;
    return out;
}

// The longest run of `repaired`'s pictures that are the undamaged file's in
// its order (a common subsequence of the MD5 lists).
int InOrder(const QStringList& original, const QStringList& repaired)
{
    std::vector<int> row(size_t(repaired.size()) + 1, 0), next(row.size(), 0);
    for (const QString& o : original) {
        for (int j = 0; j < repaired.size(); ++j)
            next[size_t(j) + 1] = o == repaired.at(j) ? row[size_t(j)] + 1 : qMax(row[size_t(j) + 1], next[size_t(j)]);
        row.swap(next);
    }
    return row.back();
}

// The first video "ctts" of a file: the sample count (`field` 0) or the
// offset (1) of its `entry`-th entry becomes `value`.
bool SetOwnCompositionEntry(const QString& path, int entry, int field, quint32 value)
{
    quint64 moov = 0, size = 0;
    if (!bytes::findMoov(path, &moov, &size))
        return false;
    QByteArray b = bytes::readFile(path);
    const qsizetype at = b.indexOf("ctts", qsizetype(moov));
    if (at < 4 || bytes::be32(b, at + 8) <= quint32(entry))
        return false;
    bytes::putBE(b, at + 12 + 8 * entry + 4 * field, value, 4);
    return bytes::writeFile(path, b);
}

} // namespace

class TestMovOrder : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    int serial = 0;

private slots:
    void init() { ResetEngineState(); }

    void orderCounts_data()
    {
        QTest::addColumn<int>("pocType");
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<QString>("expected");
        // 16 counts before the wrap: the count goes on past it, and back.
        QTest::newRow("type 0, wrap") << 0 << QStringList{"I 0 0", "P 1 6", "P 2 12", "P 3 2", "b 4 14", "P 4 8"}
                                      << "1:0 1:6 1:12 1:18 1:14 1:24";
        QTest::newRow("type 0, IDR starts again") << 0 << QStringList{"I 0 0", "P 1 4", "b 2 2", "I 0 0", "P 1 4", "b 2 2"}
                                                  << "1:0 1:4 1:2 2:0 2:4 2:2";
        QTest::newRow("type 0, reset by the marking") << 0 << QStringList{"I 0 0", "P 1 8", "R 2 12", "b 3 2", "P 3 4"}
                                                      << "1:0 1:8 2:0 2:2 2:4";
        QTest::newRow("type 1") << 1 << QStringList{"I 0", "P 1", "b 2", "P 2", "b 3"} << "1:0 1:2 1:1 1:4 1:3";
        QTest::newRow("type 2, frame numbers wrap") << 2 << QStringList{"I 0", "P 1", "b 2", "P 2", "P 15", "P 0"}
                                                    << "1:0 1:2 1:3 1:4 1:30 1:32";
    }

    void orderCounts()
    {
        QFETCH(int, pocType);
        QFETCH(QStringList, pictures);
        QFETCH(QString, expected);
        h264::PictureOrderCounter counter;
        const QByteArray sps = Sps(pocType), pps = Pps();
        QVERIFY(!counter.addUnit(reinterpret_cast<const uchar*>(sps.constData()), size_t(sps.size())).known);
        QVERIFY(!counter.addUnit(reinterpret_cast<const uchar*>(pps.constData()), size_t(pps.size())).known);
        QVERIFY(counter.hasParameterSets());
        std::vector<h264::PictureOrder> got;
        for (const QString& picture : pictures) {
            const QByteArray slice = Slice(picture, pocType);
            got.push_back(counter.addUnit(reinterpret_cast<const uchar*>(slice.constData()), size_t(slice.size())));
        }
        QCOMPARE(Keys(got), expected);
    }

    void compositionOffsets_data()
    {
        QTest::addColumn<QString>("counts"); // per picture in decoding order, "?" unknown
        QTest::addColumn<QList<quint32>>("expected");
        QTest::addColumn<quint64>("firstShown");
        // I0 P8 B4 b2 b6: shown as I0 b2 B4 b6 P8, two pictures late.
        QTest::newRow("B-pyramid") << "0 8 4 2 6" << QList<quint32>{2, 5, 2, 0, 1} << quint64(2);
        QTest::newRow("no reordering") << "0 2 4 6" << QList<quint32>{0, 0, 0, 0} << quint64(0);
        QTest::newRow("unknown follows the picture before") << "0 4 ? 2" << QList<quint32>{2, 3, 3, 0} << quint64(2);
        // A count further off than a decoder reorders is no order: that
        // picture stays where it was decoded.
        QString wild;
        for (int i = 0; i < 30; ++i)
            wild += QStringLiteral("%1 ").arg(i == 5 ? 1000 : 2 * i);
        QTest::newRow("one wild count") << wild.trimmed() << QList<quint32>(30, 0) << quint64(0);
    }

    void compositionOffsets()
    {
        QFETCH(QString, counts);
        QFETCH(QList<quint32>, expected);
        QFETCH(quint64, firstShown);
        std::vector<h264::PictureOrder> order;
        std::vector<quint64> times;
        for (const QString& c : counts.split(' ')) {
            h264::PictureOrder o;
            o.known = c != "?";
            o.period = 1;
            o.count = c.toLongLong();
            order.push_back(o);
            times.push_back(times.size());
        }
        std::vector<quint32> offsets;
        quint64 first = 99;
        QVERIFY(h264::CompositionOffsets(order, times, &offsets, &first));
        QCOMPARE(QList<quint32>(offsets.begin(), offsets.end()), expected);
        QCOMPARE(first, firstShown);
    }

    void presentationOrder_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("damage");
        QTest::newRow("mp4 mono, no moov, sample") << "mp4_h264_aac.mp4" << "mp4_h264_aac_sample.mp4" << "cut";
        QTest::newRow("mov stereo, no moov, sample") << "mov_h264_aacst.mov" << "mov_h264_aacst_sample.mov" << "cut";
        QTest::newRow("mp4, own header, random blocks") << "mp4_h264_aacst.mp4" << "" << "random";
        QTest::newRow("mov, own header, wild offset") << "mov_h264_aac.mov" << "" << "wild offset";
        QTest::newRow("mp4, own header, wild count") << "mp4_h264_aac.mp4" << "" << "wild count";
    }

    void presentationOrder()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, sample);
        QFETCH(QString, damage);
        if (!media::toolsAvailable())
            QSKIP("ffmpeg missing");
        REQUIRE_FIXTURES(fixture, sample);
        const QString d = tmp.filePath(QStringLiteral("r%1").arg(++serial));
        const QString original = fixtures::path(fixture);
        const QString src = fixtures::copyTo(original, d);
        const QString samplePath = sample.isEmpty() ? QString() : fixtures::copyTo(fixtures::path(sample), d + "-sample");
        if (damage == "cut") {
            quint64 o = 0, s = 0;
            QVERIFY(bytes::findMoov(src, &o, &s));
            QVERIFY(damage::cutRange(src, o, s));
        } else if (damage == "random") {
            QVERIFY(neverworse::apply(src, neverworse::Damage::RandomBlocks));
        } else {
            QVERIFY(SetOwnCompositionEntry(src, 140, damage == "wild count" ? 0 : 1, 0x7FFFFFFF));
        }

        ReferenceMode = !samplePath.isEmpty();
        const RepairRun r = RunRepair({src}, samplePath, !samplePath.isEmpty());
        ReferenceMode = false;
        QVERIFY(r.finished);
        const QString name = QFileInfo(src).fileName();
        QCOMPARE(r.outcome(name), 1);
        const QString out = d + "/Repaired/" + name;

        const QList<qint64> times = PresentationTimes(out);
        QVERIFY(!times.isEmpty());
        for (int i = 1; i < times.size(); ++i)
            QVERIFY2(times.at(i) > times.at(i - 1),
                     qPrintable(QStringLiteral("picture %1 shown at %2 after %3").arg(i).arg(times.at(i)).arg(times.at(i - 1))));
        const QStringList warnings = TimestampWarnings(out);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));

        // Every picture identical to the undamaged file's comes in its order;
        // where nothing but the header was touched, all of them.
        const QStringList before = media::reference(original).decoded.frameHashes;
        const QStringList after = media::decode(out).frameHashes;
        const int identical = media::identicalFrames(media::reference(original).decoded, media::decode(out));
        const int inOrder = InOrder(before, after);
        const QString figures = QStringLiteral("%1 (%2): %3 pictures, %4 identical, %5 in order, of %6")
                                    .arg(fixture, damage).arg(after.size()).arg(identical).arg(inOrder).arg(before.size());
        qInfo().noquote() << figures;
        QCOMPARE(inOrder, identical);
        if (damage == "random") {
            QVERIFY2(identical * 100 >= before.size() * 60, qPrintable(figures));
        } else {
            QVERIFY2(after == before, qPrintable(figures));
        }
    }
};

QTEST_GUILESS_MAIN(TestMovOrder)
#include "tst_movorder.moc"
