// H.264 in QuickTime/MP4 media data: the units the scanners recognise
// (access unit delimiters, the camera's SEI unit) and the start of a slice
// header.
#pragma once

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

// Exp-Golomb numbers from the start of a slice header.
struct BitReader
{
    const uchar* b;
    int size;
    int bit = 0;
    bool ue(quint32* v)
    {
        int zeros = 0;
        while (bit < size * 8 && !((b[bit / 8] >> (7 - bit % 8)) & 1)) {
            ++bit;
            if (++zeros > 16)
                return false;
        }
        if (bit + zeros + 1 > size * 8)
            return false;
        ++bit;
        quint32 x = 0;
        for (int i = 0; i < zeros; ++i, ++bit)
            x = (x << 1) | ((b[bit / 8] >> (7 - bit % 8)) & 1);
        *v = (quint32(1) << zeros) - 1 + x;
        return true;
    }
};

// A slice header that begins as a coded slice must: a slice type of 0..9
// and a picture parameter set number below 256.
inline bool SliceHeaderPlausible(const uchar* b)
{
    BitReader br{b, 6};
    quint32 firstMb, type, pps;
    return br.ue(&firstMb) && br.ue(&type) && type <= 9 && br.ue(&pps) && pps < 256;
}

} // namespace movavc
