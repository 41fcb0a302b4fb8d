#include "tests/asf/AsfFiles.h"

#include <QFile>
#include <QUuid>
#include <algorithm>

namespace asftest {

const char* const HeaderGuid = "75B22630-668E-11CF-A6D9-00AA0062CE6C";
const char* const DataGuid = "75B22636-668E-11CF-A6D9-00AA0062CE6C";
const char* const FilePropertiesGuid = "8CABDCA1-A947-11CF-8EE4-00C00C205365";
const char* const StreamPropertiesGuid = "B7DC0791-A9B7-11CF-8EE6-00C00C205365";
const char* const HeaderExtensionGuid = "5FBF03B5-A92E-11CF-8EE3-00C00C205365";
const char* const CodecListGuid = "86D15240-311D-11D0-A3A4-00A0C90348F6";
const char* const ContentDescriptionGuid = "75B22633-668E-11CF-A6D9-00AA0062CE6C";
const char* const ExtendedContentGuid = "D2D0A440-E307-11D2-97F0-00A0C95EA850";
const char* const VideoMediaGuid = "BC19EFC0-5B4D-11CF-A8FD-00805F5C442B";
const char* const AudioMediaGuid = "F8699E40-5B4D-11CF-A8FD-00805F5C442B";
const char* const SimpleIndexGuid = "33000890-E5B1-11CF-89F4-00A0C90349CB";
static const char* const PaddingGuid = "1806D474-CADF-4509-A4BA-9AABCB96AAE8";

QByteArray guid(const char* text)
{
    // The text form is big-endian throughout; the stored form is not.
    QByteArray b = QUuid(QString::fromLatin1(text)).toRfc4122();
    std::reverse(b.begin(), b.begin() + 4);
    std::reverse(b.begin() + 4, b.begin() + 6);
    std::reverse(b.begin() + 6, b.begin() + 8);
    return b;
}

quint64 le64(const QByteArray& b, int at)
{
    return quint64(le32(b, at)) | (quint64(le32(b, at + 4)) << 32);
}

static void appendLE(QByteArray& b, quint64 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.append(char(v >> (8 * i)));
}

static int fieldBytes(int type)
{
    return type == 3 ? 4 : type;
}

QByteArray packet(const PacketLayout& s)
{
    QByteArray b;
    b.append(char(s.ecFlags));
    b.append(2, '\0');
    b.append(char((s.multiple ? 1 : 0) | (s.sequenceType << 1) | (s.paddingType << 3) | (s.packetLengthType << 5) | s.lengthFlagsOr));
    b.append(char(s.propertyFlags));
    const quint64 length = s.packetLength < 0 ? s.size : quint64(s.packetLength);
    appendLE(b, length, fieldBytes(s.packetLengthType));
    appendLE(b, 0, fieldBytes(s.sequenceType));
    appendLE(b, s.padding, fieldBytes(s.paddingType));
    appendLE(b, s.sendTime, 4);
    appendLE(b, s.duration, 2);
    const int end = int(std::min<quint64>(length, s.size)) - int(s.padding);
    const int count = s.multiple ? s.payloads : 1;
    if (s.multiple)
        b.append(char((s.payloadLengthType << 6) | (s.payloads & 0x3F)));
    const int header = 1 + 1 + 4 + 1 + s.replicated + (s.multiple ? fieldBytes(s.payloadLengthType) : 0);
    const int data = std::max(0, end - int(b.size()) - count * header);
    int fill = s.fill;
    for (int i = 0; i < count; ++i) {
        const int len = i + 1 < count ? data / count : data - (count - 1) * (data / count);
        b.append(char(i % 2 == 0 ? s.stream : 0x02));
        b.append(char(i + 1));
        appendLE(b, s.replicated == 1 ? s.sendTime : 0, 4);
        b.append(char(s.replicated));
        if (s.replicated >= 8) {
            appendLE(b, quint64(qint64(len) + s.objectSizeDelta), 4);
            appendLE(b, s.sendTime, 4);
            b.append(s.replicated - 8, '\0');
        } else {
            b.append(s.replicated, '\x01');
        }
        if (s.multiple)
            appendLE(b, quint64(len + (i + 1 == count ? s.lastLengthAdjust : 0)), fieldBytes(s.payloadLengthType));
        if (s.replicated == 1) {
            int left = len, lastSize = -1;
            while (left > 0) {
                const int sub = std::min(200, left - 1);
                lastSize = b.size();
                b.append(char(sub));
                for (int k = 0; k < sub; ++k)
                    b.append(char(1 + (fill++ * 7) % 251));
                left -= 1 + sub;
            }
            if (s.badSubPayload && lastSize >= 0)
                b[lastSize] = char(uchar(b[lastSize]) + 1);
        } else {
            for (int k = 0; k < len; ++k)
                b.append(char(1 + (fill++ * 7) % 251));
        }
    }
    if (b.size() < int(s.size))
        b.append(int(s.size) - b.size(), '\0');
    b.truncate(int(s.size));
    return b;
}

static QByteArray object(const char* guidText, const QByteArray& body)
{
    QByteArray o = guid(guidText);
    appendLE(o, quint64(24 + body.size()), 8);
    return o + body;
}

static QByteArray streamProperties(const char* type, int number)
{
    QByteArray body = guid(type);
    body.append(16, '\0'); // error correction type
    appendLE(body, 0, 8);  // time offset
    appendLE(body, 0, 4);  // type-specific data length
    appendLE(body, 0, 4);  // error correction data length
    appendLE(body, quint64(number), 2);
    appendLE(body, 0, 4);
    return object(StreamPropertiesGuid, body);
}

QByteArray simpleIndex()
{
    QByteArray body(16, '\x33');
    appendLE(body, 10000000, 8);
    appendLE(body, 1, 4);
    appendLE(body, 0, 4);
    return object(SimpleIndexGuid, body);
}

File file(const FileLayout& layout)
{
    File f;
    QByteArray objects;
    int count = 0;
    auto add = [&](const QByteArray& o, int* at) {
        if (at)
            *at = 30 + objects.size();
        objects += o;
        ++count;
    };
    QByteArray fp(16, '\x11');
    appendLE(fp, 0, 8);  // file size, set below
    appendLE(fp, 0, 8);  // creation date
    appendLE(fp, quint64(layout.packets), 8);
    const quint64 send = (quint64(layout.firstSendTime) + quint64(layout.packets) * layout.sendStep) * 10000;
    appendLE(fp, send + layout.preroll * 10000, 8);
    appendLE(fp, send, 8);
    appendLE(fp, layout.preroll, 8);
    appendLE(fp, 2, 4);
    appendLE(fp, layout.packetSize, 4);
    appendLE(fp, layout.packetSize, 4);
    appendLE(fp, 1000000, 4);
    add(object(FilePropertiesGuid, fp), &f.fileProperties);
    if (layout.extendedContent)
        add(object(ExtendedContentGuid, QByteArray(2, '\0')), &f.extendedContent);
    add(streamProperties(VideoMediaGuid, 1), &f.videoStream);
    if (layout.audio)
        add(streamProperties(AudioMediaGuid, 2), &f.audioStream);
    add(object(CodecListGuid, QByteArray(20, '\0')), &f.codecList);
    if (layout.contentDescription)
        add(object(ContentDescriptionGuid, QByteArray(10, '\0')), nullptr);
    if (layout.fillerBeforeData >= 24)
        add(object(PaddingGuid, QByteArray(int(layout.fillerBeforeData - 24), '\0')), nullptr);

    QByteArray header = guid(HeaderGuid);
    appendLE(header, quint64(30 + objects.size()), 8);
    appendLE(header, quint64(count), 4);
    header.append('\x01');
    header.append('\x02');
    f.bytes = header + objects;
    f.headerSize = f.bytes.size();
    f.dataObject = f.bytes.size();
    QByteArray data = guid(DataGuid);
    appendLE(data, 50 + quint64(layout.packets) * layout.packetSize, 8);
    data.append(16, '\x11');
    appendLE(data, quint64(layout.packets), 8);
    data.append('\x01');
    data.append('\x01');
    f.bytes += data;
    f.firstPacket = f.bytes.size();
    for (int i = 0; i < layout.packets; ++i) {
        PacketLayout p;
        p.size = layout.packetSize;
        p.multiple = !layout.singlePayload;
        p.sendTime = layout.firstSendTime + quint32(i) * layout.sendStep;
        p.duration = quint16(layout.sendStep);
        p.fill = uchar(i);
        f.bytes += packet(p);
    }
    f.bytes += layout.trailer;
    putLE64(f.bytes, f.fileProperties + 40, quint64(f.bytes.size()));
    return f;
}

int find(const QByteArray& bytes, const char* guidText, int from)
{
    return int(bytes.indexOf(guid(guidText), from));
}

} // namespace asftest
