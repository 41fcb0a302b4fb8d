#pragma once
// Building small AVI files byte by byte and reading AVI files back: their
// stream headers, their movie chunks and their idx1 index.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "tests/support/Bytes.h"

namespace avi {

struct Chunk
{
    QByteArray code;  // four characters
    QByteArray data;
    qint64 declaredSize = -1; // the size field written, when it differs from data.size()
    bool pad = true;          // pad an odd size with one byte
};

struct Synthetic
{
    bool audio = true;
    bool audioFirst = false;
    QByteArray compression = "ABCD"; // biCompression and handler of the video stream
    quint32 videoFormatSize = 40;    // the strf size written
    quint32 audioFormatSize = 16;
    quint32 audioSampleSize = 1;     // strh sample size of the audio stream
    QByteArray afterHeader;          // bytes between the header list and the movie list
    QList<Chunk> chunks;
    QByteArray trailer;              // bytes after the movie list
};

QByteArray build(const Synthetic& s);
// Bytes of `n` with a recognisable pattern, never containing a chunk code.
QByteArray payload(int n, int seed);
using bytes::le32;

struct IndexEntry
{
    QByteArray code;
    quint32 flags = 0;
    quint32 offset = 0;
    quint32 size = 0;
};

struct MovieChunk
{
    QByteArray code;
    quint64 pos = 0; // of the code, in the file
    quint32 size = 0;
};

struct StreamHeader
{
    QByteArray type;
    QByteArray handler;
    quint32 scale = 0, rate = 0, length = 0, sampleSize = 0;
    quint64 lengthPos = 0;
    QByteArray format;
};

struct Parsed
{
    bool ok = false;          // a RIFF AVI whose lists fit their parents
    QString problem;
    quint32 riffSize = 0;
    quint32 totalFrames = 0;
    quint32 streams = 0;
    quint32 flags = 0;
    QList<StreamHeader> headers;
    quint64 moviPos = 0;      // of the code "movi"
    QList<MovieChunk> movie;
    bool hasIndex = false;
    QList<IndexEntry> index;
    // Index entries that point at a movie chunk of another code or size.
    int badIndexEntries() const;
};

Parsed parse(const QByteArray& file);

// An OpenDML file: RIFF "AVI " then RIFFs "AVIX", each with a movie list that
// ends in one standard index per stream, a super index in each stream list
// pointing at them, an "odml" list, and the first RIFF's idx1. parseOdml
// checks every size, pointer and index entry against the chunks they name.
struct OdmlFile
{
    bool ok = false;
    QString problem;
    QList<QByteArray> riffTypes;
    QList<quint32> riffSizes;
    quint32 avihFrames = 0;  // main header: the first RIFF's pictures
    quint32 dmlhFrames = 0;  // odml header: all pictures
    QList<StreamHeader> headers;
    QList<MovieChunk> movie; // media chunks of every RIFF, in order
    QList<quint32> keyFlags; // per media chunk, from the standard indexes (16 or 0)
    int firstRiffChunks = 0; // media chunks of the first RIFF, as its idx1 lists them
};

OdmlFile parseOdml(const QByteArray& file);
Parsed parseFile(const QString& path);
inline QByteArray readAll(const QString& path) { return bytes::readFile(path); }
inline bool writeAll(const QString& path, const QByteArray& data) { return bytes::writeFile(path, data); }

} // namespace avi
