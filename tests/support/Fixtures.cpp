#include "tests/support/Fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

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

bool underCTest()
{
    return !qEnvironmentVariableIsEmpty("VR_UNDER_CTEST");
}

void missing(const QString& what, const char* file, int line)
{
    const QByteArray text = (QStringLiteral("fixture missing: ") + what).toLocal8Bit();
    if (underCTest())
        QTest::qFail(text.constData(), file, line);
    else
        QTest::qSkip(text.constData(), file, line);
}

bool require(const QStringList& names, const char* file, int line)
{
    QStringList absent;
    for (const QString& n : names)
        if (!n.isEmpty() && !exists(n))
            absent << n;
    if (absent.isEmpty())
        return true;
    missing(absent.join(QStringLiteral(", ")) + QStringLiteral(" in ") + dir(), file, line);
    return false;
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
