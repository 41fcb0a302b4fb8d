/*
 * Implements the FLV test kit. `parse` walks a whole file tag by tag and stops at the first
 * structural fault with a message, and `readMetadata` checks an onMetaData payload entry by entry.
 * `Builder` and `onMetaData` write the same layout the readers expect. Every multi-byte field is
 * big-endian: it is read through `be24`/`be32` and written through `putBE`. A tag takes an 11-byte
 * header, its data and a 4-byte trailing size, so 11 and 15 recur throughout, and `Tag::end` gives
 * the next tag's position.
 */
#include "tests/flv/FlvTestKit.h"

#include <QFile>
#include <cstring>

namespace flvkit {

namespace {

// Reads three bytes at `at` without a bounds check, so callers must first make sure `at + 2` lies
// inside `b`. Each byte goes through `uchar` so that a byte above 0x7F does not sign-extend into
// the higher bits.
quint32 be24(const QByteArray& b, qsizetype at)
{
    return (quint32(uchar(b[at])) << 16) | (quint32(uchar(b[at + 1])) << 8) | quint32(uchar(b[at + 2]));
}

quint32 be32(const QByteArray& b, qsizetype at)
{
    return (be24(b, at) << 8) | quint32(uchar(b[at + 3]));
}

// Appends the low `bytes` bytes of `v`, most significant first, and drops any higher bits:
// putBE(out, 0x01020304, 3) appends 02 03 04.
void putBE(QByteArray& out, quint64 v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// AMF0 numbers are IEEE doubles stored big-endian, so the double's bit pattern is copied into an
// integer and written most significant byte first.
void putDouble(QByteArray& out, double d)
{
    quint64 bits;
    std::memcpy(&bits, &d, 8);
    putBE(out, bits, 8);
}

} // namespace

// Only video tags (type 9) with data can be pictures. For codec 7 (AVC) the packet type in the
// second data byte must be 1, and any other codec's non-empty video tag counts as a picture.
bool Tag::isPicture() const
{
    if (type != 9 || dataSize == 0)
        return false;
    if ((firstDataByte & 0x0F) == 7) // AVC: packet type 1 carries pictures
        return dataSize > 1 && secondDataByte == 1;
    return true;
}

Parsed parse(const QByteArray& file)
{
    Parsed p;
    // 13 bytes is the 9-byte header plus the 4-byte first previous-tag size, the least any valid
    // file has.
    if (file.size() < 13 || !file.startsWith("FLV")) {
        p.error = QStringLiteral("no FLV header");
        return p;
    }
    const quint32 headerSize = be32(file, 5);
    if (headerSize != 9 || be32(file, 9) != 0) {
        p.error = QStringLiteral("header size %1, first previous-tag size %2").arg(headerSize).arg(be32(file, 9));
        return p;
    }
    qsizetype at = 13;
    // Each pass needs at least 15 bytes for one tag's header and trailer. The loop succeeds only
    // if the last tag ends exactly at the file's end, since any leftover bytes fail the 15-byte
    // check.
    while (at < file.size()) {
        if (file.size() - at < 15) {
            p.error = QStringLiteral("a partial tag at %1").arg(at);
            return p;
        }
        Tag t;
        t.position = quint64(at);
        t.type = uchar(file[at]);
        t.dataSize = be24(file, at + 1);
        // The fourth timestamp byte is the extension and becomes the top 8 bits: bytes 00 00 28 01
        // give 0x01000028.
        t.timestamp = be24(file, at + 4) | (quint32(uchar(file[at + 7])) << 24);
        // Compares in 64 bits against the bytes left, so a huge declared size fails here instead
        // of letting `be32` read past the array.
        if (quint64(file.size() - at) < 15 + quint64(t.dataSize)) {
            p.error = QStringLiteral("tag at %1 runs past the end").arg(at);
            return p;
        }
        if (t.dataSize > 0)
            t.firstDataByte = uchar(file[at + 11]);
        if (t.dataSize > 1)
            t.secondDataByte = uchar(file[at + 12]);
        // The trailing previous-tag size must equal header plus data, e.g. 411 for a tag with 400
        // data bytes.
        const quint32 trailing = be32(file, at + 11 + t.dataSize);
        if (trailing != t.dataSize + 11) {
            p.error = QStringLiteral("tag at %1: previous-tag size %2, tag size %3").arg(at).arg(trailing).arg(t.dataSize + 11);
            return p;
        }
        p.tags.append(t);
        // A tag at 13 with 400 data bytes ends at 13 + 11 + 400 + 4 = 428, where the next tag must
        // start.
        at = qsizetype(t.end());
    }
    p.ok = true;
    return p;
}

QByteArray tagData(const QByteArray& file, const Tag& tag)
{
    // Skips the 11-byte tag header and returns just the data.
    return file.mid(qsizetype(tag.position + 11), qsizetype(tag.dataSize));
}

Metadata readMetadata(const QByteArray& d)
{
    Metadata m;
    // Byte 0 is the AMF0 string marker 2, and `be24` at 0 checks that marker together with the
    // 2-byte name length 10. Bytes 3–12 must read onMetaData and byte 13 must be the ECMA array
    // marker 8, which leaves the 4-byte count at 14 and the first entry at 18.
    if (d.size() < 18 || d[0] != 2 || be24(d, 0) != 0x02000A || d.mid(3, 10) != "onMetaData" || d[13] != 8) {
        m.error = QStringLiteral("no onMetaData ECMA array");
        return m;
    }
    m.declaredCount = be32(d, 14);
    qsizetype at = 18;
    for (;;) {
        if (d.size() - at < 3) {
            m.error = QStringLiteral("no end of object");
            return m;
        }
        const int length = int((uchar(d[at]) << 8) | uchar(d[at + 1]));
        // A zero key length starts the end of object, which must be marker 9 and must end the data
        // exactly, so trailing bytes are an error.
        if (length == 0) {
            if (d[at + 2] != 9) {
                m.error = QStringLiteral("end marker %1 instead of 9").arg(int(uchar(d[at + 2])));
                return m;
            }
            if (at + 3 != d.size()) {
                m.error = QStringLiteral("%1 bytes after the end of object").arg(d.size() - at - 3);
                return m;
            }
            break;
        }
        // An entry needs the 2-byte length, the key, the type byte and an 8-byte double: a key of
        // 5 letters needs 16 bytes.
        if (d.size() - at < 2 + length + 9) {
            m.error = QStringLiteral("entry runs past the data");
            return m;
        }
        const QString key = QString::fromLatin1(d.mid(at + 2, length));
        // Only type 0 (number) is accepted, so a string value makes the whole read fail and names
        // the key.
        if (d[at + 2 + length] != 0) {
            m.error = QStringLiteral("%1 is not a number").arg(key);
            return m;
        }
        quint64 bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = (bits << 8) | uchar(d[at + 3 + length + i]);
        double v;
        std::memcpy(&v, &bits, 8);
        m.keys.append(key);
        m.numbers.insert(key, v);
        at += 2 + length + 9;
    }
    m.ok = true;
    return m;
}

Builder::Builder(bool withHeader)
{
    // Writes "FLV", version 1, flags 5, a header size of 9 and a first previous-tag size of 0,
    // exactly what `parse` demands. Without the header the caller can assemble a file from raw
    // pieces.
    if (withHeader) {
        bytes_.append("FLV\x01\x05", 5);
        putBE(bytes_, 9, 4);
        putBE(bytes_, 0, 4);
    }
}

quint64 Builder::tag(uchar type, quint32 timestamp, const QByteArray& data)
{
    // The returned position is where the tag header starts, taken before anything is appended.
    const quint64 at = size();
    bytes_.append(char(type));
    putBE(bytes_, quint64(data.size()), 3);
    // Splits the timestamp as `parse` reads it: low 24 bits first, then the top byte as the
    // extension. The stream id written next is always 0.
    putBE(bytes_, timestamp & 0xFFFFFF, 3);
    bytes_.append(char(timestamp >> 24));
    putBE(bytes_, 0, 3);
    bytes_.append(data);
    putBE(bytes_, quint64(data.size()) + 11, 4);
    return at;
}

quint64 Builder::video(quint32 timestamp, uchar firstByte, int dataSize)
{
    // The first data byte carries frame type and codec. With `dataSize` 0 the tag stays empty, and
    // `isPicture` treats an empty tag as no picture.
    QByteArray d = filler(dataSize);
    if (dataSize > 0)
        d[0] = char(firstByte);
    return tag(9, timestamp, d);
}

quint64 Builder::audio(quint32 timestamp, int dataSize)
{
    QByteArray d = filler(dataSize);
    if (dataSize > 0)
        d[0] = char(0x2F); // MP3, 44 kHz, 16 bit, stereo
    return tag(8, timestamp, d);
}

void Builder::padTo(quint64 target, quint32 timestamp)
{
    // The one padding audio tag has data size target − size − 15. For example, a size of 3015
    // padded to 20000 gives 16970 data bytes. The assert keeps at least one data byte so that
    // `audio` can set its format byte.
    Q_ASSERT(target >= size() + 16);
    audio(timestamp, int(target - size() - 15));
}

QByteArray filler(int size)
{
    // Fills with the single byte value 0x55.
    return QByteArray(size, char(0x55));
}

QByteArray onMetaData(const QList<QPair<QString, double>>& numbers, const QStringList& stringKeys)
{
    QByteArray d;
    d.append(char(2));
    putBE(d, 10, 2);
    d.append("onMetaData");
    d.append(char(8));
    // The declared count covers both number and string entries, in that order.
    putBE(d, quint64(numbers.size() + stringKeys.size()), 4);
    for (const auto& e : numbers) {
        putBE(d, quint64(e.first.size()), 2);
        d.append(e.first.toLatin1());
        d.append(char(0));
        putDouble(d, e.second);
    }
    for (const QString& k : stringKeys) {
        putBE(d, quint64(k.size()), 2);
        d.append(k.toLatin1());
        // Each string value is AMF type 2 with the fixed 3-character text abc, which
        // `readMetadata` refuses as not a number.
        d.append(char(2));
        putBE(d, 3, 2);
        d.append("abc");
    }
    // The zero key length and marker 9 close the object. Key lengths come from the QString size
    // and are written as Latin-1, so keys must be Latin-1.
    d.append("\x00\x00\x09", 3);
    return d;
}

} // namespace flvkit
