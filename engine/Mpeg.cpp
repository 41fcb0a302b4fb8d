// MPEG program stream repair: a damaged program stream gets a sound start (its
// first intact pack header, a system header and a sequence header before its
// first group of pictures) followed by its own packets, unchanged; a bare MPEG
// video stream gets a sequence header in front of its first group of pictures.
#include "engine/ThreadVideoRepair.h"

#include "engine/ByteHelpers.h"

#include <QDebug>
#include <algorithm>
#include <cstring>

namespace {

constexpr uchar PackCode = 0xBA;
constexpr uchar SystemHeaderCode = 0xBB;
constexpr uchar SequenceHeaderCode = 0xB3;
constexpr uchar GopCode = 0xB8;
constexpr uchar UserDataCode = 0xB2;
constexpr uchar ExtensionCode = 0xB5;
constexpr uchar VideoStreamId = 0xE0;
constexpr uchar AudioStreamId = 0xC0;

// Extension and user-data units kept after a sequence header, in all.
constexpr size_t MaxSequenceTail = 2048;

// First position p, from <= p < to, of a start code 00 00 01 xx with
// accept(xx); -1 when there is none or the run is being stopped.
template <typename Accept>
qint64 FindStartCode(MediaReader& r, quint64 from, quint64 to, Accept accept)
{
    to = std::min(to, r.size());
    const size_t chunk = MediaReader::MaxSpan / 2;
    quint64 pos = from;
    while (pos < to) {
        if (AbortRequested.load(std::memory_order_relaxed))
            return -1;
        const size_t starts = size_t(std::min<quint64>(chunk, to - pos));
        // Candidates at pos .. pos + starts - 1, each with its 4 bytes in view.
        const uchar* v = r.span(pos, starts + 3);
        size_t i = 0;
        while (i < starts) {
            const void* hit = std::memchr(v + i + 2, 0x01, starts - i);
            if (!hit)
                break;
            const size_t s = size_t(static_cast<const uchar*>(hit) - v) - 2;
            if (v[s] == 0 && v[s + 1] == 0 && accept(v[s + 3]))
                return qint64(pos + s);
            i = s + 1;
        }
        pos += starts;
    }
    return -1;
}

qint64 FindCode(MediaReader& r, quint64 from, quint64 to, uchar code)
{
    return FindStartCode(r, from, to, [code](uchar c) { return c == code; });
}

// The bytes from `base` on in one view of the reader, read with the
// reader's own calls and results (zeros past the end of the file): the unit
// tests below look at a few bytes each at many places, and one view of all
// of them costs a fraction of a reader call per byte. Offsets outside the
// view read as zero.
class UnitView
{
public:
    // Two whole units of the largest size a length field gives and the start
    // code after them: all that ResumesAt reads.
    static constexpr size_t Reach = 2 * (6 + 0xFFFF) + 16;

    UnitView(MediaReader& r, quint64 base) : bytes_(r.span(base, Reach)), base_(base), size_(r.size()) {}
    quint64 size() const { return size_; }
    uchar byteAt(quint64 p) const { return Inside(p, 1) ? bytes_[p - base_] : 0; }
    quint16 be16At(quint64 p) const { return Inside(p, 2) ? ReadBE16(bytes_ + (p - base_)) : 0; }
    quint32 be32At(quint64 p) const { return Inside(p, 4) ? ReadBE32(bytes_ + (p - base_)) : 0; }

private:
    bool Inside(quint64 p, size_t n) const { return p >= base_ && FitsWithin(p - base_, n, Reach); }

    const uchar* bytes_;
    quint64 base_;
    quint64 size_;
};

template <typename Bytes>
bool IsStartCode(Bytes& r, quint64 p)
{
    return (r.be32At(p) >> 8) == 1;
}

// Length of the pack header at p with its stuffing (12 for MPEG-1, 14 and
// up for MPEG-2); 0 when no pack header lies there.
template <typename Bytes>
size_t PackHeaderLength(Bytes& r, quint64 p)
{
    if (r.be32At(p) != 0x100u + PackCode)
        return 0;
    const uchar b = r.byteAt(p + 4);
    size_t length = 0;
    if ((b & 0xF1) == 0x21)
        length = 12;
    else if ((b & 0xC4) == 0x44)
        length = 14 + (r.byteAt(p + 13) & 0x07);
    if (length == 0 || !FitsWithin(p, length, r.size()))
        return 0;
    return length;
}

// Length of the sequence header at q with the quantiser matrices its flags
// announce: 12, 76 or 140.
size_t SequenceHeaderLength(MediaReader& r, quint64 q)
{
    const uchar flags = r.byteAt(q + 11);
    size_t length = 12;
    bool nonIntraMatrix = (flags & 0x01) != 0;
    if (flags & 0x02) {
        length += 64;
        nonIntraMatrix = (r.byteAt(q + 75) & 0x01) != 0;
    }
    if (nonIntraMatrix)
        length += 64;
    return length;
}

bool FollowsSequenceHeader(MediaReader& r, quint64 p, bool withStuffing)
{
    const quint32 code = r.be32At(p);
    if (code == 0x100u + GopCode || code == 0x100u + UserDataCode || code == 0x100u + ExtensionCode)
        return true;
    return withStuffing && r.byteAt(p) == 0 && r.be32At(p + 1) == 0x100u + GopCode;
}

// The sequence header at q with the extension and user-data units after it
// (an MPEG-2 stream needs its sequence extension), or empty when the bytes
// after the header are not what follows a sequence header.
QByteArray SequenceHeaderAt(MediaReader& r, quint64 q)
{
    const size_t length = SequenceHeaderLength(r, q);
    if (!FollowsSequenceHeader(r, q + length, true))
        return QByteArray();
    quint64 end = q + length;
    if (!IsStartCode(r, end))
        ++end; // one zero byte of stuffing before the group of pictures
    while (end - q - length < MaxSequenceTail) {
        const quint32 code = r.be32At(end);
        if (code != 0x100u + ExtensionCode && code != 0x100u + UserDataCode)
            break;
        const quint64 limit = q + length + MaxSequenceTail;
        const qint64 next = FindStartCode(r, end + 4, limit, [](uchar) { return true; });
        if (next < 0)
            break; // a unit that does not end within bounds is left out
        end = quint64(next);
    }
    QByteArray bytes(int(end - q), Qt::Uninitialized);
    r.readAt(q, bytes.data(), size_t(bytes.size()));
    return bytes;
}

// The first stream entry of a system header: a stream id of video, audio or
// a private stream (or all of one kind) and the marker bits of its buffer
// bound. The bound's size bits differ from one encoder setting to the next.
bool PlausibleStreamEntry(MediaReader& r, quint64 p)
{
    const uchar id = r.byteAt(p);
    const bool known = id == 0xB8 || id == 0xB9 || id == 0xBD || id == 0xBF || (id >= 0xC0 && id <= 0xEF);
    return known && (r.byteAt(p + 1) & 0xC0) == 0xC0;
}

// Start codes of the program stream's own layer: end code, pack header,
// system header and the packets of every stream.
bool IsSystemCode(uchar code)
{
    return code >= 0xB9;
}

template <typename Bytes>
bool IsSystemStart(Bytes& r, quint64 p)
{
    return IsStartCode(r, p) && IsSystemCode(r.byteAt(p + 3));
}

// End of the pack header, system header, packet or end code at p as its own
// fields state; 0 when none lies there.
template <typename Bytes>
quint64 SystemUnitEnd(Bytes& r, quint64 p)
{
    if (!IsSystemStart(r, p))
        return 0;
    const uchar code = r.byteAt(p + 3);
    if (code == PackCode) {
        const size_t length = PackHeaderLength(r, p);
        return length ? p + length : 0;
    }
    if (code == 0xB9)
        return p + 4;
    return p + 6 + r.be16At(p + 4);
}

// Whether the stream goes on consistently from p: a unit there whose end is
// the end of the file or the start of a second unit, whose end is the end of
// the file or the start of a third.
template <typename Bytes>
bool ResumesAt(Bytes& r, quint64 p)
{
    const quint64 size = r.size();
    const quint64 first = SystemUnitEnd(r, p);
    if (first == 0 || first > size)
        return false;
    if (first == size)
        return true;
    const quint64 second = SystemUnitEnd(r, first);
    return second != 0 && (second == size || (second < size && IsSystemStart(r, second)));
}

bool ResumesAt(MediaReader& r, quint64 p)
{
    const UnitView view(r, p);
    return ResumesAt(view, p);
}

// Whether the file opens with a unit of its own: a pack header, or any other
// unit from which the stream goes on. Otherwise its head is damage.
bool HeadIntact(MediaReader& r)
{
    return PackHeaderLength(r, 0) != 0 || ResumesAt(r, 0);
}

// The first unit before `before` from which a stream with a damaged head goes
// on: a system header or a packet, with at least one more unit after it.
qint64 FirstUnitBefore(MediaReader& r, quint64 before)
{
    for (qint64 c = FindStartCode(r, 0, before, [](uchar code) { return code >= SystemHeaderCode; }); c >= 0;
         c = FindStartCode(r, quint64(c) + 1, before, [](uchar code) { return code >= SystemHeaderCode; }))
        if (ResumesAt(r, quint64(c)))
            return c;
    return -1;
}

// System header fields for a stream that has lost its own: the rate bound is
// the mux rate of its pack header; one audio and one video stream, as the
// entries written with them say; no locks, no fixed rate.
void SystemFieldsFromPack(MediaReader& r, quint64 pack, size_t packLength, uchar fields[6])
{
    quint32 muxRate = 0;
    if (packLength == 12)
        muxRate = ((r.byteAt(pack + 9) & 0x7Fu) << 15) | (quint32(r.byteAt(pack + 10)) << 7) | (r.byteAt(pack + 11) >> 1);
    else
        muxRate = (quint32(r.byteAt(pack + 10)) << 14) | (quint32(r.byteAt(pack + 11)) << 6) | (r.byteAt(pack + 12) >> 2);
    fields[0] = uchar(0x80 | ((muxRate >> 15) & 0x7F));
    fields[1] = uchar(muxRate >> 7);
    fields[2] = uchar(((muxRate & 0x7F) << 1) | 0x01);
    fields[3] = 0x04; // audio bound 1
    fields[4] = 0x21; // marker, video bound 1
    fields[5] = 0xFF;
}

} // namespace

bool ThreadVideoRepair::RepairMpeg(QString)
{
    Mpeg = MpegState{};
    if (!InputStream.isOpen()) {
        SampleStream.close();
        return false;
    }
    // Any MPEG audio or video stream number, not only the first of each.
    const bool hasPes = FindStartCode(InputStream, 0, InputFileSize, [](uchar c) {
                            return c >= AudioStreamId && c <= VideoStreamId + 0x0F;
                        }) >= 0;
    if (AbortRequested) {
        SampleStream.close();
        return false;
    }
    if (MpegSampleInUse && SampleStream.isOpen())
        return RepairMpegFile(hasPes, SampleStream, SampleFileSize);
    return RepairMpegFile(hasPes, InputStream, InputFileSize);
}

bool ThreadVideoRepair::RepairMpegFile(bool hasPes, MediaReader& source, quint64 sourceSize)
{
    SetProgressRange(500000);
    const quint64 limit = sourceSize / 8;
    bool written = false;

    if (hasPes) {
        ReportProgress(400000);
        const qint64 p = FindCode(source, 0, limit, SystemHeaderCode);
        if (p >= 0 && source.be16At(quint64(p) + 4) >= 6 && PlausibleStreamEntry(source, quint64(p) + 12)) {
            source.readAt(quint64(p) + 6, Mpeg.systemFields, sizeof Mpeg.systemFields);
            Mpeg.systemHeaderFound = true;
        }
    }
    bool shortHeader = false, longHeader = false;
    for (quint64 from = 0; !AbortRequested;) {
        const qint64 q = FindCode(source, from, limit, SequenceHeaderCode);
        if (q < 0)
            break;
        Mpeg.sequenceHeader = SequenceHeaderAt(source, quint64(q));
        if (!Mpeg.sequenceHeader.isEmpty()) {
            shortHeader = SequenceHeaderLength(source, quint64(q)) == 12;
            longHeader = !shortHeader;
            break;
        }
        from = quint64(q) + 1;
    }
    // The sample has given what it can; everything else comes from the
    // damaged file.
    SampleStream.close();
    // A stream whose head is damaged has most likely lost its only system
    // header with it; the writer builds one rather than give up what plays.
    const bool headLost = hasPes && !Mpeg.systemHeaderFound && !HeadIntact(InputStream);
    if (!AbortRequested && !Mpeg.sequenceHeader.isEmpty() && (!hasPes || Mpeg.systemHeaderFound || headLost))
        written = WriteMpeg(hasPes, shortHeader, longHeader);
    Mpeg = MpegState{};
    return written && !AbortRequested;
}

qint64 ThreadVideoRepair::DamagedSequenceHeaderBefore(MediaReader& in, quint64 from, quint64 gop)
{
    const quint64 length = quint64(Mpeg.sequenceHeader.size());
    if (length < 12 || !FitsWithin(from, length, gop))
        return -1;
    const quint64 q = gop - length;
    // A start code of another kind where the header begins, and between it and
    // the group of pictures only what follows a sequence header: no packet
    // boundary, which would put the header's bytes apart.
    if (!IsStartCode(in, q) || in.byteAt(q + 3) == SequenceHeaderCode)
        return -1;
    for (qint64 c = FindStartCode(in, q + 1, gop, [](uchar) { return true; }); c >= 0;
         c = FindStartCode(in, quint64(c) + 1, gop, [](uchar) { return true; })) {
        const uchar code = in.byteAt(quint64(c) + 3);
        if (code != ExtensionCode && code != UserDataCode)
            return -1;
    }
    return qint64(q);
}

bool ThreadVideoRepair::CopyMpegPackets(MediaReader& in, quint64 from)
{
    const quint64 size = in.size();
    // The bytes walked so far go to the output in blocks, while the walk goes
    // on, rather than all at the end.
    constexpr quint64 CopyBlock = quint64(8) << 20;
    quint64 copied = from;
    bool ok = true;
    for (quint64 c = from; c < size && !AbortRequested;) {
        if (c - copied >= CopyBlock) {
            ok = ok && CopyRange(in, copied, c - copied, OutputStream) == c - copied;
            copied = c;
        }
        const UnitView view(in, c);
        const quint64 end = SystemUnitEnd(view, c);
        if (end == 0) {
            const qint64 next = FindStartCode(in, c + 1, size, IsSystemCode);
            if (next < 0)
                break;
            c = quint64(next);
            continue;
        }
        const bool packet = view.byteAt(c + 3) >= 0xBC;
        if (packet && end != size && !(end < size && ResumesAt(in, end))) {
            // A length that runs over where the stream resumes: the packet
            // ends there. Nothing else of it changes.
            qint64 cut = -1;
            for (qint64 q = FindStartCode(in, c + 6, std::min(end, size), IsSystemCode); q >= 0;
                 q = FindStartCode(in, quint64(q) + 1, std::min(end, size), IsSystemCode))
                if (ResumesAt(in, quint64(q))) {
                    cut = q;
                    break;
                }
            if (cut >= 0) {
                const quint64 length = quint64(cut) - c - 6;
                ok = ok && CopyRange(in, copied, c + 4 - copied, OutputStream) == c + 4 - copied;
                ok = ok && OutputStream.writeBE16(quint16(length));
                copied = c + 6;
                c = quint64(cut);
                continue;
            }
        }
        c = end;
    }
    ok = ok && CopyRange(in, copied, size - copied, OutputStream) == size - copied;
    return ok && !AbortRequested;
}

bool ThreadVideoRepair::WriteMpeg(bool hasPes, bool shortSequenceHeader, bool longSequenceHeader)
{
    Q_UNUSED(shortSequenceHeader);
    Q_UNUSED(longSequenceHeader);
    MediaReader& in = InputStream;
    const quint64 size = in.size();
    bool ok = false;

    if (hasPes) {
        // The first intact pack header starts the output; what lies before it
        // is damage.
        qint64 pack = -1;
        size_t packLength = 0;
        for (quint64 from = 0; !AbortRequested;) {
            const qint64 p = FindCode(in, from, size, PackCode);
            if (p < 0)
                break;
            packLength = PackHeaderLength(in, quint64(p));
            if (packLength) {
                pack = p;
                break;
            }
            from = quint64(p) + 1;
        }
        if (pack < 0) {
            qWarning() << "No pack header in" << FileName;
            return false;
        }
        // After a damaged head, the stream goes on from its first unit, which
        // may lie before that pack header; the pack header is put in front.
        quint64 body = quint64(pack) + packLength;
        if (pack > 0 && !HeadIntact(in)) {
            const qint64 first = FirstUnitBefore(in, quint64(pack));
            if (first >= 0)
                body = quint64(first);
        }
        if (!Mpeg.systemHeaderFound)
            SystemFieldsFromPack(in, quint64(pack), packLength, Mpeg.systemFields);
        const qint64 gop = FindCode(in, body, size, GopCode);
        if (gop < 0) {
            qWarning() << "No group of pictures after the first pack header in" << FileName;
            return false;
        }
        const bool hasSystemHeader = in.be32At(body) == 0x100u + SystemHeaderCode;
        // The stream's own sequence header before its first group of pictures
        // is kept as it is; only a stream that lacks one gets the one found.
        const bool hasSequenceHeader = FindCode(in, body, quint64(gop), SequenceHeaderCode) >= 0;
        // A sequence header whose own start code is damaged, right before the
        // first group of pictures: the one found takes its place, byte for
        // byte, where the two are of one length.
        const qint64 damagedHeader = hasSequenceHeader ? -1 : DamagedSequenceHeaderBefore(in, body, quint64(gop));
        if (AbortRequested || !BeginOutput(OutputPath()))
            return false;

        // The stream's own system header stays where it is.
        quint64 rest = body;
        if (hasSystemHeader)
            rest = std::min<quint64>(size, body + 6 + in.be16At(body + 4));
        CopyRange(in, quint64(pack), packLength, OutputStream);
        CopyRange(in, body, rest - body, OutputStream);
        if (!hasSystemHeader) {
            const uchar head[6] = {0x00, 0x00, 0x01, SystemHeaderCode, 0x00, 0x0C};
            const uchar streams[6] = {0xE0, 0xE0, 0x2E, 0xC0, 0xC0, 0x20};
            OutputStream.write(head, sizeof head);
            OutputStream.write(Mpeg.systemFields, sizeof Mpeg.systemFields);
            OutputStream.write(streams, sizeof streams);
        }
        if (!hasSequenceHeader && damagedHeader < 0) {
            // A packet of its own, so that no packet of the stream changes.
            const bool mpeg1 = packLength == 12;
            const QByteArray pesHeader = mpeg1 ? QByteArray("\x0F", 1) : QByteArray("\x80\x00\x00", 3);
            const int payload = pesHeader.size() + Mpeg.sequenceHeader.size();
            const uchar start[6] = {0x00, 0x00, 0x01, VideoStreamId, uchar(payload >> 8), uchar(payload)};
            OutputStream.write(start, sizeof start);
            OutputStream.write(pesHeader);
            OutputStream.write(Mpeg.sequenceHeader);
        }
        const quint64 restAt = OutputStream.pos();
        ok = CopyMpegPackets(in, rest);
        if (ok && damagedHeader >= 0 && quint64(damagedHeader) >= rest)
            ok = OutputStream.writeAt(restAt + (quint64(damagedHeader) - rest), Mpeg.sequenceHeader.constData(),
                                      size_t(Mpeg.sequenceHeader.size()));
    } else {
        const qint64 gop = FindCode(in, 0, size / 2, GopCode);
        if (gop < 0) {
            qWarning() << "No group of pictures in" << FileName;
            return false;
        }
        if (AbortRequested || !BeginOutput(OutputPath()))
            return false;
        static const char userData[] =
            "\x00\x00\x01\xB2"
            "MPEG stream encoded by UCB Encoder (mpeg_encode) v1.5b on Tue Oct  9 12:23:31 2001"
            "\x0A\x2E";
        OutputStream.write(Mpeg.sequenceHeader);
        OutputStream.write(userData, sizeof userData); // with its closing zero byte
        const quint64 copied = CopyRange(in, quint64(gop), size - quint64(gop), OutputStream);
        ok = copied == size - quint64(gop);
    }
    if (!OutputStream.close())
        ok = false;
    in.close();
    return ok && !AbortRequested;
}

bool ThreadVideoRepair::RepairMpeg()
{
    FlushProgress();
    emit ShowProgressBar();
    emit FileNamelabel(FileName);
    if (!ReferencePath.isEmpty() && OpenBranchSample(FileSamplePath, SampleAnnounce::Range))
        MpegSampleInUse = true;
    return RepairMpeg(FileName);
}
