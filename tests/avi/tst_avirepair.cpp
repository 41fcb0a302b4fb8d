// AVI/DivX repair of real ffmpeg-made files, whole and damaged, judged by
// ffprobe and ffmpeg.
#include "engine/ByteHelpers.h"
#include "engine/ThreadVideoRepair.h"
#include "tests/avi/AviFiles.h"
#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"
#include "tests/support/NeverWorse.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

// Writes the engine's AviOutputLimit directly, so a test can force an output large enough to spill
// into several RIFFs.
struct ThreadVideoRepairTestAccess
{
    static void setOutputLimit(ThreadVideoRepair& e, quint64 limit) { e.AviOutputLimit = limit; }
};

namespace {

// Counts taken from the original's idx1 entries, not from its movie list.
struct Survivors
{
    int videoChunks = 0; // including empty ones, which keep a frame's time
    int videoFrames = 0; // non-empty video chunks
    int audioChunks = 0;
};

// Codes ending in "dc" or "db" count as video; every other code, in survivors, counts as audio.
bool isVideo(const QByteArray& code) { return code.endsWith("dc") || code.endsWith("db"); }

// The chunks of an ffmpeg-made original that lie wholly inside [0, keep) and
// outside [zeroFrom, zeroTo).
Survivors survivors(const avi::Parsed& original, quint64 keep, quint64 zeroFrom, quint64 zeroTo)
{
    Survivors s;
    for (const avi::IndexEntry& e : original.index) {
        // pos is where the chunk's code lies and end is past its data, pad not included. Example:
        // moviPos 4000, offset 4, size 100 gives 4004..4112, dropped when keep is 4100.
        const quint64 pos = original.moviPos + e.offset;
        const quint64 end = pos + 8 + e.size;
        // The zeroed range is half-open; with zeroFrom = zeroTo = 0 no chunk can overlap it, so
        // only keep applies.
        if (end > keep || (pos < zeroTo && end > zeroFrom))
            continue;
        if (isVideo(e.code)) {
            ++s.videoChunks;
            if (e.size > 0)
                ++s.videoFrames;
        } else {
            ++s.audioChunks;
        }
    }
    return s;
}

// The largest resident size this process has had, in KiB.
long peakKiB()
{
    // The peak only grows over the process's life, so the difference between two readings is the
    // growth that happened between them.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Sets the 32-bit size field of the chunk or list at `at`.
void setSize(QByteArray& bytes, qsizetype at, quint32 size)
{
    // `at` is the chunk or list start; its size field follows the four-byte code.
    bytes.replace(at + 4, 4, avi::le32(size));
}

// Only the 0x10 bit of each video idx1 entry, in index order, so two lists compare equal when key
// frames fall on the same pictures.
QList<quint32> videoFlags(const avi::Parsed& p)
{
    QList<quint32> flags;
    for (const avi::IndexEntry& e : p.index)
        if (isVideo(e.code))
            flags.append(e.flags & 0x10);
    return flags;
}

} // namespace

// All rows share one temporary directory; each row works in its own subfolder named from its data
// tag.
class TestAviRepair : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;

private slots:
    void initTestCase()
    {
        if (!media::toolsAvailable())
            QSKIP("ffmpeg and ffprobe are needed");
    }
    // Runs before every row, so state the engine keeps between runs cannot leak from one row into
    // the next.
    void init() { ResetEngineState(); }

    // Each fixture is paired with every damage kind. Header damage is added only for fixtures that
    // have a sample, because the wiped header leaves the repair only the sample to go by: 5 × 4 +
    // 2 × 3 = 26 rows.
    void realFiles_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("damage"); // none, truncate, header, media
        QTest::addColumn<QString>("sample");
        const struct { const char* fixture; const char* sample; } files[] = {
            {"avi_mpeg4_mp3.avi", "avi_mpeg4_mp3_sample.avi"},
            {"divx_mpeg4_mp3.divx", "avi_mpeg4_mp3_sample.avi"},
            {"avi_mpeg4_pcm.avi", "avi_mpeg4_pcm_sample.avi"},
            {"avi_mjpeg_pcm.avi", "avi_mjpeg_pcm_sample.avi"},
            {"avi_mpeg4_video_only.avi", "avi_mpeg4_mp3_sample.avi"},
            {"avi_mp3_first_mpeg4.avi", nullptr},
            {"avi_h264_pcm.avi", nullptr},
        };
        for (const auto& f : files) {
            for (const char* damage : {"none", "truncate", "header", "media"}) {
                if (QByteArray(damage) == "header" && !f.sample)
                    continue;
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(f.fixture, damage)))
                    << f.fixture << damage << (f.sample ? QString::fromLatin1(f.sample) : QString());
            }
        }
    }

    void realFiles()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, damage);
        QFETCH(QString, sample);
        REQUIRE_FIXTURES(fixture, sample);
        // Spaces in the data tag become underscores for the folder name.
        const QString folder = tmp.filePath(QString(QTest::currentDataTag()).replace(' ', '_'));
        const QString src = fixtures::copyTo(fixtures::path(fixture), folder);
        // Parsed before any damage, so its idx1 describes the intact layout that survivors
        // measures against.
        const avi::Parsed original = avi::parseFile(src);
        QVERIFY2(original.ok && original.hasIndex, qPrintable(original.problem));
        const media::ProbeResult originalProbe = media::probe(src);
        const media::DecodeResult originalFrames = media::decode(src);
        const quint64 size = damage::fileSize(src);

        quint64 keep = size, zeroFrom = 0, zeroTo = 0;
        QString samplePath;
        // Truncation keeps 70%: a 1,000,000-byte file keeps 700,000 bytes.
        if (damage == "truncate") {
            keep = size * 7 / 10;
            QVERIFY(damage::truncateTo(src, keep));
        } else if (damage == "header") {
            // Zeroes everything from the file start through the "movi" type, wiping the RIFF
            // header and the whole header list.
            zeroTo = original.moviPos + 4;
            QVERIFY(damage::zeroRange(src, 0, zeroTo));
            samplePath = fixtures::copyTo(fixtures::path(sample), folder + "-sample");
        } else if (damage == "media") {
            // Zeroes 5% of the file from 45%: for 1,000,000 bytes, the range 450,000..500,000.
            zeroFrom = size * 45 / 100;
            zeroTo = zeroFrom + size / 20;
            QVERIFY(damage::zeroRange(src, zeroFrom, zeroTo - zeroFrom));
        }
        // Zeroed media behind an intact index: every chunk the index lists
        // stays and keeps its time; pictures wiped whole stay as empty chunks.
        Survivors expected = survivors(original, keep, zeroFrom, zeroTo);
        // With media damage the index stays intact, so the expected video chunk count is the
        // undamaged one, while videoFrames still drops the pictures that the zeroing hits.
        if (damage == "media")
            expected.videoChunks = survivors(original, keep, 0, 0).videoChunks;
        // The whole file's counts, used to scale the original's duration to the surviving chunks.
        const Survivors all = survivors(original, size, 0, 0);

        // The source's hash is taken after damaging it, and must be the same after the run: the
        // repair leaves its input untouched.
        const QByteArray damagedHash = fixtures::sha1Of(src);
        const RepairRun run = RunRepair({src}, samplePath, !samplePath.isEmpty());
        QVERIFY(run.finished);
        const QString name = QFileInfo(src).fileName();
        QCOMPARE(run.outcome(name), 1);
        QCOMPARE(fixtures::sha1Of(src), damagedHash);

        // Outputs go to a "Repaired" folder beside the source, under the source's file name.
        const QString out = folder + "/Repaired/" + name;
        // Only the output and the working log stay beside it.
        QCOMPARE(QDir(folder + "/Repaired").entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({name, "logFile.txt"}));

        const avi::Parsed repaired = avi::parseFile(out);
        QVERIFY2(repaired.ok, qPrintable(repaired.problem));
        QVERIFY(repaired.hasIndex);
        // The repaired idx1 must hold exactly one entry per movie chunk, and each entry must match
        // its chunk.
        QCOMPARE(repaired.index.size(), repaired.movie.size());
        QCOMPARE(repaired.badIndexEntries(), 0);

        const media::ProbeResult probe = media::probe(out);
        QVERIFY(probe.opened);
        QCOMPARE(probe.count("video"), 1);
        // The repair must keep an audio stream exactly when the original had one.
        QCOMPARE(probe.count("audio"), originalProbe.count("audio"));

        // Every video chunk that survived the damage is back, in its place in time.
        int videoChunks = 0;
        for (const avi::MovieChunk& c : repaired.movie)
            videoChunks += isVideo(c.code) ? 1 : 0;
        QVERIFY2(videoChunks >= expected.videoChunks,
                 qPrintable(QStringLiteral("%1 video chunks of %2").arg(videoChunks).arg(expected.videoChunks)));
        // Duration scales with surviving video chunks: a 10 s original with 250 of 300 chunks
        // surviving should last about 8.33 s, within 2%.
        const double trueDuration = originalProbe.duration * expected.videoChunks / all.videoChunks;
        QVERIFY2(qAbs(probe.duration - trueDuration) <= 0.02 * trueDuration,
                 qPrintable(QStringLiteral("duration %1, expected %2").arg(probe.duration).arg(trueDuration)));

        const media::DecodeResult frames = media::decode(out);
        QVERIFY(frames.ran);
        // Allows 5% of surviving pictures to fail; with 100 expected the integer math asks for at
        // least 95.
        QVERIFY2(frames.frames() >= expected.videoFrames * 95 / 100,
                 qPrintable(QStringLiteral("%1 frames of %2").arg(frames.frames()).arg(expected.videoFrames)));
        if (damage != "media") {
            QVERIFY2(frames.errors.isEmpty(), qPrintable(frames.errors.join('\n')));
            // The pictures are the original's.
            QVERIFY(media::identicalFrames(originalFrames, frames) >= expected.videoFrames * 95 / 100);
        } else {
            // At most the one chunk cut by the damage decodes with errors;
            // the pictures before the damage are the original's.
            QVERIFY2(frames.errors.size() <= 12, qPrintable(frames.errors.join('\n')));
            // Only chunks wholly before the zeroed range are compared picture by picture.
            const Survivors before = survivors(original, zeroFrom, 0, 0);
            // (less the few that a decoder with reordering holds back)
            const int settled = qMax(0, before.videoFrames - 4);
            QVERIFY(frames.frames() >= settled);
            for (int i = 0; i < settled; ++i)
                QCOMPARE(frames.frameHashes.at(i), originalFrames.frameHashes.at(i));
        }
        if (originalProbe.count("audio") > 0) {
            // Decodes the audio stream on its own; its errors are checked only when the media
            // bytes are intact.
            const media::DecodeResult sound = media::decode(out, QStringLiteral("a"));
            QVERIFY(sound.ran);
            if (damage != "media")
                QVERIFY2(sound.errors.isEmpty(), qPrintable(sound.errors.join('\n')));
        }

        // Undamaged input must come back with the same key flags and, per matching stream type,
        // the same length, scale and rate.
        if (damage == "none") {
            // Key frames where the encoder made them; stream lengths in each
            // stream's own units, as the encoder wrote them.
            QCOMPARE(videoFlags(repaired), videoFlags(original));
            QCOMPARE(repaired.headers.size(), original.headers.size());
            for (const avi::StreamHeader& h : original.headers) {
                for (const avi::StreamHeader& r : repaired.headers) {
                    if (r.type != h.type)
                        continue;
                    QCOMPARE(r.length, h.length);
                    QCOMPARE(r.scale, h.scale);
                    QCOMPARE(r.rate, h.rate);
                }
            }
            // Every original picture, not just 95%, must come back unchanged.
            QCOMPARE(media::identicalFrames(originalFrames, frames), originalFrames.frames());
        }
    }

    void openDml_data()
    {
        QTest::addColumn<QString>("fixture");
        for (const char* f : {"avi_mpeg4_mp3.avi", "divx_mpeg4_mp3.divx", "avi_mpeg4_pcm.avi", "avi_mjpeg_pcm.avi",
                              "avi_mpeg4_video_only.avi", "avi_mp3_first_mpeg4.avi", "avi_h264_pcm.avi"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }

    void openDml()
    {
        // An output past the size limit (lowered here to a third of the
        // file) goes on as OpenDML: every packet as the source has it.
        QFETCH(QString, fixture);
        REQUIRE_FIXTURES(fixture);
        const QString folder = tmp.filePath("odml-" + fixture);
        const QString src = fixtures::copyTo(fixtures::path(fixture), folder);
        // A third of the source size makes the output split into at least three RIFFs, each within
        // the limit.
        const quint64 limit = damage::fileSize(src) / 3;
        // The callback lowers the output limit on the engine for this run.
        const RepairRun run = RunRepair({src}, QString(), false, 600000, [limit](ThreadVideoRepair& e) {
            ThreadVideoRepairTestAccess::setOutputLimit(e, limit);
        });
        const QString name = QFileInfo(src).fileName();
        QCOMPARE(run.outcome(name), 1);
        const QString out = folder + "/Repaired/" + name;
        const avi::OdmlFile odml = avi::parseOdml(avi::readAll(out));
        QVERIFY2(odml.ok, qPrintable(odml.problem));
        QVERIFY(odml.riffTypes.size() >= 3);
        for (quint32 size : odml.riffSizes)
            QVERIFY(size <= limit);
        // Packet lists are compared one by one in order; more than 100 packets make the split
        // across RIFFs meaningful.
        const QStringList want = media::packets(src);
        QVERIFY(want.size() > 100);
        const QStringList got = media::packets(out);
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < want.size(); ++i)
            QCOMPARE(got.at(i), want.at(i));
        const media::DecodeResult frames = media::decode(out);
        QVERIFY2(frames.errors.isEmpty(), qPrintable(frames.errors.join('\n')));
        // Decoded picture hashes must match the source's exactly, in order.
        QCOMPARE(frames.frameHashes, media::decode(src).frameHashes);
    }

    // Two fixtures, each with three damage kinds: six rows.
    void openDmlDamaged_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("damage");
        for (const char* f : {"avi_mpeg4_pcm.avi", "avi_mpeg4_mp3.avi"})
            for (const char* d : {"random", "zeroed", "inserted"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(f, d))) << QString::fromLatin1(f) << d;
    }

    void openDmlDamaged()
    {
        // A recording in several RIFFs (as past 1 GiB), damaged behind the
        // first one, where only the standard indexes name the chunks: the
        // output plays at least what the damaged file plays.
        QFETCH(QString, fixture);
        QFETCH(QString, damage);
        REQUIRE_FIXTURES(fixture);
        const QString tag = QString(QTest::currentDataTag()).replace(' ', '_');
        const QString made = fixtures::copyTo(fixtures::path(fixture), tmp.filePath("odml-made-" + tag));
        // A first repair with a lowered limit turns the fixture into a multi-RIFF recording; that
        // output, not the fixture, is then damaged and repaired.
        const quint64 limit = damage::fileSize(made) / 3;
        const QString name = QFileInfo(made).fileName();
        QCOMPARE(RunRepair({made}, QString(), false, 600000, [limit](ThreadVideoRepair& e) {
                     ThreadVideoRepairTestAccess::setOutputLimit(e, limit);
                 }).outcome(name),
                 1);
        const QString recording = QFileInfo(made).absolutePath() + "/Repaired/" + name;
        QVERIFY(avi::parseOdml(avi::readAll(recording)).riffTypes.size() >= 3);
        const QString src = fixtures::copyTo(recording, tmp.filePath("odml-damaged-" + tag));
        const quint64 size = damage::fileSize(src);
        // Damage lands at 55%, 65% and 75% of the size, past the first RIFF: for 3,000,000 bytes,
        // at 1,650,000, 1,950,000 and 2,250,000. Random damage writes 4096 bytes with a different
        // seed each time; zeroing wipes 32 KiB.
        for (int i = 0; i < 3; ++i) {
            const quint64 at = size * quint64(55 + 10 * i) / 100;
            if (damage == "random")
                QVERIFY(damage::randomRange(src, at, 4096, 24 + quint32(i)));
            else if (damage == "zeroed")
                QVERIFY(damage::zeroRange(src, at, 32 * 1024));
        }
        // Inserted damage adds 100 KiB at 70% of the size once, instead of the three overwrites.
        if (damage == "inserted")
            QVERIFY(damage::insertBytes(src, size * 7 / 10, 100 * 1024, 24));
        // Both figures are measured against the pristine fixture, so damaged file and output are
        // judged on the same scale.
        const neverworse::Figures before = neverworse::measure(fixtures::path(fixture), src);
        const RepairRun run = RunRepair({src});
        QCOMPARE(run.outcome(name), 1);
        const neverworse::Figures after =
            neverworse::measure(fixtures::path(fixture), QFileInfo(src).absolutePath() + "/Repaired/" + name);
        const QString figures = QStringLiteral("damaged file: %1; output: %2").arg(before.text(), after.text());
        qInfo().noquote() << figures;
        // The repair must never show fewer pictures or less sound than the damaged file itself.
        QVERIFY2(after.pictures >= before.pictures, qPrintable(figures));
        QVERIFY2(after.sound >= before.sound, qPrintable(figures));
    }

    void playsOrFails_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<bool>("plays"); // the output must play
        QTest::addColumn<bool>("keeps"); // and play at least what the damaged file plays
        // Truncation after three pictures for every fixture: the output must play, without the
        // never-worse comparison.
        for (const char* f : {"avi_mpeg4_mp3.avi", "divx_mpeg4_mp3.divx", "avi_mpeg4_pcm.avi", "avi_mjpeg_pcm.avi",
                              "avi_mpeg4_video_only.avi", "avi_mp3_first_mpeg4.avi", "avi_h264_pcm.avi"})
            QTest::newRow(qPrintable(QStringLiteral("%1 cut behind three pictures").arg(f)))
                << f << "cut" << QString() << true << false;
        // As a camera that stops leaves it: half way into a picture.
        for (const char* f : {"avi_mpeg4_mp3.avi", "avi_mp3_first_mpeg4.avi", "avi_h264_pcm.avi"})
            QTest::newRow(qPrintable(QStringLiteral("%1 cut in the fourth picture").arg(f)))
                << f << "cut in" << QString() << true << false;
        // Sizes that point past the file: the index and the movie list still
        // name every chunk there is.
        for (const char* f : {"divx_mpeg4_mp3.divx", "avi_mpeg4_pcm.avi"})
            QTest::newRow(qPrintable(QStringLiteral("%1 index entry 7FFFFFFF, movie list FFFFFFFE").arg(f)))
                << f << "index size" << QString() << true << true;
        // An INFO list as long as the largest size, with a tag of 900 MB in it.
        QTest::newRow("avi_mpeg4_mp3.avi INFO list FFFFFFFF") << "avi_mpeg4_mp3.avi" << "info" << QString() << true
                                                              << true;
        // For each fixture with a sample, four rows: compression wiped or compression and handler
        // wiped, each with and without a sample. Only the row with both wiped and no sample
        // expects no playable output.
        const struct { const char* fixture; const char* sample; } withSample[] = {
            {"avi_mpeg4_mp3.avi", "avi_mpeg4_mp3_sample.avi"},
            {"avi_mpeg4_pcm.avi", "avi_mpeg4_pcm_sample.avi"},
            {"avi_mjpeg_pcm.avi", "avi_mjpeg_pcm_sample.avi"}};
        for (const auto& f : withSample) {
            QTest::newRow(qPrintable(QStringLiteral("%1 compression FFFFFFFF").arg(f.fixture)))
                << f.fixture << "compression" << QString() << true << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 compression FFFFFFFF, with a sample").arg(f.fixture)))
                << f.fixture << "compression" << f.sample << true << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 compression and handler FFFFFFFF").arg(f.fixture)))
                << f.fixture << "compression+handler" << QString() << false << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 compression and handler FFFFFFFF, with a sample").arg(f.fixture)))
                << f.fixture << "compression+handler" << f.sample << true << false;
        }
    }

    void playsOrFails()
    {
        // Damage found by users: the repair succeeds only with an output that
        // shows pictures, and it does wherever the damaged file does.
        QFETCH(QString, fixture);
        QFETCH(QString, edit);
        QFETCH(QString, sample);
        QFETCH(bool, plays);
        QFETCH(bool, keeps);
        REQUIRE_FIXTURES(fixture, sample);
        // Commas are dropped as well as spaces, as some tags here contain them.
        const QString folder = tmp.filePath(QString(QTest::currentDataTag()).replace(' ', '_').replace(',', ""));
        const QString src = fixtures::copyTo(fixtures::path(fixture), folder);
        QByteArray bytes = avi::readAll(src);
        const avi::Parsed original = avi::parse(bytes);
        QVERIFY(original.ok);
        // Only non-empty video chunks count as pictures.
        if (edit.startsWith("cut")) {
            // In the header of the chunk behind the third picture, or half
            // way into the fourth picture.
            int seen = 0;
            for (int i = 0; i < original.movie.size(); ++i) {
                const avi::MovieChunk& c = original.movie.at(i);
                if (!isVideo(c.code) || c.size == 0)
                    continue;
                ++seen;
                // "cut" keeps the code of the chunk after the third picture but not its size
                // field. If the third picture is the last chunk, nothing is cut.
                if (edit == "cut" && seen == 3 && i + 1 < original.movie.size()) {
                    bytes.truncate(int(original.movie.at(i + 1).pos + 4));
                    break;
                }
                if (edit == "cut in" && seen == 4) {
                    // Keeps the chunk header and half the picture's data: a picture at 5000 with
                    // size 1000 leaves a file of 5508 bytes.
                    bytes.truncate(int(c.pos + 8 + c.size / 2));
                    break;
                }
            }
        } else if (edit == "index size") {
            // A middle video entry of idx1 and the movie list's own size.
            const qsizetype idx1 = bytes.lastIndexOf("idx1");
            QVERIFY(idx1 > 0);
            // The entry count comes from the last "idx1" in the file, with 16 bytes per entry.
            const qsizetype entries = (ReadLE32(bytes.constData() + idx1 + 4)) / 16;
            // Starts at the middle entry and steps forward 16 bytes at a time to the first video
            // entry: with 600 entries, the search starts at entry 300.
            qsizetype entry = idx1 + 8 + 16 * (entries / 2);
            while (entry < bytes.size() && !isVideo(bytes.mid(entry, 4)))
                entry += 16;
            QVERIFY(entry < bytes.size());
            bytes.replace(entry + 12, 4, avi::le32(0x7FFFFFFF));
            // moviPos - 8 is the start of the movie LIST, whose size field is then set to
            // 0xFFFFFFFE.
            setSize(bytes, qsizetype(original.moviPos) - 8, 0xFFFFFFFEu);
        } else if (edit == "info") {
            const qsizetype info = bytes.indexOf("INFO");
            // The first "INFO" in the file must be a list type, with its LIST header 8 bytes
            // before it.
            QVERIFY(info > 8 && bytes.mid(info - 8, 4) == "LIST");
            // The first child of the INFO list starts right after the type; its size becomes
            // 900,000,000.
            const qsizetype tag = info + 4;
            setSize(bytes, info - 8, 0xFFFFFFFFu);
            setSize(bytes, tag, 900000000u);
        } else {
            // The video stream's format names no codec (and its handler neither).
            for (int at = bytes.indexOf("strh"); at >= 0; at = bytes.indexOf("strh", at + 4)) {
                if (bytes.mid(at + 8, 4) != "vids")
                    continue;
                // strf must follow the 56-byte strh data directly; the compression field sits at
                // offset 16 of its data and the handler at offset 4 of strh's.
                const int strf = at + 8 + 56;
                QCOMPARE(bytes.mid(strf, 4), QByteArray("strf"));
                bytes.replace(strf + 8 + 16, 4, QByteArray(4, '\xff'));
                if (edit.contains("handler"))
                    bytes.replace(at + 12, 4, QByteArray(4, '\xff'));
                break;
            }
        }
        QVERIFY(avi::writeAll(src, bytes));
        // Pictures the damaged file itself shows, before any repair.
        const int before = media::decode(src).frames();
        const QString samplePath =
            sample.isEmpty() ? QString() : fixtures::copyTo(fixtures::path(sample), folder + "-sample");
        // Peak memory may grow by less than 256 MiB during the repair, however large the edited
        // size fields claim to be.
        const long peakBefore = peakKiB();
        const RepairRun run = RunRepair({src}, samplePath, !samplePath.isEmpty());
        // Memory is the file's to ask for only within bounds, whatever its
        // size fields say.
        QVERIFY2(peakKiB() - peakBefore < 256 * 1024,
                 qPrintable(QStringLiteral("peak %1 KiB after %2 KiB").arg(peakKiB()).arg(peakBefore)));
        const QString name = QFileInfo(src).fileName();
        int count = 0;
        // count receives how many outcomes were reported for this file, which must be exactly one.
        const int outcome = run.outcome(name, &count);
        QCOMPARE(count, 1);
        const QString out = folder + "/Repaired/" + name;
        const media::DecodeResult frames = media::decode(out);
        // An output counts as playing only when it exists and decodes without any error.
        const int after = QFileInfo::exists(out) && frames.errors.isEmpty() ? frames.frames() : 0;
        // The run must report 1 exactly when its output plays and 0 otherwise.
        QVERIFY2(outcome == (after > 0 ? 1 : 0),
                 qPrintable(QStringLiteral("outcome %1 for an output of %2 good pictures (%3)")
                                .arg(outcome).arg(after).arg(frames.errors.join(' '))));
        QCOMPARE(after > 0, plays);
        // Whenever the damaged file shows pictures, the output must too.
        if (before > 0)
            QVERIFY2(after > 0, qPrintable(QStringLiteral("the damaged file shows %1 pictures").arg(before)));
        // Rows with keeps set must also show at least as many pictures and as much sound as the
        // damaged file.
        if (keeps) {
            const QString source = fixtures::path(fixture);
            const neverworse::Figures damaged = neverworse::measure(source, src);
            const neverworse::Figures repaired = neverworse::measure(source, out);
            const QString figures =
                QStringLiteral("damaged file: %1; output: %2").arg(damaged.text(), repaired.text());
            qInfo().noquote() << figures;
            QVERIFY2(repaired.pictures >= damaged.pictures, qPrintable(figures));
            QVERIFY2(repaired.sound >= damaged.sound, qPrintable(figures));
        }
    }

    void sourceNamedLikeAnIndexFile()
    {
        // A source called Index.avi and another file in the same folder: the
        // index of the second must not take the first one's output.
        REQUIRE_FIXTURES("avi_mpeg4_mp3.avi", "avi_mpeg4_video_only.avi");
        const QString folder = tmp.filePath("index-name");
        const QString a = fixtures::copyTo(fixtures::path("avi_mpeg4_mp3.avi"), folder, "Index.avi");
        const QString b = fixtures::copyTo(fixtures::path("avi_mpeg4_video_only.avi"), folder, "clip.avi");
        const RepairRun run = RunRepair({a, b});
        QCOMPARE(run.outcome("Index.avi"), 1);
        QCOMPARE(run.outcome("clip.avi"), 1);
        for (const QString& n : {QStringLiteral("Index.avi"), QStringLiteral("clip.avi")}) {
            const QString out = folder + "/Repaired/" + n;
            QVERIFY2(QFileInfo::exists(out), qPrintable(n));
            const avi::Parsed parsed = avi::parseFile(out);
            QCOMPARE(parsed.badIndexEntries(), 0);
            // Each output counts its own chunks only.
            int video = 0;
            for (const avi::MovieChunk& c : parsed.movie)
                video += isVideo(c.code) ? 1 : 0;
            // Both the main header frame count and the first stream's length must equal this
            // output's own video chunks, empty ones included.
            QCOMPARE(int(parsed.totalFrames), video);
            QCOMPARE(int(parsed.headers.first().length), video);
            // Each output must decode at least 295 pictures.
            QVERIFY(media::decode(out).frames() >= 295);
        }
        // The output folder holds exactly the two outputs and the log, nothing else.
        QCOMPARE(QDir(folder + "/Repaired").entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({"Index.avi", "clip.avi", "logFile.txt"}));
    }

    void signalOrder_data()
    {
        QTest::addColumn<bool>("withSample");
        QTest::newRow("own header") << false;
        QTest::newRow("sample") << true;
    }

    void signalOrder()
    {
        QFETCH(bool, withSample);
        REQUIRE_FIXTURES("avi_mpeg4_mp3.avi", "avi_mpeg4_mp3_sample.avi");
        const QString folder = tmp.filePath(withSample ? "order-sample" : "order");
        const QString src = fixtures::copyTo(fixtures::path("avi_mpeg4_mp3.avi"), folder, "clip.avi");
        const QString sample =
            withSample ? fixtures::copyTo(fixtures::path("avi_mpeg4_mp3_sample.avi"), folder + "-s") : QString();
        const RepairRun run = RunRepair({src}, sample, withSample);
        // The source size in bytes is the range the progress bar must be set to after the header
        // stage.
        const QString size = QString::number(QFileInfo(src).size());
        // Without a sample the 500000 range is set twice, with a sample once. The comparison
        // starts at the first processing status, and progress values are left out of this list.
        QStringList expected = {"WriteProcessingStatus(clip.avi)", "ShowProgressBar()", "FileNamelabel(clip.avi)",
                                "SetProgressBarRange(500000)"};
        if (!withSample)
            expected << "SetProgressBarRange(500000)";
        expected << "SetProgressBarRange(" + size + ")" << "WriteAVIFileStatus(true,clip.avi)";
        const int from = run.withoutProgress.indexOf("WriteProcessingStatus(clip.avi)");
        QCOMPARE(run.withoutProgress.mid(from, expected.size()), expected);
        // The sample block announces its value first; the probe and the
        // header search hold the bar at 400000.
        const int at = run.lines.indexOf("WriteProcessingStatus(clip.avi)");
        if (withSample)
            QCOMPARE(run.lines.at(at + 1), QStringLiteral("setProgressvalue(5000)"));
        QVERIFY(run.lines.contains("setProgressvalue(400000)"));
    }
};

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(TestAviRepair)
#include "tst_avirepair.moc"
