/*
 * Builds small synthetic AVI files in memory and reads AVI files back into plain structures for
 * the tests. build assembles one RIFF from a Synthetic description through the chunk and list
 * helpers: fixed video and audio stream headers, optional raw bytes around the movie list, and
 * movie chunks whose size fields and padding can be made to lie. parse walks the top-level chunks
 * of a single-RIFF file, collecting main header fields, each stream's header and format, the movie
 * chunks and the idx1 entries, and stops with a problem text at the first size that overruns.
 * parseOdml walks a chain of RIFFs and checks super indexes, standard indexes, media chunks and
 * the first RIFF's idx1 against each other, failing at the first mismatch. Every read goes through
 * rd32 or rd64, which yield 0 for any position whose bytes lie outside the data.
 */
#include "tests/avi/AviFiles.h"

#include <QFile>
#include <QHash>
#include <algorithm>

namespace avi {

using bytes::le16;

// Reads a little-endian 32-bit value. The parsers below rely on it returning 0, not reading out of
// bounds, when a size field sends them past the data.
static quint32 rd32(const QByteArray& b, qint64 at)
{
    // Also rejects a negative position, which a wrapped offset could produce.
    if (at < 0 || at + 4 > b.size())
        return 0;
    const uchar* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// The size field counts the four-byte list type plus the body, as RIFF lists do. For example, a
// 10-byte body gives size 14 and 22 bytes in all. No pad byte is added here, so an odd body leaves
// the list odd.
static QByteArray list(const char* type, const QByteArray& body)
{
    return QByteArray("LIST") + le32(quint32(4 + body.size())) + QByteArray(type, 4) + body;
}

// A 3-byte body becomes 4 code bytes, size 3, the body and one zero pad: 12 bytes in all. The size
// field never counts the pad.
static QByteArray chunk(const QByteArray& code, const QByteArray& body)
{
    QByteArray c = code + le32(quint32(body.size())) + body;
    if (body.size() & 1)
        c.append('\0');
    return c;
}

// Deterministic for a given seed, so two calls with the same arguments give the same bytes.
QByteArray payload(int n, int seed)
{
    // Bytes 0x80..0xFF only: no four of them spell a chunk code.
    QByteArray b(n, '\0');
    // The seed is mixed once, then each step advances x by a multiply-and-add. Bits 16..22 of x
    // give 0..127, and OR-ing in 0x80 keeps every byte in 0x80..0xFF.
    quint32 x = quint32(seed) * 2654435761u + 1;
    for (int i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = char(0x80 | ((x >> 16) & 0x7F));
    }
    return b;
}

// Main header fields, at offsets from the start of the avih data: 12 holds flags (written as
// 0x10), 16 the frame count (one per movie chunk, whatever its code), and 24 the stream count (2
// with audio, else 1). parse reads exactly these offsets back. The avih data is 56 bytes.
QByteArray build(const Synthetic& s)
{
    QByteArray avih;
    avih += le32(40000) + le32(0) + le32(0) + le32(0x10) + le32(quint32(s.chunks.size())) + le32(0);
    avih += le32(s.audio ? 2 : 1) + le32(0) + le32(64) + le32(48) + QByteArray(16, '\0');

    // Video strh data, 56 bytes: type, handler (the compression code), then scale 1 at offset 20,
    // rate 25 at 24, length (the chunk count) at 32 and sample size 0 at 44. Those are the offsets
    // parse reads.
    QByteArray vstrh = QByteArray("vids") + s.compression + le32(0) + le32(0) + le32(0);
    vstrh += le32(1) + le32(25) + le32(0) + le32(quint32(s.chunks.size())) + le32(4096) + le32(0xFFFFFFFF) + le32(0);
    vstrh += le16(0) + le16(0) + le16(64) + le16(48);
    // A 40-byte bitmap-style format with the compression code at offset 16. It is then cut to
    // videoFormatSize or extended with payload bytes, so its length always equals the size written
    // for strf.
    QByteArray vstrf = le32(40) + le32(64) + le32(48) + le16(1) + le16(24) + s.compression + le32(64 * 48 * 3);
    vstrf += QByteArray(16, '\0');
    vstrf = vstrf.left(int(qMin<quint32>(s.videoFormatSize, 40)));
    if (s.videoFormatSize > 40)
        vstrf += payload(int(s.videoFormatSize - 40), 99);
    // strf is written by hand with the declared size; the pad byte below keeps the next chunk on
    // an even offset when that size is odd.
    QByteArray vstrl = chunk("strh", vstrh) + QByteArray("strf") + le32(s.videoFormatSize) + vstrf;
    if (vstrf.size() & 1)
        vstrl.append('\0');
    vstrl += chunk("JUNK", QByteArray(24, '\0'));

    // Audio strh data with the same layout as the video one: scale 1, rate 8000, length 0 and the
    // configurable sample size at offset 44.
    QByteArray astrh = QByteArray("auds") + le32(1) + le32(0) + le32(0) + le32(0);
    astrh += le32(1) + le32(8000) + le32(0) + le32(0) + le32(4096) + le32(0xFFFFFFFF) + le32(s.audioSampleSize);
    astrh += QByteArray(8, '\0');
    // A 16-byte audio format, cut to audioFormatSize or padded with zeros to it.
    QByteArray astrf = le16(1) + le16(1) + le32(8000) + le32(8000) + le16(1) + le16(8);
    astrf = astrf.left(int(qMin<quint32>(s.audioFormatSize, 16)));
    if (s.audioFormatSize > 16)
        astrf += QByteArray(int(s.audioFormatSize - 16), '\0');
    QByteArray astrl = chunk("strh", astrh) + QByteArray("strf") + le32(s.audioFormatSize) + astrf;
    if (astrf.size() & 1)
        astrl.append('\0');
    astrl += chunk("JUNK", QByteArray(8, '\0'));

    QByteArray hdrl = chunk("avih", avih);
    // Stream order in hdrl follows audioFirst only when audio is on; without audio, the video strl
    // stands alone.
    if (s.audio && s.audioFirst)
        hdrl += list("strl", astrl) + list("strl", vstrl);
    else if (s.audio)
        hdrl += list("strl", vstrl) + list("strl", astrl);
    else
        hdrl += list("strl", vstrl);

    QByteArray movi;
    for (const Chunk& c : s.chunks) {
        // A non-negative declaredSize replaces the true length in the size field, so the field can
        // point past or short of the data that follows.
        const quint32 size = c.declaredSize >= 0 ? quint32(c.declaredSize) : quint32(c.data.size());
        movi += c.code + le32(size) + c.data;
        // With pad false an odd chunk leaves the next chunk on an odd offset, the way some damaged
        // files have it.
        if ((c.data.size() & 1) && c.pad)
            movi.append('\0');
    }
    // afterHeader and trailer go in as raw bytes, not as chunks; the RIFF size covers everything
    // after its own size field.
    QByteArray body = QByteArray("AVI ") + list("hdrl", hdrl) + s.afterHeader + list("movi", movi) + s.trailer;
    return QByteArray("RIFF") + le32(quint32(body.size())) + body;
}

// idx1 offsets are taken relative to moviPos, the position of the "movi" code, and land on a
// chunk's code. For example, with moviPos 1000, offset 4 names the chunk whose code starts at
// 1004.
int Parsed::badIndexEntries() const
{
    // Keyed by the position of each chunk's code; a position no chunk starts at finds nothing.
    QHash<quint64, const MovieChunk*> byPos;
    for (const MovieChunk& c : movie)
        byPos.insert(c.pos, &c);
    int bad = 0;
    for (const IndexEntry& e : index) {
        const MovieChunk* c = byPos.value(moviPos + e.offset, nullptr);
        // An entry counts as bad when it lands where no chunk starts, or the chunk there has a
        // different code or size. The flags are not checked.
        if (!c || c->code != e.code || c->size != e.size)
            ++bad;
    }
    return bad;
}

Parsed parse(const QByteArray& f)
{
    Parsed r;
    // Needs at least the 12-byte RIFF header with the "AVI " form type; shorter or other input
    // stops here with ok false.
    if (f.size() < 12 || f.left(4) != "RIFF" || f.mid(8, 4) != "AVI ") {
        r.problem = QStringLiteral("not a RIFF AVI");
        return r;
    }
    r.riffSize = rd32(f, 4);
    // The RIFF size must account for the whole file exactly: a truncated file, or one with bytes
    // appended after the RIFF, is reported and not parsed.
    if (quint64(r.riffSize) + 8 != quint64(f.size())) {
        r.problem = QStringLiteral("RIFF size %1 for a file of %2").arg(r.riffSize).arg(f.size());
        return r;
    }
    qint64 p = 12;
    // Top-level walk: each step reads an 8-byte chunk header; fewer than 8 trailing bytes end the
    // walk without a problem.
    while (p + 8 <= f.size()) {
        const QByteArray code = f.mid(int(p), 4);
        const quint32 size = rd32(f, p + 4);
        const qint64 end = p + 8 + size;
        if (end > f.size()) {
            r.problem = QStringLiteral("chunk %1 at %2 runs past the end").arg(QString::fromLatin1(code)).arg(p);
            return r;
        }
        const QByteArray type = f.mid(int(p + 8), 4);
        if (code == "LIST" && type == "hdrl") {
            // p + 12 skips the LIST header and the "hdrl" type, + 8 skips the avih chunk header,
            // leaving the field offsets 12, 16 and 24 that build writes.
            r.flags = rd32(f, p + 12 + 8 + 12);
            r.totalFrames = rd32(f, p + 12 + 8 + 16);
            r.streams = rd32(f, p + 12 + 8 + 24);
            qint64 q = p + 12;
            // Walks hdrl's children using each child's own size plus its pad byte; only the end of
            // hdrl bounds the walk, so a child that overruns it is not reported.
            while (q + 8 <= end) {
                const quint32 ls = rd32(f, q + 4);
                if (f.mid(int(q), 4) == "LIST" && f.mid(int(q + 8), 4) == "strl") {
                    StreamHeader h;
                    // strh is taken to be the first chunk of the strl list, at q + 12, with its
                    // data 8 bytes further on.
                    const qint64 strh = q + 12;
                    const qint64 d = strh + 8;
                    h.type = f.mid(int(d), 4);
                    h.handler = f.mid(int(d + 4), 4);
                    h.scale = rd32(f, d + 20);
                    h.rate = rd32(f, d + 24);
                    // lengthPos is the file position of the length field, so a caller can rewrite
                    // that field in place.
                    h.lengthPos = quint64(d + 32);
                    h.length = rd32(f, d + 32);
                    h.sampleSize = rd32(f, d + 44);
                    // strf is looked for right after strh's data, using strh's size without a pad
                    // byte; anything else there leaves format empty.
                    const qint64 strf = strh + 8 + rd32(f, strh + 4);
                    if (f.mid(int(strf), 4) == "strf")
                        h.format = f.mid(int(strf + 8), int(rd32(f, strf + 4)));
                    r.headers.append(h);
                }
                q += 8 + ls + (ls & 1);
            }
        } else if (code == "LIST" && type == "movi") {
            // moviPos is the position of the "movi" type, the base that idx1 offsets are measured
            // from.
            r.moviPos = quint64(p + 8);
            qint64 q = p + 12;
            while (q + 8 <= end) {
                const quint32 cs = rd32(f, q + 4);
                // Each movie chunk must fit inside the movie list; the first that does not stops
                // the parse with ok false.
                if (q + 8 + cs > end) {
                    r.problem = QStringLiteral("movie chunk at %1 runs past its list").arg(q);
                    return r;
                }
                r.movie.append({f.mid(int(q), 4), quint64(q), cs});
                q += 8 + cs + (cs & 1);
            }
        } else if (code == "idx1") {
            r.hasIndex = true;
            // 16-byte entries: code, flags, offset, size. A trailing part of an entry shorter than
            // 16 bytes is ignored.
            for (qint64 q = p + 8; q + 16 <= end; q += 16)
                r.index.append({f.mid(int(q), 4), rd32(f, q + 4), rd32(f, q + 8), rd32(f, q + 12)});
        }
        // Odd-sized top-level chunks are followed by one pad byte that the size does not count.
        p = end + (size & 1);
    }
    r.ok = true;
    return r;
}

// Two little-endian 32-bit halves, low half first; a half outside the data reads as 0.
static quint64 rd64(const QByteArray& b, qint64 at)
{
    return quint64(rd32(b, at)) | (quint64(rd32(b, at + 4)) << 32);
}

// Three passes: a structural walk of every RIFF, then a walk of every movie list into media
// chunks, then the indexes checked against those chunks. Any failure returns at once with ok false
// and problem set.
OdmlFile parseOdml(const QByteArray& f)
{
    OdmlFile r;
    // Returns a copy of r with the reason set, so each check can end the parse with a single
    // return.
    auto fail = [&r](const QString& why) {
        r.problem = why;
        return r;
    };
    // moviCode is the position of the "movi" type inside the list, moviEnd the end of that list;
    // both stay -1 until a movie list is found.
    struct Riff { qint64 start, end, moviCode = -1, moviEnd = -1; };
    QList<Riff> riffs;
    QList<qint64> superAt; // per stream: the "indx" chunk
    QList<QByteArray> streamCodes;
    qint64 idx1At = -1;
    // The RIFFs must follow each other with no gap: a position that does not hold a full "RIFF"
    // header fails.
    for (qint64 p = 0; p < f.size();) {
        if (p + 12 > f.size() || f.mid(int(p), 4) != "RIFF")
            return fail(QStringLiteral("no RIFF at %1").arg(p));
        const quint32 size = rd32(f, p + 4);
        const QByteArray type = f.mid(int(p + 8), 4);
        // Only the first RIFF may be "AVI "; every later one must be "AVIX".
        if (type != (riffs.isEmpty() ? QByteArray("AVI ") : QByteArray("AVIX")))
            return fail(QStringLiteral("RIFF %1 of type %2").arg(riffs.size()).arg(QString::fromLatin1(type)));
        if (p + 8 + size > f.size())
            return fail(QStringLiteral("RIFF %1 runs past the end").arg(riffs.size()));
        r.riffTypes << type;
        r.riffSizes << size;
        Riff riff{p, p + 8 + size};
        for (qint64 q = p + 12; q + 8 <= riff.end;) {
            const QByteArray code = f.mid(int(q), 4);
            const quint32 cs = rd32(f, q + 4);
            const qint64 end = q + 8 + cs;
            if (end > riff.end)
                return fail(QStringLiteral("chunk %1 at %2 runs past its RIFF").arg(QString::fromLatin1(code)).arg(q));
            const QByteArray list = f.mid(int(q + 8), 4);
            // Exactly one movie list per RIFF: a second fails here, none fails after the walk.
            if (code == "LIST" && list == "movi") {
                if (riff.moviCode >= 0)
                    return fail(QStringLiteral("two movie lists in RIFF %1").arg(riffs.size()));
                riff.moviCode = q + 8;
                riff.moviEnd = end;
            } else if (code == "LIST" && list == "hdrl" && riffs.isEmpty()) {
                r.avihFrames = rd32(f, q + 12 + 8 + 16);
                for (qint64 h = q + 12; h + 8 <= end;) {
                    const quint32 hs = rd32(f, h + 4);
                    const QByteArray hl = f.mid(int(h + 8), 4);
                    if (f.mid(int(h), 4) == "LIST" && hl == "strl") {
                        StreamHeader sh;
                        // h + 20 is the data of the strh that is taken to open the strl list: 12
                        // bytes for the LIST header and type, 8 for strh's own header.
                        const qint64 d = h + 20;
                        sh.type = f.mid(int(d), 4);
                        sh.handler = f.mid(int(d + 4), 4);
                        sh.scale = rd32(f, d + 20);
                        sh.rate = rd32(f, d + 24);
                        sh.length = rd32(f, d + 32);
                        sh.sampleSize = rd32(f, d + 44);
                        qint64 indx = -1;
                        // Scans all children of the strl list for indx and strf; if indx appears
                        // twice, the later one is kept.
                        for (qint64 c = h + 12; c + 8 <= h + 8 + hs; c += 8 + rd32(f, c + 4) + (rd32(f, c + 4) & 1)) {
                            if (f.mid(int(c), 4) == "indx")
                                indx = c;
                            if (f.mid(int(c), 4) == "strf")
                                sh.format = f.mid(int(c + 8), int(rd32(f, c + 4)));
                        }
                        if (indx < 0)
                            return fail(QStringLiteral("stream %1 has no super index").arg(r.headers.size()));
                        r.headers << sh;
                        superAt << indx;
                        // The stream's chunk code is read from offset 8 of the super index data,
                        // which the standard indexes and media chunks are checked against later.
                        streamCodes << f.mid(int(indx + 8 + 8), 4);
                    } else if (f.mid(int(h), 4) == "LIST" && hl == "odml") {
                        // dmlh must be the first chunk of the odml list and hold at least 4 bytes,
                        // the total frame count read at h + 20.
                        if (f.mid(int(h + 12), 4) != "dmlh" || rd32(f, h + 16) < 4)
                            return fail(QStringLiteral("odml list without dmlh"));
                        r.dmlhFrames = rd32(f, h + 20);
                    }
                    h += 8 + hs + (hs & 1);
                }
            } else if (code == "idx1") {
                // idx1 is allowed only in the first RIFF; its position is kept for the last check.
                if (!riffs.isEmpty())
                    return fail(QStringLiteral("idx1 in RIFF %1").arg(riffs.size()));
                idx1At = q;
            }
            q = end + (cs & 1);
        }
        if (riff.moviCode < 0)
            return fail(QStringLiteral("RIFF %1 has no movie list").arg(riffs.size()));
        riffs << riff;
        p = riff.end;
    }
    // A single RIFF does not count as OpenDML here, even if it is otherwise well formed.
    if (riffs.size() < 2)
        return fail(QStringLiteral("one RIFF only"));
    if (superAt.isEmpty())
        return fail(QStringLiteral("no stream lists"));

    // The movie lists: media chunks, then one standard index per stream.
    QHash<qint64, int> chunkAt; // data position -> index in r.movie
    // riffOfChunk runs parallel to r.movie and r.keyFlags, so an index entry can be tied to the
    // RIFF it claims.
    QList<int> riffOfChunk;
    for (int k = 0; k < riffs.size(); ++k) {
        bool indexSeen = false;
        // Starts past the four-byte "movi" type at moviCode.
        for (qint64 q = riffs[k].moviCode + 4; q + 8 <= riffs[k].moviEnd;) {
            const QByteArray code = f.mid(int(q), 4);
            const quint32 cs = rd32(f, q + 4);
            if (q + 8 + cs > riffs[k].moviEnd)
                return fail(QStringLiteral("chunk at %1 runs past its movie list").arg(q));
            // Any code starting with "ix" is a standard index; once one is seen, a later media
            // chunk in the same list is an error.
            if (code.startsWith("ix")) {
                indexSeen = true;
            } else {
                if (indexSeen)
                    return fail(QStringLiteral("media chunk behind the standard indexes at %1").arg(q));
                // Keyed by the data position (code + 8), which is what standard index offsets
                // point at.
                chunkAt.insert(q + 8, int(r.movie.size()));
                r.movie.append({code, quint64(q), cs});
                // 0xFFFFFFFF marks a chunk that no standard index has claimed yet.
                r.keyFlags.append(0xFFFFFFFFu);
                riffOfChunk << k;
            }
            q += 8 + cs + (cs & 1);
        }
    }

    // Super index -> standard indexes -> chunks.
    for (int st = 0; st < superAt.size(); ++st) {
        const qint64 s = superAt[st];
        // The super index must carry the layout word this code expects and exactly one entry per
        // RIFF.
        if (rd32(f, s + 8) != 0x00000004u || rd32(f, s + 12) != quint32(riffs.size()))
            return fail(QStringLiteral("super index %1: layout or %2 entries for %3 RIFFs")
                            .arg(st).arg(rd32(f, s + 12)).arg(riffs.size()));
        // 24 bytes of super index header plus 16 per entry must fit in the chunk's size. Example:
        // 3 RIFFs need at least 72 bytes.
        if (24 + 16 * quint64(riffs.size()) > rd32(f, s + 4))
            return fail(QStringLiteral("super index %1 too small").arg(st));
        for (int k = 0; k < riffs.size(); ++k) {
            // Entry k lies at data offset 24 + 16k and holds a 64-bit file position, the size and
            // the duration.
            const qint64 e = s + 8 + 24 + 16 * k;
            const qint64 ix = qint64(rd64(f, e));
            const quint32 ixSize = rd32(f, e + 8);
            const quint32 duration = rd32(f, e + 12);
            // Stream 0 expects "ix00", stream 1 "ix01", and so on.
            const QByteArray want = QByteArray("ix0") + char('0' + st);
            // The pointer must fall inside RIFF k's movie list, name the expected standard index,
            // and agree with that chunk's size plus its 8-byte header.
            if (ix < riffs[k].moviCode || ix >= riffs[k].moviEnd || f.mid(int(ix), 4) != want
                || rd32(f, ix + 4) + 8 != ixSize)
                return fail(QStringLiteral("super index %1 entry %2 does not point at %3 in RIFF %2")
                                .arg(st).arg(k).arg(QString::fromLatin1(want)));
            const quint32 n = rd32(f, ix + 12);
            // A standard index must hold 24 header bytes plus 8 per entry, carry the expected
            // layout word and the same chunk code as its stream.
            if (rd32(f, ix + 8) != 0x01000002u || 24 + 8 * quint64(n) != rd32(f, ix + 4)
                || f.mid(int(ix + 16), 4) != streamCodes[st])
                return fail(QStringLiteral("standard index at %1: bad layout").arg(ix));
            // Only stream 0 has its duration checked against its entry count, one unit per entry.
            if (st == 0 && duration != n)
                return fail(QStringLiteral("video index %1 lasts %2 for %3 entries").arg(k).arg(duration).arg(n));
            const quint64 base = rd64(f, ix + 20);
            // Offsets in a standard index are measured from its base, which must be the "movi"
            // type position of its own RIFF.
            if (qint64(base) != riffs[k].moviCode)
                return fail(QStringLiteral("standard index at %1: base is not its movie list").arg(ix));
            for (quint32 j = 0; j < n; ++j) {
                const quint32 off = rd32(f, ix + 32 + 8 * j);
                const quint32 size = rd32(f, ix + 36 + 8 * j);
                const int c = chunkAt.value(qint64(base + off), -1);
                // The entry must name a media chunk of RIFF k with the same size once the top bit
                // is cleared, the same two-character stream prefix, and not already claimed by an
                // earlier entry.
                if (c < 0 || riffOfChunk[c] != k || r.movie[c].size != (size & 0x7FFFFFFFu)
                    || r.movie[c].code.left(2) != streamCodes[st].left(2) || r.keyFlags[c] != 0xFFFFFFFFu)
                    return fail(QStringLiteral("standard index at %1, entry %2, names no chunk of its own").arg(ix).arg(j));
                // A set top bit in the size marks a non-key chunk (0); a clear one marks a key
                // chunk (16), the value idx1 flags are compared with.
                r.keyFlags[c] = (size & 0x80000000u) ? 0 : 16;
            }
        }
    }
    // Every media chunk must end up claimed by exactly one standard index entry.
    for (int c = 0; c < r.movie.size(); ++c)
        if (r.keyFlags[c] == 0xFFFFFFFFu)
            return fail(QStringLiteral("chunk at %1 is in no standard index").arg(r.movie[c].pos));

    // The first RIFF keeps an idx1 of its own chunks for older players.
    if (idx1At < 0)
        return fail(QStringLiteral("no idx1"));
    // idx1 offsets are measured from the first RIFF's "movi" type and land on a chunk's code,
    // hence the + 8 to reach the data-position key.
    const quint32 idxSize = rd32(f, idx1At + 4);
    for (quint32 j = 0; j < idxSize / 16; ++j) {
        const qint64 e = idx1At + 8 + 16 * j;
        const qint64 pos = riffs[0].moviCode + rd32(f, e + 8);
        const int c = chunkAt.value(pos + 8, -1);
        // Entry j must name media chunk j, because the first RIFF's chunks were numbered first.
        // Its code and size must match, and its 0x10 flag bit must equal the key flag from the
        // standard index.
        if (c != int(j) || r.movie[c].code != f.mid(int(e), 4) || r.movie[c].size != rd32(f, e + 12)
            || (rd32(f, e + 4) & 0x10) != r.keyFlags[c])
            return fail(QStringLiteral("idx1 entry %1 does not match the chunk it names").arg(j));
    }
    r.firstRiffChunks = int(idxSize / 16);
    // idx1 must list every media chunk of the first RIFF, neither more nor fewer.
    if (r.firstRiffChunks != int(std::count(riffOfChunk.begin(), riffOfChunk.end(), 0)))
        return fail(QStringLiteral("idx1 lists %1 chunks").arg(r.firstRiffChunks));
    r.ok = true;
    return r;
}

Parsed parseFile(const QString& path)
{
    // Reads the whole file into memory and parses it as a single-RIFF AVI.
    return parse(readAll(path));
}

} // namespace avi
