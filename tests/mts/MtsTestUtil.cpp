/*
 * Builds and checks transport-stream test data in which each 188-byte packet fills a PacketSize
 * slot behind a 4-byte prefix, the 192 bytes that checkLayout reports. Table sections are sealed
 * and verified with the same MPEG-2 CRC-32. Packets are padded into slots and then have their
 * section CRC written, and on that basis fixed table packets and clock packets are laid out around
 * the packets copied from an ffmpeg stream. Whole slots can then be cut out to imitate lost data,
 * and checkLayout confirms the slot size, the sync bytes and the table CRCs of the result.
 */
#include "tests/mts/MtsTestUtil.h"

#include <QFile>

namespace mtstest {

// A bitwise, most-significant-bit-first CRC with polynomial 0x04C11DB7, a start value of all ones
// and no final inversion. Run over a whole section including its stored CRC, it gives 0 when the
// section is intact.
quint32 crc32(const uchar* data, size_t length)
{
    quint32 crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        for (int bit = 7; bit >= 0; --bit) {
            const bool in = ((data[i] >> bit) & 1) != 0;
            const bool top = (crc & 0x80000000u) != 0;
            crc <<= 1;
            if (in != top)
                crc ^= 0x04C11DB7u;
        }
    }
    return crc;
}

// Reads the 33-bit base from bytes 6 to 10 and the 9-bit extension from bytes 10 and 11, returning
// base * 300 + extension in 27 MHz ticks: a base of 1 with an extension of 5 gives 305.
quint64 pcrOf(const uchar* t)
{
    const quint64 base = (quint64(t[6]) << 25) | (quint64(t[7]) << 17) | (quint64(t[8]) << 9)
                         | (quint64(t[9]) << 1) | (t[10] >> 7);
    const quint64 ext = (quint64(t[10] & 1) << 8) | t[11];
    return base * 300 + ext;
}

QString checkLayout(const QByteArray& data)
{
    // A trailing partial slot is reported as an error rather than checked.
    if (data.size() % PacketSize != 0)
        return QStringLiteral("size %1 is no multiple of 192").arg(data.size());
    const int n = data.size() / PacketSize;
    for (int i = 0; i < n; ++i) {
        const uchar* t = ts(data, i);
        if (t[0] != 0x47)
            return QStringLiteral("packet %1 has no sync byte").arg(i);
        const quint16 pid = pidOf(t);
        // Only packets of these four PIDs that start a unit and carry a payload without an
        // adaptation field are checked; all other packets pass.
        const bool table = pid == 0x0000 || pid == 0x0100 || pid == 0x001F || pid == 0x0011;
        if (!table || !unitStart(t) || (t[3] & 0x30) != 0x10)
            continue;
        // The section starts after the pointer byte at offset 4, plus the number of bytes that
        // byte names.
        const uchar* section = t + 5 + t[4];
        // The 12-bit section length counts the bytes after its 3-byte head, CRC included, so a
        // section spans 3 + length bytes and must end within the 188-byte packet.
        const int length = ((section[1] & 0x0F) << 8) | section[2];
        if (section + 3 + length > t + 188)
            return QStringLiteral("table of packet %1 does not fit").arg(i);
        if (crc32(section, size_t(3 + length)) != 0)
            return QStringLiteral("table 0x%1 of packet %2 has a bad CRC").arg(section[0], 0, 16).arg(i);
    }
    // An empty string means that every checked table is intact.
    return QString();
}

namespace {

QByteArray packetOf(const QByteArray& tsBytes)
{
    // Four zero bytes stand for the prefix, and the rest of the slot is padded with 0xFF.
    QByteArray p(4, '\0');
    p += tsBytes;
    p += QByteArray(PacketSize - p.size(), char(0xFF));
    return p;
}

QByteArray sealed(QByteArray p)
{
    // Assumes a zero pointer byte, so the section starts at offset 5. The CRC covers all section
    // bytes except its last four and is stored big-endian in those four.
    uchar* t = reinterpret_cast<uchar*>(p.data()) + 4;
    uchar* section = t + 5;
    const int length = ((section[1] & 0x0F) << 8) | section[2];
    const quint32 c = crc32(section, size_t(3 + length - 4));
    uchar* at = section + 3 + length - 4;
    at[0] = uchar(c >> 24); at[1] = uchar(c >> 16); at[2] = uchar(c >> 8); at[3] = uchar(c);
    return p;
}

} // namespace

// Builds one table packet from a fixed template per PID; any PID other than 0x0000 and 0x0100 gets
// the third template.
QByteArray cameraTable(quint16 pid, int counter)
{
    QByteArray t;
    if (pid == 0x0000)
        t = QByteArray::fromHex("4740001000" "00b0110000c100000000e01f0001e100" "00000000");
    else if (pid == 0x0100)
        t = QByteArray::fromHex("4741001000" "02b0390001c10000f001f00c050448444d5688040ffffcfc"
                                "1bf011f00a050848444d56ff1b563f" "81f100f00c050441432d338104042805 00" "00000000");
    else
        t = QByteArray::fromHex("47401f1000" "7ff019ffffc10000f00a6308c0afc8ffffffffff00018000" "00000000");
    // Byte 3 is set to payload only plus the low four bits of the continuity counter, so a counter
    // of 17 writes 1. The CRC is then recomputed.
    t[3] = char(0x10 | (counter & 0x0F));
    return sealed(packetOf(t));
}

QByteArray cameraLayout(const QByteArray& ffmpegStream)
{
    // Each clock packet copies the 4-byte prefix and the six clock bytes of the packet it
    // accompanies, behind a fixed header.
    auto clockPacket = [](const uchar* arrival, const uchar* pcrBytes) {
        QByteArray t = QByteArray::fromHex("47100120b710");
        t += QByteArray(reinterpret_cast<const char*>(pcrBytes), 6);
        QByteArray p = packetOf(t);
        p.replace(0, 4, QByteArray(reinterpret_cast<const char*>(arrival), 4));
        return p;
    };
    const int n = ffmpegStream.size() / PacketSize;
    // The first clock value leads the stream in the fourth packet.
    QByteArray firstPcr(6, '\0');
    // If no 0x1011 packet carries a clock, the leading clock packet keeps six zero bytes.
    for (int i = 0; i < n; ++i) {
        const uchar* t = ts(ffmpegStream, i);
        if (pidOf(t) == 0x1011 && carriesPcr(t)) {
            firstPcr = QByteArray(reinterpret_cast<const char*>(t + 6), 6);
            break;
        }
    }
    QByteArray out;
    int tableCounter = 0;
    // All three tables go first with counter 0, followed by the clock packet with a zero prefix.
    out += cameraTable(0x0000, tableCounter) + cameraTable(0x0100, tableCounter) + cameraTable(0x001F, tableCounter);
    out += clockPacket(reinterpret_cast<const uchar*>("\0\0\0\0"), reinterpret_cast<const uchar*>(firstPcr.constData()));
    int copied = 0;
    for (int i = 0; i < n; ++i) {
        const uchar* t = ts(ffmpegStream, i);
        const quint16 pid = pidOf(t);
        // Only PIDs 0x1011 and 0x1100 are copied, and a clock packet is inserted ahead of each
        // 0x1011 packet that carries a clock.
        if (pid != 0x1011 && pid != 0x1100)
            continue;
        if (pid == 0x1011 && carriesPcr(t))
            out += clockPacket(t - 4, t + 6);
        out += ffmpegStream.mid(i * PacketSize, PacketSize);
        // After every 400 copied packets, the first two tables repeat with the next counter value.
        if (++copied % 400 == 0) {
            ++tableCounter;
            out += cameraTable(0x0000, tableCounter) + cameraTable(0x0100, tableCounter);
        }
    }
    return out;
}

// Drops each whole slot that overlaps any half-open byte range [first, second). Example: the range
// (200, 201) removes slot 1, bytes 192 to 383. A trailing partial slot is dropped too.
QByteArray withoutPackets(const QByteArray& data, const QList<QPair<qint64, qint64>>& ranges)
{
    QByteArray out;
    const int n = data.size() / PacketSize;
    for (int i = 0; i < n; ++i) {
        const qint64 start = qint64(i) * PacketSize, end = start + PacketSize;
        bool touched = false;
        for (const auto& r : ranges)
            touched = touched || (r.first < end && r.second > start);
        if (!touched)
            out += data.mid(int(start), PacketSize);
    }
    return out;
}

} // namespace mtstest
