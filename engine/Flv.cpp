// FLV repair: walks the damaged file for audio and video tags whose trailing
// size field agrees with their header, pictures from the first video key
// frame on, records them in the working log and rebuilds the file from that
// record behind a fresh header and onMetaData tag.
#include "engine/ByteHelpers.h"
#include "engine/ThreadVideoRepair.h"

#include <QDebug>
#include <cstring>

namespace {

constexpr uchar TagAudio = 8;
constexpr uchar TagVideo = 9;
constexpr uchar TagScript = 18;
constexpr quint32 TagHeaderSize = 11;
constexpr quint32 PreviousTagSizeField = 4;
constexpr quint32 MaxDataSize = 0xFFFFFF;
// Tags below this size are logged in runs of at most FlvMaxRunTags.
constexpr quint32 FlvRunTagSize = 1024;
constexpr quint32 FlvMaxRunTags = 4096;

// In the order in which the rebuilt script tag lists them.
const char* const MetaKeys[] = {"width",         "height",       "videodatarate", "framerate",
                                "videocodecid",  "audiodatarate", "audiocodecid"};
constexpr int FrameRateKey = 3;

// A frame that lasts longer than this is a gap in the recording, not a frame.
constexpr quint32 MaxFrameIntervalMs = 1000;

// AVC sequence headers and ends of sequence, and AAC sequence headers, carry
// decoder set-up rather than media; muxers give them timestamp 0 whatever the
// time of the media around them.
bool IsDecoderConfiguration(uchar type, uchar first, uchar second, quint32 dataSize)
{
    if (dataSize < 2)
        return false;
    if (type == TagVideo)
        return (first & 0x0F) == 7 && (second == 0 || second == 2);
    return (first >> 4) == 10 && second == 0;
}

// The tags without which H.264 or AAC cannot be decoded at all.
bool IsSequenceHeader(uchar type, uchar first, uchar second)
{
    if (type == TagVideo)
        return (first & 0x0F) == 7 && second == 0;
    return type == TagAudio && (first >> 4) == 10 && second == 0;
}

// Frame type 1 (key frame) or 4 to 7 in the upper four bits.
bool StartsRecording(uchar firstDataByte)
{
    return (firstDataByte >= 16 && firstDataByte <= 31) || (firstDataByte >= 64 && firstDataByte <= 127);
}

double DoubleFromBits(quint64 bits)
{
    double d;
    static_assert(sizeof d == sizeof bits, "IEEE double expected");
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

quint64 BitsFromDouble(double d)
{
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// One ECMA array entry whose value is an AMF number given by its raw bits.
void AppendNumberEntry(QByteArray& out, const char* key, quint64 bits)
{
    const quint16 length = quint16(std::strlen(key));
    AppendBE16(out, length);
    out.append(key, length);
    out.append(char(0)); // AMF number
    AppendBE64(out, bits);
}

} // namespace

void ThreadVideoRepair::NoteFlvTimestamp(FlvWalk& walk, bool video, quint32 ts)
{
    if (!walk.timestampSet) {
        walk.timestampSet = true;
        walk.firstTimestamp = walk.lowestTimestamp = walk.highestTimestamp = ts;
    }
    walk.lastTimestamp = ts;
    walk.lowestTimestamp = qMin(walk.lowestTimestamp, ts);
    walk.highestTimestamp = qMax(walk.highestTimestamp, ts);
    if (!video)
        return;
    if (walk.videoTimestampSet && ts > walk.lastVideoTimestamp) {
        const quint32 step = ts - walk.lastVideoTimestamp;
        if (step <= MaxFrameIntervalMs && (walk.frameInterval == 0 || step < walk.frameInterval))
            walk.frameInterval = step;
    }
    walk.videoTimestampSet = true;
    walk.lastVideoTimestamp = ts;
    ++walk.recordedVideoTags;
}

qint64 ThreadVideoRepair::FlvTagDataSize(quint64 position)
{
    const quint32 dataSize = ReadBE24(InputStream.span(position + 1, 3));
    // Reads past the end give zeros, which never equal a size of 11 or more.
    if (InputStream.be32At(position + TagHeaderSize + dataSize) != dataSize + TagHeaderSize)
        return -1;
    return dataSize;
}

qint64 ThreadVideoRepair::FlvDamagedConfigDataSize(quint64 position)
{
    const uchar type = InputStream.byteAt(position);
    const uchar* first2 = InputStream.span(position + TagHeaderSize, 2);
    if (!IsSequenceHeader(type, first2[0], first2[1]))
        return -1;
    auto tagAt = [this](quint64 p) {
        const uchar t = InputStream.byteAt(p);
        return (t == TagAudio || t == TagVideo || t == TagScript) && FlvTagDataSize(p) >= 0;
    };
    const quint32 d = ReadBE24(InputStream.span(position + 1, 3));
    // The header's size is off by a few bytes: the trailing size field that
    // names its own place tells the real one.
    constexpr quint32 Slack = 16;
    for (quint32 k = d > Slack + 2 ? d - Slack : 2; k <= d + Slack && k <= MaxDataSize; ++k)
        if (InputStream.be32At(position + TagHeaderSize + k) == k + TagHeaderSize
            && tagAt(position + TagHeaderSize + k + PreviousTagSizeField))
            return k;
    // Only the trailing size field is off.
    if (d >= 2 && tagAt(position + TagHeaderSize + d + PreviousTagSizeField))
        return d;
    return -1;
}

ThreadVideoRepair::FlvWalk ThreadVideoRepair::FlvWalkTags()
{
    FlvWalk walk;
    bool videoStarted = false;
    quint64 progress = 0;
    const quint64 size = InputSize;
    quint64 c = 0;
    // Small tags are logged in runs: a line for each of them costs more than
    // the tag itself. A run line names its first tag, the end of its last
    // and how many it holds; the copy walks that range again.
    quint64 runStart = 0, runEnd = 0;
    quint32 runCount = 0, runFirstSize = 0;
    const auto flushRun = [&] {
        WriteRunLogLine(runStart, runFirstSize, runEnd, runCount);
        runCount = 0;
    };
    while (c < size && !AbortRequested.load(std::memory_order_relaxed)) {
        const uchar type = InputStream.byteAt(c);
        if (type == TagVideo || type == TagAudio) {
            qint64 dataSize = FlvTagDataSize(c);
            const bool sizesAgree = dataSize >= 0;
            if (dataSize < 0)
                dataSize = FlvDamagedConfigDataSize(c);
            if (dataSize >= 0) {
                const quint32 d = quint32(dataSize);
                const quint32 tagSize = d + TagHeaderSize;
                // Pictures before the first key frame cannot be decoded;
                // sound can, and the damaged file plays it.
                bool record = true;
                if (type == TagVideo) {
                    walk.videoTagSeen = true;
                    if (!videoStarted && d > 0 && StartsRecording(InputStream.byteAt(c + TagHeaderSize)))
                        videoStarted = true;
                    record = videoStarted;
                }
                // A tag without data carries nothing worth copying.
                if (record && d > 0) {
                    if (sizesAgree && tagSize < FlvRunTagSize) {
                        if (runCount > 0 && runEnd != c)
                            flushRun();
                        if (runCount == 0) {
                            runStart = c;
                            runFirstSize = tagSize;
                        }
                        runEnd = c + tagSize + PreviousTagSizeField;
                        if (++runCount == FlvMaxRunTags)
                            flushRun();
                    } else {
                        flushRun();
                        WriteLogLine(QString::number(c) + QLatin1Char(' ') + QString::number(tagSize));
                    }
                    const uchar* first2 = InputStream.span(c + TagHeaderSize, 2);
                    if (!IsDecoderConfiguration(type, first2[0], first2[1], d)) {
                        const uchar* h = InputStream.span(c + 4, 4);
                        // The fourth byte extends the timestamp above 24 bits.
                        NoteFlvTimestamp(walk, type == TagVideo, ReadBE24(h) | (quint32(h[3]) << 24));
                    }
                    ReportProgress(ulong(progress));
                    progress += tagSize;
                    // Land on the byte after the trailing size field.
                    c += quint64(tagSize) + PreviousTagSizeField;
                    continue;
                }
                ReportProgress(ulong(progress));
                progress += tagSize;
            }
        }
        ++c;
    }
    flushRun();
    return walk;
}

ThreadVideoRepair::FlvMetadata ThreadVideoRepair::FlvSearchMetadata()
{
    FlvMetadata meta;
    const quint64 end = qMin(FlvMetadataWindow, InputSize);
    quint64 t = 0;
    while (t < end) {
        if (AbortRequested.load(std::memory_order_relaxed))
            break;
        if (InputStream.byteAt(t) == TagScript) {
            const qint64 dataSize = FlvTagDataSize(t);
            if (dataSize >= 0) {
                meta.found = true;
                FlvReadScriptTag(t, quint32(dataSize), meta);
                // What lies inside a tag's data is not a tag of its own; this
                // also keeps the search linear in the file.
                t += quint64(dataSize) + TagHeaderSize + PreviousTagSizeField;
                continue;
            }
        }
        ++t;
    }
    return meta;
}

void ThreadVideoRepair::FlvReadScriptTag(quint64 position, quint32 dataSize, FlvMetadata& meta)
{
    // An entry is its 16-bit key length, the key, the value type and, for a
    // number, 8 bytes: all of it must lie inside this tag's data.
    const quint64 dataStart = position + TagHeaderSize;
    const quint64 dataEnd = dataStart + dataSize;
    bool taken[FlvMetaKeyCount] = {};
    quint16 lengths[FlvMetaKeyCount];
    for (int k = 0; k < FlvMetaKeyCount; ++k)
        lengths[k] = quint16(std::strlen(MetaKeys[k]));
    for (quint64 q = dataStart; q + 2 < dataEnd; ++q) {
        if ((q & 0xFFFF) == 0 && AbortRequested.load(std::memory_order_relaxed))
            return;
        if (InputStream.byteAt(q) != 0)
            continue; // every key length here is below 256
        const uchar low = InputStream.byteAt(q + 1);
        for (int k = 0; k < FlvMetaKeyCount; ++k) {
            if (taken[k] || low != lengths[k])
                continue;
            const quint64 typeAt = q + 2 + lengths[k];
            if (!FitsWithin(typeAt, 1 + 8, dataEnd))
                continue;
            if (std::memcmp(InputStream.span(q + 2, lengths[k]), MetaKeys[k], lengths[k]) != 0)
                continue;
            if (InputStream.byteAt(typeAt) != 0)
                continue; // not a number: a string or an object of that name
            meta.values[k] = InputStream.be64At(typeAt + 1);
            taken[k] = true;
        }
    }
}

double ThreadVideoRepair::FlvDuration(const FlvWalk& walk, const FlvMetadata& meta)
{
    if (!walk.timestampSet)
        return 0;
    double frameMs = walk.frameInterval;
    if (frameMs == 0 && meta.found) {
        const double rate = DoubleFromBits(meta.values[FrameRateKey]);
        if (rate >= 1 && rate <= 1000) // also false for NaN
            frameMs = 1000.0 / rate;
    }
    // From the first tag to the last, so that one damaged timestamp in
    // between does not count; the extremes serve only when the last lies
    // before the first.
    const double span = walk.lastTimestamp >= walk.firstTimestamp
                            ? double(walk.lastTimestamp - walk.firstTimestamp)
                            : double(walk.highestTimestamp - walk.lowestTimestamp);
    return (span + frameMs) / 1000.0;
}

QByteArray ThreadVideoRepair::FlvHeaderAndScriptTag(const FlvMetadata& meta, double duration)
{
    QByteArray data;
    data.append(char(2)); // AMF string "onMetaData"
    AppendBE16(data, 10);
    data.append("onMetaData", 10);
    data.append(char(8)); // ECMA array
    AppendBE32(data, meta.found ? 2 + FlvMetaKeyCount : 2);
    AppendNumberEntry(data, "duration", BitsFromDouble(duration));
    AppendNumberEntry(data, "starttime", 0);
    if (meta.found)
        for (int k = 0; k < FlvMetaKeyCount; ++k)
            AppendNumberEntry(data, MetaKeys[k], meta.values[k]);
    data.append("\x00\x00\x09", 3); // end of object

    QByteArray out;
    out.append("FLV\x01\x05", 5); // version 1, audio and video present
    AppendBE32(out, 9);            // header size
    AppendBE32(out, 0);            // previous-tag size of the first tag
    out.append(char(TagScript));
    const quint32 dataSize = quint32(data.size());
    AppendBE24(out, dataSize);
    out.append(7, char(0)); // timestamp, extension, stream identifier
    out.append(data);
    AppendBE32(out, dataSize + TagHeaderSize);
    return out;
}

bool ThreadVideoRepair::FlvCopyLoggedTags(quint64& videoTagsCopied, bool& configMissing)
{
    videoTagsCopied = 0;
    configMissing = false;
    // AAC decodes only behind its sequence header tag.
    bool aacMedia = false, aacConfig = false;
    RepairLogReader log(LogPath);
    if (!log.isOpen()) {
        qWarning() << "Cannot read the working log" << LogPath;
        return false;
    }
    // Tags that follow each other in the file follow each other in the
    // output: they are copied as one range, file to file.
    RangeCopier copier(InputStream, OutputStream);
    // Copies the tag at `t` of `tagSize` bytes if it still is the tag that
    // the walk recorded; false only when writing failed.
    const auto takeTag = [&](quint64 t, quint32 tagSize) {
        if (tagSize <= TagHeaderSize || tagSize > MaxDataSize + TagHeaderSize)
            return true;
        const quint64 length = quint64(tagSize) + PreviousTagSizeField;
        if (!FitsWithin(t, length, InputSize))
            return true;
        const uchar type = InputStream.byteAt(t);
        if (type != TagAudio && type != TagVideo)
            return true;
        const quint32 dataSize = tagSize - TagHeaderSize;
        if (FlvTagDataSize(t) == qint64(dataSize)) {
            copier.add(t, length);
        } else if (FlvDamagedConfigDataSize(t) == qint64(dataSize)) {
            // Written with the sizes its neighbours confirmed.
            uchar head[TagHeaderSize];
            InputStream.readAt(t, head, sizeof head);
            WriteBE24(head + 1, dataSize);
            if (!copier.finish())
                return false;
            OutputStream.write(head, sizeof head);
            if (CopyRange(InputStream, t + TagHeaderSize, dataSize, OutputStream) != dataSize)
                return false;
            uchar trailing[4];
            WriteBE32(trailing, tagSize);
            OutputStream.write(trailing, sizeof trailing);
        } else {
            return true;
        }
        const uchar* first2 = InputStream.span(t + TagHeaderSize, 2);
        const bool config = IsSequenceHeader(type, first2[0], first2[1]);
        if (type == TagAudio && (first2[0] >> 4) == 10)
            (config ? aacConfig : aacMedia) = true;
        if (type == TagVideo && !IsDecoderConfiguration(type, first2[0], first2[1], dataSize))
            ++videoTagsCopied;
        return true;
    };
    RepairLogEntry entry;
    while (!AbortRequested.load(std::memory_order_relaxed) && log.next(entry)) {
        const qsizetype n = entry.tokens.size();
        if (n != 2 && n != 3)
            continue;
        bool okFirst = false, okSecond = false, okCount = true;
        const quint64 first = entry.tokens.at(0).toULongLong(&okFirst);
        const quint64 second = entry.tokens.at(1).toULongLong(&okSecond);
        const quint64 count = n == 3 ? entry.tokens.at(2).toULongLong(&okCount) : 0;
        if (!okFirst || !okSecond || !okCount)
            continue;
        if (n == 2) {
            if (second > 0xFFFFFFFFu)
                continue;
            if (!takeTag(first, quint32(second)))
                return false;
            continue;
        }
        // A run: tags that follow each other from `first` up to `second`.
        if (first >= second || second > InputSize || count == 0 || count > FlvMaxRunTags)
            continue;
        quint64 t = first;
        for (quint64 k = 0; k < count && t < second; ++k) {
            const qint64 d = FlvTagDataSize(t);
            if (d < 0)
                break;
            const quint32 tagSize = quint32(d) + TagHeaderSize;
            if (!takeTag(t, tagSize))
                return false;
            t += quint64(tagSize) + PreviousTagSizeField;
        }
    }
    if (!copier.finish())
        return false;
    // H.264 without its sequence header gives no picture, which the last
    // check of the output finds; AAC without its own would leave the pictures
    // playing in silence, so it is judged here.
    configMissing = aacMedia && !aacConfig;
    return true;
}

bool ThreadVideoRepair::RepairFlv()
{
    FlushProgress();
    emit ShowProgressBar();
    emit FileNamelabel(FileName);
    SetProgressRange(ulong(quint32(FileSize)));
    FlushProgress();
    emit FileNamelabel(FileName);
    if (InputSize == 0 || !InputStream.isOpen())
        return false;

    Flv.walk = FlvWalkTags();
    if (AbortRequested)
        return false; // a stopped walk leaves nothing worth writing
    if (!Flv.walk.videoTagSeen || InputSize <= FlvMetadataWindow || Flv.walk.recordedVideoTags == 0)
        return false;

    Flv.meta = FlvSearchMetadata();
    const double duration = FlvDuration(Flv.walk, Flv.meta);

    CloseLog();
    if (AbortRequested)
        return false;
    if (!BeginOutput(OutputPath()))
        return false;
    OutputStream.write(FlvHeaderAndScriptTag(Flv.meta, duration));
    quint64 videoTagsCopied = 0;
    bool configMissing = false;
    const bool copied = FlvCopyLoggedTags(videoTagsCopied, configMissing);
    const bool written = OutputStream.close();
    if (AbortRequested)
        return false;
    if (configMissing)
        qWarning() << FileName << "has AAC without its sequence header: the sound would not play";
    return copied && written && videoTagsCopied > 0 && !configMissing;
}
