// QuickTime/MP4 family: the file's own sample tables, taken where they
// match the media data.
#include "engine/ByteHelpers.h"
#include "engine/MovCodes.h"
#include "engine/MovShared.h"
#include "engine/ThreadVideoRepair.h"

#include <cstring>

using namespace movcodes;
using namespace movshared;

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
    for (int n = 0; FitsWithin(p, 8, to); ++n) {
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
    // Sound: its times follow from the sample count, so its own time tables
    // are not walked; samples of one size are taken a chunk at a time.
    bool untimed = false;

    // walk state
    quint32 fixedSize = 0, samples = 0, chunks = 0, stscCount = 0, sttsCount = 0, cttsCount = 0;
    quint32 sample = 0, chunk = 0, inChunk = 0, perChunk = 0, stscIndex = 0;
    quint32 sttsIndex = 0, sttsLeft = 0, sttsDelta = 0, cttsIndex = 0, cttsLeft = 0, cttsOffset = 0;
    quint64 offset = 0;

    bool entries(MediaReader& r, quint64 at, quint64 end, quint64 entrySize, quint64 first, quint32* count)
    {
        *count = r.be32At(at + 8);
        return FitsWithin(at, first, end) && quint64(*count) * entrySize <= end - at - first;
    }
    bool start(MediaReader& r)
    {
        if (!stsz || !stco || !stsc || !stts)
            return false;
        fixedSize = r.be32At(stsz + 8);
        samples = r.be32At(stsz + 12);
        if (fixedSize == 0 && (!FitsWithin(stsz, 16, stszEnd) || quint64(samples) * 4 > stszEnd - stsz - 16))
            return false;
        if (!entries(r, stco, stcoEnd, co64 ? 8 : 4, 12, &chunks) || !entries(r, stsc, stscEnd, 12, 12, &stscCount)
            || !entries(r, stts, sttsEnd, 8, 12, &sttsCount) || (ctts && !entries(r, ctts, cttsEnd, 8, 12, &cttsCount)))
            return false;
        // Pictures are remembered one by one; sound of one sample size is not.
        if (samples == 0 || chunks == 0 || stscCount == 0 || (samples > kMaxHeaderSamples && !(untimed && fixedSize)))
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
        *duration = *composition = 0;
        if (untimed)
            return true;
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
        if (untimed)
            return;
        --sttsLeft;
        if (ctts)
            --cttsLeft;
    }
    // Of an untimed track with one sample size: the samples left in the
    // current chunk, taken as one (after current()).
    quint64 chunkRest() const
    {
        return qMin<quint64>(perChunk - inChunk, samples - sample);
    }
    void advanceChunkRest()
    {
        const quint64 n = chunkRest();
        offset += n * fixedSize;
        inChunk += quint32(n);
        sample += quint32(n);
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
    if (!t.stts || !FitsWithin(t.stts, 12, t.sttsEnd))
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
    if (Mov.ownMoovSize == 0 || AbortRequested)
        return;
    MediaReader& r = InputStream;
    TrackTables video, sound;
    int videoTracks = 0, soundTracks = 0;
    bool soundBroken = false;
    const bool fits = ReadOwnTracks(r, Mov.ownMoovStart + 8, Mov.ownMoovStart + Mov.ownMoovSize, &video, &sound, &videoTracks,
                                    &soundTracks, &soundBroken);

    // Damage in the sound track costs the sound, not the pictures: the
    // output is written without it.
    if ((soundBroken && soundTracks == 0) || Mov.soundStsdRejected) {
        Mov.SoundStsdSize = 0;
        Mov.SoundStsdCopy.clear();
        MoovSoundTimescale = MoovSoundSampleSize = 0;
        Mov.headerDescribesSound = HasSoundTrack = false;
        Mov.pcmBytesPerFrame = Mov.pcmChunkFramesGcd = Mov.pcmChunkFramesMax = 0;
        // The pictures are written, but a recording without its sound is no
        // repair: the user is offered the repair with a sample.
        Mov.soundHeaderDamaged = true;
        WritePlainLogLine(QStringLiteral("The sound track's header is damaged: the sound is left out"));
    }

    if (PlausibleDelta(MoovSttsDelta, MoovVideoTimescale) || !fits || videoTracks != 1)
        return;
    // The other timing of the header: the table's other entries, the track's
    // duration over its pictures, else the time scale at a common frame rate.
    const quint32 timescale = video.timescale != 0 ? video.timescale : MoovVideoTimescale;
    video.timescale = timescale;
    quint32 delta = CommonDelta(r, video);
    const quint32 samples = video.stsz && FitsWithin(video.stsz, 16, video.stszEnd) ? r.be32At(video.stsz + 12) : 0;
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
    Mov.headerTablesUsed = false;
    Mov.headerVideoDurations.clear();
    Mov.headerVideoOffsets.clear();
    if (Mov.ownMoovSize == 0 || !FitsWithin(Mov.ownMoovStart, Mov.ownMoovSize, FileSize) || AbortRequested)
        return false;
    MediaReader& r = InputStream;
    TrackTables video, sound;
    int videoTracks = 0, soundTracks = 0;
    const bool fits = ReadOwnTracks(r, Mov.ownMoovStart + 8, Mov.ownMoovStart + Mov.ownMoovSize, &video, &sound, &videoTracks,
                                    &soundTracks);
    // One H.264 or JPEG picture track and at most one AAC or PCM sound
    // track: what the rebuild writes back.
    const bool avc = video.entry == Code("avc1") || video.entry == Code("avc3");
    const bool jpeg = JpegVideo && video.entry == Code("jpeg");
    // A phone's MPEG-4 or H.263 pictures, with speech or AAC.
    const bool mpeg4 = video.entry == Code("mp4v");
    const bool h263 = video.entry == Code("s263") || video.entry == Code("h263");
    video.fallbackDelta = PlausibleDelta(MoovSttsDelta, video.timescale) ? MoovSttsDelta : 0;
    sound.untimed = true;
    if (!fits || AbortRequested || videoTracks != 1 || soundTracks > 1 || !(avc || jpeg || mpeg4 || h263) || !video.start(r))
        return false;
    const bool withSound = soundTracks == 1;
    // PCM comes in samples of one frame each, which the rebuild counts by
    // the frame size of the sample description.
    const bool pcm = withSound && PcmSound;
    const bool speech = sound.entry == Code("samr") || sound.entry == Code("sawb");
    if (withSound && !pcm && sound.entry != Code("mp4a") && !speech)
        return false;
    if (pcm && ((sound.entry != Code("twos") && sound.entry != Code("sowt")) || Mov.pcmBytesPerFrame == 0))
        return false;
    if (withSound && !sound.start(r))
        return false;
    if (pcm && sound.fixedSize != Mov.pcmBytesPerFrame)
        return false;
    // Durations count in the track's own time scale; the output uses the
    // header's (in advance repair, the sample's).
    if (Mov.ownTablesNeedSameScale && video.timescale != MoovVideoTimescale)
        return false;
    // Without a sound track of its own (damaged beyond reading) the sound
    // that a description is known for lies between the pictures: its frames
    // are found there by their syntax.
    const bool gapSound = !withSound && Mov.soundExpected && Mov.soundFramesParsed;
    quint64 gapFrom = 0;
    auto logGapSound = [&](quint64 to) {
        if (gapFrom == 0 || to <= gapFrom || to - gapFrom > kMaxGapSound)
            return;
        if (SoundChainReaches(gapFrom, to))
            WriteSoundChain(gapFrom);
    };

    // A picture is a chain of length-prefixed units that fills it exactly,
    // or a JPEG image from its start.
    auto pictureFits = [&](quint64 at, quint32 size) {
        if (jpeg)
            return size >= 4 && r.byteAt(at) == 0xFF && r.byteAt(at + 1) == 0xD8;
        // A picture start code, or the MPEG-4 headers in front of one.
        if (h263 || mpeg4)
            return size >= 8 && (IsPictureStart(r.span(at, 5), mpeg4, h263) || (mpeg4 && IsVopHeaderStart(r, at)));
        quint64 p = at;
        const quint64 end = at + size;
        while (FitsWithin(p, 5, end)) {
            const quint64 L = r.be32At(p);
            if (L == 0 || L > end - p - 4 || (r.byteAt(p + 4) & 0x80))
                return false;
            p += 4 + L;
        }
        return p == end;
    };
    // Where a picture's unit lengths are damaged, the units from which the
    // rest of it still chains to its end (`at` when there are none): what a
    // decoder can read of it.
    // The next unit lies within the first units (delimiter, SEI, parameter
    // sets) of the picture; the steps of all searches are bounded so that
    // a file full of unit-like bytes cannot make them quadratic.
    quint64 tailSteps = 0;
    auto intactTail = [&](quint64 at, quint32 size) {
        const quint64 end = at + size;
        const quint64 searchEnd = at + qMin<quint64>(size, 64 * 1024);
        for (quint64 u = at + 1; u < searchEnd && FitsWithin(u, 5, end) && tailSteps < 64 * kMiB && !AbortRequested; ++u) {
            ++tailSteps;
            const uchar* b = r.span(u, 5);
            if (b[0] != 0 || !IsAvcHeader(b[4]))
                continue;
            quint64 p = u;
            for (int n = 0; n < 64 && FitsWithin(p, 5, end); ++n, ++tailSteps) {
                const quint64 L = r.be32At(p);
                if (L == 0 || L > end - p - 4 || (r.byteAt(p + 4) & 0x80))
                    break;
                p += 4 + L;
            }
            if (p == end)
                return u;
        }
        return at;
    };
    auto soundFits = [&](quint64 at, quint32 size) {
        return size <= AacFrames::MaxFrameSize && SoundFrames.frameLength(r.span(at, size), size) == size;
    };
    // Zeros where a sample should begin: the data was lost in place, the
    // tables still hold for what follows.
    auto zeroed = [&](quint64 at) {
        const uchar* b = r.span(at, 8);
        return ReadBE32(b) == 0 && ReadBE32(b + 4) == 0;
    };
    const quint64 moovFrom = Mov.ownMoovStart, moovTo = Mov.ownMoovStart + Mov.ownMoovSize;
    // A sample lies in the file, outside the header.
    auto inFile = [&](quint64 at, quint64 size) {
        return size <= 64 * kMiB && SampleIsCopied(at, quint32(size)) && (FitsWithin(at, size, moovFrom) || at >= moovTo);
    };

    // Two passes in file order, the tracks' chunks merged by offset: the
    // first finds whether the tables describe this data, the second logs.
    // The tables are kept where they fit the file, damaged samples included
    // (a decoder conceals a damaged picture; a scan would lose everything
    // up to the next key picture). A sample that lies outside the file or
    // over another is left out. What the tables do not describe is data
    // that moved (bytes inserted or lost): pictures that stop matching
    // their entries and do not match again.
    quint64 totalPictures = 0, badPictures = 0, totalSound = 0, misplacedSound = 0;
    quint64 badRun = 0;
    // Bytes inserted into the media data move everything behind them: where
    // the pictures stop matching their entries, the entries are tried
    // further on, and where several pictures in a row match there, the
    // tables go on with that shift. Each shift holds from the picture that
    // stopped matching (offsets as the tables give them); sound between it
    // and the last picture that matched is taken where its frames read.
    struct Shift
    {
        quint64 maybeFrom, from, delta;
    };
    std::vector<Shift> shifts;
    quint64 shiftSteps = 0, lastGoodEnd = 0;
    auto shiftFor = [&](quint64 tableOffset) {
        quint64 d = 0;
        for (const Shift& sh : shifts)
            if (tableOffset >= sh.from)
                d += sh.delta;
        return tableOffset > ~quint64(0) - d ? ~quint64(0) : tableOffset + d;
    };
    auto findShift = [&](quint64 at, quint32 size) -> quint64 {
        if (jpeg || shifts.size() >= 16)
            return 0;
        const quint64 maxShift = 4 * kMiB;
        for (quint64 d = 1; d <= maxShift && shiftSteps < 64 * kMiB && !AbortRequested; ++d) {
            ++shiftSteps;
            if (!inFile(at + d, size) || !pictureFits(at + d, size))
                continue;
            // The pictures that follow must match at the same shift.
            TrackTables ahead = video;
            ahead.advance(size);
            int matched = 0;
            for (; matched < 4 && !ahead.done(); ++matched) {
                quint32 s2 = 0, d2 = 0, c2 = 0;
                if (!ahead.current(r, &s2, &d2, &c2))
                    break;
                const quint64 o2 = shiftFor(ahead.offset) + d;
                if (!inFile(o2, s2) || !pictureFits(o2, s2))
                    break;
                ahead.advance(s2);
            }
            if (matched >= 2 && (matched == 4 || ahead.done()))
                return d;
        }
        return 0;
    };
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            video.start(r);
            if (withSound)
                sound.start(r);
        }
        quint64 pictures = 0;
        quint64 last = 0;
        quint64 soundLeftOut = 0;
        while (!AbortRequested) {
            quint32 vs = 0, vd = 0, vc = 0, ss = 0, sd = 0, sc = 0;
            const bool v = !video.done() && video.current(r, &vs, &vd, &vc);
            const bool a = withSound && !sound.done() && sound.current(r, &ss, &sd, &sc);
            if (!v && !a)
                break;
            const quint64 soundSize = pcm && a ? sound.chunkRest() * sound.fixedSize : ss;
            const quint64 videoAt = v ? shiftFor(video.offset) : 0;
            quint64 soundAt = a ? shiftFor(sound.offset) : 0;
            if (a && !pcm && Mov.soundFramesParsed)
                for (const Shift& sh : shifts)
                    if (sound.offset >= sh.maybeFrom && sound.offset < sh.from && !soundFits(soundAt, ss)
                        && soundAt <= ~quint64(0) - sh.delta && soundFits(soundAt + sh.delta, ss))
                        soundAt += sh.delta;
            // A sample outside the file takes no place in the order.
            const bool videoOut = v && !inFile(videoAt, vs);
            const bool soundOut = a && !videoOut && !inFile(soundAt, soundSize);
            const bool takeVideo = videoOut || (v && !soundOut && (!a || videoAt <= soundAt));
            const quint64 at = takeVideo ? videoAt : soundAt;
            const quint64 size = takeVideo ? vs : soundSize;
            // Nor does one over the last one taken.
            const bool here = !videoOut && !soundOut && at >= last;
            if (pass == 0) {
                if (takeVideo) {
                    const bool bad = !here || (!pictureFits(at, vs) && !zeroed(at));
                    if (bad && here) {
                        if (const quint64 d = findShift(at, vs)) {
                            shifts.push_back({qMin(lastGoodEnd, video.offset), video.offset, d});
                            continue; // the picture again, where it now lies
                        }
                    }
                    if (!bad)
                        lastGoodEnd = video.offset + vs;
                    ++totalPictures;
                    badPictures += bad;
                    badRun = bad ? badRun + 1 : 0;
                } else {
                    ++totalSound;
                    misplacedSound += !here;
                }
            } else if (!here && !takeVideo) {
                ++soundLeftOut;
            } else if (here) {
                // The bytes of sound left out lie where the tables leave a gap:
                // taken where they read as sound.
                if (soundLeftOut != 0 && at > last && at - last <= kMaxGapSound) {
                    if (pcm ? (at - last) % sound.fixedSize == 0 : Mov.soundFramesParsed && SoundChainReaches(last, at)) {
                        if (pcm)
                            WriteSoundLine(last, at - last);
                        else
                            WriteSoundChain(last);
                        --soundLeftOut;
                    }
                }
            }
            if (pass == 1 && here && takeVideo) {
                if (gapSound)
                    logGapSound(at);
                gapFrom = at + size;
                quint64 from = at;
                if (avc && !pictureFits(at, vs) && !zeroed(at))
                    from = intactTail(at, vs);
                WriteLogLine(LogDataLine(QStringLiteral("AVC(Vide)"), from, at + size - from));
                Mov.headerVideoDurations.push_back(vd);
                Mov.headerVideoOffsets.push_back(vc);
            } else if (pass == 1 && here) {
                WriteSoundLine(at, size);
            }
            if (here) {
                last = at + size;
                pictures += takeVideo;
                if (pass == 1) {
                    Mov.ProgressBytes += size;
                    ReportProgress(ulong(Mov.ProgressBytes));
                }
            }
            if (takeVideo)
                video.advance(vs);
            else if (pcm)
                sound.advanceChunkRest();
            else
                sound.advance(ss);
        }
        if (pass == 1 && gapSound && Mov.ownMoovStart > gapFrom)
            logGapSound(Mov.ownMoovStart);
        if (AbortRequested || pictures == 0)
            return false;
        // Damage costs pictures here and there, however many in a row,
        // after which the pictures match their entries again; at the end of
        // the tables, or for most of them, they do not when the data moved.
        if (pass == 0 && (badPictures * 2 > totalPictures || misplacedSound * 8 > totalSound || badRun > 2))
            return false;
    }
    Mov.headerTablesUsed = true;
    return true;
}

bool ThreadVideoRepair::TimesFromOwnHeader()
{
    Mov.headerTablesUsed = false;
    Mov.headerVideoDurations.clear();
    Mov.headerVideoOffsets.clear();
    const bool ok = PicturesFromOwnHeader();
    if (!ok) {
        Mov.headerVideoDurations.clear();
        Mov.headerVideoOffsets.clear();
    }
    Mov.loggedPictures.clear();
    Mov.loggedPictures.shrink_to_fit();
    Mov.headerTablesUsed = ok;
    return ok;
}

bool ThreadVideoRepair::PicturesFromOwnHeader()
{
    if (!Mov.loggedPicturesComplete || Mov.loggedPictures.empty() || Mov.ownMoovSize == 0
        || !FitsWithin(Mov.ownMoovStart, Mov.ownMoovSize, FileSize) || AbortRequested)
        return false;
    MediaReader& r = InputStream;
    TrackTables video, sound;
    int videoTracks = 0, soundTracks = 0;
    const bool fits = ReadOwnTracks(r, Mov.ownMoovStart + 8, Mov.ownMoovStart + Mov.ownMoovSize, &video, &sound, &videoTracks,
                                    &soundTracks);
    const bool avc = video.entry == Code("avc1") || video.entry == Code("avc3");
    video.fallbackDelta = PlausibleDelta(MoovSttsDelta, video.timescale) ? MoovSttsDelta : 0;
    if (!fits || AbortRequested || videoTracks != 1 || soundTracks > 1 || !avc || !video.start(r)
        || (Mov.ownTablesNeedSameScale && video.timescale != MoovVideoTimescale))
        return false;

    // Both lists are in file order: each logged picture must be a sample of
    // the table, of the same size, or the table describes other data.
    std::vector<quint64> decodeTimes;
    decodeTimes.reserve(Mov.loggedPictures.size());
    size_t k = 0;
    quint64 time = 0, last = 0;
    quint32 lastDuration = 0;
    while (k < Mov.loggedPictures.size() && !video.done() && !AbortRequested) {
        quint32 size = 0, duration = 0, composition = 0;
        if (!video.current(r, &size, &duration, &composition))
            return false;
        const quint64 at = video.offset;
        if (at < last || at > Mov.loggedPictures[k].first)
            return false;
        last = at;
        if (at == Mov.loggedPictures[k].first) {
            if (size != Mov.loggedPictures[k].second)
                return false;
            decodeTimes.push_back(time);
            Mov.headerVideoOffsets.push_back(composition);
            lastDuration = duration;
            ++k;
        }
        time += duration;
        video.advance(size);
    }
    if (AbortRequested || k != Mov.loggedPictures.size())
        return false;
    // A picture lasts up to the next one kept: pictures lost to damage leave
    // the others at their own times, in step with the sound.
    for (size_t i = 0; i + 1 < decodeTimes.size(); ++i) {
        const quint64 d = decodeTimes[i + 1] - decodeTimes[i];
        if (d > 0xFFFFFFFFull)
            return false;
        Mov.headerVideoDurations.push_back(quint32(d));
    }
    Mov.headerVideoDurations.push_back(lastDuration);
    return true;
}

// ---------------------------------------------------------------- the file's own edit lists

void ThreadVideoRepair::ReadOwnEdits()
{
    Mov.ownEdits[0] = Mov.ownEdits[1] = MovOwnEdits();
    Mov.ownMovieTimescale = 0;
    if (Mov.ownMoovSize == 0 || !FitsWithin(Mov.ownMoovStart, Mov.ownMoovSize, FileSize) || AbortRequested)
        return;
    MediaReader& r = InputStream;
    int tracks[2] = {0, 0};
    const bool fits = ForEachAtom(r, Mov.ownMoovStart + 8, Mov.ownMoovStart + Mov.ownMoovSize, [&](quint32 type, quint64 at,
                                                                                                   quint64 end) {
        if (type == kMvhd) {
            Mov.ownMovieTimescale = r.be32At(at + (r.byteAt(at + 4) == 1 ? 24 : 16));
            return;
        }
        if (type != kTrak)
            return;
        MovOwnEdits e;
        quint32 handler = 0;
        quint64 elst = 0, elstEnd = 0;
        bool whole = true;
        const bool children = ForEachAtom(r, at + 4, end, [&](quint32 c, quint64 cat, quint64 cend) {
            if (c == Code("edts"))
                whole = whole && ForEachAtom(r, cat + 4, cend, [&](quint32 d, quint64 dat, quint64 dend) {
                    if (d == Code("elst")) {
                        elst = dat;
                        elstEnd = dend;
                    }
                }, true);
            if (c != kMdia)
                return;
            whole = whole && ForEachAtom(r, cat + 4, cend, [&](quint32 m, quint64 mat, quint64 mend) {
                if (m == kHdlr)
                    handler = r.be32At(mat + 12);
                if (m == kMdhd) {
                    const bool v1 = r.byteAt(mat + 4) == 1;
                    e.timescale = r.be32At(mat + (v1 ? 24 : 16));
                    e.mediaDuration = v1 ? r.be64At(mat + 28) : r.be32At(mat + 20);
                }
                if (m == kMinf)
                    whole = whole && ForEachAtom(r, mat + 4, mend, [&](quint32 s, quint64 sat, quint64 send) {
                        if (s == kStbl)
                            whole = whole && ForEachAtom(r, sat + 4, send, [&](quint32 t, quint64 tat, quint64 tend) {
                                if ((t == kStco || t == kCo64) && FitsWithin(tat, 12 + (t == kCo64 ? 8 : 4), tend)
                                    && r.be32At(tat + 8) != 0)
                                    e.firstOffset = t == kCo64 ? r.be64At(tat + 12) : r.be32At(tat + 12);
                            }, true);
                    }, true);
            }, true);
        }, true);
        whole = whole && children;
        const int k = handler == Code("vide") ? 0 : handler == Code("soun") ? 1 : -1;
        if (k < 0 || ++tracks[k] > 1 || !whole || elst == 0)
            return;
        // Version 0 entries: 32-bit duration, media time and rate; version 1: 64-bit duration and media time.
        const bool v1 = r.byteAt(elst + 4) == 1;
        const quint64 entry = v1 ? 20 : 12;
        const quint32 count = r.be32At(elst + 8);
        if (count == 0 || count > 64 || !FitsWithin(elst, 12 + count * entry, elstEnd))
            return;
        for (quint32 i = 0; i < count; ++i) {
            const quint64 p = elst + 12 + i * entry;
            MovEdit edit;
            edit.duration = v1 ? r.be64At(p) : r.be32At(p);
            edit.mediaTime = v1 ? qint64(r.be64At(p + 8)) : qint64(qint32(r.be32At(p + 4)));
            edit.rate = r.be32At(p + (v1 ? 16 : 8));
            e.edits.push_back(edit);
        }
        Mov.ownEdits[k] = e;
    });
    // A track of a kind that the header holds twice is not the one written.
    for (int k = 0; k < 2; ++k)
        if (!fits || tracks[k] != 1)
            Mov.ownEdits[k] = MovOwnEdits();
}

// ---------------------------------------------------------------- the own header's times for scanned pictures

void ThreadVideoRepair::BeginPictureTimes()
{
    Mov.loggedPictures.clear();
    Mov.loggedPicturesComplete = true;
    Mov.collectLoggedPictures = Mov.ownMoovSize != 0;
}

void ThreadVideoRepair::NoteLoggedPicture(quint64 offset, quint64 size)
{
    if (!Mov.collectLoggedPictures || size > 0xFFFFFFFFull || !SampleIsCopied(offset, quint32(size)))
        return;
    // No more pictures than a header may describe are kept.
    if (Mov.loggedPictures.size() < movshared::kMaxHeaderSamples)
        Mov.loggedPictures.emplace_back(offset, quint32(size));
    else
        Mov.loggedPicturesComplete = false;
}

bool ThreadVideoRepair::EndPictureTimes()
{
    const bool collected = Mov.collectLoggedPictures;
    Mov.collectLoggedPictures = false;
    const bool ok = collected && ScannedPicturesInOwnTables();
    if (!ok) {
        Mov.headerVideoDurations.clear();
        Mov.headerVideoOffsets.clear();
    }
    Mov.loggedPictures.clear();
    Mov.loggedPictures.shrink_to_fit();
    Mov.headerTablesUsed = ok;
    return ok;
}

bool ThreadVideoRepair::ScannedPicturesInOwnTables()
{
    Mov.headerVideoDurations.clear();
    Mov.headerVideoOffsets.clear();
    const auto& logged = Mov.loggedPictures;
    if (!Mov.loggedPicturesComplete || logged.empty() || Mov.ownMoovSize == 0 || !FitsWithin(Mov.ownMoovStart, Mov.ownMoovSize, FileSize)
        || AbortRequested)
        return false;
    MediaReader& r = InputStream;
    TrackTables video, sound;
    int videoTracks = 0, soundTracks = 0;
    const bool fits = ReadOwnTracks(r, Mov.ownMoovStart + 8, Mov.ownMoovStart + Mov.ownMoovSize, &video, &sound, &videoTracks,
                                    &soundTracks);
    video.fallbackDelta = PlausibleDelta(MoovSttsDelta, video.timescale) ? MoovSttsDelta : 0;
    // The times count in the output's time scale.
    if (!fits || AbortRequested || videoTracks != 1 || video.timescale != MoovVideoTimescale || !video.start(r))
        return false;

    // Both lists are in file order. A scanned picture takes the time and
    // composition offset of the table's sample it lies in (or lies just in
    // front of: a picture the damage moved); most must be the table's
    // samples exactly, or the table describes other data.
    std::vector<quint64> times;
    times.reserve(logged.size());
    size_t k = 0;
    quint64 time = 0, last = 0, exact = 0;
    quint32 lastDuration = 0;
    auto place = [&](quint64 t, quint32 composition) {
        if (!times.empty() && t <= times.back())
            t = times.back() + 1;
        times.push_back(t);
        Mov.headerVideoOffsets.push_back(composition);
    };
    while (k < logged.size() && !video.done() && !AbortRequested) {
        quint32 size = 0, duration = 0, composition = 0;
        if (!video.current(r, &size, &duration, &composition))
            return false;
        const quint64 at = video.offset;
        if (at < last)
            return false;
        last = at;
        while (k < logged.size() && logged[k].first < at + size) {
            exact += logged[k].first == at && logged[k].second == size;
            place(time, composition);
            lastDuration = duration;
            ++k;
        }
        time += duration;
        video.advance(size);
    }
    for (; k < logged.size(); ++k)
        place(times.empty() ? time : times.back() + qMax<quint32>(lastDuration, 1), 0);
    if (AbortRequested || exact * 10 < logged.size() * 9)
        return false;
    // A picture lasts up to the next one kept: pictures lost to damage leave
    // the others at their own times.
    for (size_t i = 0; i + 1 < times.size(); ++i) {
        const quint64 d = times[i + 1] - times[i];
        if (d > 0xFFFFFFFFull)
            return false;
        Mov.headerVideoDurations.push_back(quint32(d));
    }
    Mov.headerVideoDurations.push_back(qMax<quint32>(lastDuration, 1));
    return true;
}
