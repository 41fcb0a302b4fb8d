// The AAC frame recogniser on real frames of ffmpeg's encoder (ADTS fixtures,
// mono and stereo, 8 to 48 kHz, and 5.1), on random bytes, on frames that
// would turn the decoder's state against later frames, and on hostile
// configurations and descriptors.
#include "engine/AacFrames.h"
#include "tests/support/Fixtures.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>
#include <neaacdec.h>

namespace {

struct Stream
{
    QByteArray raw;               // the raw frames, back to back
    std::vector<quint32> lengths; // each frame's length
    quint32 rate = 0;
    int channels = 0;
};

bool ReadAdts(const QString& path, Stream* s)
{
    static const quint32 rates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray d = f.readAll();
    const auto* b = reinterpret_cast<const uchar*>(d.constData());
    int at = 0;
    while (at + 7 <= d.size()) {
        if (b[at] != 0xFF || (b[at + 1] & 0xF0) != 0xF0)
            return false;
        const int header = (b[at + 1] & 1) ? 7 : 9;
        const int index = (b[at + 2] >> 2) & 0xF;
        const int channels = ((b[at + 2] & 1) << 2) | (b[at + 3] >> 6);
        const int length = ((b[at + 3] & 3) << 11) | (b[at + 4] << 3) | (b[at + 5] >> 5);
        if (length <= header || at + length > d.size() || index >= 12)
            return false;
        s->rate = rates[index];
        s->channels = channels;
        s->raw.append(d.constData() + at + header, length - header);
        s->lengths.push_back(quint32(length - header));
        at += length;
    }
    return !s->lengths.empty();
}

// The decoder alone, without the recogniser's first filter.
class BareDecoder
{
public:
    explicit BareDecoder(QByteArray asc)
    {
        h_ = NeAACDecOpen();
        NeAACDecConfigurationPtr c = NeAACDecGetCurrentConfiguration(h_);
        c->outputFormat = FAAD_FMT_FLOAT;
        c->dontUpSampleImplicitSBR = 1;
        NeAACDecSetConfiguration(h_, c);
        unsigned long rate;
        unsigned char ch;
        NeAACDecInit2(h_, reinterpret_cast<unsigned char*>(asc.data()), (unsigned long)asc.size(), &rate, &ch);
        channels_ = (uchar(asc.at(1)) >> 3) & 0xF; // the configuration's, not the output's
        Q_UNUSED(ch);
    }
    ~BareDecoder() { NeAACDecClose(h_); }
    bool accepts(const uchar* d, size_t n)
    {
        NeAACDecFrameInfo info;
        NeAACDecDecode(h_, &info, const_cast<uchar*>(d), (unsigned long)n);
        // The decoder outputs mono as two channels, so a channel pair in a
        // mono stream is told by its element type; coupling channels and
        // program configurations do not begin the frames of mono and stereo.
        const int element = n ? d[0] >> 5 : 7;
        const bool wrongKind = element == 2 || element == 5
                            || (channels_ == 1   ? element == 1
                                : channels_ == 2 ? (element == 0 || element == 3)
                                                 : element != 0);
        return info.error == 0 && info.bytesconsumed > 0 && info.bytesconsumed <= n && !wrongKind
            && (info.channels == channels_ || (channels_ == 1 && info.channels == 2));
    }

private:
    NeAACDecHandle h_;
    int channels_ = 0;
};

// Frames written bit by bit: channel elements without spectral data, and
// fill elements.
class FrameWriter
{
public:
    void put(quint32 v, int count)
    {
        for (int i = count - 1; i >= 0; --i, ++bit_) {
            if ((bit_ & 7) == 0)
                out_.append('\0');
            if ((v >> i) & 1)
                out_[out_.size() - 1] = char(uchar(out_.at(out_.size() - 1)) | (0x80 >> (bit_ & 7)));
        }
    }
    // A single channel (0), pair (1) or LFE (3) with no bands in use.
    void element(int id)
    {
        put(quint32(id), 3);
        put(0, 4);
        if (id == 1)
            put(0, 1);
        for (int i = 0; i < (id == 1 ? 2 : 1); ++i) {
            put(100, 8);
            put(0, 11 + 3);
        }
    }
    // A fill element of `count` bytes whose payload begins with an SBR
    // extension type (13) and goes on with `fill`.
    void sbrFill(int count, quint32 fill)
    {
        put(6, 3);
        put(quint32(count), 4);
        put(13, 4);
        for (int i = 0; i < count * 2 - 1; ++i)
            put(fill, 4);
    }
    QByteArray end()
    {
        put(7, 3);
        return out_;
    }

private:
    QByteArray out_;
    int bit_ = 0;
};

} // namespace

class TestAacFrames : public QObject
{
    Q_OBJECT

    void monoAndStereo();

private slots:
    void frameLengths_data();
    void frameLengths();
    // The common configurations are mono and stereo.
    void configFromChain_data() { monoAndStereo(); }
    void configFromChain();
    void randomPositions_data() { frameLengths_data(); }
    void randomPositions();
    void historyFree_data();
    void historyFree();
    void lengthsKeptByOffset_data() { frameLengths_data(); }
    void lengthsKeptByOffset();
    void sampleDescription();
    void sbrDataLeavesNoTrace_data() { frameLengths_data(); }
    void sbrDataLeavesNoTrace();
    void elementsOfTheConfiguration();
    void supportedConfigs();
    void hostileConfigs();
    void hostileFrames();
};

void TestAacFrames::frameLengths_data()
{
    monoAndStereo();
    QTest::newRow("aac_44100_51.aac") << QStringLiteral("aac_44100_51.aac");
}

void TestAacFrames::monoAndStereo()
{
    QTest::addColumn<QString>("fixture");
    for (const char* rate : {"8000", "22050", "44100", "48000"})
        for (const char* ch : {"mono", "stereo"}) {
            const QString name = QStringLiteral("aac_%1_%2.aac").arg(QLatin1String(rate), QLatin1String(ch));
            QTest::newRow(qPrintable(name)) << name;
        }
}

// Every frame's exact length, and the whole stream as one chain.
void TestAacFrames::frameLengths()
{
    QFETCH(QString, fixture);
    REQUIRE_FIXTURES(fixture);
    Stream s;
    QVERIFY(ReadAdts(fixtures::path(fixture), &s));
    AacFrames aac;
    QVERIFY(aac.configure(AacFrames::CommonConfig(s.rate, s.channels)));
    QCOMPARE(aac.channels(), s.channels);
    QCOMPARE(aac.sampleRate(), s.rate);
    const auto* d = reinterpret_cast<const uchar*>(s.raw.constData());
    size_t at = 0;
    for (size_t i = 0; i < s.lengths.size(); ++i) {
        QVERIFY2(aac.mayBeginFrame(d + at, size_t(s.raw.size()) - at), qPrintable(QString::number(i)));
        QCOMPARE(aac.frameLength(d + at, size_t(s.raw.size()) - at), size_t(s.lengths[i]));
        at += s.lengths[i];
    }
    std::vector<quint32> lengths;
    QVERIFY(aac.chainEndsAt(d, size_t(s.raw.size()), &lengths));
    QVERIFY(lengths == s.lengths);
    // A chain must end exactly: one byte short or one byte over is none.
    QVERIFY(!aac.chainEndsAt(d, size_t(s.raw.size()) - 1));
    QByteArray longer = s.raw + QByteArray(1, '\x5A');
    QVERIFY(!aac.chainEndsAt(reinterpret_cast<const uchar*>(longer.constData()), size_t(longer.size())));
}

// Without a configuration, the common ones find the channel count and a rate
// whose frames parse the same.
void TestAacFrames::configFromChain()
{
    QFETCH(QString, fixture);
    REQUIRE_FIXTURES(fixture);
    Stream s;
    QVERIFY(ReadAdts(fixtures::path(fixture), &s));
    const auto* d = reinterpret_cast<const uchar*>(s.raw.constData());
    size_t head = 0;
    for (int i = 0; i < 3; ++i)
        head += s.lengths[size_t(i) + 20];
    size_t start = 0;
    for (int i = 0; i < 20; ++i)
        start += s.lengths[size_t(i)];
    AacFrames aac;
    QVERIFY(aac.configureFromChain(d + start, head, s.rate));
    QCOMPARE(aac.channels(), s.channels);
    QCOMPARE(aac.sampleRate(), s.rate);
    // With no hint, the first configuration that chains still reads the whole stream.
    AacFrames blind;
    QVERIFY(blind.configureFromChain(d + start, head));
    QCOMPARE(blind.channels(), s.channels);
    QVERIFY(blind.chainEndsAt(d, size_t(s.raw.size())));
}

// Frames that parse by chance are rare, and the first filter never turns
// away a position the decoder itself accepts.
void TestAacFrames::randomPositions()
{
    QFETCH(QString, fixture);
    REQUIRE_FIXTURES(fixture);
    Stream s;
    QVERIFY(ReadAdts(fixtures::path(fixture), &s));
    const QByteArray asc = AacFrames::CommonConfig(s.rate, s.channels);
    AacFrames aac;
    QVERIFY(aac.configure(asc));
    BareDecoder bare(asc);
    QRandomGenerator rng(12);
    QByteArray noise(64 * 1024, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char(rng.bounded(256));
    const auto* n = reinterpret_cast<const uchar*>(noise.constData());
    int accepted = 0, passedFilter = 0;
    const int trials = 20000;
    for (int i = 0; i < trials; ++i) {
        const size_t at = rng.bounded(noise.size() - 4096);
        const bool filter = aac.mayBeginFrame(n + at, 4096);
        passedFilter += filter;
        if (bare.accepts(n + at, 4096)) {
            QVERIFY2(filter, "the filter turned away a position that parses");
            ++accepted;
        }
        if (aac.frameLength(n + at, 4096) != 0)
            QVERIFY(filter);
    }
    qInfo("%s: %d of %d random positions parse, %d pass the filter", qPrintable(fixture), accepted, trials,
          passedFilter);
    QVERIFY(accepted < trials / 200);
    // Inside real frames, off their starts.
    const auto* d = reinterpret_cast<const uchar*>(s.raw.constData());
    int inside = 0, tried = 0;
    size_t at = 0;
    for (quint32 len : s.lengths) {
        for (size_t k = 1; k < len && tried < 20000; k += 3, ++tried) {
            const size_t left = size_t(s.raw.size()) - at - k;
            if (bare.accepts(d + at + k, left))
                QVERIFY2(aac.mayBeginFrame(d + at + k, left), QByteArray(reinterpret_cast<const char*>(d + at + k), 4).toHex().constData());
            inside += aac.frameLength(d + at + k, left) != 0;
        }
        at += len;
    }
    QVERIFY(inside < tried / 50 + 1);
}

void TestAacFrames::historyFree_data()
{
    frameLengths_data();
}

// Positions tested before, rejected or accepted, change no later answer: a
// recogniser that has seen non-frame positions measures the real frames as
// a fresh one does.
void TestAacFrames::historyFree()
{
    QFETCH(QString, fixture);
    REQUIRE_FIXTURES(fixture);
    Stream s;
    QVERIFY(ReadAdts(fixtures::path(fixture), &s));
    const QByteArray asc = AacFrames::CommonConfig(s.rate, s.channels);
    const auto* d = reinterpret_cast<const uchar*>(s.raw.constData());
    const size_t size = size_t(s.raw.size());
    std::vector<size_t> starts;
    std::vector<bool> isStart(size + 1, false);
    for (size_t at = 0, i = 0; i < s.lengths.size(); at += s.lengths[i++]) {
        starts.push_back(at);
        isStart[at] = true;
    }
    QRandomGenerator rng(7);
    QByteArray noise(64 * 1024, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char(rng.bounded(256));
    const auto* n = reinterpret_cast<const uchar*>(noise.constData());
    AacFrames used;
    QVERIFY(used.configure(asc));
    int decoded = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
        // Non-frame positions that pass the first filter, so that the
        // decoder itself sees them: inside the frames and in noise.
        for (int k = 0, seen = 0; k < 2000 && seen < 4; ++k) {
            const bool inFrames = k % 2 == 0;
            const size_t at = inFrames ? rng.bounded(quint32(size - 1)) : rng.bounded(quint32(noise.size() - 4096));
            const uchar* p = inFrames ? d + at : n + at;
            const size_t left = inFrames ? size - at : 4096;
            if ((inFrames && isStart[at]) || !used.mayBeginFrame(p, left))
                continue;
            ++decoded;
            ++seen;
            AacFrames fresh;
            QVERIFY(fresh.configure(asc));
            QCOMPARE(used.frameLength(p, left), fresh.frameLength(p, left));
        }
        AacFrames fresh;
        QVERIFY(fresh.configure(asc));
        const size_t expected = fresh.frameLength(d + starts[i], size - starts[i]);
        QCOMPARE(expected, size_t(s.lengths[i]));
        QVERIFY2(used.frameLength(d + starts[i], size - starts[i]) == expected, qPrintable(QString::number(i)));
    }
    QVERIFY(decoded >= int(starts.size()));
    // After all that, the whole stream still chains as it does for a fresh one.
    std::vector<quint32> lengths;
    QVERIFY(used.chainEndsAt(d, size, &lengths));
    QVERIFY(lengths == s.lengths);
}

// The answers kept by offset are the recogniser's own: asked again in another
// order, with another size at the same offset, and after the configuration
// changed, they are what a fresh recogniser says.
void TestAacFrames::lengthsKeptByOffset()
{
    QFETCH(QString, fixture);
    REQUIRE_FIXTURES(fixture);
    Stream s;
    QVERIFY(ReadAdts(fixtures::path(fixture), &s));
    const QByteArray asc = AacFrames::CommonConfig(s.rate, s.channels);
    const auto* d = reinterpret_cast<const uchar*>(s.raw.constData());
    const size_t size = size_t(s.raw.size());
    std::vector<size_t> positions;
    for (size_t at = 0, i = 0; i < s.lengths.size(); at += s.lengths[i++])
        positions.push_back(at);
    // Off the frames' starts too, far enough to share the kept slots.
    for (size_t at = 1; at < size; at += 97)
        positions.push_back(at);
    AacFrames kept, fresh;
    QVERIFY(kept.configure(asc));
    QVERIFY(fresh.configure(asc));
    std::vector<size_t> expected;
    for (size_t at : positions)
        expected.push_back(fresh.frameLength(d + at, size - at));
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = 0; k < positions.size(); ++k) {
            const size_t i = pass == 0 ? k : positions.size() - 1 - k;
            const size_t at = positions[i];
            QCOMPARE(kept.frameLengthAt(at, d + at, size - at), expected[i]);
        }
    for (size_t i = 0, at = 0; i < s.lengths.size() && i < 50; at += s.lengths[i++]) {
        const size_t shorter = s.lengths[i] - 1;
        QCOMPARE(kept.frameLengthAt(at, d + at, shorter), fresh.frameLength(d + at, shorter));
        QCOMPARE(kept.frameLengthAt(at, d + at, size - at), size_t(s.lengths[i]));
    }
    // Under another configuration the same offsets are asked afresh.
    const QByteArray other = AacFrames::CommonConfig(s.rate, s.channels == 1 ? 2 : 1);
    AacFrames otherFresh;
    QVERIFY(kept.configure(other));
    QVERIFY(otherFresh.configure(other));
    for (size_t i = 0, at = 0; i < s.lengths.size(); at += s.lengths[i++])
        QCOMPARE(kept.frameLengthAt(at, d + at, size - at), otherFresh.frameLength(d + at, size - at));
}

void TestAacFrames::sampleDescription()
{
    // The sample description of an ffmpeg MP4 (stsd with mp4a and esds) and
    // of a QuickTime MOV (the esds inside a "wave" atom).
    for (const char* name : {"mp4_aac_44100_mono.mp4", "mov_aac_44100_stereo.mov", "f4v_aac_44100_stereo.f4v"}) {
        REQUIRE_FIXTURES(QLatin1String(name));
        QFile f(fixtures::path(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray d = f.readAll();
        const int at = d.indexOf("mp4a");
        QVERIFY(at > 0);
        const QByteArray stsd = d.mid(at - 4, 600);
        const QByteArray asc = AacFrames::ConfigFromSampleDescription(stsd);
        const int channels = QByteArray(name).contains("mono") ? 1 : 2;
        QCOMPARE(asc.left(2), AacFrames::CommonConfig(44100, channels));
        AacFrames aac;
        QVERIFY(aac.configureFromSampleDescription(stsd));
        QCOMPARE(aac.channels(), channels);
        // Cut short anywhere, the descriptors give nothing rather than bytes past them.
        for (int cut = 0; cut < stsd.indexOf("esds") + 40; ++cut) {
            const QByteArray part = AacFrames::ConfigFromSampleDescription(stsd.left(cut));
            QVERIFY(part.isEmpty() || part == asc);
        }
    }
}

// A frame whose first channel element is followed by SBR data (which leaves
// the decoder's state changed for good) is none of this configuration's,
// and every real frame after it still has its length.
void TestAacFrames::sbrDataLeavesNoTrace()
{
    QFETCH(QString, fixture);
    REQUIRE_FIXTURES(fixture);
    Stream s;
    QVERIFY(ReadAdts(fixtures::path(fixture), &s));
    AacFrames aac;
    QVERIFY(aac.configure(AacFrames::CommonConfig(s.rate, s.channels)));
    const auto* d = reinterpret_cast<const uchar*>(s.raw.constData());
    const size_t size = size_t(s.raw.size());
    const int first = s.channels == 2 ? 1 : 0;
    size_t at = 0;
    for (size_t i = 0; i < s.lengths.size() && i < 40; at += s.lengths[i++]) {
        if (i % 4 == 1) {
            // Behind the first element, and behind a second single channel
            // (an element the library has not set up yet takes the SBR data,
            // and the frame's output doubles without its own buffer growing).
            for (int second : {-1, 0})
                for (quint32 fill : {0x0u, 0x5u, 0xFu}) {
                    FrameWriter w;
                    w.element(first);
                    if (second >= 0)
                        w.element(second);
                    w.sbrFill(6, fill);
                    const QByteArray bad = w.end() + QByteArray(64, '\0');
                    QCOMPARE(aac.frameLength(reinterpret_cast<const uchar*>(bad.constData()), size_t(bad.size())),
                             size_t(0));
                }
        }
        QVERIFY2(aac.frameLength(d + at, size - at) == s.lengths[i], qPrintable(QString::number(i)));
    }
}

// A frame holds the channel elements its configuration names, in order:
// the silent frame of each layout parses whole; zeros (a single channel
// element after another) and frames with an element missing, one too many
// or out of order do not.
void TestAacFrames::elementsOfTheConfiguration()
{
    const struct { int config; QList<int> elements; } layouts[] = {
        {1, {0}}, {2, {1}}, {3, {0, 1}}, {4, {0, 1, 0}}, {5, {0, 1, 1}}, {6, {0, 1, 1, 3}}, {7, {0, 1, 1, 1, 3}},
    };
    const QByteArray zeros(4096, '\0');
    for (const auto& l : layouts) {
        AacFrames aac;
        QVERIFY(aac.configure(AacFrames::CommonConfig(44100, l.config)));
        QCOMPARE(aac.channels(), l.config == 7 ? 8 : l.config);
        auto frame = [](const QList<int>& elements) {
            FrameWriter w;
            for (int e : elements)
                w.element(e);
            return w.end();
        };
        const QByteArray silent = frame(l.elements);
        const QByteArray padded = silent + QByteArray(32, '\x5A');
        QCOMPARE(aac.frameLength(reinterpret_cast<const uchar*>(padded.constData()), size_t(padded.size())),
                 size_t(silent.size()));
        QVERIFY(!aac.mayBeginFrame(reinterpret_cast<const uchar*>(zeros.constData()), size_t(zeros.size())));
        QCOMPARE(aac.frameLength(reinterpret_cast<const uchar*>(zeros.constData()), size_t(zeros.size())), size_t(0));
        QList<QList<int>> wrong = {l.elements.mid(1), l.elements + QList<int>{1}, l.elements + QList<int>{0}};
        if (l.elements.size() > 1)
            wrong.append(QList<int>{l.elements.at(1), l.elements.at(0)} + l.elements.mid(2));
        for (const QList<int>& w : wrong) {
            if (w.isEmpty())
                continue;
            const QByteArray f = frame(w) + QByteArray(32, '\0');
            QCOMPARE(aac.frameLength(reinterpret_cast<const uchar*>(f.constData()), size_t(f.size())), size_t(0));
        }
    }
}

// The configurations used: AAC LC, written again from their fields.
void TestAacFrames::supportedConfigs()
{
    const struct { const char* asc; const char* used; quint32 rate; int channels; } rows[] = {
        {"1190", "1190", 48000, 2},
        {"119056e500", "1190", 48000, 2},  // the sync extension that says "no SBR"
        {"1190000000", "1190", 48000, 2},  // zero padding
        {"1588", "1588", 8000, 1},
        {"1230", "1230", 44100, 6},
        {"1238", "1238", 44100, 8},
        {"1780562210", "1210", 44100, 2}, // explicit rates, decoded with the nearest rate's tables
        {"17807d0008", "1108", 64000, 1},
        {"17800e5b08", "1588", 7350, 1},
    };
    for (const auto& r : rows) {
        AacFrames aac;
        QVERIFY2(aac.configure(QByteArray::fromHex(r.asc)), r.asc);
        QCOMPARE(aac.config(), QByteArray::fromHex(r.used));
        QCOMPARE(aac.sampleRate(), r.rate);
        QCOMPARE(aac.channels(), r.channels);
    }
}

void TestAacFrames::hostileConfigs()
{
    AacFrames aac;
    QVERIFY(!aac.configure(QByteArray()));
    QVERIFY(!aac.configure(QByteArray(1, '\x12')));
    QVERIFY(!aac.configure(QByteArray::fromHex("0000")));     // object type 0
    QVERIFY(!aac.configure(QByteArray::fromHex("16c8")));     // rate index 13
    QVERIFY(!aac.configure(QByteArray::fromHex("1788")));     // explicit rate, cut off
    QVERIFY(!aac.configure(QByteArray::fromHex("ffffffff"))); // escape object type 95
    const char* refused[] = {
        "0990",       // AAC Main
        "2190",       // AAC LTP
        "2990",       // SBR (HE-AAC)
        "e990",       // parametric stereo (HE-AAC v2), object type 29
        "1180",       // channel configuration 0: a program configuration follows
        "11c0",       // channel configuration 8 (reserved)
        "1194",       // 960 samples a frame
        "1192",       // a core coder
        "1191",       // the extension flag
        "1610",       // rate index 12 (7,350 Hz)
        "1690",       // rate index 13 (reserved)
        "17800e0010", // an explicit rate of 7,168 Hz
        "1788000010", // an explicit rate of 1,048,576 Hz
        "119056e580", // the sync extension with SBR present
        "119056e000", // the sync extension of another type
        "1190ff",     // bits this recogniser does not know
    };
    for (const char* asc : refused)
        QVERIFY2(!aac.configure(QByteArray::fromHex(asc)), asc);
    QVERIFY(!aac.isConfigured());
    QCOMPARE(aac.frameLength(reinterpret_cast<const uchar*>("\x21\x1a\x94"), 3), size_t(0));
    QVERIFY(aac.configure(QByteArray::fromHex("1190")));
    QVERIFY(aac.isConfigured());
    // Descriptors whose lengths run past their end, or never end.
    const QByteArray bad[] = {
        QByteArray::fromHex("00000020657364730000000003ffffffff"),
        QByteArray::fromHex("0000002065736473000000000380808080"),
        QByteArray::fromHex("00000030657364730000000003190000000411400000000000000000000000000005ff1190"),
        QByteArray::fromHex("0000003065736473000000000319000040ff"),
        QByteArray("esds"),
    };
    for (const QByteArray& d : bad)
        QVERIFY(AacFrames::ConfigFromSampleDescription(d).isEmpty());
    QVERIFY(!aac.configureFromSampleDescription(bad[0]));
    QVERIFY(!aac.isConfigured());
    const QByteArray zeros(8192, '\0');
    QVERIFY(!aac.configureFromChain(reinterpret_cast<const uchar*>(zeros.constData()), size_t(zeros.size())));
    QVERIFY(!aac.isConfigured());
}

void TestAacFrames::hostileFrames()
{
    for (const char* asc : {"1188", "1190", "1588", "1590", "1208"}) {
        AacFrames aac;
        QVERIFY(aac.configure(QByteArray::fromHex(asc)));
        for (char fill : {'\0', '\xff', '\x01', '\x21'}) {
            const QByteArray d(16384, fill);
            const auto* p = reinterpret_cast<const uchar*>(d.constData());
            for (size_t n : {size_t(0), size_t(1), size_t(2), size_t(7), size_t(300), size_t(16384)})
                QVERIFY(aac.frameLength(p, n) <= n);
            QVERIFY(!aac.chainEndsAt(p, size_t(d.size())));
        }
        QByteArray tag(200, 'x');
        tag.replace(0, 3, "TAG");
        QCOMPARE(aac.frameLength(reinterpret_cast<const uchar*>(tag.constData()), size_t(tag.size())), size_t(0));
    }
}

QTEST_GUILESS_MAIN(TestAacFrames)
#include "tst_aacframes.moc"
