// Fuzz target for the H.264 order count and the composition offsets made from
// it. The input is a list of pieces, each behind a two-byte big-endian length:
// the first is an "avcC" record, every other one unit in decoding order.
// Whatever the bytes, the offsets (when made) show every picture no earlier
// than it is decoded, each at its own time.
#include "engine/H264Poc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    h264::PictureOrderCounter counter;
    std::vector<h264::PictureOrder> order;
    std::vector<quint64> times;
    size_t p = 0;
    for (int piece = 0; size - p >= 2 && piece < 4096; ++piece) {
        const size_t length = std::min<size_t>((size_t(data[p]) << 8) | data[p + 1], size - p - 2);
        const uint8_t* b = data + p + 2;
        p += 2 + length;
        if (piece == 0) {
            counter.addConfiguration(b, length);
            Require(counter.lengthSize() == 1 || counter.lengthSize() == 2 || counter.lengthSize() == 4);
            continue;
        }
        const h264::PictureOrder o = counter.addUnit(b, length);
        if (length > 0 && ((b[0] & 31) == 1 || (b[0] & 31) == 5)) {
            order.push_back(o);
            times.push_back(times.size() * 512);
        }
    }
    std::vector<quint32> offsets;
    std::vector<bool> known;
    quint64 first = 0;
    if (!h264::CompositionOffsets(order, times, &offsets, &first, &known))
        return 0;
    Require(offsets.size() == order.size() && known.size() == order.size());
    std::vector<quint64> shown;
    for (size_t i = 0; i < offsets.size(); ++i)
        shown.push_back(times[i] + offsets[i]);
    std::sort(shown.begin(), shown.end());
    Require(std::adjacent_find(shown.begin(), shown.end()) == shown.end() && shown.front() == first);
    return 0;
}
