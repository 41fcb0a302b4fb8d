#pragma once
// Reading, checking and building 192-byte-packet transport streams in tests,
// independently of the engine's own code.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include "tests/support/Bytes.h"

namespace mtstest {

constexpr int PacketSize = 192;

// CRC-32/MPEG-2, bit by bit.
quint32 crc32(const uchar* data, size_t length);

using bytes::readFile;
using bytes::writeFile;

inline const uchar* ts(const QByteArray& data, int packet)
{
    return reinterpret_cast<const uchar*>(data.constData()) + packet * PacketSize + 4;
}
inline quint16 pidOf(const uchar* t) { return quint16(((t[1] & 0x1F) << 8) | t[2]); }
inline bool unitStart(const uchar* t) { return (t[1] & 0x40) != 0; }
inline bool carriesPcr(const uchar* t) { return (t[3] & 0x20) && t[4] >= 1 && (t[5] & 0x10); }
// The 27 MHz clock value of a packet that carries one.
quint64 pcrOf(const uchar* t);

// Empty when every packet is whole, starts on a multiple of 192 with 0x47 at
// +4, and every table section (PAT, PMT, SIT, SDT) in it has a valid CRC;
// otherwise what is wrong.
QString checkLayout(const QByteArray& data);

// A table packet as a camera writes it (PAT, PMT with its clock on 0x1001,
// SIT), with its CRC and the given continuity counter.
QByteArray cameraTable(quint16 pid, int counter);
// The stream of an ffmpeg-made M2TS file laid out as a camera writes it: PAT,
// PMT, SIT and a clock packet first, then the video and audio packets, the
// clock on PID 0x1001 in packets of its own and the tables repeated.
QByteArray cameraLayout(const QByteArray& ffmpegStream);

// The stream without every packet that overlaps one of the byte ranges
// [first, second) (offsets in `data`).
QByteArray withoutPackets(const QByteArray& data, const QList<QPair<qint64, qint64>>& ranges);

} // namespace mtstest
