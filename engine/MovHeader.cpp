// QuickTime/MP4 family: the search for the movie header and its analysis
// (the values the scanners and the writer read).
#include "engine/ByteHelpers.h"
#include "engine/MovCodes.h"
#include "engine/MovShared.h"
#include "engine/ThreadVideoRepair.h"

#include <QFileInfo>
#include <cstring>

using namespace movcodes;
using namespace movshared;

namespace {

constexpr quint32 kMaxStsdCopy = 64 * 1024; // the writer never uses more than 669 bytes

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

// The handler of the track whose "trak" type code is at `typeAt` (the
// subtype of the "hdlr" in its "mdia"; QuickTime's second "hdlr", in
// "minf", names the data reference); 0 when the track's atoms do not lead
// to one.
quint32 TrackHandler(MediaReader& r, quint64 typeAt)
{
    if (typeAt < 4)
        return 0;
    const quint64 size = r.be32At(typeAt - 4);
    const quint64 end = typeAt - 4 + size;
    if (size < 8 || end > r.size())
        return 0;
    // The first child of [from, to) of type `type`: its type code, or 0.
    auto child = [&r](quint64 from, quint64 to, quint32 type) -> quint64 {
        quint64 p = from;
        for (int n = 0; n < 64 && FitsWithin(p, 8, to); ++n) {
            const quint64 s = r.be32At(p);
            if (s < 8 || s > to - p)
                return 0;
            if (r.be32At(p + 4) == type)
                return p + 4;
            p += s;
        }
        return 0;
    };
    const quint64 mdia = child(typeAt + 4, end, kMdia);
    if (mdia == 0)
        return 0;
    const quint64 hdlr = child(mdia + 4, mdia - 4 + r.be32At(mdia - 4), kHdlr);
    if (hdlr == 0 || r.be32At(hdlr - 4) < 24)
        return 0;
    return r.be32At(hdlr + 12);
}

constexpr quint32 kVideHandler = Code("vide"), kSounHandler = Code("soun");

} // namespace

// ---------------------------------------------------------------- header search

qint64 ThreadVideoRepair::NextMediaHeader(MediaReader& r, quint64 from, quint32* code)
{
    qint64 at;
    if (Mov.mediaHeaderMemoReader == &r && Mov.mediaHeaderMemoFrom[0] >= 0 && qint64(from) >= Mov.mediaHeaderMemoFrom[0]
        && (Mov.mediaHeaderMemoAt[0] < 0 || qint64(from) <= Mov.mediaHeaderMemoAt[0])) {
        at = Mov.mediaHeaderMemoAt[0];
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
        Mov.mediaHeaderMemoReader = &r;
        Mov.mediaHeaderMemoFrom[0] = qint64(from);
        Mov.mediaHeaderMemoAt[0] = at;
    }
    if (at >= 0 && code)
        *code = r.be32At(quint64(at));
    return at;
}

bool ThreadVideoRepair::AnalyseMoov()
{
    return AnalyseHeader(InputStream, false);
}

bool ThreadVideoRepair::AnalyseReferenceMoov()
{
    return AnalyseHeader(SampleStream, true);
}

// ---------------------------------------------------------------- header analysis

// One pass of the analysis over a movie header, a byte at a time.
struct ThreadVideoRepair::MovHeaderPass {
    MediaReader& r;
    bool reference;
    // The code at Cursor, or the last value a handler read in its place.
    quint32 t = 0;
    int sttsSeen = 0; // "stts" atoms of either track met so far
    // The tracks whose tables the pass has read, and where the movie
    // header ends (0 when its size cannot be right): a sound track met
    // first does not end the pass while a picture track follows.
    bool videoRead = false, soundRead = false;
    quint64 moovEnd = 0;

    // Reads a value that the rows after the reading one test in place of
    // the code.
    quint32 read(quint64 at) { return t = r.be32At(at); }
};

bool ThreadVideoRepair::AnalyseHeader(MediaReader& r, bool reference)
{
    // A scanner that meets a movie header later in the same file analyses it
    // afresh, so what the analysis finds is cleared here as well.
    HasVideoTrack = Mov.HasCttsPattern = HasSoundTrack = PcmSound = false;
    Mov.headerDescribesSound = Mov.soundHeaderDamaged = false;
    if (!reference) {
        JpegVideo = false;
        MoovSoundSampleSize = 0;
        MoovVideoTimescale = MoovFrameWidth = MoovFrameHeight = MoovSttsDelta = 0;
    }
    Mov.CttsEntryCount = Mov.CttsFirstCount = Mov.CttsFirstOffset = Mov.CttsSecondCount = Mov.CttsThirdCount = 0;
    Mov.CttsSecondOffset = Mov.CttsThirdOffset = 0;
    Mov.TrakPosition = 0;
    Mov.VideoStsdSize = Mov.SoundStsdSize = 0;
    Mov.soundStsdRejected = false;
    Mov.pcmBytesPerFrame = Mov.pcmChunkFramesGcd = Mov.pcmChunkFramesMax = 0;
    Mov.VideoStsdCopy.clear();
    Mov.SoundStsdCopy.clear();
    MoovSoundTimescale = 0;

    const quint64 mvhdAt = Cursor;
    Cursor += 24;
    MoovScanStart = Cursor;
    if (MoovSize >= r.size())
        return false; // a header larger than its file: nothing in it can be trusted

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
    if (mvhdAt >= 12 && r.be32At(mvhdAt - 8) == kMoov) {
        const quint64 size = r.be32At(mvhdAt - 12);
        if (size >= 16 && size <= r.size() - (mvhdAt - 12))
            pass.moovEnd = mvhdAt - 12 + size;
    }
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

    if (reference)
        SampleStream.close();
    return true;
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
    // The track's handler says what it holds where its atoms lead to one: a
    // track of another kind (timecode, text, chapters, metadata) is stepped
    // over whole, so that its atoms are not read as the next track's.
    const quint32 handler = TrackHandler(pass.r, Cursor);
    if (handler != 0 && handler != kVideHandler && handler != kSounHandler) {
        const quint64 end = Cursor - 4 + SizeBefore(pass.r, Cursor);
        Lower(pass.reference ? SampleFileSize : InputFileSize, end - 1 - Cursor);
        Cursor = end - 1; // the pass's step lands behind it
        pass.t = 0;
        return MovAtomStep::Next;
    }
    if (handler != 0) {
        code = handler == kVideHandler ? kVmhd : kSmhd;
    } else if (pass.reference) {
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
    Mov.headerDescribesSound = Mov.headerDescribesSound || code == kSmhd;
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
    pass.videoRead = true;
    // A sound track read before the pictures: both are known now.
    return !pass.reference && pass.soundRead ? MovAtomStep::End : MovAtomStep::Next;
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
        Mov.soundStsdRejected = true;
    Mov.pcmBytesPerFrame = PcmFrameBytes(Mov.SoundStsdCopy);
    return MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnSoundStsc(MovHeaderPass& pass)
{
    if (Mov.pcmChunkFramesMax == 0)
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
    if (!pass.reference) {
        // The sound track first (as phones write it): the pass goes on to
        // the picture track behind it, within the movie header.
        if (pass.videoRead || !VideoTrackAhead(pass.r, Cursor, pass.moovEnd))
            return MovAtomStep::End;
        HasSoundTrack = false;
        pass.soundRead = true;
        return MovAtomStep::Next;
    }
    HasSoundTrack = false;
    return HasVideoTrack ? MovAtomStep::End : MovAtomStep::Next;
}

ThreadVideoRepair::MovAtomStep ThreadVideoRepair::OnSoundStts(MovHeaderPass& pass)
{
    ++pass.sttsSeen;
    return MovAtomStep::Next;
}

bool ThreadVideoRepair::VideoTrackAhead(MediaReader& r, quint64 from, quint64 moovEnd)
{
    for (quint64 p = from; p < moovEnd && !AbortRequested;) {
        const qint64 at = r.find("trak", 4, p, moovEnd);
        if (at < 0)
            return false;
        if (TrackHandler(r, quint64(at)) == kVideHandler)
            return true;
        p = quint64(at) + 1;
    }
    return false;
}

bool ThreadVideoRepair::WalkTopLevel(MediaReader& r, quint64 start, bool reference)
{
    const quint64 size = r.size();
    bool found = false;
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
            found = true;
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
    return found;
}

bool ThreadVideoRepair::ScanForMoov(MediaReader& r, quint64 start, quint64 count, quint64 limit, ulong range,
                                    bool signalPositions, bool reference)
{
    const quint64 size = r.size();
    bool found = false;
    for (quint64 i = 0; i <= count && !AbortRequested; ++i) {
        Cursor = start + i;
        if (Cursor > limit)
            break;
        if (Cursor >= size && (!signalPositions || i >= range))
            break; // nothing more can be found or shown
        const quint32 t = Cursor < size ? r.be32At(Cursor) : 0;
        if (t == kMoov) {
            found = true;
            MoovPosition = Cursor;
            MoovSize = SizeBefore(r, Cursor);
        }
        if (t == kMvhd && found) {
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
    return found;
}

bool ThreadVideoRepair::SearchMoov()
{
    FlushProgress();
    emit ShowProgressBar();
    emit FileNamelabel(FileName);
    SetProgressRange(50000);
    // What an earlier file found is gone: the loop resets Mov for every file.
    bool found = WalkTopLevel(InputStream, 4, false);
    if (found || AbortRequested) {
        RememberOwnMoov();
        MendOwnHeader();
        return found;
    }

    FileSize = InputFileSize;
    ulong range = 5000;
    quint64 start = 0;
    if (FileSize >= 3 * kMiB) {
        range = 50000;
        start = FileSize >= 4 * kMiB ? FileSize - 4 * kMiB : 0;
    }
    SetProgressRange(range);
    found = ScanForMoov(InputStream, start, 5 * kMiB, ~quint64(0), range, true, false);
    if (!found && !AbortRequested && FileSize > 3 * kMiB)
        found = ScanForMoov(InputStream, 0, kMiB, ~quint64(0), range, false, false);
    if (found && !AbortRequested) {
        RememberOwnMoov();
        MendOwnHeader();
    }
    return found;
}

void ThreadVideoRepair::RememberOwnMoov()
{
    Mov.ownMoovStart = Mov.ownMoovSize = 0;
    const quint32 size = MoovPosition >= 4 ? InputStream.be32At(MoovPosition - 4) : 0;
    if (InputStream.be32At(MoovPosition) == kMoov && size >= 16 && FitsWithin(MoovPosition - 4, size, FileSize)) {
        Mov.ownMoovStart = MoovPosition - 4;
        Mov.ownMoovSize = size;
    }
}

bool ThreadVideoRepair::SearchReferenceMoov()
{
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
    bool found = WalkTopLevel(SampleStream, 0, true);
    if (found || AbortRequested || !SampleStream.isOpen()) {
        FindOwnMoov(found);
        return found;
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
    found = ScanForMoov(SampleStream, start, 6 * kMiB, sampleSize, range, true, true);
    if (!found && !AbortRequested && SampleStream.isOpen() && sampleSize > 3 * kMiB)
        found = ScanForMoov(SampleStream, 0, kMiB, sampleSize, range, false, true);
    FindOwnMoov(found);
    return found;
}

void ThreadVideoRepair::FindOwnMoov(bool sampleHeaderFound)
{
    // The damaged file's own header, where its top level still leads to it:
    // its tables are taken where they match the data (the sample describes
    // the streams).
    Mov.ownMoovStart = Mov.ownMoovSize = 0;
    Mov.ownTablesNeedSameScale = true;
    if (!sampleHeaderFound || AbortRequested || !InputStream.isOpen())
        return;
    MediaReader& r = InputStream;
    const quint64 size = r.size();
    quint64 p = 0;
    for (int n = 0; n < 10000 && FitsWithin(p, 8, size); ++n) {
        quint64 s = r.be32At(p);
        if (s == 1 && FitsWithin(p, 16, size))
            s = r.be64At(p + 8);
        if (s < 8 || s > size - p)
            return;
        if (r.be32At(p + 4) == kMoov) {
            if (s >= 16 && s <= 0xFFFFFFFFull) {
                Mov.ownMoovStart = p;
                Mov.ownMoovSize = s;
            }
            return;
        }
        p += s;
    }
}
