// QuickTime/MP4 family: the scanners for PCM sound (delimited, in chunks,
// beside the camera's layout) and for JPEG pictures.
#include "engine/ByteHelpers.h"
#include "engine/MovCodes.h"
#include "engine/MovAvc.h"
#include "engine/MovShared.h"
#include "engine/ThreadVideoRepair.h"

#include <cstring>

using namespace movcodes;
using namespace movshared;
using namespace movavc;

namespace {

bool IsFiller(const uchar* b)
{
    static const uchar kkad[8] = {0x00, 0x00, 0x00, 0xB8, 0x6B, 0x6B, 0x61, 0x64};
    return (b[0] == 0x00 && b[1] == 0x1C && b[2] == 0x01 && b[3] == 0x00)
        || (b[0] == 0x00 && b[1] == 0x08 && b[2] == 0x01 && b[3] == 0x00) || std::memcmp(b, kkad, 8) == 0;
}

quint32 Gcd(quint32 a, quint32 b)
{
    while (b != 0) {
        const quint32 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Whether 16-bit PCM (`channels` interleaved) changes from sample to sample
// less than it swings, as sound does; coded pictures read as noise, which
// does not.
bool LooksLikePcm16(MediaReader& r, quint64 at, quint64 n, bool littleEndian, quint32 channels)
{
    auto sample = [&](quint64 i) {
        const quint16 v = littleEndian ? r.le16At(at + 2 * i) : r.be16At(at + 2 * i);
        return int(qint16(v));
    };
    quint64 swing = 0, change = 0;
    for (quint64 i = channels; i < n / 2; ++i) {
        swing += quint64(qAbs(sample(i)));
        change += quint64(qAbs(sample(i) - sample(i - channels)));
    }
    return change <= swing;
}

bool IsJpegFrameStart(const uchar* b)
{
    return b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF && (b[3] == 0xDB || b[3] == 0xE0 || b[3] == 0xE1);
}

} // namespace

void ThreadVideoRepair::LogPcmVideoRun()
{
    Mov.ProgressBytes += Mov.RunLength;
    ReportProgress(ulong(Mov.ProgressBytes));
    WriteLogLine(LogDataLine(QStringLiteral("AVC(Vide)"), Mov.VideoRunStart, Mov.RunLength));
    Mov.VideoLogged = true;
    Mov.RunLength = 0;
}

void ThreadVideoRepair::EndPcmRun()
{
    Mov.ProgressBytes += Mov.PcmRunLength;
    ReportProgress(ulong(Mov.ProgressBytes));
    if (Mov.PcmRunLength > 100)
        WriteSoundLine(Mov.PcmRunStart, Mov.PcmRunLength);
    Mov.PcmRunLength = 0;
}

quint64 ThreadVideoRepair::NextPcmPicture(quint64 from, quint64 end)
{
    MediaReader& r = InputStream;
    quint64 p = from + 1;
    while (p < end && !AbortRequested) {
        const qint64 at = r.find(kAudUnit, 5, p, end);
        if (at < 0)
            break;
        const uchar* f = r.span(quint64(at) + 6, 8);
        if (f[0] == 0 && IsAvcHeader(f[4]))
            return quint64(at);
        p = quint64(at) + 1;
    }
    return end;
}

void ThreadVideoRepair::PcmDelimitedPicture()
{
    MediaReader& r = InputStream;
    if (Mov.RunLength != 0)
        LogPcmVideoRun();
    Mov.VideoRunStart = Cursor;
    Mov.RunLength = 6;
    Cursor += 6;
    while (Cursor < FileSize && !AbortRequested) {
        uchar c[8];
        r.readAt(Cursor, c, 8);
        if (std::memcmp(c, kAudUnit, 5) == 0) {
            LogPcmVideoRun();
            Mov.VideoRunStart = Cursor;
            Mov.RunLength = 6;
            Cursor += 6;
            continue;
        }
        const quint64 L = ReadBE32(c);
        // A unit that runs past the end of the file ends the stretch.
        if (c[0] == 0 && IsAvcHeader(c[4]) && L != 0 && FitsWithin(Cursor, 4 + L, FileSize)) {
            Mov.RunLength += 4 + L;
            Cursor += 4 + L;
            continue;
        }
        break; // the sample stays pending
    }
}

void ThreadVideoRepair::PcmZeroRun()
{
    MediaReader& r = InputStream;
    if (Mov.RunLength != 0)
        LogPcmVideoRun();
    Mov.ZeroRunStart = Cursor;
    Mov.ZeroRunLength = 0;
    while (Cursor < FileSize && !AbortRequested && r.be32At(Cursor) == 0 && !IsAudAt(r, Cursor)
           && Mov.ZeroRunLength < 0xFFFFFFFFu) {
        ++Cursor;
        ++Mov.ZeroRunLength;
    }
    if (IsFiller(r.span(Cursor, 8))) {
        Cursor += 1024;
    } else if (Mov.ZeroRunLength != 0 && !AbortRequested) {
        WriteLogLine(LogDataLine(QStringLiteral("Zero(Zero)"), Mov.ZeroRunStart, Mov.ZeroRunLength));
    }
}

void ThreadVideoRepair::PcmSoundRun()
{
    MediaReader& r = InputStream;
    // PCM sound, at least 90,000 bytes of it unless the next picture
    // begins sooner: a sound chunk of a few KiB must not swallow the
    // pictures behind it.
    Mov.PcmRunStart = Cursor;
    const quint64 jump = NextPcmPicture(Cursor, qMin<quint64>(Cursor + 90000, FileSize));
    Mov.PcmRunLength = jump - Cursor;
    Cursor = jump;
    while (Cursor < FileSize && !AbortRequested) {
        const uchar c0 = r.byteAt(Cursor);
        if (c0 == 0 || c0 == 'm') {
            const uchar* c = r.span(Cursor, 8);
            if (IsFiller(c)) {
                EndPcmRun();
                Cursor += 1024;
                return;
            }
            static const uchar kZeros[8] = {0, 0, 0, 0, 0, 0, 0, 0};
            if (std::memcmp(c, kAudUnit, 5) == 0 || std::memcmp(c, kZeros, 8) == 0) {
                EndPcmRun();
                return;
            }
            if (ReadBE32(c) == kMoov) {
                Mov.PcmRunLength = Mov.PcmRunLength > 4 ? Mov.PcmRunLength - 4 : 0;
                EndPcmRun();
                const quint64 next = Cursor - 4 + SizeBefore(r, Cursor);
                Cursor = next > Cursor ? next : Cursor + 1;
                return;
            }
        }
        ++Cursor;
        ++Mov.PcmRunLength;
    }
    // A run that reaches the end of the file is logged as well.
    if (!AbortRequested)
        EndPcmRun();
}

void ThreadVideoRepair::ScanSamplesPcm()
{
    Mov.ProgressBytes = 0;
    SetProgressRange(ulong(quint32(FileSize)));
    if (LogSamplesFromOwnHeader())
        return;
    Mov.AudFound = ProbeAud(4, 2 * kMiB);
    Mov.PcmRunLength = 0;
    if (!Mov.AudFound || AbortRequested) {
        if (!AbortRequested)
            ScanSamplesAvcAac();
        return;
    }
    MediaReader& r = InputStream;
    Mov.VideoRunStart = 0;
    Mov.ProgressBytes = Mov.RunLength = 0;
    Mov.VideoLogged = false;
    Cursor = 0;
    SetProgressRange(ulong(quint32(FileSize)));

    while (Cursor < FileSize && !AbortRequested) {
        uchar b[8];
        r.readAt(Cursor, b, 8);
        const quint32 w = ReadBE32(b);
        if (IsSkippedAtom(w)) {
            Cursor += qMax<quint32>(1, SizeBefore(r, Cursor));
        } else if (w == kMdat) {
            Cursor += SizeBefore(r, Cursor) == 1 ? 12 : 4;
        } else if (IsFiller(b)) {
            Cursor += 1024;
        } else if (std::memcmp(b, kAudUnit, 5) == 0) {
            PcmDelimitedPicture();
        } else if (w == 0) {
            PcmZeroRun();
        } else if (Mov.VideoLogged || Mov.RunLength != 0) {
            // A picture still pending counts as one: the sound chunk right
            // behind the first picture is sound too.
            PcmSoundRun();
        } else {
            // Sound before the first picture is passed over.
            Cursor = r.find(kAudUnit, 5, Cursor + 1, qMin<quint64>(Cursor + 90000, FileSize)) >= 0
                         ? quint64(r.find(kAudUnit, 5, Cursor + 1, qMin<quint64>(Cursor + 90000, FileSize)))
                         : Cursor + 90000;
        }
    }
    if (Mov.RunLength != 0 && !AbortRequested)
        LogPcmVideoRun();
}

void ThreadVideoRepair::ScanSamplesJpeg()
{
    Mov.ProgressBytes = 0;
    SetProgressRange(ulong(quint32(FileSize)));
    if (LogSamplesFromOwnHeader())
        return;
    MediaReader& r = InputStream;
    Mov.JpegSkip = 5000;
    Mov.JpegFrameCount = 0;
    Cursor = 0;
    Mov.JpegStart = Mov.JpegLength = 0;
    const quint64 cap = 1073741824ull;
    SetProgressRange(ulong(FileSize >= cap ? cap : FileSize));
    const quint64 end = qMin<quint64>(InputFileSize, FileSize);

    // PCM sound lies between a picture's end and the next picture's start.
    quint64 soundFrom = 0;
    const quint64 frameBytes = Mov.pcmBytesPerFrame != 0 ? Mov.pcmBytesPerFrame : 4;
    auto logSound = [&](quint64 to) {
        if (PcmSound && soundFrom != 0 && to > soundFrom) {
            const quint64 length = (qMin(to, FileSize) - soundFrom) / frameBytes * frameBytes;
            if (length != 0)
                WriteSoundLine(soundFrom, length);
        }
        soundFrom = 0;
    };
    auto logFrame = [&]() {
        if (!FitsWithin(Mov.JpegStart, Mov.JpegLength, FileSize))
            Mov.JpegLength = FileSize - Mov.JpegStart;
        ReportProgress(ulong(qMin<quint64>(Cursor + Mov.JpegStart, 0xFFFFFFFFull)));
        if (Mov.JpegLength != 0)
            WriteLogLine(LogDataLine(QStringLiteral("AVC(Vide)"), Mov.JpegStart, Mov.JpegLength));
        Mov.JpegStart = Mov.JpegLength = 0;
    };

    while (Cursor < end && !AbortRequested) {
        uchar t[4];
        r.readAt(Cursor, t, 4);
        const quint32 w = ReadBE32(t);
        if (w == kUdta || w == kMoov || w == kFtyp || w == kTkhd) {
            if (Cursor >= 4)
                logSound(Cursor - 4); // the atom's size field is no sound
            MoovSize = SizeBefore(r, Cursor);
            Cursor += quint64(MoovSize) + 5;
            continue;
        }
        if (IsJpegFrameStart(t)) {
            logSound(Cursor);
            Mov.JpegStart = Cursor;
            ++Mov.JpegFrameCount;
            if (Mov.JpegFrameCount == 3)
                Mov.JpegSkip = quint32(quint64(Mov.JpegSkip) * 88 / 100);
            Cursor += Mov.JpegSkip;
            Mov.JpegLength += Mov.JpegSkip;
            bool done = false;
            while (Cursor < end && !AbortRequested) {
                const uchar* c = r.span(Cursor, 4);
                if (c[0] == 0xFF && c[1] == 0xD9) {
                    Mov.JpegLength += 2;
                    if (Mov.JpegFrameCount == 2)
                        Mov.JpegSkip = quint32(qMin<quint64>(Mov.JpegLength, 0xFFFFFFFFull));
                    soundFrom = Mov.JpegStart + Mov.JpegLength;
                    logFrame();
                    done = true;
                    break;
                }
                if (IsJpegFrameStart(c)) {
                    if (Mov.JpegFrameCount == 2)
                        Mov.JpegSkip = quint32(qMin<quint64>(Mov.JpegLength, 0xFFFFFFFFull));
                    logFrame();
                    Cursor -= 2;
                    done = true;
                    break;
                }
                ++Mov.JpegLength;
                ++Cursor;
            }
            // A frame cut off by the end of the file is kept up to the end.
            if (!done && !AbortRequested && Mov.JpegStart < FileSize)
                logFrame();
        }
        ++Cursor;
    }
    // Sound that runs to the end of the file.
    if (!AbortRequested && Cursor >= end)
        logSound(end);
}

namespace {

// Whether the movie header begins at (or right behind the size field at) f.
bool FollowerIsMoov(const uchar* f)
{
    return ReadBE32(f) == kMoov || (ReadBE32(f + 4) == kMoov && ReadBE32(f) >= 8);
}

} // namespace

void ThreadVideoRepair::EndBranchPcmRun()
{
    Mov.ProgressBytes += Mov.PcmRunLength;
    ReportProgress(ulong(Mov.ProgressBytes));
    if (Mov.VideoLogged && Mov.PcmRunLength > 100)
        WriteSoundLine(Mov.PcmRunStart, Mov.PcmRunLength);
    Mov.PcmRunLength = 0;
}

bool ThreadVideoRepair::PcmBranchUnit(const uchar* b)
{
    MediaReader& r = InputStream;
    const quint64 L = ReadBE32(b);
    std::memcpy(Mov.lastUnitBytes, b, 5);
    if (L == 0 || !FitsWithin(Cursor, 4 + L, FileSize)) {
        ++Cursor;
        return false;
    }
    const quint64 end = Cursor + 4 + L;
    uchar f[8];
    r.readAt(end, f, 8);
    const bool atMoov = FollowerIsMoov(f);
    const bool counted = end == FileSize || (f[0] == 0 && IsAvcPcmHeader(f[4])) || atMoov;
    if (counted) {
        AddUnitToRun(Cursor, L, b[4], b[5]);
        if (atMoov)
            return true;
        Cursor = end;
        return false;
    }
    // Sound follows: the slice closes the picture, the sound begins
    // behind it.
    if (IsSliceHeader(b[4])) {
        AddUnitToRun(Cursor, L, b[4], b[5]);
        LogPendingVideoRun();
        Cursor = end;
        return false;
    }
    if (Mov.RunLength != 0) {
        const bool logged = Mov.VideoLogged;
        WriteVideoLine();
        Mov.VideoLogged = logged;
    }
    Cursor += L;
    return false;
}

void ThreadVideoRepair::PcmBranchSound()
{
    MediaReader& r = InputStream;
    Mov.PcmRunStart = Cursor;
    Cursor += 90000;
    Mov.PcmRunLength = 90000;
    if (AbortRequested)
        return;
    while (Cursor <= FileSize && !AbortRequested) {
        uchar c[8];
        r.readAt(Cursor, c, 8);
        if (IsFiller(c)) {
            EndBranchPcmRun();
            Mov.RunLength = 0;
            Mov.runHasSlice = false;
            Cursor += 1024;
            break;
        }
        const bool idr = c[0] == 0 && (c[4] == 0x65 || c[4] == 0x25) && (c[5] == 0x00 || c[5] == 0x88 || c[5] == 0xB8);
        const bool afterUnit = Mov.lastUnitBytes[0] == 0 && IsAvcHeader(Mov.lastUnitBytes[4]);
        if (idr || afterUnit) {
            std::memcpy(Mov.lastUnitBytes, c, 5);
            const quint64 L = ReadBE32(c);
            if (L != 0) {
                bool unitFollows = false;
                if (FitsWithin(Cursor, 4 + L, FileSize)) {
                    uchar f[8];
                    r.readAt(Cursor + 4 + L, f, 8);
                    unitFollows = (f[0] == 0 && IsAvcPcmHeader(f[4])) || FollowerIsMoov(f)
                               || Cursor + 4 + L == FileSize;
                }
                if (unitFollows) {
                    EndBranchPcmRun();
                    break; // the walk handles the unit
                }
                ++Cursor;
                ++Mov.PcmRunLength;
                continue;
            }
        }
        if (ReadBE32(c) == kMoov) {
            Mov.PcmRunLength = Mov.PcmRunLength > 4 ? Mov.PcmRunLength - 4 : 0;
            EndBranchPcmRun();
            Cursor += qMax<quint32>(1, SizeBefore(r, Cursor));
            break;
        }
        ++Mov.PcmRunLength;
        ++Cursor;
    }
}

void ThreadVideoRepair::ScanPcmBranch()
{
    if (ProbeCameraSei(4))
        return;
    // The file's own header may give the pictures logged here their times.
    Mov.collectLoggedPictures = Mov.ownMoovSize != 0;
    if (PcmLayoutKnown()) {
        ScanPcmChunks();
        return;
    }
    SetProgressRange(ulong(quint32(FileSize)));
    MediaReader& r = InputStream;
    // The walk stands on the first atom's type code, so that it enters the
    // media data from its start.
    Cursor = 4;

    while (Cursor < FileSize && !AbortRequested) {
        uchar b[8];
        r.readAt(Cursor, b, 8);
        const quint32 w = ReadBE32(b);
        if (IsSkippedAtom(w) || w == kMoov) {
            Cursor += qMax<quint32>(1, SizeBefore(r, Cursor));
            continue;
        }
        if (w == kMdat) {
            Cursor += SizeBefore(r, Cursor) == 1 ? 12 : 4;
            continue;
        }
        if (IsFiller(b)) {
            Cursor += 1024;
            continue;
        }
        if (b[0] == 0 && IsAvcPcmHeader(b[4])) {
            // A unit that the movie header follows ends the walk.
            if (PcmBranchUnit(b))
                break;
            continue;
        }
        // Anything else is PCM sound, at least 90,000 bytes of it.
        PcmBranchSound();
    }
    LogPendingVideoRun();
}

// ---------------------------------------------------------------- PCM in chunks

void ThreadVideoRepair::ReadPcmChunkTable(MediaReader& r, quint64 typeAt)
{
    const quint32 size = SizeBefore(r, typeAt);
    const quint32 fit = size >= 16 ? (size - 16) / 12 : 0;
    const quint32 count = qMin<quint32>(qMin<quint32>(r.be32At(typeAt + 8), fit), 1000000);
    quint32 gcd = 0, largest = 0;
    for (quint32 i = 0; i < count && !AbortRequested; ++i) {
        const quint32 frames = r.be32At(typeAt + 12 + quint64(i) * 12 + 4);
        if (frames == 0)
            continue;
        largest = qMax(largest, frames);
        // The last run of chunks is often cut short by the end of the
        // recording: it says nothing about the step.
        if (i + 1 < count || count == 1)
            gcd = Gcd(gcd, frames);
    }
    Mov.pcmChunkFramesGcd = gcd;
    Mov.pcmChunkFramesMax = largest;
}

bool ThreadVideoRepair::PcmLayoutKnown() const
{
    // A step of a few bytes is no better than none; a chunk of more than
    // 64 MiB is not one this walk can trust.
    const quint64 step = quint64(Mov.pcmChunkFramesGcd) * Mov.pcmBytesPerFrame;
    const quint64 longest = quint64(Mov.pcmChunkFramesMax) * Mov.pcmBytesPerFrame;
    return Mov.pcmBytesPerFrame != 0 && step >= 64 && longest >= step && longest <= 64 * kMiB;
}

bool ThreadVideoRepair::MoovAtomAt(quint64 at)
{
    const uchar* f = InputStream.span(at, 8);
    return ReadBE32(f + 4) == kMoov && ReadBE32(f) >= 8;
}

quint64 ThreadVideoRepair::PcmUnitEnd(quint64 at)
{
    uchar b[12];
    InputStream.readAt(at, b, sizeof b);
    if (b[0] != 0 || !IsAvcPcmHeader(b[4]))
        return 0;
    const quint64 L = ReadBE32(b);
    if (L < 2 || !FitsWithin(at, 4 + L, FileSize))
        return 0;
    if (IsSliceHeader(b[4]) ? L > kMaxChainedUnit || !SliceHeaderPlausible(b + 5) : L > kMaxParameterUnit)
        return 0;
    return at + 4 + L;
}

quint64 ThreadVideoRepair::VideoChainEnd(quint64 at)
{
    quint64 p = at;
    bool slice = false;
    for (int n = 0; n < 64 && !AbortRequested; ++n) {
        const quint64 e = PcmUnitEnd(p);
        if (e == 0)
            return slice ? p : 0; // sound follows the picture
        uchar h[2];
        InputStream.readAt(p + 4, h, 2);
        if (IsSliceHeader(h[0])) {
            // A picture begins at its first macroblock.
            if (!slice && !(h[1] & 0x80))
                return 0;
            slice = true;
        }
        if (e == FileSize || MoovAtomAt(e))
            return slice ? e : 0;
        p = e;
    }
    return slice ? p : 0;
}

bool ThreadVideoRepair::SoundThenPictures(quint64 at)
{
    const quint64 step = quint64(Mov.pcmChunkFramesGcd) * Mov.pcmBytesPerFrame;
    const quint64 longest = quint64(Mov.pcmChunkFramesMax) * Mov.pcmBytesPerFrame;
    if (at >= FileSize || MoovAtomAt(at) || FileSize - at <= longest)
        return true;
    const qint64 m = InputStream.find("moov", 4, at + 4, at + longest + 8);
    if (m >= 0 && MoovAtomAt(quint64(m) - 4))
        return true;
    for (quint64 p = at + step; p <= at + longest && !AbortRequested; p += step)
        if (VideoChainEnd(p) != 0)
            return true;
    return false;
}

bool ThreadVideoRepair::PicturesAt(quint64 at)
{
    // Sound can begin like a unit (a rising tone in big-endian samples
    // does): a picture ends where sound follows that ends as the layout
    // says, whatever the bytes behind the picture look like.
    quint64 p = at;
    bool slice = false;
    for (int n = 0; n < 64 && !AbortRequested; ++n) {
        const quint64 e = PcmUnitEnd(p);
        if (e == 0)
            return false;
        uchar h[2];
        InputStream.readAt(p + 4, h, 2);
        if (IsSliceHeader(h[0])) {
            // A picture begins at its first macroblock.
            if (!slice && !(h[1] & 0x80))
                return false;
            slice = true;
        }
        if (e == FileSize || MoovAtomAt(e))
            return slice;
        if (IsSliceHeader(h[0]) && SoundThenPictures(e))
            return true;
        p = e;
    }
    return slice;
}

quint64 ThreadVideoRepair::NextVideoChain(quint64 from)
{
    MediaReader& r = InputStream;
    quint64 p = from;
    while (p < FileSize && !AbortRequested) {
        const size_t n = size_t(qMin<quint64>(FileSize - p, 256 * 1024));
        const uchar* s = r.span(p, n + 8);
        size_t i = 0;
        for (; i < n; ++i) {
            if (s[i] == 'm' && s[i + 1] == 'o' && s[i + 2] == 'o' && s[i + 3] == 'v' && p + i >= 4
                && SizeBefore(r, p + i) >= 8)
                return p + i;
            if (s[i] != 0 || !IsAvcPcmHeader(s[i + 4]))
                continue;
            const quint64 c = p + i;
            if (PicturesAt(c))
                return c;
            s = r.span(p, n + 8); // the tests may have moved the window
        }
        p += n;
    }
    return FileSize;
}

// ScanPcmChunks's walk: the layout's sizes in bytes and where the walk stands.
struct ThreadVideoRepair::PcmChunkWalk {
    quint64 bpf = 0, step = 0, longest = 0;
    // Of 16-bit sound, its format and channels (0 when not 16-bit).
    quint32 format = 0, channels16 = 0;
    bool inChain = false;      // Cursor is where the next unit of a picture begins
    bool afterPicture = false; // a picture has ended at Cursor: sound follows
};

void ThreadVideoRepair::LogPcmRun(const PcmChunkWalk& w, quint64 start, quint64 length)
{
    length -= length % w.bpf;
    Mov.ProgressBytes += length;
    ReportProgress(ulong(Mov.ProgressBytes));
    if (Mov.VideoLogged && length != 0)
        WriteSoundLine(start, length);
}

// Sound whose chunk a zeroed range cut: where pictures begin again at `to`
// after damage from `from`, the sound in front of them begins on a chunk
// boundary (a whole number of steps before them) behind the zeros. Of 16-bit
// sound, the steps that read as noise (the tail of a picture) are not taken.
void ThreadVideoRepair::PcmSoundBehindZeros(const PcmChunkWalk& w, quint64 from, quint64 to)
{
    MediaReader& r = InputStream;
    if (to >= FileSize || to <= from || MoovAtomAt(to) || !Mov.VideoLogged)
        return;
    const quint64 lo = to - qMin(to - from, w.longest);
    quint64 zeroEnd = 0, zeros = 0;
    for (quint64 p = lo; p < to && !AbortRequested; ++p) {
        if (r.byteAt(p) == 0) {
            ++zeros;
            continue;
        }
        if (zeros >= 16)
            zeroEnd = p;
        zeros = 0;
    }
    if (zeroEnd == 0 || zeros != 0)
        return;
    quint64 k = (to - zeroEnd) / w.step;
    while (k != 0 && w.channels16 != 0 && !AbortRequested
           && !LooksLikePcm16(r, to - k * w.step, w.step, w.format == kSowt, w.channels16))
        --k;
    if (k != 0)
        LogPcmRun(w, to - k * w.step, k * w.step);
}

bool ThreadVideoRepair::PcmChainUnit(PcmChunkWalk& w, const uchar* b)
{
    MediaReader& r = InputStream;
    const quint64 end = PcmUnitEnd(Cursor);
    if (end == 0) {
        // Damage inside the pictures: what is pending is incomplete.
        Mov.RunLength = 0;
        Mov.runHasSlice = false;
        w.inChain = false;
        return true;
    }
    AddUnitToRun(Cursor, end - Cursor - 4, b[4], b[5]);
    Cursor = end;
    if (end >= FileSize)
        return false;
    if (MoovAtomAt(end)) {
        LogPendingVideoRun();
        Cursor = end + 4;
        w.inChain = false;
        return true;
    }
    // After a slice the next picture must begin as pictures do (or
    // be the next slice of this one); else sound follows.
    bool more;
    if (IsSliceHeader(b[4])) {
        uchar h[2];
        r.readAt(end + 4, h, 2);
        more = PicturesAt(end) || (IsSliceHeader(h[0]) && !(h[1] & 0x80) && PcmUnitEnd(end) != 0);
    } else {
        more = PcmUnitEnd(end) != 0;
    }
    if (!more) {
        w.inChain = false;
        // A slice that ended a picture may have been logged already.
        if (IsSliceHeader(b[4]) || Mov.runHasSlice) {
            LogPendingVideoRun();
            w.afterPicture = true;
        } else {
            Mov.RunLength = 0;
        }
    }
    return true;
}

void ThreadVideoRepair::PcmSoundChunk(PcmChunkWalk& w)
{
    MediaReader& r = InputStream;
    w.afterPicture = false;
    const quint64 start = Cursor;
    const quint64 limit = qMin(FileSize, start + w.longest);
    quint64 end = limit;
    bool chain = false;
    quint64 unconfirmed = 0; // pictures whose own sound runs into damage
    for (quint64 p = start + w.step; p <= limit && !AbortRequested; p += w.step) {
        if (PicturesAt(p)) {
            end = p;
            chain = true;
            break;
        }
        if (unconfirmed == 0 && VideoChainEnd(p) != 0)
            unconfirmed = p;
    }
    bool atMoov = false;
    const qint64 m = r.find("moov", 4, start + 4, qMin(FileSize, end + 12));
    if (m >= 0 && quint64(m) - 4 <= end && MoovAtomAt(quint64(m) - 4)) {
        end = quint64(m) - 4;
        chain = false;
        atMoov = true;
    }
    if (!chain && !atMoov && end < FileSize && unconfirmed != 0) {
        // Damage behind: pictures that begin on the step are the best
        // guess of where this sound ends.
        end = unconfirmed;
        chain = true;
    }
    quint64 keep = end;
    if (!chain && !atMoov && end < FileSize) {
        // Longer than any chunk: damage. Zeros at its end are not sound.
        while (keep > start && r.byteAt(keep - 1) == 0 && !AbortRequested)
            --keep;
    }
    LogPcmRun(w, start, keep - start);
    Cursor = atMoov ? end + 4 : end;
    w.inChain = chain;
}

void ThreadVideoRepair::ScanPcmChunks()
{
    MediaReader& r = InputStream;
    PcmChunkWalk w;
    w.bpf = Mov.pcmBytesPerFrame;
    w.step = quint64(Mov.pcmChunkFramesGcd) * w.bpf;
    w.longest = quint64(Mov.pcmChunkFramesMax) * w.bpf;
    SetProgressRange(ulong(quint32(FileSize)));
    // The walk stands on the first atom's type code, so that it enters the
    // media data from its start.
    Cursor = 4;

    w.format = Mov.SoundStsdCopy.size() >= 24 ? ReadBE32(reinterpret_cast<const uchar*>(Mov.SoundStsdCopy.constData()) + 20) : 0;
    const quint32 bits = Mov.SoundStsdCopy.size() >= 44 ? ReadBE16(reinterpret_cast<const uchar*>(Mov.SoundStsdCopy.constData()) + 42) : 0;
    w.channels16 = bits == 16 && w.bpf % 2 == 0 ? quint32(w.bpf / 2) : 0;

    while (Cursor < FileSize && !AbortRequested) {
        uchar b[8];
        r.readAt(Cursor, b, 8);
        const quint32 t = ReadBE32(b);
        if (!w.inChain && (IsSkippedAtom(t) || t == kMoov) && Cursor >= 4) {
            Cursor += qMax<quint32>(1, SizeBefore(r, Cursor));
            w.afterPicture = false;
            continue;
        }
        if (!w.inChain && t == kMdat) {
            Cursor += SizeBefore(r, Cursor) == 1 ? 12 : 4;
            w.afterPicture = false;
            continue;
        }
        if (IsFiller(b)) {
            LogPendingVideoRun();
            Cursor += 1024;
            w.inChain = w.afterPicture = false;
            continue;
        }
        if (!w.inChain && !w.afterPicture) {
            // The start of the media data, or behind damage: pictures begin
            // where a chain of units is followed by sound as the layout says.
            if (!PicturesAt(Cursor)) {
                const quint64 from = Cursor;
                Cursor = NextVideoChain(Cursor + 1);
                PcmSoundBehindZeros(w, from, Cursor);
                continue;
            }
            w.inChain = true;
        }
        if (w.inChain) {
            if (!PcmChainUnit(w, b))
                break;
            continue;
        }
        // A sound chunk: it ends a whole number of steps on, where pictures
        // begin, or at the movie header or the end of the file.
        PcmSoundChunk(w);
    }
    LogPendingVideoRun();
}
