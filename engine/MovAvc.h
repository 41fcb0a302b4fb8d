// H.264 in QuickTime/MP4 media data: the units the scanners recognise
// (access unit delimiters, the camera's SEI unit) and the start of a slice
// header.
#pragma once

#include "engine/H264Poc.h"
#include "engine/MediaIO.h"

#include <cstring>

namespace movavc {

inline const uchar kCameraSeiUnit[25] = {0x00, 0x00, 0x00, 0x15, 0x06, 0x05, 0x11, 0x03, 0x87, 0xF4, 0x4E, 0xCD, 0x0A,
                                         0x4B, 0xDC, 0xA1, 0x94, 0x3A, 0xC3, 0xD4, 0x9B, 0x17, 0x1F, 0x00, 0x80};

inline const uchar kAudUnit[5] = {0x00, 0x00, 0x00, 0x02, 0x09};

inline bool IsAudAt(MediaReader& r, quint64 at)
{
    return std::memcmp(r.span(at, 5), kAudUnit, 5) == 0;
}

inline constexpr quint64 kMaxParameterUnit = 64 * 1024;

// A slice header that begins as a coded slice must: a slice type of 0..9
// and a picture parameter set number below 256.
inline bool SliceHeaderPlausible(const uchar* b)
{
    h264::BitReader br(b, 6);
    quint32 firstMb, type, pps;
    // A first macroblock number of at most 16 leading zero bits.
    return br.ue(&firstMb) && firstMb < (quint32(1) << 17) - 1 && br.ue(&type) && type <= 9 && br.ue(&pps)
           && pps < 256;
}

} // namespace movavc
