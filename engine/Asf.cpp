// ASF/WMV repair: the header objects a player needs are copied from the start
// of the damaged file (or of a sample of the same recorder), and a new file is
// written around them with every data packet of the damaged file that parses.
#include "engine/ByteHelpers.h"
#include "engine/ThreadVideoRepair.h"

#include <QDebug>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

using Guid = std::array<uchar, 16>;

// The stored form of a GUID: its first three fields little-endian.
constexpr Guid MakeGuid(quint32 a, quint16 b, quint16 c, quint64 d)
{
    return {{uchar(a), uchar(a >> 8), uchar(a >> 16), uchar(a >> 24), uchar(b), uchar(b >> 8), uchar(c),
             uchar(c >> 8), uchar(d >> 56), uchar(d >> 48), uchar(d >> 40), uchar(d >> 32), uchar(d >> 24),
             uchar(d >> 16), uchar(d >> 8), uchar(d)}};
}

constexpr Guid HeaderObjectGuid = MakeGuid(0x75B22630, 0x668E, 0x11CF, 0xA6D900AA0062CE6CULL);
constexpr Guid DataObjectGuid = MakeGuid(0x75B22636, 0x668E, 0x11CF, 0xA6D900AA0062CE6CULL);
constexpr Guid FilePropertiesGuid = MakeGuid(0x8CABDCA1, 0xA947, 0x11CF, 0x8EE400C00C205365ULL);
constexpr Guid StreamPropertiesGuid = MakeGuid(0xB7DC0791, 0xA9B7, 0x11CF, 0x8EE600C00C205365ULL);
constexpr Guid HeaderExtensionGuid = MakeGuid(0x5FBF03B5, 0xA92E, 0x11CF, 0x8EE300C00C205365ULL);
constexpr Guid CodecListGuid = MakeGuid(0x86D15240, 0x311D, 0x11D0, 0xA3A400A0C90348F6ULL);
constexpr Guid ContentDescriptionGuid = MakeGuid(0x75B22633, 0x668E, 0x11CF, 0xA6D900AA0062CE6CULL);
constexpr Guid ExtendedContentGuid = MakeGuid(0xD2D0A440, 0xE307, 0x11D2, 0x97F000A0C95EA850ULL);
constexpr Guid VideoMediaGuid = MakeGuid(0xBC19EFC0, 0x5B4D, 0x11CF, 0xA8FD00805F5C442BULL);
constexpr Guid AudioMediaGuid = MakeGuid(0xF8699E40, 0x5B4D, 0x11CF, 0xA8FD00805F5C442BULL);
constexpr Guid Reserved1Guid = MakeGuid(0xABD3D211, 0xA9BA, 0x11CF, 0x8EE600C00C205365ULL);
constexpr Guid StreamBitrateGuid = MakeGuid(0x7BF875CE, 0x468D, 0x11D1, 0x8D82006097C9A2B2ULL);
constexpr Guid PaddingGuid = MakeGuid(0x1806D474, 0xCADF, 0x4509, 0xA4BA9AABCB96AAE8ULL);
constexpr Guid MutualExclusionGuid = MakeGuid(0xD6E229DC, 0x35DA, 0x11D1, 0x903400A0C90349BEULL);
// The objects that may follow the Data Object at the top level of a file.
constexpr Guid SimpleIndexGuid = MakeGuid(0x33000890, 0xE5B1, 0x11CF, 0x89F400A0C90349CBULL);
constexpr Guid IndexGuid = MakeGuid(0xD6E229D3, 0x35DA, 0x11D1, 0x903400A0C90349BEULL);
constexpr Guid MediaObjectIndexGuid = MakeGuid(0xFEB103F8, 0x12AD, 0x4C64, 0x840F2A1D2F7AD48CULL);
constexpr Guid TimecodeIndexGuid = MakeGuid(0x3CB73FD0, 0x0C4A, 0x4803, 0x953DEDF7B6228F0CULL);

bool IsGuid(const uchar* bytes, const Guid& guid)
{
    return std::memcmp(bytes, guid.data(), guid.size()) == 0;
}

bool IsTopLevelGuid(const uchar* bytes)
{
    for (const Guid* g : {&HeaderObjectGuid, &DataObjectGuid, &SimpleIndexGuid, &IndexGuid, &MediaObjectIndexGuid,
                          &TimecodeIndexGuid})
        if (IsGuid(bytes, *g))
            return true;
    return false;
}

// Objects a header object's size may lead to.
bool IsHeaderChildGuid(const uchar* bytes)
{
    for (const Guid* g : {&FilePropertiesGuid, &StreamPropertiesGuid, &HeaderExtensionGuid, &CodecListGuid,
                          &ContentDescriptionGuid, &ExtendedContentGuid, &StreamBitrateGuid, &PaddingGuid,
                          &MutualExclusionGuid, &DataObjectGuid})
        if (IsGuid(bytes, *g))
            return true;
    return false;
}

// The part of a video stream's type-specific data that is checked.
constexpr quint64 VideoFormatHead = 11 + 40;

// A video stream's type-specific data of `length` bytes, of which `t` holds
// the first VideoFormatHead: the picture size, then a BITMAPINFOHEADER whose
// sizes and picture size agree with it.
bool VideoFormatAgrees(const uchar* t, quint64 length)
{
    if (length < VideoFormatHead)
        return false;
    const quint32 width = ReadLE32(t), height = ReadLE32(t + 4);
    const quint32 formatSize = ReadLE16(t + 9);
    const uchar* bitmap = t + 11;
    const quint32 bitmapSize = ReadLE32(bitmap);
    const qint64 bitmapHeight = qint32(ReadLE32(bitmap + 8));
    return width != 0 && height != 0 && formatSize >= 40 && FitsWithin(11, formatSize, length)
           && (bitmapSize == formatSize || bitmapSize == 40) && ReadLE32(bitmap + 4) == width
           && quint64(bitmapHeight < 0 ? -bitmapHeight : bitmapHeight) == height && ReadLE16(bitmap + 12) == 1;
}

constexpr quint64 HeaderScanLimit = 1048576;
// Junk between the header and the Data Object is searched this far.
constexpr quint64 DataSearchLimit = quint64(64) << 20;
// Bytes a damaged video Stream Properties object may have gained.
constexpr quint64 MaxInsertedBytes = 64;
// A Stream Properties object rebuilt is read whole; real ones are far smaller.
constexpr quint64 MaxRebuiltStreamSize = 65536;
// A header object is copied whole; none that a player needs comes near this.
constexpr quint64 MaxHeaderObjectSize = quint64(8) << 20;
// Packet sizes ASF muxers use lie between these; anything else is damage.
constexpr quint32 MinPacketSize = 16;
constexpr quint32 MaxPacketSize = 65536;
constexpr quint32 MaxMediaObjectSize = quint32(1) << 24;
constexpr quint64 FilePropertiesSize = 104;
constexpr quint64 StreamPropertiesMinSize = 78;
constexpr quint64 DataObjectHeaderSize = 50;
// Offsets inside the File Properties Object.
constexpr int FpFileSize = 40;
constexpr int FpPacketsCount = 56;
constexpr int FpPlayDuration = 64;
constexpr int FpSendDuration = 72;
constexpr int FpPreroll = 80;
constexpr int FpMinPacketSize = 92;
constexpr int FpMaxPacketSize = 96;

constexpr uchar PacketStart[3] = {0x82, 0x00, 0x00};

// The first packet start that lies whole in the `n` bytes at `from`; null
// when there is none. Media data holds the first byte every few hundred
// bytes: a byte search with a look at the two after it is far quicker there
// than a search for the three at once.
const uchar* FindPacketStart(const uchar* from, size_t n)
{
    const uchar* const end = from + n;
    while (end - from >= qptrdiff(sizeof PacketStart)) {
        const auto* hit = static_cast<const uchar*>(
            std::memchr(from, PacketStart[0], size_t(end - from) - (sizeof PacketStart - 1)));
        if (!hit)
            return nullptr;
        if (hit[1] == PacketStart[1] && hit[2] == PacketStart[2])
            return hit;
        from = hit + 1;
    }
    return nullptr;
}

// Bytes of a field of length type 0..3 (none, BYTE, WORD, DWORD).
constexpr quint32 FieldBytes(int type)
{
    return type == 3 ? 4 : quint32(type);
}

} // namespace

bool ThreadVideoRepair::ParseAsfPacket(const uchar* p, quint32 packetSize, AsfPacketInfo* info,
                                       AsfPacketCheck* check, std::vector<AsfPayloadRef>* payloads)
{
    if (payloads)
        payloads->clear();
    AsfPacketCheck local;
    AsfPacketCheck& result = check ? *check : local;
    result = AsfPacketCheck{};
    if (!p || packetSize < MinPacketSize || packetSize > MaxPacketSize)
        return false;
    const uchar ecFlags = p[0];
    // Error-correction data present, its length in the low bits, no opaque data.
    if ((ecFlags & 0x80) == 0 || (ecFlags & 0x70) != 0)
        return false;
    quint32 pos = 1 + (ecFlags & 0x0F);

    // Reads a field of length type `type` below `limit`; false when it does not fit.
    auto field = [&](int type, quint32 limit, quint32& value) {
        const quint32 n = FieldBytes(type);
        if (pos > limit || limit - pos < n)
            return false;
        value = n == 0 ? 0 : n == 1 ? p[pos] : n == 2 ? ReadLE16(p + pos) : ReadLE32(p + pos);
        pos += n;
        return true;
    };

    if (!FitsWithin(pos, 2, packetSize))
        return false;
    const uchar lengthFlags = p[pos++];
    const uchar propertyFlags = p[pos++];
    if ((lengthFlags & 0x80) != 0 || ((propertyFlags >> 6) & 3) != 1)
        return false;
    const int packetLengthType = (lengthFlags >> 5) & 3;
    quint32 length = packetSize, sequence = 0, padding = 0;
    if (!field(packetLengthType, packetSize, length) || !field((lengthFlags >> 1) & 3, packetSize, sequence)
        || !field((lengthFlags >> 3) & 3, packetSize, padding))
        return false;
    if (packetLengthType == 0)
        length = packetSize;
    quint32 sendTime = 0, duration = 0;
    if (!field(3, packetSize, sendTime) || !field(2, packetSize, duration))
        return false;
    if (length > packetSize || pos >= length || padding > length - pos)
        return false;
    const quint32 end = length - padding;
    result.sendTime = sendTime;
    result.duration = quint16(duration);

    const int replicatedType = propertyFlags & 3;
    const int offsetType = (propertyFlags >> 2) & 3;
    const int objectNumberType = (propertyFlags >> 4) & 3;

    // One payload: its header, then `payloadLength` bytes (the rest of the
    // packet's data when `payloadLengthType` is 0).
    auto payload = [&](int payloadLengthType) {
        if (pos >= end || (p[pos] & 0x7F) == 0)
            return false; // streams are numbered from 1
        AsfPayloadRef ref;
        ref.stream = uchar(p[pos] & 0x7F);
        ++pos;
        quint32 objectNumber = 0, offset = 0, replicated = 0;
        if (!field(objectNumberType, end, objectNumber) || !field(offsetType, end, offset)
            || !field(replicatedType, end, replicated))
            return false;
        if ((replicated > 1 && replicated < 8) || replicated > end - pos)
            return false;
        const quint32 objectSize = replicated >= 8 ? ReadLE32(p + pos) : 0;
        ref.objectNumber = objectNumber;
        ref.offset = offset;
        ref.objectSizeAt = replicated >= 8 ? pos : 0;
        // No recorder writes a media object this large: the bytes are no
        // payload, and a player that meets one drops the packet after it.
        if (objectSize >= MaxMediaObjectSize)
            return false;
        pos += replicated;
        quint32 payloadLength = end - pos;
        if (payloadLengthType != 0 && !field(payloadLengthType, end, payloadLength))
            return false;
        if (payloadLength > end - pos)
            return false;
        // A fragment reaching past its media object is no part of it; its
        // length still leads to the next payload.
        const bool fits = replicated < 8 || FitsWithin(offset, payloadLength, objectSize);
        if (replicated == 1) {
            // Compressed payload: sub-payloads, each behind its one-byte size.
            quint32 q = pos;
            const quint32 stop = pos + payloadLength;
            while (q < stop)
                q += 1 + p[q];
            if (q != stop)
                return false;
        }
        pos += payloadLength;
        if (payloads)
            payloads->push_back(ref);
        if (fits)
            ++result.fittingPayloads;
        else
            result.misfit = true;
        return true;
    };

    bool selfDelimited = false;
    if (lengthFlags & 1) {
        if (pos >= end)
            return false;
        const uchar payloadFlags = p[pos++];
        const int count = payloadFlags & 0x3F;
        const int payloadLengthType = payloadFlags >> 6;
        if (count == 0 || payloadLengthType == 0)
            return false;
        result.multiple = true;
        result.payloadFlagsAt = pos - 1;
        result.wholePayloads = 0;
        for (int i = 0; i < count; ++i) {
            if (!payload(payloadLengthType))
                return false;
            ++result.wholePayloads;
        }
        result.wholePayloads = -1;
        if (pos != end)
            return false;
        selfDelimited = true;
    } else if (!payload(0)) {
        return false;
    }
    if (result.misfit)
        return false;
    // A shorter packet followed by the start of another one: the packets are
    // of another size than the one assumed.
    if (length < packetSize && packetSize - length >= sizeof PacketStart
        && std::memcmp(p + length, PacketStart, sizeof PacketStart) == 0)
        return false;
    if (info) {
        info->sendTime = sendTime;
        info->duration = quint16(duration);
        info->selfDelimited = selfDelimited;
    }
    return true;
}

bool ThreadVideoRepair::AsfPacketAt(quint64 offset, quint32 packetSize, bool sameFile, AsfPacketInfo* info)
{
    const quint64 size = InputStream.size();
    if (packetSize < MinPacketSize || packetSize > MaxPacketSize || offset > size || size - offset < packetSize)
        return false;
    // The packet and the one after it in one view (zeros past the end of
    // the file): nothing below reads the file again. Most candidates fail on
    // their first bytes.
    const uchar* p = InputStream.span(offset, 2 * size_t(packetSize));
    if (!ParseAsfPacket(p, packetSize, info))
        return false;
    if (info->selfDelimited)
        return true;

    // A payload that runs to the end of the packet: nothing inside the packet
    // marks its size. When it splits into two packets of a smaller size d,
    // that is the file's real packet size. Media data seldom holds a packet
    // start; one that holds many is not taken on trust.
    int candidates = 0;
    for (quint32 d = MinPacketSize; FitsWithin(d, sizeof PacketStart, packetSize); ++d) {
        const uchar* hit = FindPacketStart(p + d, packetSize - d);
        if (!hit)
            break;
        if (++candidates > 16)
            return false;
        d = quint32(hit - p);
        if (!ParseAsfPacket(p, d, nullptr))
            continue;
        // The second of the two must lie whole inside the file.
        if (size - offset - d >= d && ParseAsfPacket(p + d, d, nullptr))
            return false;
    }

    // What follows must mark the packet's end: the end of the file or of the
    // Data Object, an object of the file's top level, or another packet.
    const quint64 next = offset + packetSize;
    if (next == size || (sameFile && next == Asf.dataObjectEnd))
        return true;
    const uchar* after = p + packetSize;
    if (IsTopLevelGuid(after))
        return true;
    if (std::memcmp(after, PacketStart, sizeof PacketStart) != 0)
        return false;
    if (size - next < packetSize)
        return true; // the next packet is cut off by the end of the file
    return ParseAsfPacket(after, packetSize, nullptr);
}

bool ThreadVideoRepair::AsfDamagedPacketAt(quint64 offset, quint32 packetSize, AsfPacketInfo* info)
{
    AsfPacketCheck check;
    if (ParseAsfPacket(InputStream.span(offset, packetSize), packetSize, nullptr, &check))
        return false;
    // A player takes the payloads before the damage, and skips a fragment
    // that does not fit its media object. A single payload has nothing that
    // shows where it ends.
    if (!check.multiple || check.fittingPayloads == 0)
        return false;
    info->sendTime = check.sendTime;
    info->duration = check.duration;
    info->selfDelimited = false;
    info->payloadFlagsAt = check.payloadFlagsAt;
    info->keptPayloads = check.wholePayloads;
    return true;
}

bool ThreadVideoRepair::RebuildCutAsfPacket(const uchar* p, quint32 present, quint32 packetSize, QByteArray& out,
                                            AsfPayloadRef* cutObject, quint32* cutObjectSize)
{
    if (cutObject)
        *cutObject = AsfPayloadRef{};
    if (!p || present >= packetSize || packetSize > 65535 || present < MinPacketSize)
        return false;
    const uchar ecFlags = p[0];
    if ((ecFlags & 0x80) == 0 || (ecFlags & 0x70) != 0)
        return false;
    quint32 pos = 1 + (ecFlags & 0x0F);
    auto field = [&](int type, quint32& value) {
        const quint32 n = FieldBytes(type);
        if (pos > present || present - pos < n)
            return false;
        value = n == 0 ? 0 : n == 1 ? p[pos] : n == 2 ? ReadLE16(p + pos) : ReadLE32(p + pos);
        pos += n;
        return true;
    };
    if (!FitsWithin(pos, 2, present))
        return false;
    const quint32 ecEnd = pos;
    const uchar lengthFlags = p[pos++];
    const uchar propertyFlags = p[pos++];
    if ((lengthFlags & 0x80) != 0 || ((propertyFlags >> 6) & 3) != 1)
        return false;
    const int lengthType = (lengthFlags >> 5) & 3;
    quint32 length = 0, sequence = 0, padding = 0, sendTime = 0, duration = 0;
    if (!field(lengthType, length) || !field((lengthFlags >> 1) & 3, sequence)
        || !field((lengthFlags >> 3) & 3, padding) || !field(3, sendTime) || !field(2, duration))
        return false;
    // The packet's length is restated as the whole packet, which a BYTE
    // field cannot hold.
    if (lengthType == 1 && packetSize > 255)
        return false;

    // The new header: the padding length as a WORD, to stand for the bytes
    // the end of the file took.
    out.clear();
    out.append(reinterpret_cast<const char*>(p), int(ecEnd));
    out.append(char((lengthFlags & ~0x18) | (2 << 3)));
    out.append(char(propertyFlags));
    auto appendField = [&](int type, quint32 value) {
        for (quint32 i = 0; i < FieldBytes(type); ++i)
            out.append(char(value >> (8 * i)));
    };
    appendField(lengthType, packetSize);
    appendField((lengthFlags >> 1) & 3, sequence);
    const int paddingAt = int(out.size());
    appendField(2, 0);
    appendField(3, sendTime);
    appendField(2, duration);

    const bool multiple = lengthFlags & 1;
    int count = 1, payloadLengthType = 0, countAt = -1;
    uchar payloadFlags = 0;
    if (multiple) {
        if (pos >= present)
            return false;
        payloadFlags = p[pos];
        count = p[pos] & 0x3F;
        payloadLengthType = p[pos] >> 6;
        if (count == 0 || payloadLengthType == 0)
            return false;
        countAt = int(out.size());
        out.append(char(p[pos++]));
    }
    const int replicatedType = propertyFlags & 3;
    const int offsetType = (propertyFlags >> 2) & 3;
    const int objectNumberType = (propertyFlags >> 4) & 3;
    int kept = 0;
    for (int i = 0; i < count && pos < present; ++i) {
        const quint32 start = pos;
        if ((p[pos] & 0x7F) == 0)
            break;
        ++pos;
        quint32 objectNumber = 0, offset = 0, replicated = 0;
        if (!field(objectNumberType, objectNumber) || !field(offsetType, offset) || !field(replicatedType, replicated))
            break;
        if (replicated == 1 || (replicated > 1 && replicated < 8) || replicated > present - pos)
            break;
        const quint32 objectAt = pos;
        const quint32 objectSize = replicated >= 8 ? ReadLE32(p + pos) : 0;
        if (objectSize >= MaxMediaObjectSize)
            break;
        pos += replicated;
        const quint32 lengthAt = pos;
        quint32 payloadLength = 0;
        if (multiple && !field(payloadLengthType, payloadLength))
            break;
        const quint32 dataAt = pos;
        if (dataAt >= present)
            break;
        const bool cut = !multiple || payloadLength > present - dataAt;
        if (cut)
            payloadLength = present - dataAt;
        // A fragment must lie inside its media object; the one the end cuts
        // needs its size, which then ends where the fragment now ends.
        if (replicated < 8 ? cut : !FitsWithin(offset, payloadLength, objectSize))
            break;
        const int headAt = int(out.size());
        out.append(reinterpret_cast<const char*>(p + start), int(dataAt - start));
        if (cut) {
            const int objectOut = headAt + int(objectAt - start);
            const quint32 newSize = offset + payloadLength;
            for (int b = 0; b < 4; ++b)
                out[objectOut + b] = char(newSize >> (8 * b));
            const int lengthOut = headAt + int(lengthAt - start);
            for (quint32 b = 0; b < FieldBytes(payloadLengthType); ++b)
                out[lengthOut + int(b)] = char(payloadLength >> (8 * b));
            if (offset > 0 && cutObject && cutObjectSize) {
                cutObject->stream = uchar(p[start] & 0x7F);
                cutObject->objectNumber = objectNumber;
                cutObject->offset = offset;
                *cutObjectSize = newSize;
            }
        }
        out.append(reinterpret_cast<const char*>(p + dataAt), int(payloadLength));
        pos = dataAt + payloadLength;
        ++kept;
        if (cut)
            break;
    }
    if (kept == 0 || quint64(out.size()) > packetSize)
        return false;
    if (multiple)
        out[countAt] = char((payloadFlags & 0xC0) | kept);
    const quint32 pad = packetSize - quint32(out.size());
    out[paddingAt] = char(pad);
    out[paddingAt + 1] = char(pad >> 8);
    out.append(QByteArray(int(pad), '\0'));
    return true;
}

bool ThreadVideoRepair::AnalyseAsfHeader()
{
    Asf = AsfState{};
    Asf.analysedPath = InputStream.path();
    InputFileSize = FileSize;
    Cursor = 0;
    if (!InputStream.isOpen())
        return false;

    // The file being read: the damaged one, or the sample of an advance repair.
    const quint64 size = InputStream.size();
    // The Header Object's end, once its size has proved itself by the Data
    // Object that starts there; every header object must end within it.
    quint64 headerEnd = 0;
    bool videoDamageLogged = false;

    // The object at Cursor when its size fits the file, the header and the
    // object's own minimum; 0 otherwise (such an object counts as not found).
    auto objectSize = [&](quint64 minimum) -> quint64 {
        const quint64 s = InputStream.le64At(Cursor + 16);
        if (s < minimum || s > MaxHeaderObjectSize || s > size - Cursor)
            return 0;
        if (headerEnd != 0 && Cursor < headerEnd && s > headerEnd - Cursor)
            return 0;
        return s;
    };
    auto store = [&](QByteArray& copy, bool& found, quint64 s) {
        copy.resize(int(s));
        InputStream.readAt(Cursor, copy.data(), size_t(s));
        found = true;
        Cursor += s - 2;
    };

    while (!AbortRequested && Cursor <= size && Cursor < HeaderScanLimit) {
        const uchar* g = InputStream.span(Cursor, 16);
        if (IsGuid(g, HeaderObjectGuid) && headerEnd == 0) {
            const quint64 s = InputStream.le64At(Cursor + 16);
            if (s >= 30 && s <= size - Cursor) {
                Guid next;
                InputStream.readAt(Cursor + s, next.data(), next.size());
                if (next == DataObjectGuid)
                    headerEnd = Cursor + s;
            }
        } else if (IsGuid(g, DataObjectGuid)) {
            TakeAsfDataObject(Cursor);
        } else if (IsGuid(g, FilePropertiesGuid)) {
            const quint64 s = objectSize(FilePropertiesSize);
            const quint32 packetSize = InputStream.le32At(Cursor + FpMaxPacketSize);
            // A packet size no muxer writes makes the whole header unusable.
            if (s != 0 && packetSize >= MinPacketSize && packetSize <= MaxPacketSize) {
                Asf.maxPacketSize = packetSize;
                store(Asf.fileProperties, Asf.filePropertiesFound, s);
            }
        } else if (IsGuid(g, ExtendedContentGuid)) {
            if (const quint64 s = objectSize(26))
                store(Asf.extendedContent, Asf.extendedContentFound, s);
        } else if (IsGuid(g, StreamPropertiesGuid)) {
            Guid type;
            InputStream.readAt(Cursor + 24, type.data(), type.size());
            const bool video = type == VideoMediaGuid && !Asf.videoStreamFound;
            const bool audio = type == AudioMediaGuid && !Asf.audioStreamFound;
            if (video || audio) {
                quint64 s = objectSize(StreamPropertiesMinSize);
                // Its type-specific and error-correction data must lie inside it.
                const quint64 inner = StreamPropertiesMinSize + InputStream.le32At(Cursor + 64)
                                      + InputStream.le32At(Cursor + 68);
                if (s != 0 && inner <= s && video) {
                    // Trusted when its picture description agrees with itself
                    // or its size leads to the next object; otherwise bytes
                    // were inserted into it.
                    const quint64 typeLength = InputStream.le32At(Cursor + 64);
                    const uchar* format = InputStream.span(Cursor + StreamPropertiesMinSize, VideoFormatHead);
                    const bool agrees = VideoFormatAgrees(format, typeLength);
                    if (agrees || IsHeaderChildGuid(InputStream.span(Cursor + s, 16))) {
                        store(Asf.videoStream, Asf.videoStreamFound, s);
                    } else if (const quint64 real = RebuildAsfVideoStream(Cursor, s)) {
                        Asf.videoStreamFound = true;
                        Cursor += real - 2;
                    } else if (!videoDamageLogged) {
                        videoDamageLogged = true;
                        WritePlainLogLine(QStringLiteral("The video stream's description is damaged beyond rebuilding"));
                    }
                } else if (s != 0 && inner <= s) {
                    store(Asf.audioStream, Asf.audioStreamFound, s);
                }
            }
        } else if (IsGuid(g, CodecListGuid)) {
            if (const quint64 s = objectSize(44))
                store(Asf.codecList, Asf.codecListFound, s);
        } else if (IsGuid(g, ContentDescriptionGuid) && !Asf.contentDescriptionFound) {
            if (const quint64 s = objectSize(34))
                store(Asf.contentDescription, Asf.contentDescriptionFound, s);
        }
        if (Asf.dataFound && Asf.filePropertiesFound && Asf.videoStreamFound && Asf.codecListFound) {
            RepairSucceeded = true;
            return true;
        }
        Cursor += 1;
    }
    if (!AbortRequested && !Asf.dataFound && Asf.filePropertiesFound && Asf.videoStreamFound && Asf.codecListFound
        && FindAsfDataObject(Cursor)) {
        RepairSucceeded = true;
        return true;
    }
    return false;
}

void ThreadVideoRepair::TakeAsfDataObject(quint64 at)
{
    const quint64 size = InputStream.size();
    Asf.dataFound = true;
    Asf.dataHeaderTail.resize(26);
    InputStream.readAt(at + 24, Asf.dataHeaderTail.data(), 26);
    const quint64 s = InputStream.le64At(at + 16);
    Asf.dataObjectEnd = s >= DataObjectHeaderSize && s <= size - at ? at + s : 0;
}

bool ThreadVideoRepair::FindAsfDataObject(quint64 from)
{
    const quint64 size = InputStream.size();
    const quint64 to = std::min(size, from + DataSearchLimit);
    const quint32 minimum = ReadLE32(Asf.fileProperties.constData() + FpMinPacketSize);
    qint64 first = -1;
    while (!AbortRequested && from < to) {
        const qint64 at = InputStream.find(DataObjectGuid.data(), DataObjectGuid.size(), from, to);
        if (at < 0)
            break;
        if (first < 0)
            first = at;
        // Junk may hold the GUID by chance: the Data Object is the one whose
        // first packets parse at a packet size the header states.
        TakeAsfDataObject(quint64(at));
        for (const quint32 packetSize : {Asf.maxPacketSize, minimum}) {
            AsfPacketInfo info;
            if (AsfPacketAt(quint64(at) + DataObjectHeaderSize, packetSize, true, &info)) {
                Asf.maxPacketSize = packetSize;
                return true;
            }
        }
        from = quint64(at) + 1;
    }
    if (first < 0)
        return false;
    TakeAsfDataObject(quint64(first));
    return true;
}

quint64 ThreadVideoRepair::RebuildAsfVideoStream(quint64 at, quint64 statedSize)
{
    // The next object lies a few bytes past the stated end; those bytes were
    // inserted somewhere in the picture description. Taking them out at
    // exactly one place must leave a description that agrees with itself.
    const quint64 typeLength = InputStream.le32At(at + 64);
    if (statedSize > MaxRebuiltStreamSize || typeLength < VideoFormatHead)
        return 0;
    quint64 extra = 1;
    while (extra <= MaxInsertedBytes && !IsHeaderChildGuid(InputStream.span(at + statedSize + extra, 16)))
        ++extra;
    if (extra > MaxInsertedBytes)
        return 0;
    // Only a cut inside the part that is checked can make it agree; two cuts
    // that leave that part alike leave the whole object alike.
    uchar window[VideoFormatHead + MaxInsertedBytes];
    InputStream.readAt(at + StreamPropertiesMinSize, window, size_t(VideoFormatHead + extra));
    uchar found[VideoFormatHead];
    qint64 foundCut = -1;
    for (quint64 cut = 0; cut < VideoFormatHead; ++cut) {
        uchar head[VideoFormatHead];
        std::memcpy(head, window, size_t(cut));
        std::memcpy(head + cut, window + cut + extra, size_t(VideoFormatHead - cut));
        if (!VideoFormatAgrees(head, typeLength))
            continue;
        if (foundCut >= 0 && std::memcmp(found, head, sizeof head) != 0)
            return 0; // more than one way to read it
        std::memcpy(found, head, sizeof head);
        foundCut = qint64(cut);
    }
    if (foundCut < 0)
        return 0;
    Asf.videoStream.resize(int(statedSize + extra));
    InputStream.readAt(at, Asf.videoStream.data(), size_t(Asf.videoStream.size()));
    Asf.videoStream.remove(qsizetype(StreamPropertiesMinSize + quint64(foundCut)), qsizetype(extra));
    return statedSize + extra;
}

bool ThreadVideoRepair::RestateCutAsfObject(quint64 firstPacketAt, quint64 packets, quint32 packetSize,
                                            const AsfPayloadRef& object, quint32 objectSize)
{
    // Fragments of one object follow each other in its stream: walking back,
    // the first one of it ends the walk, another object of the stream means
    // the object's start is not in the output. A picture of a high bit rate
    // spans a few dozen packets; the walk is bounded well beyond that.
    constexpr quint64 MaxPacketsBack = 4096;
    std::vector<quint64> sizeFields;
    std::vector<AsfPayloadRef> payloads;
    QByteArray packet(int(packetSize), '\0');
    uchar* p = reinterpret_cast<uchar*>(packet.data());
    for (quint64 back = 0; back < packets && back < MaxPacketsBack && !AbortRequested; ++back) {
        const quint64 at = firstPacketAt + (packets - 1 - back) * quint64(packetSize);
        if (OutputStream.readAt(at, p, packetSize) != packetSize
            || !ParseAsfPacket(p, packetSize, nullptr, nullptr, &payloads))
            return false;
        for (auto it = payloads.rbegin(); it != payloads.rend(); ++it) {
            if (it->stream != object.stream)
                continue;
            if (it->objectNumber != object.objectNumber || it->objectSizeAt == 0 || it->offset >= object.offset)
                return false;
            sizeFields.push_back(at + it->objectSizeAt);
            if (it->offset == 0) {
                for (const quint64 field : sizeFields)
                    if (!OutputStream.patchLE32(field, objectSize))
                        return false;
                return true;
            }
        }
    }
    return false;
}

bool ThreadVideoRepair::WriteAsf(QString repairedFolder)
{
    const QString path = repairedFolder + QLatin1Char('/') + FileName;
    if (!BeginOutput(path)) {
        CloseLog();
        return false;
    }
    MediaWriter& out = OutputStream;

    // The header: as many objects as are really written.
    const quint32 objectCount = 4 + (Asf.extendedContentFound ? 1 : 0) + (Asf.audioStreamFound ? 1 : 0)
                                + (Asf.contentDescriptionFound ? 1 : 0);
    out.write(HeaderObjectGuid.data(), 16);
    out.writeLE64(0);
    out.writeLE32(objectCount);
    out.writeByte(0x01);
    out.writeByte(0x02);
    const quint64 filePropertiesAt = out.pos();
    out.write(Asf.fileProperties);
    out.write(HeaderExtensionGuid.data(), 16);
    out.writeLE64(46);
    out.write(Reserved1Guid.data(), 16);
    out.writeZeros(6);
    if (Asf.extendedContentFound)
        out.write(Asf.extendedContent);
    out.write(Asf.videoStream);
    if (Asf.audioStreamFound)
        out.write(Asf.audioStream);
    out.write(Asf.codecList);
    if (Asf.contentDescriptionFound)
        out.write(Asf.contentDescription);
    const quint64 dataAt = out.pos();
    out.write(DataObjectGuid.data(), 16);
    out.writeLE64(0);
    out.write(Asf.dataHeaderTail);
    const quint64 firstPacketAt = out.pos();

    SetProgressRange(FileSize > 104857599 ? 104857600 : 5000000);

    const quint32 packetSize = Asf.maxPacketSize;
    const quint64 size = InputStream.size();
    const bool sameFile = !Asf.analysedPath.isEmpty() && Asf.analysedPath == InputStream.path();
    quint64 packets = 0;
    AsfPacketInfo last;
    // Packets kept as they are go to the output as runs of the source,
    // copied in the kernel; one changed here is written after them. A run
    // is copied once it is long, so that the progress shown is never far
    // ahead of the bytes written.
    constexpr quint64 LongRun = quint64(4) << 20;
    quint64 runStart = 0, runLength = 0;
    const auto flushRun = [&] {
        CopyRunWhole(InputStream, runStart, runLength, out);
        runLength = 0;
    };
    const auto copyPacket = [&](quint64 at, const AsfPacketInfo& info) {
        ReportProgress(ulong(quint32(at)));
        if (info.keptPayloads > 0) {
            flushRun();
            // The payloads after the first damaged one are left out: what
            // follows in the packet is no payload a player could take.
            QByteArray copy(reinterpret_cast<const char*>(InputStream.span(at, packetSize)), int(packetSize));
            copy[int(info.payloadFlagsAt)] = char((uchar(copy[int(info.payloadFlagsAt)]) & 0xC0) | info.keptPayloads);
            out.write(copy);
        } else {
            if (runLength > 0 && (runStart + runLength != at || runLength >= LongRun))
                flushRun();
            if (runLength == 0)
                runStart = at;
            runLength += packetSize;
        }
        last = info;
        ++packets;
    };
    // A damaged packet right behind one that parsed whole is in the place
    // that one gives: its payloads before the damage are kept.
    quint64 wholeEnd = ~quint64(0);
    Cursor = 0;
    while (Cursor < size && !AbortRequested && packetSize >= MinPacketSize && packetSize <= size) {
        // Where the last packet ended, the next one starts in a file that is
        // not damaged there: what the search would find first.
        const quint64 lastStart = size - packetSize;
        const qint64 at = Cursor <= lastStart && std::memcmp(InputStream.span(Cursor, sizeof PacketStart), PacketStart,
                                                             sizeof PacketStart) == 0
                              ? qint64(Cursor)
                              : InputStream.find(PacketStart, sizeof PacketStart, Cursor, lastStart + 1);
        if (at < 0)
            break;
        Cursor = quint64(at);
        AsfPacketInfo info;
        if (AsfPacketAt(Cursor, packetSize, sameFile, &info)) {
            copyPacket(Cursor, info);
            Cursor += packetSize;
            wholeEnd = Cursor;
            continue;
        }
        if (Cursor == wholeEnd && AsfDamagedPacketAt(Cursor, packetSize, &info))
            copyPacket(Cursor, info);
        wholeEnd = ~quint64(0);
        // Packets may begin inside a damaged one when bytes were lost.
        Cursor += 1;
    }
    // Everything copied so far comes before what is written from here on.
    flushRun();
    // The packet the end of the file cuts, right behind one that parsed
    // whole: a player still takes the payloads it holds, and the part of the
    // one the cut lands in. Not past the end of the file's own Data Object,
    // where a player reads no packets.
    const bool dataEnded = sameFile && Asf.dataObjectEnd != 0 && wholeEnd >= Asf.dataObjectEnd;
    if (!AbortRequested && !dataEnded && wholeEnd < size && size - wholeEnd < packetSize) {
        const quint32 present = quint32(size - wholeEnd);
        QByteArray rebuilt;
        AsfPacketInfo info;
        AsfPayloadRef cutObject;
        quint32 cutObjectSize = 0;
        if (RebuildCutAsfPacket(InputStream.span(wholeEnd, present), present, packetSize, rebuilt, &cutObject,
                                &cutObjectSize)
            && ParseAsfPacket(reinterpret_cast<const uchar*>(rebuilt.constData()), packetSize, &info)
            && (cutObject.stream == 0
                || RestateCutAsfObject(firstPacketAt, packets, packetSize, cutObject, cutObjectSize))) {
            out.write(rebuilt);
            last = info;
            ++packets;
        }
    }
    FlushProgress();

    // The header describes what was written.
    const quint64 dataBytes = packets * packetSize;
    const quint64 sendDuration = (quint64(last.sendTime) + last.duration) * 10000;
    const quint64 preroll = ReadLE64(Asf.fileProperties.constData() + FpPreroll);
    out.patchLE64(16, dataAt);
    out.patchLE64(filePropertiesAt + FpFileSize, dataAt + DataObjectHeaderSize + dataBytes);
    out.patchLE64(filePropertiesAt + FpPacketsCount, packets);
    out.patchLE64(filePropertiesAt + FpPlayDuration, sendDuration + preroll * 10000);
    out.patchLE64(filePropertiesAt + FpSendDuration, sendDuration);
    // Every packet written has this size; a damaged minimum would have the
    // player look for packets of another.
    out.patchLE32(filePropertiesAt + FpMinPacketSize, packetSize);
    out.patchLE32(filePropertiesAt + FpMaxPacketSize, packetSize);
    out.patchLE64(dataAt + 16, DataObjectHeaderSize + dataBytes);
    out.patchLE64(dataAt + 40, packets);

    CloseLog();
    const bool written = out.close();
    if (!written)
        qWarning() << "Writing" << path << "failed";
    return packets > 0 && written;
}

bool ThreadVideoRepair::RepairAsf()
{
    FlushProgress();
    emit ShowProgressBar();
    emit FileNamelabel(FileName);
    bool found = false;
    if (FileSamplePath.isEmpty()) {
        found = AnalyseAsfHeader();
    } else {
        InputStream.close();
        if (SamePath(FileSamplePath, OutputPath())) {
            qWarning() << "The sample cannot be the output file itself:" << FileSamplePath;
        } else if (InputStream.open(FileSamplePath)) {
            found = AnalyseAsfHeader();
            InputStream.close();
        }
    }
    InputStream.open(SourcePath);
    if (!found || !InputStream.isOpen())
        return false;
    return WriteAsf(RepairedFolderPath);
}
