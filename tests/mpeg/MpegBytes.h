#pragma once
// Small MPEG program stream and video elementary stream pieces, built byte by
// byte, for tests that need exact layouts.
#include <QByteArray>

namespace mpegbytes {

inline QByteArray code(unsigned char c)
{
    return QByteArray("\x00\x00\x01", 3) + char(c);
}

// MPEG-1 pack header (12 bytes).
inline QByteArray pack1()
{
    return code(0xBA) + QByteArray("\x21\x00\x01\x00\x01\x80\x1B\x91", 8);
}

// MPEG-2 pack header, 14 bytes plus `stuffing` bytes 0xFF.
inline QByteArray pack2(int stuffing)
{
    QByteArray b = code(0xBA) + QByteArray("\x44\x00\x04\x00\x04\x01\x01\x89\xC3", 9);
    b += char(0xF8 | (stuffing & 7));
    b += QByteArray(stuffing, char(0xFF));
    return b;
}

// System header with the given length field and stream entries.
inline QByteArray systemHeader(const QByteArray& entries = QByteArray("\xE0\xE0\xE6\xC0\xC0\x20", 6))
{
    const int length = 6 + entries.size();
    return code(0xBB) + char(length >> 8) + char(length) + QByteArray("\x80\x1B\x91\x04\xE1\xFF", 6) + entries;
}

inline QByteArray pes(unsigned char id, const QByteArray& payload, bool mpeg1 = true)
{
    const QByteArray head = mpeg1 ? QByteArray("\x0F", 1) : QByteArray("\x80\x00\x00", 3);
    const int length = head.size() + payload.size();
    return code(id) + char(length >> 8) + char(length) + head + payload;
}

// 12-byte sequence header, 320x240, 30 frames/s, no matrices.
inline QByteArray sequenceHeader()
{
    return code(0xB3) + QByteArray("\x14\x00\xF0\x15\xFF\xFF\xE0\xA0", 8);
}

inline QByteArray gop()
{
    return code(0xB8) + QByteArray("\x00\x08\x00\x40", 4);
}

// A picture header and a little slice data.
inline QByteArray picture()
{
    return code(0x00) + QByteArray("\x00\x0F\xFF\xF8", 4) + code(0x01) + QByteArray(40, char(0x5A));
}

// The user-data block written before a bare stream's first group of pictures.
inline QByteArray userDataBlock()
{
    return code(0xB2)
           + QByteArray("MPEG stream encoded by UCB Encoder (mpeg_encode) v1.5b on Tue Oct  9 12:23:31 2001")
           + QByteArray("\x0A\x2E\x00", 3);
}

} // namespace mpegbytes
