// AVI/DivX repair: finds the stream headers (in the damaged file or the
// sample), walks the damaged file for video and audio chunks, logs each one,
// and writes a new RIFF AVI with those chunks and a fresh idx1 index.
#include "engine/ByteHelpers.h"
#include "engine/ThreadVideoRepair.h"

#include <QDebug>
#include <QFile>
#include <QTemporaryFile>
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

void StreamCode(char out[4], int number, const char* kind)
{
    out[0] = char('0' + (number / 10) % 10);
    out[1] = char('0' + number % 10);
    out[2] = kind[0];
    out[3] = kind[1];
}

} // namespace

// ---------------------------------------------------------------- entry

void ThreadVideoRepair::RepairAvi(QString)
{
    ResetAvi();
    FlushProgress();
    emit ShowProgressBar();
    emit FileNamelabel(FileName);
    SetProgressRange(500000);

    bool hasAudio = false;
    if (InputStream.isOpen()) {
        // The first tenth of the media: in a short recording the header alone
        // can be longer than a tenth of the file.
        const quint64 n = AviMediaStart(InputStream, InputFileSize) + InputFileSize / 10;
        ReportProgress(400000);
        // Audio-first files number their audio stream 00.
        const qint64 first = InputStream.find("01wb", 4, 0, n);
        hasAudio = first >= 0;
        if (!hasAudio && !AbortRequested)
            hasAudio = InputStream.find("00wb", 4, 0, n) >= 0;
    }
    if (!AbortRequested) {
        if (AviSampleInUse)
            AnalyseAviReferenceHeader(hasAudio);
        else
            AnalyseAviHeader(hasAudio);
    }
    SampleStream.close();
    AviSampleInUse = false;
    ResetAvi();
}

void ThreadVideoRepair::ResetAvi()
{
    AviVideo = AviStreamPositions();
    AviAudio = AviStreamPositions();
    AviVideoCodec = AviCodec::Other;
    AviHasAudio = false;
    AviVideoChunks = AviAudioChunks = 0;
    AviMovieSize = 4;
    AviAudioBytes = 0;
    AviOutputLimitReached = false;
    AviOutputComplete = false;
}

void ThreadVideoRepair::AnalyseAviHeader(bool hasAudio)
{
    SetProgressRange(500000);
    ReportProgress(400000);
    const bool found =
        InputStream.isOpen()
        && FindAviStreamHeaders(InputStream, qMax(InputFileSize / 10, AviMediaStart(InputStream, InputFileSize)),
                                hasAudio);
    if (AbortRequested)
        return;
    if (!found) {
        ReportAviStatus(false);
        return;
    }
    FinishAvi(hasAudio, true);
}

void ThreadVideoRepair::AnalyseAviReferenceHeader(bool hasAudio)
{
    const bool found = SampleStream.isOpen() && InputStream.isOpen()
                       && FindAviStreamHeaders(
                           SampleStream, qMax(SampleFileSize / 10, AviMediaStart(SampleStream, SampleFileSize)),
                           hasAudio);
    if (AbortRequested)
        return;
    if (!found) {
        ReportAviStatus(false);
        return;
    }
    FinishAvi(hasAudio, false);
    SampleStream.close();
}

void ThreadVideoRepair::FinishAvi(bool hasAudio, bool fromInput)
{
    AviHasAudio = hasAudio;
    MediaReader& headerSource = fromInput ? InputStream : SampleStream;
    AviVideoCodec = AviCodecOf(headerSource);
    uchar compression[4], handler[4];
    headerSource.readAt(AviVideo.format + 16, compression, 4);
    headerSource.readAt(AviVideo.handler, handler, 4);
    AviUseHandlerAsCompression = false;
    if (AviCompressionImplausible(compression)) {
        // No player finds a decoder for such a format; the stream handler
        // usually names the same codec.
        if (AviVideoCodec == AviCodec::Other || AviCompressionImplausible(handler)) {
            qWarning() << FileName << ": the video format names no codec";
            ReportAviStatus(false);
            return;
        }
        AviUseHandlerAsCompression = true;
    }
    ScanAviChunks();
    if (AviVideoChunks == 0) {
        // Nothing to play: no output at all rather than an empty movie.
        if (!AbortRequested)
            ReportAviStatus(false);
        return;
    }
    if (fromInput)
        RebuildAvi(hasAudio, true, true, hasAudio, hasAudio);
    else
        RebuildAvi(hasAudio, false, false, false, false);
    if (!AbortRequested)
        ReportAviStatus(AviOutputComplete);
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
                AviVideo.found = true;
                AviVideo.number = number;
                AviVideo.handler = p + 16;
                AviVideo.timing = p + 32;
                AviVideo.buffer = p + 48;
                AviVideo.frame = p + 64;
                AviVideo.formatSize = formatSize;
                AviVideo.format = formatData;
            }
        } else if (Is(type, "auds") && hasAudio && !AviAudio.found && formatOk) {
            AviAudio.found = true;
            AviAudio.number = number;
            AviAudio.handler = p + 16;
            AviAudio.buffer = p + 48;
            AviAudio.formatSize = formatSize;
            AviAudio.format = formatData;
        }
        if (AviVideo.found && (!hasAudio || AviAudio.found))
            break;
        ++p;
    }
    if (AbortRequested)
        return false;
    if (!hasAudio) {
        // Chunks of an undeclared audio stream keep the other stream number.
        AviAudio.number = AviVideo.number == 0 ? 1 : 0;
    }
    return AviVideo.found && (!hasAudio || AviAudio.found);
}

// ---------------------------------------------------------------- chunk walk

bool ThreadVideoRepair::AviIsVideoCode(const uchar* code) const
{
    char want[4];
    StreamCode(want, AviVideo.number, "dc");
    if (std::memcmp(code, want, 2) != 0 || code[2] != 'd')
        return false;
    return code[3] == 'c' || code[3] == 'b';
}

bool ThreadVideoRepair::AviIsAudioCode(const uchar* code) const
{
    char want[4];
    StreamCode(want, AviAudio.number, "wb");
    return std::memcmp(code, want, 4) == 0;
}

bool ThreadVideoRepair::AviStrongFollowerAt(quint64 pos)
{
    if (pos + 8 > InputFileSize)
        return false;
    const uchar* p = InputStream.span(pos, 4);
    return AviIsVideoCode(p) || AviIsAudioCode(p) || Is(p, "LIST") || Is(p, "RIFF") || Is(p, "idx1")
           || Is(p, "JUNK") || (p[0] == 'i' && p[1] == 'x' && IsDigit(p[2]) && IsDigit(p[3]));
}

bool ThreadVideoRepair::AviChunkPlausible(quint64 pos, quint32 size, quint64& next)
{
    const quint64 end = pos + 8 + quint64(size);
    if (end > InputFileSize)
        return false; // cut off: its data is not all there
    if (size == 0) {
        // An empty chunk keeps a dropped frame's time, but only between real
        // chunks: index placeholders hold a code followed by zeros.
        next = end;
        return end == InputFileSize || AviFollowerAt(end, false);
    }
    const quint64 padded = end + (size & 1);
    if (quint64(size) >= InputFileSize / 4) {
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
    if (padded >= InputFileSize || AviFollowerAt(padded, true)) {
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
    const quint32 v = AviVideo.formatSize;
    const quint64 videoList = 4 + 8 + 56 + (v >= MinVideoFormatSize ? 8 + quint64(v) + (v & 1) : 0) + superIndex + 14;
    quint64 h = 4 + 8 + AvihSize + 8 + videoList;
    if (hasAudio) {
        const quint32 a = AviAudio.formatSize;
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
    const quint64 fileSize = InputFileSize;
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
        } else if (IsSkippableChunk(b)) {
            // Indexes and fillers are passed over whole: their entries hold
            // chunk codes followed by numbers that look like sizes.
            const quint64 skipEnd = p + 8 + quint64(s) + (s & 1);
            if (skipEnd <= fileSize && (skipEnd == fileSize || AviFollowerAt(skipEnd, true))) {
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

void ThreadVideoRepair::ScanAviChunks()
{
    SetProgressRange(ulong(InputFileSize));
    AviMovieSize = 4;
    AviAudioBytes = 0;
    AviLargestStep = 0;
    AviVideoChunks = AviAudioChunks = 0;
    AviOutputLimitReached = false;
    quint64 total = 0;
    // Small chunks are logged as runs: a line for each of them costs more
    // than the chunk itself. A run line names where the walk found its first
    // chunk, where it stood after the last one and how many it took; the
    // rebuild walks that range again.
    quint64 runStart = 0, runEnd = 0;
    quint32 runCount = 0, runFirstSize = 0;
    const auto flushRun = [&] {
        if (runCount == 1)
            WriteLogLine(QString::number(runStart) + QLatin1Char(' ') + QString::number(runFirstSize));
        else if (runCount > 1)
            WriteLogLine(QString::number(runStart) + QLatin1Char(' ') + QString::number(runEnd) + QLatin1Char(' ')
                         + QString::number(runCount));
        runCount = 0;
    };
    quint64 p = 0, at = 0;
    quint32 s = 0;
    while (AviNextChunk(p, InputFileSize, at, s)) {
        const bool video = AviIsVideoCode(InputStream.span(at, 4));
        const quint64 step = 8 + quint64(s) + (s & 1);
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
        ReportProgress(ulong(total));
        total += s;
        if (video)
            ++AviVideoChunks;
        else
            ++AviAudioChunks;
        AviMovieSize += step;
        AviLargestStep = qMax(AviLargestStep, step);
        if (!video)
            AviAudioBytes += step;
    }
    flushRun();
}

// ---------------------------------------------------------------- key frames

ThreadVideoRepair::AviCodec ThreadVideoRepair::AviCodecOf(MediaReader& reader)
{
    uchar compression[4], handler[4];
    reader.readAt(AviVideo.format + 16, compression, 4);
    reader.readAt(AviVideo.handler, handler, 4);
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
    switch (AviVideoCodec) {
    case AviCodec::Jpeg:
    case AviCodec::Uncompressed:
        return true;
    case AviCodec::Mpeg4: {
        // The first VOP's coding type: 0 is an intra VOP.
        const uchar* d = InputStream.span(dataPos, probe + 1);
        for (size_t i = 0; i + 4 < probe + 1; ++i)
            if (d[i] == 0 && d[i + 1] == 0 && d[i + 2] == 1 && d[i + 3] == 0xB6)
                return i + 4 < probe && (d[i + 4] >> 6) == 0;
        return false;
    }
    case AviCodec::H264: {
        // The first slice decides: an IDR slice begins a key frame.
        const uchar* d = InputStream.span(dataPos, probe + 1);
        for (size_t i = 0; i + 3 < probe; ++i) {
            if (d[i] != 0 || d[i + 1] != 0 || d[i + 2] != 1)
                continue;
            const int type = d[i + 3] & 0x1F;
            if (type == 5)
                return true;
            if (type >= 1 && type <= 4)
                return false;
            i += 2;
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

} // namespace

void ThreadVideoRepair::RebuildAvi(bool hasAudio, bool videoFormatFromInput, bool videoHeaderFromInput,
                                   bool audioHeaderFromInput, bool audioFormatFromInput)
{
    AviOutputComplete = false;
    AviOutputLimitReached = false;
    MediaReader& videoFormatSource = videoFormatFromInput ? InputStream : SampleStream;
    MediaReader& videoHeaderSource = videoHeaderFromInput ? InputStream : SampleStream;
    MediaReader& audioHeaderSource = audioHeaderFromInput ? InputStream : SampleStream;
    MediaReader& audioFormatSource = audioFormatFromInput ? InputStream : SampleStream;

    const quint32 v = AviVideo.formatSize;
    const quint32 a = hasAudio ? AviAudio.formatSize : 0;
    const int streams = hasAudio ? 2 : 1;
    const quint64 chunks = AviVideoChunks + AviAudioChunks;

    // AVI 1.0 while the whole output fits in one RIFF; past that, OpenDML.
    const bool odml = AviHeaderListSize(hasAudio) + AviMovieSize + 16 * chunks + 28 > AviOutputLimit;
    const quint64 riffTarget = qMin(AviRiffTarget, AviOutputLimit);
    quint32 superEntries = 0;
    if (odml) {
        // Each RIFF but the last is full to within its largest chunk, so this
        // many RIFFs hold the movie (a few spare ones cost 16 bytes each).
        const quint64 perChunk = 8 + 16;
        const quint64 overhead = 12 + 12 + 8 + quint64(streams) * (8 + StdIndexHeader);
        const quint64 largest = AviLargestStep + perChunk;
        const quint64 bytes = AviMovieSize + perChunk * chunks + AviHeaderListSize(hasAudio, 1);
        quint64 riffs = chunks + 1;
        if (riffTarget > overhead + largest) {
            const quint64 room = riffTarget - overhead - largest;
            riffs = 2 + bytes / room;
            riffs += 1 + riffs * 16 * quint64(streams) / room;
        }
        superEntries = quint32(qMin<quint64>(riffs, AviMaxSuperIndexEntries));
    }
    const quint64 superIndexBytes = superEntries ? 8 + SuperIndexHeader + 16 * quint64(superEntries) : 0;
    const quint64 headerList = AviHeaderListSize(hasAudio, superEntries);
    const QString path = OutputPath();
    if (!BeginOutput(path))
        return;
    MediaWriter& out = OutputStream;
    uchar buf[64];
    auto copy = [&out, &buf](MediaReader& from, quint64 pos, size_t n) {
        from.readAt(pos, buf, n);
        out.write(buf, n);
    };
    auto code = [&out](const char* c) { out.write(c, 4); };
    quint64 superPos[2] = {0, 0};
    auto superIndex = [&](int stream, const char* chunkId) {
        superPos[stream] = out.pos();
        code("indx");
        out.writeLE32(quint32(SuperIndexHeader + 16 * quint64(superEntries)));
        out.writeLE16(4);   // longs per entry
        out.writeByte(0);   // sub-type
        out.writeByte(0);   // an index of indexes
        out.writeLE32(0);   // entries in use, set at the end
        code(chunkId);
        out.writeZeros(12 + 16 * quint64(superEntries));
    };

    const quint64 indexSize = 16 * chunks;
    code("RIFF");
    out.writeLE32(quint32(headerList + AviMovieSize + indexSize + 28));
    code("AVI ");
    code("LIST");
    out.writeLE32(quint32(headerList));
    code("hdrl");
    code("avih");
    out.writeLE32(AvihSize);
    out.writeLE32(MicroSecPerFrame);
    out.writeLE32(MaxBytesPerSec);
    out.writeLE32(0);
    const quint64 flagsPos = out.pos();
    out.writeLE32(MainHeaderFlags);
    const quint64 totalFramesPos = out.pos();
    out.writeLE32(quint32(AviVideoChunks));
    out.writeLE32(0);
    out.writeLE32(hasAudio ? 2 : 1);
    out.writeLE32(SuggestedBufferSize);
    uchar dimensions[8];
    videoFormatSource.readAt(AviVideo.format + 4, dimensions, 8);
    out.write(dimensions, 8);
    out.writeZeros(16);

    const bool videoFormat = v >= MinVideoFormatSize;
    code("LIST");
    out.writeLE32(quint32(4 + 8 + 56 + (videoFormat ? 8 + v + (v & 1) : 0) + superIndexBytes + 14));
    code("strl");
    code("strh");
    out.writeLE32(56);
    code("vids");
    copy(videoHeaderSource, AviVideo.handler, 4);
    out.writeZeros(12);
    copy(videoHeaderSource, AviVideo.timing, 12);
    const quint64 videoLengthPos = out.pos();
    out.writeLE32(quint32(AviVideoChunks));
    copy(videoHeaderSource, AviVideo.buffer, 8);
    out.writeLE32(0);
    out.writeZeros(4);
    copy(videoHeaderSource, AviVideo.frame, 4);
    if (videoFormat) {
        code("strf");
        out.writeLE32(v);
        const quint64 formatPos = out.pos();
        copy(videoFormatSource, AviVideo.format, 4);
        out.write(dimensions, 8);
        // Bytes of a format that runs past the end of its file read as zero.
        const quint64 start = out.pos();
        CopyRange(videoFormatSource, AviVideo.format + 12, v - 12, out);
        out.writeZeros(v - 12 - (out.pos() - start));
        if (v & 1)
            out.writeByte(0);
        if (AviUseHandlerAsCompression) {
            uchar handler[4];
            videoHeaderSource.readAt(AviVideo.handler, handler, 4);
            out.writeAt(formatPos + 16, handler, 4);
        }
    }
    if (odml)
        superIndex(0, "00dc");
    code("strn");
    out.writeLE32(6);
    out.write("Video ", 6);

    quint64 audioLengthPos = 0;
    quint32 audioSampleSize = 0, audioBlockAlign = 0;
    if (hasAudio) {
        code("LIST");
        out.writeLE32(quint32(4 + 8 + 56 + (a > 0 ? 8 + a + (a & 1) : 0) + superIndexBytes + 14));
        code("strl");
        code("strh");
        out.writeLE32(56);
        code("auds");
        copy(audioHeaderSource, AviAudio.handler, 28);
        audioLengthPos = out.pos();
        out.writeLE32(0); // set below, in the stream's own units
        uchar audioBuffer[20];
        audioHeaderSource.readAt(AviAudio.buffer, audioBuffer, 20);
        out.write(audioBuffer, 20);
        audioSampleSize = ReadLE32(audioBuffer + 8);
        if (a > 0) {
            code("strf");
            out.writeLE32(a);
            const quint64 start = out.pos();
            CopyRange(audioFormatSource, AviAudio.format, a, out);
            out.writeZeros(a - (out.pos() - start));
            if (a & 1)
                out.writeByte(0);
            if (a >= 14)
                audioBlockAlign = audioFormatSource.le16At(AviAudio.format + 12);
        }
        if (odml)
            superIndex(1, "01wb");
        code("strn");
        out.writeLE32(6);
        out.write("Audio ", 6);
    }
    quint64 dmlhPos = 0;
    if (odml) {
        code("LIST");
        out.writeLE32(4 + 8 + DmlhSize);
        code("odml");
        code("dmlh");
        out.writeLE32(DmlhSize);
        dmlhPos = out.pos();
        out.writeZeros(DmlhSize); // total frames first, set at the end
    }
    // The stream's length in its own units: blocks of a fixed sample size,
    // else one unit per chunk.
    const auto audioUnits = [&](quint64 bytes, quint64 count) {
        const quint32 unit = audioBlockAlign ? audioBlockAlign : audioSampleSize;
        if (audioSampleSize != 0 && unit != 0)
            return quint32(qMin<quint64>(bytes / unit, 0xFFFFFFFFu));
        return quint32(qMin<quint64>(count, 0xFFFFFFFFu));
    };

    const quint64 moviPos = out.pos();
    code("LIST");
    out.writeLE32(quint32(AviMovieSize));
    code("movi");

    // The indexes wait in scratch files until their chunks are all written:
    // 16 bytes a chunk for idx1, 8 for a standard index, whatever the count.
    CloseLog();
    MediaWriter index;
    MediaWriter stdIndex[2];
    const bool indexOpen = OpenScratch(index, RepairedFolderPath);
    bool scratchOpen = indexOpen;
    for (int st = 0; odml && st < streams; ++st)
        scratchOpen = OpenScratch(stdIndex[st], RepairedFolderPath) && scratchOpen;
    if (!indexOpen)
        qWarning() << "Cannot create the index file in" << RepairedFolderPath << "- the output gets no idx1";
    std::unique_ptr<uchar[]> block(new uchar[MediaReader::MaxSpan]);
    const auto copyScratch = [&](MediaWriter& from, quint64 bytes) {
        for (quint64 done = 0; done < bytes && !AbortRequested;) {
            const size_t n = size_t(qMin<quint64>(MediaReader::MaxSpan, bytes - done));
            if (from.readAt(done, block.get(), n) != n || !out.write(block.get(), n))
                return false;
            done += n;
        }
        return !AbortRequested;
    };

    // OpenDML: where the current RIFF and its movie list begin, what its
    // standard indexes hold so far, and how many RIFFs are closed.
    quint64 riffStart = 0, moviCode = moviPos + 8;
    quint32 riffs = 0;
    quint64 riffChunks = 0, firstRiffVideo = 0, stdEntries[2] = {0, 0}, stdAudioBytes = 0;
    bool scratchFailed = false;
    const auto closeRiff = [&] {
        for (int st = 0; st < streams; ++st) {
            const quint64 ixPos = out.pos();
            const quint64 n = stdEntries[st];
            out.write(st == 0 ? "ix00" : "ix01", 4);
            out.writeLE32(quint32(StdIndexHeader + 8 * n));
            out.writeLE16(2);  // longs per entry
            out.writeByte(0);  // sub-type
            out.writeByte(1);  // an index of chunks
            out.writeLE32(quint32(n));
            code(st == 0 ? "00dc" : "01wb");
            out.writeLE64(moviCode);
            out.writeLE32(0);
            scratchFailed = !copyScratch(stdIndex[st], 8 * n) || scratchFailed;
            uchar e[16];
            WriteLE64(e, ixPos);
            WriteLE32(e + 8, quint32(8 + StdIndexHeader + 8 * n));
            WriteLE32(e + 12, st == 0 ? quint32(n) : audioUnits(stdAudioBytes, n));
            out.writeAt(superPos[st] + 8 + SuperIndexHeader + 16 * quint64(riffs), e, 16);
            stdIndex[st].seek(0);
            stdEntries[st] = 0;
        }
        stdAudioBytes = 0;
        out.patchLE32(moviCode - 4, quint32(out.pos() - moviCode));
        if (riffs == 0) {
            const quint64 indexBytes = 16 * riffChunks;
            code("idx1");
            out.writeLE32(quint32(indexBytes));
            scratchFailed = !copyScratch(index, indexBytes) || scratchFailed;
        }
        out.patchLE32(riffStart + 4, quint32(out.pos() - riffStart - 8));
        ++riffs;
    };
    const auto openRiff = [&] {
        riffStart = out.pos();
        code("RIFF");
        out.writeLE32(0);
        code("AVIX");
        code("LIST");
        out.writeLE32(0);
        moviCode = out.pos();
        code("movi");
        riffChunks = 0;
    };
    // The size the current RIFF has once a chunk of `step` bytes joins it,
    // its indexes included.
    const auto riffSizeWith = [&](quint64 step) {
        quint64 size = out.pos() + step - riffStart - 8;
        size += quint64(streams) * (8 + StdIndexHeader) + 8 * (stdEntries[0] + stdEntries[1] + 1);
        if (riffs == 0)
            size += 8 + 16 * (riffChunks + 1);
        return size;
    };

    // Copy what the log lists; the log is checked again, since a line that
    // does not name a chunk of this file must not reach the output.
    quint64 videoChunks = 0, audioChunks = 0, videoFrames = 0;
    quint64 movieSize = 4, audioData = 0, indexBytes = 0;
    bool limitReached = false;
    const bool uncompressedVideo = AviVideoCodec == AviCodec::Uncompressed;
    // Writes one chunk; false when the output cannot take it.
    const auto take = [&](quint64 q, quint32 s, const uchar* head) {
        const bool video = AviIsVideoCode(head);
        const quint64 step = 8 + quint64(s) + (s & 1);
        if (videoChunks >= 0xFFFFFFFFu || audioChunks >= 0xFFFFFFFFu) {
            limitReached = true;
            return false;
        }
        if (!odml) {
            if (headerList + movieSize + step + indexBytes + 16 + 28 > AviOutputLimit) {
                limitReached = true;
                return false;
            }
        } else {
            // A standard index keeps the key flag in the size's top bit.
            if (s >= 0x80000000u) {
                limitReached = true;
                return false;
            }
            if (riffChunks > 0 && riffSizeWith(step) > riffTarget) {
                if (riffs + 1 >= superEntries) {
                    limitReached = true;
                    return false;
                }
                closeRiff();
                openRiff();
            }
            if (riffSizeWith(step) > AviOutputLimit) {
                limitReached = true;
                return false;
            }
        }
        char outCode[4];
        if (video)
            StreamCode(outCode, 0, head[3] == 'b' ? "db" : "dc");
        else
            StreamCode(outCode, 1, "wb");
        const quint64 videoIndex = video ? videoChunks + 1 : 0;
        const bool key =
            AviIsKeyFrame(q + 8, s, !video, uncompressedVideo || (video && head[3] == 'b'), quint32(videoIndex));
        const quint64 chunkPos = out.pos();
        out.write(outCode, 4);
        out.writeLE32(s);
        if (CopyRange(InputStream, q + 8, s, out) != s)
            return false;
        if (s & 1)
            out.writeByte(0);
        if (out.failed())
            return false;
        if (video) {
            ++videoChunks;
            if (s > 0)
                ++videoFrames;
        } else {
            ++audioChunks;
            audioData += s;
        }
        if (!odml || riffs == 0) {
            if (indexOpen) {
                uchar e[16];
                std::memcpy(e, outCode, 4);
                WriteLE32(e + 4, key ? KeyFrameFlag : 0);
                WriteLE32(e + 8, quint32(chunkPos - moviCode));
                WriteLE32(e + 12, s);
                index.write(e, 16);
                indexBytes += 16;
            }
            if (video)
                ++firstRiffVideo;
        }
        if (odml) {
            const int st = video ? 0 : 1;
            uchar e[8];
            WriteLE32(e, quint32(chunkPos + 8 - moviCode));
            WriteLE32(e + 4, s | (key ? 0u : 0x80000000u));
            stdIndex[st].write(e, 8);
            ++stdEntries[st];
            if (!video)
                stdAudioBytes += s;
        }
        movieSize += step;
        ++riffChunks;
        return true;
    };

    RepairLogReader log(LogPath);
    RepairLogEntry entry;
    bool going = !odml || scratchOpen;
    while (going && !AbortRequested && log.next(entry)) {
        const int fields = int(entry.tokens.size());
        bool ok1 = false, ok2 = false, ok3 = true;
        const quint64 first = entry.tokens.value(0).toULongLong(&ok1);
        const quint64 second = entry.tokens.value(1).toULongLong(&ok2);
        const quint64 count = fields == 3 ? entry.tokens.at(2).toULongLong(&ok3) : 1;
        if ((fields != 2 && fields != 3) || !ok1 || !ok2 || !ok3)
            continue;
        uchar head[8];
        if (fields == 2) {
            // One chunk: its position and size.
            const quint64 q = first, s = second;
            if (s > 0xFFFFFFFFu || q > InputFileSize || s + 8 > InputFileSize - q)
                continue;
            InputStream.readAt(q, head, 8);
            if ((!AviIsVideoCode(head) && !AviIsAudioCode(head)) || ReadLE32(head + 4) != s)
                continue;
            going = take(q, quint32(s), head);
            continue;
        }
        // A run: the walk's steps from its first chunk to where it stood.
        if (first >= second || second > InputFileSize || count == 0 || count > AviMaxRunChunks)
            continue;
        quint64 p = first, q = 0;
        quint32 s = 0;
        for (quint64 k = 0; k < count && going && AviNextChunk(p, second, q, s); ++k) {
            InputStream.readAt(q, head, 8);
            going = take(q, s, head);
        }
    }

    bool indexWritten = false;
    if (odml) {
        if (!AbortRequested) {
            closeRiff();
            indexWritten = !scratchFailed;
            for (int st = 0; st < streams; ++st)
                out.patchLE32(superPos[st] + 12, riffs);
            out.patchLE32(dmlhPos, quint32(videoChunks));
        }
    } else {
        if (indexOpen && index.flush() && !AbortRequested) {
            code("idx1");
            out.writeLE32(quint32(indexBytes));
            indexWritten = copyScratch(index, indexBytes);
        }
        const quint64 end = out.size();
        out.patchLE32(4, quint32(end - 8));
        out.patchLE32(moviPos + 4, quint32(movieSize));
    }
    index.close();
    for (MediaWriter& w : stdIndex)
        w.close();

    // The header was written from the walk; the copy is what counts.
    out.patchLE32(totalFramesPos, quint32(odml ? firstRiffVideo : videoChunks));
    out.patchLE32(videoLengthPos, quint32(videoChunks));
    if (!indexWritten)
        out.patchLE32(flagsPos, MainHeaderFlags & ~HasIndexFlag);
    if (hasAudio)
        out.patchLE32(audioLengthPos, audioUnits(audioData, audioChunks));
    const bool written = !out.failed() && out.close() && (!odml || indexWritten);
    if (!written)
        qWarning() << "Writing" << path << "failed";
    if (limitReached)
        qWarning() << FileName << ": the output cannot hold every chunk; the file is not repaired";
    AviOutputLimitReached = limitReached;
    AviOutputComplete = written && videoFrames > 0 && !limitReached && !AbortRequested;
    if (!AviOutputComplete && !limitReached && !AbortRequested)
        QFile::remove(path);
}
