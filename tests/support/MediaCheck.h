#pragma once
// Judging outputs the way a user's player would: ffprobe opens them, ffmpeg
// decodes them. Pictures are compared by the MD5 of each decoded frame.
#include <QList>
#include <QString>
#include <QStringList>

namespace media {

struct StreamInfo
{
    QString codecType; // "video", "audio", ...
    QString codecName;
    int width = 0;
    int height = 0;
    double duration = -1; // seconds, -1 when not given
};

struct ProbeResult
{
    bool opened = false;       // ffprobe exited 0 and found a format
    QString formatName;
    double duration = -1;      // container duration in seconds, -1 when not given
    QList<StreamInfo> streams;
    QStringList messages;      // what ffprobe printed on its error output
    int count(const QString& codecType) const;
};

ProbeResult probe(const QString& path);

struct DecodeResult
{
    bool ran = false;           // ffmpeg started and finished
    int exitCode = -1;
    QStringList frameHashes;    // one MD5 per decoded frame, in output order
    QStringList errors;         // lines ffmpeg printed at level "error"
    int frames() const { return frameHashes.size(); }
};

// Decodes the first stream of the kind ("v" or "a") and hashes every frame.
DecodeResult decode(const QString& path, const QString& kind = QStringLiteral("v"));

// How many of `repaired`'s frames are pictures of `original` (each original
// frame counted at most as often as it occurs there).
int identicalFrames(const DecodeResult& original, const DecodeResult& repaired);

// The packets of the first stream of the kind ("v" or "a") as the demuxer
// finds them: where they lie in the file, and the MD5 of their bytes there.
struct Packet
{
    qint64 pos = -1;
    qint64 size = 0;
    bool key = false;
    QByteArray md5;
    // The MD5 of the packet as the demuxer hands it to a decoder. Unlike md5
    // it does not depend on how the container lays the packet out: a
    // transport stream spreads one over many packets with headers between,
    // and gives a position for the first of the frames its parser splits off.
    QByteArray data;
    double time = -1; // presentation time in seconds, -1 when not given
};
QList<Packet> packets(const QString& path, const QString& kind);

// How many of `repaired`'s packets are packets of `original`, byte for byte
// and in the original's order (the longest run of matches that keeps it).
// With asDemuxed, the packets are compared as the demuxer hands them over
// (Packet::data) rather than by the file bytes at their positions.
int packetsInOrder(const QList<Packet>& original, const QList<Packet>& repaired, bool asDemuxed = false);

// What an undamaged file holds (its sound and picture packets and its decoded
// pictures), worked out once per path and kept for the test program's run.
struct Reference
{
    QList<Packet> sound, pictures;
    DecodeResult decoded;
};
const Reference& reference(const QString& path);

// True when ffprobe and ffmpeg are installed.
bool toolsAvailable();

} // namespace media

namespace media {

// One line per packet of every stream, as ffmpeg's stream copy sees them:
// stream (video streams first, then sound), dts, pts, duration, size and the
// MD5 of the data.
QStringList packets(const QString& path);

} // namespace media
