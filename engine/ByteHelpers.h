/*
 * Reads and writes fixed-width integers in a given byte order through raw pointers, building each
 * value one byte at a time so that neither the host's byte order nor the pointer's alignment
 * matters. The 64-bit forms are made of two 32-bit halves, and each Append form fills a small
 * stack buffer and appends it to the array. The writers do not test for null, so callers must give
 * room for the full width.
 */
#pragma once
// Byte-order helpers shared by every container handler. Each returns 0 for a
// null pointer.
#include <QByteArray>
#include <QtGlobal>

// Whether `length` bytes from `offset` lie inside `size` bytes. Written so that
// no sum can wrap: offsets and lengths come from damaged files.
constexpr bool FitsWithin(quint64 offset, quint64 length, quint64 size)
{
    // The offset test comes first so the subtraction cannot wrap; for offset 10, length 5 and size
    // 12, 5 is more than the 2 bytes left, so the result is false.
    return offset <= size && length <= size - offset;
}

inline quint32 ReadBE32(const void* p)
{
    if (!p) return 0;
    const uchar* b = static_cast<const uchar*>(p);
    // The first byte is the most significant: bytes 12 34 56 78 give 0x12345678.
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

inline quint32 ReadLE32(const void* p)
{
    if (!p) return 0;
    const uchar* b = static_cast<const uchar*>(p);
    // The same bytes 12 34 56 78 give 0x78563412.
    return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
}

inline quint64 ReadBE64(const void* p)
{
    if (!p) return 0;
    const uchar* b = static_cast<const uchar*>(p);
    // The high half comes from the first four bytes.
    return (quint64(ReadBE32(b)) << 32) | ReadBE32(b + 4);
}

inline quint64 ReadLE64(const void* p)
{
    if (!p) return 0;
    const uchar* b = static_cast<const uchar*>(p);
    // The low half comes from the first four bytes.
    return quint64(ReadLE32(b)) | (quint64(ReadLE32(b + 4)) << 32);
}

inline quint32 ReadBE24(const void* p)
{
    if (!p) return 0;
    const uchar* b = static_cast<const uchar*>(p);
    return (quint32(b[0]) << 16) | (quint32(b[1]) << 8) | quint32(b[2]);
}

inline quint16 ReadBE16(const void* p)
{
    if (!p) return 0;
    const uchar* b = static_cast<const uchar*>(p);
    // Each byte is promoted to int before the shift, so no bits are lost before the cast.
    return quint16((b[0] << 8) | b[1]);
}

inline quint16 ReadLE16(const void* p)
{
    if (!p) return 0;
    const uchar* b = static_cast<const uchar*>(p);
    return quint16(b[0] | (b[1] << 8));
}

inline void WriteBE32(void* p, quint32 v)
{
    uchar* b = static_cast<uchar*>(p);
    b[0] = uchar(v >> 24); b[1] = uchar(v >> 16); b[2] = uchar(v >> 8); b[3] = uchar(v);
}

// The low 24 bits of `v`.
inline void WriteBE24(void* p, quint32 v)
{
    uchar* b = static_cast<uchar*>(p);
    b[0] = uchar(v >> 16); b[1] = uchar(v >> 8); b[2] = uchar(v);
}

inline void WriteLE32(void* p, quint32 v)
{
    uchar* b = static_cast<uchar*>(p);
    b[0] = uchar(v); b[1] = uchar(v >> 8); b[2] = uchar(v >> 16); b[3] = uchar(v >> 24);
}

inline void WriteBE64(void* p, quint64 v)
{
    WriteBE32(p, quint32(v >> 32));
    // The high half goes first, to p.
    WriteBE32(static_cast<uchar*>(p) + 4, quint32(v));
}

inline void WriteLE64(void* p, quint64 v)
{
    WriteLE32(p, quint32(v));
    // The low half goes first, to p.
    WriteLE32(static_cast<uchar*>(p) + 4, quint32(v >> 32));
}

inline void WriteBE16(void* p, quint16 v)
{
    uchar* b = static_cast<uchar*>(p);
    b[0] = uchar(v >> 8); b[1] = uchar(v);
}

inline void WriteLE16(void* p, quint16 v)
{
    uchar* b = static_cast<uchar*>(p);
    b[0] = uchar(v); b[1] = uchar(v >> 8);
}

inline void AppendBE16(QByteArray& out, quint16 v)
{
    char b[2];
    WriteBE16(b, v);
    // The array grows by exactly two bytes.
    out.append(b, 2);
}

inline void AppendBE24(QByteArray& out, quint32 v)
{
    char b[3];
    WriteBE24(b, v);
    out.append(b, 3);
}

inline void AppendBE32(QByteArray& out, quint32 v)
{
    char b[4];
    WriteBE32(b, v);
    out.append(b, 4);
}

inline void AppendBE64(QByteArray& out, quint64 v)
{
    char b[8];
    WriteBE64(b, v);
    out.append(b, 8);
}
