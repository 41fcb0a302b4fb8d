// QuickTime/MP4 family (mov, mp4, m4v, f4v, 3gp, 3g2): movie header search and
// analysis, and the AVC/AAC sample scanners that record samples in the log.
// The rebuild and the movie header writer are in MovWriter.cpp.
#include "engine/AacFrames.h"
#include "engine/ByteHelpers.h"
#include "engine/MovCodes.h"
#include "engine/ThreadVideoRepair.h"

#include <QFileInfo>
#include <cstring>

using namespace movcodes;

namespace {

constexpr quint64 kMiB = 1024 * 1024;
constexpr quint64 kMaxChainedUnit = 8 * 1024 * 1024;
constexpr quint64 kMaxLooseUnit = 1024 * 1024;
constexpr quint32 kMaxStsdCopy = 64 * 1024; // the writer never uses more than 669 bytes

const uchar kCameraSeiUnit[25] = {0x00, 0x00, 0x00, 0x15, 0x06, 0x05, 0x11, 0x03, 0x87, 0xF4, 0x4E, 0xCD, 0x0A,
                                  0x4B, 0xDC, 0xA1, 0x94, 0x3A, 0xC3, 0xD4, 0x9B, 0x17, 0x1F, 0x00, 0x80};

// The size field in front of a type code; nothing stands before offset 0.
quint32 SizeBefore(MediaReader& r, quint64 typeAt)
{
    return typeAt < 4 ? 0 : r.be32At(typeAt - 4);
}

void Lower(quint64& value, quint64 by)
{
    value = value > by ? value - by : 0;
}

bool IsFiller(const uchar* b)
{
    static const uchar kkad[8] = {0x00, 0x00, 0x00, 0xB8, 0x6B, 0x6B, 0x61, 0x64};
    return (b[0] == 0x00 && b[1] == 0x1C && b[2] == 0x01 && b[3] == 0x00)
        || (b[0] == 0x00 && b[1] == 0x08 && b[2] == 0x01 && b[3] == 0x00) || std::memcmp(b, kkad, 8) == 0;
}

// Bytes per frame of a PCM sound sample description (copied from its size
// field on); 0 when it is not one or does not say.
quint32 PcmFrameBytes(const QByteArray& stsd)
{
    if (stsd.size() < 52)
        return 0;
    const uchar* e = reinterpret_cast<const uchar*>(stsd.constData()) + 16;
    const quint32 format = ReadBE32(e + 4);
    if (format != kTwos && format != kSowt)
        return 0;
    const quint32 version = ReadBE16(e + 16);
    quint32 bytes = 0;
    if (version == 0 || (version == 1 && stsd.size() < 68)) {
        bytes = quint32(ReadBE16(e + 24)) * (ReadBE16(e + 26) / 8);
    } else if (version == 1) {
        bytes = ReadBE32(e + 44);
    } else if (version == 2 && stsd.size() >= 88) {
        bytes = ReadBE32(e + 64);
    }
    return bytes >= 1 && bytes <= 64 ? bytes : 0;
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

// A sample description is usable only when its entries fill its atom
// exactly; a count that alone disagrees is set to the entries found. False
// when the entries do not fill the atom (then nothing of it is trusted).
bool MendStsd(QByteArray& copy, quint32 size)
{
    if (size < 16 || quint32(copy.size()) < size)
        return false;
    const uchar* b = reinterpret_cast<const uchar*>(copy.constData());
    quint32 p = 16, n = 0;
    while (p < size) {
        const quint32 e = ReadBE32(b + p);
        if (e < 16 || e > size - p)
            return false;
        p += e;
        ++n;
    }
    if (n == 0)
        return false;
    if (ReadBE32(b + 12) != n) {
        char* c = copy.data() + 12;
        c[0] = char(n >> 24);
        c[1] = char(n >> 16);
        c[2] = char(n >> 8);
        c[3] = char(n);
    }
    return true;
}

bool IsSkippedAtom(quint32 w)
{
    return w == kFree || w == kWide || w == kPict || w == kMeta || w == kMeco || w == kUuid || w == kPdin
        || w == kUdta || w == kFtyp;
}

} // namespace

// ---------------------------------------------------------------- header search

qint64 ThreadVideoRepair::NextMediaHeader(MediaReader& r, quint64 from, quint32* code)
{
    qint64 at;
    if (Mov.MediaHeaderMemoReader == &r && Mov.MediaHeaderMemoFrom[0] >= 0 && qint64(from) >= Mov.MediaHeaderMemoFrom[0]
        && (Mov.MediaHeaderMemoAt[0] < 0 || qint64(from) <= Mov.MediaHeaderMemoAt[0])) {
        at = Mov.MediaHeaderMemoAt[0];
    } else {
        // "vmhd" and "smhd" share their last three letters: one pass finds both.
        at = -1;
        quint64 q = from + 1;
        while (!AbortRequested) {
            const qint64 p = r.find("mhd", 3, q, r.size());
            if (p < 0)
                break;
            const uchar c = r.byteAt(quint64(p) - 1);
            if (c == 'v' || c == 's') {
                at = p - 1;
                break;
            }
            q = quint64(p) + 1;
        }
        if (AbortRequested)
            return -1;
        Mov.MediaHeaderMemoReader = &r;
        Mov.MediaHeaderMemoFrom[0] = qint64(from);
        Mov.MediaHeaderMemoAt[0] = at;
    }
    if (at >= 0 && code)
        *code = r.be32At(quint64(at));
    return at;
}

void ThreadVideoRepair::AnalyseMoov()
{
    AnalyseHeader(InputStream, false);
}

void ThreadVideoRepair::AnalyseReferenceMoov()
{
    AnalyseHeader(SampleStream, true);
}

// ---------------------------------------------------------------- header analysis

// One pass of the analysis over a movie header, a byte at a time.
struct ThreadVideoRepair::MovHeaderPass {
    MediaReader& r;
    bool reference;
    // The code at Cursor, or the last value a handler read in its place.
    quint32 t = 0;
    int sttsSeen = 0; // "stts" atoms of either track met so far

    // Reads a value that the rows after the reading one test in place of
    // the code.
    quint32 read(quint64 at) { return t = r.be32At(at); }
};

void ThreadVideoRepair::AnalyseHeader(MediaReader& r, bool reference)
{
    // A scanner that meets a movie header later in the same file analyses it
    // afresh, so what the analysis finds is cleared here as well.
    HasVideoTrack = Mov.HasCttsPattern = HasSoundTrack = PcmSound = false;
    Mov.HeaderDescribesSound = Mov.SoundHeaderDamaged = false;
    if (!reference) {
        JpegVideo = false;
        MoovSoundSampleSize = 0;
        MoovVideoTimescale = MoovFrameWidth = MoovFrameHeight = MoovSttsDelta = 0;
    }
    Mov.CttsEntryCount = Mov.CttsFirstCount = Mov.CttsFirstOffset = Mov.CttsSecondCount = Mov.CttsThirdCount = 0;
    Mov.CttsSecondOffset = Mov.CttsThirdOffset = 0;
    Mov.TrakPosition = 0;
    Mov.VideoStsdSize = Mov.SoundStsdSize = 0;
    Mov.SoundStsdRejected = false;
    Mov.PcmBytesPerFrame = Mov.PcmChunkFramesGcd = Mov.PcmChunkFramesMax = 0;
    Mov.VideoStsdCopy.clear();
    Mov.SoundStsdCopy.clear();
    MoovSoundTimescale = 0;

    Cursor += 24;
    MoovScanStart = Cursor;
    if (MoovSize >= r.size())
        return; // a header larger than its file: nothing in it can be trusted

    using Handler = MovAtomStep (ThreadVideoRepair::*)(MovHeaderPass&);
    struct AtomHandler {
        quint32 code;
        Handler handle;
    };
    // At every byte the rows run in this order: the track start, then the
    // picture track's, then the sound track's. A handler may leave what it
    // read in pass.t in place of the code, and the rows after it (of the
    // same byte, in either track) test that value, not the code: a picture
    // time scale that spells "jpeg" marks JPEG video, and the code of the
    // atom behind a picture "stsc" meets the rows after it. The order is
    // part of what the analysis finds.
    static constexpr AtomHandler kTrackAtoms[] = {{kTrak, &ThreadVideoRepair::OnTrak}};
    static constexpr AtomHandler kVideoAtoms[] = {
        {kMdhd, &ThreadVideoRepair::OnVideoMdhd}, {kJpeg, &ThreadVideoRepair::OnVideoJpeg},
        {kMdat, &ThreadVideoRepair::OnMdat},      {kStsc, &ThreadVideoRepair::OnVideoStsc},
        {kTkhd, &ThreadVideoRepair::OnVideoTkhd}, {kStsd, &ThreadVideoRepair::OnVideoStsd},
        {kStts, &ThreadVideoRepair::OnVideoStts}, {kCtts, &ThreadVideoRepair::OnVideoCtts}};
    static constexpr AtomHandler kSoundAtoms[] = {
        {kStsd, &ThreadVideoRepair::OnSoundStsd}, {kStsc, &ThreadVideoRepair::OnSoundStsc},
        {kMdhd, &ThreadVideoRepair::OnSoundMdhd}, {kTwos, &ThreadVideoRepair::OnSoundPcm},
        {kSowt, &ThreadVideoRepair::OnSoundPcm},  {kStsz, &ThreadVideoRepair::OnSoundStsz},
        {kStts, &ThreadVideoRepair::OnSoundStts}, {kMdat, &ThreadVideoRepair::OnMdat}};
    auto dispatch = [this](const auto& atoms, MovHeaderPass& pass) {
        for (const AtomHandler& a : atoms) {
            if (pass.t == a.code && (this->*a.handle)(pass) == MovAtomStep::End)
                return MovAtomStep::End;
        }
        return MovAtomStep::Next;
    };

    const quint64 limit = reference ? MoovScanStart + MoovSize : FileSize;
    MovHeaderPass pass{r, reference};
    while (!AbortRequested && Cursor < limit) {
        pass.t = r.be32At(Cursor);
        // Whether a track's rows run is decided before they run: a handler
        // that closes its track leaves the later rows of the byte running.
        if (dispatch(kTrackAtoms, pass) == MovAtomStep::End)
            break;
        if (HasVideoTrack && dispatch(kVideoAtoms, pass) == MovAtomStep::End)
            break;
        if (HasSoundTrack && dispatch(kSoundAtoms, pass) == MovAtomStep::End)
            break;
        ++Cursor;
        Lower(reference ? SampleFileSize : InputFileSize, 1);
    }

    RepairSucceeded = true;
    if (reference)
        SampleStream.close();
}

bool ThreadVideoRepair::CopyStsd(MediaReader& r, QByteArray& copy, quint32 size)
{
    // The atom from its size field on, and what follows it; bounded by the
    // file (zeros past its end) and by what the writer can use.
    const quint64 want = qMin<quint64>(quint64(size) * 4, kMaxStsdCopy);
    copy = QByteArray(int(want), '\0');
    if (Cursor >= 4)
        r.readAt(Cursor - 4, copy.data(), size_t(want));
    if (MendStsd(copy, size))
        return true;
    copy.clear();
    return false;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnTrak(MovHeaderPass& pass)
{
    // The track's kind is that of the next media header; the pass goes on
    // behind "trak" with that header's code.
    Mov.TrakPosition = Cursor;
    quint32 code = 0;
    if (pass.reference) {
        // The sample's header must hold the media header inside the track.
        const quint32 s = SizeBefore(pass.r, Cursor);
        if (s == 0)
            return MovAtomStep::Next;
        const qint64 at = NextMediaHeader(pass.r, Cursor, &code);
        if (at < 0 || quint64(at) >= Cursor + s)
            return MovAtomStep::Next;
    } else if (NextMediaHeader(pass.r, Cursor, &code) < 0) {
        return MovAtomStep::End;
    }
    (code == kVmhd ? HasVideoTrack : HasSoundTrack) = true;
    Mov.HeaderDescribesSound = Mov.HeaderDescribesSound || code == kSmhd;
    Cursor = Mov.TrakPosition + 4;
    pass.t = code;
    return MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnMdat(MovHeaderPass&)
{
    return MovAtomStep::End;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnVideoMdhd(MovHeaderPass& pass)
{
    MoovVideoTimescale = pass.read(Cursor + 16);
    return MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnVideoJpeg(MovHeaderPass&)
{
    // A sample of JPEG video says how a file without a header is scanned,
    // as the file's own header would.
    JpegVideo = true;
    return MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnVideoStsc(MovHeaderPass& pass)
{
    if (!pass.reference && MoovSttsDelta == 0) {
        // The picture duration from the "stts" right behind it.
        const quint64 next = Cursor + SizeBefore(pass.r, Cursor);
        if (pass.read(next) == kStts)
            MoovSttsDelta = pass.read(next + 16);
    }
    HasVideoTrack = false;
    return MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnVideoTkhd(MovHeaderPass& pass)
{
    MoovFrameWidth = pass.r.be32At(Cursor + 78);
    MoovFrameHeight = pass.read(Cursor + 82);
    if (pass.reference) {
        WritePlainLogLine(QStringLiteral("FrameWidth = %1").arg(MoovFrameWidth));
        WritePlainLogLine(QStringLiteral("FrameHeight = %1").arg(MoovFrameHeight));
    }
    return MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnVideoStsd(MovHeaderPass& pass)
{
    Mov.VideoStsdSize = SizeBefore(pass.r, Cursor);
    pass.t = Mov.VideoStsdSize;
    if (pass.reference || Mov.VideoStsdSize < 670)
        CopyStsd(pass.r, Mov.VideoStsdCopy, Mov.VideoStsdSize);
    return MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnVideoStts(MovHeaderPass& pass)
{
    if (pass.reference) {
        MoovSttsDelta = pass.read(Cursor + 16);
        HasVideoTrack = false;
        return ++pass.sttsSeen >= 2 ? MovAtomStep::End : MovAtomStep::Next;
    }
    if (pass.sttsSeen == 2)
        return MovAtomStep::End;
    MoovSttsDelta = pass.read(Cursor + 16);
    ++pass.sttsSeen;
    return MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnVideoCtts(MovHeaderPass& pass)
{
    MediaReader& r = pass.r;
    Mov.CttsThirdOffset = 0;
    const quint32 s = SizeBefore(r, Cursor);
    if (!pass.reference && Cursor + s < InputFileSize && pass.read(Cursor + s) != kStsc)
        HasVideoTrack = false;
    Mov.CttsEntryCount = pass.read(Cursor + 8);
    if (Mov.CttsEntryCount > 1) {
        Mov.HasCttsPattern = true;
        Mov.CttsFirstCount = r.be32At(Cursor + 12);
        Mov.CttsFirstOffset = r.be32At(Cursor + 16);
        Mov.CttsSecondCount = r.be32At(Cursor + 20);
        Mov.CttsSecondOffset = pass.read(Cursor + 24);
        if (Mov.CttsSecondCount == 2)
            Mov.CttsThirdOffset = Mov.CttsSecondOffset;
        if (Mov.CttsSecondCount == 1) {
            Mov.CttsThirdCount = r.be32At(Cursor + 28);
            Mov.CttsThirdOffset = pass.read(Cursor + 32);
        }
        Cursor += 28;
    }
    return MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnSoundStsd(MovHeaderPass& pass)
{
    Mov.SoundStsdSize = SizeBefore(pass.r, Cursor);
    pass.t = Mov.SoundStsdSize;
    if ((pass.reference || Mov.SoundStsdSize < 670) && !CopyStsd(pass.r, Mov.SoundStsdCopy, Mov.SoundStsdSize))
        Mov.SoundStsdRejected = true;
    Mov.PcmBytesPerFrame = PcmFrameBytes(Mov.SoundStsdCopy);
    return MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnSoundStsc(MovHeaderPass& pass)
{
    if (Mov.PcmChunkFramesMax == 0)
        ReadPcmChunkTable(pass.r, Cursor);
    return MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnSoundMdhd(MovHeaderPass& pass)
{
    MoovSoundTimescale = pass.read(Cursor + 16);
    return MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnSoundPcm(MovHeaderPass&)
{
    PcmSound = true;
    return MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnSoundStsz(MovHeaderPass& pass)
{
    const quint32 a = pass.r.be32At(Cursor + 16);
    const quint32 b = pass.r.be32At(Cursor + 20);
    // A second entry under 50 bytes keeps every frame rather than wrapping
    // round to a threshold that drops them all.
    MoovSoundSampleSize = a == 4 ? b : (b > 50 ? b - 50 : 0);
    if (!pass.reference)
        return MovAtomStep::End;
    HasSoundTrack = false;
    return HasVideoTrack ? MovAtomStep::End : MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnSoundStts(MovHeaderPass& pass)
{
    ++pass.sttsSeen;
    return MovAtomStep::Next;
}

void ThreadVideoRepair::WalkTopLevel(MediaReader& r, quint64 start, bool reference)
{
    const quint64 size = r.size();
    Cursor = start;
    while (!AbortRequested && r.isOpen()) {
        const quint32 t = Cursor < size ? r.be32At(Cursor) : 0;
        if (t == kFtyp || t == kFree || t == kMeta || t == kWide || t == kUuid) {
            const quint32 s = SizeBefore(r, Cursor);
            if (s == 0)
                break;
            Cursor += s;
        } else if (t == kMdat) {
            MdatSize = SizeBefore(r, Cursor);
            if (MdatSize == 0)
                break;
            if (MdatSize == 1) {
                MdatSize = r.be64At(Cursor + 4);
                if (MdatSize == 0)
                    break;
            }
            if (MdatSize > size - Cursor)
                break; // the next atom would lie past the end of the file
            Cursor += MdatSize;
        } else if (t == kMoov) {
            RepairSucceeded = true;
            MoovPosition = Cursor;
            MoovSize = SizeBefore(r, Cursor);
            if (MoovSize == 0)
                break;
            const quint64 end = MoovPosition + MoovSize;
            const qint64 at = r.find("mvhd", 4, Cursor, qMin(end, size));
            if (at >= 0) {
                Cursor = quint64(at);
                if (reference)
                    AnalyseReferenceMoov();
                else
                    AnalyseMoov();
                ReportProgress(50000);
                continue;
            }
            Cursor = end;
        } else {
            break;
        }
    }
}

bool ThreadVideoRepair::ScanForMoov(MediaReader& r, quint64 start, quint64 count, quint64 limit, ulong range,
                                    bool signalPositions, bool reference)
{
    const quint64 size = r.size();
    for (quint64 i = 0; i <= count && !AbortRequested; ++i) {
        Cursor = start + i;
        if (Cursor > limit)
            break;
        if (Cursor >= size && (!signalPositions || i >= range))
            break; // nothing more can be found or shown
        const quint32 t = Cursor < size ? r.be32At(Cursor) : 0;
        if (t == kMoov) {
            RepairSucceeded = true;
            MoovPosition = Cursor;
            MoovSize = SizeBefore(r, Cursor);
        }
        if (t == kMvhd && RepairSucceeded) {
            if (reference)
                AnalyseReferenceMoov();
            else
                AnalyseMoov();
            ReportProgress(range);
            return true;
        }
        if (signalPositions && i < range)
            ReportProgress(ulong(i));
    }
    return false;
}

void ThreadVideoRepair::SearchMoov()
{
    FlushProgress();
    emit ShowProgressBar();
    emit FileNamelabel(FileName);
    SetProgressRange(50000);
    // What an earlier file found is gone: the loop resets Mov for every file.
    WalkTopLevel(InputStream, 4, false);
    if (RepairSucceeded || AbortRequested) {
        RememberOwnMoov();
        MendOwnHeader();
        return;
    }

    FileSize = InputFileSize;
    ulong range = 5000;
    quint64 start = 0;
    if (FileSize >= 3 * kMiB) {
        range = 50000;
        start = FileSize >= 4 * kMiB ? FileSize - 4 * kMiB : 0;
    }
    SetProgressRange(range);
    ScanForMoov(InputStream, start, 5 * kMiB, ~quint64(0), range, true, false);
    if (!RepairSucceeded && !AbortRequested && FileSize > 3 * kMiB)
        ScanForMoov(InputStream, 0, kMiB, ~quint64(0), range, false, false);
    if (RepairSucceeded && !AbortRequested) {
        RememberOwnMoov();
        MendOwnHeader();
    }
}

void ThreadVideoRepair::RememberOwnMoov()
{
    Mov.OwnMoovStart = Mov.OwnMoovSize = 0;
    const quint32 size = MoovPosition >= 4 ? InputStream.be32At(MoovPosition - 4) : 0;
    if (InputStream.be32At(MoovPosition) == kMoov && size >= 16 && MoovPosition - 4 + size <= FileSize) {
        Mov.OwnMoovStart = MoovPosition - 4;
        Mov.OwnMoovSize = size;
    }
}

void ThreadVideoRepair::SearchReferenceMoov()
{
    RepairSucceeded = false;
    Cursor = 0;
    SampleFileSize = SampleStream.size();
    const quint64 sampleSize = SampleFileSize;
    FlushProgress();
    emit ShowProgressBar();
    emit FileNamelabel(QFileInfo(SampleStream.path()).fileName());
    MoovSize = 0;
    MoovPosition = 0;
    ReferenceFileSize = quint32(SampleFileSize);
    SetProgressRange(50000);

    // Starts on the first atom's size field: a sample that begins with one
    // ends its walk at once and is found by the byte scans.
    WalkTopLevel(SampleStream, 0, true);
    if (RepairSucceeded || AbortRequested || !SampleStream.isOpen()) {
        FindOwnMoov();
        return;
    }

    // Sizes are compared in full, so that samples above 4 GiB are searched
    // at their end as well.
    const bool large = sampleSize > 2147483648ull;
    ulong range = 50000;
    quint64 start;
    if (sampleSize < 3 * kMiB) {
        start = 0;
        range = 5000;
    } else {
        start = sampleSize - (large ? 6 * kMiB : 3 * kMiB);
    }
    SetProgressRange(range);
    ScanForMoov(SampleStream, start, 6 * kMiB, sampleSize, range, true, true);
    if (!RepairSucceeded && !AbortRequested && SampleStream.isOpen() && sampleSize > 3 * kMiB)
        ScanForMoov(SampleStream, 0, kMiB, sampleSize, range, false, true);
    FindOwnMoov();
}

void ThreadVideoRepair::FindOwnMoov()
{
    // The damaged file's own header, where its top level still leads to it:
    // its tables are taken where they match the data (the sample describes
    // the streams).
    Mov.OwnMoovStart = Mov.OwnMoovSize = 0;
    Mov.OwnTablesNeedSameScale = true;
    if (!RepairSucceeded || AbortRequested || !InputStream.isOpen())
        return;
    MediaReader& r = InputStream;
    const quint64 size = r.size();
    quint64 p = 0;
    for (int n = 0; n < 10000 && p + 8 <= size; ++n) {
        quint64 s = r.be32At(p);
        if (s == 1 && p + 16 <= size)
            s = r.be64At(p + 8);
        if (s < 8 || s > size - p)
            return;
        if (r.be32At(p + 4) == kMoov) {
            if (s >= 16 && s <= 0xFFFFFFFFull) {
                Mov.OwnMoovStart = p;
                Mov.OwnMoovSize = s;
            }
            return;
        }
        p += s;
    }
}

// ---------------------------------------------------------------- the file's own sample tables

namespace {

constexpr quint64 kMaxHeaderSamples = 8 * 1000 * 1000; // about 35 MiB of durations and offsets
constexpr quint64 kMaxGapSound = 4 * 1024 * 1024;

// A picture lasts more than nothing and at most a minute.
bool PlausibleDelta(quint32 delta, quint32 timescale)
{
    return delta != 0 && (timescale == 0 || quint64(delta) <= quint64(timescale) * 60);
}

// The child atoms of [from, to): visit(type, typeAt, end) for each; false
// when one does not fit, or (`exact`) when they do not fill [from, to).
template <typename Visit> bool ForEachAtom(MediaReader& r, quint64 from, quint64 to, Visit visit, bool exact = false)
{
    quint64 p = from;
    for (int n = 0; p + 8 <= to; ++n) {
        const quint32 size = r.be32At(p);
        if (size < 8 || size > to - p || n > 10000)
            return false;
        visit(r.be32At(p + 4), p + 4, p + size);
        p += size;
    }
    return !exact || p == to;
}

// One track's sample tables (type code positions), walked sample by sample.
struct TrackTables
{
    quint32 handler = 0;
    quint32 entry = 0; // the first sample entry's code
    quint32 timescale = 0;
    quint64 mediaDuration = 0;
    // Stands in for a duration that cannot be right (0 when none is known).
    quint32 fallbackDelta = 0;
    quint64 stsz = 0, stco = 0, stsc = 0, stts = 0, ctts = 0;
    quint64 stszEnd = 0, stcoEnd = 0, stscEnd = 0, sttsEnd = 0, cttsEnd = 0;
    bool co64 = false;

    // walk state
    quint32 fixedSize = 0, samples = 0, chunks = 0, stscCount = 0, sttsCount = 0, cttsCount = 0;
    quint32 sample = 0, chunk = 0, inChunk = 0, perChunk = 0, stscIndex = 0;
    quint32 sttsIndex = 0, sttsLeft = 0, sttsDelta = 0, cttsIndex = 0, cttsLeft = 0, cttsOffset = 0;
    quint64 offset = 0;

    bool entries(MediaReader& r, quint64 at, quint64 end, quint64 entrySize, quint64 first, quint32* count)
    {
        *count = r.be32At(at + 8);
        return at + first <= end && quint64(*count) * entrySize <= end - at - first;
    }
    bool start(MediaReader& r)
    {
        if (!stsz || !stco || !stsc || !stts)
            return false;
        fixedSize = r.be32At(stsz + 8);
        samples = r.be32At(stsz + 12);
        if (fixedSize == 0 && (stsz + 16 > stszEnd || quint64(samples) * 4 > stszEnd - stsz - 16))
            return false;
        if (!entries(r, stco, stcoEnd, co64 ? 8 : 4, 12, &chunks) || !entries(r, stsc, stscEnd, 12, 12, &stscCount)
            || !entries(r, stts, sttsEnd, 8, 12, &sttsCount) || (ctts && !entries(r, ctts, cttsEnd, 8, 12, &cttsCount)))
            return false;
        if (samples == 0 || chunks == 0 || stscCount == 0 || samples > kMaxHeaderSamples)
            return false;
        sample = chunk = inChunk = stscIndex = 0;
        sttsIndex = cttsIndex = sttsLeft = cttsLeft = 0;
        perChunk = 0;
        return enterChunk(r);
    }
    quint64 chunkOffset(MediaReader& r, quint32 c) const
    {
        return co64 ? r.be64At(stco + 12 + quint64(c) * 8) : r.be32At(stco + 12 + quint64(c) * 4);
    }
    bool enterChunk(MediaReader& r)
    {
        // The stsc entry for this chunk (first chunks count from 1).
        while (stscIndex + 1 < stscCount && r.be32At(stsc + 12 + quint64(stscIndex + 1) * 12) <= chunk + 1)
            ++stscIndex;
        if (r.be32At(stsc + 12 + quint64(stscIndex) * 12) > chunk + 1)
            return false;
        perChunk = r.be32At(stsc + 12 + quint64(stscIndex) * 12 + 4);
        offset = chunkOffset(r, chunk);
        inChunk = 0;
        return true;
    }
    bool done() const { return sample >= samples || chunk >= chunks; }
    // The current sample; false when the tables contradict each other.
    bool current(MediaReader& r, quint32* size, quint32* duration, quint32* composition)
    {
        while (inChunk >= perChunk) {
            if (++chunk >= chunks)
                return false;
            if (!enterChunk(r))
                return false;
        }
        *size = fixedSize ? fixedSize : r.be32At(stsz + 16 + quint64(sample) * 4);
        while (sttsLeft == 0) {
            if (sttsIndex >= sttsCount)
                return false;
            sttsLeft = r.be32At(stts + 12 + quint64(sttsIndex) * 8);
            sttsDelta = r.be32At(stts + 16 + quint64(sttsIndex) * 8);
            ++sttsIndex;
            if (fallbackDelta != 0 && !PlausibleDelta(sttsDelta, timescale))
                sttsDelta = fallbackDelta;
        }
        *duration = sttsDelta;
        *composition = 0;
        if (ctts) {
            while (cttsLeft == 0) {
                if (cttsIndex >= cttsCount)
                    return false;
                cttsLeft = r.be32At(ctts + 12 + quint64(cttsIndex) * 8);
                cttsOffset = r.be32At(ctts + 16 + quint64(cttsIndex) * 8);
                ++cttsIndex;
            }
            *composition = cttsOffset;
        }
        return true;
    }
    void advance(quint32 size)
    {
        offset += size;
        ++inChunk;
        ++sample;
        --sttsLeft;
        if (ctts)
            --cttsLeft;
    }
};

// The picture and sound tracks of the movie header at [from, to). Of several
// tracks of a kind the last is kept. A track whose atoms do not fit is left
// out (`soundBroken` says when it was a sound track), and so is what follows
// a top-level atom that does not fit; false when a picture track does not
// fit or no track does.
bool ReadOwnTracks(MediaReader& r, quint64 from, quint64 to, TrackTables* video, TrackTables* sound, int* videoTracks,
                   int* soundTracks, bool* soundBroken = nullptr)
{
    *videoTracks = *soundTracks = 0;
    if (soundBroken)
        *soundBroken = false;
    bool videoBroken = false;
    ForEachAtom(r, from, to, [&](quint32 type, quint64 at, quint64 end) {
        if (type != kTrak)
            return;
        TrackTables t;
        bool fits = true;
        auto stblChild = [&](quint32 c, quint64 cat, quint64 cend) {
            switch (c) {
            case kStsd:
                if (r.be32At(cat + 8) != 0)
                    t.entry = r.be32At(cat + 16);
                break;
            case kStsz: t.stsz = cat; t.stszEnd = cend; break;
            case kStco: t.stco = cat; t.stcoEnd = cend; t.co64 = false; break;
            case kCo64: t.stco = cat; t.stcoEnd = cend; t.co64 = true; break;
            case kStsc: t.stsc = cat; t.stscEnd = cend; break;
            case kStts: t.stts = cat; t.sttsEnd = cend; break;
            case kCtts: t.ctts = cat; t.cttsEnd = cend; break;
            default: break;
            }
        };
        fits = fits && ForEachAtom(r, at + 4, end, [&](quint32 m, quint64 mat, quint64 mend) {
            if (m != kMdia)
                return;
            fits = fits && ForEachAtom(r, mat + 4, mend, [&](quint32 c, quint64 cat, quint64 cend) {
                if (c == kHdlr)
                    t.handler = r.be32At(cat + 12);
                if (c == kMdhd) {
                    const bool v1 = r.byteAt(cat + 4) == 1;
                    t.timescale = r.be32At(cat + (v1 ? 24 : 16));
                    t.mediaDuration = v1 ? r.be64At(cat + 28) : r.be32At(cat + 20);
                }
                if (c == kMinf)
                    fits = fits && ForEachAtom(r, cat + 4, cend, [&](quint32 s2, quint64 sat, quint64 send) {
                        if (s2 == kStbl)
                            fits = fits && ForEachAtom(r, sat + 4, send, stblChild, true);
                    }, true);
            }, true);
        }, true);
        // A track's atoms fill it exactly; bytes lost or repeated inside
        // leave a walk that ends elsewhere or misses a table.
        fits = fits && t.stsz && t.stco && t.stsc && t.stts;
        if (!fits) {
            if (t.handler == Code("soun") && soundBroken)
                *soundBroken = true;
            videoBroken = videoBroken || t.handler == Code("vide");
        } else if (t.handler == Code("vide")) {
            ++*videoTracks;
            *video = t;
        } else if (t.handler == Code("soun")) {
            ++*soundTracks;
            *sound = t;
        }
    });
    return !videoBroken && *videoTracks + *soundTracks > 0;
}

// The duration that most pictures of the table have, among the plausible
// ones (its first entries; 0 when none is).
quint32 CommonDelta(MediaReader& r, const TrackTables& t)
{
    if (!t.stts || t.stts + 12 > t.sttsEnd)
        return 0;
    const quint64 count = qMin<quint64>(r.be32At(t.stts + 8), qMin<quint64>((t.sttsEnd - t.stts - 12) / 8, 4096));
    quint32 best = 0;
    quint64 bestCount = 0;
    for (quint64 i = 0; i < count; ++i) {
        const quint32 n = r.be32At(t.stts + 12 + i * 8);
        const quint32 d = r.be32At(t.stts + 16 + i * 8);
        if (PlausibleDelta(d, t.timescale) && n > bestCount) {
            best = d;
            bestCount = n;
        }
    }
    return best;
}

} // namespace

void ThreadVideoRepair::MendOwnHeader()
{
    if (Mov.OwnMoovSize == 0 || AbortRequested)
        return;
    MediaReader& r = InputStream;
    TrackTables video, sound;
    int videoTracks = 0, soundTracks = 0;
    bool soundBroken = false;
    const bool fits = ReadOwnTracks(r, Mov.OwnMoovStart + 8, Mov.OwnMoovStart + Mov.OwnMoovSize, &video, &sound, &videoTracks,
                                    &soundTracks, &soundBroken);

    // Damage in the sound track costs the sound, not the pictures: the
    // output is written without it.
    if ((soundBroken && soundTracks == 0) || Mov.SoundStsdRejected) {
        Mov.SoundStsdSize = 0;
        Mov.SoundStsdCopy.clear();
        MoovSoundTimescale = MoovSoundSampleSize = 0;
        Mov.HeaderDescribesSound = HasSoundTrack = false;
        Mov.PcmBytesPerFrame = Mov.PcmChunkFramesGcd = Mov.PcmChunkFramesMax = 0;
        // The pictures are written, but a recording without its sound is no
        // repair: the user is offered the repair with a sample.
        Mov.SoundHeaderDamaged = true;
        WritePlainLogLine(QStringLiteral("The sound track's header is damaged: the sound is left out"));
    }

    if (PlausibleDelta(MoovSttsDelta, MoovVideoTimescale) || !fits || videoTracks != 1)
        return;
    // The other timing of the header: the table's other entries, the track's
    // duration over its pictures, else the time scale at a common frame rate.
    const quint32 timescale = video.timescale != 0 ? video.timescale : MoovVideoTimescale;
    video.timescale = timescale;
    quint32 delta = CommonDelta(r, video);
    const quint32 samples = video.stsz && video.stsz + 16 <= video.stszEnd ? r.be32At(video.stsz + 12) : 0;
    if (delta == 0 && samples != 0 && video.mediaDuration / samples <= 0xFFFFFFFFull
        && PlausibleDelta(quint32(video.mediaDuration / samples), timescale))
        delta = quint32(video.mediaDuration / samples);
    if (delta == 0 && timescale != 0) {
        for (quint32 rate : {30u, 25u, 24u, 60u, 50u})
            if (delta == 0 && timescale % rate == 0)
                delta = timescale / rate;
    }
    if (delta == 0)
        return;
    MoovSttsDelta = delta;
    WritePlainLogLine(QStringLiteral("Picture duration taken as %1").arg(delta));
}

bool ThreadVideoRepair::LogSamplesFromOwnHeader()
{
    Mov.HeaderTablesUsed = false;
    Mov.HeaderVideoDurations.clear();
    Mov.HeaderVideoOffsets.clear();
    if (Mov.OwnMoovSize == 0 || Mov.OwnMoovStart + Mov.OwnMoovSize > FileSize || AbortRequested)
        return false;
    MediaReader& r = InputStream;
    TrackTables video, sound;
    int videoTracks = 0, soundTracks = 0;
    const bool fits = ReadOwnTracks(r, Mov.OwnMoovStart + 8, Mov.OwnMoovStart + Mov.OwnMoovSize, &video, &sound, &videoTracks,
                                    &soundTracks);
    // One H.264 picture track and at most one AAC sound track: what the
    // rebuild writes back.
    const bool avc = video.entry == Code("avc1") || video.entry == Code("avc3");
    video.fallbackDelta = PlausibleDelta(MoovSttsDelta, video.timescale) ? MoovSttsDelta : 0;
    if (!fits || AbortRequested || videoTracks != 1 || soundTracks > 1 || !avc || !video.start(r))
        return false;
    const bool withSound = soundTracks == 1;
    if (withSound && (sound.entry != Code("mp4a") || !sound.start(r)))
        return false;
    // Durations count in the track's own time scale; the output uses the
    // header's (in advance repair, the sample's).
    if (Mov.OwnTablesNeedSameScale && video.timescale != MoovVideoTimescale)
        return false;
    // Without a sound track of its own (damaged beyond reading) the sound
    // that a description is known for lies between the pictures: its frames
    // are found there by their syntax.
    const bool gapSound = !withSound && Mov.SoundExpected && Mov.SoundFramesParsed;
    quint64 gapFrom = 0;
    auto logGapSound = [&](quint64 to) {
        if (gapFrom == 0 || to <= gapFrom || to - gapFrom > kMaxGapSound)
            return;
        if (SoundChainEnd(gapFrom, [&](quint64 p) { return p == to; }) == to)
            WriteSoundChain(gapFrom);
    };

    // A picture is a chain of length-prefixed units that fills it exactly.
    auto pictureFits = [&](quint64 at, quint32 size) {
        quint64 p = at;
        const quint64 end = at + size;
        while (p + 5 <= end) {
            const quint64 L = r.be32At(p);
            if (L == 0 || L > end - p - 4 || (r.byteAt(p + 4) & 0x80))
                return false;
            p += 4 + L;
        }
        return p == end;
    };
    auto soundFits = [&](quint64 at, quint32 size) {
        if (!Mov.SoundFramesParsed)
            return true;
        return size <= AacFrames::MaxFrameSize && SoundFrames.frameLength(r.span(at, size), size) == size;
    };
    // Zeros where a sample should begin: the data was lost in place, the
    // tables still hold for what follows.
    auto zeroed = [&](quint64 at) {
        const uchar* b = r.span(at, 8);
        return ReadBE32(b) == 0 && ReadBE32(b + 4) == 0;
    };

    // Two passes in file order, the tracks' chunks merged by offset: the
    // first checks that the tables match the data, the second logs.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            video.start(r);
            if (withSound)
                sound.start(r);
        }
        quint64 pictures = 0, checked = 0;
        quint64 last = 0;
        while (!AbortRequested) {
            quint32 vs = 0, vd = 0, vc = 0, ss = 0, sd = 0, sc = 0;
            const bool v = !video.done() && video.current(r, &vs, &vd, &vc);
            const bool a = withSound && !sound.done() && sound.current(r, &ss, &sd, &sc);
            if (!v && !a)
                break;
            const bool takeVideo = v && (!a || video.offset <= sound.offset);
            const quint64 at = takeVideo ? video.offset : sound.offset;
            const quint32 size = takeVideo ? vs : ss;
            if (at < last)
                return false; // samples that overlap or go back: no table of this writer's kind
            last = at;
            if (SampleIsCopied(at, size)) {
                if (pass == 0) {
                    const bool good = takeVideo ? pictureFits(at, size) : soundFits(at, size);
                    if (!good && !zeroed(at))
                        return false;
                    ++checked;
                } else if (takeVideo) {
                    if (gapSound)
                        logGapSound(at);
                    gapFrom = at + size;
                    WriteLogLine(LogDataLine(QStringLiteral("AVC(Vide)"), at, size));
                    Mov.HeaderVideoDurations.push_back(vd);
                    Mov.HeaderVideoOffsets.push_back(vc);
                    Mov.ProgressBytes += size;
                    ReportProgress(ulong(Mov.ProgressBytes));
                } else {
                    WriteSoundLine(at, size);
                    Mov.ProgressBytes += size;
                    ReportProgress(ulong(Mov.ProgressBytes));
                }
                if (takeVideo)
                    ++pictures;
            }
            (takeVideo ? video : sound).advance(size);
        }
        if (pass == 1 && gapSound && Mov.OwnMoovStart > gapFrom)
            logGapSound(Mov.OwnMoovStart);
        if (AbortRequested || pictures == 0)
            return false;
        Q_UNUSED(checked);
    }
    Mov.HeaderTablesUsed = true;
    return true;
}

bool ThreadVideoRepair::TimesFromOwnHeader()
{
    Mov.HeaderTablesUsed = false;
    Mov.HeaderVideoDurations.clear();
    Mov.HeaderVideoOffsets.clear();
    const bool ok = PicturesFromOwnHeader();
    if (!ok) {
        Mov.HeaderVideoDurations.clear();
        Mov.HeaderVideoOffsets.clear();
    }
    Mov.LoggedPictures.clear();
    Mov.LoggedPictures.shrink_to_fit();
    Mov.HeaderTablesUsed = ok;
    return ok;
}

bool ThreadVideoRepair::PicturesFromOwnHeader()
{
    if (!Mov.LoggedPicturesComplete || Mov.LoggedPictures.empty() || Mov.OwnMoovSize == 0
        || Mov.OwnMoovStart + Mov.OwnMoovSize > FileSize || AbortRequested)
        return false;
    MediaReader& r = InputStream;
    TrackTables video, sound;
    int videoTracks = 0, soundTracks = 0;
    const bool fits = ReadOwnTracks(r, Mov.OwnMoovStart + 8, Mov.OwnMoovStart + Mov.OwnMoovSize, &video, &sound, &videoTracks,
                                    &soundTracks);
    const bool avc = video.entry == Code("avc1") || video.entry == Code("avc3");
    video.fallbackDelta = PlausibleDelta(MoovSttsDelta, video.timescale) ? MoovSttsDelta : 0;
    if (!fits || AbortRequested || videoTracks != 1 || soundTracks > 1 || !avc || !video.start(r)
        || (Mov.OwnTablesNeedSameScale && video.timescale != MoovVideoTimescale))
        return false;

    // Both lists are in file order: each logged picture must be a sample of
    // the table, of the same size, or the table describes other data.
    std::vector<quint64> decodeTimes;
    decodeTimes.reserve(Mov.LoggedPictures.size());
    size_t k = 0;
    quint64 time = 0, last = 0;
    quint32 lastDuration = 0;
    while (k < Mov.LoggedPictures.size() && !video.done() && !AbortRequested) {
        quint32 size = 0, duration = 0, composition = 0;
        if (!video.current(r, &size, &duration, &composition))
            return false;
        const quint64 at = video.offset;
        if (at < last || at > Mov.LoggedPictures[k].first)
            return false;
        last = at;
        if (at == Mov.LoggedPictures[k].first) {
            if (size != Mov.LoggedPictures[k].second)
                return false;
            decodeTimes.push_back(time);
            Mov.HeaderVideoOffsets.push_back(composition);
            lastDuration = duration;
            ++k;
        }
        time += duration;
        video.advance(size);
    }
    if (AbortRequested || k != Mov.LoggedPictures.size())
        return false;
    // A picture lasts up to the next one kept: pictures lost to damage leave
    // the others at their own times, in step with the sound.
    for (size_t i = 0; i + 1 < decodeTimes.size(); ++i) {
        const quint64 d = decodeTimes[i + 1] - decodeTimes[i];
        if (d > 0xFFFFFFFFull)
            return false;
        Mov.HeaderVideoDurations.push_back(quint32(d));
    }
    Mov.HeaderVideoDurations.push_back(lastDuration);
    return true;
}

// ---------------------------------------------------------------- scanner choice

namespace {

const uchar kAudUnit[5] = {0x00, 0x00, 0x00, 0x02, 0x09};

bool IsAudAt(MediaReader& r, quint64 at)
{
    return std::memcmp(r.span(at, 5), kAudUnit, 5) == 0;
}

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

// A picture start code of MPEG-4 Visual (VOP) or H.263; `vop` and `h263`
// say which of the two the file may hold. Reads five bytes.
bool IsPictureStart(const uchar* b, bool vop = true, bool h263 = true)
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
bool IsVopHeaderStart(MediaReader& r, quint64 at)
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

// Narrow-band speech frame size by its first byte (0x24 is tested at the
// frame's fourth byte); 0 when the bytes begin none.
quint32 AmrFrameSizes(const uchar* b)
{
    switch (b[0]) {
    case 0x0C: return 14;
    case 0x3C: return 32;
    case 0x1C: return 18;
    default: return b[3] == 0x24 ? 41 : 0;
    }
}

bool IsJpegFrameStart(const uchar* b)
{
    return b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF && (b[3] == 0xDB || b[3] == 0xE0 || b[3] == 0xE1);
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
    Mov.SoundFramesParsed = false;
    Mov.SoundConfigGuessed = false;
    Mov.SoundConfigAttempts = 0;
    Mov.SoundChainsFound = Mov.SoundChainsTried = 0;
    Mov.SoundChainFrom = ~quint64(0);
    Mov.SoundChain.clear();
    SoundFrames.reset();
    // The layouts whose sound this scan finds: H.264 pictures with AAC.
    Mov.SoundExpected = Mov.HeaderDescribesSound && !PcmSound && !JpegVideo
                 && (Mov.VideoStsdCopy.contains("avc1") || Mov.VideoStsdCopy.contains("avc3"));
    if (PcmSound)
        return;
    if (SoundFrames.configureFromSampleDescription(Mov.SoundStsdCopy)) {
        Mov.SoundFramesParsed = true;
        return;
    }
    // A sound description of another codec (speech, PCM) keeps the tables.
    Mov.SoundConfigGuessed = Mov.SoundStsdCopy.isEmpty() || Mov.SoundStsdCopy.contains("mp4a");
}

template <typename Boundary> quint64 ThreadVideoRepair::SoundChainEnd(quint64 from, Boundary isBoundary, bool openEnd)
{
    if (!Mov.SoundFramesParsed || from >= FileSize)
        return 0;
    if (from == Mov.SoundChainFrom && openEnd == Mov.SoundChainOpen)
        return Mov.SoundChainTo;
    if (Mov.SoundChainsFound == 0 && Mov.SoundChainsTried >= kMaxChainsWithoutHit) {
        // The configuration reads none of the stretches behind the pictures
        // (a sample of other settings, say): the common configurations are
        // tried instead, then the tables.
        Mov.SoundFramesParsed = false;
        Mov.SoundConfigGuessed = Mov.SoundConfigAttempts < kMaxConfigAttempts;
        SoundFrames.reset();
        Mov.SoundChainFrom = ~quint64(0);
        return 0;
    }
    MediaReader& r = InputStream;
    Mov.SoundChain.clear();
    Mov.SoundChainFrom = from;
    Mov.SoundChainOpen = openEnd;
    Mov.SoundChainTo = 0;
    if (openEnd)
        ++Mov.SoundChainsTried;
    quint64 p = from;
    while (p < FileSize && p - from < kMaxSoundChain && !AbortRequested) {
        const size_t avail = size_t(qMin<quint64>(AacFrames::MaxFrameSize, FileSize - p));
        const size_t len = SoundFrames.frameLength(r.span(p, avail), avail);
        if (len == 0) {
            // A recording cut off in the middle of a frame keeps the frames
            // before it.
            if ((openEnd || FileSize - p < 4096) && !Mov.SoundChain.empty())
                break;
            Mov.SoundChain.clear();
            return 0;
        }
        Mov.SoundChain.push_back(quint32(len));
        p += len;
        if (p == FileSize || isBoundary(p))
            break;
    }
    if (Mov.SoundChain.empty() || p - from >= kMaxSoundChain || AbortRequested) {
        Mov.SoundChain.clear();
        return 0;
    }
    ++Mov.SoundChainsFound;
    Mov.SoundChainTo = p;
    return p;
}

bool ThreadVideoRepair::TrySoundConfiguration(quint64 from, quint64 to)
{
    if (!Mov.SoundConfigGuessed || Mov.SoundConfigAttempts >= kMaxConfigAttempts || to <= from || to - from > kMaxSoundChain)
        return false;
    ++Mov.SoundConfigAttempts;
    const size_t n = size_t(qMin<quint64>(to - from, MediaReader::MaxSpan));
    if (n != to - from)
        return false;
    if (!SoundFrames.configureFromChain(InputStream.span(from, n), n, MoovSoundTimescale))
        return false;
    Mov.SoundFramesParsed = true;
    Mov.SoundConfigGuessed = false;
    Mov.SoundChainFrom = ~quint64(0);
    Mov.SoundChainsFound = Mov.SoundChainsTried = 0;
    return true;
}

void ThreadVideoRepair::WriteSoundChain(quint64 from)
{
    quint64 p = from;
    for (quint32 len : Mov.SoundChain) {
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
    if (!RepairSucceeded) {
        // The analysis counts its own walk off InputFileSize; the scan
        // goes on with what it had.
        const quint64 left = InputFileSize;
        Cursor = at + 8;
        AnalyseMoov();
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
    return f[0] == 0 && IsAvcHeader(f[4]) && L != 0 && p + 4 + L <= FileSize;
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
        if (Mov.AudioRunStart + Mov.AudioRunLength > FileSize)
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
            RepairSucceeded = true;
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
        } else if (Mov.SoundFramesParsed && Cursor == lastEnd && R != 2
                   && SoundChainEnd(Cursor, [this](quint64 p) { return DefaultSoundBoundary(p); }, true) != 0) {
            if (Mov.RunLength != 0)
                LogDefaultVideoRun();
            const quint64 end = Mov.SoundChainTo;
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
        } else if (b[0] == 0 && IsAvcHeader(b[4]) && R != 0 && Cursor + 4 + R <= FileSize) {
            // A unit that runs past the end of the file is no unit.
            if (Mov.RunLength == 0)
                Mov.VideoRunStart = Cursor;
            Mov.UnitVideoFound = true;
            Mov.RunLength += 4 + quint64(R);
            step = 4 + quint64(R);
        } else if (!Mov.SoundFramesParsed && AudStretch::FrameStart(b)) {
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
}

void ThreadVideoRepair::ScanSamplesPcm()
{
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

    auto logVideo = [&]() {
        Mov.ProgressBytes += Mov.RunLength;
        ReportProgress(ulong(Mov.ProgressBytes));
        WriteLogLine(LogDataLine(QStringLiteral("AVC(Vide)"), Mov.VideoRunStart, Mov.RunLength));
        Mov.VideoLogged = true;
        Mov.RunLength = 0;
    };
    auto endPcmRun = [&]() {
        Mov.ProgressBytes += Mov.PcmRunLength;
        ReportProgress(ulong(Mov.ProgressBytes));
        if (Mov.PcmRunLength > 100)
            WriteSoundLine(Mov.PcmRunStart, Mov.PcmRunLength);
        Mov.PcmRunLength = 0;
    };
    // The next delimiter that a unit follows, in (from, end); end when none.
    auto nextPicture = [&](quint64 from, quint64 end) -> quint64 {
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
    };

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
            if (Mov.RunLength != 0)
                logVideo();
            Mov.VideoRunStart = Cursor;
            Mov.RunLength = 6;
            Cursor += 6;
            while (Cursor < FileSize && !AbortRequested) {
                uchar c[8];
                r.readAt(Cursor, c, 8);
                if (std::memcmp(c, kAudUnit, 5) == 0) {
                    logVideo();
                    Mov.VideoRunStart = Cursor;
                    Mov.RunLength = 6;
                    Cursor += 6;
                    continue;
                }
                const quint64 L = ReadBE32(c);
                // A unit that runs past the end of the file ends the stretch.
                if (c[0] == 0 && IsAvcHeader(c[4]) && L != 0 && Cursor + 4 + L <= FileSize) {
                    Mov.RunLength += 4 + L;
                    Cursor += 4 + L;
                    continue;
                }
                break; // the sample stays pending
            }
        } else if (w == 0) {
            if (Mov.RunLength != 0)
                logVideo();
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
        } else if (Mov.VideoLogged || Mov.RunLength != 0) {
            // A picture still pending counts as one: the sound chunk right
            // behind the first picture is sound too.
            // PCM sound, at least 90,000 bytes of it unless the next picture
            // begins sooner: a sound chunk of a few KiB must not swallow the
            // pictures behind it.
            Mov.PcmRunStart = Cursor;
            const quint64 jump = nextPicture(Cursor, qMin<quint64>(Cursor + 90000, FileSize));
            Mov.PcmRunLength = jump - Cursor;
            Cursor = jump;
            bool runEnded = false;
            while (Cursor < FileSize && !AbortRequested) {
                const uchar c0 = r.byteAt(Cursor);
                if (c0 == 0 || c0 == 'm') {
                    const uchar* c = r.span(Cursor, 8);
                    if (IsFiller(c)) {
                        endPcmRun();
                        Cursor += 1024;
                        runEnded = true;
                        break;
                    }
                    static const uchar kZeros[8] = {0, 0, 0, 0, 0, 0, 0, 0};
                    if (std::memcmp(c, kAudUnit, 5) == 0 || std::memcmp(c, kZeros, 8) == 0) {
                        endPcmRun();
                        runEnded = true;
                        break;
                    }
                    if (ReadBE32(c) == kMoov) {
                        Mov.PcmRunLength = Mov.PcmRunLength > 4 ? Mov.PcmRunLength - 4 : 0;
                        endPcmRun();
                        const quint64 next = Cursor - 4 + SizeBefore(r, Cursor);
                        Cursor = next > Cursor ? next : Cursor + 1;
                        runEnded = true;
                        break;
                    }
                }
                ++Cursor;
                ++Mov.PcmRunLength;
            }
            // A run that reaches the end of the file is logged as well.
            if (!runEnded && !AbortRequested)
                endPcmRun();
        } else {
            // Sound before the first picture is passed over.
            Cursor = r.find(kAudUnit, 5, Cursor + 1, qMin<quint64>(Cursor + 90000, FileSize)) >= 0
                         ? quint64(r.find(kAudUnit, 5, Cursor + 1, qMin<quint64>(Cursor + 90000, FileSize)))
                         : Cursor + 90000;
        }
    }
    if (Mov.RunLength != 0 && !AbortRequested)
        logVideo();
}

namespace {

// The first offset in [from, to) from which AAC frames chain exactly to `to`
// (`data` holds those bytes), with the frames' lengths; `to` when there is
// none. `restarts` counts the fresh decoders the file may still have.
quint64 AacChainStart(AacFrames& aac, const uchar* data, quint64 from, quint64 to, std::vector<quint32>* lengths,
                      int* restarts)
{
    // A rejected position can leave the decoder set to a channel layout
    // that real frames then fail: every test starts with a fresh one, a
    // bounded number of times a file (files of noise reject everywhere).
    const QByteArray config = aac.config();
    auto restart = [&]() {
        if (*restarts <= 0)
            return false;
        --*restarts;
        return aac.configure(config);
    };
    quint64 fallback = to;
    std::vector<quint32> fallbackLengths;
    if (!restart())
        return to;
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
        if (!restart())
            break;
    }
    *lengths = fallbackLengths;
    return fallback;
}

} // namespace

void ThreadVideoRepair::ScanSamples3gp()
{
    Is3gpInput = false;
    Mov.VideoLogged = false;
    MediaReader& r = InputStream;
    Cursor = 0;
    Mov.ProgressBytes = 0;
    Mov.VideoRunStart = Mov.RunLength = 0;
    SetProgressRange(ulong(quint32(FileSize)));
    // When the movie header names the codecs, only their codes are taken:
    // H.263 start codes occur inside MPEG-4 pictures, and the last bytes of
    // a picture look like speech frames often enough to cut real pictures
    // short when the sound is not speech at all.
    const bool mpeg4 = Mov.VideoStsdCopy.contains("mp4v");
    const bool h263 = Mov.VideoStsdCopy.contains("s263") || Mov.VideoStsdCopy.contains("h263");
    const bool vop = mpeg4 || !h263;
    const bool pictureH263 = h263 || !mpeg4;
    const bool speech = Mov.SoundStsdCopy.isEmpty() ? !HasSoundTrack && Mov.VideoStsdCopy.isEmpty()
                                                : Mov.SoundStsdCopy.contains("samr");
    // AAC frames at the end of a stretch belong to the sound when they chain
    // exactly up to the next picture (or the movie header): frames that
    // parse by chance inside a picture do not end there.
    AacFrames aac;
    const bool aacSound = !speech && aac.configureFromSampleDescription(Mov.SoundStsdCopy);
    const quint64 chunkFrames = Mov.PcmChunkFramesMax != 0 ? qMin<quint32>(Mov.PcmChunkFramesMax, 64) : 8;
    // 6,144 bits a channel, and encoders go a little beyond.
    const quint64 aacWindow = chunkFrames * 1536 * quint64(qMax(1, aac.channels()));
    std::vector<uchar> tail;
    std::vector<quint32> frameLengths;
    quint64 mediaFrom = 0; // where the media data begins, while no picture was seen
    int aacRestarts = 200000;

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
                at = AacChainStart(aac, tail.data(), from, Cursor, &frameLengths, &aacRestarts);
            for (quint32 length : frameLengths) {
                if (at >= Cursor)
                    break;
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
            soundAt = AacChainStart(aac, tail.data(), from, P, &frameLengths, &aacRestarts);
            Mov.RunLength -= P - soundAt;
            Cursor = soundAt;
        }
        // Speech frames at the end of the stretch belong to the sound.
        while (speech && !AbortRequested) {
            if (Mov.RunLength > 14 && r.byteAt(Cursor - 14) == 0x0C) {
                Cursor -= 14;
                Mov.RunLength -= 14;
            } else if (Mov.RunLength > 32 && r.byteAt(Cursor - 32) == 0x3C) {
                Cursor -= 32;
                Mov.RunLength -= 32;
            } else if (Mov.RunLength > 18 && r.byteAt(Cursor - 15) == 0x1C) {
                Cursor -= 18;
                Mov.RunLength -= 18;
            } else if (Mov.RunLength > 41 && r.byteAt(Cursor - 15) == 0x24) {
                Cursor -= 41;
                Mov.RunLength -= 41;
            } else {
                break;
            }
        }
        if (Mov.RunLength != 0) {
            Mov.ProgressBytes += Mov.RunLength;
            ReportProgress(ulong(Cursor));
            WriteLogLine(LogDataLine(QStringLiteral("AVC(Vide)"), Mov.VideoRunStart, Mov.RunLength));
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
        while (speech && Cursor < P && !AbortRequested) {
            const quint32 size = AmrFrameSizes(r.span(Cursor, 4));
            if (size != 0 && Cursor + size <= P) {
                WriteSoundLine(Cursor, size);
                Cursor += size;
            } else {
                ++Cursor;
            }
        }
        Cursor = P;
        if (atMoov)
            break;
    }
    // Pictures of this scanner's kinds were found: the file is not scanned
    // a second time as H.264, which would add its own lines for the same
    // bytes.
    if (Mov.VideoLogged)
        Is3gpInput = true;
}

void ThreadVideoRepair::ScanSamplesJpeg()
{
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
    const quint64 frameBytes = Mov.PcmBytesPerFrame != 0 ? Mov.PcmBytesPerFrame : 4;
    auto logSound = [&](quint64 to) {
        if (PcmSound && soundFrom != 0 && to > soundFrom) {
            const quint64 length = (qMin(to, FileSize) - soundFrom) / frameBytes * frameBytes;
            if (length != 0)
                WriteSoundLine(soundFrom, length);
        }
        soundFrom = 0;
    };
    auto logFrame = [&]() {
        if (Mov.JpegStart + Mov.JpegLength > FileSize)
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

// ---------------------------------------------------------------- AVC/AAC scanner

void ThreadVideoRepair::WriteVideoLine()
{
    Mov.ProgressBytes += Mov.RunLength;
    ReportProgress(ulong(Mov.ProgressBytes));
    WriteLogLine(LogDataLine(QStringLiteral("AVC(Vide)"), Mov.VideoRunStart, Mov.RunLength));
    if (Mov.CollectLoggedPictures && Mov.RunLength <= 0xFFFFFFFFull && SampleIsCopied(Mov.VideoRunStart, quint32(Mov.RunLength))) {
        // No more pictures than a header may describe are kept.
        if (Mov.LoggedPictures.size() < kMaxHeaderSamples)
            Mov.LoggedPictures.emplace_back(Mov.VideoRunStart, quint32(Mov.RunLength));
        else
            Mov.LoggedPicturesComplete = false;
    }
    Mov.VideoLogged = true;
    Mov.RunLength = 0;
    Mov.VideoRunStart = 0;
    Mov.RunHasSlice = false;
}

void ThreadVideoRepair::WriteSoundLine(quint64 offset, quint64 length)
{
    WriteLogLine(LogDataLine(QStringLiteral("AAC(soun)"), offset, length));
}

void ThreadVideoRepair::LogPendingVideoRun()
{
    if (Mov.RunLength != 0 && Mov.RunHasSlice && !AbortRequested)
        WriteVideoLine();
}

void ThreadVideoRepair::AddUnitToRun(quint64 offset, quint64 length, uchar header, uchar firstSliceByte)
{
    // A run is one access unit: parameter sets, SEI and delimiters join the
    // slice that follows them; a slice whose first macroblock is 0 begins
    // the next picture.
    const bool slice = IsSliceHeader(header);
    if (slice && (firstSliceByte & 0x80) && Mov.RunHasSlice && Mov.RunLength != 0)
        WriteVideoLine();
    if (Mov.RunLength == 0)
        Mov.VideoRunStart = offset;
    Mov.RunLength += 4 + length;
    if (slice) {
        Mov.RunHasSlice = true;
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
    Mov.RunHasSlice = false;
    std::memset(Mov.LastUnitBytes, 0, sizeof Mov.LastUnitBytes);
    ConfigureSoundFrames();
    if (PcmSound) {
        Mov.LoggedPictures.clear();
        Mov.LoggedPicturesComplete = true;
        ScanPcmBranch();
        Mov.CollectLoggedPictures = false;
        TimesFromOwnHeader();
    } else {
        ScanAacBranch();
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
    if (L == 0 || p + 4 + L > FileSize)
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
    if (!Mov.SoundFramesParsed && f[0] != 0 && AacFrameStart(f[0], f[1], f[2]))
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
    return SoundFrames.frameLength(r.span(end, avail), avail) != 0;
}

bool ThreadVideoRepair::AacSoundFollows(quint64 at)
{
    if (at != Mov.SoundChainFrom)
        ++Mov.SoundChainsTried; // behind a unit: a place where frames are expected
    return SoundChainEnd(at, [this](quint64 p) { return AacSoundBoundary(p); }) != 0;
}

bool ThreadVideoRepair::AacMovieHeader()
{
    if (InputStream.be32At(Cursor + 8) != kMvhd)
        return false;
    MoovSize = SizeBefore(InputStream, Cursor);
    if (!RepairSucceeded) {
        const quint64 keep = Cursor;
        Cursor += 8;
        AnalyseMoov();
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
             || (Mov.SoundFramesParsed && AacSoundFollows(end))
             || (!Mov.SoundFramesParsed && Cursor == s.soundEnd && AacPictureBeforeSound(Cursor, b, end))))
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
        if (r.byteAt(q) == 0 && AacGoodFollower(q) && q + 8 <= FileSize) {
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
    if (end == 0 && !Mov.SoundFramesParsed) {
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
        } else if ((Mov.SoundFramesParsed || (Cursor == s.boundary && s.boundary != 0 && Mov.SoundConfigGuessed))
                   && AacSoundChain(s)) {
            // the frames are logged; the scan resumes at the unit behind them
        } else if (!Mov.SoundFramesParsed && b[0] != 0 && AacFrameStart(b[0], b[1], b[2])) {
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

void ThreadVideoRepair::ScanPcmBranch()
{
    if (ProbeCameraSei(4))
        return;
    // The file's own header may give the pictures logged here their times.
    Mov.CollectLoggedPictures = Mov.OwnMoovSize != 0;
    if (PcmLayoutKnown()) {
        ScanPcmChunks();
        return;
    }
    SetProgressRange(ulong(quint32(FileSize)));
    MediaReader& r = InputStream;
    // The walk stands on the first atom's type code, so that it enters the
    // media data from its start.
    Cursor = 4;

    auto endPcmRun = [&]() {
        Mov.ProgressBytes += Mov.PcmRunLength;
        ReportProgress(ulong(Mov.ProgressBytes));
        if (Mov.VideoLogged && Mov.PcmRunLength > 100)
            WriteSoundLine(Mov.PcmRunStart, Mov.PcmRunLength);
        Mov.PcmRunLength = 0;
    };
    auto followerIsMoov = [&](const uchar* f) {
        return ReadBE32(f) == kMoov || (ReadBE32(f + 4) == kMoov && ReadBE32(f) >= 8);
    };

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
            const quint64 L = ReadBE32(b);
            std::memcpy(Mov.LastUnitBytes, b, 5);
            if (L == 0 || Cursor + 4 + L > FileSize) {
                ++Cursor;
                continue;
            }
            const quint64 end = Cursor + 4 + L;
            uchar f[8];
            r.readAt(end, f, 8);
            const bool atMoov = followerIsMoov(f);
            const bool counted = end == FileSize || (f[0] == 0 && IsAvcPcmHeader(f[4])) || atMoov;
            if (counted) {
                AddUnitToRun(Cursor, L, b[4], b[5]);
                if (atMoov) {
                    LogPendingVideoRun();
                    return;
                }
                Cursor = end;
                continue;
            }
            // Sound follows: the slice closes the picture, the sound begins
            // behind it.
            if (IsSliceHeader(b[4])) {
                AddUnitToRun(Cursor, L, b[4], b[5]);
                LogPendingVideoRun();
                Cursor = end;
                continue;
            }
            if (Mov.RunLength != 0) {
                const bool logged = Mov.VideoLogged;
                WriteVideoLine();
                Mov.VideoLogged = logged;
            }
            Cursor += L;
            continue;
        }

        // Anything else is PCM sound, at least 90,000 bytes of it.
        Mov.PcmRunStart = Cursor;
        Cursor += 90000;
        Mov.PcmRunLength = 90000;
        if (AbortRequested)
            break;
        while (Cursor <= FileSize && !AbortRequested) {
            uchar c[8];
            r.readAt(Cursor, c, 8);
            if (IsFiller(c)) {
                endPcmRun();
                Mov.RunLength = 0;
                Mov.RunHasSlice = false;
                Cursor += 1024;
                break;
            }
            const bool idr = c[0] == 0 && (c[4] == 0x65 || c[4] == 0x25) && (c[5] == 0x00 || c[5] == 0x88 || c[5] == 0xB8);
            const bool afterUnit = Mov.LastUnitBytes[0] == 0 && IsAvcHeader(Mov.LastUnitBytes[4]);
            if (idr || afterUnit) {
                std::memcpy(Mov.LastUnitBytes, c, 5);
                const quint64 L = ReadBE32(c);
                if (L != 0) {
                    bool unitFollows = false;
                    if (Cursor + 4 + L <= FileSize) {
                        uchar f[8];
                        r.readAt(Cursor + 4 + L, f, 8);
                        unitFollows = (f[0] == 0 && IsAvcPcmHeader(f[4])) || followerIsMoov(f)
                                   || Cursor + 4 + L == FileSize;
                    }
                    if (unitFollows) {
                        endPcmRun();
                        break; // the walk handles the unit
                    }
                    ++Cursor;
                    ++Mov.PcmRunLength;
                    continue;
                }
            }
            if (ReadBE32(c) == kMoov) {
                Mov.PcmRunLength = Mov.PcmRunLength > 4 ? Mov.PcmRunLength - 4 : 0;
                endPcmRun();
                Cursor += qMax<quint32>(1, SizeBefore(r, Cursor));
                break;
            }
            ++Mov.PcmRunLength;
            ++Cursor;
        }
    }
    LogPendingVideoRun();
}

// ---------------------------------------------------------------- PCM in chunks

namespace {

constexpr quint64 kMaxParameterUnit = 64 * 1024;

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
bool SliceHeaderPlausible(const uchar* b)
{
    BitReader br{b, 6};
    quint32 firstMb, type, pps;
    return br.ue(&firstMb) && br.ue(&type) && type <= 9 && br.ue(&pps) && pps < 256;
}

} // namespace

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
    Mov.PcmChunkFramesGcd = gcd;
    Mov.PcmChunkFramesMax = largest;
}

bool ThreadVideoRepair::PcmLayoutKnown() const
{
    // A step of a few bytes is no better than none; a chunk of more than
    // 64 MiB is not one this walk can trust.
    const quint64 step = quint64(Mov.PcmChunkFramesGcd) * Mov.PcmBytesPerFrame;
    const quint64 longest = quint64(Mov.PcmChunkFramesMax) * Mov.PcmBytesPerFrame;
    return Mov.PcmBytesPerFrame != 0 && step >= 64 && longest >= step && longest <= 64 * kMiB;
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
    if (L < 2 || at + 4 + L > FileSize)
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
    const quint64 step = quint64(Mov.PcmChunkFramesGcd) * Mov.PcmBytesPerFrame;
    const quint64 longest = quint64(Mov.PcmChunkFramesMax) * Mov.PcmBytesPerFrame;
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

void ThreadVideoRepair::ScanPcmChunks()
{
    MediaReader& r = InputStream;
    const quint64 bpf = Mov.PcmBytesPerFrame;
    const quint64 step = quint64(Mov.PcmChunkFramesGcd) * bpf;
    const quint64 longest = quint64(Mov.PcmChunkFramesMax) * bpf;
    SetProgressRange(ulong(quint32(FileSize)));
    // The walk stands on the first atom's type code, so that it enters the
    // media data from its start.
    Cursor = 4;
    bool inChain = false;      // Cursor is where the next unit of a picture begins
    bool afterPicture = false; // a picture has ended at Cursor: sound follows

    auto logRun = [&](quint64 start, quint64 length) {
        length -= length % bpf;
        Mov.ProgressBytes += length;
        ReportProgress(ulong(Mov.ProgressBytes));
        if (Mov.VideoLogged && length != 0)
            WriteSoundLine(start, length);
    };

    while (Cursor < FileSize && !AbortRequested) {
        uchar b[8];
        r.readAt(Cursor, b, 8);
        const quint32 w = ReadBE32(b);
        if (!inChain && (IsSkippedAtom(w) || w == kMoov) && Cursor >= 4) {
            Cursor += qMax<quint32>(1, SizeBefore(r, Cursor));
            afterPicture = false;
            continue;
        }
        if (!inChain && w == kMdat) {
            Cursor += SizeBefore(r, Cursor) == 1 ? 12 : 4;
            afterPicture = false;
            continue;
        }
        if (IsFiller(b)) {
            LogPendingVideoRun();
            Cursor += 1024;
            inChain = afterPicture = false;
            continue;
        }
        if (!inChain && !afterPicture) {
            // The start of the media data, or behind damage: pictures begin
            // where a chain of units is followed by sound as the layout says.
            if (!PicturesAt(Cursor)) {
                Cursor = NextVideoChain(Cursor + 1);
                continue;
            }
            inChain = true;
        }
        if (inChain) {
            const quint64 end = PcmUnitEnd(Cursor);
            if (end == 0) {
                // Damage inside the pictures: what is pending is incomplete.
                Mov.RunLength = 0;
                Mov.RunHasSlice = false;
                inChain = false;
                continue;
            }
            AddUnitToRun(Cursor, end - Cursor - 4, b[4], b[5]);
            Cursor = end;
            if (end >= FileSize)
                break;
            if (MoovAtomAt(end)) {
                LogPendingVideoRun();
                Cursor = end + 4;
                inChain = false;
                continue;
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
                inChain = false;
                // A slice that ended a picture may have been logged already.
                if (IsSliceHeader(b[4]) || Mov.RunHasSlice) {
                    LogPendingVideoRun();
                    afterPicture = true;
                } else {
                    Mov.RunLength = 0;
                }
            }
            continue;
        }

        // A sound chunk: it ends a whole number of steps on, where pictures
        // begin, or at the movie header or the end of the file.
        afterPicture = false;
        const quint64 start = Cursor;
        const quint64 limit = qMin(FileSize, start + longest);
        quint64 end = limit;
        bool chain = false;
        quint64 unconfirmed = 0; // pictures whose own sound runs into damage
        for (quint64 p = start + step; p <= limit && !AbortRequested; p += step) {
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
        logRun(start, keep - start);
        Cursor = atMoov ? end + 4 : end;
        inChain = chain;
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
    Mov.RunHasSlice = true; // every sample here is everything from one SEI to the next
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
        return f[0] == 0 && IsAvcHeader(f[4]) && L != 0 && p + 4 + L <= FileSize;
    };
    quint64 lastEnd = Cursor; // where the last unit or chain of frames ended

    while (Cursor < FileSize && !AbortRequested) {
        uchar b[8];
        r.readAt(Cursor, b, 8);
        quint64 step = 0;
        quint64 unitLength = 0;
        if (Mov.SoundFramesParsed && Cursor == lastEnd && std::memcmp(b, kCameraSeiUnit, 8) != 0
            && SoundChainEnd(Cursor, soundBoundary, true) != 0) {
            if (Mov.RunLength != 0)
                writeVideo();
            const quint64 end = Mov.SoundChainTo;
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
            if (Cursor + 4 + unitLength > FileSize)
                unitLength = FileSize - Cursor >= 4 ? FileSize - Cursor - 4 : 0; // runs to the end of the file
            Mov.RunLength += 4 + unitLength;
            step = 4 + unitLength;
        } else if (!Mov.SoundFramesParsed && CameraSeiStretch::FrameStart(b)) {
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
                    if (!RepairSucceeded) {
                        const quint64 keep = Cursor;
                        Cursor += 8;
                        AnalyseMoov();
                        Cursor = keep;
                    }
                    RepairSucceeded = true;
                    // The movie header holds no samples: step over it.
                    const quint64 atomStart = Cursor - 4;
                    if (MoovSize >= 8 && atomStart + MoovSize <= FileSize) {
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

bool ThreadVideoRepair::RepairMov()
{
    if (!InputStream.isOpen()) {
        // The damaged file itself cannot be read.
    } else if (FileReferenceMode) {
        if (OpenSample(FileSamplePath))
            SearchReferenceMoov();
    } else {
        SearchMoov();
    }
    if (!RepairSucceeded)
        return false;
    if (!FileName.isEmpty() && !AbortRequested) {
        FlushProgress();
        emit FileNamelabel(FileName);
    }
    if (Is3gpInput)
        ScanSamples3gp();
    if (JpegVideo && !Is3gpInput)
        ScanSamplesJpeg();
    if (PcmSound && !JpegVideo && !Is3gpInput)
        ScanSamplesPcm();
    if (!PcmSound && !JpegVideo && !Is3gpInput)
        ScanSamplesDefault();
    CloseLog();
    if (AbortRequested)
        return false;
    RebuildMov(LogPath);
    return RepairSucceeded;
}
