#include "engine/AacFrames.h"

#include <neaacdec.h>

#include <cstring>

namespace {

const quint32 kRates[13] = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350};
// Scale factor bands of the long and the short window, by rate index.
const uchar kLongBands[13] = {41, 41, 47, 49, 49, 51, 47, 47, 43, 43, 43, 40, 40};
const uchar kShortBands[13] = {12, 12, 12, 14, 14, 14, 15, 15, 15, 15, 15, 15, 15};

class Bits
{
public:
    Bits(const uchar* d, size_t n) : d_(d), n_(n) {}
    // Bits past the end read as zero; `ok` tells whether any did.
    quint32 get(int count)
    {
        quint32 v = 0;
        for (int i = 0; i < count; ++i, ++pos_) {
            const size_t byte = pos_ >> 3;
            int bit = 0;
            if (byte < n_)
                bit = (d_[byte] >> (7 - (pos_ & 7))) & 1;
            else
                over_ = true;
            v = (v << 1) | quint32(bit);
        }
        return v;
    }
    bool ok() const { return !over_; }
    size_t position() const { return pos_; }
    // Steps over `count` bits; false when they run past the end.
    bool skip(size_t count)
    {
        pos_ += count;
        if (pos_ > n_ * 8)
            over_ = true;
        return !over_;
    }

private:
    const uchar* d_;
    size_t n_;
    size_t pos_ = 0;
    bool over_ = false;
};

enum Element : uchar { Sce = 0, Cpe = 1, Cce = 2, Lfe = 3, Dse = 4, Pce = 5, Fil = 6, End = 7 };

// The channel elements of each channel configuration, in their order.
const uchar kLayouts[8][5] = {{},
                              {Sce},
                              {Cpe},
                              {Sce, Cpe},
                              {Sce, Cpe, Sce},
                              {Sce, Cpe, Cpe},
                              {Sce, Cpe, Cpe, Lfe},
                              {Sce, Cpe, Cpe, Cpe, Lfe}};
const int kLayoutSize[8] = {0, 1, 1, 2, 3, 3, 4, 5};

struct Asc
{
    int rateIndex = -1;
    quint32 rate = 0;
    int channelConfig = 0;
};

// The rate index whose tables an explicit rate is decoded with.
int IndexForRate(quint32 rate)
{
    static const quint32 lowest[11] = {92017, 75132, 55426, 46009, 37566, 27713, 23004, 18783, 13856, 11502, 9391};
    for (int i = 0; i < 11; ++i)
        if (rate >= lowest[i])
            return i;
    return 11;
}

bool ParseAsc(const QByteArray& asc, Asc* out)
{
    if (asc.size() < 2)
        return false;
    const size_t bits = size_t(asc.size()) * 8;
    Bits b(reinterpret_cast<const uchar*>(asc.constData()), size_t(asc.size()));
    if (b.get(5) != 2) // AAC LC (the escape code 31 is another type)
        return false;
    int index = int(b.get(4));
    quint32 rate = 0;
    if (index == 15) {
        rate = b.get(24);
        if (rate < 7350 || rate > 96000)
            return false;
        index = IndexForRate(rate);
    } else if (index <= 11) {
        rate = kRates[index];
    } else {
        return false;
    }
    const int channels = int(b.get(4));
    // 960 samples a frame, a core coder, the extension flag: none here.
    if (channels < 1 || channels > 7 || b.get(1) || b.get(1) || b.get(1) || !b.ok())
        return false;
    // What may follow: the sync extension that says there is no SBR (as
    // ffmpeg writes it), then zero bits to the end.
    if (bits - b.position() >= 16) {
        Bits peek = b;
        if (peek.get(11) == 0x2B7) {
            b.get(11);
            if (b.get(5) != 5 || b.get(1) != 0 || !b.ok())
                return false;
        }
    }
    while (b.position() < bits)
        if (b.get(1))
            return false;
    out->rateIndex = index;
    out->rate = rate;
    out->channelConfig = channels;
    return true;
}

// The channel elements of the configuration and one channel pair more,
// none with spectral data. Decoded first by every new decoder, it fixes the
// library's element layout (which it keeps from the first frame it reads):
// a rejected position can then never turn the decoder against the real
// frames, and a frame with more channel elements than the configuration's
// fails (a single channel or LFE where the pair was, error 21) or decodes
// to more channels (one more pair).
QByteArray SilentFrame(int channelConfig)
{
    QByteArray out;
    int bit = 0;
    auto put = [&](quint32 v, int count) {
        for (int i = count - 1; i >= 0; --i, ++bit) {
            if ((bit & 7) == 0)
                out.append('\0');
            if ((v >> i) & 1)
                out[out.size() - 1] = char(uchar(out.at(out.size() - 1)) | (0x80 >> (bit & 7)));
        }
    };
    // global gain, ics_info (long window, no bands, no prediction), no
    // pulse, TNS or gain control data
    auto stream = [&]() {
        put(100, 8);
        put(0, 1 + 2 + 1 + 6 + 1);
        put(0, 3);
    };
    for (int i = 0; i <= kLayoutSize[channelConfig]; ++i) {
        const int id = i < kLayoutSize[channelConfig] ? int(kLayouts[channelConfig][i]) : int(Cpe);
        put(quint32(id), 3);
        put(0, 4); // element instance tag
        if (id == Cpe) {
            put(0, 1); // no common window
            stream();
        }
        stream();
    }
    put(End, 3);
    return out;
}
// Descriptor length of the MPEG-4 systems layer: up to four bytes of seven bits.
bool DescriptorLength(const uchar* d, size_t n, size_t* at, quint32* length)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i) {
        if (*at >= n)
            return false;
        const uchar c = d[(*at)++];
        v = (v << 7) | (c & 0x7F);
        if (!(c & 0x80)) {
            *length = v;
            return true;
        }
    }
    return false;
}

} // namespace

AacFrames::AacFrames() = default;

AacFrames::~AacFrames()
{
    close();
}

void AacFrames::close()
{
    if (decoder_)
        NeAACDecClose(static_cast<NeAACDecHandle>(decoder_));
    decoder_ = nullptr;
    stale_ = false;
}

void AacFrames::reset()
{
    close();
    configured_ = false;
    config_.clear();
    channels_ = 0;
    channelConfig_ = 0;
    sampleRate_ = 0;
    rateIndex_ = -1;
    frame_.clear();
    frame_.shrink_to_fit();
    samples_.clear();
    samples_.shrink_to_fit();
    known_.clear();
    known_.shrink_to_fit();
}

int AacFrames::decode(size_t size, unsigned long* consumed, int* channels, int* sbr)
{
    NeAACDecFrameInfo info;
    std::memset(&info, 0, sizeof info);
    void* out = samples_.data();
    NeAACDecDecode2(static_cast<NeAACDecHandle>(decoder_), &info, frame_.data(), (unsigned long)size, &out,
                    (unsigned long)(samples_.size() * sizeof(float)));
    *consumed = info.bytesconsumed;
    *channels = info.channels;
    *sbr = info.sbr;
    return info.error;
}

bool AacFrames::open()
{
    close();
    NeAACDecHandle h = NeAACDecOpen();
    if (!h)
        return false;
    NeAACDecConfigurationPtr c = NeAACDecGetCurrentConfiguration(h);
    c->outputFormat = FAAD_FMT_FLOAT;
    c->dontUpSampleImplicitSBR = 1;
    c->downMatrix = 0;
    NeAACDecSetConfiguration(h, c);
    uchar asc[2] = {uchar(config_.at(0)), uchar(config_.at(1))};
    unsigned long rate = 0;
    unsigned char channels = 0;
    if (NeAACDecInit2(h, asc, 2, &rate, &channels) < 0) {
        NeAACDecClose(h);
        return false;
    }
    decoder_ = h;
    const QByteArray silent = SilentFrame(channelConfig_);
    std::memcpy(frame_.data(), silent.constData(), size_t(silent.size()));
    unsigned long consumed = 0;
    int out = 0, sbr = 0;
    if (decode(size_t(silent.size()), &consumed, &out, &sbr) != 0 || consumed != (unsigned long)silent.size()) {
        close();
        return false;
    }
    return true;
}

bool AacFrames::configure(const QByteArray& audioSpecificConfig)
{
    reset();
    Asc a;
    if (!ParseAsc(audioSpecificConfig, &a))
        return false;
    // The library sees the two bytes written here, never the file's.
    const quint16 v = quint16((2 << 11) | (a.rateIndex << 7) | (a.channelConfig << 3));
    config_ = QByteArray(2, '\0');
    config_[0] = char(v >> 8);
    config_[1] = char(v & 0xFF);
    channelConfig_ = a.channelConfig;
    channels_ = a.channelConfig == 7 ? 8 : a.channelConfig;
    sampleRate_ = a.rate;
    rateIndex_ = a.rateIndex;
    // Padding behind the largest frame; room for the output of every
    // channel of the first frame at twice the frame length (the library
    // doubles it when it meets SBR data, and fails a frame whose output
    // would not fit).
    frame_.assign(maxFrameLength() + 64, 0);
    samples_.assign(size_t(2 * 1024) * size_t(channels_ + 2), 0.0f);
    if (!open()) {
        reset();
        return false;
    }
    configured_ = true;
    return true;
}

bool AacFrames::configureFromSampleDescription(const QByteArray& stsd)
{
    const QByteArray asc = ConfigFromSampleDescription(stsd);
    if (asc.isEmpty()) {
        reset();
        return false;
    }
    return configure(asc);
}

QByteArray AacFrames::ConfigFromSampleDescription(const QByteArray& stsd)
{
    const int e = stsd.indexOf("esds");
    if (e < 0)
        return {};
    const uchar* d = reinterpret_cast<const uchar*>(stsd.constData());
    size_t n = size_t(stsd.size());
    // The atom's own size bounds the descriptors when it is plausible.
    if (e >= 4) {
        const quint32 atom = (quint32(d[e - 4]) << 24) | (quint32(d[e - 3]) << 16) | (quint32(d[e - 2]) << 8) | d[e - 1];
        if (atom >= 12 && size_t(e - 4) + atom <= n)
            n = size_t(e - 4) + atom;
    }
    size_t at = size_t(e) + 4 + 4; // type, version and flags
    quint32 len = 0;
    if (at >= n || d[at++] != 0x03 || !DescriptorLength(d, n, &at, &len))
        return {};
    if (at + 3 > n)
        return {};
    at += 2; // ES_ID
    const uchar flags = d[at++];
    if (flags & 0x80)
        at += 2;
    if (flags & 0x40) {
        if (at >= n)
            return {};
        at += 1 + d[at];
    }
    if (flags & 0x20)
        at += 2;
    if (at >= n || d[at++] != 0x04 || !DescriptorLength(d, n, &at, &len))
        return {};
    at += 13; // object type, stream type, buffer size, bit rates
    if (at >= n || d[at++] != 0x05 || !DescriptorLength(d, n, &at, &len))
        return {};
    if (len == 0 || len > 64 || at + len > n)
        return {};
    return QByteArray(reinterpret_cast<const char*>(d + at), int(len));
}

QByteArray AacFrames::CommonConfig(quint32 sampleRate, int channels)
{
    int index = -1;
    for (int i = 0; i < 13; ++i)
        if (kRates[i] == sampleRate)
            index = i;
    if (index < 0 || channels < 1 || channels > 7)
        return {};
    // Object type 2 (LC), rate index, channel configuration, 960/depends/extension flags 0.
    const quint16 v = quint16((2 << 11) | (index << 7) | (channels << 3));
    QByteArray asc(2, '\0');
    asc[0] = char(v >> 8);
    asc[1] = char(v & 0xFF);
    return asc;
}

std::vector<QByteArray> AacFrames::CommonConfigs(quint32 rateHint)
{
    static const quint32 rates[] = {48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000};
    std::vector<QByteArray> list;
    for (int pass = 0; pass < 2; ++pass)
        for (quint32 r : rates)
            if ((r == rateHint) == (pass == 0))
                for (int ch : {2, 1})
                    list.push_back(CommonConfig(r, ch));
    return list;
}

bool AacFrames::configureFromChain(const uchar* data, size_t size, quint32 rateHint)
{
    for (const QByteArray& asc : CommonConfigs(rateHint)) {
        if (configure(asc) && chainEndsAt(data, size))
            return true;
    }
    reset();
    return false;
}

namespace {

struct IcsInfo
{
    quint32 maxSfb = 0;
    bool prediction = false;
};

// An individual channel stream's header: reserved bit, window sequence,
// window shape, bands in use within the rate's table.
bool ReadIcsInfo(Bits& b, int rateIndex, IcsInfo* info)
{
    if (b.get(1) != 0)
        return false;
    const quint32 sequence = b.get(2);
    b.get(1);
    if (sequence == 2) {
        info->maxSfb = b.get(4);
        b.get(7); // grouping
        info->prediction = false;
        return info->maxSfb <= kShortBands[rateIndex] && b.ok();
    }
    info->maxSfb = b.get(6);
    info->prediction = b.get(1) != 0;
    return info->maxSfb <= kLongBands[rateIndex] && b.ok();
}

enum Stream { NoStream, HoldsData, Empty };

// One individual channel stream (with the window of a common ics_info when
// given): whether it can be one, and whether it carries data, which only
// the decoder can step over. An empty one is stepped over.
Stream ReadStream(Bits& b, int rateIndex, const IcsInfo* common)
{
    b.get(8); // global gain
    IcsInfo info;
    if (common)
        info = *common;
    else if (!ReadIcsInfo(b, rateIndex, &info))
        return NoStream;
    if (info.maxSfb != 0 || info.prediction)
        return HoldsData;
    // No bands: no sections, scale factors or spectral data. Pulse and TNS
    // data are the decoder's to read; gain control is not in AAC LC.
    if (b.get(1) || b.get(1))
        return HoldsData;
    if (b.get(1) || !b.ok())
        return NoStream;
    return Empty;
}

} // namespace

bool AacFrames::mayBeginFrame(const uchar* data, size_t size) const
{
    if (!configured_ || size == 0)
        return false;
    Bits b(data, size);
    const uchar* layout = kLayouts[channelConfig_];
    const int elements = kLayoutSize[channelConfig_];
    int next = 0; // the channel element the configuration wants next
    // Data stream and fill elements may stand anywhere (this encoder writes
    // its name in one); they are stepped over by their lengths.
    for (int element = 0; element < 64; ++element) {
        const quint32 id = b.get(3);
        if (!b.ok())
            return false;
        switch (id) {
        case Sce:
        case Lfe:
        case Cpe: {
            if (next == elements || id != layout[next])
                return false;
            ++next;
            b.get(4); // element instance tag
            Stream s = Empty;
            if (id == Cpe) {
                if (b.get(1)) { // common window
                    IcsInfo common;
                    if (!ReadIcsInfo(b, rateIndex_, &common))
                        return false;
                    const quint32 ms = b.get(2);
                    if (ms == 3)
                        return false;
                    if (common.maxSfb != 0 || common.prediction)
                        return b.ok();
                    s = ReadStream(b, rateIndex_, &common);
                    if (s == Empty)
                        s = ReadStream(b, rateIndex_, &common);
                } else {
                    s = ReadStream(b, rateIndex_, nullptr);
                    if (s == Empty)
                        s = ReadStream(b, rateIndex_, nullptr);
                }
            } else {
                s = ReadStream(b, rateIndex_, nullptr);
            }
            if (s == NoStream)
                return false;
            if (s == HoldsData)
                return b.ok();
            break;
        }
        case Dse: {
            b.get(4);
            const bool align = b.get(1);
            quint32 count = b.get(8);
            if (count == 255)
                count += b.get(8);
            if (align)
                b.get(int((8 - (b.position() & 7)) & 7));
            if (!b.skip(size_t(count) * 8))
                return false;
            break;
        }
        case Fil: {
            quint32 count = b.get(4);
            if (count == 15)
                count += b.get(8) - 1;
            if (!b.skip(size_t(count) * 8))
                return false;
            break;
        }
        case End:
            // A frame of silent channels only.
            return next == elements;
        default: // coupling channels and program configurations: not in
                 // the streams of cameras and phones
            return false;
        }
    }
    return false;
}

size_t AacFrames::frameLength(const uchar* data, size_t size)
{
    if (!configured_ || !mayBeginFrame(data, size))
        return 0;
    const size_t n = qMin(size, maxFrameLength());
    // The decoder takes these for a tag of 128 bytes rather than a frame.
    if (n >= 3 && std::memcmp(data, "TAG", 3) == 0)
        return 0;
    unsigned long consumed = 0;
    int out = 0, sbr = 0, error = 0;
    // SBR data behind a channel element changes the library's state for
    // good (it then fails every frame without SBR): a frame that carries
    // some is no frame of this configuration, and the decoder that read it
    // is replaced before the next frame. A frame rejected only because an
    // earlier position left that state behind is judged again, once, by the
    // fresh decoder.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if ((stale_ || !decoder_) && !open()) {
            reset();
            return 0;
        }
        std::memcpy(frame_.data(), data, n);
        std::memset(frame_.data() + n, 0, frame_.size() - n);
        error = decode(n, &consumed, &out, &sbr);
        const bool sbrState = error == 23 || error == 25 || (error == 0 && sbr != NO_SBR);
        if (!sbrState)
            break;
        stale_ = true;
        if (error == 0 || attempt == 1)
            return 0;
    }
    if (error != 0 || consumed == 0 || consumed > n)
        return 0;
    // The decoder gives mono out as two channels (it allows for parametric
    // stereo); every other layout as its own channels.
    if (channels_ == 1 ? (out != 1 && out != 2) : out != channels_)
        return 0;
    return size_t(consumed);
}

size_t AacFrames::frameLengthAt(quint64 offset, const uchar* data, size_t size)
{
    if (!configured_)
        return 0;
    if (size > 0xFFFFFFFFu)
        return frameLength(data, size);
    if (known_.empty())
        known_.resize(KnownSlots);
    const quint32 key = quint32(size);
    Known& k = known_[size_t(offset ^ (offset >> 12)) % KnownSlots];
    if (k.offset == offset && k.size == key)
        return k.length;
    const size_t length = frameLength(data, size);
    // A decoder that could not be opened again unconfigured this class
    // and dropped what it knew.
    if (configured_) {
        Known& slot = known_[size_t(offset ^ (offset >> 12)) % KnownSlots];
        slot.offset = offset;
        slot.size = key;
        slot.length = quint32(length);
    }
    return length;
}

bool AacFrames::chainEndsAt(const uchar* data, size_t size, std::vector<quint32>* lengths)
{
    if (lengths)
        lengths->clear();
    if (size == 0 || !configured_)
        return false;
    size_t at = 0;
    while (at < size) {
        const size_t len = frameLength(data + at, size - at);
        if (len == 0)
            return false;
        if (lengths)
            lengths->push_back(quint32(len));
        at += len;
    }
    return at == size;
}
