// AVI/DivX repair: finds the stream headers (in the damaged file or the
// sample), walks the damaged file for video and audio chunks, logs each one,
// and writes a new RIFF AVI with those chunks and a fresh idx1 index.
#include "engine/ByteHelpers.h"
#include "engine/ThreadVideoRepair.h"

#include <QDebug>
#include <QFile>
#include <QTemporaryFile>
#include <cstring>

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
        const quint64 n = InputFileSize / 10;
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
    const bool found = InputStream.isOpen() && FindAviStreamHeaders(InputStream, InputFileSize / 10, hasAudio);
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
                       && FindAviStreamHeaders(SampleStream, SampleFileSize / 10, hasAudio);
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
    AviVideoCodec = AviCodecOf(fromInput ? InputStream : SampleStream);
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

quint64 ThreadVideoRepair::AviHeaderListSize(bool hasAudio) const
{
    const quint32 v = AviVideo.formatSize;
    const quint64 videoList = 4 + 8 + 56 + (v >= MinVideoFormatSize ? 8 + quint64(v) + (v & 1) : 0) + 14;
    quint64 h = 4 + 8 + AvihSize + 8 + videoList;
    if (hasAudio) {
        const quint32 a = AviAudio.formatSize;
        h += 8 + 4 + 8 + 56 + (a > 0 ? 8 + quint64(a) + (a & 1) : 0) + 14;
    }
    return h;
}

void ThreadVideoRepair::ScanAviChunks()
{
    SetProgressRange(ulong(InputFileSize));
    AviMovieSize = 4;
    AviAudioBytes = 0;
    AviVideoChunks = AviAudioChunks = 0;
    AviOutputLimitReached = false;
    const quint64 headerList = AviHeaderListSize(AviHasAudio);
    quint64 indexSize = 0;
    quint64 total = 0;
    const quint64 size = InputFileSize;
    quint64 p = 0;
    while (p < size && !AbortRequested) {
        const uchar* b = InputStream.span(p, 8);
        const bool video = AviIsVideoCode(b);
        const bool audio = !video && AviIsAudioCode(b);
        const quint32 s = ReadLE32(b + 4);
        quint64 next = 0;
        if (video || audio) {
            if (s < size / 4 && s != 2 && s != 16 && s != 18 && AviChunkPlausible(p, s, next)) {
                const quint64 step = 8 + quint64(s) + (s & 1);
                if (headerList + AviMovieSize + step + indexSize + 16 + 28 > AviOutputLimit) {
                    AviOutputLimitReached = true;
                    WritePlainLogLine(QStringLiteral("Output size limit reached at %1: the chunks from there on are left out")
                                          .arg(p));
                    qWarning() << FileName << ": the output would pass the AVI size limit at" << p
                               << "- later chunks are left out";
                    break;
                }
                WriteLogLine(QString::number(p) + QLatin1Char(' ') + QString::number(s));
                ReportProgress(ulong(total));
                total += s;
                if (video)
                    ++AviVideoChunks;
                else
                    ++AviAudioChunks;
                AviMovieSize += step;
                indexSize += 16;
                if (audio)
                    AviAudioBytes += step;
                p = next;
                continue;
            }
        } else if (IsSkippableChunk(b)) {
            // Indexes and fillers are passed over whole: their entries hold
            // chunk codes followed by numbers that look like sizes.
            const quint64 end = p + 8 + quint64(s) + (s & 1);
            if (end <= size && (end == size || AviFollowerAt(end, true))) {
                p = end;
                continue;
            }
        }
        // Lost: find the next byte at which a chunk code may begin.
        ++p;
        while (p < size) {
            if (Candidates.start[InputStream.byteAt(p)])
                break;
            ++p;
            if ((p & 0xFFFFF) == 0 && AbortRequested)
                break;
        }
    }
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

void ThreadVideoRepair::RebuildAvi(bool hasAudio, bool videoFormatFromInput, bool videoHeaderFromInput,
                                   bool audioHeaderFromInput, bool audioFormatFromInput)
{
    AviOutputComplete = false;
    MediaReader& videoFormatSource = videoFormatFromInput ? InputStream : SampleStream;
    MediaReader& videoHeaderSource = videoHeaderFromInput ? InputStream : SampleStream;
    MediaReader& audioHeaderSource = audioHeaderFromInput ? InputStream : SampleStream;
    MediaReader& audioFormatSource = audioFormatFromInput ? InputStream : SampleStream;

    const quint32 v = AviVideo.formatSize;
    const quint32 a = hasAudio ? AviAudio.formatSize : 0;
    const quint64 headerList = AviHeaderListSize(hasAudio);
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

    const quint64 indexSize = 16 * (quint64(AviVideoChunks) + AviAudioChunks);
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
    out.writeLE32(AviVideoChunks);
    out.writeLE32(0);
    out.writeLE32(hasAudio ? 2 : 1);
    out.writeLE32(SuggestedBufferSize);
    uchar dimensions[8];
    videoFormatSource.readAt(AviVideo.format + 4, dimensions, 8);
    out.write(dimensions, 8);
    out.writeZeros(16);

    const bool videoFormat = v >= MinVideoFormatSize;
    code("LIST");
    out.writeLE32(quint32(4 + 8 + 56 + (videoFormat ? 8 + v + (v & 1) : 0) + 14));
    code("strl");
    code("strh");
    out.writeLE32(56);
    code("vids");
    copy(videoHeaderSource, AviVideo.handler, 4);
    out.writeZeros(12);
    copy(videoHeaderSource, AviVideo.timing, 12);
    const quint64 videoLengthPos = out.pos();
    out.writeLE32(AviVideoChunks);
    copy(videoHeaderSource, AviVideo.buffer, 8);
    out.writeLE32(0);
    out.writeZeros(4);
    copy(videoHeaderSource, AviVideo.frame, 4);
    if (videoFormat) {
        code("strf");
        out.writeLE32(v);
        copy(videoFormatSource, AviVideo.format, 4);
        out.write(dimensions, 8);
        // Bytes of a format that runs past the end of its file read as zero.
        const quint64 start = out.pos();
        CopyRange(videoFormatSource, AviVideo.format + 12, v - 12, out);
        out.writeZeros(v - 12 - (out.pos() - start));
        if (v & 1)
            out.writeByte(0);
    }
    code("strn");
    out.writeLE32(6);
    out.write("Video ", 6);

    quint64 audioLengthPos = 0;
    quint32 audioSampleSize = 0, audioBlockAlign = 0;
    if (hasAudio) {
        code("LIST");
        out.writeLE32(quint32(4 + 8 + 56 + (a > 0 ? 8 + a + (a & 1) : 0) + 14));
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
        code("strn");
        out.writeLE32(6);
        out.write("Audio ", 6);
    }

    const quint64 moviPos = out.pos();
    code("LIST");
    out.writeLE32(quint32(AviMovieSize));
    code("movi");

    // The index is kept in a uniquely named file beside the output until the
    // movie list is complete: 16 bytes a chunk, whatever the chunk count.
    CloseLog();
    QTemporaryFile indexFile(RepairedFolderPath + QStringLiteral("/Index-XXXXXX.tmp"));
    MediaWriter index;
    const bool indexOpen = indexFile.open() && index.openForUpdate(indexFile.fileName());
    if (!indexOpen)
        qWarning() << "Cannot create the index file in" << RepairedFolderPath << "- the output gets no idx1";

    // Copy what the log lists; the log is checked again, since a line that
    // does not name a chunk of this file must not reach the output.
    quint32 videoChunks = 0, audioChunks = 0, videoFrames = 0;
    quint64 movieSize = 4, audioData = 0, indexBytes = 0;
    const bool uncompressedVideo = AviVideoCodec == AviCodec::Uncompressed;
    RepairLogReader log(LogPath);
    RepairLogEntry entry;
    while (!AbortRequested && log.next(entry)) {
        if (entry.tokens.size() != 2)
            continue;
        bool okPos = false, okSize = false;
        const quint64 q = entry.tokens.at(0).toULongLong(&okPos);
        const quint32 s = entry.tokens.at(1).toUInt(&okSize);
        if (!okPos || !okSize || q > InputFileSize || quint64(s) + 8 > InputFileSize - q)
            continue;
        uchar head[8];
        InputStream.readAt(q, head, 8);
        const bool video = AviIsVideoCode(head);
        const bool audio = !video && AviIsAudioCode(head);
        if ((!video && !audio) || ReadLE32(head + 4) != s)
            continue;
        const quint64 step = 8 + quint64(s) + (s & 1);
        if (headerList + movieSize + step + indexBytes + 16 + 28 > AviOutputLimit)
            break;
        char outCode[4];
        if (video)
            StreamCode(outCode, 0, head[3] == 'b' ? "db" : "dc");
        else
            StreamCode(outCode, 1, "wb");
        const quint32 videoIndex = video ? videoChunks + 1 : 0;
        const bool key = AviIsKeyFrame(q + 8, s, audio, uncompressedVideo || (video && head[3] == 'b'), videoIndex);
        const quint64 chunkOffset = movieSize;
        out.write(outCode, 4);
        out.writeLE32(s);
        if (CopyRange(InputStream, q + 8, s, out) != s)
            break;
        if (s & 1)
            out.writeByte(0);
        if (out.failed())
            break;
        movieSize += step;
        if (video) {
            ++videoChunks;
            if (s > 0)
                ++videoFrames;
        } else {
            ++audioChunks;
            audioData += s;
        }
        if (indexOpen) {
            uchar e[16];
            std::memcpy(e, outCode, 4);
            WriteLE32(e + 4, key ? KeyFrameFlag : 0);
            WriteLE32(e + 8, quint32(chunkOffset));
            WriteLE32(e + 12, s);
            index.write(e, 16);
            indexBytes += 16;
        }
    }

    bool indexWritten = false;
    if (indexOpen && index.close() && !AbortRequested) {
        MediaReader indexReader;
        if (indexReader.open(indexFile.fileName())) {
            code("idx1");
            out.writeLE32(quint32(indexBytes));
            indexWritten = CopyRange(indexReader, 0, indexBytes, out) == indexBytes;
            indexReader.close();
        }
    }
    index.close();
    indexFile.remove();

    // The header was written from the walk; the copy is what counts.
    const quint64 end = out.size();
    out.patchLE32(4, quint32(end - 8));
    out.patchLE32(moviPos + 4, quint32(movieSize));
    out.patchLE32(totalFramesPos, videoChunks);
    out.patchLE32(videoLengthPos, videoChunks);
    if (!indexWritten)
        out.patchLE32(flagsPos, MainHeaderFlags & ~HasIndexFlag);
    if (hasAudio) {
        // The length counts the stream's own units: blocks of a fixed sample
        // size, else one unit per chunk.
        quint32 length = audioChunks;
        const quint32 unit = audioBlockAlign ? audioBlockAlign : audioSampleSize;
        if (audioSampleSize != 0 && unit != 0)
            length = quint32(qMin<quint64>(audioData / unit, 0xFFFFFFFFu));
        out.patchLE32(audioLengthPos, length);
    }
    const bool written = !out.failed() && out.close();
    if (!written)
        qWarning() << "Writing" << path << "failed";
    AviOutputComplete = written && videoFrames > 0 && !AbortRequested;
    if (!AviOutputComplete && !AbortRequested)
        QFile::remove(path);
}
