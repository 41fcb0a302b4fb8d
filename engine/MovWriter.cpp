// QuickTime/MP4 family: the rebuild of the media data from the working log and
// the movie header that describes it; and the AAC frame-start tables.
#include "engine/ByteHelpers.h"
#include "engine/H264Poc.h"
#include "engine/MovCodes.h"
#include "engine/ThreadVideoRepair.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

using namespace movcodes;

namespace {

bool OneOf(uchar v, std::initializer_list<int> list)
{
    for (int x : list)
        if (v == x)
            return true;
    return false;
}

bool InRange(uchar v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

bool AacFrameStartRule(uchar b0, uchar b1, uchar b2)
{
    switch (b0) {
    case 0x01:
        return OneOf(b2, {0x15, 0x16, 0x20, 0x34, 0x38, 0x55, 0x56, 0x58, 0x98, 0x9B, 0x9C, 0x9D, 0x9F, 0xD5, 0xF8});
    case 0x20:
        if (OneOf(b2, {0x0B, 0x0C}) || InRange(b2, 0x88, 0x8F))
            return true;
        return (b1 == 0x8F && b2 == 0x6C) || (b1 == 0x98 && b2 == 0x4E) || (b1 == 0x9D && OneOf(b2, {0x09, 0x0A}))
            || (b1 == 0x9E && b2 == 0x0A);
    case 0x21:
        if (OneOf(b1, {0x19, 0x1A, 0x4D, 0x6B}))
            return true;
        if (OneOf(b2, {0x05, 0x0E, 0x53, 0x54, 0x55, 0xCF, 0xD4}) || InRange(b2, 0x88, 0x8F))
            return true;
        switch (b1) {
        case 0x0A: return InRange(b2, 0x0B, 0x0F) || OneOf(b2, {0x14, 0x15});
        case 0x0B: return b2 == 0x84;
        case 0x0C: return InRange(b2, 0x49, 0x4F);
        case 0x11: return b2 == 0x45;
        case 0x1B: return b2 == 0x94;
        case 0x1C: return b2 == 0x4F;
        case 0x20: return b2 == 0x03;
        case 0x2A: return OneOf(b2, {0x0F, 0x14, 0x15});
        case 0x2C: return b2 == 0x4A || InRange(b2, 0x4C, 0x4F);
        case 0x4C: return OneOf(b2, {0x6C, 0x9A, 0xC6, 0xD8, 0xFE, 0xFF});
        case 0x4E: return OneOf(b2, {0x3E, 0xFE, 0xFF});
        case 0x6A: return b2 == 0x0D;
        case 0x6C: return OneOf(b2, {0x48, 0x4E, 0x4F});
        case 0x7A: return b2 == 0x0F;
        default: return false;
        }
    case 0x27:
        return b1 == 0x4E || (b1 == 0x0C && OneOf(b2, {0x54, 0x55})) || (b1 == 0x2C && b2 == 0x54)
            || (b1 == 0x6C && OneOf(b2, {0x54, 0x55}));
    default:
        return false;
    }
}

bool AltAacFrameStartRule(uchar b0, uchar b1, uchar b2)
{
    switch (b0) {
    case 0x01:
        return OneOf(b2, {0x15, 0x16, 0x34, 0x38, 0x55, 0xD5});
    case 0x20:
        return OneOf(b2, {0x0B, 0x0C}) || (b1 == 0x8F && b2 == 0x6C) || (b1 == 0x98 && b2 == 0x4E);
    case 0x21:
        switch (b1) {
        case 0x0A: return InRange(b2, 0x0B, 0x0F) || OneOf(b2, {0x14, 0x15});
        case 0x0B: return b2 == 0x84 || InRange(b2, 0x88, 0x8F);
        case 0x0C: return InRange(b2, 0x4D, 0x4F) || InRange(b2, 0x53, 0x55);
        case 0x10: return b2 == 0x05;
        case 0x11: return b2 == 0x45;
        case 0x1A: return OneOf(b2, {0x0F, 0x14, 0x15, 0x8E, 0x8F});
        case 0x1B: return b2 == 0x88 || InRange(b2, 0x8C, 0x8F) || b2 == 0x94;
        case 0x20: return OneOf(b2, {0x03, 0x05});
        case 0x2A: return OneOf(b2, {0x0F, 0x14, 0x15});
        case 0x2C: return OneOf(b2, {0x4C, 0x4D, 0x4F, 0x53, 0x54});
        case 0x4C: return OneOf(b2, {0x6C, 0xD8, 0xFE, 0xFF});
        case 0x4E: return OneOf(b2, {0x3E, 0xFE, 0xFF});
        case 0x6A: return b2 == 0x0D;
        case 0x6C: return OneOf(b2, {0x4E, 0x4F, 0x54});
        case 0x7A: return b2 == 0x0F;
        default: return false;
        }
    case 0x27:
        return b1 == 0x4E || (b1 == 0x0C && OneOf(b2, {0x54, 0x55})) || (b1 == 0x2C && b2 == 0x54)
            || (b1 == 0x6C && OneOf(b2, {0x54, 0x55}));
    default:
        return false;
    }
}

// The scanners ask at nearly every byte of the sound: one bit per (b0, b1, b2)
// for the four first bytes that can begin a frame.
struct FrameStartTable
{
    std::vector<quint64> bits; // 4 * 65536 bits
    explicit FrameStartTable(bool (*rule)(uchar, uchar, uchar)) : bits(4 * 65536 / 64, 0)
    {
        const uchar firsts[4] = {0x01, 0x20, 0x21, 0x27};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 65536; ++i)
                if (rule(firsts[k], uchar(i >> 8), uchar(i)))
                    bits[size_t(k * 65536 + i) / 64] |= quint64(1) << ((k * 65536 + i) % 64);
    }
    bool test(uchar b0, uchar b1, uchar b2) const
    {
        int k;
        switch (b0) {
        case 0x01: k = 0; break;
        case 0x20: k = 1; break;
        case 0x21: k = 2; break;
        case 0x27: k = 3; break;
        default: return false;
        }
        const size_t i = size_t(k * 65536 + (b1 << 8) + b2);
        return (bits[i / 64] >> (i % 64)) & 1;
    }
};

const char kVide[] = "AVC(Vide)";
const char kSoun[] = "AAC(soun)";

} // namespace

bool movcodes::AacFrameStart(uchar b0, uchar b1, uchar b2)
{
    static const FrameStartTable table(AacFrameStartRule);
    return table.test(b0, b1, b2);
}

bool movcodes::AltAacFrameStart(uchar b0, uchar b1, uchar b2)
{
    static const FrameStartTable table(AltAacFrameStartRule);
    return table.test(b0, b1, b2);
}

namespace {
bool DefaultAacFrameStartRule(uchar b0, uchar b1, uchar b2)
{
    if (b0 == 0x21 && b1 == 0x4E)
        return true;
    if (b0 == 0x21 && b1 == 0x0C && b2 == 0x53)
        return false;
    if (b0 == 0x27 && b1 == 0x4E)
        return false;
    return AltAacFrameStartRule(b0, b1, b2);
}
} // namespace

bool movcodes::DefaultAacFrameStart(uchar b0, uchar b1, uchar b2)
{
    static const FrameStartTable table(DefaultAacFrameStartRule);
    return table.test(b0, b1, b2);
}

// ---------------------------------------------------------------- atoms

namespace {

// An atom whose size field is filled in from where it ends.
quint64 BeginAtom(MediaWriter& out, const char* type)
{
    const quint64 at = out.pos();
    out.writeBE32(0);
    out.write(type, 4);
    return at;
}

// A full atom: version 0 and `flags` follow the type.
quint64 BeginFullAtom(MediaWriter& out, const char* type, quint32 flags = 0)
{
    const quint64 at = BeginAtom(out, type);
    out.writeBE32(flags);
    return at;
}

void EndAtom(MediaWriter& out, quint64 at)
{
    out.patchBE32(at, quint32(out.pos() - at));
}

} // namespace

// ---------------------------------------------------------------- rebuild

bool ThreadVideoRepair::SampleIsCopied(quint64 offset, quint32 size) const
{
    return size != 0 && offset < FileSize && size <= FileSize - offset;
}

template <typename Visit> void ThreadVideoRepair::ForEachCopiedSample(Visit visit)
{
    // The first pass reads the log and keeps its samples (within a bound);
    // the table passes after it walk that list: deciphering every line again
    // for each table cost more than the whole scan's log writing. The log
    // file stays as it was written.
    LoggedSampleList& kept = LoggedSamples;
    const qint64 logSize = QFile(Mov.movLogPath).size();
    if (kept.complete && kept.logPath == Mov.movLogPath && kept.logSize == logSize) {
        for (const LoggedSampleList::Entry& s : kept.entries) {
            if (AbortRequested)
                break;
            if (!SampleIsCopied(s.offset, s.size) || (s.audio && !Mov.soundKept))
                continue;
            visit(s.audio, s.offset, s.size);
        }
        return;
    }
    kept.forget();
    bool keeping = true;
    RepairLogReader reader(Mov.movLogPath);
    RepairLogEntry e;
    const QString vide = QLatin1String(kVide), soun = QLatin1String(kSoun);
    while (!AbortRequested && reader.next(e)) {
        if (!e.isDataLine())
            continue;
        const QString kind = e.kind();
        const bool audio = kind == soun;
        if (!audio && kind != vide)
            continue;
        bool ok = false;
        const quint64 offset = e.tokens.at(3).toULongLong(&ok);
        if (!ok)
            continue;
        const quint32 size = e.tokens.at(6).toUInt(&ok);
        if (!ok)
            continue;
        if (keeping) {
            if (kept.entries.size() < LoggedSampleList::MaxEntries) {
                kept.entries.push_back({offset, size, audio});
            } else {
                kept.forget();
                keeping = false;
            }
        }
        if (!SampleIsCopied(offset, size) || (audio && !Mov.soundKept))
            continue;
        visit(audio, offset, size);
    }
    // Only a list of the whole log serves the next pass.
    if (keeping && reader.isOpen() && !AbortRequested) {
        kept.logPath = Mov.movLogPath;
        kept.logSize = logSize;
        kept.complete = true;
    } else {
        kept.forget();
    }
}

namespace {

void WriteMvhd(MediaWriter& out, quint64* timescaleAt, quint64* durationAt, quint64* nextTrackAt)
{
    const quint64 mvhd = BeginFullAtom(out, "mvhd");
    out.writeBE32(0);
    out.writeBE32(0);
    *timescaleAt = out.pos();
    out.writeBE32(0);
    *durationAt = out.pos();
    out.writeBE32(0);
    out.writeBE32(0x00010000);
    out.writeBE16(0x0100);
    out.writeZeros(10);
    for (quint32 m : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u})
        out.writeBE32(m);
    out.writeZeros(24);
    *nextTrackAt = out.pos();
    out.writeBE32(2);
    EndAtom(out, mvhd);
}

} // namespace

bool ThreadVideoRepair::RebuildMov(QString logPath)
{
    Mov.movLogPath = logPath;
    MdatSize = 0;
    Cursor = 0;
    Mov.VideoSampleCount = Mov.SoundSampleCount = Mov.VideoChunkCount = 0;
    HasSoundTrack = false;
    Mov.videoStsdWritten = false;
    Mov.videoTrackDuration = Mov.soundTrackDuration = 0;
    Mov.firstCopiedVideo = Mov.firstCopiedSound = ~quint64(0);
    Mov.movieDuration = 0;
    // Sound is kept only where a sound track can describe it: with a time
    // scale. A header (or sample) that describes sound and an output that
    // holds none is no repair.
    Mov.soundKept = MoovSoundTimescale != 0;
    const bool soundDescribed = Mov.SoundStsdSize >= 16 && MoovSoundTimescale != 0;

    if (!BeginOutput(OutputPath()))
        return false;
    MediaWriter& out = OutputStream;

    // File type: the input's own when it is a plausible atom, else ours. One
    // without its major brand and version stops players at once.
    quint64 n = 0;
    if (InputStream.be32At(4) == kFtyp) {
        const quint32 size = InputStream.be32At(0);
        if (size >= 16 && size < 50 && CopyRange(InputStream, 0, size, out) == size)
            n = size;
    }
    if (n == 0) {
        out.seek(0);
        const quint64 ftyp = BeginAtom(out, "ftyp");
        out.write("qt  ", 4);
        out.writeBE32(0x20050300);
        out.write("qt  ", 4);
        out.writeZeros(12);
        EndAtom(out, ftyp);
        n = out.pos();
    }
    Mov.fileTypeSize = n;
    out.seek(n);
    // The media data's size is the sum of the samples, as its chunk offsets
    // count them, not where the copy ended.
    out.writeBE32(1);
    out.write("mdat", 4);
    out.writeBE64(0);

    if (FileSize > 157286400ull)
        SetProgressRange(500000);
    // A sample that is not copied is left out of the tables too, so that
    // every later chunk offset stays right.
    {
        // Unreadable bytes come out as zeros: data and tables stay in step.
        RangeCopier copier(InputStream, out);
        ForEachCopiedSample([&](bool audio, quint64 offset, quint32 size) {
            if (AbortRequested)
                return;
            copier.add(offset, size);
            MdatSize += size;
            quint64& first = audio ? Mov.firstCopiedSound : Mov.firstCopiedVideo;
            if (first == ~quint64(0))
                first = offset;
            if (audio)
                HasSoundTrack = true;
            ReportProgress(ulong(quint32(MdatSize)));
        });
        copier.finish();
    }

    out.patchBE64(n + 8, 16 + MdatSize);
    Cursor = n + 16 + MdatSize;
    out.seek(Cursor);
    MoovPosition = BeginAtom(out, "moov");
    WriteMvhd(out, &Mov.mvhdTimescaleAt, &Mov.mvhdDurationAt, &Mov.mvhdNextTrackAt);
    Cursor = out.pos();

    // A sound track needs its samples and a time scale to count them in:
    // the stream's own rate when the header gave none.
    if (MoovSoundTimescale == 0 && Mov.soundFramesParsed)
        MoovSoundTimescale = SoundFrames.sampleRate();
    HasSoundTrack = HasSoundTrack && MoovSoundTimescale != 0;
    ReadOwnEdits();
    WriteMovVideoTrack();
    if (HasSoundTrack && Mov.SoundSampleCount == 0)
        HasSoundTrack = false;
    if (HasSoundTrack)
        WriteMovSoundTrack();

    // The next track ID lies above every track written.
    out.patchBE32(Mov.mvhdNextTrackAt, HasSoundTrack ? 3 : 2);
    EndAtom(out, MoovPosition);
    const bool written = out.close();

    // A header alone is no repair: without a copied picture, its sample
    // description or the time values to show it, the output cannot be played.
    // Sound of many seconds behind a handful of pictures means the scan lost
    // the pictures to the sound: that output is no repair either.
    // So does an output that keeps less than a tenth of the damaged file.
    const bool picturesKept = (!HasSoundTrack || Mov.soundTrackDuration == 0
                               || quint64(Mov.videoTrackDuration) * 10 >= Mov.soundTrackDuration)
                           && MdatSize >= FileSize / 10;
    // Sound that the header describes and the output lacks is no repair
    // either: the user is offered the repair with a sample instead.
    const bool soundKept = (!Mov.soundExpected && !Mov.soundHeaderDamaged) || HasSoundTrack;
    const bool repaired = written && !AbortRequested && Mov.VideoSampleCount > 0 && Mov.videoStsdWritten
                       && MoovVideoTimescale != 0 && MoovSttsDelta != 0 && picturesKept && soundKept
                       && (HasSoundTrack || !soundDescribed);
    Mov.soundExpected = false;
    Mov.headerTablesUsed = false;
    Mov.headerVideoDurations.clear();
    Mov.headerVideoOffsets.clear();
    return repaired;
}

// ---------------------------------------------------------------- movie header

namespace {

// The atoms that both tracks share, written at the writer's position.
void WriteTkhd(MediaWriter& out, quint32 trackId, quint32 width, quint32 height, quint64* durationAt)
{
    const quint64 tkhd = BeginFullAtom(out, "tkhd", 0x0000000F);
    out.writeBE32(0);
    out.writeBE32(0);
    out.writeBE32(trackId);
    out.writeBE32(0);
    *durationAt = out.pos();
    out.writeBE32(0);
    out.writeZeros(8);
    out.writeBE16(0);
    out.writeBE16(0);
    out.writeBE16(0x0100);
    out.writeBE16(0);
    for (quint32 m : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u})
        out.writeBE32(m);
    out.writeBE16(0x4000);
    // Width and height as 16.16 fixed point, straddling the matrix's end as
    // the analysis reads them.
    out.writeBE32(width);
    out.writeBE32(height);
    out.writeBE16(0);
    EndAtom(out, tkhd);
}

void WriteMdhd(MediaWriter& out, quint64* timescaleAt, quint64* durationAt)
{
    const quint64 mdhd = BeginFullAtom(out, "mdhd");
    out.writeBE32(0);
    out.writeBE32(0);
    *timescaleAt = out.pos();
    out.writeBE32(0);
    *durationAt = out.pos();
    out.writeBE32(0);
    out.writeBE16(0x15C7);
    out.writeBE16(0);
    EndAtom(out, mdhd);
}

void WriteHdlr(MediaWriter& out, const char* component, const char* subtype)
{
    const quint64 hdlr = BeginFullAtom(out, "hdlr");
    out.write(component, 4);
    out.write(subtype, 4);
    out.writeBE32(0);
    out.writeBE32(0);
    out.writeBE32(0);
    out.writeBE16(0);
    EndAtom(out, hdlr);
}

void WriteDinf(MediaWriter& out)
{
    const quint64 dinf = BeginAtom(out, "dinf");
    const quint64 dref = BeginFullAtom(out, "dref");
    out.writeBE32(1);
    // Flag 1: the media data is in this file.
    const quint64 alis = BeginFullAtom(out, "alis", 1);
    EndAtom(out, alis);
    EndAtom(out, dref);
    EndAtom(out, dinf);
}

// One edit over the whole track, starting at `mediaTime`; returns where its
// segment duration goes (the media time follows it).
quint64 WriteEdts(MediaWriter& out, quint32 mediaTime)
{
    const quint64 edts = BeginAtom(out, "edts");
    const quint64 elst = BeginFullAtom(out, "elst");
    out.writeBE32(1);
    const quint64 segmentAt = out.pos();
    out.writeBE32(0);
    out.writeBE32(mediaTime);
    out.writeBE32(0x00010000);
    EndAtom(out, elst);
    EndAtom(out, edts);
    return segmentAt;
}

void WriteVmhd(MediaWriter& out)
{
    const quint64 vmhd = BeginFullAtom(out, "vmhd", 1);
    out.writeBE16(0x0040);
    out.writeBE16(0x8000);
    out.writeBE16(0x8000);
    out.writeBE16(0x8000);
    EndAtom(out, vmhd);
}

void WriteSmhd(MediaWriter& out)
{
    const quint64 smhd = BeginFullAtom(out, "smhd");
    out.writeBE16(0);
    out.writeBE16(0);
    EndAtom(out, smhd);
}

// The atoms a track opens around its sample tables, and where its durations
// and time scale go once they are known.
struct TrackAtoms
{
    quint64 trak = 0, mdia = 0, minf = 0, stbl = 0;
    quint64 tkhdDurationAt = 0, mdhdTimescaleAt = 0, mdhdDurationAt = 0;
};

TrackAtoms BeginTrack(MediaWriter& out, quint32 trackId, quint32 width, quint32 height)
{
    TrackAtoms a;
    a.trak = BeginAtom(out, "trak");
    WriteTkhd(out, trackId, width, height, &a.tkhdDurationAt);
    return a;
}

// From the media atom to the sample table, whose sample description and
// tables the caller writes.
void BeginMedia(MediaWriter& out, TrackAtoms& a, const char* subtype, void (*mediaHeader)(MediaWriter&))
{
    a.mdia = BeginAtom(out, "mdia");
    WriteMdhd(out, &a.mdhdTimescaleAt, &a.mdhdDurationAt);
    WriteHdlr(out, "mhlr", subtype);
    a.minf = BeginAtom(out, "minf");
    mediaHeader(out);
    WriteHdlr(out, "dhlr", "alis");
    WriteDinf(out);
    a.stbl = BeginAtom(out, "stbl");
}

void EndTrack(MediaWriter& out, const TrackAtoms& a)
{
    EndAtom(out, a.stbl);
    EndAtom(out, a.minf);
    EndAtom(out, a.mdia);
    EndAtom(out, a.trak);
}

// A sample description copied from a header, when it is one the writer can
// place: at least its own header, below 670 bytes, and fully copied.
bool WriteStsd(MediaWriter& out, quint32 size, QByteArray& copy)
{
    const bool fits = size >= 16 && size < 670 && quint32(copy.size()) >= size;
    if (fits)
        out.write(copy.constData(), size);
    copy.clear();
    return fits;
}

// A table of (count, value) entries, one per run of equal values.
void WriteRunTable(MediaWriter& out, const char* type, const std::vector<quint32>& values, quint64* sum = nullptr)
{
    const quint64 atom = BeginFullAtom(out, type);
    const quint64 countAt = out.pos();
    out.writeBE32(0);
    quint32 entries = 0;
    for (size_t i = 0; i < values.size();) {
        size_t j = i;
        while (j < values.size() && values[j] == values[i])
            ++j;
        out.writeBE32(quint32(j - i));
        out.writeBE32(values[i]);
        if (sum)
            *sum += quint64(j - i) * values[i];
        ++entries;
        i = j;
    }
    out.patchBE32(countAt, entries);
    EndAtom(out, atom);
}

} // namespace

std::vector<ThreadVideoRepair::MovEdit> ThreadVideoRepair::KeptEdits(bool sound, quint64 mediaDuration)
{
    // The source's edits hold where the output's media begins as the
    // source's does and counts in the same time scale; the output's movie
    // time scale is the picture track's.
    const MovOwnEdits& own = Mov.ownEdits[sound ? 1 : 0];
    const quint32 mediaScale = sound ? MoovSoundTimescale : MoovVideoTimescale;
    const quint64 first = sound ? Mov.firstCopiedSound : Mov.firstCopiedVideo;
    const quint32 from = Mov.ownMovieTimescale, to = MoovVideoTimescale;
    if (own.edits.empty() || own.timescale != mediaScale || mediaScale == 0 || first != own.firstOffset || from == 0
        || to == 0)
        return {};
    auto scaled = [&](quint64 v, quint64 num, quint64 den) {
        return quint64(((unsigned __int128)v * num + den / 2) / den);
    };
    std::vector<MovEdit> edits = own.edits;
    for (MovEdit& e : edits) {
        // A segment that shows nothing of the media, or past its end, is no
        // edit of this track's.
        if (e.mediaTime < -1 || (e.mediaTime >= 0 && quint64(e.mediaTime) >= qMax(mediaDuration, own.mediaDuration)))
            return {};
        e.duration = scaled(e.duration, to, from);
    }
    // Media that the damage took away or added (sound found where the
    // source had other bytes) shortens or lengthens the last segment that
    // shows media: it still ends with the output's media.
    if (mediaDuration != own.mediaDuration) {
        const bool lost = mediaDuration < own.mediaDuration;
        const quint64 by = scaled(lost ? own.mediaDuration - mediaDuration : mediaDuration - own.mediaDuration, to,
                                  mediaScale);
        for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
            if (it->mediaTime >= 0) {
                it->duration = lost ? (it->duration > by ? it->duration - by : 0) : it->duration + by;
                break;
            }
        }
    }
    for (const MovEdit& e : edits)
        if (e.duration > 0xFFFFFFFFull || e.mediaTime > 0x7FFFFFFF)
            return {};
    return edits;
}

quint64 ThreadVideoRepair::WriteEditList(const std::vector<MovEdit>& edits)
{
    MediaWriter& out = OutputStream;
    const quint64 edts = BeginAtom(out, "edts");
    const quint64 elst = BeginFullAtom(out, "elst");
    out.writeBE32(quint32(edits.size()));
    quint64 shown = 0;
    for (const MovEdit& e : edits) {
        out.writeBE32(quint32(e.duration));
        out.writeBE32(quint32(qint32(e.mediaTime)));
        out.writeBE32(e.rate);
        shown += e.duration;
    }
    EndAtom(out, elst);
    EndAtom(out, edts);
    return shown;
}

// What differs between the tracks' sample tables; the samples themselves
// come from the log.
struct ThreadVideoRepair::MovTrackTables
{
    bool sound = false; // the sound samples of the log, else the pictures
    // The number of samples when counted before (the pictures); else they
    // are counted as the chunks are listed.
    std::optional<quint64> count;
    // Every sample in one chunk where the media data begins (pictures with
    // no sound between them).
    bool oneChunk = false;
    // PCM: a logged sample holds size / frameBytes samples of that size.
    quint32 frameBytes = 0;
    // Each sample's duration, else one for all.
    const std::vector<quint32>* durations = nullptr;
    quint32 delta = 0;
    // Writes the composition offsets, which come between the durations and
    // the chunks.
    std::function<void()> compositionOffsets;

    // What the tables describe, in samples and in the track's time scale.
    quint64 samples = 0;
    quint64 duration = 0;
};

void ThreadVideoRepair::WriteSampleTables(MovTrackTables& t)
{
    MediaWriter& out = OutputStream;
    quint64 countAt = 0;
    if (t.durations) {
        WriteRunTable(out, "stts", *t.durations, &t.duration);
    } else {
        const quint64 stts = BeginFullAtom(out, "stts");
        out.writeBE32(1);
        countAt = out.pos();
        out.writeBE32(0);
        out.writeBE32(t.delta);
        EndAtom(out, stts);
    }
    if (t.compositionOffsets)
        t.compositionOffsets();

    // stsc: one entry per chunk, the last one included. A chunk is a run of
    // consecutive samples of the track's kind.
    quint64 counted = 0;
    {
        const quint64 stsc = BeginFullAtom(out, "stsc");
        const quint64 entriesAt = out.pos();
        out.writeBE32(0);
        quint32 c = 0;
        if (t.oneChunk) {
            out.writeBE32(1);
            out.writeBE32(quint32(t.count.value_or(0)));
            out.writeBE32(1);
            c = 1;
        } else {
            quint64 run = 0;
            bool inRun = false;
            auto flush = [&]() {
                if (!inRun)
                    return;
                ++c;
                out.writeBE32(c);
                out.writeBE32(quint32(run));
                out.writeBE32(1);
                run = 0;
                inRun = false;
            };
            ForEachCopiedSample([&](bool audio, quint64, quint32 size) {
                if (audio != t.sound) {
                    flush();
                    return;
                }
                inRun = true;
                const quint64 samples = t.frameBytes != 0 ? size / t.frameBytes : 1;
                run += samples;
                counted += samples;
            });
            flush();
        }
        out.patchBE32(entriesAt, c);
        EndAtom(out, stsc);
    }
    t.samples = t.count.value_or(counted);
    if (!t.durations) {
        out.patchBE32(countAt, quint32(t.samples));
        t.duration = t.samples * t.delta;
    }

    {
        const quint64 stsz = BeginFullAtom(out, "stsz");
        if (t.frameBytes != 0) {
            out.writeBE32(t.frameBytes);
            out.writeBE32(quint32(t.samples));
        } else {
            out.writeBE32(0);
            out.writeBE32(quint32(t.samples));
            ForEachCopiedSample([&](bool audio, quint64, quint32 size) {
                if (audio == t.sound)
                    out.writeBE32(size);
            });
        }
        EndAtom(out, stsz);
    }

    {
        const quint64 co64 = BeginFullAtom(out, "co64");
        const quint64 entriesAt = out.pos();
        out.writeBE32(0);
        quint64 running = Mov.fileTypeSize + 16;
        quint32 k = 0;
        if (t.oneChunk) {
            out.writeBE64(running);
            k = 1;
        } else {
            bool inRun = false;
            ForEachCopiedSample([&](bool audio, quint64, quint32 size) {
                const bool mine = audio == t.sound;
                if (mine && !inRun) {
                    out.writeBE64(running);
                    ++k;
                }
                inRun = mine;
                running += size;
            });
        }
        out.patchBE32(entriesAt, k);
        EndAtom(out, co64);
    }
}

void ThreadVideoRepair::CountMovSamples()
{
    // A picture chunk is a run of pictures between sound samples; without
    // sound, all pictures make one chunk (counted as none).
    bool audioSeen = false;
    bool inVideo = false;
    ForEachCopiedSample([&](bool audio, quint64, quint32) {
        if (audio) {
            ++Mov.SoundSampleCount;
            audioSeen = true;
            inVideo = false;
        } else {
            ++Mov.VideoSampleCount;
            if (!inVideo)
                ++Mov.VideoChunkCount;
            inVideo = true;
        }
    });
    if (!audioSeen)
        Mov.VideoChunkCount = 0;
}

bool ThreadVideoRepair::CountedCompositionOffsets(bool ownTimes, std::vector<quint32>* offsets, quint64* firstShown)
{
    // The copy may run past the description itself.
    const QByteArray stsd = Mov.VideoStsdCopy.left(int(qMin<quint32>(Mov.VideoStsdSize, 0x7FFFFFFF)));
    if (!stsd.contains("avc1") && !stsd.contains("avc3"))
        return false;
    const int c = stsd.indexOf("avcC");
    if (c < 4)
        return false;
    const quint32 size = ReadBE32(reinterpret_cast<const uchar*>(stsd.constData()) + c - 4);
    if (size < 8 || size - 4 > quint32(stsd.size() - c))
        return false;
    h264::PictureOrderCounter counter;
    if (!counter.addConfiguration(reinterpret_cast<const uchar*>(stsd.constData()) + c + 4, size - 8))
        return false;
    std::vector<h264::PictureOrder> order;
    std::vector<quint64> times;
    order.reserve(size_t(Mov.VideoSampleCount));
    times.reserve(size_t(Mov.VideoSampleCount));
    quint64 time = 0;
    bool fits = true;
    ForEachCopiedSample([&](bool audio, quint64 offset, quint32 bytes) {
        if (audio || !fits)
            return;
        const size_t i = order.size();
        if (ownTimes && i >= Mov.headerVideoDurations.size()) {
            fits = false;
            return;
        }
        order.push_back(counter.addSample(InputStream, offset, bytes));
        times.push_back(time);
        time += ownTimes ? Mov.headerVideoDurations[i] : MoovSttsDelta;
    });
    if (!fits || AbortRequested || order.size() != Mov.VideoSampleCount)
        return false;
    return h264::CompositionOffsets(order, times, offsets, firstShown);
}

bool ThreadVideoRepair::FitOwnOffsetsToCounts(const std::vector<quint32>& counted)
{
    std::vector<quint32>& own = Mov.headerVideoOffsets;
    const std::vector<quint32>& durations = Mov.headerVideoDurations;
    const size_t n = own.size();
    if (counted.size() != n || durations.size() != n || n == 0)
        return false;
    quint64 longest = 0;
    for (quint32 d : durations)
        longest = qMax<quint64>(longest, d);
    std::vector<quint64> decoded(n), ownShown(n), countedShown(n);
    quint64 t = 0;
    for (size_t i = 0; i < n; ++i) {
        decoded[i] = t;
        t += durations[i];
        ownShown[i] = decoded[i] + own[i];
        countedShown[i] = decoded[i] + counted[i];
    }
    // An own offset is broken when it shows its picture later than a decoder
    // could hold it back, or at the time of another picture.
    std::vector<bool> broken(n, false);
    {
        std::vector<size_t> byOwn(n);
        for (size_t i = 0; i < n; ++i)
            byOwn[i] = i;
        std::sort(byOwn.begin(), byOwn.end(), [&](size_t a, size_t b) { return ownShown[a] < ownShown[b]; });
        for (size_t k = 0; k < n; ++k) {
            const size_t i = byOwn[k];
            broken[i] = own[i] > 34 * longest || (k > 0 && ownShown[byOwn[k - 1]] == ownShown[i])
                     || (k + 1 < n && ownShown[byOwn[k + 1]] == ownShown[i]);
        }
    }
    // So are the offsets of a run of pictures that all have the same one
    // (as a table whose counts went wrong gives them) while their counts
    // reorder them.
    for (size_t i = 0; i < n;) {
        size_t end = i + 1;
        while (end < n && own[end] == own[i])
            ++end;
        bool reordered = false;
        for (size_t k = i + 1; k < end && !reordered; ++k)
            reordered = countedShown[k] < countedShown[k - 1];
        if (end - i >= 4 && reordered)
            for (size_t k = i; k < end; ++k)
                broken[k] = true;
        i = end;
    }
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return countedShown[a] < countedShown[b]; });

    // The most pictures whose own times come in the counted order (a longest
    // increasing run, in presentation order). Damage can make the counts
    // wrong as well: own offsets that are sound in themselves stay unless
    // most of the table disagrees with the counts.
    std::vector<size_t> tails, previous(n, ~size_t(0));
    for (size_t j = 0; j < n; ++j) {
        const size_t i = order[j];
        if (broken[i])
            continue;
        const auto at = std::lower_bound(tails.begin(), tails.end(), ownShown[i],
                                         [&](size_t k, quint64 v) { return ownShown[order[k]] < v; });
        if (at != tails.begin())
            previous[j] = *(at - 1);
        if (at == tails.end())
            tails.push_back(j);
        else
            *at = j;
    }
    if (tails.size() * 2 < n)
        return false;
    std::vector<bool> inRun(n, false);
    if (!tails.empty())
        for (size_t j = tails.back(); j != ~size_t(0); j = previous[j])
            inRun[j] = true;

    // Broken offsets: shown between the pictures of the run around them,
    // spaced as their counts space them.
    std::vector<quint64> shown = ownShown;
    bool mended = false;
    size_t before = ~size_t(0);
    for (size_t j = 0; j < n; ++j) {
        const size_t i = order[j];
        if (inRun[j]) {
            before = j;
            continue;
        }
        if (!broken[i])
            continue;
        mended = true;
        size_t after = j + 1;
        while (after < n && !inRun[after])
            ++after;
        const quint64 q = countedShown[i];
        if (before != ~size_t(0) && after < n) {
            const size_t a = order[before], b = order[after];
            shown[i] = ownShown[a]
                     + quint64((unsigned __int128)(ownShown[b] - ownShown[a]) * (q - countedShown[a])
                               / (countedShown[b] - countedShown[a]));
        } else if (after < n) {
            const size_t b = order[after];
            if (countedShown[b] - q > ownShown[b])
                return false;
            shown[i] = ownShown[b] - (countedShown[b] - q);
        } else if (before != ~size_t(0)) {
            const size_t a = order[before];
            shown[i] = ownShown[a] + (q - countedShown[a]);
        } else {
            return false;
        }
    }
    if (!mended)
        return true;
    std::vector<quint64> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        return false;
    for (size_t i = 0; i < n; ++i)
        if (shown[i] < decoded[i] || shown[i] - decoded[i] > 0x7FFFFFFFull)
            return false;
    for (size_t i = 0; i < n; ++i)
        own[i] = quint32(shown[i] - decoded[i]);
    return true;
}

void ThreadVideoRepair::WriteMovCtts(bool ownTimes, quint64 segmentAt, const std::vector<quint32>* counted)
{
    MediaWriter& out = OutputStream;
    if (counted) {
        // The media time of the segment was the first picture shown.
        for (quint32 o : *counted) {
            if (o != 0) {
                WriteRunTable(out, "ctts", *counted);
                break;
            }
        }
        return;
    }
    bool ownOffsets = false;
    if (ownTimes)
        for (quint32 o : Mov.headerVideoOffsets)
            ownOffsets = ownOffsets || o != 0;
    // Without a segment of its own (the source's edits are kept) the edit
    // list is the source's.
    if (ownOffsets) {
        WriteRunTable(out, "ctts", Mov.headerVideoOffsets);
        if (segmentAt != 0)
            out.patchBE32(segmentAt + 4, Mov.headerVideoOffsets.front());
    } else if (ownTimes) {
        if (segmentAt != 0)
            out.patchBE32(segmentAt + 4, 0);
    } else if (Mov.HasCttsPattern) {
        const quint64 ctts = BeginFullAtom(out, "ctts");
        const quint64 countAt = out.pos();
        out.writeBE32(0);
        quint64 e = 0;
        auto entry = [&](quint64 offset) {
            out.writeBE32(1);
            out.writeBE32(quint32(offset));
            ++e;
        };
        if (Mov.CttsFirstOffset != 0) {
            while (e < Mov.VideoSampleCount && !AbortRequested) {
                entry(Mov.CttsFirstOffset);
                entry(Mov.CttsSecondOffset);
                entry(Mov.CttsThirdOffset);
            }
        } else {
            entry(0);
            while (e < Mov.VideoSampleCount && !AbortRequested) {
                entry(Mov.CttsSecondOffset);
                entry(Mov.CttsThirdOffset);
            }
        }
        out.patchBE32(countAt, quint32(e));
        EndAtom(out, ctts);
    }
}

void ThreadVideoRepair::WriteMovVideoTrack()
{
    MediaWriter& out = OutputStream;
    out.seek(Cursor);
    CountMovSamples();
    // The file's own tables give each picture's duration and composition
    // offset; else one duration and the offset pattern of the header.
    const bool ownTimes = Mov.headerTablesUsed && Mov.headerVideoDurations.size() == Mov.VideoSampleCount
                       && Mov.headerVideoOffsets.size() == Mov.VideoSampleCount && Mov.VideoSampleCount != 0;
    // H.264 pictures are shown in the order of their counts: the file's own
    // offsets where they agree with it, else offsets made from the counts.
    std::vector<quint32> countedOffsets;
    quint64 firstShown = 0;
    bool counted = CountedCompositionOffsets(ownTimes, &countedOffsets, &firstShown);
    if (counted && ownTimes && FitOwnOffsetsToCounts(countedOffsets))
        counted = false;
    // With the pictures' own times and offsets, the source's edits show them
    // as the source does.
    std::vector<MovEdit> kept;
    if (ownTimes && !counted) {
        quint64 mediaDuration = 0;
        for (quint32 d : Mov.headerVideoDurations)
            mediaDuration += d;
        kept = KeptEdits(false, mediaDuration);
    }

    TrackAtoms track = BeginTrack(out, 1, MoovFrameWidth, MoovFrameHeight);
    // The edit starts where the first picture is shown: from 0, the pictures
    // that the composition offsets move past the segment's end are cut off.
    quint64 segmentAt = 0, shown = 0;
    if (kept.empty())
        segmentAt = WriteEdts(out, counted ? quint32(firstShown) : Mov.HasCttsPattern ? Mov.CttsFirstOffset : 0);
    else
        shown = WriteEditList(kept);
    BeginMedia(out, track, "vide", WriteVmhd);
    Mov.videoStsdWritten = WriteStsd(out, Mov.VideoStsdSize, Mov.VideoStsdCopy);
    MovTrackTables tables;
    tables.count = Mov.VideoSampleCount;
    tables.oneChunk = Mov.VideoChunkCount == 0;
    if (ownTimes)
        tables.durations = &Mov.headerVideoDurations;
    tables.delta = MoovSttsDelta;
    tables.compositionOffsets = [&] { WriteMovCtts(ownTimes, segmentAt, counted ? &countedOffsets : nullptr); };
    WriteSampleTables(tables);

    EndTrack(out, track);

    const quint32 d = quint32(tables.duration);
    Mov.videoTrackDuration = d;
    if (kept.empty())
        shown = d;
    Mov.movieDuration = shown;
    out.patchBE32(track.mdhdDurationAt, d);
    out.patchBE32(Mov.mvhdDurationAt, quint32(shown));
    if (segmentAt != 0)
        out.patchBE32(segmentAt, d);
    out.patchBE32(track.tkhdDurationAt, quint32(shown));
    out.patchBE32(Mov.mvhdTimescaleAt, MoovVideoTimescale);
    out.patchBE32(track.mdhdTimescaleAt, MoovVideoTimescale);
    Cursor = out.pos();
}

void ThreadVideoRepair::WriteMovSoundTrack()
{
    MediaWriter& out = OutputStream;
    out.seek(Cursor);
    // Speech frames last 20 ms, AAC frames 1,024 samples.
    const quint32 frameDuration = Mov.SoundStsdCopy.contains("samr") ? 160 : Mov.SoundStsdCopy.contains("sawb") ? 320 : 1024;
    // The source's edits (the sound's delay, the encoder's priming skipped)
    // where the output's sound begins as the source's.
    quint64 mediaDuration = 0;
    if (PcmSound) {
        const quint32 frameBytes = Mov.pcmBytesPerFrame != 0 ? Mov.pcmBytesPerFrame : 4;
        ForEachCopiedSample([&](bool audio, quint64, quint32 size) {
            if (audio)
                mediaDuration += size / frameBytes;
        });
    } else {
        mediaDuration = Mov.SoundSampleCount * frameDuration;
    }
    const std::vector<MovEdit> kept = KeptEdits(true, mediaDuration);
    TrackAtoms track = BeginTrack(out, 2, 0, 0);
    const quint64 shown = kept.empty() ? 0 : WriteEditList(kept);
    BeginMedia(out, track, "soun", WriteSmhd);
    WriteStsd(out, Mov.SoundStsdSize, Mov.SoundStsdCopy);

    // PCM is counted in frames as its sample description gives them (four
    // bytes when it does not say).
    MovTrackTables tables;
    tables.sound = true;
    if (PcmSound) {
        tables.frameBytes = Mov.pcmBytesPerFrame != 0 ? Mov.pcmBytesPerFrame : 4;
        tables.delta = 1;
    } else {
        tables.delta = frameDuration;
    }
    WriteSampleTables(tables);
    if (!PcmSound)
        Mov.SoundSampleCount = tables.samples;

    EndTrack(out, track);

    const quint64 duration = tables.duration;
    out.patchBE32(track.mdhdTimescaleAt, MoovSoundTimescale);
    out.patchBE32(track.mdhdDurationAt, quint32(duration));
    // The track header counts in the movie's time scale.
    const quint64 movieDuration = MoovSoundTimescale != 0 && MoovVideoTimescale != 0
                                      ? quint64((unsigned __int128)duration * MoovVideoTimescale / MoovSoundTimescale)
                                      : duration;
    out.patchBE32(track.tkhdDurationAt, quint32(kept.empty() ? movieDuration : shown));
    if (!kept.empty() && shown > Mov.movieDuration) {
        Mov.movieDuration = shown;
        out.patchBE32(Mov.mvhdDurationAt, quint32(shown));
    }
    Mov.soundTrackDuration = movieDuration;
    Cursor = out.pos();
}
