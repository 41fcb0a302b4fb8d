// Matroska/WebM repair: the Info and Tracks are found near the start of the
// damaged file (or of the sample), the clusters anywhere in the damaged file;
// the output is a fresh header, the Info with a recomputed duration, the
// Tracks and the clusters in file order.
#include "engine/ByteHelpers.h"
#include "engine/ThreadVideoRepair.h"

#include <QFileInfo>
#include <isa-l/crc.h>
#include <zlib.h>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// zlib's CRC-32 of the bytes, continued from `crc` (the same value as zlib's
// crc32, for any start value).
uLong Crc32(uLong crc, const uchar* data, size_t len)
{
    return len ? crc32_gzip_refl(quint32(crc), data, len) : crc;
}

constexpr quint32 IdEbml = 0x1A45DFA3;
constexpr quint32 IdSegment = 0x18538067;
constexpr quint32 IdSeekHead = 0x114D9B74;
constexpr quint32 IdInfo = 0x1549A966;
constexpr quint32 IdTracks = 0x1654AE6B;
constexpr quint32 IdCluster = 0x1F43B675;
constexpr quint32 IdCues = 0x1C53BB6B;
constexpr quint32 IdTags = 0x1254C367;
constexpr quint32 IdChapters = 0x1043A770;
constexpr quint32 IdAttachments = 0x1941A469;
constexpr quint32 IdDuration = 0x4489;
constexpr quint32 IdDocType = 0x4282;
constexpr quint32 IdDocTypeVersion = 0x4287;
constexpr quint32 IdDocTypeReadVersion = 0x4285;
constexpr quint32 IdTimecode = 0xE7;
constexpr quint32 IdSimpleBlock = 0xA3;
constexpr quint32 IdBlockGroup = 0xA0;
constexpr quint32 IdBlock = 0xA1;
constexpr quint32 IdBlockDuration = 0x9B;
constexpr quint32 IdCrc32 = 0xBF;
constexpr quint32 IdVoid = 0xEC;

constexpr quint64 SearchBudget = 100000;
constexpr quint64 SeekHeadAndVoid = 229; // segment data before the Info
constexpr quint64 ScanChunk = quint64(16) << 20;
constexpr size_t CrcView = size_t(32) << 10;
// How far a walk looks past foreign bytes inside a cluster for its next
// block, how many such stretches one cluster may hold, and how many are kept
// for the copy in all.
constexpr quint64 ResyncWindow = quint64(1) << 20;
constexpr size_t MaxGapsPerCluster = 16;
constexpr size_t MaxGapsKept = 65536;

// The children a cluster may hold; anything else ends a walk over it.
bool IsClusterChild(quint32 id)
{
    switch (id) {
    case IdTimecode: case IdSimpleBlock: case IdBlockGroup: case IdCrc32: case IdVoid:
    case 0xA7 /* Position */: case 0xAB /* PrevSize */: case 0xAF /* EncryptedBlock */:
    case 0x5854 /* SilentTracks */:
        return true;
    default:
        return false;
    }
}

// Elements that stand beside clusters at the top level: where one starts,
// the cluster before it has ended.
bool IsTopLevel(quint32 id)
{
    switch (id) {
    case IdCluster: case IdCues: case IdTags: case IdChapters: case IdAttachments: case IdSeekHead: case IdInfo:
    case IdTracks: case IdSegment: case IdEbml:
        return true;
    default:
        return false;
    }
}

// The fewest bytes (1..8) an EBML size of `value` needs.
quint32 VintLength(quint64 value)
{
    quint32 length = 1;
    while (length < 8 && value >= (quint64(1) << (7 * length)) - 1)
        ++length;
    return length;
}

// An EBML size of `length` bytes (1..8).
QByteArray EncodeVint(quint64 value, quint32 length)
{
    QByteArray out(int(length), '\0');
    for (quint32 i = 0; i < length; ++i)
        out[int(length - 1 - i)] = char(uchar(value >> (8 * i)));
    out[0] = char(uchar(out[0]) | uchar(0x80 >> (length - 1)));
    return out;
}

QByteArray BE32Bytes(quint32 v)
{
    QByteArray b(4, '\0');
    WriteBE32(b.data(), v);
    return b;
}

} // namespace

ThreadVideoRepair::EbmlVint ThreadVideoRepair::ReadEbmlVint(MediaReader& file, quint64 position)
{
    EbmlVint v;
    if (!file.isOpen() || position >= file.size())
        return v;
    const uchar c = file.byteAt(position);
    if (c == 0)
        return v; // a length above 8 bytes
    quint32 length = 1;
    while (!(c & (0x80 >> (length - 1))))
        ++length;
    if (file.size() - position < length)
        return v; // cut off by the end of the file
    quint64 value = c & (0xFFu >> length);
    for (quint32 i = 1; i < length; ++i)
        value = (value << 8) | file.byteAt(position + i);
    v.length = length;
    v.value = value;
    v.unknown = value == (quint64(1) << (7 * length)) - 1;
    return v;
}

quint64 ThreadVideoRepair::BytesToUInt(const uchar* bytes, quint32 count)
{
    if (!bytes || count == 0 || count > 8)
        return 0;
    quint64 value = 0;
    for (quint32 i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

bool ThreadVideoRepair::ReadMkvElement(MediaReader& file, quint64 pos, quint64 limit, MkvElement& element)
{
    limit = std::min(limit, file.size());
    if (pos >= limit)
        return false;
    const uchar c = file.byteAt(pos);
    quint32 idLength = c >= 0x80 ? 1 : c >= 0x40 ? 2 : c >= 0x20 ? 3 : c >= 0x10 ? 4 : 0;
    if (idLength == 0 || limit - pos < idLength)
        return false;
    quint32 id = 0;
    for (quint32 i = 0; i < idLength; ++i)
        id = (id << 8) | file.byteAt(pos + i);
    const EbmlVint size = ReadEbmlVint(file, pos + idLength);
    if (!size.usable())
        return false;
    const quint64 dataPos = pos + idLength + size.length;
    if (!FitsWithin(dataPos, size.value, limit))
        return false;
    element.pos = pos;
    element.id = id;
    element.dataPos = dataPos;
    element.size = size.value;
    return true;
}

bool ThreadVideoRepair::MkvTracksParse(MediaReader& source, quint64 dataPos, quint64 end)
{
    // No recorder writes track descriptions near this size.
    constexpr quint64 MaxTracksSize = quint64(16) << 20;
    if (end - dataPos > MaxTracksSize)
        return false;
    // The children of a master element fill it exactly, each of a known size.
    auto tiles = [&](quint64 from, quint64 to, const auto& each) {
        MkvElement child;
        quint64 p = from;
        while (p < to) {
            if (!ReadMkvElement(source, p, to, child) || !each(child))
                return false;
            p = child.end();
        }
        return p == to;
    };
    int entries = 0;
    const bool parsed = tiles(dataPos, end, [&](const MkvElement& child) {
        if (child.id == IdCrc32)
            return child.pos == dataPos && child.size == 4;
        if (child.id == IdVoid)
            return true;
        if (child.id != 0xAE /* TrackEntry */)
            return false;
        bool number = false, codec = false;
        const bool entryParsed = tiles(child.dataPos, child.end(), [&](const MkvElement& e) {
            number = number || (e.id == 0xD7 /* TrackNumber */ && e.size >= 1 && e.size <= 8);
            codec = codec || (e.id == 0x86 /* CodecID */ && e.size >= 1);
            if (e.id == 0xE0 /* Video */ || e.id == 0xE1 /* Audio */)
                return tiles(e.dataPos, e.end(), [](const MkvElement&) { return true; });
            return true;
        });
        ++entries;
        return entryParsed && number && codec;
    });
    return parsed && entries > 0;
}

bool ThreadVideoRepair::RepairMkv()
{
    FlushProgress();
    emit ShowProgressBar();
    emit FileNamelabel(FileName);
    if (!ReferencePath.isEmpty() && OpenBranchSample(FileSamplePath, SampleAnnounce::RangeAndName))
        MkvSampleInUse = true;
    bool repaired;
    if (MkvSampleInUse) {
        repaired = RepairMkvFile(SampleFileSize, SampleStream);
        SampleStream.close();
    } else {
        repaired = RepairMkvFile(FileSize, InputStream);
    }
    MkvSampleInUse = false;
    return repaired;
}

// Finds the Duration among the Info's children, or, when they do not parse,
// the first 44 89 with a float size inside the Info data; every position that
// search examines costs one from the budget.
bool ThreadVideoRepair::FindMkvDuration(MediaReader& source, quint64 dataPos, quint64 end, qint64& budget)
{
    auto take = [&](quint64 q, quint64 afterDuration) {
        Mkv.infoDataPos = dataPos;
        Mkv.durationOffset = q - dataPos;
        Mkv.afterDurationPos = afterDuration;
        Mkv.infoRestSize = end - afterDuration;
        return true;
    };
    MkvElement child;
    int children = 0;
    for (quint64 p = dataPos; p < end && children < 1024 && !AbortRequested; ++children) {
        if (!ReadMkvElement(source, p, end, child))
            break;
        if (child.id == IdDuration && (child.size == 4 || child.size == 8))
            return take(p, child.end());
        p = child.end();
    }
    for (quint64 q = dataPos; q + 2 < end && budget > 0 && !AbortRequested; ++q, --budget) {
        if (source.byteAt(q) != 0x44 || source.byteAt(q + 1) != 0x89)
            continue;
        const uchar z = source.byteAt(q + 2);
        const quint64 size = z == 0x84 ? 4 : z == 0x88 ? 8 : 0;
        if (size && FitsWithin(q + 3, size, end))
            return take(q, q + 3 + size);
    }
    return false;
}

void ThreadVideoRepair::ReadMkvDocType(MediaReader& source)
{
    const QString suffix = QFileInfo(FileName).suffix();
    Mkv.docType = (suffix == QLatin1String("webm") || suffix == QLatin1String("WEBM")) ? QByteArray("webm")
                                                                                        : QByteArray("matroska");
    Mkv.docTypeVersion = Mkv.docTypeReadVersion = 2;
    MkvElement header, child;
    if (!ReadMkvElement(source, 0, 1024, header) || header.id != IdEbml)
        return;
    for (quint64 p = header.dataPos; ReadMkvElement(source, p, header.end(), child); p = child.end()) {
        if (child.id == IdDocType && child.size >= 1 && child.size <= 32) {
            QByteArray name(reinterpret_cast<const char*>(source.span(child.dataPos, size_t(child.size))),
                            int(child.size));
            while (name.endsWith('\0'))
                name.chop(1);
            const bool printable = !name.isEmpty() && std::all_of(name.begin(), name.end(), [](char ch) {
                return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-';
            });
            if (printable)
                Mkv.docType = name;
        } else if ((child.id == IdDocTypeVersion || child.id == IdDocTypeReadVersion) && child.size >= 1
                   && child.size <= 8) {
            const quint64 v = BytesToUInt(source.span(child.dataPos, size_t(child.size)), quint32(child.size));
            if (v >= 1 && v <= 127)
                (child.id == IdDocTypeVersion ? Mkv.docTypeVersion : Mkv.docTypeReadVersion) = v;
        }
    }
}

bool ThreadVideoRepair::RepairMkvFile(quint64 size, MediaReader& source)
{
    bool durationFound = false, tracksFound = false;
    if (source.isOpen() && size >= SearchBudget) {
        size = std::min(size, source.size());
        // Where an element may end: at a top-level element or a filler.
        auto followerOk = [&](quint64 e) {
            if (e >= size)
                return false;
            uchar next[4];
            source.peek(e, next, 4);
            if (next[0] == IdVoid)
                return true;
            if (size - e < 4)
                return false;
            switch (ReadBE32(next)) {
            case IdSegment: case IdInfo: case IdTracks: case IdCluster: case IdCues: case IdTags:
            case IdChapters: case IdAttachments: case 0:
                return true;
            default:
                return false;
            }
        };
        auto inSeekHead = [&](quint64 p) {
            return p >= 3 && source.byteAt(p - 3) == 0x53 && source.byteAt(p - 2) == 0xAB && source.byteAt(p - 1) == 0x84;
        };
        qint64 budget = qint64(SearchBudget);
        for (quint64 p = 0; budget > 0 && !(durationFound && tracksFound) && !AbortRequested; ++p, --budget) {
            const quint32 id = source.be32At(p);
            if (id != IdInfo && id != IdTracks)
                continue;
            if (inSeekHead(p))
                continue;
            const EbmlVint v = ReadEbmlVint(source, p + 4);
            if (!v.usable())
                continue;
            const quint64 dataPos = p + 4 + v.length;
            if (!FitsWithin(dataPos, v.value, size))
                continue; // ends past the end of the file
            const quint64 e = dataPos + v.value;
            if (!followerOk(e))
                continue;
            if (id == IdInfo && !durationFound) {
                const qint64 before = budget;
                if (!FindMkvDuration(source, dataPos, e, budget))
                    continue;
                durationFound = true;
                Mkv.infoHasCrc = Mkv.durationOffset >= 6 && source.byteAt(dataPos) == IdCrc32
                                && source.byteAt(dataPos + 1) == 0x84;
                const quint64 q = Mkv.infoDataPos + Mkv.durationOffset;
                budget = before - qint64(q - p);
                p = q;
            } else if (id == IdTracks && !tracksFound) {
                if (!MkvTracksParse(source, dataPos, e))
                    continue; // copied as it is, it would not play
                tracksFound = true;
                Mkv.tracksPos = p;
                Mkv.tracksSize = e - p;
            }
        }
    }
    if (durationFound && tracksFound && !AbortRequested) {
        ReadMkvDocType(source);
        Mkv.segmentDataSize = Mkv.durationOffset + Mkv.infoRestSize + 19 + Mkv.tracksSize;
        ScanMkvClusters();
        const bool sample = MkvSampleInUse;
        // After a stop the output keeps what was copied; nothing is reported.
        return RebuildMkv(!sample, !sample);
    }
    return false;
}

bool ThreadVideoRepair::MkvBlockResumesAt(quint64 q, quint64 to)
{
    MkvElement block, next;
    if (!ReadMkvElement(InputStream, q, to, block) || (block.id != IdSimpleBlock && block.id != IdBlockGroup))
        return false;
    if (block.id == IdSimpleBlock) {
        // A track number of one byte (tracks 1 to 126), a timecode and flags.
        const uchar track = InputStream.byteAt(block.dataPos);
        if (block.size < 4 || track < 0x81 || track == 0xFF)
            return false;
    }
    // The children go on behind it: the end of the range, another child, or
    // a top-level element.
    if (block.end() == to)
        return true;
    if (ReadMkvElement(InputStream, block.end(), to, next) && IsClusterChild(next.id))
        return true;
    return FitsWithin(block.end(), 4, InputStream.size()) && IsTopLevel(InputStream.be32At(block.end()));
}

ThreadVideoRepair::MkvClusterWalk ThreadVideoRepair::WalkMkvCluster(quint64 from, quint64 to, quint64 resyncBefore)
{
    MkvClusterWalk walk;
    walk.end = from;
    walk.lastBlockEnd = std::numeric_limits<qint64>::min();
    MkvElement child, inner;
    // A block's timecode, relative to its cluster: after the track number.
    auto blockTime = [&](const MkvElement& block, qint64& time) {
        const EbmlVint track = ReadEbmlVint(InputStream, block.dataPos);
        if (track.length == 0 || block.size < track.length + 3)
            return false;
        time = qint16(InputStream.be16At(block.dataPos + track.length));
        return true;
    };
    // Foreign bytes at p: the next block from which the children go on, when
    // one lies within reach and before anything of the top level.
    auto resume = [&](quint64 p) -> quint64 {
        if (p >= resyncBefore || walk.blocks == 0 || walk.gaps.size() >= MaxGapsPerCluster)
            return 0;
        if (FitsWithin(p, 4, to) && IsTopLevel(InputStream.be32At(p)))
            return 0;
        const quint64 limit = std::min({to, resyncBefore, p + ResyncWindow});
        static const uchar topLevelStart[] = {0x1F, 0x43, 0xB6, 0x75};
        const qint64 nextCluster = InputStream.find(topLevelStart, 4, p + 1, limit);
        const quint64 end = nextCluster < 0 ? limit : quint64(nextCluster);
        for (quint64 q = p + 1; q < end; ++q) {
            if ((q & 0xFFFF) == 0 && AbortRequested)
                return 0;
            const uchar c = InputStream.byteAt(q);
            if ((c == IdSimpleBlock || c == IdBlockGroup) && MkvBlockResumesAt(q, to))
                return q;
        }
        return 0;
    };
    quint64 p = from;
    for (unsigned steps = 0; p < to; ++steps) {
        if ((steps & 1023) == 1023 && AbortRequested)
            break;
        if (!ReadMkvElement(InputStream, p, to, child) || !IsClusterChild(child.id)) {
            const quint64 q = resume(p);
            if (q == 0)
                break;
            walk.gaps.push_back(MkvGap{p, q - p});
            p = q;
            continue;
        }
        if (steps >= 8 && walk.blocks == 0)
            break; // no cluster keeps its blocks waiting that long
        qint64 time = 0;
        if (child.id == IdSimpleBlock) {
            if (!blockTime(child, time))
                break;
            ++walk.blocks;
            walk.lastBlockEnd = std::max(walk.lastBlockEnd, time);
        } else if (child.id == IdBlockGroup) {
            bool haveBlock = false;
            quint64 duration = 0;
            for (quint64 q = child.dataPos; ReadMkvElement(InputStream, q, child.end(), inner); q = inner.end()) {
                if (inner.id == IdBlock)
                    haveBlock = blockTime(inner, time);
                else if (inner.id == IdBlockDuration && inner.size >= 1 && inner.size <= 8)
                    duration = BytesToUInt(InputStream.span(inner.dataPos, size_t(inner.size)), quint32(inner.size));
            }
            if (!haveBlock)
                break;
            ++walk.blocks;
            walk.lastBlockEnd = std::max(walk.lastBlockEnd, time + qint64(std::min<quint64>(duration, 1u << 30)));
        }
        p = child.end();
        walk.end = p;
    }
    walk.tiled = p == to;
    if (walk.blocks == 0)
        walk.lastBlockEnd = 0;
    // Bytes stepped over behind the last whole child are not part of it.
    while (!walk.gaps.empty() && walk.gaps.back().pos >= walk.end)
        walk.gaps.pop_back();
    return walk;
}

quint64 ThreadVideoRepair::MkvClusterAt(quint64 j, quint64& timecode)
{
    const quint64 size = FileSize;
    // A SeekPosition right after it: the identifier is a SeekID value.
    if (InputStream.byteAt(j + 4) == 0x53 && InputStream.byteAt(j + 5) == 0xAC
        && (InputStream.byteAt(j + 6) == 0x82 || InputStream.byteAt(j + 6) == 0x83))
        return 0;
    // A cluster of unknown size (a live recording's, or a size field made
    // all ones by damage) ends where its children stop.
    const EbmlVint v = ReadEbmlVint(InputStream, j + 4);
    if (v.length == 0)
        return 0;
    const quint64 dataPos = j + 4 + v.length;
    const quint64 declaredEnd = dataPos + v.value; // both below 2^57
    const quint64 limit = v.unknown ? size : std::min(declaredEnd, size);
    // ffmpeg's default puts a CRC-32 before the Timecode.
    quint64 first = dataPos;
    if (InputStream.byteAt(first) == IdCrc32 && InputStream.byteAt(first + 1) == 0x84)
        first += 6;
    MkvElement tc;
    if (!ReadMkvElement(InputStream, first, limit, tc) || tc.id != IdTimecode || tc.size < 1 || tc.size > 8)
        return 0;
    timecode = BytesToUInt(InputStream.span(tc.dataPos, size_t(tc.size)), quint32(tc.size));
    // Children that fill the cluster exactly prove its size; so does a
    // Void, Cluster, Cues or Tags right behind it, or the end of the file.
    const MkvClusterWalk walk = WalkMkvCluster(tc.end(), limit);
    if (!v.unknown && FitsWithin(dataPos, v.value, size)) {
        bool follower = (walk.tiled && walk.blocks > 0) || declaredEnd == size;
        if (!follower) {
            uchar next[4];
            InputStream.peek(declaredEnd, next, 4);
            follower = next[0] == IdVoid
                       || (size - declaredEnd >= 4
                           && (ReadBE32(next) == IdCluster || ReadBE32(next) == IdCues || ReadBE32(next) == IdTags));
        }
        if (follower)
            return declaredEnd - j;
    }
    // The end is lost (cut off, bytes inserted, or what follows is damaged):
    // keep the children that are whole, stepping over bytes that are none,
    // up to the next element of the top level.
    if (walk.blocks == 0)
        return 0;
    // Foreign bytes are stepped over only within the cluster's own size: its
    // blocks lie there, pushed on by what was inserted. Beyond it, they could
    // be the blocks of a cluster whose header is lost, and would be given
    // this cluster's time.
    const quint64 resyncBefore = v.unknown || Mkv.gapCount >= MaxGapsKept ? 0 : limit;
    MkvClusterWalk whole = WalkMkvCluster(tc.end(), size, resyncBefore);
    if (whole.end <= walk.end)
        return walk.end - j;
    if (!whole.gaps.empty()) {
        Mkv.gapCount += whole.gaps.size();
        Mkv.clusterGaps[j] = std::move(whole.gaps);
    }
    return whole.end - j;
}

void ThreadVideoRepair::ScanMkvClusters()
{
    SetProgressRange(ulong(quint32(FileSize)));
    // A line of two numbers never gets shorter by compression; trying costs
    // more than everything else the scan does per cluster.
    StringCipher cipher = MakeLogCipher();
    cipher.setCompressionMode(StringCipher::CompressionNever);
    static const uchar clusterId[4] = {0x1F, 0x43, 0xB6, 0x75};
    quint64 total = 0, count = 0;
    quint64 firstTimecode = 0, lastTimecode = 0, lastPos = 0, lastSize = 0;
    const quint64 size = std::min(FileSize, InputStream.isOpen() ? InputStream.size() : 0);
    quint64 j = 0;
    while (FitsWithin(j, 4, size) && !AbortRequested) {
        if (InputStream.be32At(j) != IdCluster) {
            const quint64 to = std::min(size, j + ScanChunk);
            const qint64 found = InputStream.find(clusterId, 4, j, to);
            j = found < 0 ? to : quint64(found);
            continue;
        }
        quint64 timecode = 0;
        const quint64 length = MkvClusterAt(j, timecode);
        if (length == 0) {
            ++j;
            continue;
        }
        if (count == 0)
            firstTimecode = timecode;
        lastTimecode = timecode;
        lastPos = j;
        lastSize = length;
        WritePlainLogLine(cipher.EncryptText(QString::number(j) + QLatin1Char(' ') + QString::number(length)));
        Mkv.segmentDataSize += length;
        ReportProgress(ulong(total));
        total += length;
        ++count;
        j += length;
    }
    if (count == 0)
        return;
    // The last cluster's blocks reach past its own timecode.
    qint64 lastEnd = 0;
    MkvElement tc;
    const EbmlVint v = ReadEbmlVint(InputStream, lastPos + 4);
    quint64 first = lastPos + 4 + v.length;
    if (InputStream.byteAt(first) == IdCrc32 && InputStream.byteAt(first + 1) == 0x84)
        first += 6;
    if (ReadMkvElement(InputStream, first, lastPos + lastSize, tc))
        lastEnd = std::max<qint64>(0, WalkMkvCluster(tc.end(), lastPos + lastSize).lastBlockEnd);
    const double duration = double(lastTimecode) + double(lastEnd) - double(firstTimecode);
    Mkv.clusterDuration = duration > 0 ? duration : 0;
}

bool ThreadVideoRepair::CopyMkvElement(MediaReader& source, quint64 pos, quint64 length,
                                       const std::vector<MkvGap>* gaps)
{
    const EbmlVint v = ReadEbmlVint(source, pos + 4);
    if (v.length == 0 || length < 4 + v.length || !FitsWithin(pos, length, source.size()))
        return false;
    const quint64 dataPos = pos + 4 + v.length;
    const quint64 end = pos + length;
    quint64 skipped = 0;
    if (gaps) {
        quint64 at = dataPos;
        for (const MkvGap& g : *gaps) {
            if (g.pos < at || !FitsWithin(g.pos, g.length, end))
                return false;
            skipped += g.length;
            at = g.pos + g.length;
        }
    }
    const quint64 dataSize = length - 4 - v.length - skipped;
    OutputStream.write(source.span(pos, 4), 4);
    if (dataSize == v.value && !v.unknown)
        OutputStream.write(source.span(pos + 4, v.length), v.length);
    else
        OutputStream.write(EncodeVint(dataSize, std::max(v.length, VintLength(dataSize))));
    const bool hasCrc = dataSize >= 6 && source.byteAt(dataPos) == IdCrc32 && source.byteAt(dataPos + 1) == 0x84;
    const quint64 crcOut = OutputStream.pos();
    quint32 stored = 0;
    quint64 from = dataPos;
    if (hasCrc) {
        stored = source.le32At(dataPos + 2);
        OutputStream.write(source.span(dataPos, 6), 6);
        from += 6;
    }
    // EBML's CRC-32 is zlib's.
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t nextGap = 0;
    while (from < end) {
        if (AbortRequested)
            return false;
        if (gaps && nextGap < gaps->size() && from >= (*gaps)[nextGap].pos) {
            from = std::max(from, (*gaps)[nextGap].pos + (*gaps)[nextGap].length);
            ++nextGap;
            continue;
        }
        const quint64 stop = gaps && nextGap < gaps->size() ? std::min(end, (*gaps)[nextGap].pos) : end;
        // Only a CRC needs the bytes in here, in views small enough to stay
        // in the processor's cache; the copy goes file to file.
        const quint64 block = hasCrc ? std::min<quint64>(MediaReader::MaxSpan, stop - from) : stop - from;
        for (quint64 at = from; hasCrc && at < from + block;) {
            const size_t n = size_t(std::min<quint64>(CrcView, from + block - at));
            crc = Crc32(crc, source.span(at, n), n);
            at += n;
        }
        if (CopyRange(source, from, block, OutputStream) != block)
            return false;
        from += block;
    }
    if (hasCrc && quint32(crc) != stored) {
        static const uchar voidFiller[6] = {0xEC, 0x84, 0, 0, 0, 0};
        OutputStream.writeAt(crcOut, voidFiller, sizeof voidFiller);
    }
    return !OutputStream.failed();
}

bool ThreadVideoRepair::RebuildMkv(bool infoFromInput, bool tracksFromInput)
{
    MediaReader& source = infoFromInput && tracksFromInput ? InputStream : SampleStream;
    Mkv.segmentDataSize += SeekHeadAndVoid;
    bool written = false;
    if (BeginOutput(OutputPath())) {
        const quint64 o = Mkv.durationOffset, r = Mkv.infoRestSize;
        MediaWriter& out = OutputStream;

        QByteArray body;
        body += QByteArray::fromHex("4286810142F7810142F2810442F38108");
        body += QByteArray::fromHex("4282") + EncodeVint(quint64(Mkv.docType.size()), 1) + Mkv.docType;
        body += QByteArray::fromHex("4287") + EncodeVint(1, 1) + char(uchar(Mkv.docTypeVersion));
        body += QByteArray::fromHex("4285") + EncodeVint(1, 1) + char(uchar(Mkv.docTypeReadVersion));
        out.write(BE32Bytes(IdEbml) + EncodeVint(quint64(body.size()), 8) + body);

        out.write(BE32Bytes(IdSegment));
        const quint64 segmentSizeAt = out.pos();
        out.write(EncodeVint(0, 8)); // patched at the end
        const quint64 segmentStart = out.pos();

        // The seek head points at the Info (229) and the Tracks; a Tracks
        // position that needs more than two bytes takes its room from the Void.
        const quint64 tracksAt = o + r + 19 + SeekHeadAndVoid;
        const quint32 posBytes = tracksAt < 0x10000 ? 2 : 8;
        QByteArray seek1 = QByteArray::fromHex("53AB841549A96653AC81E5");
        QByteArray seek2 = QByteArray::fromHex("53AB841654AE6B53AC") + EncodeVint(posBytes, 1);
        for (quint32 i = 0; i < posBytes; ++i)
            seek2 += char(uchar(tracksAt >> (8 * (posBytes - 1 - i))));
        QByteArray seeks = QByteArray::fromHex("4DBB") + EncodeVint(quint64(seek1.size()), 1) + seek1
                           + QByteArray::fromHex("4DBB") + EncodeVint(quint64(seek2.size()), 1) + seek2;
        const QByteArray seekHead = BE32Bytes(IdSeekHead) + EncodeVint(quint64(seeks.size()), 2) + seeks;
        out.write(seekHead);
        const quint64 voidData = SeekHeadAndVoid - quint64(seekHead.size()) - 9;
        out.writeByte(IdVoid);
        out.write(EncodeVint(voidData, 8));
        out.writeZeros(voidData);

        out.write(BE32Bytes(IdInfo) + EncodeVint(o + r + 7, 8));
        const quint64 infoDataOut = out.pos();
        bool ok = CopyRange(source, Mkv.infoDataPos, o, out) == o;
        if (Mkv.infoHasCrc) {
            // The Duration changes, so the Info's CRC-32 no longer holds.
            static const uchar voidFiller[6] = {0xEC, 0x84, 0, 0, 0, 0};
            out.writeAt(infoDataOut, voidFiller, sizeof voidFiller);
        }
        const float duration = float(Mkv.clusterDuration);
        quint32 bits;
        std::memcpy(&bits, &duration, sizeof bits);
        out.write(QByteArray::fromHex("448984") + BE32Bytes(bits));
        ok = ok && CopyRange(source, Mkv.afterDurationPos, r, out) == r;
        ok = ok && CopyMkvElement(source, Mkv.tracksPos, Mkv.tracksSize);

        CloseLog();
        quint64 clusters = 0;
        if (ok) {
            RepairLogReader log(LogPath);
            RepairLogEntry line;
            while (!AbortRequested && log.next(line)) {
                bool posOk = false, sizeOk = false;
                const quint64 pos = line.tokens.value(0).toULongLong(&posOk);
                const quint64 size = line.tokens.value(1).toULongLong(&sizeOk);
                if (line.tokens.size() != 2 || !posOk || !sizeOk || size == 0 || !FitsWithin(pos, size, FileSize)
                    || InputStream.be32At(pos) != IdCluster)
                    continue; // only a damaged log has such lines
                const auto gaps = Mkv.clusterGaps.find(pos);
                if (!CopyMkvElement(InputStream, pos, size, gaps == Mkv.clusterGaps.end() ? nullptr : &gaps->second))
                    break;
                ++clusters;
            }
        }
        out.patchBE64(segmentSizeAt, (quint64(0x01) << 56) | (out.size() - segmentStart));
        const bool closed = out.close();
        written = ok && closed && clusters > 0;
    }
    MkvSampleInUse = false;
    return written;
}
