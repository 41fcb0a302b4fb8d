#pragma once
// FLV helpers of the FLV tests: a builder for small hand-made files, and a
// strict reader that checks a rebuilt file's structure and its onMetaData tag.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "tests/support/Bytes.h"

namespace flvkit {

struct Tag
{
    quint64 position = 0;
    uchar type = 0;
    quint32 dataSize = 0;
    quint32 timestamp = 0; // with the extension byte
    uchar firstDataByte = 0;
    uchar secondDataByte = 0;
    quint64 end() const { return position + 11 + dataSize + 4; } // past the trailing size field
    // A picture: a video tag that is neither an AVC sequence header nor an end of sequence.
    bool isPicture() const;
};

struct Parsed
{
    bool ok = false;
    QString error;
    QList<Tag> tags;
};

// Reads a whole FLV file: the header, the first previous-tag size 0 and every
// tag, each closed by a previous-tag size equal to its own size, up to the
// exact end of the file.
Parsed parse(const QByteArray& file);

struct Metadata
{
    bool ok = false;
    QString error;
    quint32 declaredCount = 0;
    QStringList keys;                // in file order
    QMap<QString, double> numbers;   // every value is a number in a rebuilt file
};

// Reads an onMetaData script tag's data: the name, an ECMA array of number
// entries and the three-byte end of object, which must end the data exactly.
Metadata readMetadata(const QByteArray& scriptData);

// The data of tag `tag` of `file`.
QByteArray tagData(const QByteArray& file, const Tag& tag);

// Builds FLV files tag by tag.
class Builder
{
public:
    explicit Builder(bool withHeader = true);
    // Appends a tag with its trailing size field; returns its position.
    quint64 tag(uchar type, quint32 timestamp, const QByteArray& data);
    quint64 video(quint32 timestamp, uchar firstByte, int dataSize);
    quint64 audio(quint32 timestamp, int dataSize);
    void raw(const QByteArray& bytes) { bytes_.append(bytes); }
    // Pads with one audio tag (or grows the last one) so that the file has exactly `size` bytes.
    void padTo(quint64 size, quint32 timestamp);
    const QByteArray& bytes() const { return bytes_; }
    quint64 size() const { return quint64(bytes_.size()); }

private:
    QByteArray bytes_;
};

// Data bytes that never look like a tag start or an AMF key.
QByteArray filler(int size);

// An AMF0 onMetaData script tag's data with the given entries; each value is
// a number unless listed in `strings`.
QByteArray onMetaData(const QList<QPair<QString, double>>& numbers, const QStringList& stringKeys = {});

using bytes::readFile;
using bytes::writeFile;

} // namespace flvkit
