#pragma once
// Whole files as bytes, numbers in and out of byte arrays, and the search for
// top-level QuickTime atoms that the tests share.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace bytes {

// The whole file; empty when it cannot be read.
QByteArray readFile(const QString& path);
// Writes the whole file, making its folder first.
bool writeFile(const QString& path, const QByteArray& bytes);

// Numbers as the containers store them.
QByteArray be32(quint32 v);
QByteArray le16(quint16 v);
QByteArray le32(quint32 v);
quint32 be32(const QByteArray& b, qsizetype at);
quint32 le32(const QByteArray& b, qsizetype at);
// Overwrites `bytes` bytes at `at` with `v`, most significant first.
void putBE(QByteArray& b, qsizetype at, quint64 v, int bytes);
void putLE32(QByteArray& b, qsizetype at, quint32 v);
void putLE64(QByteArray& b, qsizetype at, quint64 v);

// The offset and size of the first top-level atom of `type` (64-bit sizes
// too); false when the walk does not reach one.
bool findAtom(const QString& path, const QByteArray& type, quint64* offset, quint64* size);
inline bool findMoov(const QString& path, quint64* offset, quint64* size)
{
    return findAtom(path, QByteArrayLiteral("moov"), offset, size);
}

} // namespace bytes
