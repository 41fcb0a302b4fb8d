// H.263 pictures in QuickTime/MP4 media data (3GP phone recordings): where a
// picture's coded data ends, read from its macroblocks. A picture carries no
// length and no end code, so the 3GP scanner would otherwise have to guess
// where the sound frames behind it begin.
#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <vector>

namespace movh263 {

// Bits from a byte buffer, most significant first; reads past its end fail.
struct Bits
{
    const uchar* b;
    quint64 size; // bytes
    quint64 pos = 0; // bits
    bool ok = true;

    quint32 peek(int n) const
    {
        quint32 v = 0;
        for (int i = 0; i < n; ++i) {
            const quint64 p = pos + quint64(i);
            v = (v << 1) | (p / 8 < size ? (b[p / 8] >> (7 - p % 8)) & 1 : 0);
        }
        return v;
    }
    quint32 get(int n)
    {
        const quint32 v = peek(n);
        skip(n);
        return v;
    }
    void skip(int n)
    {
        pos += quint64(n);
        if (pos > size * 8)
            ok = false;
    }
};

// A prefix code of at most 13 bits, looked up by its next 13 bits.
class Vlc
{
public:
    struct Code
    {
        quint16 code;
        quint8 length;
    };
    template <size_t N> explicit Vlc(const std::array<Code, N>& codes)
    {
        sym_.fill(-1);
        for (size_t i = 0; i < N; ++i) {
            const int shift = kBits - codes[i].length;
            for (int k = 0; k < (1 << shift); ++k) {
                const size_t at = (size_t(codes[i].code) << shift) | size_t(k);
                sym_[at] = qint16(i);
                len_[at] = codes[i].length;
            }
        }
    }
    // The symbol's index, or -1 where no code begins.
    int read(Bits& bits) const
    {
        const quint32 at = bits.peek(kBits);
        const int s = sym_[at];
        if (s >= 0)
            bits.skip(len_[at]);
        return bits.ok ? s : -1;
    }

private:
    static constexpr int kBits = 13;
    std::array<qint16, 1 << kBits> sym_{};
    std::array<quint8, 1 << kBits> len_{};
};

// The standard's code tables (H.263 tables 7 to 10, 14 and 16). Intra
// pictures' MCBPC: the 2 bits of chroma blocks coded for INTRA, then
// INTRA+Q, then stuffing.
inline const Vlc& IntraMcbpc()
{
    static const Vlc v(std::array<Vlc::Code, 9>{
        {{1, 1}, {1, 3}, {2, 3}, {3, 3}, {1, 4}, {1, 6}, {2, 6}, {3, 6}, {1, 9}}});
    return v;
}

// Predicted pictures' MCBPC: INTER, INTER+Q, INTER4V, INTRA, INTRA+Q (four
// chroma patterns each), then stuffing.
inline const Vlc& InterMcbpc()
{
    static const Vlc v(std::array<Vlc::Code, 21>{
        {{1, 1}, {3, 4}, {2, 4}, {5, 6}, {3, 3}, {7, 7}, {6, 7}, {5, 9}, {2, 3}, {5, 7}, {4, 7},
         {5, 8}, {3, 5}, {4, 8}, {3, 8}, {3, 7}, {4, 6}, {4, 9}, {3, 9}, {2, 9}, {1, 9}}});
    return v;
}

// CBPY, by the pattern of luma blocks coded in an intra macroblock.
inline const Vlc& Cbpy()
{
    static const Vlc v(std::array<Vlc::Code, 16>{
        {{3, 4}, {5, 5}, {4, 5}, {9, 4}, {3, 5}, {7, 4}, {2, 6}, {11, 4}, {2, 5}, {3, 6}, {5, 4}, {10, 4},
         {4, 4}, {8, 4}, {6, 4}, {3, 2}}});
    return v;
}

// Motion vector differences by magnitude (a sign bit follows all but 0).
inline const Vlc& Mvd()
{
    static const Vlc v(std::array<Vlc::Code, 33>{
        {{1, 1},   {1, 2},   {1, 3},   {1, 4},   {3, 6},   {5, 7},   {4, 7},   {3, 7},   {11, 9},
         {10, 9},  {9, 9},   {17, 10}, {16, 10}, {15, 10}, {14, 10}, {13, 10}, {12, 10}, {11, 10},
         {10, 10}, {9, 10},  {8, 10},  {7, 10},  {6, 10},  {5, 10},  {4, 10},  {7, 11},  {6, 11},
         {5, 11},  {4, 11},  {3, 11},  {2, 11},  {3, 12},  {2, 12}}});
    return v;
}

// Transform coefficients: the first 58 codes are not the block's last, the
// next 44 are; the last code is the escape. A sign bit follows all but it.
inline const Vlc& Tcoef()
{
    static const Vlc v(std::array<Vlc::Code, 103>{
        {{0x2, 2},   {0xf, 4},   {0x15, 6},  {0x17, 7},  {0x1f, 8},  {0x25, 9},  {0x24, 9},  {0x21, 10},
         {0x20, 10}, {0x7, 11},  {0x6, 11},  {0x20, 11}, {0x6, 3},   {0x14, 6},  {0x1e, 8},  {0xf, 10},
         {0x21, 11}, {0x50, 12}, {0xe, 4},   {0x1d, 8},  {0xe, 10},  {0x51, 12}, {0xd, 5},   {0x23, 9},
         {0xd, 10},  {0xc, 5},   {0x22, 9},  {0x52, 12}, {0xb, 5},   {0xc, 10},  {0x53, 12}, {0x13, 6},
         {0xb, 10},  {0x54, 12}, {0x12, 6},  {0xa, 10},  {0x11, 6},  {0x9, 10},  {0x10, 6},  {0x8, 10},
         {0x16, 7},  {0x55, 12}, {0x15, 7},  {0x14, 7},  {0x1c, 8},  {0x1b, 8},  {0x21, 9},  {0x20, 9},
         {0x1f, 9},  {0x1e, 9},  {0x1d, 9},  {0x1c, 9},  {0x1b, 9},  {0x1a, 9},  {0x22, 11}, {0x23, 11},
         {0x56, 12}, {0x57, 12}, {0x7, 4},   {0x19, 9},  {0x5, 11},  {0xf, 6},   {0x4, 11},  {0xe, 6},
         {0xd, 6},   {0xc, 6},   {0x13, 7},  {0x12, 7},  {0x11, 7},  {0x10, 7},  {0x1a, 8},  {0x19, 8},
         {0x18, 8},  {0x17, 8},  {0x16, 8},  {0x15, 8},  {0x14, 8},  {0x13, 8},  {0x18, 9},  {0x17, 9},
         {0x16, 9},  {0x15, 9},  {0x14, 9},  {0x13, 9},  {0x12, 9},  {0x11, 9},  {0x7, 10},  {0x6, 10},
         {0x5, 10},  {0x4, 10},  {0x24, 11}, {0x25, 11}, {0x26, 11}, {0x27, 11}, {0x58, 12}, {0x59, 12},
         {0x5a, 12}, {0x5b, 12}, {0x5c, 12}, {0x5d, 12}, {0x5e, 12}, {0x5f, 12}, {0x3, 7}}});
    return v;
}

// A block's coefficients; false when they are not a block's.
inline bool SkipCoefficients(Bits& bits)
{
    int coded = 0;
    for (;;) {
        const int s = Tcoef().read(bits);
        if (s < 0)
            return false;
        bool last;
        if (s == 102) {
            last = bits.get(1) != 0;
            coded += int(bits.get(6)) + 1;
            const quint32 level = bits.get(8);
            if (level == 0)
                return false;
            // FFmpeg's encoder writes larger levels as 0x80 and 11 more bits.
            if (level == 0x80)
                bits.skip(11);
        } else {
            last = s >= 58;
            bits.skip(1);
            coded += 1; // the run only moves within the block's 64
        }
        if (!bits.ok || coded > 64)
            return false;
        if (last)
            return true;
    }
}

// Where the coded data of the baseline H.263 picture that begins at `b`
// (its picture start code; `size` bytes up to the next picture) ends: the
// byte after its last macroblock. 0 when the picture uses a mode this does
// not read (the extended picture type, PB-frames, arithmetic coding) or its
// bits are not a picture's.
inline quint64 PictureEnd(const uchar* b, quint64 size)
{
    Bits bits{b, size};
    if (bits.get(22) != 0x20)
        return 0;
    bits.skip(8); // temporal reference
    if (bits.get(2) != 2)
        return 0;
    bits.skip(3); // split screen, document camera, freeze release
    const int format = int(bits.get(3));
    static const int kMbsPerGob[6] = {0, 8, 11, 22, 88, 352};
    static const int kGobs[6] = {0, 6, 9, 18, 18, 18};
    if (format < 1 || format > 5)
        return 0;
    const bool inter = bits.get(1) != 0;
    bits.skip(1); // unrestricted motion vectors: the codes stay the same
    const bool arithmetic = bits.get(1) != 0;
    const bool advancedPrediction = bits.get(1) != 0;
    const bool pbFrames = bits.get(1) != 0;
    if (arithmetic || pbFrames)
        return 0;
    bits.skip(5); // quantizer
    const bool cpm = bits.get(1) != 0;
    if (cpm)
        bits.skip(2);
    for (int spare = 0; bits.get(1) != 0; ++spare) { // extra insertion information
        bits.skip(8);
        if (!bits.ok || spare > 256)
            return 0;
    }

    const int perGob = kMbsPerGob[format];
    const int total = perGob * kGobs[format];
    for (int mb = 0; mb < total && bits.ok; ++mb) {
        if (mb > 0 && mb % perGob == 0) {
            // A group of blocks may begin with its own header: up to 7 zero
            // bits of stuffing, then 16 zeros and a one.
            int zeros = 0;
            while (zeros < 24 && bits.peek(zeros + 1) == 0)
                ++zeros;
            if (zeros >= 16 && zeros <= 23) {
                bits.skip(zeros + 1);
                const quint32 gn = bits.get(5);
                if (gn == 0 || gn == 31)
                    return 0; // another picture or the end of the sequence, not this picture's groups
                if (cpm)
                    bits.skip(2);
                bits.skip(2 + 5); // frame id, quantizer
            }
        }
        int type, cbpc;
        if (inter) {
            int s;
            do {
                if (bits.get(1) != 0) { // not coded
                    s = -2;
                    break;
                }
                s = InterMcbpc().read(bits);
            } while (s == 20);
            if (s == -2)
                continue;
            if (s < 0)
                return 0;
            type = s / 4; // INTER, INTER+Q, INTER4V, INTRA, INTRA+Q
            cbpc = s % 4;
        } else {
            int s;
            do
                s = IntraMcbpc().read(bits);
            while (s == 8);
            if (s < 0)
                return 0;
            type = s < 4 ? 3 : 4;
            cbpc = s % 4;
        }
        const bool intra = type == 3 || type == 4;
        if (type == 2 && !advancedPrediction)
            return 0;
        const int cbpy = Cbpy().read(bits);
        if (cbpy < 0)
            return 0;
        if (type == 1 || type == 4)
            bits.skip(2);
        if (!intra) {
            for (int v = 0; v < (type == 2 ? 8 : 2); ++v) {
                const int m = Mvd().read(bits);
                if (m < 0)
                    return 0;
                if (m != 0)
                    bits.skip(1);
            }
        }
        // Four luma and two chroma blocks, each with its DC coefficient in
        // an intra macroblock, then its other coefficients where coded.
        const int cbp = (cbpc & 3) | ((intra ? cbpy : cbpy ^ 15) << 2);
        for (int k = 0; k < 6; ++k) {
            if (intra)
                bits.skip(8);
            if ((cbp & (32 >> k)) != 0 && !SkipCoefficients(bits))
                return 0;
        }
    }
    if (!bits.ok)
        return 0;
    return (bits.pos + 7) / 8;
}

} // namespace movh263
