#include "tests/avi/AviFiles.h"

#include <QFile>
#include <QHash>

namespace avi {

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

static QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char(v >> 8);
    return b;
}

static quint32 rd32(const QByteArray& b, qint64 at)
{
    if (at < 0 || at + 4 > b.size())
        return 0;
    const uchar* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

static QByteArray list(const char* type, const QByteArray& body)
{
    return QByteArray("LIST") + le32(quint32(4 + body.size())) + QByteArray(type, 4) + body;
}

static QByteArray chunk(const QByteArray& code, const QByteArray& body)
{
    QByteArray c = code + le32(quint32(body.size())) + body;
    if (body.size() & 1)
        c.append('\0');
    return c;
}

QByteArray payload(int n, int seed)
{
    // Bytes 0x80..0xFF only: no four of them spell a chunk code.
    QByteArray b(n, '\0');
    quint32 x = quint32(seed) * 2654435761u + 1;
    for (int i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = char(0x80 | ((x >> 16) & 0x7F));
    }
    return b;
}

QByteArray build(const Synthetic& s)
{
    QByteArray avih;
    avih += le32(40000) + le32(0) + le32(0) + le32(0x10) + le32(quint32(s.chunks.size())) + le32(0);
    avih += le32(s.audio ? 2 : 1) + le32(0) + le32(64) + le32(48) + QByteArray(16, '\0');

    QByteArray vstrh = QByteArray("vids") + s.compression + le32(0) + le32(0) + le32(0);
    vstrh += le32(1) + le32(25) + le32(0) + le32(quint32(s.chunks.size())) + le32(4096) + le32(0xFFFFFFFF) + le32(0);
    vstrh += le16(0) + le16(0) + le16(64) + le16(48);
    QByteArray vstrf = le32(40) + le32(64) + le32(48) + le16(1) + le16(24) + s.compression + le32(64 * 48 * 3);
    vstrf += QByteArray(16, '\0');
    vstrf = vstrf.left(int(qMin<quint32>(s.videoFormatSize, 40)));
    if (s.videoFormatSize > 40)
        vstrf += payload(int(s.videoFormatSize - 40), 99);
    QByteArray vstrl = chunk("strh", vstrh) + QByteArray("strf") + le32(s.videoFormatSize) + vstrf;
    if (vstrf.size() & 1)
        vstrl.append('\0');
    vstrl += chunk("JUNK", QByteArray(24, '\0'));

    QByteArray astrh = QByteArray("auds") + le32(1) + le32(0) + le32(0) + le32(0);
    astrh += le32(1) + le32(8000) + le32(0) + le32(0) + le32(4096) + le32(0xFFFFFFFF) + le32(s.audioSampleSize);
    astrh += QByteArray(8, '\0');
    QByteArray astrf = le16(1) + le16(1) + le32(8000) + le32(8000) + le16(1) + le16(8);
    astrf = astrf.left(int(qMin<quint32>(s.audioFormatSize, 16)));
    if (s.audioFormatSize > 16)
        astrf += QByteArray(int(s.audioFormatSize - 16), '\0');
    QByteArray astrl = chunk("strh", astrh) + QByteArray("strf") + le32(s.audioFormatSize) + astrf;
    if (astrf.size() & 1)
        astrl.append('\0');
    astrl += chunk("JUNK", QByteArray(8, '\0'));

    QByteArray hdrl = chunk("avih", avih);
    if (s.audio && s.audioFirst)
        hdrl += list("strl", astrl) + list("strl", vstrl);
    else if (s.audio)
        hdrl += list("strl", vstrl) + list("strl", astrl);
    else
        hdrl += list("strl", vstrl);

    QByteArray movi;
    for (const Chunk& c : s.chunks) {
        const quint32 size = c.declaredSize >= 0 ? quint32(c.declaredSize) : quint32(c.data.size());
        movi += c.code + le32(size) + c.data;
        if ((c.data.size() & 1) && c.pad)
            movi.append('\0');
    }
    QByteArray body = QByteArray("AVI ") + list("hdrl", hdrl) + s.afterHeader + list("movi", movi) + s.trailer;
    return QByteArray("RIFF") + le32(quint32(body.size())) + body;
}

int Parsed::badIndexEntries() const
{
    QHash<quint64, const MovieChunk*> byPos;
    for (const MovieChunk& c : movie)
        byPos.insert(c.pos, &c);
    int bad = 0;
    for (const IndexEntry& e : index) {
        const MovieChunk* c = byPos.value(moviPos + e.offset, nullptr);
        if (!c || c->code != e.code || c->size != e.size)
            ++bad;
    }
    return bad;
}

Parsed parse(const QByteArray& f)
{
    Parsed r;
    if (f.size() < 12 || f.left(4) != "RIFF" || f.mid(8, 4) != "AVI ") {
        r.problem = QStringLiteral("not a RIFF AVI");
        return r;
    }
    r.riffSize = rd32(f, 4);
    if (quint64(r.riffSize) + 8 != quint64(f.size())) {
        r.problem = QStringLiteral("RIFF size %1 for a file of %2").arg(r.riffSize).arg(f.size());
        return r;
    }
    qint64 p = 12;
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
            r.flags = rd32(f, p + 12 + 8 + 12);
            r.totalFrames = rd32(f, p + 12 + 8 + 16);
            r.streams = rd32(f, p + 12 + 8 + 24);
            qint64 q = p + 12;
            while (q + 8 <= end) {
                const quint32 ls = rd32(f, q + 4);
                if (f.mid(int(q), 4) == "LIST" && f.mid(int(q + 8), 4) == "strl") {
                    StreamHeader h;
                    const qint64 strh = q + 12;
                    const qint64 d = strh + 8;
                    h.type = f.mid(int(d), 4);
                    h.handler = f.mid(int(d + 4), 4);
                    h.scale = rd32(f, d + 20);
                    h.rate = rd32(f, d + 24);
                    h.lengthPos = quint64(d + 32);
                    h.length = rd32(f, d + 32);
                    h.sampleSize = rd32(f, d + 44);
                    const qint64 strf = strh + 8 + rd32(f, strh + 4);
                    if (f.mid(int(strf), 4) == "strf")
                        h.format = f.mid(int(strf + 8), int(rd32(f, strf + 4)));
                    r.headers.append(h);
                }
                q += 8 + ls + (ls & 1);
            }
        } else if (code == "LIST" && type == "movi") {
            r.moviPos = quint64(p + 8);
            qint64 q = p + 12;
            while (q + 8 <= end) {
                const quint32 cs = rd32(f, q + 4);
                if (q + 8 + cs > end) {
                    r.problem = QStringLiteral("movie chunk at %1 runs past its list").arg(q);
                    return r;
                }
                r.movie.append({f.mid(int(q), 4), quint64(q), cs});
                q += 8 + cs + (cs & 1);
            }
        } else if (code == "idx1") {
            r.hasIndex = true;
            for (qint64 q = p + 8; q + 16 <= end; q += 16)
                r.index.append({f.mid(int(q), 4), rd32(f, q + 4), rd32(f, q + 8), rd32(f, q + 12)});
        }
        p = end + (size & 1);
    }
    r.ok = true;
    return r;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

Parsed parseFile(const QString& path)
{
    return parse(readAll(path));
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

} // namespace avi
