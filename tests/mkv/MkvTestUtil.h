#pragma once
// Matroska test helpers: a small EBML writer for hand-made files, a reader of
// outputs, and the judges that only Matroska needs (mkvinfo, packet times).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "tests/support/Bytes.h"

namespace mkvt {

// ---- writing
QByteArray id(quint32 id);                          // 1 to 4 bytes, as the value's magnitude gives
QByteArray vint(quint64 value, int length = 0);     // 0: the shortest form
QByteArray element(quint32 id, const QByteArray& data, int sizeLength = 0);
QByteArray uintElement(quint32 id, quint64 value);
QByteArray floatElement(quint32 id, double value, bool eightBytes);
QByteArray voidElement(int totalSize);              // at least 9 bytes
quint32 crc32(const QByteArray& data);
// A CRC-32 element over `data`, placed first in its parent.
QByteArray crcElement(const QByteArray& data);

QByteArray ebmlHeader(const QByteArray& docType, int docTypeVersion = 2);
QByteArray simpleBlock(int track, qint16 relative, const QByteArray& payload, bool key = true);
QByteArray blockGroup(int track, qint16 relative, const QByteArray& payload, quint64 duration);
// A cluster holding a Timecode and the given children, with an optional leading CRC-32.
QByteArray cluster(quint64 timecode, const QByteArray& children, bool crc = false);

struct FileParts
{
    QByteArray docType = "matroska";
    bool seekHead = true;       // lists Info and Tracks (their IDs after 53 AB 84)
    bool durationEightBytes = true;
    double duration = 12345;
    bool infoCrc = false;
    QByteArray infoExtra;       // more Info children after the Duration
    QList<QByteArray> clusters; // whole cluster elements
    QByteArray afterTracks;     // e.g. a Void to pad the file
    QByteArray tail;            // after the clusters (Cues, Tags, ...)
};
QByteArray makeFile(const FileParts& parts);
// Ten clusters of one second each, 25 blocks of 40 ms (a block of `blockSize` bytes each).
QList<QByteArray> tenClusters(bool crc = false, int blockSize = 100);

using bytes::readFile;
using bytes::writeFile;

// ---- reading
struct Element
{
    quint32 id = 0;
    qint64 pos = 0;
    qint64 dataPos = 0;
    qint64 size = 0;
    int sizeLength = 0;
    qint64 end() const { return dataPos + size; }
};
// The elements one after another in [from, to); stops at the first that does
// not parse or does not fit.
QList<Element> children(const QByteArray& b, qint64 from, qint64 to);
QList<Element> topLevel(const QByteArray& file);      // inside the Segment
Element find(const QList<Element>& list, quint32 id); // id 0 when absent
int count(const QList<Element>& list, quint32 id);
double infoDuration(const QByteArray& file);          // -1 when none

// Cluster starts and the end of each cluster's header (through its Timecode).
struct ClusterSpan { qint64 start = 0; qint64 headerEnd = 0; qint64 end = 0; };
QList<ClusterSpan> clusters(const QByteArray& file);

// ---- judging
// mkvinfo -v -v: true when it exits 0 without warnings or errors; `clusters`
// gets the number of clusters it listed.
bool mkvinfoParses(const QString& path, int* clusters = nullptr, QString* messages = nullptr);
bool mkvinfoAvailable();

struct Packet { int stream = 0; QString type; double pts = 0; double duration = 0; qint64 pos = -1; qint64 size = 0; };
QList<Packet> packets(const QString& path);
// The span of the packets' times: the largest pts + duration minus the smallest pts.
double contentDuration(const QList<Packet>& list);

} // namespace mkvt
