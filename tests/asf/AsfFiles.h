#pragma once
// Small ASF files and data packets built byte by byte, for the cases that an
// encoder never writes: hostile sizes, odd payload layouts, long durations.
#include <QByteArray>
#include <QtGlobal>

#include "tests/support/Bytes.h"

namespace asftest {

// The stored 16 bytes of a GUID given in its text form.
QByteArray guid(const char* text);

extern const char* const HeaderGuid;
extern const char* const DataGuid;
extern const char* const FilePropertiesGuid;
extern const char* const StreamPropertiesGuid;
extern const char* const HeaderExtensionGuid;
extern const char* const CodecListGuid;
extern const char* const ContentDescriptionGuid;
extern const char* const ExtendedContentGuid;
extern const char* const VideoMediaGuid;
extern const char* const AudioMediaGuid;
extern const char* const SimpleIndexGuid;

// One data packet that begins with two bytes of error-correction data.
struct PacketLayout
{
    quint32 size = 400;
    int packetLengthType = 0;   // 0 none, 1 byte, 2 word, 3 dword
    qint64 packetLength = -1;   // the field's value; -1: the packet size
    int sequenceType = 0;
    int paddingType = 1;
    quint32 padding = 10;
    quint32 sendTime = 1234;
    quint16 duration = 40;
    bool multiple = true;
    int payloadLengthType = 2;  // of multiple payloads
    int payloads = 2;
    uchar stream = 0x81;
    int replicated = 8;         // 1: compressed payloads
    qint64 objectSizeDelta = 0; // media object size = fragment length + delta
    int lastLengthAdjust = 0;   // added to the last payload's length field
    bool badSubPayload = false; // a compressed sub-payload runs past its payload
    uchar ecFlags = 0x82;
    uchar propertyFlags = 0x5d; // byte replicated length, dword offset, byte object and stream numbers
    uchar fill = 0;             // seed of the payload bytes
    uchar lengthFlagsOr = 0;    // bits forced into the length-type flags
};
QByteArray packet(const PacketLayout& layout);

// A whole file: Header Object with the chosen objects, Data Object, packets.
struct FileLayout
{
    quint32 packetSize = 400;
    int packets = 20;
    bool audio = true;
    bool extendedContent = true;
    bool contentDescription = false;
    bool singlePayload = false;
    quint32 firstSendTime = 0;
    quint32 sendStep = 100;
    quint64 preroll = 3000;
    quint64 fillerBeforeData = 0; // an unknown object of this size before the Data Object
    QByteArray trailer;           // bytes after the Data Object
};

struct File
{
    QByteArray bytes;
    int fileProperties = -1; // offsets of the objects in `bytes`
    int videoStream = -1;
    int audioStream = -1;
    int codecList = -1;
    int extendedContent = -1;
    int dataObject = -1;
    int firstPacket = -1;
    int headerSize = 0;
};
File file(const FileLayout& layout);

// A Simple Index Object without entries.
QByteArray simpleIndex();

using bytes::le32;
using bytes::putLE32;
using bytes::putLE64;
quint64 le64(const QByteArray& b, int at);

// Where a GUID's stored form first occurs in `bytes` at or after `from`; -1 if not.
int find(const QByteArray& bytes, const char* guidText, int from = 0);

using bytes::readFile;
using bytes::writeFile;

} // namespace asftest
