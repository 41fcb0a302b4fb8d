// Recordings laid out as phones, cameras and other muxers write them: the
// sound track first (alone, with a timecode track, with a text track between
// the two), parameter sets and delimiters inside every key picture, variable
// frame rate, H.263 with AMR speech, sound that starts late, 5.1 sound (four
// channel elements a frame). Each is damaged the usual ways and repaired;
// every picture and sound frame of the output is compared with the undamaged
// file, and where the file's own header survives, so are the pictures' times.
// One test function per kind of damage, so that CTest runs them side by side.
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

#include <cmath>
#include <map>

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

// The original packet each repaired one is, matched in order as
// packetsInOrder matches them; -1 where it is none.
QList<int> matchInOrder(const QList<media::Packet>& original, const QList<media::Packet>& repaired)
{
    std::map<QByteArray, QList<int>> where;
    for (int i = 0; i < original.size(); ++i)
        where[original.at(i).md5].append(i);
    QList<int> out;
    int last = -1;
    for (const media::Packet& k : repaired) {
        int match = -1;
        const auto it = where.find(k.md5);
        if (it != where.end()) {
            const auto next = std::upper_bound(it->second.begin(), it->second.end(), last);
            if (next != it->second.end())
                match = last = *next;
        }
        out.append(match);
    }
    return out;
}

// Where two pictures that follow each other in the output are both pictures
// of the original, the time between them must be the original's: each
// picture keeps its own duration, and pictures lost to damage leave a gap.
// Returns the first pair that disagrees, empty when none does.
QString timesDisagree(const QList<media::Packet>& original, const QList<media::Packet>& repaired)
{
    const QList<int> match = matchInOrder(original, repaired);
    for (int j = 0; j + 1 < repaired.size(); ++j) {
        const int a = match.at(j), b = match.at(j + 1);
        if (a < 0 || b < 0)
            continue;
        const double want = original.at(b).time - original.at(a).time;
        const double got = repaired.at(j + 1).time - repaired.at(j).time;
        if (std::fabs(want - got) > 0.0015)
            return QStringLiteral("pictures %1 and %2 of the output (%3 and %4 of the original) lie %5 s apart, not %6 s")
                .arg(j)
                .arg(j + 1)
                .arg(a)
                .arg(b)
                .arg(got)
                .arg(want);
    }
    return {};
}

// Every packet at the original's time (the sound's start and every picture's).
QString timesDiffer(const QList<media::Packet>& original, const QList<media::Packet>& repaired)
{
    if (original.size() != repaired.size())
        return QStringLiteral("%1 packets, not %2").arg(repaired.size()).arg(original.size());
    for (int i = 0; i < original.size(); ++i)
        if (std::fabs(original.at(i).time - repaired.at(i).time) > 0.0015)
            return QStringLiteral("packet %1 at %2 s, not %3 s").arg(i).arg(repaired.at(i).time).arg(original.at(i).time);
    return {};
}

} // namespace

class TestMovLayout : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    int serial = 0;

    // All rows, or those at `pick` (indices into the table).
    void rows(const QList<int>& pick = {});
    void repairCase(const QString& damage);

private slots:
    void init() { ResetEngineState(); }
    // Every row undamaged and without its movie header; each other damage
    // on rows that between them cover every layout: the scans (the
    // pictures' inner units, the speech) behind damage, the own header's
    // tracks, times and edits where the header survives.
    void undamaged_data() { rows(); }
    void undamaged() { repairCase(QStringLiteral("none")); }
    void movieHeaderRemoved_data() { rows(); }
    void movieHeaderRemoved() { repairCase(QStringLiteral("nomoov")); }
    void cutMidWrite_data() { rows({3, 4, 5, 7, 8, 10}); }
    void cutMidWrite() { repairCase(QStringLiteral("cut")); }
    void headZeroed_data() { rows({0, 2, 4, 6, 8, 9, 11}); }
    void headZeroed() { repairCase(QStringLiteral("head")); }
    void middleZeroed_data() { rows({1, 3, 5, 6, 7, 9, 10}); }
    void middleZeroed() { repairCase(QStringLiteral("middle")); }
    void middleNoise_data() { rows({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}); }
    void middleNoise() { repairCase(QStringLiteral("noise")); }
};

void TestMovLayout::rows(const QList<int>& pick)
{
    QTest::addColumn<QString>("fixture");
    const char* names[] = {"mov_aacfirst.mov",    "mov_aacfirst_tc.mov",    "mov_aacfirst_text.mov", "mp4_aacfirst_nobf.mp4",
                           "mp4_h264_inband.mp4", "mov_h264_dumpextra.mov", "mp4_h264_vfr.mp4",      "3gp_h263_amr.3gp",
                           "3gp_h263_amrdtx.3gp", "mov_aac_late.mov",        "mp4_aac_44100_51.mp4",  "mov_aac_44100_51.mov"};
    for (int i = 0; i < int(sizeof names / sizeof names[0]); ++i)
        if (pick.isEmpty() || pick.contains(i))
            QTest::newRow(names[i]) << QString::fromLatin1(names[i]);
}

void TestMovLayout::repairCase(const QString& damage)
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
    QVERIFY(o.pictures.size() >= 60);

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
        const quint64 at = mdat.at + mdat.size / 3;
        QVERIFY(damage::randomRange(file, at, 65536, 43));
        damaged.append({qint64(at), qint64(at + 65536)});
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
        // repair with one.
        const RepairRun plain = RunRepair({file});
        QVERIFY(plain.finished);
        QCOMPARE(plain.outcome(name), 0);
        ReferenceMode = true;
    }
    const RepairRun r = RunRepair({file}, withSample ? sample : QString(), withSample);
    ReferenceMode = false;
    QVERIFY(r.finished);
    const int outcome = r.outcome(name);

    const media::ProbeResult probe = media::probe(out);
    const QList<media::Packet> sound = media::packets(out, QStringLiteral("a"));
    const QList<media::Packet> pictureList = media::packets(out, QStringLiteral("v"));
    const int soundKept = media::packetsInOrder(o.sound, sound);
    const media::DecodeResult decoded = media::decode(out);
    const int pictures = media::identicalFrames(o.decoded, decoded);
    const QString figures = QStringLiteral("outcome %1; sound %2 of %3 surviving (damaged file %4, output %5 frames); "
                                           "pictures %6 of %7 surviving (damaged file %8, output %9)")
                                .arg(outcome)
                                .arg(soundKept)
                                .arg(soundSurviving)
                                .arg(damagedSoundKept)
                                .arg(sound.size())
                                .arg(pictures)
                                .arg(picturesSurviving)
                                .arg(damagedPictures)
                                .arg(decoded.frames());
    qInfo("%s", qPrintable(figures));
    QCOMPARE(outcome, 1);
    QVERIFY2(probe.opened, qPrintable(probe.messages.join(QLatin1Char('\n'))));
    QCOMPARE(probe.count(QStringLiteral("video")), 1);
    QCOMPARE(probe.count(QStringLiteral("audio")), 1);

    if (damage == QLatin1String("none")) {
        QVERIFY2(soundKept == o.sound.size() && sound.size() == o.sound.size(), qPrintable(figures));
        QVERIFY2(pictures == o.decoded.frames() && decoded.frames() == o.decoded.frames(), qPrintable(figures));
        QVERIFY2(decoded.errors.isEmpty(), qPrintable(decoded.errors.join(QLatin1Char('\n'))));
        // The sound as the original plays it: its start, its priming skipped.
        const media::DecodeResult heard = media::decode(out, QStringLiteral("a"));
        QVERIFY2(heard.frameHashes == media::decode(source, QStringLiteral("a")).frameHashes, "the sound plays otherwise");
        const QString v = timesDiffer(o.pictures, pictureList), a = timesDiffer(o.sound, sound);
        QVERIFY2(v.isEmpty(), qPrintable(QStringLiteral("pictures: ") + v));
        QVERIFY2(a.isEmpty(), qPrintable(QStringLiteral("sound: ") + a));
    } else if (!withSample) {
        // The file's own header survives: so do its pictures' times.
        const QString v = timesDisagree(o.pictures, pictureList);
        QVERIFY2(v.isEmpty(), qPrintable(v));
    }
    QVERIFY2(soundKept * 100 >= soundSurviving * 98, qPrintable(figures));
    QVERIFY2(pictures * 100 >= picturesSurviving * 95, qPrintable(figures));
    QVERIFY2(soundKept >= damagedSoundKept, qPrintable(figures));
    QVERIFY2(pictures >= damagedPictures, qPrintable(figures));
}

QTEST_GUILESS_MAIN(TestMovLayout)
#include "tst_movlayout.moc"
