#pragma once
// Byte patterns of the QuickTime/MP4 family: atom type codes, the NAL unit
// headers that the scanners accept and the AAC frame starts they recognise.
#include <QtGlobal>

namespace movcodes {

constexpr quint32 Code(const char (&s)[5])
{
    return (quint32(uchar(s[0])) << 24) | (quint32(uchar(s[1])) << 16) | (quint32(uchar(s[2])) << 8)
         | quint32(uchar(s[3]));
}

constexpr quint32 kFtyp = Code("ftyp"), kFree = Code("free"), kMeta = Code("meta"), kWide = Code("wide"),
                  kUuid = Code("uuid"), kMdat = Code("mdat"), kMoov = Code("moov"), kMvhd = Code("mvhd"),
                  kTrak = Code("trak"), kVmhd = Code("vmhd"), kSmhd = Code("smhd"), kMdhd = Code("mdhd"),
                  kJpeg = Code("jpeg"), kStsc = Code("stsc"), kStts = Code("stts"), kTkhd = Code("tkhd"),
                  kStsd = Code("stsd"), kCtts = Code("ctts"), kStsz = Code("stsz"), kTwos = Code("twos"),
                  kSowt = Code("sowt"), kPict = Code("pict"), kMeco = Code("meco"), kPdin = Code("pdin"),
                  kUdta = Code("udta");
// The sample tables of a track.
constexpr quint32 kMdia = Code("mdia"), kMinf = Code("minf"), kStbl = Code("stbl"), kHdlr = Code("hdlr"),
                  kStco = Code("stco"), kCo64 = Code("co64");

// NAL header bytes that begin a unit: slices, SEI, and what cameras and
// encoders put in front of a key picture's slices inside its sample (the
// access unit delimiter, sequence and picture parameter sets, with any
// reference priority).
inline bool IsAvcHeader(uchar h)
{
    switch (h) {
    case 0x01: case 0x06: case 0x21: case 0x25: case 0x27: case 0x28: case 0x41: case 0x65: case 0x68:
    case 0x09: case 0x47: case 0x67: case 0x48:
        return true;
    default:
        return false;
    }
}

// The PCM branch also takes 0x61.
inline bool IsAvcPcmHeader(uchar h)
{
    return h == 0x61 || IsAvcHeader(h);
}

// Coded slices (non-IDR and IDR); every other accepted unit joins a slice.
inline bool IsSliceHeader(uchar h)
{
    const uchar type = h & 0x1F;
    return type == 1 || type == 5;
}

// Units that, behind a picture's slices, begin the next picture (its
// delimiter, parameter sets or SEI come before its first slice).
inline bool BeginsAccessUnit(uchar h)
{
    const uchar type = h & 0x1F;
    return type == 6 || type == 7 || type == 8 || type == 9;
}

// The first three bytes of an AAC raw data block as the AVC/AAC scanner
// recognises them.
bool AacFrameStart(uchar b0, uchar b1, uchar b2);
// The narrower table of the camera scanner.
bool AltAacFrameStart(uchar b0, uchar b1, uchar b2);
// The table of the access-unit-delimiter scanner.
bool DefaultAacFrameStart(uchar b0, uchar b1, uchar b2);

} // namespace movcodes
