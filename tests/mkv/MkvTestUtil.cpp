#include "tests/mkv/MkvTestUtil.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstring>

namespace mkvt {

QByteArray id(quint32 v)
{
    QByteArray b;
    for (int shift = 24; shift >= 0; shift -= 8)
        if ((v >> shift) || !b.isEmpty() || shift == 0)
            b += char(uchar(v >> shift));
    return b;
}

QByteArray vint(quint64 value, int length)
{
    if (length == 0) {
        length = 1;
        while (length < 8 && value >= (quint64(1) << (7 * length)) - 1)
            ++length;
    }
    QByteArray b(length, '\0');
    for (int i = 0; i < length; ++i)
        b[length - 1 - i] = char(uchar(value >> (8 * i)));
    b[0] = char(uchar(b[0]) | uchar(0x80 >> (length - 1)));
    return b;
}

QByteArray element(quint32 i, const QByteArray& data, int sizeLength)
{
    return id(i) + vint(quint64(data.size()), sizeLength) + data;
}

QByteArray uintElement(quint32 i, quint64 value)
{
    QByteArray d;
    do {
        d.prepend(char(uchar(value)));
        value >>= 8;
    } while (value);
    return element(i, d);
}

QByteArray floatElement(quint32 i, double value, bool eightBytes)
{
    QByteArray d;
    if (eightBytes) {
        quint64 bits;
        std::memcpy(&bits, &value, 8);
        for (int s = 56; s >= 0; s -= 8)
            d += char(uchar(bits >> s));
    } else {
        const float f = float(value);
        quint32 bits;
        std::memcpy(&bits, &f, 4);
        for (int s = 24; s >= 0; s -= 8)
            d += char(uchar(bits >> s));
    }
    return element(i, d);
}

QByteArray voidElement(int totalSize)
{
    return QByteArray(1, char(0xEC)) + vint(quint64(totalSize - 9), 8) + QByteArray(totalSize - 9, '\0');
}

quint32 crc32(const QByteArray& data)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data) {
        c ^= uchar(ch);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

QByteArray crcElement(const QByteArray& data)
{
    const quint32 c = crc32(data);
    QByteArray b = QByteArray::fromHex("BF84");
    for (int i = 0; i < 4; ++i)
        b += char(uchar(c >> (8 * i)));
    return b;
}

QByteArray ebmlHeader(const QByteArray& docType, int docTypeVersion)
{
    const QByteArray body = uintElement(0x4286, 1) + uintElement(0x42F7, 1) + uintElement(0x42F2, 4)
                            + uintElement(0x42F3, 8) + element(0x4282, docType)
                            + uintElement(0x4287, quint64(docTypeVersion)) + uintElement(0x4285, 2);
    return element(0x1A45DFA3, body);
}

static QByteArray blockBody(int track, qint16 relative, const QByteArray& payload, bool key)
{
    QByteArray b = vint(quint64(track));
    b += char(uchar(quint16(relative) >> 8));
    b += char(uchar(relative));
    b += char(key ? 0x80 : 0x00);
    return b + payload;
}

QByteArray simpleBlock(int track, qint16 relative, const QByteArray& payload, bool key)
{
    return element(0xA3, blockBody(track, relative, payload, key));
}

QByteArray blockGroup(int track, qint16 relative, const QByteArray& payload, quint64 duration)
{
    return element(0xA0, element(0xA1, blockBody(track, relative, payload, false)) + uintElement(0x9B, duration));
}

QByteArray cluster(quint64 timecode, const QByteArray& children, bool crc)
{
    QByteArray data = uintElement(0xE7, timecode) + children;
    if (crc)
        data = crcElement(data) + data;
    return element(0x1F43B675, data, 8);
}

QByteArray makeFile(const FileParts& p)
{
    QByteArray info = uintElement(0x2AD7B1, 1000000) + element(0x4D80, "handmade")
                      + floatElement(0x4489, p.duration, p.durationEightBytes) + element(0x5741, "tests")
                      + p.infoExtra;
    if (p.infoCrc)
        info = crcElement(info) + info;
    const QByteArray video = element(0xE0, uintElement(0xB0, 320) + uintElement(0xBA, 240));
    const QByteArray track = element(0xAE, uintElement(0xD7, 1) + uintElement(0x73C5, 1234) + uintElement(0x83, 1)
                                              + element(0x86, "V_UNCOMPRESSED") + video);
    const QByteArray infoEl = element(0x1549A966, info);
    const QByteArray tracksEl = element(0x1654AE6B, track);
    QByteArray segment;
    if (p.seekHead) {
        const QByteArray s1 = element(0x4DBB, element(0x53AB, id(0x1549A966)) + uintElement(0x53AC, 100));
        const QByteArray s2 = element(0x4DBB, element(0x53AB, id(0x1654AE6B)) + uintElement(0x53AC, 200));
        segment += element(0x114D9B74, s1 + s2);
        segment += voidElement(40);
    }
    segment += infoEl + tracksEl + p.afterTracks;
    for (const QByteArray& c : p.clusters)
        segment += c;
    segment += p.tail;
    return ebmlHeader(p.docType) + element(0x18538067, segment, 8);
}

QList<QByteArray> tenClusters(bool crc, int blockSize)
{
    QList<QByteArray> out;
    for (int c = 0; c < 10; ++c) {
        QByteArray blocks;
        for (int i = 0; i < 25; ++i)
            blocks += simpleBlock(1, qint16(i * 40), QByteArray(blockSize, char('a' + (c + i) % 26)), i == 0);
        out << cluster(quint64(c) * 1000, blocks, crc);
    }
    return out;
}

static bool parseElement(const QByteArray& b, qint64 pos, qint64 to, Element& e)
{
    if (pos >= to || pos >= b.size())
        return false;
    const uchar c = uchar(b[int(pos)]);
    const int idLength = c >= 0x80 ? 1 : c >= 0x40 ? 2 : c >= 0x20 ? 3 : c >= 0x10 ? 4 : 0;
    if (!idLength || pos + idLength >= to)
        return false;
    quint32 i = 0;
    for (int k = 0; k < idLength; ++k)
        i = (i << 8) | uchar(b[int(pos + k)]);
    const qint64 s = pos + idLength;
    const uchar first = uchar(b[int(s)]);
    if (!first)
        return false;
    int len = 1;
    while (!(first & (0x80 >> (len - 1))))
        ++len;
    if (s + len > to)
        return false;
    quint64 value = first & (0xFF >> len);
    for (int k = 1; k < len; ++k)
        value = (value << 8) | uchar(b[int(s + k)]);
    if (qint64(value) > to - (s + len))
        return false;
    e.id = i;
    e.pos = pos;
    e.sizeLength = len;
    e.dataPos = s + len;
    e.size = qint64(value);
    return true;
}

QList<Element> children(const QByteArray& b, qint64 from, qint64 to)
{
    QList<Element> out;
    Element e;
    while (parseElement(b, from, to, e)) {
        out << e;
        from = e.end();
    }
    return out;
}

QList<Element> topLevel(const QByteArray& file)
{
    const QList<Element> top = children(file, 0, file.size());
    const Element segment = find(top, 0x18538067);
    if (!segment.id)
        return {};
    return children(file, segment.dataPos, segment.end());
}

Element find(const QList<Element>& list, quint32 i)
{
    for (const Element& e : list)
        if (e.id == i)
            return e;
    return Element();
}

int count(const QList<Element>& list, quint32 i)
{
    int n = 0;
    for (const Element& e : list)
        n += e.id == i;
    return n;
}

double infoDuration(const QByteArray& file)
{
    const Element info = find(topLevel(file), 0x1549A966);
    if (!info.id)
        return -1;
    const Element d = find(children(file, info.dataPos, info.end()), 0x4489);
    if (d.size == 4) {
        quint32 bits = 0;
        for (int k = 0; k < 4; ++k)
            bits = (bits << 8) | uchar(file[int(d.dataPos + k)]);
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    if (d.size == 8) {
        quint64 bits = 0;
        for (int k = 0; k < 8; ++k)
            bits = (bits << 8) | uchar(file[int(d.dataPos + k)]);
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    return -1;
}

QList<ClusterSpan> clusters(const QByteArray& file)
{
    QList<ClusterSpan> out;
    for (const Element& e : topLevel(file)) {
        if (e.id != 0x1F43B675)
            continue;
        ClusterSpan s;
        s.start = e.pos;
        s.end = e.end();
        s.headerEnd = e.dataPos;
        for (const Element& c : children(file, e.dataPos, e.end())) {
            s.headerEnd = c.end();
            if (c.id == 0xE7)
                break;
        }
        out << s;
    }
    return out;
}

bool mkvinfoAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("mkvinfo")).isEmpty();
}

bool mkvinfoParses(const QString& path, int* clusterCount, QString* messages)
{
    QProcess p;
    p.start(QStringLiteral("mkvinfo"), {QStringLiteral("-v"), QStringLiteral("-v"), path});
    if (!p.waitForFinished(120000)) {
        p.kill();
        return false;
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    int n = 0;
    QStringList notes;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("|+ Cluster")))
            ++n;
        if (line.contains(QLatin1String("(MKVInfo)")) || line.contains(QLatin1String("Error"))
            || line.contains(QLatin1String("Warning")) || line.contains(QLatin1String("CRC")))
            notes << line;
    }
    if (!err.trimmed().isEmpty())
        notes << err.trimmed();
    if (clusterCount)
        *clusterCount = n;
    if (messages)
        *messages = notes.join(QLatin1Char('\n'));
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && notes.isEmpty();
}

QList<Packet> packets(const QString& path)
{
    QList<Packet> out;
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("packet=stream_index,codec_type,pts_time,duration_time,pos,size"),
             QStringLiteral("-of"), QStringLiteral("csv=p=0:nk=0"), QStringLiteral("--"), path});
    if (!p.waitForFinished(120000)) {
        p.kill();
        return out;
    }
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        Packet k;
        for (const QString& field : line.split(QLatin1Char(','))) {
            const QString key = field.section(QLatin1Char('='), 0, 0), value = field.section(QLatin1Char('='), 1);
            if (key == QLatin1String("codec_type")) k.type = value;
            else if (key == QLatin1String("stream_index")) k.stream = value.toInt();
            else if (key == QLatin1String("pts_time")) k.pts = value.toDouble();
            else if (key == QLatin1String("duration_time")) k.duration = value.toDouble();
            else if (key == QLatin1String("pos")) k.pos = value.toLongLong();
            else if (key == QLatin1String("size")) k.size = value.toLongLong();
        }
        out << k;
    }
    return out;
}

double contentDuration(const QList<Packet>& list)
{
    if (list.isEmpty())
        return 0;
    double lo = list.first().pts, hi = lo;
    for (const Packet& k : list) {
        lo = qMin(lo, k.pts);
        hi = qMax(hi, k.pts + k.duration);
    }
    return hi - lo;
}

} // namespace mkvt
