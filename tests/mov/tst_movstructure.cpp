// Damage inside the movie header's structure (sample descriptions, the file
// type, one track's atoms, the picture durations), each made by editing one
// structure of an ffmpeg-made file: where the header still says enough, the
// output plays the pictures and sound of the undamaged file; where it does
// not, the file fails, and quickly.
#include "engine/ByteHelpers.h"
#include "engine/ThreadVideoRepair.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

using Edit = std::function<bool(QByteArray&)>;

void putBe32(QByteArray& b, qsizetype p, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[p + i] = char(v >> (24 - 8 * i));
}

quint32 be32(const QByteArray& b, qsizetype p)
{
    return p >= 0 && p + 4 <= b.size() ? ReadBE32(b.constData() + p) : 0;
}

// The child of type `type` among the atoms of [from, to); -1 when none.
qsizetype child(const QByteArray& b, qsizetype from, qsizetype to, const char* type)
{
    for (qsizetype p = from; p + 8 <= to;) {
        const quint32 s = be32(b, p);
        if (s < 8 || p + qsizetype(s) > to)
            return -1;
        if (b.mid(p + 4, 4) == type)
            return p;
        p += s;
    }
    return -1;
}

// The atom at the end of `path` inside the track whose handler is `handler`.
qsizetype inTrack(const QByteArray& b, const char* handler, const QList<const char*>& path)
{
    const qsizetype moov = child(b, 0, b.size(), "moov");
    if (moov < 0)
        return -1;
    const qsizetype moovEnd = moov + be32(b, moov);
    for (qsizetype t = moov + 8; t + 8 <= moovEnd; t += be32(b, t)) {
        if (be32(b, t) < 8)
            return -1;
        if (b.mid(t + 4, 4) != "trak")
            continue;
        const qsizetype tEnd = t + be32(b, t);
        const qsizetype mdia = child(b, t + 8, tEnd, "mdia");
        const qsizetype hdlr = mdia < 0 ? -1 : child(b, mdia + 8, mdia + be32(b, mdia), "hdlr");
        if (hdlr < 0 || b.mid(hdlr + 16, 4) != handler)
            continue;
        qsizetype at = t;
        for (const char* type : path) {
            at = child(b, at + 8, at + be32(b, at), type);
            if (at < 0)
                return -1;
        }
        return at;
    }
    return -1;
}

const QList<const char*> kStsd = {"mdia", "minf", "stbl", "stsd"};
const QList<const char*> kStts = {"mdia", "minf", "stbl", "stts"};

Edit stsdEntryCount(const char* handler, quint32 count)
{
    return [=](QByteArray& b) {
        const qsizetype p = inTrack(b, handler, kStsd);
        if (p < 0)
            return false;
        putBe32(b, p + 12, count);
        return true;
    };
}

// The file type atom emptied; what it held becomes a "free" atom, so that
// every offset stays as it was.
bool ftypEmpty(QByteArray& b)
{
    const quint32 s = be32(b, 0);
    if (b.mid(4, 4) != "ftyp" || s < 16)
        return false;
    putBe32(b, 0, 8);
    putBe32(b, 8, s - 8);
    b.replace(12, 4, "free");
    return true;
}

// `n` bytes from the middle of the sound track on, written twice.
Edit soundTrakDuplicated(qsizetype n)
{
    return [=](QByteArray& b) {
        const qsizetype t = inTrack(b, "soun", {});
        if (t < 0 || be32(b, t) / 2 + n > be32(b, t))
            return false;
        const qsizetype at = t + be32(b, t) / 2;
        b.insert(at, b.mid(at, n));
        return true;
    };
}

Edit soundStsdInserted(qsizetype n)
{
    return [=](QByteArray& b) {
        const qsizetype p = inTrack(b, "soun", kStsd);
        if (p < 0)
            return false;
        b.insert(p + be32(b, p) / 2, QByteArray(n, char(0x5A)));
        return true;
    };
}

Edit videoSttsDelta(quint32 delta)
{
    return [=](QByteArray& b) {
        const qsizetype p = inTrack(b, "vide", kStts);
        if (p < 0 || be32(b, p + 12) == 0)
            return false;
        putBe32(b, p + 20, delta);
        return true;
    };
}

bool lastKiB64(QByteArray& b)
{
    b = b.right(65536);
    return true;
}

// The first media data atom's type overwritten with "moov": the header
// search and the scanners meet media bytes where a movie header should be.
bool mdatAsMoov(QByteArray& b)
{
    for (qsizetype p = 0; p + 8 <= b.size();) {
        const quint32 s = be32(b, p);
        if (s < 8)
            return false;
        if (b.mid(p + 4, 4) == "mdat") {
            b.replace(p + 4, 4, "moov");
            return true;
        }
        p += s;
    }
    return false;
}

// The file's first 4 KiB, then 4 MiB of empty movie headers.
bool emptyMovieHeaders(QByteArray& b)
{
    QByteArray atom("\0\0\0\x08moov", 8);
    b = b.left(4096) + atom.repeated(4 * 1024 * 1024 / 8);
    return true;
}

// The first unit length of the first picture set to 1: the picture's units
// no longer fill it.
bool firstUnitLength1(QByteArray& b)
{
    const qsizetype stco = inTrack(b, "vide", {"mdia", "minf", "stbl", "stco"});
    if (stco < 0 || be32(b, stco + 12) == 0)
        return false;
    const qsizetype at = qsizetype(be32(b, stco + 16));
    if (at + 4 > b.size())
        return false;
    putBe32(b, at, 1);
    return true;
}

// One chunk offset in the middle of the sound track pointing past the end
// of the file.
bool soundChunkPastEnd(QByteArray& b)
{
    const qsizetype stco = inTrack(b, "soun", {"mdia", "minf", "stbl", "stco"});
    const quint32 n = stco < 0 ? 0 : be32(b, stco + 12);
    if (n < 2)
        return false;
    putBe32(b, stco + 16 + 4 * qsizetype(n / 2), 0xFFFFFFFF);
    return true;
}

// PicturesOnly: the header's sound is beyond mending without a sample, so the
// file fails (the repair with a sample is offered) and its partial output
// keeps every picture. Sound: the process stays sound and ends in time, and
// a success holds only the recording's own pictures.
enum Expect { Mended, PicturesOnly, Salvaged, Fails, Sound };


} // namespace

Q_DECLARE_METATYPE(Edit)

class TestMovStructure : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    int row = 0;

private slots:
    void init()
    {
        AbortRequested = false;
        ReferenceMode = false;
    }

    void repair_data();
    void repair();
};

void TestMovStructure::repair_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("expect");
    // With Mended: the output keeps the undamaged file's sound too (else
    // only what the damaged file still plays).
    QTest::addColumn<bool>("sound");

    const QString mp4 = QStringLiteral("mp4_h264_aac.mp4"), mp4Sample = QStringLiteral("mp4_h264_aac_sample.mp4");
    auto both = [&](const char* what, const Edit& edit, bool plainSound) {
        QTest::newRow(what) << mp4 << QString() << edit << int(plainSound ? Mended : PicturesOnly) << plainSound;
        QTest::newRow(qPrintable(QString::fromLatin1(what) + QStringLiteral(", with a sample")))
            << mp4 << mp4Sample << edit << int(Mended) << true;
    };
    both("picture stsd count 0x40000000", stsdEntryCount("vide", 0x40000000), true);
    both("picture stsd count 0x20000000", stsdEntryCount("vide", 0x20000000), true);
    both("sound stsd count 0x40000000", stsdEntryCount("soun", 0x40000000), true);
    both("sound stsd count 0x20000000", stsdEntryCount("soun", 0x20000000), true);
    both("sound trak: 1692 bytes duplicated", soundTrakDuplicated(1692), false);
    both("sound stsd: 7 bytes inserted", soundStsdInserted(7), false);
    both("picture stts delta 0x80000000", videoSttsDelta(0x80000000), true);
    both("picture stts delta 0", videoSttsDelta(0), true);

    const struct { const char* file; const char* sample; } ftyps[] = {
        {"mp4_h264_aac.mp4", "mp4_h264_aac_sample.mp4"},
        {"mov_h264_aac.mov", "mov_h264_aac_sample.mov"},
        {"3gp_mpeg4.3gp", "3gp_mpeg4_sample.3gp"},
        {"f4v_aac_44100_stereo.f4v", "f4v_aac_44100_stereo_sample.f4v"},
    };
    for (const auto& f : ftyps) {
        const QString suffix = QFileInfo(QString::fromLatin1(f.file)).suffix();
        QTest::newRow(qPrintable(suffix + QStringLiteral(": empty ftyp")))
            << f.file << QString() << Edit(ftypEmpty) << int(Mended) << true;
        QTest::newRow(qPrintable(suffix + QStringLiteral(": empty ftyp, with a sample")))
            << f.file << f.sample << Edit(ftypEmpty) << int(Mended) << true;
    }

    // One damaged table entry or unit length: the tables still serve the
    // rest, and what they miss is found by its syntax.
    QTest::newRow("f4v: first unit length 1") << QStringLiteral("f4v_aac_44100_stereo.f4v") << QString()
                                              << Edit(firstUnitLength1) << int(Mended) << true;
    QTest::newRow("sound stco entry 0xFFFFFFFF") << mp4 << QString() << Edit(soundChunkPastEnd) << int(Mended) << true;

    // Media bytes read as a movie header once drove the AAC decoder past
    // its buffers.
    const struct { const char* file; const char* sample; } mdats[] = {
        {"3gp_h263_cif_aac16.3gp", "3gp_h263_cif_aac16_sample.3gp"},
        {"mp4_h264_aac.mp4", "mp4_h264_aac_sample.mp4"},
        {"mov_h264_aac.mov", "mov_h264_aac_sample.mov"},
        {"m4v_aac_48000_mono.m4v", "m4v_aac_48000_mono_sample.m4v"},
        {"f4v_aac_44100_stereo.f4v", "f4v_aac_44100_stereo_sample.f4v"},
    };
    for (const auto& f : mdats) {
        const QString suffix = QFileInfo(QString::fromLatin1(f.file)).suffix();
        QTest::newRow(qPrintable(suffix + QStringLiteral(": mdat typed moov")))
            << f.file << QString() << Edit(mdatAsMoov) << int(Sound) << false;
        QTest::newRow(qPrintable(suffix + QStringLiteral(": mdat typed moov, with a sample")))
            << f.file << f.sample << Edit(mdatAsMoov) << int(Sound) << false;
    }

    // The last group of pictures and the movie header are in the last 64 KiB.
    QTest::newRow("only the last 64 KiB") << mp4 << QString() << Edit(lastKiB64) << int(Salvaged) << false;
    QTest::newRow("only the last 64 KiB, with a sample") << mp4 << mp4Sample << Edit(lastKiB64) << int(Salvaged)
                                                         << false;
    QTest::newRow("4 KiB then 4 MiB of empty moov atoms") << mp4 << QString() << Edit(emptyMovieHeaders)
                                                          << int(Fails) << false;
    QTest::newRow("4 KiB then 4 MiB of empty moov atoms, with a sample")
        << mp4 << mp4Sample << Edit(emptyMovieHeaders) << int(Fails) << false;
}

void TestMovStructure::repair()
{
    QFETCH(QString, fixture);
    QFETCH(QString, sample);
    QFETCH(Edit, edit);
    QFETCH(int, expect);
    QFETCH(bool, sound);
    if (!media::toolsAvailable())
        QSKIP("ffmpeg is not installed");
    QVERIFY2(fixtures::exists(fixture), qPrintable(fixture));
    QVERIFY2(sample.isEmpty() || fixtures::exists(sample), qPrintable(sample));

    const QString folder = tmp.filePath(QString::number(++row));
    QDir().mkpath(folder);
    const QString p = folder + QLatin1Char('/') + fixture;
    {
        QFile in(fixtures::path(fixture));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray b = in.readAll();
        QVERIFY2(edit(b), "the structure to edit was not found");
        QFile out(p);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(b), b.size());
    }
    const media::Reference& o = media::reference(fixtures::path(fixture));
    QVERIFY(o.decoded.frames() >= 60);
    const int damagedPictures = media::identicalFrames(o.decoded, media::decode(p));
    const int damagedSound = media::packetsInOrder(o.sound, media::packets(p, QStringLiteral("a")));
    const QByteArray damagedSha = fixtures::sha1Of(p);

    ReferenceMode = !sample.isEmpty();
    QElapsedTimer clock;
    clock.start();
    const RepairRun r = RunRepair({p}, sample.isEmpty() ? QString() : fixtures::path(sample), !sample.isEmpty());
    const qint64 ms = clock.elapsed();
    ReferenceMode = false;
    QVERIFY(r.finished);
    QCOMPARE(fixtures::sha1Of(p), damagedSha);
    int count = 0;
    const int outcome = r.outcome(fixture, &count);
    QCOMPARE(count, 1);

    const QString output = folder + QStringLiteral("/Repaired/") + fixture;
    const bool judged = outcome == 1 || expect == PicturesOnly;
    const media::DecodeResult decoded = judged ? media::decode(output) : media::DecodeResult();
    const int pictures = media::identicalFrames(o.decoded, decoded);
    const int soundKept =
        judged ? media::packetsInOrder(o.sound, media::packets(output, QStringLiteral("a"))) : 0;
    const QString figures = QStringLiteral("outcome %1 in %2 ms; pictures %3 of %4 (damaged file %5, output %6); "
                                           "sound frames %7 of %8 (damaged file %9)")
                                .arg(outcome)
                                .arg(ms)
                                .arg(pictures)
                                .arg(o.decoded.frames())
                                .arg(damagedPictures)
                                .arg(decoded.frames())
                                .arg(soundKept)
                                .arg(o.sound.size())
                                .arg(damagedSound);
    qInfo("%s", qPrintable(figures));

    if (expect == PicturesOnly) {
        QVERIFY2(outcome == 0, qPrintable(figures));
        QVERIFY2(pictures * 100 >= o.decoded.frames() * 95 && pictures >= damagedPictures, qPrintable(figures));
        return;
    }
    if (expect != Mended) {
        // Nothing to mend: quickly over, and no success but for pictures
        // that really are the recording's.
        QVERIFY2(ms < 60000, qPrintable(figures));
        if (expect == Fails)
            QVERIFY2(outcome == 0, qPrintable(figures));
        else if (expect == Salvaged || outcome == 1)
            QVERIFY2(outcome == 1 && pictures > 0 && pictures == decoded.frames(), qPrintable(figures));
        return;
    }
    QVERIFY2(outcome == 1, qPrintable(figures));
    QVERIFY2(pictures * 100 >= o.decoded.frames() * 95, qPrintable(figures));
    QVERIFY2(pictures >= damagedPictures, qPrintable(figures));
    const int soundWanted = sound ? int(o.sound.size()) : damagedSound;
    QVERIFY2(soundKept * 100 >= soundWanted * 98 && soundKept >= damagedSound, qPrintable(figures));
}

QTEST_GUILESS_MAIN(TestMovStructure)
#include "tst_movstructure.moc"
