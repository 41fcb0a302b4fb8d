#pragma once
// Reproducible damage to media files, as failing cards, cut-off recordings and
// broken transfers leave them. All random choices come from the given seed.
#include <QString>
#include <QtGlobal>

namespace damage {

bool truncateTo(const QString& path, quint64 size);
// Truncates to a fraction (0..1) of the current size.
bool truncateFraction(const QString& path, double fraction);
bool zeroRange(const QString& path, quint64 offset, quint64 length);
// Overwrites a range with seeded random bytes.
bool randomRange(const QString& path, quint64 offset, quint64 length, quint32 seed);
// Inserts `count` seeded random bytes at `offset` (the rest moves back).
bool insertBytes(const QString& path, quint64 offset, quint64 count, quint32 seed);
// Removes `length` bytes at `offset` (the rest moves forward).
bool cutRange(const QString& path, quint64 offset, quint64 length);
// Flips `count` seeded random bytes within [offset, offset + length).
bool flipBytes(const QString& path, quint64 offset, quint64 length, int count, quint32 seed);
// Writes a file of `size` seeded random bytes.
bool writeRandomFile(const QString& path, quint64 size, quint32 seed);

quint64 fileSize(const QString& path);

} // namespace damage
