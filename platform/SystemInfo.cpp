#include "platform/SystemInfo.h"

#include <QFile>
#include <QStringList>
#include <sys/utsname.h>

namespace platform {

QString OsReleasePath;

namespace {

constexpr int MaxValueLength = 200;
// Far more than any real os-release file; a larger one is not read further.
constexpr qint64 MaxFileSize = 64 * 1024;

// One value by the shell-like rules of os-release: a value in double quotes
// may escape $ " \ ` with a backslash; single quotes take the text as it is;
// an unquoted value may escape any character.
QString Unquote(const QByteArray& raw)
{
    const QString value = QString::fromUtf8(raw.trimmed());
    QString out;
    QChar quote;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (quote.isNull()) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('\\') && i + 1 < value.size()) {
                out += value.at(++i);
            } else if (c == QLatin1Char('#') && (i == 0 || value.at(i - 1).isSpace())) {
                break;
            } else {
                out += c;
            }
        } else if (c == quote) {
            quote = QChar();
        } else if (quote == QLatin1Char('"') && c == QLatin1Char('\\') && i + 1 < value.size()
                   && QStringLiteral("$\"\\`").contains(value.at(i + 1))) {
            out += value.at(++i);
        } else {
            out += c;
        }
    }
    // Control characters have no business in a label.
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return out.trimmed().left(MaxValueLength);
}

} // namespace

SystemNames ParseOsRelease(const QByteArray& text)
{
    SystemNames names;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        const int equals = trimmed.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray key = trimmed.left(equals);
        if (key == "PRETTY_NAME")
            names.name = Unquote(trimmed.mid(equals + 1));
        else if (key == "VERSION")
            names.version = Unquote(trimmed.mid(equals + 1));
    }
    return names;
}

SystemNames ReadOsRelease()
{
    const QStringList candidates = OsReleasePath.isEmpty()
        ? QStringList{QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")}
        : QStringList{OsReleasePath};
    for (const QString& path : candidates) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return ParseOsRelease(file.read(MaxFileSize));
    }
    return {};
}

SystemNames ReadUname()
{
    struct utsname info;
    if (uname(&info) != 0)
        return {};
    return {QString::fromLocal8Bit(info.sysname).left(MaxValueLength),
            QString::fromLocal8Bit(info.release).left(MaxValueLength)};
}

} // namespace platform
