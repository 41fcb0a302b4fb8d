// QuickTime/MP4 family: what the family's source files share (the header
// search and analysis, the file's own tables, the scanners).
#pragma once

#include "engine/MediaIO.h"
#include "engine/MovCodes.h"

namespace movshared {

inline constexpr quint64 kMiB = 1024 * 1024;
inline constexpr quint64 kMaxChainedUnit = 8 * 1024 * 1024;
inline constexpr quint64 kMaxHeaderSamples = 8 * 1000 * 1000; // about 35 MiB of durations and offsets

// The size field in front of a type code; nothing stands before offset 0.
inline quint32 SizeBefore(MediaReader& r, quint64 typeAt)
{
    return typeAt < 4 ? 0 : r.be32At(typeAt - 4);
}

inline void Lower(quint64& value, quint64 by)
{
    value = value > by ? value - by : 0;
}

inline bool IsSkippedAtom(quint32 w)
{
    using namespace movcodes;
    return w == kFree || w == kWide || w == kPict || w == kMeta || w == kMeco || w == kUuid || w == kPdin
        || w == kUdta || w == kFtyp;
}

// A picture start code of MPEG-4 Visual (VOP) or H.263; `vop` and `h263`
// say which of the two the file may hold. Reads five bytes.
inline bool IsPictureStart(const uchar* b, bool vop = true, bool h263 = true)
{
    if (b[0] != 0 || b[1] != 0)
        return false;
    if (b[2] == 0x01 && b[3] == 0xB6)
        return vop;
    // The picture type that follows the H.263 start code and time reference
    // begins with the bits 1, 0 and names a source format (1 to 5, or 7 for
    // the extended type): sound between pictures holds start codes by
    // chance.
    const uchar format = (b[4] >> 2) & 7;
    return h263 && b[2] >= 0x80 && b[2] <= 0x83 && b[3] != 0 && (b[3] & 0x03) == 0x02 && format != 0 && format != 6;
}

// A start code of MPEG-4 Visual that begins the headers in front of a VOP
// (visual object sequence, video object, group of VOPs), followed by the
// start code that must come next: the sound between pictures holds such
// bytes by chance.
inline bool IsVopHeaderStart(MediaReader& r, quint64 at)
{
    const uchar* b = r.span(at, 4);
    if (b[0] != 0 || b[1] != 0 || b[2] != 0x01)
        return false;
    const uchar code = b[3];
    auto startAt = [&](quint64 p, uchar lo, uchar hi) {
        const uchar* c = r.span(p, 4);
        return c[0] == 0 && c[1] == 0 && c[2] == 0x01 && c[3] >= lo && c[3] <= hi;
    };
    if (code == 0xB3)
        return startAt(at + 7, 0xB6, 0xB6);
    if (code == 0xB0)
        return startAt(at + 5, 0xB5, 0xB5);
    if (code <= 0x1F)
        return startAt(at + 4, 0x20, 0x2F);
    // A visual object or a layer comes only behind the codes above.
    return false;
}

} // namespace movshared
