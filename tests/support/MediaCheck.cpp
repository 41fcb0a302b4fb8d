#include "tests/support/MediaCheck.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <map>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace media {

int ProbeResult::count(const QString& codecType) const
{
    int n = 0;
    for (const StreamInfo& s : streams)
        if (s.codecType == codecType)
            ++n;
    return n;
}

static double toDouble(const QJsonValue& v)
{
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok ? d : -1;
}

ProbeResult probe(const QString& path)
{
    ProbeResult r;
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("warning"), QStringLiteral("-of"), QStringLiteral("json"),
             QStringLiteral("-show_format"), QStringLiteral("-show_streams"), QStringLiteral("--"), path});
    if (!p.waitForFinished(120000)) {
        p.kill();
        return r;
    }
    r.messages = QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QJsonObject root = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    const QJsonObject format = root.value(QStringLiteral("format")).toObject();
    r.opened = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && !format.isEmpty();
    r.formatName = format.value(QStringLiteral("format_name")).toString();
    r.duration = toDouble(format.value(QStringLiteral("duration")));
    for (const QJsonValue& v : root.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject s = v.toObject();
        StreamInfo info;
        info.codecType = s.value(QStringLiteral("codec_type")).toString();
        info.codecName = s.value(QStringLiteral("codec_name")).toString();
        info.width = s.value(QStringLiteral("width")).toInt();
        info.height = s.value(QStringLiteral("height")).toInt();
        info.duration = toDouble(s.value(QStringLiteral("duration")));
        r.streams.append(info);
    }
    return r;
}

const Reference& reference(const QString& path)
{
    static QHash<QString, Reference> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        Reference r;
        r.sound = packets(path, QStringLiteral("a"));
        r.pictures = packets(path, QStringLiteral("v"));
        r.decoded = decode(path);
        it = cache.insert(path, r);
    }
    return *it;
}

DecodeResult decode(const QString& path, const QString& kind)
{
    DecodeResult r;
    QProcess p;
    p.start(QStringLiteral("ffmpeg"),
            {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
             QStringLiteral("-map"), QStringLiteral("0:%1:0").arg(kind), QStringLiteral("-f"),
             QStringLiteral("framemd5"), QStringLiteral("-")});
    if (!p.waitForFinished(300000)) {
        p.kill();
        return r;
    }
    r.ran = p.exitStatus() == QProcess::NormalExit;
    r.exitCode = p.exitCode();
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(','));
        if (parts.size() >= 6)
            r.frameHashes.append(parts.last().trimmed());
    }
    r.errors = QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return r;
}

int identicalFrames(const DecodeResult& original, const DecodeResult& repaired)
{
    QHash<QString, int> available;
    for (const QString& h : original.frameHashes)
        ++available[h];
    int same = 0;
    for (const QString& h : repaired.frameHashes) {
        auto it = available.find(h);
        if (it != available.end() && it.value() > 0) {
            --it.value();
            ++same;
        }
    }
    return same;
}

QList<Packet> packets(const QString& path, const QString& kind)
{
    QList<Packet> out;
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-select_streams"), kind + QStringLiteral(":0"),
             QStringLiteral("-show_entries"), QStringLiteral("packet=pos,size,flags,pts_time,data_hash"),
             QStringLiteral("-show_data_hash"), QStringLiteral("MD5"), QStringLiteral("-of"),
             QStringLiteral("json"), QStringLiteral("--"), path});
    if (!p.waitForFinished(120000)) {
        p.kill();
        return out;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QJsonArray list = QJsonDocument::fromJson(p.readAllStandardOutput()).object().value(QStringLiteral("packets")).toArray();
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        Packet k;
        k.pos = o.value(QStringLiteral("pos")).toString().toLongLong();
        k.size = o.value(QStringLiteral("size")).toString().toLongLong();
        k.key = o.value(QStringLiteral("flags")).toString().contains(QLatin1Char('K'));
        k.time = toDouble(o.value(QStringLiteral("pts_time")));
        k.data = o.value(QStringLiteral("data_hash")).toString().toLatin1();
        if (k.pos < 0 || k.size <= 0 || !f.seek(k.pos))
            continue;
        k.md5 = QCryptographicHash::hash(f.read(k.size), QCryptographicHash::Md5);
        out.append(k);
    }
    return out;
}

int packetsInOrder(const QList<Packet>& original, const QList<Packet>& repaired, bool asDemuxed)
{
    const auto key = [asDemuxed](const Packet& k) { return asDemuxed ? k.data : k.md5; };
    // Each repaired packet is matched with the next occurrence of its bytes
    // after the last match.
    std::map<QByteArray, QList<int>> where;
    for (int i = 0; i < original.size(); ++i)
        if (!key(original.at(i)).isEmpty())
            where[key(original.at(i))].append(i);
    int last = -1, n = 0;
    for (const Packet& k : repaired) {
        const auto it = where.find(key(k));
        if (it == where.end())
            continue;
        const QList<int>& at = it->second;
        const auto next = std::upper_bound(at.begin(), at.end(), last);
        if (next != at.end()) {
            last = *next;
            ++n;
        }
    }
    return n;
}

bool toolsAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty();
}

} // namespace media

namespace media {

QStringList packets(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"),
            {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
             QStringLiteral("-map"), QStringLiteral("0:v?"), QStringLiteral("-map"), QStringLiteral("0:a?"),
             QStringLiteral("-c"), QStringLiteral("copy"),
             QStringLiteral("-f"), QStringLiteral("framemd5"), QStringLiteral("-")});
    if (!p.waitForFinished(600000)) {
        p.kill();
        return {};
    }
    QStringList out;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1Char('#')))
            out << line;
    return out;
}

} // namespace media
