// QuickTime/MP4 sound on the layouts that carry it between the pictures:
// H.264 + PCM ("twos", "sowt") without delimiters, Motion JPEG + PCM, and
// MPEG-4 Part 2 or H.263 + AAC in 3GP/3G2, as ffmpeg writes them. Each file
// is damaged as recordings are, repaired, and compared with the undamaged
// file picture by picture and sound frame by sound frame (PCM: byte by byte).
#include "engine/ByteHelpers.h"
#include "tests/support/Bytes.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"
#include "tests/support/NeverWorse.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

struct Packet
{
    quint64 pos = 0;
    quint64 size = 0;
    bool key = false;
    QString hash;
};

// The packets of the first video or sound stream, in file order.
QList<Packet> packets(const QString& path, const QString& kind)
{
    QProcess p;
    p.start("ffprobe", {"-v", "error", "-select_streams", kind + ":0", "-show_entries", "packet=pos,size,flags,data_hash",
                        "-show_data_hash", "MD5", "-of", "json", path});
    p.waitForFinished(120000);
    QList<Packet> out;
    const QJsonArray list = QJsonDocument::fromJson(p.readAllStandardOutput()).object().value("packets").toArray();
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        Packet k;
        k.pos = o.value("pos").toString().toULongLong();
        k.size = o.value("size").toString().toULongLong();
        k.key = o.value("flags").toString().startsWith('K');
        k.hash = o.value("data_hash").toString();
        out << k;
    }
    std::sort(out.begin(), out.end(), [](const Packet& a, const Packet& b) { return a.pos < b.pos; });
    return out;
}

using neverworse::pcmBytes;
using neverworse::pcmMatched;

// Sound frames of `out` that are frames of `orig`, in order.
int framesMatched(const QList<Packet>& orig, const QList<Packet>& out)
{
    std::vector<int> prev(size_t(out.size() + 1), 0), cur(prev.size(), 0);
    for (const Packet& a : orig) {
        for (int j = 1; j <= out.size(); ++j)
            cur[size_t(j)] = a.hash == out.at(j - 1).hash ? prev[size_t(j - 1)] + 1
                                                            : std::max(prev[size_t(j)], cur[size_t(j - 1)]);
        std::swap(prev, cur);
    }
    return prev.back();
}

using bytes::findMoov;

struct Range
{
    quint64 from, to;
};

quint64 lostBytes(const Packet& p, const QList<Range>& lost)
{
    quint64 n = 0;
    for (const Range& r : lost) {
        const quint64 a = qMax(p.pos, r.from), b = qMin(p.pos + p.size, r.to);
        if (b > a)
            n += b - a;
    }
    return n;
}

// Pictures whose whole group (key picture to key picture) is untouched.
int survivingPictures(const QList<Packet>& video, const QList<Range>& lost)
{
    int total = 0, group = 0;
    bool whole = true;
    for (const Packet& p : video) {
        if (p.key) {
            if (whole)
                total += group;
            group = 0;
            whole = true;
        }
        ++group;
        whole = whole && lostBytes(p, lost) == 0;
    }
    return whole ? total + group : total;
}

struct Original
{
    QList<Packet> video, sound;
    media::DecodeResult pictures;
    QByteArray pcm;
};

struct Case
{
    QString tag, fixture, sample, damage;
    bool pcm = false;
    int frameBytes = 0; // PCM: bytes per frame
};

QList<Case> Cases()
{
    struct F
    {
        const char* name;
        const char* fixture;
        const char* sample;
        bool pcm;
        int frameBytes;
    };
    const F files[] = {
        {"H.264 + sowt mono 48 kHz", "mov_h264_pcm.mov", "mov_h264_pcm_sample.mov", true, 2},
        {"H.264 + twos mono 48 kHz", "mov_h264_pcm_be.mov", "mov_h264_pcm_be_sample.mov", true, 2},
        {"H.264 + twos stereo 44.1 kHz", "mov_h264_twos_st44.mov", "mov_h264_twos_st44_sample.mov", true, 4},
        {"Motion JPEG + sowt", "mov_mjpeg_pcm.mov", "mov_mjpeg_pcm_sample.mov", true, 2},
        {"3gp MPEG-4 + AAC 8 kHz", "3gp_mpeg4.3gp", "3gp_mpeg4_sample.3gp", false, 0},
        {"3gp H.263 CIF + AAC 16 kHz", "3gp_h263_cif_aac16.3gp", "3gp_h263_cif_aac16_sample.3gp", false, 0},
        {"3g2 H.263 + AAC 8 kHz", "3g2_h263.3g2", "3g2_h263_sample.3g2", false, 0},
        {"3g2 MPEG-4 CIF + AAC 22.05 kHz", "3g2_mpeg4_cif_aac22.3g2", "3g2_mpeg4_cif_aac22_sample.3g2", false, 0},
    };
    const char* damages[] = {"none", "no moov", "cut off", "first 64 KiB zeroed", "64 KiB zeroed mid-file", "moov noise",
                             "no moov, 64 KiB zeroed mid-file"};
    QList<Case> out;
    for (const F& f : files)
        for (const char* d : damages)
            out << Case{QStringLiteral("%1, %2").arg(f.name, d), f.fixture, f.sample, d, f.pcm, f.frameBytes};
    return out;
}

// What one case gave: the repair's outcome and what the output, the
// damaged file and the undamaged one play.
struct Result
{
    QString error; // a step that failed before the comparison
    int outcome = -1;
    bool opened = false;
    QStringList messages;
    int videoTracks = 0, audioTracks = 0;
    int pictures = 0, same = 0, damagedPictures = 0;
    quint64 sound = 0, soundSame = 0, damagedSound = 0;
};

// Runs the jobs on a few threads (each starts ffmpeg processes).
void RunJobs(const std::vector<std::function<void()>>& jobs)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned n = qBound(2u, std::thread::hardware_concurrency(), 8u);
    for (unsigned i = 0; i < n; ++i)
        workers.emplace_back([&]() {
            for (size_t k; (k = next++) < jobs.size();)
                jobs[k]();
        });
    for (std::thread& t : workers)
        t.join();
}

} // namespace

class TestMovSound : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QHash<QString, Original> originals;
    QHash<QString, Result> results;

private slots:
    // Every case is damaged and repaired first (one repair at a time, as
    // the engine runs), then all outputs are judged side by side.
    void initTestCase()
    {
        if (!media::toolsAvailable())
            return;
        const QList<Case> cases = Cases();
        std::vector<std::function<void()>> jobs;
        for (const Case& c : cases)
            if (fixtures::exists(c.fixture) && !originals.contains(c.fixture)) {
                Original& o = originals[c.fixture];
                const QString path = fixtures::path(c.fixture);
                const bool pcm = c.pcm;
                jobs.push_back([&o, path, pcm]() {
                    o.video = packets(path, "v");
                    o.sound = packets(path, "a");
                    o.pictures = media::decode(path);
                    if (pcm)
                        o.pcm = pcmBytes(path);
                });
            }
        RunJobs(jobs);
        jobs.clear();

        // Every result exists before the jobs keep references to them.
        for (const Case& c : cases)
            results[c.tag];
        int serial = 0;
        for (const Case& c : cases) {
            Result& res = results[c.tag];
            if (!fixtures::exists(c.fixture) || !fixtures::exists(c.sample)) {
                res.error = "fixture missing";
                continue;
            }
            const Original& o = originals[c.fixture];
            if (o.video.size() < 50 || o.sound.size() < 20) {
                res.error = "the undamaged file does not play";
                continue;
            }
            const QString d = tmp.filePath(QStringLiteral("c%1").arg(++serial));
            const QString src = fixtures::copyTo(fixtures::path(c.fixture), d);
            const QString samplePath = fixtures::copyTo(fixtures::path(c.sample), d + "-sample");
            quint64 moovAt = 0, moovSize = 0;
            // The header follows the media data, as recorders write it.
            if (!findMoov(src, &moovAt, &moovSize) || moovAt < o.video.last().pos + o.video.last().size
                || moovAt < o.sound.last().pos + o.sound.last().size) {
                res.error = "no movie header behind the media data";
                continue;
            }
            QList<Range> lost;
            bool advance = false;
            bool done = true;
            if (c.damage == "no moov" || c.damage == "cut off") {
                done = damage::cutRange(src, moovAt, moovSize);
                advance = true;
                if (c.damage == "cut off") {
                    // The recording stopped in the middle of writing.
                    const quint64 at = damage::fileSize(src) * 7 / 10;
                    done = done && damage::truncateTo(src, at);
                    lost << Range{at, ~quint64(0)};
                }
            } else if (c.damage == "no moov, 64 KiB zeroed mid-file") {
                const quint64 at = moovAt / 2;
                done = damage::zeroRange(src, at, 65536) && damage::cutRange(src, moovAt, moovSize);
                advance = true;
                lost << Range{at, at + 65536};
            } else if (c.damage == "first 64 KiB zeroed") {
                done = damage::zeroRange(src, 0, 65536);
                lost << Range{0, 65536};
            } else if (c.damage == "64 KiB zeroed mid-file") {
                const quint64 at = damage::fileSize(src) / 2;
                done = damage::zeroRange(src, at, 65536);
                lost << Range{at, at + 65536};
            } else if (c.damage == "moov noise") {
                done = damage::randomRange(src, moovAt, moovSize, 11);
            }
            if (!done) {
                res.error = "damage not made";
                continue;
            }
            // What survives the damage.
            res.pictures = survivingPictures(o.video, lost);
            for (const Packet& p : o.sound)
                res.sound += c.pcm ? p.size - lostBytes(p, lost) : (lostBytes(p, lost) == 0 ? 1 : 0);

            const QString name = QFileInfo(src).fileName();
            RepairRun r;
            if (advance) {
                ReferenceMode = true;
                r = RunRepair({src}, samplePath, true);
                ReferenceMode = false;
            } else {
                r = RunRepair({src});
                if (c.damage == "moov noise" && r.outcome(name) != 1) {
                    // The header cannot be read: the sample stands in for it.
                    ReferenceMode = true;
                    r = RunRepair({src}, samplePath, true);
                    ReferenceMode = false;
                }
            }
            if (!r.finished) {
                res.error = "the repair did not end";
                continue;
            }
            res.outcome = r.outcome(name);
            const QString out = QFileInfo(src).absolutePath() + "/Repaired/" + name;
            const bool intact = c.damage == "none";
            const bool pcm = c.pcm;
            jobs.push_back([&res, &o, src, out, intact, pcm]() {
                // What the damaged file itself plays.
                if (intact) {
                    res.damagedPictures = o.pictures.frames();
                    res.damagedSound = pcm ? quint64(o.pcm.size()) : quint64(o.sound.size());
                } else {
                    res.damagedPictures = media::identicalFrames(o.pictures, media::decode(src));
                    res.damagedSound = pcm ? pcmMatched(o.pcm, pcmBytes(src))
                                           : quint64(framesMatched(o.sound, packets(src, "a")));
                }
            });
            jobs.push_back([&res, &o, out, pcm]() {
                const media::ProbeResult probe = media::probe(out);
                res.opened = probe.opened;
                res.messages = probe.messages;
                res.videoTracks = probe.count("video");
                res.audioTracks = probe.count("audio");
                res.same = media::identicalFrames(o.pictures, media::decode(out));
                res.soundSame = pcm ? pcmMatched(o.pcm, pcmBytes(out)) : quint64(framesMatched(o.sound, packets(out, "a")));
            });
        }
        RunJobs(jobs);
    }

    void init() { ResetEngineState(); }

    void soundComesBack_data()
    {
        QTest::addColumn<QString>("tag");
        for (const Case& c : Cases())
            QTest::newRow(qPrintable(c.tag)) << c.tag;
    }

    void soundComesBack()
    {
        QFETCH(QString, tag);
        if (!media::toolsAvailable() || !results.contains(tag))
            QSKIP("ffmpeg missing");
        const Result& res = results[tag];
        if (res.error == "fixture missing")
            FIXTURE_MISSING(tag);
        QVERIFY2(res.error.isEmpty(), qPrintable(res.error));
        QCOMPARE(res.outcome, 1);
        QVERIFY2(res.opened, qPrintable(res.messages.join('\n')));
        // "Completed" with both tracks, as the source had them.
        QCOMPARE(res.videoTracks, 1);
        QCOMPARE(res.audioTracks, 1);
        const bool pcm = !tag.startsWith("3g");
        const QString figures = QStringLiteral("pictures %1 identical of %2 surviving (damaged file %3); "
                                               "sound %4 of %5 surviving %6 (damaged file %7)")
                                    .arg(res.same)
                                    .arg(res.pictures)
                                    .arg(res.damagedPictures)
                                    .arg(res.soundSame)
                                    .arg(res.sound)
                                    .arg(pcm ? "bytes" : "frames")
                                    .arg(res.damagedSound);
        qInfo().noquote() << figures;
        QVERIFY2(res.same * 100 >= res.pictures * 95, qPrintable(figures));
        QVERIFY2(res.soundSame * 100 >= res.sound * 98, qPrintable(figures));
        QVERIFY2(res.soundSame >= res.damagedSound, qPrintable(figures));
        // Each picture keeps its own time: none shares it with another.
        QVERIFY2(res.same >= res.damagedPictures, qPrintable(figures));
        // Without the header, the sound that a zeroed range leaves of its
        // chunk comes back from the next chunk boundary on: less than one
        // step of the layout (1,024 frames as ffmpeg writes PCM) is lost
        // beyond the zeros.
        for (const Case& c : Cases())
            if (c.tag == tag && c.pcm && c.damage.startsWith("no moov, "))
                QVERIFY2(res.soundSame + quint64(1024 * c.frameBytes) > res.sound, qPrintable(figures));
    }
};

QTEST_GUILESS_MAIN(TestMovSound)
#include "tst_movsound.moc"
