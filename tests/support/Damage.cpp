#include "tests/support/Damage.h"
#include "tests/support/Bytes.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace damage {

namespace {

QByteArray randomBytes(quint64 count, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray out(qsizetype(count), '\0');
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = char(gen.bounded(256));
    return out;
}

bool writeAt(const QString& path, quint64 offset, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    if (!f.seek(qint64(offset)))
        return false;
    return f.write(bytes) == bytes.size();
}

bool readAll(const QString& path, QByteArray& out)
{
    if (!QFileInfo(path).isFile())
        return false;
    out = bytes::readFile(path);
    return true;
}

bool writeAll(const QString& path, const QByteArray& data)
{
    return bytes::writeFile(path, data);
}

} // namespace

quint64 fileSize(const QString& path)
{
    return quint64(QFileInfo(path).size());
}

bool truncateTo(const QString& path, quint64 size)
{
    return QFile::resize(path, qint64(size));
}

bool truncateFraction(const QString& path, double fraction)
{
    return truncateTo(path, quint64(double(fileSize(path)) * fraction));
}

bool zeroRange(const QString& path, quint64 offset, quint64 length)
{
    return writeAt(path, offset, QByteArray(qsizetype(length), '\0'));
}

bool randomRange(const QString& path, quint64 offset, quint64 length, quint32 seed)
{
    return writeAt(path, offset, randomBytes(length, seed));
}

bool insertBytes(const QString& path, quint64 offset, quint64 count, quint32 seed)
{
    QByteArray all;
    if (!readAll(path, all) || offset > quint64(all.size()))
        return false;
    all.insert(qsizetype(offset), randomBytes(count, seed));
    return writeAll(path, all);
}

bool cutRange(const QString& path, quint64 offset, quint64 length)
{
    QByteArray all;
    if (!readAll(path, all) || offset > quint64(all.size()))
        return false;
    all.remove(qsizetype(offset), qsizetype(qMin<quint64>(length, quint64(all.size()) - offset)));
    return writeAll(path, all);
}

bool flipBytes(const QString& path, quint64 offset, quint64 length, int count, quint32 seed)
{
    QByteArray all;
    if (!readAll(path, all) || length == 0 || offset + length > quint64(all.size()))
        return false;
    QRandomGenerator gen(seed);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = qsizetype(offset + gen.bounded(quint64(length)));
        all[at] = char(all[at] ^ char(1 + gen.bounded(255)));
    }
    return writeAll(path, all);
}

bool writeRandomFile(const QString& path, quint64 size, quint32 seed)
{
    return writeAll(path, randomBytes(size, seed));
}

} // namespace damage
