// Fuzz target for the AAC frame recogniser. The first byte picks the mode and
// the configuration's length:
//   bit 7 clear: the next (byte & 63) bytes are an AudioSpecificConfig, the
//                rest are frame bytes;
//   bit 7 set:   the rest is a sample description (an "mp4a" entry with its
//                "esds") followed by frame bytes, at the offset that the
//                low bits times 16 give.
// The recogniser is configured from them and asked for the frame lengths at
// the first offsets, for the chain over all the frame bytes, and once more by
// a fresh recogniser for the first offset: its answers never depend on the
// positions it was asked about before, nor do those it keeps by offset.
#include "engine/AacFrames.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t mode = data[0];
    const uint8_t* rest = data + 1;
    const size_t restSize = size - 1;
    QByteArray config;
    size_t framesAt = 0;
    AacFrames aac;
    if (mode & 0x80) {
        framesAt = qMin(restSize, size_t(mode & 0x7F) * 16);
        const QByteArray stsd(reinterpret_cast<const char*>(rest), int(framesAt));
        if (!aac.configureFromSampleDescription(stsd))
            return 0;
    } else {
        framesAt = qMin(restSize, size_t(mode & 63));
        config = QByteArray(reinterpret_cast<const char*>(rest), int(framesAt));
        if (!aac.configure(config))
            return 0;
    }
    Require(aac.isConfigured() && aac.config().size() == 2);
    Require(aac.channels() >= 1 && aac.channels() <= 8 && aac.maxFrameLength() <= AacFrames::MaxFrameSize);
    const uint8_t* frames = rest + framesAt;
    const size_t n = restSize - framesAt;

    size_t first = 0;
    size_t found[32] = {};
    for (size_t at = 0; at < n && at < 32; ++at) {
        const size_t len = aac.frameLength(frames + at, n - at);
        Require(len <= n - at && len <= aac.maxFrameLength());
        found[at] = len;
        if (at == 0)
            first = len;
    }
    // The answers kept by offset are the same, asked twice, in either order.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = 0; k < n && k < 32; ++k) {
            const size_t at = pass == 0 ? k : qMin<size_t>(n, 32) - 1 - k;
            Require(aac.frameLengthAt(at, frames + at, n - at) == found[at]);
        }
    std::vector<quint32> lengths;
    if (aac.chainEndsAt(frames, n, &lengths)) {
        size_t sum = 0;
        for (quint32 len : lengths)
            sum += len;
        Require(sum == n);
    }
    if (n != 0) {
        AacFrames fresh;
        Require(mode & 0x80 ? fresh.configure(aac.config()) : fresh.configure(config));
        Require(fresh.frameLength(frames, n) == first);
        Require(aac.frameLength(frames, n) == first);
    }
    return 0;
}
