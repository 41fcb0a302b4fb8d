/*
 * Gives the tests whole-file input and output, fixed-width integer packing and unpacking, and a
 * walk over the top-level boxes of a file. readFile returns an empty array when the file cannot be
 * opened. writeFile creates missing parent folders and reports success only when every byte was
 * written. findAtom steps from offset 0, box by box, using each box's own size.
 */
#include "tests/support/Bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bytes {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    putBE(b, 0, v, 4);
    return b;
}

QByteArray le16(quint16 v)
{
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    return QByteArray(b, 2);
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    putLE32(b, 0, v);
    return b;
}

quint32 be32(const QByteArray& b, qsizetype at)
{
    return (quint32(uchar(b[at])) << 24) | (quint32(uchar(b[at + 1])) << 16) | (quint32(uchar(b[at + 2])) << 8)
           | quint32(uchar(b[at + 3]));
}

quint32 le32(const QByteArray& b, qsizetype at)
{
    return quint32(uchar(b[at])) | (quint32(uchar(b[at + 1])) << 8) | (quint32(uchar(b[at + 2])) << 16)
           | (quint32(uchar(b[at + 3])) << 24);
}

// Writes the low byte last, so v = 0x0102 with bytes = 2 gives 01 02. Bytes of v above `bytes` are
// ignored.
void putBE(QByteArray& b, qsizetype at, quint64 v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i, v >>= 8)
        b[at + i] = char(v & 0xFF);
}

void putLE32(QByteArray& b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i, v >>= 8)
        b[at + i] = char(v & 0xFF);
}

void putLE64(QByteArray& b, qsizetype at, quint64 v)
{
    for (int i = 0; i < 8; ++i, v >>= 8)
        b[at + i] = char(v & 0xFF);
}

bool findAtom(const QString& path, const QByteArray& type, quint64* offset, quint64* size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const quint64 total = quint64(f.size());
    quint64 at = 0;
    // Each box opens with a 32-bit big-endian size and a 4-byte type. A size of 1 means a 64-bit
    // size follows at offset 8.
    while (at + 8 <= total) {
        f.seek(qint64(at));
        const QByteArray h = f.read(16);
        quint64 s = be32(h, 0);
        if (s == 1 && h.size() >= 16)
            s = (quint64(be32(h, 8)) << 32) | be32(h, 12);
        if (h.mid(4, 4) == type) {
            *offset = at;
            *size = s;
            return true;
        }
        // A size under 8 could not move past the header, so the walk stops there rather than
        // standing still.
        if (s < 8)
            return false;
        at += s;
    }
    return false;
}

} // namespace bytes
