#include "tests/support/NeverWorse.h"

#include "tests/support/Damage.h"
#include "tests/support/EngineRun.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MediaCheck.h"

#include "engine/ByteHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <vector>

namespace neverworse {

QString name(Damage d)
{
    switch (d) {
    case Damage::RandomBlocks: return QStringLiteral("three 4 KiB random blocks mid-file");
    case Damage::InsertedBytes: return QStringLiteral("100 KiB inserted mid-file");
    case Damage::ZeroedRanges: return QStringLiteral("eight zeroed 32 KiB ranges");
    case Damage::CutEnd: return QStringLiteral("cut off at 70%");
    }
    return {};
}

// Where the media data lies: a QuickTime/MP4 file's "mdat", an AVI file's
// "movi" list, else the whole file. Damage to the header is another row.
static QPair<quint64, quint64> mediaRange(const QString& path)
{
    const quint64 size = damage::fileSize(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {0, size};
    const QByteArray head = f.read(12);
    if (head.startsWith("RIFF")) {
        quint64 at = 12;
        while (at + 12 <= size) {
            f.seek(qint64(at));
            const QByteArray h = f.read(12);
            const quint64 n = ReadLE32(h.constData() + 4);
            if (h.startsWith("LIST") && h.mid(8, 4) == "movi")
                return {at + 12, qMin(size, at + 8 + n)};
            at += 8 + n + (n & 1);
        }
        return {0, size};
    }
    if (head.mid(4, 4) != "ftyp")
        return {0, size};
    quint64 at = 0;
    while (at + 8 <= size) {
        f.seek(qint64(at));
        const QByteArray h = f.read(16);
        quint64 n = ReadBE32(h.constData());
        quint64 header = 8;
        if (n == 1) {
            n = ReadBE64(h.constData() + 8);
            header = 16;
        } else if (n == 0) {
            n = size - at;
        }
        if (n < header)
            break;
        if (h.mid(4, 4) == "mdat")
            return {at + header, qMin(size, at + n)};
        at += n;
    }
    return {0, size};
}

bool apply(const QString& path, Damage d, quint32 seed)
{
    const auto [from, to] = mediaRange(path);
    const quint64 size = to - from;
    if (size < 64 * 1024)
        return false;
    switch (d) {
    case Damage::RandomBlocks:
        for (int i = 0; i < 3; ++i)
            if (!damage::randomRange(path, from + size * quint64(4 + i) / 10, 4096, seed + quint32(i)))
                return false;
        return true;
    case Damage::InsertedBytes: return damage::insertBytes(path, from + size / 2, 100 * 1024, seed);
    case Damage::ZeroedRanges:
        for (int i = 0; i < 8; ++i)
            if (!damage::zeroRange(path, from + size * quint64(i) / 8, 32 * 1024))
                return false;
        return true;
    case Damage::CutEnd: return damage::truncateTo(path, from + size * 7 / 10);
    }
    return false;
}

QString Figures::text() const
{
    return QStringLiteral("%1 pictures identical of %2 decoded, %3 sound %4 identical")
        .arg(pictures)
        .arg(decoded)
        .arg(sound)
        .arg(soundInBytes ? QStringLiteral("bytes") : QStringLiteral("frames"));
}

QByteArray pcmBytes(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                                       QStringLiteral("-i"), path, QStringLiteral("-map"), QStringLiteral("0:a:0"),
                                       QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-acodec"),
                                       QStringLiteral("pcm_s16le"), QStringLiteral("-")});
    p.waitForFinished(120000);
    return p.readAllStandardOutput();
}

quint64 pcmMatched(const QByteArray& orig, const QByteArray& out)
{
    const int k = 64;
    if (orig.size() < k || out.size() < k)
        return 0;
    auto hashAt = [](const char* p) {
        quint64 h = 1469598103934665603ull;
        for (int i = 0; i < k; ++i)
            h = (h ^ uchar(p[i])) * 1099511628211ull;
        return h;
    };
    std::vector<std::pair<quint64, int>> index;
    for (int i = 0; i + k <= orig.size(); i += 2)
        index.emplace_back(hashAt(orig.constData() + i), i);
    std::sort(index.begin(), index.end());
    quint64 matched = 0;
    int last = 0;
    int j = 0;
    while (j + k <= out.size()) {
        const quint64 h = hashAt(out.constData() + j);
        auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(h, last));
        if (it != index.end() && it->first == h && std::memcmp(orig.constData() + it->second, out.constData() + j, k) == 0) {
            int n = 0;
            const int i = it->second;
            while (j + n < out.size() && i + n < orig.size() && out[j + n] == orig[i + n])
                ++n;
            // Whole 16-bit samples only: a run that ends on a byte matched by
            // chance would leave the search off the samples' alignment.
            n &= ~1;
            matched += quint64(n);
            j += n;
            last = i + n;
            continue;
        }
        j += 2;
    }
    return matched;
}

namespace {

struct Original
{
    media::DecodeResult pictures;
    QList<media::Packet> sound;
    QByteArray pcm;
    bool isPcm = false;
};

const Original& original(const QString& path)
{
    static QHash<QString, Original> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        Original o;
        const media::Reference& r = media::reference(path);
        o.pictures = r.decoded;
        o.sound = r.sound;
        for (const media::StreamInfo& s : media::probe(path).streams)
            if (s.codecType == QLatin1String("audio")) {
                o.isPcm = s.codecName.startsWith(QLatin1String("pcm_"));
                break;
            }
        if (o.isPcm)
            o.pcm = pcmBytes(path);
        it = cache.insert(path, o);
    }
    return *it;
}

} // namespace

Figures measure(const QString& originalPath, const QString& path)
{
    const Original& o = original(originalPath);
    Figures f;
    const media::DecodeResult d = media::decode(path);
    f.decoded = d.frames();
    f.pictures = media::identicalFrames(o.pictures, d);
    f.soundInBytes = o.isPcm;
    if (o.isPcm)
        f.sound = qint64(pcmMatched(o.pcm, pcmBytes(path)));
    else if (!o.sound.isEmpty())
        f.sound = media::packetsInOrder(o.sound, media::packets(path, QStringLiteral("a")), true);
    return f;
}

} // namespace neverworse

void CheckNeverWorse(const QString& fixture, neverworse::Damage damage, const QString& folder, const QString& sample)
{
    if (!media::toolsAvailable())
        QSKIP("ffmpeg is not installed");
    REQUIRE_FIXTURES(fixture, sample);
    const QString source = fixtures::path(fixture);
    const QString file = fixtures::copyTo(source, folder);
    QVERIFY(!file.isEmpty());
    QVERIFY(neverworse::apply(file, damage));
    const QByteArray damagedBytes = fixtures::sha1Of(file);
    QString samplePath;
    if (!sample.isEmpty())
        samplePath = fixtures::copyTo(fixtures::path(sample), folder + QStringLiteral("-sample"));

    const neverworse::Figures before = neverworse::measure(source, file);
    const QString name = QFileInfo(file).fileName();
    const bool advance = !samplePath.isEmpty();
    const RepairRun r = RunRepair({file}, samplePath, advance);
    QVERIFY(r.finished);
    int count = 0;
    const int outcome = r.outcome(name, &count);
    QCOMPARE(count, 1);
    QCOMPARE(fixtures::sha1Of(file), damagedBytes);
    const QString out = QFileInfo(file).absolutePath() + QStringLiteral("/Repaired/") + name;
    const neverworse::Figures after =
        QFileInfo(out).isFile() ? neverworse::measure(source, out) : neverworse::Figures();
    const QString figures = QStringLiteral("damaged file: %1; output (outcome %2): %3")
                                .arg(before.text())
                                .arg(outcome)
                                .arg(after.text());
    qInfo().noquote() << figures;
    if (before.pictures == 0) {
        // Nothing of the recording survives as it was: failure is an honest
        // answer, and "Completed" needs an output that plays, and plays no
        // less than the damaged file.
        if (outcome == 1) {
            QVERIFY2(after.decoded > 0, qPrintable(figures));
            QVERIFY2(after.decoded >= before.decoded, qPrintable(figures));
            QVERIFY2(after.sound >= before.sound, qPrintable(figures));
        }
        return;
    }
    QVERIFY2(outcome == 1, qPrintable(figures));
    QVERIFY2(after.pictures >= before.pictures, qPrintable(figures));
    QVERIFY2(after.sound >= before.sound, qPrintable(figures));
}
