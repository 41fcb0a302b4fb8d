// H.264 + AAC recordings as phones and cameras make them (mono and stereo,
// 8 to 48 kHz; mp4, mov, m4v, f4v; B-frames on and off), each damaged the
// usual ways and repaired; every picture and sound frame of the output is
// compared with the undamaged file. One test function per kind of damage, so
// that CTest runs them side by side.
#include "engine/ByteHelpers.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Atom
{
    QByteArray type;
    quint64 at = 0;
    quint64 size = 0;
};

QList<Atom> topLevelAtoms(const QString& path)
{
    QList<Atom> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const quint64 total = quint64(f.size());
    quint64 at = 0;
    while (at + 8 <= total) {
        f.seek(qint64(at));
        const QByteArray h = f.read(16);
        quint64 s = ReadBE32(h.constData());
        if (s == 1)
            s = ReadBE64(h.constData() + 8);
        if (s < 8)
            break;
        out.append({h.mid(4, 4), at, s});
        at += s;
    }
    return out;
}

Atom atomOf(const QList<Atom>& atoms, const char* type)
{
    for (const Atom& a : atoms)
        if (a.type == type)
            return a;
    return {};
}


using Ranges = QList<QPair<qint64, qint64>>; // damaged [from, to)

bool untouched(const media::Packet& k, const Ranges& damaged)
{
    for (const auto& r : damaged)
        if (k.pos < r.second && k.pos + k.size > r.first)
            return false;
    return true;
}

// Pictures that can still decode right: those of a group (from one key
// picture to the next) whose every packet is untouched.
int survivingPictures(const QList<media::Packet>& pictures, const Ranges& damaged)
{
    int n = 0, group = 0;
    bool whole = true;
    for (const media::Packet& k : pictures) {
        if (k.key) {
            if (whole)
                n += group;
            group = 0;
            whole = true;
        }
        ++group;
        whole = whole && untouched(k, damaged);
    }
    return whole ? n + group : n;
}

} // namespace

class TestMovAac : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    int serial = 0;

    // All rows, or those at `pick` (indices into the table).
    void rows(const QList<int>& pick = {});
    void repairCase(const QString& damage);

private slots:
    void init() { ResetEngineState(); }
    // Every row undamaged and without its movie header (the recording that
    // stopped before the header was written); each other damage on rows
    // that between them cover mono and stereo, the rates and the containers.
    void undamaged_data() { rows(); }
    void undamaged() { repairCase(QStringLiteral("none")); }
    void movieHeaderRemoved_data() { rows(); }
    void movieHeaderRemoved() { repairCase(QStringLiteral("nomoov")); }
    void cutMidWrite_data() { rows({0, 3, 4, 7, 9, 10, 13, 15}); }
    void cutMidWrite() { repairCase(QStringLiteral("cut")); }
    void headZeroed_data() { rows({1, 6, 11, 14}); }
    void headZeroed() { repairCase(QStringLiteral("head")); }
    void middleZeroed_data() { rows({2, 5, 8, 12}); }
    void middleZeroed() { repairCase(QStringLiteral("middle")); }
    void movieHeaderNoise_data() { rows({0, 7, 10, 15}); }
    void movieHeaderNoise() { repairCase(QStringLiteral("noise")); }
};

void TestMovAac::rows(const QList<int>& pick)
{
    QTest::addColumn<QString>("fixture");
    const char* names[] = {
        "mp4_aac_8000_mono.mp4",         "mp4_aac_8000_stereo.mp4",         "mp4_aac_22050_mono.mp4",
        "mp4_aac_22050_stereo.mp4",      "mp4_aac_44100_mono.mp4",          "mp4_aac_44100_stereo.mp4",
        "mp4_aac_48000_mono.mp4",        "mp4_aac_48000_stereo.mp4",        "mp4_aac_44100_mono_nobf.mp4",
        "mp4_aac_48000_stereo_nobf.mp4", "mov_aac_44100_stereo.mov",        "mov_aac_22050_mono_nobf.mov",
        "m4v_aac_48000_mono.m4v",        "m4v_aac_8000_stereo_nobf.m4v",    "f4v_aac_44100_stereo.f4v",
        "f4v_aac_44100_mono_nobf.f4v",
    };
    for (int i = 0; i < int(sizeof names / sizeof names[0]); ++i)
        if (pick.isEmpty() || pick.contains(i))
            QTest::newRow(names[i]) << QString::fromLatin1(names[i]);
}

void TestMovAac::repairCase(const QString& damage)
{
    QFETCH(QString, fixture);
    const QFileInfo fi(fixture);
    const QString sampleName = fi.completeBaseName() + QStringLiteral("_sample.") + fi.suffix();
    if (!media::toolsAvailable())
        QSKIP("ffmpeg missing");
    REQUIRE_FIXTURES(fixture, sampleName);
    const QString source = fixtures::path(fixture);
    const media::Reference& o = media::reference(source);
    QVERIFY(o.sound.size() > 40);
    QVERIFY(o.pictures.size() >= 150);

    const QString dir = tmp.filePath(QStringLiteral("c%1").arg(++serial));
    const QString file = fixtures::copyTo(source, dir);
    const QString sample = fixtures::copyTo(fixtures::path(sampleName), dir + QStringLiteral("-sample"));
    const QList<Atom> atoms = topLevelAtoms(file);
    const Atom moov = atomOf(atoms, "moov"), mdat = atomOf(atoms, "mdat");
    QVERIFY(moov.size != 0 && mdat.size != 0 && moov.at > mdat.at);

    Ranges damaged;
    bool withSample = false;
    if (damage == QLatin1String("nomoov")) {
        QVERIFY(damage::truncateTo(file, moov.at));
        withSample = true;
    } else if (damage == QLatin1String("cut")) {
        // The recording stopped while the media data was being written.
        const quint64 at = mdat.at + mdat.size * 6 / 10;
        QVERIFY(damage::truncateTo(file, at));
        damaged.append({qint64(at), std::numeric_limits<qint64>::max()});
        withSample = true;
    } else if (damage == QLatin1String("head")) {
        QVERIFY(damage::zeroRange(file, 0, 65536));
        damaged.append({0, 65536});
    } else if (damage == QLatin1String("middle")) {
        const quint64 at = mdat.at + mdat.size / 2;
        QVERIFY(damage::zeroRange(file, at, 65536));
        damaged.append({qint64(at), qint64(at + 65536)});
    } else if (damage == QLatin1String("noise")) {
        QVERIFY(damage::randomRange(file, moov.at, moov.size, 41));
        withSample = true;
    }

    // What the damaged file itself still plays.
    const QList<media::Packet> damagedSound = media::packets(file, QStringLiteral("a"));
    const int damagedSoundKept = media::packetsInOrder(o.sound, damagedSound);
    const int damagedPictures = media::identicalFrames(o.decoded, media::decode(file));
    int soundSurviving = 0;
    for (const media::Packet& k : o.sound)
        soundSurviving += untouched(k, damaged);
    const int picturesSurviving = survivingPictures(o.pictures, damaged);

    const QString name = QFileInfo(file).fileName();
    const QString out = QFileInfo(file).absolutePath() + QStringLiteral("/Repaired/") + name;
    if (withSample) {
        // Without the sample the repair fails, so that the window offers the
        // repair with one; whatever it leaves is no success.
        const RepairRun plain = RunRepair({file});
        QVERIFY(plain.finished);
        QCOMPARE(plain.outcome(name), 0);
        ReferenceMode = true;
    }
    const RepairRun r = RunRepair({file}, withSample ? sample : QString(), withSample);
    ReferenceMode = false;
    QVERIFY(r.finished);
    QCOMPARE(r.outcome(name), 1);

    const media::ProbeResult probe = media::probe(out);
    QVERIFY2(probe.opened, qPrintable(probe.messages.join(QLatin1Char('\n'))));
    QCOMPARE(probe.count(QStringLiteral("video")), 1);
    QCOMPARE(probe.count(QStringLiteral("audio")), 1);

    const QList<media::Packet> sound = media::packets(out, QStringLiteral("a"));
    const int soundKept = media::packetsInOrder(o.sound, sound);
    const media::DecodeResult decoded = media::decode(out);
    const int pictures = media::identicalFrames(o.decoded, decoded);
    const QString figures = QStringLiteral("sound %1 of %2 surviving (damaged file %3, output %4 frames); pictures %5 "
                                           "of %6 surviving (damaged file %7, output %8)")
                                .arg(soundKept)
                                .arg(soundSurviving)
                                .arg(damagedSoundKept)
                                .arg(sound.size())
                                .arg(pictures)
                                .arg(picturesSurviving)
                                .arg(damagedPictures)
                                .arg(decoded.frames());
    qInfo("%s", qPrintable(figures));
    if (damage == QLatin1String("none")) {
        QVERIFY2(soundKept == o.sound.size() && sound.size() == o.sound.size(), qPrintable(figures));
        QVERIFY2(pictures == o.decoded.frames() && decoded.frames() == o.decoded.frames(), qPrintable(figures));
        QVERIFY2(decoded.errors.isEmpty(), qPrintable(decoded.errors.join(QLatin1Char('\n'))));
    }
    QVERIFY2(soundKept * 100 >= soundSurviving * 98, qPrintable(figures));
    QVERIFY2(pictures * 100 >= picturesSurviving * 95, qPrintable(figures));
    QVERIFY2(soundKept >= damagedSoundKept && pictures >= damagedPictures, qPrintable(figures));
}

QTEST_GUILESS_MAIN(TestMovAac)
#include "tst_movaac.moc"
