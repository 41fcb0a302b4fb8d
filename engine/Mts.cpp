// MPEG-2 transport stream (192-byte packets) repair.
//
// A stream whose head is the camera's table set (PAT first, the clock packet
// fourth) is copied packet by packet; any other stream gets a fresh table set
// and then only its video and audio packets, with the tables repeated at a
// fixed rhythm. Damage is stepped over by looking for the next sync byte that
// a neighbouring packet confirms.
#include "engine/ThreadVideoRepair.h"

#include "engine/ByteHelpers.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr quint64 PacketSize = 192;
constexpr quint64 SyncOffset = 4;        // the sync byte's place in a source packet
constexpr quint64 TsPacketSize = 188;
constexpr uchar SyncByte = 0x47;
// How far the damaged-head repair looks ahead for the stream's clock.
constexpr int PcrSearchPackets = 65536;
// Payload-unit starts between two table repetitions, and repetitions per SIT.
constexpr quint32 PesStartsPerTables = 7;
constexpr quint32 TablesPerSit = 10;

ThreadVideoRepair::MtsPacket PacketFrom(std::initializer_list<uchar> bytes)
{
    ThreadVideoRepair::MtsPacket p;
    std::memset(p.bytes, 0xFF, sizeof p.bytes);
    std::memset(p.bytes, 0x00, SyncOffset);
    size_t i = SyncOffset;
    for (uchar b : bytes)
        p.bytes[i++] = b;
    return p;
}

// Writes the CRC of the section that follows the pointer field (a pointer of 0).
void SealSection(ThreadVideoRepair::MtsPacket& p)
{
    const size_t start = SyncOffset + 5; // header of 4 bytes, pointer field
    const size_t length = size_t(((p.bytes[start + 1] & 0x0F) << 8) | p.bytes[start + 2]);
    const size_t crcAt = start + 3 + length - 4;
    WriteBE32(p.bytes + crcAt, ThreadVideoRepair::MtsCrc32(p.bytes + start, crcAt - start));
}

quint16 PidOf(const uchar* ts)
{
    return quint16(((ts[1] & 0x1F) << 8) | ts[2]);
}

bool TransportError(const uchar* ts)
{
    return (ts[1] & 0x80) != 0;
}

bool UnitStart(const uchar* ts)
{
    return (ts[1] & 0x40) != 0;
}

bool CarriesPcr(const uchar* ts)
{
    const bool adaptation = (ts[3] & 0x20) != 0;
    return adaptation && ts[4] >= 1 && (ts[5] & 0x10) != 0;
}

} // namespace

quint32 ThreadVideoRepair::MtsCrc32(const uchar* data, size_t length)
{
    static const auto table = [] {
        struct Table { quint32 v[256]; } t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i << 24;
            for (int k = 0; k < 8; ++k)
                c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
            t.v[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i)
        crc = (crc << 8) ^ table.v[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

ThreadVideoRepair::MtsPacket ThreadVideoRepair::MtsPatTemplate()
{
    MtsPacket p = PacketFrom({0x47, 0x40, 0x00, 0x10, 0x00,            // PID 0, unit start; pointer
                              0x00, 0xB0, 0x11, 0x00, 0x00, 0xC1, 0x00, 0x00,
                              0x00, 0x00, 0xE0, 0x1F,                  // network PID 0x001F
                              0x00, 0x01, 0xE1, 0x00,                  // program 1: PMT PID 0x0100
                              0, 0, 0, 0});
    SealSection(p);
    return p;
}

ThreadVideoRepair::MtsPacket ThreadVideoRepair::MtsPmtTemplate(quint16 pcrPid)
{
    return MtsPmtFor(pcrPid, MtsStreamEntry(), MtsStreamEntry());
}

ThreadVideoRepair::MtsPacket ThreadVideoRepair::MtsPmtFor(quint16 pcrPid, const MtsStreamEntry& video,
                                                          const MtsStreamEntry& audio)
{
    static const uchar programInfo[] = {0x05, 0x04, 0x48, 0x44, 0x4D, 0x56, 0x88, 0x04, 0x0F, 0xFF, 0xFC, 0xFC};
    static const uchar videoInfo[] = {0x05, 0x08, 0x48, 0x44, 0x4D, 0x56, 0xFF, 0x1B, 0x56, 0x3F};
    static const uchar audioInfo[] = {0x05, 0x04, 0x41, 0x43, 0x2D, 0x33, 0x81, 0x04, 0x04, 0x28, 0x05, 0x00};
    struct Entry { quint16 pid; uchar type; const uchar* info; size_t length; };
    Entry entries[2] = {{MtsPidVideo, 0x1B, videoInfo, sizeof videoInfo},    // H.264
                        {MtsPidAudio, 0x81, audioInfo, sizeof audioInfo}};   // AC-3
    const MtsStreamEntry* source[2] = {&video, &audio};
    // The section has to fit in one packet: 180 bytes after its length.
    size_t room = 180 - (9 + sizeof programInfo + 4);
    for (int i = 0; i < 2; ++i) {
        if (source[i]->found) {
            entries[i].type = source[i]->type;
            entries[i].info = source[i]->info;
            entries[i].length = source[i]->infoLength;
        }
        room -= 5;
    }
    if (entries[0].length + entries[1].length > room) {
        // Whole descriptors only, as many as fit.
        for (Entry& e : entries) {
            size_t kept = 0;
            while (kept + 2 <= e.length && kept + 2 + e.info[kept + 1] <= std::min(e.length, room / 2))
                kept += 2 + e.info[kept + 1];
            e.length = kept;
        }
    }

    MtsPacket p;
    std::memset(p.bytes, 0xFF, sizeof p.bytes);
    std::memset(p.bytes, 0x00, SyncOffset);
    uchar* b = p.bytes + SyncOffset;
    size_t n = 0;
    for (uchar c : {0x47, 0x41, 0x00, 0x10, 0x00, 0x02, 0xB0, 0x00, 0x00, 0x01, 0xC1, 0x00, 0x00})
        b[n++] = c;
    b[n++] = uchar(0xE0 | ((pcrPid >> 8) & 0x1F));
    b[n++] = uchar(pcrPid);
    b[n++] = 0xF0;
    b[n++] = uchar(sizeof programInfo);
    std::memcpy(b + n, programInfo, sizeof programInfo);
    n += sizeof programInfo;
    for (const Entry& e : entries) {
        b[n++] = e.type;
        b[n++] = uchar(0xE0 | (e.pid >> 8));
        b[n++] = uchar(e.pid);
        b[n++] = uchar(0xF0 | (e.length >> 8));
        b[n++] = uchar(e.length);
        std::memcpy(b + n, e.info, e.length);
        n += e.length;
    }
    const size_t sectionLength = n + 4 - 8; // from behind the length field, CRC included
    b[6] = uchar(0xB0 | (sectionLength >> 8));
    b[7] = uchar(sectionLength);
    SealSection(p);
    return p;
}

bool ThreadVideoRepair::MtsReadPmt(const uchar* ts, MtsStreamEntry& video, MtsStreamEntry& audio)
{
    if (ts[0] != SyncByte || TransportError(ts) || !UnitStart(ts) || (ts[3] & 0x10) == 0)
        return false;
    size_t at = 4;
    if (ts[3] & 0x20)
        at += 1 + size_t(ts[4]);
    if (at >= TsPacketSize)
        return false;
    at += 1 + size_t(ts[at]); // pointer field
    if (!FitsWithin(at, 12, TsPacketSize))
        return false;
    const uchar* section = ts + at;
    const size_t length = size_t(((section[1] & 0x0F) << 8) | section[2]);
    if (section[0] != 0x02 || (section[1] & 0x80) == 0 || length < 13 || !FitsWithin(at + 3, length, TsPacketSize))
        return false;
    if (MtsCrc32(section, 3 + length) != 0)
        return false;
    const uchar* end = section + 3 + length - 4;
    const uchar* e = section + 12 + (((section[10] & 0x0F) << 8) | section[11]);
    MtsStreamEntry v, a;
    while (e + 5 <= end) {
        const quint16 pid = quint16(((e[1] & 0x1F) << 8) | e[2]);
        const size_t info = size_t(((e[3] & 0x0F) << 8) | e[4]);
        if (!FitsWithin(quint64(e + 5 - section), info, quint64(end - section)))
            return false;
        MtsStreamEntry* entry = pid == MtsPidVideo ? &v : pid == MtsPidAudio ? &a : nullptr;
        if (entry && !entry->found && info <= sizeof entry->info) {
            entry->found = true;
            entry->type = e[0];
            entry->infoLength = quint16(info);
            std::memcpy(entry->info, e + 5, info);
        }
        e += 5 + info;
    }
    if (!v.found && !a.found)
        return false;
    video = v;
    audio = a;
    return true;
}

bool ThreadVideoRepair::MtsFindSourcePmt(quint64 from, MtsStreamEntry& video, MtsStreamEntry& audio)
{
    quint64 sync = from;
    for (int i = 0; i < PcrSearchPackets && !AbortRequested; ++i) {
        sync = MtsNextPacket(sync);
        if (sync >= FileSize)
            break;
        if (MtsReadPmt(InputStream.span(sync, TsPacketSize), video, audio))
            return true;
        sync += PacketSize;
    }
    return false;
}

void ThreadVideoRepair::MtsFollowVideo(const uchar* ts)
{
    if (Mts.wholeKeyPicture)
        return;
    if (UnitStart(ts)) {
        // The unit before this one is whole now.
        if (Mts.keyInUnit) {
            Mts.wholeKeyPicture = true;
            return;
        }
        Mts.afterStartCode = false;
        Mts.zeroBytes = 0;
    }
    if ((ts[3] & 0x10) == 0)
        return;
    size_t at = 4;
    if (ts[3] & 0x20)
        at += 1 + size_t(ts[4]);
    for (; at < TsPacketSize && !Mts.keyInUnit; ++at) {
        const uchar c = ts[at];
        if (Mts.afterStartCode) {
            Mts.afterStartCode = false;
            switch (Mts.videoType) {
            case 0x01:
            case 0x02: // MPEG video: a sequence header
                Mts.keyInUnit = c == 0xB3;
                break;
            case 0x24: // HEVC: a random access picture
                Mts.keyInUnit = ((c >> 1) & 0x3F) >= 16 && ((c >> 1) & 0x3F) <= 21;
                break;
            case 0x1B: // H.264: an IDR picture
                Mts.keyInUnit = (c & 0x9F) == 0x05;
                break;
            default:
                Mts.keyInUnit = true;
                break;
            }
        }
        if (c == 0) {
            ++Mts.zeroBytes;
        } else {
            Mts.afterStartCode = c == 1 && Mts.zeroBytes >= 2;
            Mts.zeroBytes = 0;
        }
    }
}

ThreadVideoRepair::MtsPacket ThreadVideoRepair::MtsSitTemplate()
{
    MtsPacket p = PacketFrom({0x47, 0x40, 0x1F, 0x10, 0x00,
                              0x7F, 0xF0, 0x19, 0xFF, 0xFF, 0xC1, 0x00, 0x00,
                              0xF0, 0x0A, 0x63, 0x08, 0xC0, 0xAF, 0xC8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                              0x00, 0x01, 0x80, 0x00,
                              0, 0, 0, 0});
    SealSection(p);
    return p;
}

ThreadVideoRepair::MtsPacket ThreadVideoRepair::MtsPcrTemplate()
{
    return PacketFrom({0x47, 0x10, 0x01, 0x20, 0xB7, 0x10, 0, 0, 0, 0, 0, 0});
}

quint64 ThreadVideoRepair::MtsNextPacket(quint64 from)
{
    if (from < SyncOffset)
        from = SyncOffset;
    const size_t chunk = MediaReader::MaxSpan;
    while (FitsWithin(from, TsPacketSize, FileSize)) {
        if (AbortRequested.load(std::memory_order_relaxed))
            return FileSize;
        // Only whole packets count: the last one must end inside the file.
        const quint64 lastSync = FileSize - TsPacketSize;
        const size_t n = size_t(std::min<quint64>(chunk, lastSync - from + 1));
        const uchar* view = InputStream.span(from, n);
        const void* hit = std::memchr(view, SyncByte, n);
        if (!hit) {
            from += n;
            continue;
        }
        const quint64 sync = from + quint64(static_cast<const uchar*>(hit) - view);
        // A sync byte counts when a packet beside it starts one packet away;
        // a lone packet only when the file holds nothing else.
        const bool hasNext = sync + PacketSize < FileSize;
        const bool hasPrev = sync >= PacketSize + SyncOffset;
        if ((hasNext && InputStream.byteAt(sync + PacketSize) == SyncByte)
            || (hasPrev && InputStream.byteAt(sync - PacketSize) == SyncByte) || (!hasNext && !hasPrev))
            return sync;
        from = sync + 1;
    }
    return FileSize;
}

quint16 ThreadVideoRepair::MtsFindPcrPid(quint64 from)
{
    quint64 sync = from;
    for (int i = 0; i < PcrSearchPackets && !AbortRequested; ++i) {
        sync = MtsNextPacket(sync);
        if (sync >= FileSize)
            break;
        const uchar* ts = InputStream.span(sync, TsPacketSize);
        const quint16 pid = PidOf(ts);
        if (!TransportError(ts) && (pid == MtsPidPcr || pid == MtsPidVideo || pid == MtsPidAudio) && CarriesPcr(ts))
            return pid;
        sync += PacketSize;
    }
    return MtsPidNone;
}

void ThreadVideoRepair::MtsCopyPacket(quint64 sync)
{
    // A run is copied once it is long, so that the progress shown is never
    // far ahead of the bytes written.
    constexpr quint64 LongRun = quint64(4) << 20;
    const quint64 at = sync - SyncOffset;
    if (Mts.runLength > 0 && (Mts.runStart + Mts.runLength != at || Mts.runLength >= LongRun))
        MtsFlushRun();
    if (Mts.runLength == 0)
        Mts.runStart = at;
    Mts.runLength += PacketSize;
    Mts.copyOffset += PacketSize;
}

void ThreadVideoRepair::MtsFlushRun()
{
    if (Mts.runLength == 0)
        return;
    CopyRunWhole(InputStream, Mts.runStart, Mts.runLength, OutputStream);
    Mts.runLength = 0;
}

void ThreadVideoRepair::MtsWritePacket(const uchar* bytes)
{
    MtsFlushRun();
    OutputStream.write(bytes, PacketSize);
    Mts.copyOffset += PacketSize;
}

namespace {

bool HasPayload(const uchar* ts)
{
    return (ts[3] & 0x10) != 0;
}

// Where the payload of a packet with payload begins; TsPacketSize when its
// adaptation field leaves none.
size_t PayloadAt(const uchar* ts)
{
    const size_t at = (ts[3] & 0x20) ? 5 + size_t(ts[4]) : 4;
    return std::min<size_t>(at, TsPacketSize);
}

} // namespace

void ThreadVideoRepair::MtsCopyStreamPacket(quint64 sync, const uchar* view)
{
    const int k = PidOf(view) == MtsPidVideo ? 0 : 1;
    const bool payload = HasPayload(view);
    if (payload && Mts.hasLastStreamPacket[k] && Mts.gapSinceLast[k])
        MtsMarkBreak(sync, view, k);
    if (payload) {
        Mts.lastStreamPacket[k] = sync;
        Mts.hasLastStreamPacket[k] = true;
        Mts.gapSinceLast[k] = false;
    }
    MtsCopyPacket(sync);
}

void ThreadVideoRepair::MtsMarkBreak(quint64 sync, const uchar* view, int k)
{
    // Copies: the reader's next read may move the bytes a view shows.
    uchar ts[TsPacketSize];
    uchar last[TsPacketSize];
    std::memcpy(ts, view, TsPacketSize);
    InputStream.readAt(Mts.lastStreamPacket[k], last, TsPacketSize);
    if (HasPayload(last) && (ts[3] & 0x0F) == (last[3] & 0x0F)) {
        // Across damage, the counter of the packet before it again: players
        // take the packet for a repeat of that one and drop it. When its
        // payload differs, a multiple of 16 packets was lost in the damage;
        // an adaptation-only packet that declares the break and leads into
        // the counter keeps it.
        const size_t at = PayloadAt(ts);
        const size_t lastAt = PayloadAt(last);
        const bool repeat = at == lastAt
                            && std::memcmp(ts + at, last + lastAt, TsPacketSize - at) == 0;
        if (!repeat) {
            uchar mark[PacketSize];
            std::memset(mark, 0xFF, sizeof mark);
            std::memcpy(mark, InputStream.span(sync - SyncOffset, SyncOffset), SyncOffset); // its arrival time
            uchar* t = mark + SyncOffset;
            t[0] = SyncByte;
            t[1] = uchar(ts[1] & 0x1F);
            t[2] = ts[2];
            t[3] = uchar(0x20 | ((ts[3] - 1) & 0x0F)); // adaptation only; no payload, no count
            t[4] = uchar(TsPacketSize - 5);
            t[5] = 0x80; // discontinuity indicator
            MtsWritePacket(mark);
        }
    }
}

void ThreadVideoRepair::MtsWriteTable(MtsPacket& packet, uchar& counter)
{
    packet.bytes[SyncOffset + 3] = uchar((packet.bytes[SyncOffset + 3] & 0xF0) | (counter & 0x0F));
    counter = uchar((counter + 1) & 0x0F);
    MtsWritePacket(packet.bytes);
}

void ThreadVideoRepair::MtsReportProgress(ulong range)
{
    const quint64 at = std::min(Cursor, FileSize);
    ReportProgress(FileSize ? ulong(double(at) / double(FileSize) * double(range)) : range);
}

bool ThreadVideoRepair::RepairMts()
{
    FlushProgress();
    emit ShowProgressBar();
    emit FileNamelabel(FileName);
    if (!InputStream.isOpen())
        return false;
    MediaWriter& MtsOutputStream = OutputStream;
    if (!BeginOutput(OutputPath())) {
        CloseLog();
        return false;
    }
    const ulong range = (FileSize > 104857599u || (FileSize >> 32) != 0) ? 5000000 : 50000;
    SetProgressRange(range);

    Cursor = SyncOffset;
    const bool intactHead = InputStream.byteAt(4) == 0x47 && InputStream.byteAt(5) == 0x40
                            && InputStream.byteAt(6) == 0x00 && InputStream.be32At(580) == 0x47100120u;

    // The camera's own tables and clock lead the stream: every packet of the
    // known streams is kept as it is. Otherwise the stream gets a fresh table
    // set, repeated at a fixed rhythm, and then only its video and audio
    // packets.
    MtsStreamEntry video, audio;
    bool ownClock = false;
    if (intactHead) {
        if (MtsFindSourcePmt(Cursor, video, audio) && video.found)
            Mts.videoType = video.type;
    } else {
        // The PMT names the PID that really carries the clock. When that is
        // the camera's clock PID its packets are kept, and no zero clock of
        // ours is mixed in; otherwise the clock packets go to a PID of their
        // own that the tables leave unused.
        const quint16 pcrPid = MtsFindPcrPid(Cursor);
        ownClock = pcrPid == MtsPidPcr;
        // The streams keep the types the source's own PMT gives them; the
        // template's guess only stands in where no PMT is left.
        MtsFindSourcePmt(Cursor, video, audio);
        if (video.found)
            Mts.videoType = video.type;
        Mts.patPacket = MtsPatTemplate();
        Mts.pmtPacket = MtsPmtFor(pcrPid, video, audio);
        Mts.sitPacket = MtsSitTemplate();
        Mts.pcrPacket = MtsPcrTemplate();
    }
    // A packet without payload keeps its continuity counter.
    const auto writeClock = [&] {
        if (!ownClock)
            MtsWritePacket(Mts.pcrPacket.bytes);
    };
    if (!intactHead) {
        MtsWriteTable(Mts.patPacket, Mts.patCounter);
        MtsWriteTable(Mts.pmtPacket, Mts.pmtCounter);
        MtsWriteTable(Mts.sitPacket, Mts.sitCounter);
        writeClock();
    }

    // Progress once per block of packets: a call per packet costs more than
    // the packet's own work.
    constexpr quint64 PacketsPerProgress = 4096;
    for (quint64 seen = 0; !AbortRequested; ++seen) {
        if (seen % PacketsPerProgress == 0)
            MtsReportProgress(range);
        const quint64 expected = Cursor;
        // The packet where the last one ended, its sync byte confirmed by the
        // next packet's, is what the search would find there.
        const uchar* ts = InputStream.span(Cursor, PacketSize + 1);
        if (!FitsWithin(Cursor, PacketSize + 1, FileSize) || ts[0] != SyncByte || ts[PacketSize] != SyncByte) {
            Cursor = MtsNextPacket(Cursor);
            if (Cursor >= FileSize)
                break;
            ts = InputStream.span(Cursor, TsPacketSize);
        }
        if (Cursor != expected)
            Mts.gapSinceLast[0] = Mts.gapSinceLast[1] = true;
        const quint16 pid = PidOf(ts);
        const bool usable = !TransportError(ts);
        const bool unitStart = UnitStart(ts);
        const bool stream = pid == MtsPidVideo || pid == MtsPidAudio;
        const bool tablesOrClock = pid == MtsPidPat || pid == MtsPidSit || pid == MtsPidPmt || pid == MtsPidPcr;
        if (usable && stream) {
            if (pid == MtsPidVideo) {
                MtsFollowVideo(ts);
                ++Mts.videoPackets;
            }
            MtsCopyStreamPacket(Cursor, ts);
            if (!intactHead && unitStart)
                ++Mts.pesStartCount;
        } else if (usable && (intactHead ? tablesOrClock : ownClock && pid == MtsPidPcr)) {
            MtsCopyPacket(Cursor);
        }
        if (!intactHead && Mts.pesStartCount == PesStartsPerTables) {
            Mts.pesStartCount = 0;
            ++Mts.tableRepeatCount;
            MtsWriteTable(Mts.patPacket, Mts.patCounter);
            MtsWriteTable(Mts.pmtPacket, Mts.pmtCounter);
            if (Mts.tableRepeatCount == TablesPerSit) {
                MtsWriteTable(Mts.sitPacket, Mts.sitCounter);
                Mts.tableRepeatCount = 0;
            }
            writeClock();
        }
        Cursor += PacketSize;
    }
    MtsFlushRun();
    MtsReportProgress(range);
    FlushProgress();

    // A file without one whole picture to start from has nothing to play,
    // and an output that could not be written completely is no repair.
    const bool written = MtsOutputStream.close();
    CloseLog();
    return Mts.wholeKeyPicture && written;
}
