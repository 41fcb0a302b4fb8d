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

} // namespace movshared
