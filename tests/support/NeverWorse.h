#pragma once
// What a user keeps: a repair must give back at least what the damaged file
// itself plays, over the whole recording. The figures are counted against the
// undamaged file: its pictures decoded and matched by their MD5, its sound
// frames matched byte for byte in order (PCM sound: its decoded bytes, in
// runs, since a rebuilt file may cut its chunks elsewhere).
#include <QString>
#include <QtGlobal>

namespace neverworse {

// Damage inside the media data (a QuickTime/MP4 file's "mdat", an AVI
// file's "movi", any other family's whole file).
enum class Damage {
    RandomBlocks,  // three 4 KiB blocks of random bytes at 40, 50 and 60%
    InsertedBytes, // 100 KiB of random bytes inserted in the middle
    ZeroedRanges,  // eight zeroed 32 KiB ranges, from the start on, 1/8 apart
    CutEnd,        // the recording stops: the file ends at 70% of its media data
};
QString name(Damage d);

// Damages `path` in place; the same seed gives the same bytes.
bool apply(const QString& path, Damage d, quint32 seed = 24);

struct Figures
{
    int pictures = 0;      // decoded pictures identical to the undamaged file's
    int decoded = 0;       // pictures decoded at all
    qint64 sound = 0;      // sound frames (PCM: bytes) identical to the undamaged file's
    bool soundInBytes = false;
    QString text() const;
};

// The figures of `path` against the undamaged `original`.
Figures measure(const QString& original, const QString& path);

// PCM helpers: the decoded sound as 16-bit samples, and the bytes of `out`
// found in `orig` in order (runs of 64 bytes or more).
QByteArray pcmBytes(const QString& path);
quint64 pcmMatched(const QByteArray& orig, const QByteArray& out);

} // namespace neverworse

// One row: copies the fixture, damages it, measures what the damaged file
// plays, repairs it (with `sample` in advance repair when given) and requires
// an output reported "Completed" that plays at least as much, pictures and
// sound; where no picture of the recording survives intact, failure is allowed
// and "Completed" needs a picture. Uses the Qt Test macros: call it from a
// test function only.
void CheckNeverWorse(const QString& fixture, neverworse::Damage damage, const QString& folder,
                     const QString& sample = QString());
