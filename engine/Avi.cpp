// AVI/DivX repair: finds the stream headers (in the damaged file or the
// sample), walks the damaged file for video and audio chunks, logs each one,
// and writes a new RIFF AVI with those chunks and a fresh idx1 index.
#include "engine/ByteHelpers.h"
#include "engine/ThreadVideoRepair.h"

#include <QDebug>
#include <QFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr quint32 AvihSize = 56;
constexpr quint32 MicroSecPerFrame = 41666;
constexpr quint32 MaxBytesPerSec = 3241472;
constexpr quint32 MainHeaderFlags = 0x110; // has index, interleaved
constexpr quint32 HasIndexFlag = 0x10;
constexpr quint32 SuggestedBufferSize = 633600;
constexpr quint32 KeyFrameFlag = 16;
// A stream format is a BITMAPINFOHEADER or WAVEFORMATEX with a little codec
// data behind it; anything larger is taken for damage.
constexpr quint32 MaxFormatSize = 8192;
constexpr quint32 MinVideoFormatSize = 40;
constexpr quint64 MaxKeyFrameProbe = 64 * 1024;
constexpr size_t KeyFrameFirstLook = 2048;
// Chunks below this size are logged in runs of at most AviMaxRunChunks.
constexpr quint32 AviRunChunkSize = 1024;
constexpr quint32 AviMaxRunChunks = 4096;
// OpenDML: the size each RIFF stays under, the super index entries the
// header can hold at most, and the bytes of an "ix##" chunk's own fields.
constexpr quint64 AviRiffTarget = quint64(1) << 30;
constexpr quint32 AviMaxSuperIndexEntries = 65536;
constexpr quint32 StdIndexHeader = 24;
constexpr quint32 SuperIndexHeader = 24;
constexpr quint32 DmlhSize = 248;
// How far from the start a movie list is looked for.
constexpr quint64 AviHeaderReach = 1 << 20;
// The file's own index: the entries that decide what its offsets count
// from, the most entries a damaged stretch between two confirmed ones may
// hold, and how many unconfirmed entries in a row show that the index is out
// of step with the file (bytes inserted or lost before them).
constexpr quint64 AviIndexProbeEntries = 64;
constexpr quint64 AviIndexGapEntries = 64;
constexpr quint64 AviIndexOutOfStep = 256;

bool Is(const uchar* p, const char* code)
{
    return std::memcmp(p, code, 4) == 0;
}

bool IsZero4(const uchar* p)
{
    return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0;
}

bool IsDigit(uchar c)
{
    return c >= '0' && c <= '9';
}

// Four characters that can name a RIFF chunk.
bool IsChunkCode(const uchar* p)
{
    if (p[0] == ' ')
        return false;
    for (int i = 0; i < 4; ++i) {
        const uchar c = p[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '_'))
            return false;
    }
    return true;
}

// The codes that may follow a stream format inside a strl list.
bool IsFormatFollower(const uchar* p)
{
    static const char* const followers[] = {"LIST", "JUNK", "strn", "vprp", "IDIT", "indx", "strd", "vedt", "ISFT"};
    if (IsZero4(p))
        return true;
    for (const char* f : followers)
        if (Is(p, f))
            return true;
    return false;
}

// Chunks that are not media but carry a size of their own: indexes and fillers.
bool IsSkippableChunk(const uchar* p)
{
    return Is(p, "idx1") || Is(p, "indx") || Is(p, "JUNK")
           || (p[0] == 'i' && p[1] == 'x' && IsChunkCode(p))
           || (IsDigit(p[0]) && IsDigit(p[1]) && p[2] >= 'a' && p[2] <= 'z' && p[3] >= 'a' && p[3] <= 'z');
}

// Bytes at which a walk that lost its way may find a chunk again.
struct CandidateTable
{
    bool start[256] = {};
    CandidateTable()
    {
        for (int c = '0'; c <= '9'; ++c)
            start[c] = true;
        start[uchar('i')] = start[uchar('J')] = true;
    }
};
const CandidateTable Candidates;

bool UpperIs(const uchar* p, const char* code)
{
    for (int i = 0; i < 4; ++i) {
        uchar c = p[i];
        if (c >= 'a' && c <= 'z')
            c = uchar(c - 'a' + 'A');
        if (c != uchar(code[i]))
            return false;
    }
    return true;
}

// The first i >= from with i + 3 < end at which 00 00 01 starts, or -1;
// `reach(n)` makes d hold at least n bytes. Pictures are
// searched for the 01 (rare in compressed data) rather than byte by byte.
template <typename Reach>
size_t NextStartCode(const uchar* d, const size_t& have, const Reach& reach, size_t from, size_t end)
{
    if (from + 3 >= end)
        return size_t(-1);
    reach(qMin<size_t>(from + 4, end));
    size_t j = from + 2; // where the 01 of a start code at `from` lies
    while (j + 1 < end) {
        const size_t look = qMin(have, end - 1);
        if (j >= look) {
            reach(j + 2);
            continue;
        }
        const void* hit = std::memchr(d + j, 1, look - j);
        if (!hit) {
            j = look;
            if (look >= end - 1)
                break;
            continue;
        }
        j = size_t(static_cast<const uchar*>(hit) - d);
        if (d[j - 1] == 0 && d[j - 2] == 0) {
            reach(j + 2);
            return j - 2;
        }
        ++j;
    }
    return size_t(-1);
}

void StreamCode(char out[4], int number, const char* kind)
{
    out[0] = char('0' + (number / 10) % 10);
    out[1] = char('0' + number % 10);
    out[2] = kind[0];
    out[3] = kind[1];
}

} // namespace

// ---------------------------------------------------------------- entry

bool ThreadVideoRepair::RepairAvi()
{
    if (!ReferencePath.isEmpty() && OpenBranchSample(FileSamplePath, SampleAnnounce::Value))
        AviSampleInUse = true;
    FlushProgress();
    emit ShowProgressBar();
    emit FileNamelabel(FileName);
    SetProgressRange(500000);

    bool hasAudio = false;
    if (InputStream.isOpen()) {
        // The first tenth of the media: in a short recording the header alone
        // can be longer than a tenth of the file.
        const quint64 n = AviMediaStart(InputStream, InputSize) + InputSize / 10;
        ReportProgress(400000);
        // Audio-first files number their audio stream 00.
        const qint64 first = InputStream.find("01wb", 4, 0, n);
        hasAudio = first >= 0;
        if (!hasAudio && !AbortRequested)
            hasAudio = InputStream.find("00wb", 4, 0, n) >= 0;
    }
    bool repaired = false;
    if (!AbortRequested)
        repaired = AviSampleInUse ? AnalyseAviReferenceHeader(hasAudio) : AnalyseAviHeader(hasAudio);
    SampleStream.close();
    AviSampleInUse = false;
    return repaired;
}

bool ThreadVideoRepair::AnalyseAviHeader(bool hasAudio)
{
    SetProgressRange(500000);
    ReportProgress(400000);
    const bool found =
        InputStream.isOpen()
        && FindAviStreamHeaders(InputStream, qMax(InputSize / 10, AviMediaStart(InputStream, InputSize)), hasAudio);
    if (AbortRequested || !found)
        return false;
    return FinishAvi(hasAudio, true);
}

bool ThreadVideoRepair::AnalyseAviReferenceHeader(bool hasAudio)
{
    const bool found = SampleStream.isOpen() && InputStream.isOpen()
                       && FindAviStreamHeaders(
                           SampleStream, qMax(SampleFileSize / 10, AviMediaStart(SampleStream, SampleFileSize)),
                           hasAudio);
    if (AbortRequested || !found)
        return false;
    const bool repaired = FinishAvi(hasAudio, false);
    SampleStream.close();
    return repaired;
}

bool ThreadVideoRepair::FinishAvi(bool hasAudio, bool fromInput)
{
    MediaReader& headerSource = fromInput ? InputStream : SampleStream;
    Avi.videoCodec = AviCodecOf(headerSource);
    uchar compression[4], handler[4];
    headerSource.readAt(Avi.video.format + 16, compression, 4);
    headerSource.readAt(Avi.video.handler, handler, 4);
    Avi.useHandlerAsCompression = false;
    if (AviCompressionImplausible(compression)) {
        // No player finds a decoder for such a format; the stream handler
        // usually names the same codec.
        if (Avi.videoCodec == AviCodec::Other || AviCompressionImplausible(handler)) {
            qWarning() << FileName << ": the video format names no codec";
            return false;
        }
        Avi.useHandlerAsCompression = true;
    }
    if (hasAudio && Avi.audio.formatSize >= 2) {
        MediaReader& audioSource = fromInput ? InputStream : SampleStream;
        const quint16 tag = audioSource.le16At(Avi.audio.format);
        // PCM, IEEE float, A-law, mu-law, and the extensible format that
        // carries them.
        Avi.audioPcm = tag == 1 || tag == 3 || tag == 6 || tag == 7 || tag == 0xFFFE;
        if (Avi.audio.formatSize >= 14)
            Avi.audioBlockAlign = audioSource.le16At(Avi.audio.format + 12);
    }
    ScanAviChunks();
    if (Avi.videoChunks == 0) {
        // Nothing to play: no output at all rather than an empty movie.
        return false;
    }
    if (fromInput)
        return RebuildAvi(hasAudio, true, true, hasAudio, hasAudio);
    return RebuildAvi(hasAudio, false, false, false, false);
}

// ---------------------------------------------------------------- header search

bool ThreadVideoRepair::AviFollowerAt(quint64 pos, bool allowZero)
{
    const uchar* p = InputStream.span(pos, 4);
    if (IsZero4(p))
        return allowZero;
    return IsChunkCode(p);
}

bool ThreadVideoRepair::FindAviStreamHeaders(MediaReader& reader, quint64 positions, bool hasAudio)
{
    static const char strlStrh[8] = {'s', 't', 'r', 'l', 's', 't', 'r', 'h'};
    // A strf of `size` bytes at `pos` counts only when it is followed, with or
    // without its pad byte, by one of the codes that may close a strl list.
    auto formatFollowed = [&reader](quint64 formatData, quint32 size) {
        quint64 end = formatData + size;
        uchar code[4];
        reader.readAt(end + (size & 1), code, 4);
        if (IsFormatFollower(code))
            return true;
        if (size & 1) {
            reader.readAt(end, code, 4);
            return IsFormatFollower(code);
        }
        return false;
    };

    int streamsSeen = 0;
    quint64 p = 0;
    while (p < positions && !AbortRequested) {
        const qint64 hit = reader.find(strlStrh, sizeof strlStrh, p, positions);
        if (hit < 0)
            break;
        p = quint64(hit);
        const quint32 strhSize = reader.le32At(p + 8);
        if (strhSize != 56 && strhSize != 64) {
            ++p;
            continue;
        }
        const int number = qMin(streamsSeen++, 99);
        uchar type[4], strf[4];
        reader.readAt(p + 12, type, 4);
        reader.readAt(p + strhSize + 12, strf, 4);
        const quint32 formatSize = reader.le32At(p + strhSize + 16);
        const quint64 formatData = p + strhSize + 20;
        const bool formatOk = Is(strf, "strf") && formatSize <= MaxFormatSize && formatFollowed(formatData, formatSize);
        if (Is(type, "vids")) {
            // A later complete video header replaces an earlier one.
            if (formatOk && formatSize >= MinVideoFormatSize) {
                Avi.video.found = true;
                Avi.video.number = number;
                Avi.video.handler = p + 16;
                Avi.video.timing = p + 32;
                Avi.video.buffer = p + 48;
                Avi.video.frame = p + 64;
                Avi.video.formatSize = formatSize;
                Avi.video.format = formatData;
            }
        } else if (Is(type, "auds") && hasAudio && !Avi.audio.found && formatOk) {
            Avi.audio.found = true;
            Avi.audio.number = number;
            Avi.audio.handler = p + 16;
            Avi.audio.buffer = p + 48;
            Avi.audio.formatSize = formatSize;
            Avi.audio.format = formatData;
        }
        if (Avi.video.found && (!hasAudio || Avi.audio.found))
            break;
        ++p;
    }
    if (AbortRequested)
        return false;
    if (!hasAudio) {
        // Chunks of an undeclared audio stream keep the other stream number.
        Avi.audio.number = Avi.video.number == 0 ? 1 : 0;
    }
    return Avi.video.found && (!hasAudio || Avi.audio.found);
}

// ---------------------------------------------------------------- chunk walk

bool ThreadVideoRepair::AviIsVideoCode(const uchar* code) const
{
    char want[4];
    StreamCode(want, Avi.video.number, "dc");
    if (std::memcmp(code, want, 2) != 0 || code[2] != 'd')
        return false;
    return code[3] == 'c' || code[3] == 'b';
}

bool ThreadVideoRepair::AviIsAudioCode(const uchar* code) const
{
    char want[4];
    StreamCode(want, Avi.audio.number, "wb");
    return std::memcmp(code, want, 4) == 0;
}

bool ThreadVideoRepair::AviStrongFollowerAt(quint64 pos)
{
    if (!FitsWithin(pos, 8, InputSize))
        return false;
    const uchar* p = InputStream.span(pos, 4);
    return AviIsVideoCode(p) || AviIsAudioCode(p) || Is(p, "LIST") || Is(p, "RIFF") || Is(p, "idx1")
           || Is(p, "JUNK") || (p[0] == 'i' && p[1] == 'x' && IsDigit(p[2]) && IsDigit(p[3]));
}

bool ThreadVideoRepair::AviChunkPlausible(quint64 pos, quint32 size, quint64& next)
{
    if (!FitsWithin(pos, 8 + quint64(size), InputSize))
        return false; // cut off: its data is not all there
    const quint64 end = pos + 8 + quint64(size);
    if (size == 0) {
        // An empty chunk keeps a dropped frame's time, but only between real
        // chunks: index placeholders hold a code followed by zeros.
        next = end;
        return end == InputSize || AviFollowerAt(end, false);
    }
    const quint64 padded = end + (size & 1);
    if (quint64(size) >= InputSize / 4) {
        // A size that takes a quarter of the file is more often damage than
        // a chunk, unless the file's next chunk lies right behind it, as it
        // does behind the first key frame of a short or cut recording.
        if (AviStrongFollowerAt(padded)) {
            next = padded;
            return true;
        }
        if ((size & 1) && AviStrongFollowerAt(end)) {
            next = end;
            return true;
        }
        return false;
    }
    if (padded >= InputSize || AviFollowerAt(padded, true)) {
        next = padded;
        return true;
    }
    if ((size & 1) && AviFollowerAt(end, false)) {
        next = end; // a writer that does not pad
        return true;
    }
    return false;
}

quint64 ThreadVideoRepair::AviHeaderListSize(bool hasAudio, quint32 superIndexEntries) const
{
    const quint64 superIndex = superIndexEntries ? 8 + SuperIndexHeader + 16 * quint64(superIndexEntries) : 0;
    const quint32 v = Avi.video.formatSize;
    const quint64 videoList = 4 + 8 + 56 + (v >= MinVideoFormatSize ? 8 + quint64(v) + (v & 1) : 0) + superIndex + 14;
    quint64 h = 4 + 8 + AvihSize + 8 + videoList;
    if (hasAudio) {
        const quint32 a = Avi.audio.formatSize;
        h += 8 + 4 + 8 + 56 + (a > 0 ? 8 + quint64(a) + (a & 1) : 0) + superIndex + 14;
    }
    if (superIndexEntries)
        h += 8 + 4 + 8 + DmlhSize;
    return h;
}

bool ThreadVideoRepair::AviCompressionImplausible(const uchar* code)
{
    if (ReadLE32(code) <= 3)
        return false; // RGB, the two run-length codes, bit fields
    for (int i = 0; i < 4; ++i)
        if (code[i] < 0x20 || code[i] > 0x7E)
            return true;
    return false;
}

quint64 ThreadVideoRepair::AviMediaStart(MediaReader& reader, quint64 fileSize)
{
    static const char movi[4] = {'m', 'o', 'v', 'i'};
    const qint64 at = reader.find(movi, 4, 0, qMin<quint64>(fileSize, AviHeaderReach));
    return at >= 8 ? quint64(at) : 0;
}

bool ThreadVideoRepair::AviNextChunk(quint64& p, quint64 end, quint64& at, quint32& size)
{
    const quint64 fileSize = InputSize;
    while (p < end && !AbortRequested) {
        const uchar* b = InputStream.span(p, 8);
        const bool video = AviIsVideoCode(b);
        const bool audio = !video && AviIsAudioCode(b);
        const quint32 s = ReadLE32(b + 4);
        quint64 next = 0;
        if (video || audio) {
            if (s != 2 && s != 16 && s != 18 && AviChunkPlausible(p, s, next)) {
                at = p;
                size = s;
                p = next;
                return true;
            }
            // A PCM chunk that the end of the file cuts: its whole samples
            // still play, as they do in the damaged file.
            const quint32 unit = Avi.audioBlockAlign;
            if (audio && Avi.audioPcm && unit > 0 && unit <= 64 && p + 8 < fileSize && !FitsWithin(p, 8 + quint64(s), fileSize)
                && fileSize <= end) {
                const quint64 whole = (fileSize - p - 8) / unit * unit;
                if (whole > 0 && whole < s) {
                    at = p;
                    size = quint32(whole);
                    p = fileSize;
                    return true;
                }
            }
        } else if (IsSkippableChunk(b)) {
            // Indexes and fillers are passed over whole: their entries hold
            // chunk codes followed by numbers that look like sizes.
            const quint64 skipEnd = p + 8 + quint64(s) + (s & 1);
            if (FitsWithin(p, 8 + quint64(s) + (s & 1), fileSize)
                && (skipEnd == fileSize || AviFollowerAt(skipEnd, true))) {
                p = skipEnd;
                continue;
            }
        }
        // Lost: find the next byte at which a chunk code may begin.
        ++p;
        while (p < end) {
            if (Candidates.start[InputStream.byteAt(p)])
                break;
            ++p;
            if ((p & 0xFFFFF) == 0 && AbortRequested)
                break;
        }
    }
    return false;
}

// ---------------------------------------------------------------- own index

bool ThreadVideoRepair::AviIndexAt(quint64 at, quint64 movi)
{
    const quint64 fileSize = InputSize;
    if (!FitsWithin(at, 8 + 16, fileSize))
        return false;
    const quint32 declared = InputStream.le32At(at + 4);
    if (declared < 16 || declared % 16 != 0)
        return false;
    // A cut file keeps the entries that are still there.
    const quint64 count = qMin<quint64>(declared, fileSize - at - 8) / 16;
    // Offsets count from the code "movi" or from the start of the file: the
    // one under which more of the first entries meet their chunk wins.
    quint64 best = 0, bestBase = 0;
    const quint64 bases[2] = {movi, 0};
    for (quint64 base : bases) {
        if (base == 0 && movi == 0 && best > 0)
            break;
        quint64 met = 0;
        uchar entries[16 * AviIndexProbeEntries];
        const quint64 probe = qMin(count, AviIndexProbeEntries);
        InputStream.readThrough(at + 8, entries, size_t(16 * probe));
        for (quint64 i = 0; i < probe; ++i) {
            const uchar* e = entries + 16 * i;
            const quint64 pos = base + ReadLE32(e + 8);
            const quint32 size = ReadLE32(e + 12);
            if (!(AviIsVideoCode(e) || AviIsAudioCode(e)) || !FitsWithin(pos, 8 + quint64(size), fileSize))
                continue;
            uchar h[8];
            InputStream.readThrough(pos, h, 8);
            met += std::memcmp(h, e, 4) == 0 && ReadLE32(h + 4) == size ? 1 : 0;
        }
        if (met > best) {
            best = met;
            bestBase = base;
        }
        if (movi == 0)
            break;
    }
    if (best == 0)
        return false;
    Avi.index.found = true;
    Avi.index.entries = at + 8;
    Avi.index.count = count;
    Avi.index.base = bestBase;
    return true;
}

void ThreadVideoRepair::AviFindOwnIndex()
{
    Avi.index = AviOwnIndex{};
    const quint64 fileSize = InputSize;
    // OpenDML's indexes cover every RIFF of the file, idx1 only the first.
    const quint64 media = AviMediaStart(InputStream, fileSize);
    AviFindStandardIndexes(media ? media : qMin<quint64>(fileSize, AviHeaderReach));
    if (Avi.index.found)
        return;
    quint64 movi = 0;
    // The chunks of the first RIFF, by their sizes.
    quint64 at = 12;
    for (int n = 0; n < 256 && FitsWithin(at, 12, fileSize) && !AbortRequested; ++n) {
        const uchar* h = InputStream.span(at, 12);
        const quint32 size = ReadLE32(h + 4);
        if (Is(h, "idx1")) {
            if (AviIndexAt(at, movi))
                return;
            break;
        }
        if (Is(h, "LIST") && Is(h + 8, "movi"))
            movi = at + 8;
        if (Is(h, "RIFF") || !FitsWithin(at, 8 + quint64(size) + (size & 1), fileSize))
            break;
        at += 8 + quint64(size) + (size & 1);
    }
    // A size that leads nowhere: the index is looked for near the end of the
    // file, where a writer puts it (an index takes 16 bytes a chunk, far less
    // than a sixteenth of the file), so that a cut recording, which has none,
    // costs little more than its walk.
    if (movi == 0)
        movi = AviMediaStart(InputStream, fileSize);
    quint64 from = qMax(movi, fileSize - qMin(fileSize, fileSize / 16 + (quint64(1) << 20)));
    static const char idx1[4] = {'i', 'd', 'x', '1'};
    // A file has one index; media bytes spell the code now and then, a
    // hostile file everywhere.
    for (int candidates = 0; candidates < 16 && from < fileSize && !AbortRequested; ++candidates) {
        const qint64 hit = InputStream.find(idx1, 4, from, fileSize);
        if (hit < 0)
            return;
        if (AviIndexAt(quint64(hit), movi))
            return;
        from = quint64(hit) + 1;
    }
}

void ThreadVideoRepair::AviFindStandardIndexes(quint64 headerEnd)
{
    const quint64 fileSize = InputSize;
    std::vector<quint64> standard;
    quint64 entries = 0;
    static const char indx[4] = {'i', 'n', 'd', 'x'};
    quint64 from = 0;
    int moved = 0;
    for (int supers = 0; supers < 16 && !AbortRequested; ++supers) {
        const qint64 hit = InputStream.find(indx, 4, from, headerEnd);
        if (hit < 0)
            break;
        from = quint64(hit) + 4;
        // An index of indexes: four longs an entry, type 0.
        uchar h[32];
        InputStream.readThrough(quint64(hit), h, sizeof h);
        const quint32 size = ReadLE32(h + 4);
        const quint32 inUse = ReadLE32(h + 12);
        if (ReadLE16(h + 8) != 4 || h[11] != 0 || size < 24 || !FitsWithin(quint64(hit), 8 + quint64(size), fileSize)
            || inUse > (size - 24) / 16)
            continue;
        // An index of chunks: two longs an entry, type 1; its entry count.
        const auto standardAt = [&](quint64 at, quint32& n) {
            uchar ix[32];
            if (!FitsWithin(at, sizeof ix, fileSize))
                return false;
            InputStream.readThrough(at, ix, sizeof ix);
            const quint32 ixSize = ReadLE32(ix + 4);
            n = ReadLE32(ix + 12);
            return ix[0] == 'i' && ix[1] == 'x' && ReadLE16(ix + 8) == 2 && ix[11] == 1 && ixSize >= 24
                   && FitsWithin(at, 8 + quint64(ixSize), fileSize) && n <= (ixSize - 24) / 8;
        };
        const char ixCode[4] = {'i', 'x', char(h[16]), char(h[17])};
        for (quint32 k = 0; k < inUse && standard.size() < AviMaxSuperIndexEntries; ++k) {
            uchar e[16];
            InputStream.readThrough(quint64(hit) + 32 + 16 * quint64(k), e, 16);
            quint64 at = ReadLE64(e);
            quint32 n = 0;
            if (!standardAt(at, n)) {
                // Bytes inserted or lost before it move a standard index that
                // still names the chunks before them: it is looked for near
                // where the super index says, a few times a file.
                if (moved >= 4 || at >= fileSize)
                    continue;
                ++moved;
                const quint64 reach = quint64(16) << 20;
                qint64 found = InputStream.find(ixCode, 4, at, qMin(fileSize, at + reach));
                while (found >= 0 && !standardAt(quint64(found), n))
                    found = InputStream.find(ixCode, 4, quint64(found) + 1, qMin(fileSize, at + reach));
                if (found < 0) {
                    for (qint64 back = InputStream.find(ixCode, 4, at - qMin(at, reach), at); back >= 0;
                         back = InputStream.find(ixCode, 4, quint64(back) + 1, at))
                        if (standardAt(quint64(back), n))
                            found = back;
                }
                if (found < 0 || !standardAt(quint64(found), n))
                    continue;
                at = quint64(found);
            }
            standard.push_back(at);
            entries += n;
        }
    }
    if (standard.empty())
        return;
    std::sort(standard.begin(), standard.end());
    standard.erase(std::unique(standard.begin(), standard.end()), standard.end());
    Avi.index = AviOwnIndex{};
    Avi.index.found = true;
    Avi.index.odml = true;
    Avi.index.count = entries;
    Avi.index.standard = std::move(standard);
}

bool ThreadVideoRepair::AviMergedEntry(AviIndexCursor& c, quint64 i, AviIndexEntry& e)
{
    // Entries before the one the walk stands at are not asked for again.
    const quint64 keepFrom = c.next > 0 ? c.next - 1 : 0;
    if (keepFrom > c.mergedFirst) {
        const quint64 drop = qMin<quint64>(keepFrom - c.mergedFirst, c.merged.size());
        c.merged.erase(c.merged.begin(), c.merged.begin() + qsizetype(drop));
        c.mergedFirst += drop;
    }
    if (i < c.mergedFirst)
        return false;
    while (c.mergedFirst + c.merged.size() <= i) {
        // The standard indexes of one movie list share their base; their
        // entries are merged by position.
        bool any = false;
        for (const AviIndexCursor::Standard& st : c.open)
            any = any || st.left > 0;
        if (!any) {
            c.open.clear();
            const std::vector<quint64>& all = Avi.index.standard;
            quint64 base = 0;
            while (c.nextStandard < all.size() && c.open.size() < 8) {
                uchar ix[32];
                c.entries.readThrough(all[c.nextStandard], ix, sizeof ix);
                const quint64 b = ReadLE64(ix + 20);
                if (!c.open.empty() && b != base)
                    break;
                base = b;
                AviIndexCursor::Standard st;
                st.entry = all[c.nextStandard] + 32;
                st.left = ReadLE32(ix + 12);
                st.base = b;
                std::memcpy(st.code, ix + 16, 4);
                c.open.push_back(st);
                ++c.nextStandard;
            }
            if (c.open.empty())
                return false;
            continue;
        }
        AviIndexCursor::Standard* first = nullptr;
        quint64 firstPos = 0;
        for (AviIndexCursor::Standard& st : c.open) {
            if (st.left == 0)
                continue;
            const quint64 pos = st.base + ReadLE32(c.entries.span(st.entry, 4));
            if (!first || pos < firstPos) {
                first = &st;
                firstPos = pos;
            }
        }
        const uchar* b = c.entries.span(first->entry, 8);
        AviIndexEntry m;
        std::memcpy(m.code, first->code, 4);
        // The offset names the data; the size's top bit marks a delta frame.
        m.pos = firstPos >= 8 ? firstPos - 8 : ~quint64(0);
        m.size = ReadLE32(b + 4) & 0x7FFFFFFFu;
        first->entry += 8;
        --first->left;
        c.merged.push_back(m);
    }
    e = c.merged[size_t(i - c.mergedFirst)];
    return true;
}

bool ThreadVideoRepair::AviReadIndexEntry(AviIndexCursor& c, quint64 i, AviIndexEntry& e)
{
    if (Avi.index.odml) {
        if (!AviMergedEntry(c, i, e))
            return false;
    } else {
        const uchar* b = c.entries.span(Avi.index.entries + 16 * i, 16);
        std::memcpy(e.code, b, 4);
        e.pos = Avi.index.base + ReadLE32(b + 8);
        e.size = ReadLE32(b + 12);
    }
    e.confirmed = false;
    if (!(AviIsVideoCode(e.code) || AviIsAudioCode(e.code)) || !FitsWithin(e.pos, 8 + quint64(e.size), InputSize))
        return false;
    // Where the walk is about to read, this is a copy from its window; an
    // entry that points elsewhere costs one small read and moves nothing.
    uchar h[8];
    InputStream.readThrough(e.pos, h, 8);
    e.confirmed = std::memcmp(h, e.code, 4) == 0 && ReadLE32(h + 4) == e.size;
    return true;
}

bool ThreadVideoRepair::AviFillIndexGap(AviIndexCursor& c, quint64 first)
{
    // The damaged entries must fill the room from the last taken chunk to
    // the next confirmed one exactly, and that one must be followed by
    // another confirmed entry (or end the index): two headers that agree by
    // chance do not make a stretch.
    c.pending.clear();
    c.pendingAt = 0;
    quint64 end = c.takenEnd;
    bool odd = c.takenOdd;
    // Behind an odd size, with or without its pad byte.
    const auto meets = [](quint64 end, bool odd, quint64 pos) { return pos == end || (odd && pos == end + 1); };
    for (quint64 i = first; i < Avi.index.count && i < first + AviIndexGapEntries; ++i) {
        AviIndexEntry e;
        if (!AviReadIndexEntry(c, i, e) || !meets(end, odd, e.pos)) {
            c.pending.clear();
            return false;
        }
        if (e.confirmed) {
            AviIndexEntry after;
            const bool last = i + 1 >= Avi.index.count;
            if (i == first || (!last && !(AviReadIndexEntry(c, i + 1, after) && after.confirmed))) {
                c.pending.clear();
                return false;
            }
            c.next = i;
            return true;
        }
        // Compressed sound is better without its damaged chunk.
        if (AviIsVideoCode(e.code) || Avi.audioPcm)
            c.pending.push_back(e);
        end = e.pos + 8 + e.size;
        odd = e.size & 1;
    }
    c.pending.clear();
    return false;
}

bool ThreadVideoRepair::AviNextIndexed(AviIndexCursor& c, quint64 floor, AviIndexEntry& out)
{
    while (c.pendingAt < c.pending.size()) {
        out = c.pending[c.pendingAt++];
        if (out.pos >= floor)
            return true;
    }
    c.pending.clear();
    c.pendingAt = 0;
    while (c.next < Avi.index.count && !AbortRequested) {
        const quint64 i = c.next++;
        AviIndexEntry e;
        if (!AviReadIndexEntry(c, i, e)) {
            // Another stream's entry, or one that names no chunk at all.
            c.afterTaken = false;
            continue;
        }
        if (e.confirmed && e.pos >= floor) {
            c.afterTaken = true;
            c.takenEnd = e.pos + 8 + e.size;
            c.takenOdd = e.size & 1;
            c.unconfirmedRun = 0;
            out = e;
            return true;
        }
        if (!e.confirmed && c.afterTaken && e.pos >= floor && AviFillIndexGap(c, i)) {
            c.afterTaken = false;
            if (c.pending.empty())
                continue; // the next confirmed entry follows
            out = c.pending[c.pendingAt++];
            return true;
        }
        c.afterTaken = false;
        if (!e.confirmed && ++c.unconfirmedRun >= AviIndexOutOfStep) {
            // Out of step with the file: the walk alone goes on.
            c.next = Avi.index.count;
            break;
        }
    }
    return false;
}

bool ThreadVideoRepair::AviAllZero(quint64 pos, quint32 size)
{
    for (quint64 done = 0; done < size && !AbortRequested;) {
        const size_t n = size_t(qMin<quint64>(MediaReader::MaxSpan, size - done));
        const uchar* b = InputStream.span(pos + done, n);
        for (size_t i = 0; i < n; ++i)
            if (b[i] != 0)
                return false;
        done += n;
    }
    return true;
}

// ---------------------------------------------------------------- walk and log

void ThreadVideoRepair::ScanAviChunks()
{
    SetProgressRange(ulong(InputSize));
    quint64 total = 0;
    // Small chunks are logged as runs: a line for each of them costs more
    // than the chunk itself. A run line names where the walk found its first
    // chunk, where it stood after the last one and how many it took; the
    // rebuild walks that range again.
    quint64 runStart = 0, runEnd = 0;
    quint32 runCount = 0, runFirstSize = 0;
    const auto flushRun = [&] {
        WriteRunLogLine(runStart, runFirstSize, runEnd, runCount);
        runCount = 0;
    };
    const auto count = [&](quint32 s, bool video) {
        const quint64 step = 8 + quint64(s) + (s & 1);
        ReportProgress(ulong(total));
        total += s;
        if (video)
            ++Avi.videoChunks;
        else
            ++Avi.audioChunks;
        Avi.movieSize += step;
        Avi.largestStep = qMax(Avi.largestStep, step);
    };
    // A chunk the walk itself takes at `at`; `p` stands behind it.
    const auto walked = [&](quint64 at, quint32 s, quint64 p) {
        if (s >= AviRunChunkSize) {
            flushRun();
            WriteLogLine(QString::number(at) + QLatin1Char(' ') + QString::number(s));
        } else {
            if (runCount == 0) {
                runStart = at;
                runFirstSize = s;
            }
            runEnd = p;
            if (++runCount == AviMaxRunChunks)
                flushRun();
        }
        count(s, AviIsVideoCode(InputStream.span(at, 4)));
    };

    // The file's own index names every chunk it lists, damaged bytes and
    // all: a decoder hides a damaged picture, where a walk that lost its way
    // drops all up to the next chunk it recognises. The walk serves what
    // lies between the chunks the index names and what it does not reach.
    AviFindOwnIndex();
    AviIndexCursor cursor;
    AviIndexEntry indexed;
    bool haveIndexed = Avi.index.found && cursor.entries.open(InputStream.path())
                       && AviNextIndexed(cursor, 0, indexed);
    quint64 p = 0, at = 0;
    quint32 s = 0;
    while (!AbortRequested) {
        const quint64 limit = haveIndexed ? indexed.pos : InputSize;
        bool overlaps = false;
        while (AviNextChunk(p, limit, at, s)) {
            if (haveIndexed && at + 8 + quint64(s) > indexed.pos) {
                // What the walk took for a chunk runs into one the index names.
                overlaps = true;
                break;
            }
            walked(at, s, p);
        }
        if (!haveIndexed || AbortRequested)
            break;
        if (overlaps)
            flushRun();
        quint64 q = indexed.pos;
        quint32 walkedSize = 0;
        quint64 walkedAt = 0;
        if (!overlaps && p == indexed.pos && AviNextChunk(q, indexed.pos + 1, walkedAt, walkedSize)
            && walkedAt == indexed.pos && walkedSize == indexed.size) {
            // The walk takes it too, and logs it as it always does.
            p = q;
            walked(indexed.pos, indexed.size, p);
        } else {
            flushRun();
            const bool video = AviIsVideoCode(indexed.code);
            quint32 size = indexed.size;
            // A picture wiped to zeros is no picture: an empty chunk keeps
            // its time and gives the decoder nothing to fail on.
            if (!indexed.confirmed && video && AviAllZero(indexed.pos + 8, size))
                size = 0;
            QString line = QString::number(indexed.pos) + QLatin1Char(' ') + QString::number(size);
            if (!indexed.confirmed)
                line += QLatin1Char(' ') + QString::fromLatin1(reinterpret_cast<const char*>(indexed.code), 4);
            WriteLogLine(line);
            count(size, video);
            p = indexed.pos + 8 + quint64(indexed.size);
        }
        haveIndexed = AviNextIndexed(cursor, indexed.pos + 8 + quint64(indexed.size), indexed);
    }
    flushRun();
}

// ---------------------------------------------------------------- key frames

ThreadVideoRepair::AviCodec ThreadVideoRepair::AviCodecOf(MediaReader& reader)
{
    uchar compression[4], handler[4];
    reader.readAt(Avi.video.format + 16, compression, 4);
    reader.readAt(Avi.video.handler, handler, 4);
    if (IsZero4(compression) || Is(compression, "DIB "))
        return AviCodec::Uncompressed;
    static const char* const mpeg4[] = {"FMP4", "DIVX", "DX50", "XVID", "MP4V", "M4S2", "MP4S",
                                        "3IV2", "RMP4", "UMP4", "SEDG", "BLZ0"};
    static const char* const h264[] = {"H264", "X264", "AVC1", "DAVC", "VSSH"};
    static const char* const jpeg[] = {"MJPG", "AVRN", "AVDJ", "JPEG", "DMB1", "MJPA", "IJPG"};
    for (const uchar* code : {compression, handler}) {
        for (const char* c : mpeg4)
            if (UpperIs(code, c))
                return AviCodec::Mpeg4;
        for (const char* c : h264)
            if (UpperIs(code, c))
                return AviCodec::H264;
        for (const char* c : jpeg)
            if (UpperIs(code, c))
                return AviCodec::Jpeg;
    }
    return AviCodec::Other;
}

bool ThreadVideoRepair::AviIsKeyFrame(quint64 dataPos, quint32 size, bool audio, bool uncompressed, quint32 videoIndex)
{
    if (audio)
        return true;
    if (size == 0)
        return false;
    if (uncompressed)
        return true;
    const size_t probe = size_t(qMin<quint64>(size, MaxKeyFrameProbe));
    // The bytes that decide lie at the start of the picture: the view covers
    // a little of it and grows to the whole probe only when the test runs
    // past that.
    // Read past the windows: the copy goes file to file, and a window that
    // followed these looks from picture to picture would read the sound and
    // the rest of every picture as well.
    // The copy lands at the file's place within a cache line, which the
    // kernel copies fastest.
    std::vector<uchar>& buffer = Avi.keyFrameProbe;
    buffer.resize(MaxKeyFrameProbe + 1 + 64);
    uchar* const base = buffer.data() + ((dataPos - quintptr(buffer.data())) & 63);
    size_t have = 0;
    const uchar* d = base;
    const auto reach = [&](size_t end) {
        if (end > have) {
            const size_t more = end <= KeyFrameFirstLook ? qMin<size_t>(probe + 1, KeyFrameFirstLook) : probe + 1;
            InputStream.readThrough(dataPos + have, base + have, more - have);
            have = more;
        }
    };
    switch (Avi.videoCodec) {
    case AviCodec::Jpeg:
    case AviCodec::Uncompressed:
        return true;
    case AviCodec::Mpeg4: {
        // The first VOP's coding type: 0 is an intra VOP.
        for (size_t i = 0; i + 4 < probe + 1;) {
            const size_t at = NextStartCode(d, have, reach, i, probe);
            if (at == size_t(-1))
                return false;
            reach(at + 5);
            if (d[at + 3] == 0xB6)
                return at + 4 < probe && (d[at + 4] >> 6) == 0;
            i = at + 1;
        }
        return false;
    }
    case AviCodec::H264: {
        // The first slice decides: an IDR slice begins a key frame.
        for (size_t i = 0; i + 3 < probe;) {
            const size_t at = NextStartCode(d, have, reach, i, probe);
            if (at == size_t(-1))
                return false;
            const int type = d[at + 3] & 0x1F;
            if (type == 5)
                return true;
            if (type >= 1 && type <= 4)
                return false;
            i = at + 3;
        }
        return false;
    }
    case AviCodec::Other:
        break;
    }
    return videoIndex == 1 || videoIndex % 1024 == 1;
}

// ---------------------------------------------------------------- output

namespace {

// A scratch file beside the output that no stop or crash can leave behind:
// its name is gone as soon as it is open.
bool OpenScratch(MediaWriter& w, const QString& folder)
{
    QTemporaryFile file(folder + QStringLiteral("/Index-XXXXXX.tmp"));
    if (!file.open())
        return false;
    const bool ok = w.openForUpdate(file.fileName());
    file.remove();
    return ok;
}

// A chunk or list whose size field is filled in from where it ends; the pad
// byte of an odd size is the caller's.
quint64 BeginChunk(MediaWriter& out, const char* code)
{
    const quint64 at = out.pos();
    out.write(code, 4);
    out.writeLE32(0);
    return at;
}

quint64 BeginList(MediaWriter& out, const char* list, const char* type)
{
    const quint64 at = BeginChunk(out, list);
    out.write(type, 4);
    return at;
}

void EndChunk(MediaWriter& out, quint64 at)
{
    out.patchLE32(at + 4, quint32(out.pos() - at - 8));
}

} // namespace

// What the rebuild's steps share while the output is written.
struct ThreadVideoRepair::AviRebuild
{
    explicit AviRebuild(MediaWriter& output) : out(output), block(new uchar[MediaReader::MaxSpan]) {}

    MediaWriter& out;
    bool hasAudio = false;
    int streams = 1;
    // AVI 1.0 while the whole output fits in one RIFF; past that, OpenDML.
    bool odml = false;
    quint64 riffTarget = 0;
    quint32 superEntries = 0;

    // Where the header's counts lie, patched once the copy is done.
    quint64 headerList = 0; // the hdrl list's size
    quint64 flagsPos = 0, totalFramesPos = 0, videoLengthPos = 0, audioLengthPos = 0, dmlhPos = 0;
    quint64 moviPos = 0;
    quint64 superPos[2] = {0, 0};
    quint32 audioSampleSize = 0, audioBlockAlign = 0;

    // The indexes wait in scratch files until their chunks are all written:
    // 16 bytes a chunk for idx1, 8 for a standard index, whatever the count.
    MediaWriter index;
    MediaWriter stdIndex[2];
    bool indexOpen = false;
    bool scratchOpen = false;
    bool scratchFailed = false;
    std::unique_ptr<uchar[]> block;

    // OpenDML: where the current RIFF and its movie list begin, what its
    // standard indexes hold so far, and how many RIFFs are closed.
    quint64 riffStart = 0, moviCode = 0;
    quint32 riffs = 0;
    quint64 riffChunks = 0, firstRiffVideo = 0, stdEntries[2] = {0, 0}, stdAudioBytes = 0;

    // Chunks whose bytes the output keeps as they are (same code, same
    // size, a zero pad byte) and that follow each other in the file wait
    // here as one range, copied file to file once something else is written.
    MediaReader* source = nullptr;
    quint64 runStart = 0, runLength = 0;

    // Where the next chunk lands in the output.
    quint64 pos() const { return out.pos() + runLength; }
    bool flushRun()
    {
        const quint64 length = runLength;
        runLength = 0;
        return length == 0 || CopyRange(*source, runStart, length, out) == length;
    }

    // What the copy took.
    quint64 videoChunks = 0, audioChunks = 0, videoFrames = 0;
    quint64 movieSize = 4, audioData = 0, indexBytes = 0;
    bool limitReached = false;

    // The stream's length in its own units: blocks of a fixed sample size,
    // else one unit per chunk.
    quint32 audioUnits(quint64 bytes, quint64 count) const
    {
        const quint32 unit = audioBlockAlign ? audioBlockAlign : audioSampleSize;
        if (audioSampleSize != 0 && unit != 0)
            return quint32(qMin<quint64>(bytes / unit, 0xFFFFFFFFu));
        return quint32(qMin<quint64>(count, 0xFFFFFFFFu));
    }

    bool copyScratch(MediaWriter& from, quint64 bytes)
    {
        for (quint64 done = 0; done < bytes && !AbortRequested;) {
            const size_t n = size_t(qMin<quint64>(MediaReader::MaxSpan, bytes - done));
            if (from.readAt(done, block.get(), n) != n || !out.write(block.get(), n))
                return false;
            done += n;
        }
        return !AbortRequested;
    }

    // The size the current RIFF has once a chunk of `step` bytes joins it,
    // its indexes included.
    quint64 riffSizeWith(quint64 step) const
    {
        quint64 size = pos() + step - riffStart - 8;
        size += quint64(streams) * (8 + StdIndexHeader) + 8 * (stdEntries[0] + stdEntries[1] + 1);
        if (riffs == 0)
            size += 8 + 16 * (riffChunks + 1);
        return size;
    }
};

bool ThreadVideoRepair::RebuildAvi(bool hasAudio, bool videoFormatFromInput, bool videoHeaderFromInput,
                                   bool audioHeaderFromInput, bool audioFormatFromInput)
{
    const QString path = OutputPath();
    AviRebuild r(OutputStream);
    r.source = &InputStream;
    r.hasAudio = hasAudio;
    r.streams = hasAudio ? 2 : 1;
    PlanAviLayout(r);
    if (!BeginOutput(path))
        return false;
    WriteAviHeader(r, videoFormatFromInput ? InputStream : SampleStream,
                   videoHeaderFromInput ? InputStream : SampleStream, audioHeaderFromInput ? InputStream : SampleStream,
                   audioFormatFromInput ? InputStream : SampleStream);
    CloseLog();
    OpenAviScratch(r);
    CopyAviLoggedChunks(r);
    const bool indexWritten = FinishAviIndexes(r);
    PatchAviHeader(r, indexWritten);

    MediaWriter& out = OutputStream;
    const bool written = !out.failed() && out.close() && (!r.odml || indexWritten);
    if (!written)
        qWarning() << "Writing" << path << "failed";
    if (r.limitReached)
        qWarning() << FileName << ": the output cannot hold every chunk; the file is not repaired";
    const bool complete = written && r.videoFrames > 0 && !r.limitReached && !AbortRequested;
    if (!complete && !r.limitReached && !AbortRequested)
        QFile::remove(path);
    return complete;
}

void ThreadVideoRepair::PlanAviLayout(AviRebuild& r) const
{
    const quint64 chunks = Avi.videoChunks + Avi.audioChunks;
    r.odml = AviHeaderListSize(r.hasAudio) + Avi.movieSize + 16 * chunks + 28 > AviOutputLimit;
    r.riffTarget = qMin(AviRiffTarget, AviOutputLimit);
    if (!r.odml)
        return;
    // Each RIFF but the last is full to within its largest chunk, so this
    // many RIFFs hold the movie (a few spare ones cost 16 bytes each).
    const quint64 perChunk = 8 + 16;
    const quint64 overhead = 12 + 12 + 8 + quint64(r.streams) * (8 + StdIndexHeader);
    const quint64 largest = Avi.largestStep + perChunk;
    const quint64 bytes = Avi.movieSize + perChunk * chunks + AviHeaderListSize(r.hasAudio, 1);
    quint64 riffs = chunks + 1;
    if (r.riffTarget > overhead + largest) {
        const quint64 room = r.riffTarget - overhead - largest;
        riffs = 2 + bytes / room;
        riffs += 1 + riffs * 16 * quint64(r.streams) / room;
    }
    r.superEntries = quint32(qMin<quint64>(riffs, AviMaxSuperIndexEntries));
}

void ThreadVideoRepair::WriteAviHeader(AviRebuild& r, MediaReader& videoFormatSource, MediaReader& videoHeaderSource,
                                       MediaReader& audioHeaderSource, MediaReader& audioFormatSource)
{
    MediaWriter& out = r.out;
    const quint32 v = Avi.video.formatSize;
    const quint32 a = r.hasAudio ? Avi.audio.formatSize : 0;
    uchar buf[64];
    auto copy = [&out, &buf](MediaReader& from, quint64 pos, size_t n) {
        from.readAt(pos, buf, n);
        out.write(buf, n);
    };
    auto code = [&out](const char* c) { out.write(c, 4); };
    auto superIndex = [&](int stream, const char* chunkId) {
        r.superPos[stream] = out.pos();
        const quint64 indx = BeginChunk(out, "indx");
        out.writeLE16(4);   // longs per entry
        out.writeByte(0);   // sub-type
        out.writeByte(0);   // an index of indexes
        out.writeLE32(0);   // entries in use, set at the end
        code(chunkId);
        out.writeZeros(12 + 16 * quint64(r.superEntries));
        EndChunk(out, indx);
    };
    auto name = [&](const char* text) {
        const quint64 strn = BeginChunk(out, "strn");
        out.write(text, 6);
        EndChunk(out, strn);
    };

    BeginList(out, "RIFF", "AVI ");
    const quint64 hdrl = BeginList(out, "LIST", "hdrl");
    const quint64 avih = BeginChunk(out, "avih");
    out.writeLE32(MicroSecPerFrame);
    out.writeLE32(MaxBytesPerSec);
    out.writeLE32(0);
    r.flagsPos = out.pos();
    out.writeLE32(MainHeaderFlags);
    r.totalFramesPos = out.pos();
    out.writeLE32(quint32(Avi.videoChunks));
    out.writeLE32(0);
    out.writeLE32(r.hasAudio ? 2 : 1);
    out.writeLE32(SuggestedBufferSize);
    uchar dimensions[8];
    videoFormatSource.readAt(Avi.video.format + 4, dimensions, 8);
    out.write(dimensions, 8);
    out.writeZeros(16);
    EndChunk(out, avih);

    const quint64 videoList = BeginList(out, "LIST", "strl");
    const quint64 videoStrh = BeginChunk(out, "strh");
    code("vids");
    copy(videoHeaderSource, Avi.video.handler, 4);
    out.writeZeros(12);
    copy(videoHeaderSource, Avi.video.timing, 12);
    r.videoLengthPos = out.pos();
    out.writeLE32(quint32(Avi.videoChunks));
    copy(videoHeaderSource, Avi.video.buffer, 8);
    out.writeLE32(0);
    out.writeZeros(4);
    copy(videoHeaderSource, Avi.video.frame, 4);
    EndChunk(out, videoStrh);
    if (v >= MinVideoFormatSize) {
        const quint64 strf = BeginChunk(out, "strf");
        const quint64 formatPos = out.pos();
        copy(videoFormatSource, Avi.video.format, 4);
        out.write(dimensions, 8);
        // Bytes of a format that runs past the end of its file read as zero.
        const quint64 start = out.pos();
        CopyRange(videoFormatSource, Avi.video.format + 12, v - 12, out);
        out.writeZeros(v - 12 - (out.pos() - start));
        EndChunk(out, strf);
        if (v & 1)
            out.writeByte(0);
        if (Avi.useHandlerAsCompression) {
            uchar handler[4];
            videoHeaderSource.readAt(Avi.video.handler, handler, 4);
            out.writeAt(formatPos + 16, handler, 4);
        }
    }
    if (r.odml)
        superIndex(0, "00dc");
    name("Video ");
    EndChunk(out, videoList);

    if (r.hasAudio) {
        const quint64 audioList = BeginList(out, "LIST", "strl");
        const quint64 audioStrh = BeginChunk(out, "strh");
        code("auds");
        copy(audioHeaderSource, Avi.audio.handler, 28);
        r.audioLengthPos = out.pos();
        out.writeLE32(0); // set at the end, in the stream's own units
        uchar audioBuffer[20];
        audioHeaderSource.readAt(Avi.audio.buffer, audioBuffer, 20);
        out.write(audioBuffer, 20);
        EndChunk(out, audioStrh);
        r.audioSampleSize = ReadLE32(audioBuffer + 8);
        if (a > 0) {
            const quint64 strf = BeginChunk(out, "strf");
            const quint64 start = out.pos();
            CopyRange(audioFormatSource, Avi.audio.format, a, out);
            out.writeZeros(a - (out.pos() - start));
            EndChunk(out, strf);
            if (a & 1)
                out.writeByte(0);
            if (a >= 14)
                r.audioBlockAlign = audioFormatSource.le16At(Avi.audio.format + 12);
        }
        if (r.odml)
            superIndex(1, "01wb");
        name("Audio ");
        EndChunk(out, audioList);
    }
    if (r.odml) {
        const quint64 odml = BeginList(out, "LIST", "odml");
        const quint64 dmlh = BeginChunk(out, "dmlh");
        r.dmlhPos = out.pos();
        out.writeZeros(DmlhSize); // total frames first, set at the end
        EndChunk(out, dmlh);
        EndChunk(out, odml);
    }
    EndChunk(out, hdrl);
    r.headerList = out.pos() - hdrl - 8;

    r.moviPos = BeginList(out, "LIST", "movi");
    r.moviCode = r.moviPos + 8;
}

void ThreadVideoRepair::OpenAviScratch(AviRebuild& r)
{
    r.indexOpen = OpenScratch(r.index, RepairedFolderPath);
    r.scratchOpen = r.indexOpen;
    for (int st = 0; r.odml && st < r.streams; ++st)
        r.scratchOpen = OpenScratch(r.stdIndex[st], RepairedFolderPath) && r.scratchOpen;
    if (!r.indexOpen)
        qWarning() << "Cannot create the index file in" << RepairedFolderPath << "- the output gets no idx1";
}

void ThreadVideoRepair::CloseAviRiff(AviRebuild& r)
{
    MediaWriter& out = r.out;
    r.flushRun();
    for (int st = 0; st < r.streams; ++st) {
        const quint64 n = r.stdEntries[st];
        const quint64 ixPos = BeginChunk(out, st == 0 ? "ix00" : "ix01");
        out.writeLE16(2);  // longs per entry
        out.writeByte(0);  // sub-type
        out.writeByte(1);  // an index of chunks
        out.writeLE32(quint32(n));
        out.write(st == 0 ? "00dc" : "01wb", 4);
        out.writeLE64(r.moviCode);
        out.writeLE32(0);
        r.scratchFailed = !r.copyScratch(r.stdIndex[st], 8 * n) || r.scratchFailed;
        EndChunk(out, ixPos);
        uchar e[16];
        WriteLE64(e, ixPos);
        WriteLE32(e + 8, quint32(out.pos() - ixPos));
        WriteLE32(e + 12, st == 0 ? quint32(n) : r.audioUnits(r.stdAudioBytes, n));
        out.writeAt(r.superPos[st] + 8 + SuperIndexHeader + 16 * quint64(r.riffs), e, 16);
        r.stdIndex[st].seek(0);
        r.stdEntries[st] = 0;
    }
    r.stdAudioBytes = 0;
    EndChunk(out, r.moviCode - 8);
    if (r.riffs == 0) {
        const quint64 idx1 = BeginChunk(out, "idx1");
        r.scratchFailed = !r.copyScratch(r.index, 16 * r.riffChunks) || r.scratchFailed;
        EndChunk(out, idx1);
    }
    EndChunk(out, r.riffStart);
    ++r.riffs;
}

void ThreadVideoRepair::OpenAviRiff(AviRebuild& r)
{
    r.riffStart = BeginList(r.out, "RIFF", "AVIX");
    r.moviCode = BeginList(r.out, "LIST", "movi") + 8;
    r.riffChunks = 0;
}

bool ThreadVideoRepair::TakeAviChunk(AviRebuild& r, quint64 q, quint32 s, const uchar* head)
{
    MediaWriter& out = r.out;
    const bool video = AviIsVideoCode(head);
    const quint64 step = 8 + quint64(s) + (s & 1);
    if (r.videoChunks >= 0xFFFFFFFFu || r.audioChunks >= 0xFFFFFFFFu) {
        r.limitReached = true;
        return false;
    }
    if (!r.odml) {
        if (r.headerList + r.movieSize + step + r.indexBytes + 16 + 28 > AviOutputLimit) {
            r.limitReached = true;
            return false;
        }
    } else {
        // A standard index keeps the key flag in the size's top bit.
        if (s >= 0x80000000u) {
            r.limitReached = true;
            return false;
        }
        if (r.riffChunks > 0 && r.riffSizeWith(step) > r.riffTarget) {
            if (r.riffs + 1 >= r.superEntries) {
                r.limitReached = true;
                return false;
            }
            CloseAviRiff(r);
            OpenAviRiff(r);
        }
        if (r.riffSizeWith(step) > AviOutputLimit) {
            r.limitReached = true;
            return false;
        }
    }
    char outCode[4];
    if (video)
        StreamCode(outCode, 0, head[3] == 'b' ? "db" : "dc");
    else
        StreamCode(outCode, 1, "wb");
    const quint64 videoIndex = video ? r.videoChunks + 1 : 0;
    const bool uncompressedVideo = Avi.videoCodec == AviCodec::Uncompressed;
    const bool key =
        AviIsKeyFrame(q + 8, s, !video, uncompressedVideo || (video && head[3] == 'b'), quint32(videoIndex));
    const quint64 chunkPos = r.pos();
    const uchar* in = InputStream.span(q, 8);
    const bool asItIs = std::memcmp(in, outCode, 4) == 0 && ReadLE32(in + 4) == s
                        && (!(s & 1) || (q + 8 + s < InputSize && InputStream.byteAt(q + 8 + s) == 0));
    constexpr quint64 LongRun = quint64(16) << 20;
    if (asItIs && r.runLength > 0 && r.runStart + r.runLength == q && r.runLength < LongRun) {
        r.runLength += step;
    } else if (asItIs) {
        if (!r.flushRun())
            return false;
        r.runStart = q;
        r.runLength = step;
    } else {
        if (!r.flushRun())
            return false;
        out.write(outCode, 4);
        out.writeLE32(s);
        if (CopyRange(InputStream, q + 8, s, out) != s)
            return false;
        if (s & 1)
            out.writeByte(0);
    }
    if (out.failed())
        return false;
    if (video) {
        ++r.videoChunks;
        if (s > 0)
            ++r.videoFrames;
    } else {
        ++r.audioChunks;
        r.audioData += s;
    }
    if (!r.odml || r.riffs == 0) {
        if (r.indexOpen) {
            uchar e[16];
            std::memcpy(e, outCode, 4);
            WriteLE32(e + 4, key ? KeyFrameFlag : 0);
            WriteLE32(e + 8, quint32(chunkPos - r.moviCode));
            WriteLE32(e + 12, s);
            r.index.write(e, 16);
            r.indexBytes += 16;
        }
        if (video)
            ++r.firstRiffVideo;
    }
    if (r.odml) {
        const int st = video ? 0 : 1;
        uchar e[8];
        WriteLE32(e, quint32(chunkPos + 8 - r.moviCode));
        WriteLE32(e + 4, s | (key ? 0u : 0x80000000u));
        r.stdIndex[st].write(e, 8);
        ++r.stdEntries[st];
        if (!video)
            r.stdAudioBytes += s;
    }
    r.movieSize += step;
    ++r.riffChunks;
    return true;
}

void ThreadVideoRepair::CopyAviLoggedChunks(AviRebuild& r)
{
    // Copy what the log lists; the log is checked again, since a line that
    // does not name a chunk of this file must not reach the output.
    RepairLogReader log(LogPath);
    RepairLogEntry entry;
    bool going = !r.odml || r.scratchOpen;
    while (going && !AbortRequested && log.next(entry)) {
        const int fields = int(entry.tokens.size());
        bool ok1 = false, ok2 = false, ok3 = true;
        const quint64 first = entry.tokens.value(0).toULongLong(&ok1);
        const quint64 second = entry.tokens.value(1).toULongLong(&ok2);
        const quint64 count = fields == 3 ? entry.tokens.at(2).toULongLong(&ok3) : 1;
        uchar head[8];
        if (fields == 3 && !ok3 && entry.tokens.at(2).size() == 4) {
            // A chunk of the file's own index whose header is damaged: the
            // index gives its code and size.
            const QByteArray code = entry.tokens.at(2).toLatin1();
            std::memcpy(head, code.constData(), 4);
            if (!ok1 || !ok2 || second > 0xFFFFFFFFu || !FitsWithin(first, second + 8, InputSize)
                || !(AviIsVideoCode(head) || AviIsAudioCode(head)))
                continue;
            WriteLE32(head + 4, quint32(second));
            going = TakeAviChunk(r, first, quint32(second), head);
            continue;
        }
        if ((fields != 2 && fields != 3) || !ok1 || !ok2 || !ok3)
            continue;
        if (fields == 2) {
            // One chunk: its position and size.
            const quint64 q = first, s = second;
            if (s > 0xFFFFFFFFu || !FitsWithin(q, s + 8, InputSize))
                continue;
            InputStream.readAt(q, head, 8);
            // A PCM chunk that the end of the file cuts is logged with the
            // whole samples it still holds.
            const quint32 stated = ReadLE32(head + 4);
            const bool cutPcm = AviIsAudioCode(head) && Avi.audioPcm && s < stated
                                && !FitsWithin(q, 8 + quint64(stated), InputSize);
            if ((!AviIsVideoCode(head) && !AviIsAudioCode(head)) || (stated != s && !cutPcm))
                continue;
            going = TakeAviChunk(r, q, quint32(s), head);
            continue;
        }
        // A run: the walk's steps from its first chunk to where it stood.
        if (first >= second || second > InputSize || count == 0 || count > AviMaxRunChunks)
            continue;
        quint64 p = first, q = 0;
        quint32 s = 0;
        for (quint64 k = 0; k < count && going && AviNextChunk(p, second, q, s); ++k) {
            InputStream.readAt(q, head, 8);
            going = TakeAviChunk(r, q, s, head);
        }
    }
}

bool ThreadVideoRepair::FinishAviIndexes(AviRebuild& r)
{
    MediaWriter& out = r.out;
    r.flushRun();
    bool indexWritten = false;
    if (r.odml) {
        if (!AbortRequested) {
            CloseAviRiff(r);
            indexWritten = !r.scratchFailed;
            for (int st = 0; st < r.streams; ++st)
                out.patchLE32(r.superPos[st] + 12, r.riffs);
            out.patchLE32(r.dmlhPos, quint32(r.videoChunks));
        } else {
            // What was copied stays readable.
            EndChunk(out, r.moviCode - 8);
            EndChunk(out, r.riffStart);
        }
    } else {
        EndChunk(out, r.moviPos);
        if (r.indexOpen && r.index.flush() && !AbortRequested) {
            const quint64 idx1 = BeginChunk(out, "idx1");
            indexWritten = r.copyScratch(r.index, r.indexBytes);
            EndChunk(out, idx1);
        }
        EndChunk(out, 0);
    }
    r.index.close();
    for (MediaWriter& w : r.stdIndex)
        w.close();
    return indexWritten;
}

void ThreadVideoRepair::PatchAviHeader(AviRebuild& r, bool indexWritten)
{
    // The header was written from the walk; the copy is what counts.
    MediaWriter& out = r.out;
    out.patchLE32(r.totalFramesPos, quint32(r.odml ? r.firstRiffVideo : r.videoChunks));
    out.patchLE32(r.videoLengthPos, quint32(r.videoChunks));
    if (!indexWritten)
        out.patchLE32(r.flagsPos, MainHeaderFlags & ~HasIndexFlag);
    if (r.hasAudio)
        out.patchLE32(r.audioLengthPos, r.audioUnits(r.audioData, r.audioChunks));
}
