#include "engine/RepairLog.h"

#include "platform/ProductSettings.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QRandomGenerator>
#include <cstdlib>
#include <zlib.h>

// Produces exactly what qCompress(data, 9) produces (a 4-byte big-endian
// length, then the zlib stream of compress2 at level 9), reusing one deflate
// state instead of allocating a new one for each call.
class LineCompressor
{
public:
    LineCompressor()
    {
        ok_ = deflateInit(&z_, 9) == Z_OK;
    }
    ~LineCompressor()
    {
        if (ok_)
            deflateEnd(&z_);
    }
    QByteArray compress(const QByteArray& data)
    {
        if (data.isEmpty() || !ok_ || deflateReset(&z_) != Z_OK)
            return qCompress(data, 9);
        const uLong bound = compressBound(uLong(data.size()));
        QByteArray out(qsizetype(4 + bound), Qt::Uninitialized);
        const quint32 n = quint32(data.size());
        out[0] = char(n >> 24);
        out[1] = char(n >> 16);
        out[2] = char(n >> 8);
        out[3] = char(n);
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        z_.avail_in = uInt(data.size());
        z_.next_out = reinterpret_cast<Bytef*>(out.data() + 4);
        z_.avail_out = uInt(bound);
        if (deflate(&z_, Z_FINISH) != Z_STREAM_END)
            return qCompress(data, 9);
        out.resize(qsizetype(4 + z_.total_out));
        return out;
    }

private:
    z_stream z_{};
    bool ok_ = false;
};

// ---------------------------------------------------------------- StringCipher

StringCipher::StringCipher(quint32 low, quint32 high)
    : keyLow(low), keyHigh(high), compressionMode(CompressionAuto),
      protectionMode(ProtectionChecksum), lastError(ErrorNone)
{
    std::srand(unsigned(QDateTime::currentMSecsSinceEpoch() & 0xFFFF));
    FillKeyBytes();
}

StringCipher::StringCipher(StringCipher&&) noexcept = default;
StringCipher::~StringCipher() = default;

static QByteArray CompressLine(std::unique_ptr<LineCompressor>& compressor, const QByteArray& data)
{
    if (!compressor)
        compressor = std::make_unique<LineCompressor>();
    return compressor->compress(data);
}

void StringCipher::FillKeyBytes()
{
    const quint64 key = (quint64(keyHigh) << 32) | keyLow;
    keyBytes.clear();
    for (int i = 0; i < 8; ++i)
        keyBytes.append(char((key >> (8 * i)) & 0xFF));
}

QByteArray StringCipher::EncryptBytes(const QByteArray& plain)
{
    if (keyBytes.isEmpty()) {
        qWarning("No key set.");
        lastError = ErrorNoKeySet;
        return QByteArray();
    }
    QByteArray p = plain;
    char flags = 0;
    if (compressionMode == CompressionAlways) {
        p = CompressLine(compressor, p);
        flags |= 1;
    } else if (compressionMode == CompressionAuto) {
        const QByteArray c = CompressLine(compressor, p);
        if (c.size() < p.size()) {
            p = c;
            flags |= 1;
        }
    }
    QByteArray integrity;
    if (protectionMode == ProtectionChecksum) {
        flags |= 2;
        QDataStream s(&integrity, QIODevice::WriteOnly); // big-endian by default
        s << qChecksum(QByteArrayView(p));
    } else if (protectionMode == ProtectionHash) {
        flags |= 4;
        integrity = QCryptographicHash::hash(p, QCryptographicHash::Sha1);
    }
    QByteArray b;
    b.reserve(1 + integrity.size() + p.size());
    b.append(char(std::rand() & 0xFF));
    b.append(integrity);
    b.append(p);
    char last = 0;
    for (int i = 0; i < b.size(); ++i) {
        b[i] = char(b[i] ^ keyBytes[i % 8] ^ last);
        last = b[i];
    }
    lastError = ErrorNone;
    QByteArray out;
    out.reserve(2 + b.size());
    out.append(char(3));
    out.append(flags);
    out.append(b);
    return out;
}

QString StringCipher::EncryptText(const QString& text)
{
    return QString::fromLatin1(EncryptBytes(text.toUtf8()).toBase64());
}

QByteArray StringCipher::DecryptBytes(const QByteArray& cipher)
{
    if (keyBytes.isEmpty()) {
        qWarning("No key set.");
        lastError = ErrorNoKeySet;
        return QByteArray();
    }
    if (cipher.size() < 3)
        return QByteArray();
    if (cipher.at(0) != char(3)) {
        lastError = ErrorUnknownVersion;
        qWarning("Invalid version or not a cyphertext.");
        return QByteArray();
    }
    const char flags = cipher.at(1);
    QByteArray b = cipher.mid(2);
    char last = 0;
    for (int i = 0; i < b.size(); ++i) {
        const char c = b[i];
        b[i] = char(c ^ keyBytes[i % 8] ^ last);
        last = c;
    }
    b = b.mid(1);
    if (flags & 2) {
        if (b.size() < 2) {
            lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
        const quint16 stored = quint16((uchar(b[0]) << 8) | uchar(b[1]));
        b = b.mid(2);
        if (qChecksum(QByteArrayView(b)) != stored) {
            lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
    } else if (flags & 4) {
        if (b.size() < 20) {
            lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
        const QByteArray stored = b.left(20);
        b = b.mid(20);
        if (QCryptographicHash::hash(b, QCryptographicHash::Sha1) != stored) {
            lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
    }
    if (flags & 1)
        b = qUncompress(b);
    lastError = ErrorNone;
    return b;
}

QString StringCipher::DecryptText(const QString& text)
{
    const QByteArray cipher = QByteArray::fromBase64(text.toLatin1());
    const QByteArray plain = DecryptBytes(cipher);
    if (plain.isEmpty())
        return QString();
    return QString::fromUtf8(plain);
}

quint64 LogCipherKey()
{
    static const quint64 key = [] {
        const auto settings = platform::OpenProductSettings();
        bool ok = false;
        const quint64 configured =
            settings->value(QStringLiteral("RepairLog/CipherKey")).toString().toULongLong(&ok, 16);
        return ok ? configured : QRandomGenerator::system()->generate64();
    }();
    return key;
}

// ---------------------------------------------------------------- log lines

bool RepairLogBuffer::append(const QString& line)
{
    if (bytes_.capacity() < FlushSize + 4096)
        bytes_.reserve(FlushSize + 4096);
    bytes_.append(line.toUtf8());
    bytes_.append("\r\n", 2);
    return bytes_.size() >= FlushSize;
}

bool AppendPlainLogLine(const QString& logPath, const QString& text)
{
    QFile f(logPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = (text + QStringLiteral("\r\n")).toUtf8();
    return f.write(line) == line.size();
}

QString LogDataLine(const QString& kind, quint64 offset, quint64 size)
{
    return kind + QStringLiteral(" at = ") + QString::number(offset) + QStringLiteral(" Size = ")
           + QString::number(size);
}

RepairLogReader::RepairLogReader(const QString& logPath)
    : file_(logPath), cipher_(MakeLogCipher())
{
    if (file_.open(QIODevice::ReadOnly))
        stream_ = std::make_unique<QTextStream>(&file_);
}

bool RepairLogReader::next(RepairLogEntry& entry)
{
    if (!stream_)
        return false;
    while (!stream_->atEnd()) {
        const QString line = stream_->readLine();
        const QString text = cipher_.DecryptText(line);
        if (text.isEmpty())
            continue;
        entry.text = text;
        entry.tokens = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        return true;
    }
    return false;
}
