#include "engine/RepairLog.h"

#include "platform/ProductSettings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QRandomGenerator>
#include <cstdlib>
#include <cstring>
#include <zlib.h>

// Produces exactly what qCompress(data, 9) produces (a 4-byte big-endian
// length, then the zlib stream of compress2 at level 9), reusing one deflate
// state instead of allocating a new one for each call.
//
// Lines up to SmallLine bytes go through a state of the least memory level:
// resetting the default one clears a 64 KiB hash table, which cost more
// than compressing a log line. Its output is the same: the hash only finds
// candidates that longest_match checks byte by byte, every candidate of such
// a short line is tried (the chain limit is 4,096), and its symbol buffer
// (127 symbols) holds a whole short line in one block, as the default one
// does; the zlib header depends on level and window only.
class LineCompressor
{
public:
    static constexpr qsizetype SmallLine = 120;

    LineCompressor()
    {
        ok_ = deflateInit(&z_, 9) == Z_OK;
        smallOk_ = deflateInit2(&small_, 9, Z_DEFLATED, MAX_WBITS, 1, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~LineCompressor()
    {
        if (ok_)
            deflateEnd(&z_);
        if (smallOk_)
            deflateEnd(&small_);
    }
    QByteArray compress(const QByteArray& data)
    {
        const bool small = smallOk_ && data.size() <= SmallLine;
        z_stream& z = small ? small_ : z_;
        if (data.isEmpty() || !(small || ok_) || deflateReset(&z) != Z_OK)
            return qCompress(data, 9);
        const uLong bound = compressBound(uLong(data.size()));
        QByteArray out(qsizetype(4 + bound), Qt::Uninitialized);
        const quint32 n = quint32(data.size());
        out[0] = char(n >> 24);
        out[1] = char(n >> 16);
        out[2] = char(n >> 8);
        out[3] = char(n);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        z.avail_in = uInt(data.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data() + 4);
        z.avail_out = uInt(bound);
        if (deflate(&z, Z_FINISH) != Z_STREAM_END)
            return qCompress(data, 9);
        out.resize(qsizetype(4 + z.total_out));
        return out;
    }

private:
    z_stream z_{};
    z_stream small_{};
    bool ok_ = false;
    bool smallOk_ = false;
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

// qCompress adds 4 bytes of length and 6 of zlib framing to a deflate stream
// of at least 3 bytes, so nothing this short ever comes out smaller; the
// trial is left out for such lines (a hostile file can give millions).
constexpr int ShortestCompressible = 13;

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
    QByteArray compressed;
    const QByteArray* p = &plain;
    char flags = 0;
    if (compressionMode == CompressionAlways) {
        compressed = CompressLine(compressor, plain);
        p = &compressed;
        flags |= 1;
    } else if (compressionMode == CompressionAuto && plain.size() > ShortestCompressible) {
        compressed = CompressLine(compressor, plain);
        if (compressed.size() < plain.size()) {
            p = &compressed;
            flags |= 1;
        }
    }
    // Version, flags, then (enciphered) a random byte, the integrity bytes and
    // the data, built in one buffer.
    QByteArray integrity;
    if (protectionMode == ProtectionChecksum) {
        flags |= 2;
        const quint16 sum = qChecksum(QByteArrayView(*p)); // stored big-endian
        integrity.append(char(sum >> 8));
        integrity.append(char(sum & 0xFF));
    } else if (protectionMode == ProtectionHash) {
        flags |= 4;
        integrity = QCryptographicHash::hash(*p, QCryptographicHash::Sha1);
    }
    QByteArray out(2 + 1 + integrity.size() + p->size(), Qt::Uninitialized);
    char* o = out.data();
    o[0] = Version;
    o[1] = flags;
    o[2] = char(std::rand() & 0xFF);
    if (!integrity.isEmpty())
        std::memcpy(o + 3, integrity.constData(), size_t(integrity.size()));
    if (!p->isEmpty())
        std::memcpy(o + 3 + integrity.size(), p->constData(), size_t(p->size()));
    const char* key = keyBytes.constData();
    char last = 0;
    char* b = o + 2;
    const qsizetype n = out.size() - 2;
    for (qsizetype i = 0; i < n; ++i) {
        b[i] = char(b[i] ^ key[i % 8] ^ last);
        last = b[i];
    }
    lastError = ErrorNone;
    return out;
}

QString StringCipher::EncryptText(const QString& text)
{
    return QString::fromLatin1(EncryptBytes(text.toUtf8()).toBase64());
}

QByteArray StringCipher::EncryptLine(const QString& text)
{
    return EncryptBytes(text.toUtf8()).toBase64();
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
    if (cipher.at(0) != Version) {
        lastError = ErrorUnknownVersion;
        qWarning("Invalid version or not a cyphertext.");
        return QByteArray();
    }
    const char flags = cipher.at(1);
    QByteArray b(cipher.size() - 2, Qt::Uninitialized);
    const char* in = cipher.constData() + 2;
    const char* key = keyBytes.constData();
    char* d = b.data();
    char last = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const char c = in[i];
        d[i] = char(c ^ key[i % 8] ^ last);
        last = c;
    }
    qsizetype from = 1; // the random byte
    if (flags & 2) {
        if (b.size() - from < 2) {
            lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
        const quint16 stored = quint16((uchar(d[from]) << 8) | uchar(d[from + 1]));
        from += 2;
        if (qChecksum(QByteArrayView(d + from, b.size() - from)) != stored) {
            lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
    } else if (flags & 4) {
        if (b.size() - from < 20) {
            lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
        const QByteArray stored(d + from, 20);
        from += 20;
        if (QCryptographicHash::hash(QByteArrayView(d + from, b.size() - from), QCryptographicHash::Sha1) != stored) {
            lastError = ErrorIntegrityFailed;
            return QByteArray();
        }
    }
    b.remove(0, from);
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

bool RepairLogBuffer::append(const QByteArray& line)
{
    if (bytes_.capacity() < FlushSize + 4096)
        bytes_.reserve(FlushSize + 4096);
    bytes_.append(line);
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
    file_.open(QIODevice::ReadOnly);
}

bool RepairLogReader::next(RepairLogEntry& entry)
{
    if (!file_.isOpen())
        return false;
    while (!file_.atEnd()) {
        QByteArray line = file_.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        // The log also holds plain lines (header values, the check's verdict);
        // only enciphered ones, which start with the cipher's version byte,
        // are deciphered, so a plain line is skipped without a warning.
        const QByteArray cipher = QByteArray::fromBase64(line);
        if (!StringCipher::IsCipherText(cipher))
            continue;
        const QByteArray plain = cipher_.DecryptBytes(cipher);
        const QString text = plain.isEmpty() ? QString() : QString::fromUtf8(plain);
        if (text.isEmpty())
            continue;
        entry.text = text;
        entry.tokens = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        return true;
    }
    return false;
}
