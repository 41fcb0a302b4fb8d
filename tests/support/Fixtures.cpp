#include "tests/support/Fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fixtures {

QString dir()
{
    const QByteArray env = qgetenv("VR_FIXTURE_DIR");
    return env.isEmpty() ? QStringLiteral(VR_DEFAULT_FIXTURE_DIR) : QString::fromLocal8Bit(env);
}

QString path(const QString& name)
{
    return dir() + QLatin1Char('/') + name;
}

bool exists(const QString& name)
{
    return QFileInfo(path(name)).isFile();
}

QString copyTo(const QString& source, const QString& folder, const QString& newName)
{
    QDir().mkpath(folder);
    const QString target =
        folder + QLatin1Char('/') + (newName.isEmpty() ? QFileInfo(source).fileName() : newName);
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return QString();
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return target;
}

QByteArray sha1Of(const QString& p)
{
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(&f);
    return h.result();
}

bool sameBytes(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.size() == fb.size() && sha1Of(a) == sha1Of(b);
}

} // namespace fixtures
