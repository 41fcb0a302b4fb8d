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

struct Asc
{
    int objectType = 0;
    int rateIndex = -1;
    quint32 rate = 0;
    int channels = 0;
};

bool ParseAsc(const QByteArray& asc, Asc* out)
{
    if (asc.size() < 2)
        return false;
    Bits b(reinterpret_cast<const uchar*>(asc.constData()), size_t(asc.size()));
    int type = int(b.get(5));
    if (type == 31)
        type = 32 + int(b.get(6));
    int index = int(b.get(4));
    quint32 rate = 0;
    if (index == 15) {
        rate = b.get(24);
        index = -1;
        for (int i = 0; i < 13; ++i)
            if (kRates[i] == rate)
                index = i;
    } else if (index < 13) {
        rate = kRates[index];
    } else {
        return false;
    }
    const int channels = int(b.get(4));
    // Main, LC, LTP; and HE-AAC (SBR, PS), whose frames carry an LC core.
    const bool aac = type == 1 || type == 2 || type == 4 || type == 5 || type == 29;
    if (!b.ok() || !aac || index < 0 || channels > 7)
        return false;
    out->objectType = type;
    out->rateIndex = index;
    out->rate = rate;
    out->channels = channels == 7 ? 8 : channels;
    return true;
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
}

void AacFrames::reset()
{
    close();
    configured_ = false;
    config_.clear();
    channels_ = 0;
    sampleRate_ = 0;
    rateIndex_ = -1;
    objectType_ = 0;
}

bool AacFrames::open(const QByteArray& asc)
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
    QByteArray copy = asc;
    unsigned long rate = 0;
    unsigned char channels = 0;
    if (NeAACDecInit2(h, reinterpret_cast<unsigned char*>(copy.data()), (unsigned long)copy.size(), &rate,
                      &channels)
        < 0) {
        NeAACDecClose(h);
        return false;
    }
    decoder_ = h;
    return true;
}

bool AacFrames::configure(const QByteArray& audioSpecificConfig)
{
    reset();
    Asc a;
    if (!ParseAsc(audioSpecificConfig, &a) || !open(audioSpecificConfig))
        return false;
    configured_ = true;
    config_ = audioSpecificConfig;
    channels_ = a.channels;
    sampleRate_ = a.rate;
    rateIndex_ = a.rateIndex;
    objectType_ = a.objectType;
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

bool AacFrames::mayBeginFrame(const uchar* data, size_t size) const
{
    if (!configured_ || size == 0)
        return false;
    Bits b(data, size);
    // An individual channel stream's header: reserved bit, window sequence,
    // window shape, bands in use within the rate's table.
    auto icsInfo = [&]() -> bool {
        if (b.get(1) != 0)
            return false;
        const quint32 sequence = b.get(2);
        b.get(1);
        if (sequence == 2) {
            const quint32 bands = b.get(4);
            b.get(7); // grouping
            return bands <= kShortBands[rateIndex_];
        }
        return b.get(6) <= kLongBands[rateIndex_];
    };
    // Data stream and fill elements may stand in front of the first channel
    // element (this encoder writes its name in one); they are stepped over,
    // so that the first channel element is always of the stream's kind.
    for (int element = 0; element < 8; ++element) {
        const quint32 id = b.get(3);
        if (!b.ok())
            return false;
        switch (id) {
        case 0: // single channel
        case 3: // low-frequency channel
            // The decoder keeps the kind of the first element it was shown
            // and fails frames that begin otherwise: a mono stream's frames
            // begin with a single channel, so an LFE there would turn the
            // decoder against every real frame after it.
            if (channels_ == 2 || (id == 3 && channels_ == 1))
                return false;
            b.get(4 + 8);
            return icsInfo() && b.ok();
        case 1: // channel pair
            if (channels_ == 1)
                return false;
            b.get(4);
            if (b.get(1)) {
                if (!icsInfo())
                    return false;
                return b.get(2) != 3 && b.ok();
            }
            b.get(8);
            return icsInfo() && b.ok();
        case 4: { // data stream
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
        case 6: { // fill
            quint32 count = b.get(4);
            if (count == 15)
                count += b.get(8) - 1;
            if (!b.skip(size_t(count) * 8))
                return false;
            break;
        }
        case 2: // coupling channel and program configuration: not in the
        case 5: // mono and stereo streams of cameras and phones
            return channels_ != 1 && channels_ != 2;
        default: // a frame holds at least one channel
            return false;
        }
    }
    return false;
}

size_t AacFrames::frameLength(const uchar* data, size_t size)
{
    if (!decoder_ || !mayBeginFrame(data, size))
        return 0;
    const size_t n = size < MaxFrameSize ? size : MaxFrameSize;
    // The decoder takes these for a tag of 128 bytes rather than a frame.
    if (n >= 3 && std::memcmp(data, "TAG", 3) == 0)
        return 0;
    NeAACDecFrameInfo info;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::memset(&info, 0, sizeof info);
        NeAACDecDecode(static_cast<NeAACDecHandle>(decoder_), &info, const_cast<uchar*>(data), (unsigned long)n);
        // A rejected position can leave the decoder expecting another channel
        // layout for an element; a fresh decoder judges the frame again. With
        // a mono or stereo layout the first filter lets no element of the
        // other kind through, so the first element cannot be misled.
        if (info.error != 21 || attempt == 1 || channels_ == 1 || channels_ == 2)
            break;
        if (!open(config_)) {
            configured_ = false;
            return 0;
        }
    }
    if (info.error != 0 || info.bytesconsumed == 0 || info.bytesconsumed > n)
        return 0;
    // The decoder gives mono out as two channels (it allows for parametric
    // stereo); a stereo stream must decode to two.
    if (channels_ == 2 && info.channels != 2)
        return 0;
    if (channels_ == 1 && info.channels != 1 && info.channels != 2)
        return 0;
    return size_t(info.bytesconsumed);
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
