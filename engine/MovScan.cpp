// QuickTime/MP4 family: the AAC frame recogniser's use by the scanners, and
// the default, 3GP and AVC/AAC sample scanners that record samples in the log.
#include "engine/AacFrames.h"
#include "engine/ByteHelpers.h"
#include "engine/MovCodes.h"
#include "engine/MovAvc.h"
#include "engine/MovH263.h"
#include "engine/MovShared.h"
#include "engine/ThreadVideoRepair.h"

#include <cstring>

using namespace movcodes;
using namespace movshared;
using namespace movavc;

namespace {

constexpr quint64 kMaxLooseUnit = 1024 * 1024;

// What ends and splits a stretch of sound that a scanner's frame table
// recognises (WalkSoundStretch), given the eight bytes at a position. Behind
// access unit delimiters: the stretch runs while the countdown lasts, and
// the 16-byte blocks that begin "GP" are no sound.
struct AudStretch {
    static bool Within(quint64 at, quint64 fileSize, quint64 countdown) { return countdown > 0 && at < fileSize; }
    static bool PictureStart(const uchar* c) { return std::memcmp(c, kAudUnit, 5) == 0; }
    static bool FrameStart(const uchar* c) { return c[0] != 0 && DefaultAacFrameStart(c[0], c[1], c[2]); }
    static bool SkippedBlock(const uchar* c) { return c[0] == 0x47 && c[1] == 0x50; }
};

// Behind the camera's SEI units: the stretch may reach the end of the file
// (where the zeros read end nothing).
struct CameraSeiStretch {
    static bool Within(quint64 at, quint64 fileSize, quint64) { return at <= fileSize; }
    static bool PictureStart(const uchar* c) { return std::memcmp(c, kCameraSeiUnit, 8) == 0; }
    static bool FrameStart(const uchar* c) { return c[0] != 0 && AltAacFrameStart(c[0], c[1], c[2]); }
    static bool SkippedBlock(const uchar*) { return false; }
};

// AMR speech frames as 3GP files store them: the first byte holds the
// frame's type (bits 6..3) and the quality bit (2), which an encoder always
// sets; the type gives the frame's size, and the speech bits are followed
// by zero bits to the end of its last byte. Types that no encoder writes
// have no size here. Narrow band: types 0-7 speech, 8 comfort noise; wide
// band: 0-8 speech, 9 comfort noise; 15 is the one-byte empty frame of a
// pause.
struct AmrFormat
{
    quint8 size[16];
    quint16 bits[16];
};
constexpr AmrFormat kAmrNb = {{13, 14, 16, 18, 20, 21, 27, 32, 6, 0, 0, 0, 0, 0, 0, 1},
                              {95, 103, 118, 134, 148, 159, 204, 244, 39, 0, 0, 0, 0, 0, 0, 0}};
constexpr AmrFormat kAmrWb = {{18, 24, 33, 37, 41, 47, 51, 59, 61, 6, 0, 0, 0, 0, 0, 1},
                              {132, 177, 253, 285, 317, 365, 397, 461, 477, 40, 0, 0, 0, 0, 0, 0}};
// A picture holds at least its start code and header.
constexpr quint64 kMinPicture = 8;
// Pictures read macroblock by macroblock to find their end.
constexpr quint64 kMaxParsedPicture = 4 * 1024 * 1024;
// The longest stretch of speech taken between two pictures: cameras and
// phones interleave a second or two.
constexpr quint64 kMaxSpeechChain = 512 * 61;

// The size of the frame at `b` (`avail` bytes there); 0 when no frame
// begins there.
quint32 AmrFrameAt(const AmrFormat& f, const uchar* b, quint64 avail)
{
    if ((b[0] & 0x87) != 0x04)
        return 0;
    const int ft = (b[0] >> 3) & 15;
    const quint32 size = f.size[ft];
    if (size == 0 || size > avail)
        return 0;
    const int pad = int(8 * (size - 1)) - f.bits[ft];
    if (pad > 0 && (b[size - 1] & ((1 << pad) - 1)) != 0)
        return 0;
    return size;
}

// The first offset in [from, to) (`data` holds those bytes) from which
// speech frames chain exactly to `to`; `to` when there is none. The frames'
// sizes are left in `sizes`. One pass from the end: the cost stays
// proportional to the stretch. A picture's last bytes read as a frame
// rarely: MPEG-4 pictures end in stuffing bits of 1, where a frame's last
// bits are 0, and an H.263 picture's end is read from its macroblocks.
quint64 AmrChainStart(const AmrFormat& f, const uchar* data, quint64 from, quint64 to, std::vector<quint32>* sizes)
{
    sizes->clear();
    if (to <= from || to - from > 2 * kMaxSpeechChain)
        return to;
    const size_t n = size_t(to - from);
    // next[i]: the size of the frame at i when frames chain from there to
    // `to`, else 0.
    std::vector<quint32> next(n + 1, 0);
    for (size_t i = n; i > 0; --i) {
        const quint32 size = AmrFrameAt(f, data + i - 1, n - i + 1);
        if (size != 0 && (i - 1 + size == n || next[i - 1 + size] != 0))
            next[i - 1] = size;
    }
    for (size_t i = 0; i < n; ++i) {
        if (next[i] == 0)
            continue;
        for (size_t p = i; p < n; p += next[p])
            sizes->push_back(next[p]);
        return from + i;
    }
    return to;
}

} // namespace

// ---------------------------------------------------------------- AAC frames

namespace {
// A stretch of sound between two pictures longer than this is no stretch:
// cameras and muxers interleave at most a second or two of sound.
constexpr quint64 kMaxSoundChain = 4 * 1024 * 1024;
// Stretches tried with the common configurations before the tables take over.
constexpr int kMaxConfigAttempts = 64;
// Chains tried with a known configuration, none found, before the common
// configurations are tried instead (a sample of other settings).
constexpr quint64 kMaxChainsWithoutHit = 16;
} // namespace

void ThreadVideoRepair::ConfigureSoundFrames()
{
    Mov.soundFramesParsed = false;
    Mov.soundConfigGuessed = false;
    Mov.soundConfigAttempts = 0;
    Mov.soundChainsFound = Mov.soundChainsTried = 0;
    Mov.soundChainFrom = ~quint64(0);
    Mov.soundChain.clear();
    SoundFrames.reset();
    // The layouts whose sound this scan finds: H.264 pictures with AAC.
    Mov.soundExpected = Mov.headerDescribesSound && !PcmSound && !JpegVideo
                 && (Mov.VideoStsdCopy.contains("avc1") || Mov.VideoStsdCopy.contains("avc3"));
    if (PcmSound)
        return;
    if (SoundFrames.configureFromSampleDescription(Mov.SoundStsdCopy)) {
        Mov.soundFramesParsed = true;
        return;
    }
    // A sound description of another codec (speech, PCM) keeps the tables.
    Mov.soundConfigGuessed = Mov.SoundStsdCopy.isEmpty() || Mov.SoundStsdCopy.contains("mp4a");
}

template <typename Boundary> quint64 ThreadVideoRepair::SoundChainEnd(quint64 from, Boundary isBoundary, bool openEnd)
{
    if (!Mov.soundFramesParsed || from >= FileSize)
        return 0;
    if (from == Mov.soundChainFrom && openEnd == Mov.soundChainOpen)
        return Mov.soundChainTo;
    if (Mov.soundChainsFound == 0 && Mov.soundChainsTried >= kMaxChainsWithoutHit) {
        // The configuration reads none of the stretches behind the pictures
        // (a sample of other settings, say): the common configurations are
        // tried instead, then the tables.
        Mov.soundFramesParsed = false;
        Mov.soundConfigGuessed = Mov.soundConfigAttempts < kMaxConfigAttempts;
        SoundFrames.reset();
        Mov.soundChainFrom = ~quint64(0);
        return 0;
    }
    MediaReader& r = InputStream;
    Mov.soundChain.clear();
    Mov.soundChainFrom = from;
    Mov.soundChainOpen = openEnd;
    Mov.soundChainTo = 0;
    if (openEnd)
        ++Mov.soundChainsTried;
    quint64 p = from;
    while (p < FileSize && p - from < kMaxSoundChain && !AbortRequested) {
        const size_t avail = size_t(qMin<quint64>(AacFrames::MaxFrameSize, FileSize - p));
        const size_t len = SoundFrames.frameLengthAt(p, r.span(p, avail), avail);
        if (len == 0) {
            // A recording cut off in the middle of a frame keeps the frames
            // before it.
            if ((openEnd || FileSize - p < 4096) && !Mov.soundChain.empty())
                break;
            Mov.soundChain.clear();
            return 0;
        }
        Mov.soundChain.push_back(quint32(len));
        p += len;
        if (p == FileSize || isBoundary(p))
            break;
    }
    if (Mov.soundChain.empty() || p - from >= kMaxSoundChain || AbortRequested) {
        Mov.soundChain.clear();
        return 0;
    }
    ++Mov.soundChainsFound;
    Mov.soundChainTo = p;
    return p;
}

bool ThreadVideoRepair::SoundChainReaches(quint64 from, quint64 to)
{
    return SoundChainEnd(from, [&](quint64 p) { return p == to; }) == to;
}

bool ThreadVideoRepair::TrySoundConfiguration(quint64 from, quint64 to)
{
    if (!Mov.soundConfigGuessed || Mov.soundConfigAttempts >= kMaxConfigAttempts || to <= from || to - from > kMaxSoundChain)
        return false;
    ++Mov.soundConfigAttempts;
    const size_t n = size_t(qMin<quint64>(to - from, MediaReader::MaxSpan));
    if (n != to - from)
        return false;
    if (!SoundFrames.configureFromChain(InputStream.span(from, n), n, MoovSoundTimescale))
        return false;
    Mov.soundFramesParsed = true;
    Mov.soundConfigGuessed = false;
    Mov.soundChainFrom = ~quint64(0);
    Mov.soundChainsFound = Mov.soundChainsTried = 0;
    return true;
}

void ThreadVideoRepair::WriteSoundChain(quint64 from)
{
    quint64 p = from;
    for (quint32 len : Mov.soundChain) {
        WriteSoundLine(p, len);
        p += len;
    }
    Mov.ProgressBytes += p - from;
    ReportProgress(ulong(Mov.ProgressBytes));
}

template <typename Stretch, typename LogFrame> bool ThreadVideoRepair::WalkSoundStretch(LogFrame logFrame)
{
    MediaReader& r = InputStream;
    Mov.AudioRunStart = Cursor;
    Mov.AudioRunLength = 1;
    ++Cursor;
    while (Stretch::Within(Cursor, FileSize, InputFileSize) && !AbortRequested) {
        uchar c[8];
        r.readAt(Cursor, c, 8);
        if (Stretch::PictureStart(c))
            return true;
        if (ReadBE32(c) == kMoov) {
            // The atom's size field is no audio.
            Mov.AudioRunLength = Mov.AudioRunLength > 4 ? Mov.AudioRunLength - 4 : 0;
            return true;
        }
        if (Stretch::FrameStart(c)) {
            logFrame();
            Mov.AudioRunStart = Cursor;
            Mov.AudioRunLength = 0;
        } else if (Stretch::SkippedBlock(c)) {
            logFrame();
            Cursor += 16;
            Mov.AudioRunStart = Cursor;
            Mov.AudioRunLength = 0;
            continue;
        }
        ++Cursor;
        ++Mov.AudioRunLength;
        Lower(InputFileSize, 1);
    }
    return false;
}

bool ThreadVideoRepair::ProbeAud(quint64 from, quint64 end)
{
    MediaReader& r = InputStream;
    end = qMin<quint64>(end, FileSize);
    quint64 p = from;
    while (p < end && !AbortRequested) {
        const qint64 at = r.find(kAudUnit, 5, p, end);
        if (at < 0)
            return false;
        const uchar* f = r.span(quint64(at) + 6, 8);
        if (f[0] == 0 && IsAvcHeader(f[4]))
            return true;
        p = quint64(at) + 1;
    }
    return false;
}

void ThreadVideoRepair::LogDefaultVideoRun()
{
    Mov.ProgressBytes += Mov.RunLength;
    ReportProgress(ulong(Mov.ProgressBytes));
    WriteLogLine(LogDataLine(QStringLiteral("AVC(Vide)"), Mov.VideoRunStart, Mov.RunLength));
    NoteLoggedPicture(Mov.VideoRunStart, Mov.RunLength);
    Mov.VideoLogged = true;
    Mov.RunLength = 0;
}

void ThreadVideoRepair::LogDefaultSoundFrame()
{
    Mov.ProgressBytes += Mov.AudioRunLength;
    ReportProgress(ulong(Mov.ProgressBytes));
    if (Mov.AudioRunLength > 100 && Mov.VideoLogged)
        WriteSoundLine(Mov.AudioRunStart, Mov.AudioRunLength);
    Mov.AudioRunLength = 0;
}

bool ThreadVideoRepair::DefaultMovieHeader(quint64 at)
{
    MoovSize = SizeBefore(InputStream, at);
    if (!Mov.headerFound) {
        // The analysis counts its own walk off InputFileSize; the scan
        // goes on with what it had.
        const quint64 left = InputFileSize;
        Cursor = at + 8;
        Mov.headerFound = AnalyseMoov();
        InputFileSize = left;
    }
    Cursor = at;
    return at - 4 + MoovSize == FileSize;
}

bool ThreadVideoRepair::DefaultSoundBoundary(quint64 p)
{
    uchar f[8];
    InputStream.readAt(p, f, 8);
    if (std::memcmp(f, kAudUnit, 5) == 0 || (ReadBE32(f + 4) == kMoov && ReadBE32(f) >= 8))
        return true;
    const quint64 L = ReadBE32(f);
    return f[0] == 0 && IsAvcHeader(f[4]) && L != 0 && FitsWithin(p, 4 + L, FileSize);
}

bool ThreadVideoRepair::DefaultSoundStretch()
{
    if (Mov.VideoRunStart != 0 && Mov.VideoRunStart < Cursor && Mov.RunLength != 0) {
        LogDefaultVideoRun();
        Mov.VideoRunStart = 0;
    } else if (Mov.RunLength >= 1 && Mov.RunLength <= 499) {
        LogDefaultVideoRun();
    }
    Mov.RunLength = 0;
    Mov.UnitAudioFound = true;
    const bool stretchEnded = WalkSoundStretch<AudStretch>([this] { LogDefaultSoundFrame(); });
    // A frame that reaches the end of the file is logged as well.
    if (!AbortRequested && (stretchEnded || Cursor >= FileSize || InputFileSize == 0)) {
        if (!FitsWithin(Mov.AudioRunStart, Mov.AudioRunLength, FileSize))
            Mov.AudioRunLength = Mov.AudioRunStart < FileSize ? FileSize - Mov.AudioRunStart : 0;
        LogDefaultSoundFrame();
    }
    return stretchEnded;
}

bool ThreadVideoRepair::SeekDefaultDelimiter()
{
    MediaReader& r = InputStream;
    while (InputFileSize > 0 && Cursor + 1 < FileSize && !AbortRequested) {
        if (r.byteAt(Cursor + 1) == 0 && IsAudAt(r, Cursor + 1))
            break; // the step lands on it
        if (r.be32At(Cursor) == kMoov && r.be32At(Cursor + 8) == kMvhd) {
            const bool endsFile = DefaultMovieHeader(Cursor);
            Mov.headerFound = true;
            if (endsFile)
                return true;
            if (MoovSize >= 8 && Cursor - 4 + MoovSize < FileSize) {
                Cursor = Cursor - 4 + MoovSize - 1;
                break;
            }
        }
        ++Cursor;
        Lower(InputFileSize, 1);
    }
    return false;
}

void ThreadVideoRepair::ScanSamplesDefault()
{
    ConfigureSoundFrames();
    Mov.ProgressBytes = 0;
    SetProgressRange(ulong(quint32(FileSize)));
    if (LogSamplesFromOwnHeader())
        return;
    Mov.AudFound = ProbeAud(0, 3 * kMiB);
    if (!Mov.AudFound || AbortRequested) {
        if (!AbortRequested)
            ScanSamplesAvcAac();
        return;
    }
    MediaReader& r = InputStream;
    Mov.VideoRunStart = Mov.AudioRunStart = Mov.AudioRunLength = 0;
    Mov.ProgressBytes = Mov.RunLength = 0;
    Mov.VideoLogged = false;
    Mov.GpBlockSkipped = false;
    Cursor = 0;
    SetProgressRange(ulong(quint32(FileSize)));
    BeginPictureTimes();

    quint64 lastEnd = 0; // where the last unit or chain of frames ended
    while (Cursor < FileSize && !AbortRequested) {
        Mov.UnitAudioFound = Mov.UnitVideoFound = false;
        quint64 step = 0;
        uchar b[8];
        r.readAt(Cursor, b, 8);
        const quint32 R = ReadBE32(b);

        if (R == kMoov && r.be32At(Cursor + 8) == kMvhd) {
            if (DefaultMovieHeader(Cursor))
                break;
            // A header in front of the media data holds no samples.
            if (MoovSize >= 8 && Cursor - 4 + MoovSize < FileSize) {
                Cursor = Cursor - 4 + MoovSize;
                continue;
            }
        } else if (b[0] == 0x47 && b[1] == 0x50) {
            Cursor += 16;
            Mov.GpBlockSkipped = true;
        } else if (Mov.soundFramesParsed && Cursor == lastEnd && R != 2
                   && SoundChainEnd(Cursor, [this](quint64 p) { return DefaultSoundBoundary(p); }, true) != 0) {
            if (Mov.RunLength != 0)
                LogDefaultVideoRun();
            const quint64 end = Mov.soundChainTo;
            WriteSoundChain(Cursor);
            Cursor = lastEnd = end;
            continue;
        } else if (R == 2) {
            if (Mov.RunLength != 0)
                LogDefaultVideoRun();
            Mov.VideoRunStart = Cursor;
            Mov.RunLength = 6;
            Mov.UnitVideoFound = true;
            step = 6;
        } else if (b[0] == 0 && IsAvcHeader(b[4]) && R != 0 && FitsWithin(Cursor, 4 + quint64(R), FileSize)) {
            // A unit that runs past the end of the file is no unit.
            if (Mov.RunLength == 0)
                Mov.VideoRunStart = Cursor;
            Mov.UnitVideoFound = true;
            Mov.RunLength += 4 + quint64(R);
            step = 4 + quint64(R);
        } else if (!Mov.soundFramesParsed && AudStretch::FrameStart(b)) {
            if (!DefaultSoundStretch())
                break;
            continue; // the scan resumes where the stretch ended
        } else if (SeekDefaultDelimiter()) {
            break; // the movie header ends the file
        }

        if (Mov.UnitVideoFound) {
            Cursor += step;
            lastEnd = Cursor;
            Lower(InputFileSize, step - 4);
        } else {
            ++Cursor;
            Lower(InputFileSize, 1);
            if (Mov.GpBlockSkipped) {
                --Cursor;
                Mov.GpBlockSkipped = false;
            }
        }
    }
    // The last sample of the file is complete at its end.
    if (Mov.RunLength != 0 && !AbortRequested)
        LogDefaultVideoRun();
    EndPictureTimes();
}

namespace {

// The first offset in [from, to) from which AAC frames chain exactly to `to`
// (`data` holds those bytes), with the frames' lengths; `to` when there is
// none.
quint64 AacChainStart(AacFrames& aac, const uchar* data, quint64 from, quint64 to, std::vector<quint32>* lengths)
{
    quint64 fallback = to;
    std::vector<quint32> fallbackLengths;
    for (quint64 q = from; q < to && !AbortRequested; ++q) {
        const uchar* d = data + (q - from);
        if (!aac.mayBeginFrame(d, size_t(to - q)))
            continue;
        if (aac.chainEndsAt(d, size_t(to - q), lengths)) {
            // A data or fill element in front swallows any bytes, so a chain
            // that begins with one may begin inside the picture: a chain that
            // begins with a channel element is the better start.
            const uchar id = d[0] >> 5;
            if (id == 0 || id == 1 || id == 3)
                return q;
            if (fallback == to) {
                fallback = q;
                fallbackLengths = *lengths;
            }
            continue;
        }
    }
    *lengths = fallbackLengths;
    return fallback;
}

} // namespace

bool ThreadVideoRepair::ScanSamples3gp()
{
    Mov.VideoLogged = false;
    MediaReader& r = InputStream;
    BeginPictureTimes();
    Cursor = 0;
    Mov.ProgressBytes = 0;
    Mov.VideoRunStart = Mov.RunLength = 0;
    SetProgressRange(ulong(quint32(FileSize)));
    // The file's own tables, where they fit the file, list every picture
    // and sound frame, damaged ones included.
    if (LogSamplesFromOwnHeader())
        return true;
    // When the movie header names the codecs, only their codes are taken:
    // H.263 start codes occur inside MPEG-4 pictures, and the last bytes of
    // a picture look like speech frames often enough to cut real pictures
    // short when the sound is not speech at all.
    const bool mpeg4 = Mov.VideoStsdCopy.contains("mp4v");
    const bool h263 = Mov.VideoStsdCopy.contains("s263") || Mov.VideoStsdCopy.contains("h263");
    const bool vop = mpeg4 || !h263;
    const bool pictureH263 = h263 || !mpeg4;
    const bool speech = Mov.SoundStsdCopy.isEmpty() ? !HasSoundTrack && Mov.VideoStsdCopy.isEmpty()
                                                : Mov.SoundStsdCopy.contains("samr") || Mov.SoundStsdCopy.contains("sawb");
    const AmrFormat& amr = Mov.SoundStsdCopy.contains("sawb") ? kAmrWb : kAmrNb;
    // AAC frames at the end of a stretch belong to the sound when they chain
    // exactly up to the next picture (or the movie header): frames that
    // parse by chance inside a picture do not end there.
    AacFrames aac;
    const bool aacSound = !speech && aac.configureFromSampleDescription(Mov.SoundStsdCopy);
    const quint64 chunkFrames = Mov.pcmChunkFramesMax != 0 ? qMin<quint32>(Mov.pcmChunkFramesMax, 64) : 8;
    // 6,144 bits a channel, and encoders go a little beyond.
    const quint64 aacWindow = chunkFrames * 1536 * quint64(qMax(1, aac.channels()));
    std::vector<uchar> tail, picture;
    std::vector<quint32> frameLengths;
    quint64 mediaFrom = 0; // where the media data begins, while no picture was seen

    while (Cursor < FileSize && !AbortRequested) {
        uchar t[8];
        r.readAt(Cursor, t, 8);
        const quint32 w = ReadBE32(t);
        if (w == kFree || w == kWide || w == kPict || w == kMeta || w == kMeco || w == kUuid || w == kPdin
            || w == kFtyp) {
            Cursor += qMax<quint32>(1, SizeBefore(r, Cursor));
            continue;
        }
        if (w == kMdat) {
            Cursor += SizeBefore(r, Cursor) == 1 ? 11 : 4;
            if (!Mov.VideoLogged)
                mediaFrom = Cursor + (SizeBefore(r, Cursor - 4) == 1 ? 1 : 0);
            continue;
        }
        if (w == kMoov)
            break;
        // The headers in front of a VOP (sequence, object, layer, group of
        // VOPs) begin its sample.
        const bool header = vop && IsVopHeaderStart(r, Cursor);
        if (!header && !IsPictureStart(t, vop, pictureH263)) {
            ++Cursor;
            continue;
        }
        bool pictureSeen = !header;
        // Sound in front of the first picture, when it chains up to it: from
        // the start of the media data, or (behind damage) from where it
        // begins.
        if (aacSound && !Mov.VideoLogged && Cursor > 0) {
            quint64 from = mediaFrom != 0 && Cursor > mediaFrom && Cursor - mediaFrom <= aacWindow
                               ? mediaFrom
                               : Cursor - qMin<quint64>(Cursor, aacWindow);
            tail.resize(size_t(Cursor - from));
            r.readAt(from, tail.data(), tail.size());
            quint64 at = from;
            if (!aac.chainEndsAt(tail.data(), tail.size(), &frameLengths))
                at = AacChainStart(aac, tail.data(), from, Cursor, &frameLengths);
            for (quint32 length : frameLengths) {
                if (at >= Cursor)
                    break;
                WriteSoundLine(at, length);
                at += length;
            }
        }
        if (speech && !Mov.VideoLogged && Cursor > 0) {
            const quint64 from = mediaFrom != 0 && Cursor > mediaFrom && Cursor - mediaFrom <= kMaxSpeechChain
                                     ? mediaFrom
                                     : Cursor - qMin<quint64>(Cursor, kMaxSpeechChain);
            tail.resize(size_t(Cursor - from));
            r.readAt(from, tail.data(), tail.size());
            quint64 at = AmrChainStart(amr, tail.data(), from, Cursor, &frameLengths);
            for (quint32 length : frameLengths) {
                WriteSoundLine(at, length);
                at += length;
            }
        }
        mediaFrom = 0;
        Mov.VideoRunStart = Cursor;
        Mov.RunLength = 1;
        ++Cursor;
        bool atMoov = false;
        while (Cursor < FileSize && !AbortRequested) {
            const uchar* c = r.span(Cursor, 8);
            const bool picture = IsPictureStart(c, vop, pictureH263);
            const bool moovHere = ReadBE32(c) == kMoov && ReadBE32(c + 4) != 0;
            const bool vopHeader = vop && c[0] == 0 && c[1] == 0 && c[2] == 1 && IsVopHeaderStart(r, Cursor);
            if (vopHeader || picture) {
                if (pictureSeen)
                    break;
                pictureSeen = !vopHeader;
            }
            // The media data ends at the movie header; its size field is no picture.
            if (moovHere) {
                Cursor -= 4;
                Mov.RunLength = Mov.RunLength > 4 ? Mov.RunLength - 4 : 0;
                atMoov = true;
                break;
            }
            ++Cursor;
            ++Mov.RunLength;
        }
        if (AbortRequested)
            break;
        const quint64 P = Cursor;
        quint64 soundAt = P;
        if (aacSound && Mov.RunLength > 1) {
            const quint64 from = P - qMin<quint64>(Mov.RunLength - 1, aacWindow);
            tail.resize(size_t(P - from));
            r.readAt(from, tail.data(), tail.size());
            soundAt = AacChainStart(aac, tail.data(), from, P, &frameLengths);
            Mov.RunLength -= P - soundAt;
            Cursor = soundAt;
        }
        // Speech frames that chain up to the next picture (or the movie
        // header) end the picture where they begin.
        if (speech && Mov.RunLength > kMinPicture) {
            quint64 from = P - qMin<quint64>(Mov.RunLength - kMinPicture, kMaxSpeechChain);
            // An H.263 picture's macroblocks say where its data ends: the
            // frames begin behind it, not where the picture's last bytes
            // happen to read as one.
            if (pictureH263 && Mov.RunLength <= kMaxParsedPicture) {
                picture.resize(size_t(Mov.RunLength));
                r.readAt(Mov.VideoRunStart, picture.data(), picture.size());
                const quint64 end = movh263::PictureEnd(picture.data(), picture.size());
                if (end != 0)
                    from = qMax(from, Mov.VideoRunStart + end);
            }
            tail.resize(size_t(P - from));
            r.readAt(from, tail.data(), tail.size());
            soundAt = AmrChainStart(amr, tail.data(), from, P, &frameLengths);
            Mov.RunLength -= P - soundAt;
            Cursor = soundAt;
        }
        if (Mov.RunLength != 0) {
            Mov.ProgressBytes += Mov.RunLength;
            ReportProgress(ulong(Cursor));
            WriteLogLine(LogDataLine(QStringLiteral("AVC(Vide)"), Mov.VideoRunStart, Mov.RunLength));
            NoteLoggedPicture(Mov.VideoRunStart, Mov.RunLength);
            Mov.VideoLogged = true;
        }
        Mov.VideoRunStart = Mov.RunLength = 0;
        if (soundAt < P && Mov.VideoLogged) {
            quint64 at = soundAt;
            for (quint32 length : frameLengths) {
                WriteSoundLine(at, length);
                at += length;
            }
        }
        Cursor = P;
        if (atMoov)
            break;
    }
    // Pictures of this scanner's kinds were found: the file is not scanned
    // a second time as H.264, which would add its own lines for the same
    // bytes.
    const bool found = Mov.VideoLogged;
    EndPictureTimes();
    return found;
}

// ---------------------------------------------------------------- AVC/AAC scanner

void ThreadVideoRepair::WriteVideoLine()
{
    Mov.ProgressBytes += Mov.RunLength;
    ReportProgress(ulong(Mov.ProgressBytes));
    WriteLogLine(LogDataLine(QStringLiteral("AVC(Vide)"), Mov.VideoRunStart, Mov.RunLength));
    NoteLoggedPicture(Mov.VideoRunStart, Mov.RunLength);
    Mov.VideoLogged = true;
    Mov.RunLength = 0;
    Mov.VideoRunStart = 0;
    Mov.runHasSlice = false;
}

void ThreadVideoRepair::WriteSoundLine(quint64 offset, quint64 length)
{
    WriteLogLine(LogDataLine(QStringLiteral("AAC(soun)"), offset, length));
}

void ThreadVideoRepair::LogPendingVideoRun()
{
    if (Mov.RunLength != 0 && Mov.runHasSlice && !AbortRequested)
        WriteVideoLine();
}

void ThreadVideoRepair::AddUnitToRun(quint64 offset, quint64 length, uchar header, uchar firstSliceByte)
{
    // A run is one access unit: parameter sets, SEI and delimiters join the
    // slice that follows them; behind a slice, they or a slice whose first
    // macroblock is 0 begin the next picture.
    const bool slice = IsSliceHeader(header);
    const bool begins = slice ? (firstSliceByte & 0x80) != 0 : BeginsAccessUnit(header);
    if (begins && Mov.runHasSlice && Mov.RunLength != 0)
        WriteVideoLine();
    if (Mov.RunLength == 0)
        Mov.VideoRunStart = offset;
    Mov.RunLength += 4 + length;
    if (slice) {
        Mov.runHasSlice = true;
        if (Mov.RunLength > 500)
            WriteVideoLine();
    }
}

bool ThreadVideoRepair::ProbeCameraSei(quint64 start)
{
    const quint64 end = 2 * kMiB;
    const qint64 at = start < end ? InputStream.find(kCameraSeiUnit, sizeof kCameraSeiUnit, start, end) : -1;
    if (at < 0 || AbortRequested) {
        Cursor = end;
        return false;
    }
    Mov.CameraSeiOffset = quint64(at);
    Cursor = Mov.CameraSeiOffset;
    ScanSamplesAvcAacAlt();
    return true;
}

void ThreadVideoRepair::ScanSamplesAvcAac()
{
    Mov.VideoRunStart = 0;
    Mov.ProgressBytes = 0;
    Mov.RunLength = 0;
    Mov.VideoLogged = false;
    Mov.runHasSlice = false;
    std::memset(Mov.lastUnitBytes, 0, sizeof Mov.lastUnitBytes);
    ConfigureSoundFrames();
    if (PcmSound) {
        Mov.loggedPictures.clear();
        Mov.loggedPicturesComplete = true;
        ScanPcmBranch();
        Mov.collectLoggedPictures = false;
        TimesFromOwnHeader();
    } else {
        BeginPictureTimes();
        ScanAacBranch();
        EndPictureTimes();
    }
}

// What ScanAacBranch's steps share: where the last accepted unit ended,
// where the last audio run ended at a picture, the unit a chain of frames
// ended at, and the length of the unit taken at Cursor.
struct ThreadVideoRepair::AacScan {
    quint64 boundary = 0;
    quint64 soundEnd = 0;
    quint64 verifiedUnit = ~quint64(0);
    quint64 unitLength = 0;
};

quint64 ThreadVideoRepair::AacUnitEnd(quint64 p, const uchar* b) const
{
    const quint64 L = ReadBE32(b);
    if (L == 0 || !FitsWithin(p, 4 + L, FileSize))
        return 0;
    return p + 4 + L;
}

bool ThreadVideoRepair::AacGoodFollower(quint64 at)
{
    if (at >= FileSize)
        return at == FileSize;
    uchar f[8];
    InputStream.readAt(at, f, 8);
    if (f[0] == 0 && IsAvcHeader(f[4]))
        return true;
    if (!Mov.soundFramesParsed && f[0] != 0 && AacFrameStart(f[0], f[1], f[2]))
        return true;
    return ReadBE32(f + 4) == kMoov && ReadBE32(f) >= 8;
}

bool ThreadVideoRepair::AacPictureBeforeSound(quint64 p, const uchar* b, quint64 end)
{
    if (!IsSliceHeader(b[4]) || !(b[5] & 0x80) || end - p > kMaxLooseUnit || end >= FileSize)
        return false;
    const uchar f0 = InputStream.byteAt(end);
    return f0 == 0x00 || f0 == 0x01 || f0 == 0x20 || f0 == 0x21 || f0 == 0xDE || f0 == 0xDF;
}

bool ThreadVideoRepair::AacSoundBoundary(quint64 p)
{
    MediaReader& r = InputStream;
    uchar f[8];
    r.readAt(p, f, 8);
    if (ReadBE32(f + 4) == kMoov && ReadBE32(f) >= 8)
        return true;
    if (f[0] != 0 || !IsAvcHeader(f[4]))
        return false;
    const quint64 end = AacUnitEnd(p, f);
    if (end == 0)
        return false;
    if (end >= FileSize)
        return end == FileSize;
    uchar g[8];
    r.readAt(end, g, 8);
    if ((g[0] == 0 && IsAvcHeader(g[4]) && AacUnitEnd(end, g) != 0) || (ReadBE32(g + 4) == kMoov && ReadBE32(g) >= 8))
        return true;
    const size_t avail = size_t(qMin<quint64>(AacFrames::MaxFrameSize, FileSize - end));
    return SoundFrames.frameLengthAt(end, r.span(end, avail), avail) != 0;
}

bool ThreadVideoRepair::AacSoundFollows(quint64 at)
{
    if (at != Mov.soundChainFrom)
        ++Mov.soundChainsTried; // behind a unit: a place where frames are expected
    return SoundChainEnd(at, [this](quint64 p) { return AacSoundBoundary(p); }) != 0;
}

bool ThreadVideoRepair::AacMovieHeader()
{
    if (InputStream.be32At(Cursor + 8) != kMvhd)
        return false;
    MoovSize = SizeBefore(InputStream, Cursor);
    if (!Mov.headerFound) {
        const quint64 keep = Cursor;
        Cursor += 8;
        Mov.headerFound = AnalyseMoov();
        Cursor = keep;
    }
    const quint64 atomStart = Cursor - 4;
    if (atomStart + MoovSize == FileSize)
        return true;
    // A header in front of the media data holds no samples.
    if (MoovSize >= 8 && atomStart + MoovSize < FileSize)
        Cursor = atomStart + MoovSize - 1;
    return false;
}

bool ThreadVideoRepair::AacUnit(AacScan& s, const uchar* b)
{
    const quint64 end = AacUnitEnd(Cursor, b);
    // A slice right behind an accepted unit is the next picture even
    // when the sound frame behind it is not one the table knows.
    const bool chained = Cursor == s.boundary && IsSliceHeader(b[4]) && end != 0 && end - Cursor <= kMaxChainedUnit;
    if (end == 0
        || !(chained || Cursor == s.verifiedUnit || AacGoodFollower(end)
             || (Mov.soundFramesParsed && AacSoundFollows(end))
             || (!Mov.soundFramesParsed && Cursor == s.soundEnd && AacPictureBeforeSound(Cursor, b, end))))
        return false;
    s.boundary = end;
    Mov.UnitVideoFound = true;
    s.unitLength = end - Cursor - 4;
    AddUnitToRun(Cursor, s.unitLength, b[4], b[5]);
    return true;
}

quint64 ThreadVideoRepair::AacChainByGuess()
{
    MediaReader& r = InputStream;
    const quint64 limit = qMin<quint64>(FileSize, Cursor + 256 * 1024);
    for (quint64 q = Cursor + 1; q < limit && !AbortRequested; ++q) {
        if (r.byteAt(q) == 0 && AacGoodFollower(q) && FitsWithin(q, 8, FileSize)) {
            uchar f[8];
            r.readAt(q, f, 8);
            if (f[0] == 0 && IsAvcHeader(f[4]) && AacUnitEnd(q, f) != 0 && AacGoodFollower(AacUnitEnd(q, f))) {
                if (TrySoundConfiguration(Cursor, q))
                    return SoundChainEnd(Cursor, [this](quint64 p) { return AacSoundBoundary(p); });
                break;
            }
        }
    }
    return 0;
}

bool ThreadVideoRepair::AacSoundChain(AacScan& s)
{
    quint64 end = SoundChainEnd(Cursor, [this](quint64 p) { return AacSoundBoundary(p); }, Cursor == s.boundary);
    if (end == 0 && !Mov.soundFramesParsed) {
        // No configuration yet: the stretch up to the next unit tells which
        // of the common ones this is.
        end = AacChainByGuess();
    }
    if (end == 0)
        return false;
    if (Mov.RunLength != 0)
        WriteVideoLine();
    WriteSoundChain(Cursor);
    Cursor = end;
    s.boundary = s.soundEnd = end;
    s.verifiedUnit = end;
    Mov.UnitAudioFound = true;
    return true;
}

bool ThreadVideoRepair::AacLooseFrames(AacScan& s)
{
    MediaReader& r = InputStream;
    if (Mov.VideoRunStart != 0 && Mov.RunLength != 0)
        WriteVideoLine();
    Mov.AudioRunStart = Cursor;
    ++Cursor;
    Mov.AudioRunLength = 1;
    Mov.UnitAudioFound = true;
    bool runEnded = false;
    bool ended = false;
    while (Cursor < FileSize && !AbortRequested) {
        uchar c[8];
        r.readAt(Cursor, c, 8);
        if (c[0] == 0 && IsAvcHeader(c[4])) {
            const quint64 end = AacUnitEnd(Cursor, c);
            if (end != 0 && (AacGoodFollower(end) || AacPictureBeforeSound(Cursor, c, end))) {
                runEnded = true;
                s.soundEnd = Cursor;
                break;
            }
        } else if (c[0] != 0 && AacFrameStart(c[0], c[1], c[2])) {
            runEnded = true;
            break;
        }
        if (ReadBE32(c) == kMoov) {
            // The atom's size field is no audio.
            Mov.AudioRunLength = Mov.AudioRunLength > 4 ? Mov.AudioRunLength - 4 : 0;
            runEnded = true;
            ended = true;
            break;
        }
        ++Cursor;
        ++Mov.AudioRunLength;
        Lower(InputFileSize, 1);
    }
    if (runEnded) {
        Mov.ProgressBytes += Mov.AudioRunLength;
        ReportProgress(ulong(Mov.ProgressBytes));
        if (Mov.VideoLogged && Mov.AudioRunLength >= MoovSoundSampleSize && Mov.AudioRunLength > 0)
            WriteSoundLine(Mov.AudioRunStart, Mov.AudioRunLength);
    }
    return ended;
}

void ThreadVideoRepair::ScanAacBranch()
{
    if (ProbeCameraSei(0))
        return;
    Cursor = 0;
    SetProgressRange(ulong(quint32(FileSize)));
    MediaReader& r = InputStream;

    AacScan s;
    while (Cursor < FileSize && !AbortRequested) {
        Mov.UnitAudioFound = Mov.UnitVideoFound = false;
        s.unitLength = 0;
        uchar b[8];
        r.readAt(Cursor, b, 8);
        const quint32 w = ReadBE32(b);

        if (IsSkippedAtom(w)) {
            const quint32 size = SizeBefore(r, Cursor);
            if (w == kFtyp) {
                // The size leads to the atom after the file type: forward only.
                const quint64 next = Cursor >= 4 ? Cursor - 4 + size : 0;
                if (next > Cursor)
                    Cursor = next;
            } else {
                Cursor += size;
            }
        } else if (w == kMdat) {
            // entered: the byte step moves into the media data
        } else if (w == kMoov || w == kMvhd) {
            if (AacMovieHeader())
                break;
        } else if (b[0] == 0x47) {
            if (b[1] == 0x50) {
                Cursor += 16;
                Mov.GpBlockSkipped = true;
            }
        } else if (b[0] == 0 && IsAvcHeader(b[4]) && AacUnit(s, b)) {
            // the unit joins the pending picture
        } else if ((Mov.soundFramesParsed || (Cursor == s.boundary && s.boundary != 0 && Mov.soundConfigGuessed))
                   && AacSoundChain(s)) {
            // the frames are logged; the scan resumes at the unit behind them
        } else if (!Mov.soundFramesParsed && b[0] != 0 && AacFrameStart(b[0], b[1], b[2])) {
            if (AacLooseFrames(s))
                break;
        }

        if (Mov.UnitVideoFound) {
            Cursor += s.unitLength + 4;
            Lower(InputFileSize, s.unitLength);
        } else if (Mov.UnitAudioFound) {
            // resume where the audio run ended: the next frame or unit begins there
        } else {
            ++Cursor;
            Lower(InputFileSize, 1);
            if (Mov.GpBlockSkipped) {
                --Cursor;
                Mov.GpBlockSkipped = false;
            }
        }
    }
    LogPendingVideoRun();
}

void ThreadVideoRepair::ScanSamplesAvcAacAlt()
{
    MediaReader& r = InputStream;
    Mov.UnitAudioFound = Mov.UnitVideoFound = false;
    Mov.ProgressBytes = 0;
    Cursor = Mov.CameraSeiOffset;
    Mov.VideoRunStart = Cursor;
    Mov.RunLength = 4 + quint64(r.be32At(Cursor));
    Mov.runHasSlice = true; // every sample here is everything from one SEI to the next
    Cursor += Mov.RunLength;

    auto writeVideo = [&]() {
        WriteLogLine(LogDataLine(QStringLiteral("AVC(Vide)"), Mov.VideoRunStart, Mov.RunLength));
        Mov.VideoLogged = true;
        Mov.RunLength = 0;
        Mov.VideoRunStart = 0;
    };
    auto logFrame = [&]() {
        Mov.ProgressBytes += Mov.AudioRunLength;
        ReportProgress(ulong(Mov.ProgressBytes));
        if (Mov.AudioRunLength > 100)
            WriteSoundLine(Mov.AudioRunStart, Mov.AudioRunLength);
    };

    // A chain of AAC frames ends at the next picture's SEI unit, at another
    // unit or at the movie header.
    auto soundBoundary = [&](quint64 p) -> bool {
        uchar f[8];
        r.readAt(p, f, 8);
        if (std::memcmp(f, kCameraSeiUnit, 8) == 0 || (ReadBE32(f + 4) == kMoov && ReadBE32(f) >= 8))
            return true;
        const quint64 L = ReadBE32(f);
        return f[0] == 0 && IsAvcHeader(f[4]) && L != 0 && FitsWithin(p, 4 + L, FileSize);
    };
    quint64 lastEnd = Cursor; // where the last unit or chain of frames ended

    while (Cursor < FileSize && !AbortRequested) {
        uchar b[8];
        r.readAt(Cursor, b, 8);
        quint64 step = 0;
        quint64 unitLength = 0;
        if (Mov.soundFramesParsed && Cursor == lastEnd && std::memcmp(b, kCameraSeiUnit, 8) != 0
            && SoundChainEnd(Cursor, soundBoundary, true) != 0) {
            if (Mov.RunLength != 0)
                writeVideo();
            const quint64 end = Mov.soundChainTo;
            WriteSoundChain(Cursor);
            Cursor = lastEnd = end;
            continue;
        }
        if (std::memcmp(b, kCameraSeiUnit, 8) == 0) {
            if (Mov.VideoRunStart != 0 && Mov.RunLength != 0)
                writeVideo();
            Mov.VideoRunStart = Cursor;
            Mov.RunLength = 0;
        }
        if (b[0] == 0 && IsAvcHeader(b[4]) && ReadBE32(b) != 0) {
            Mov.UnitVideoFound = true;
            unitLength = ReadBE32(b);
            if (!FitsWithin(Cursor, 4 + unitLength, FileSize))
                unitLength = FileSize - Cursor >= 4 ? FileSize - Cursor - 4 : 0; // runs to the end of the file
            Mov.RunLength += 4 + unitLength;
            step = 4 + unitLength;
        } else if (!Mov.soundFramesParsed && CameraSeiStretch::FrameStart(b)) {
            if (Mov.VideoRunStart != 0 && Mov.VideoRunStart < Cursor && Mov.RunLength != 0)
                writeVideo();
            else if (Mov.RunLength >= 1 && Mov.RunLength <= 499)
                writeVideo();
            Mov.UnitAudioFound = true;
            if (WalkSoundStretch<CameraSeiStretch>(logFrame))
                logFrame();
            step = 0;
        } else if (!Mov.UnitVideoFound && InputFileSize > 0) {
            while (!AbortRequested && InputFileSize > 0 && Cursor + 1 < FileSize) {
                if (std::memcmp(r.span(Cursor + 1, 8), kCameraSeiUnit, 8) == 0)
                    break; // the step lands on it
                if (r.be32At(Cursor) == kMoov && r.be32At(Cursor + 8) == kMvhd) {
                    MoovSize = SizeBefore(r, Cursor);
                    if (!Mov.headerFound) {
                        const quint64 keep = Cursor;
                        Cursor += 8;
                        AnalyseMoov();
                        Cursor = keep;
                    }
                    Mov.headerFound = true;
                    // The movie header holds no samples: step over it.
                    const quint64 atomStart = Cursor - 4;
                    if (MoovSize >= 8 && FitsWithin(atomStart, MoovSize, FileSize)) {
                        Cursor = atomStart + MoovSize - 1;
                        break;
                    }
                }
                ++Cursor;
                Lower(InputFileSize, 1);
            }
        }

        if (Mov.UnitVideoFound || Mov.UnitAudioFound) {
            Cursor += step;
            if (Mov.UnitVideoFound)
                lastEnd = Cursor;
            Lower(InputFileSize, unitLength);
        } else {
            ++Cursor;
            Lower(InputFileSize, 1);
        }
        Mov.UnitVideoFound = Mov.UnitAudioFound = false;
    }
    if (Mov.RunLength != 0 && !AbortRequested)
        writeVideo();
}
