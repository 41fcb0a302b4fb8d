#pragma once
// The per-file working log "logFile.txt" and its line cipher.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QtGlobal>
#include <memory>

class StringCipher
{
public:
    enum CompressionMode { CompressionAuto = 0, CompressionAlways = 1, CompressionNever = 2 };
    enum ProtectionMode { ProtectionNone = 0, ProtectionChecksum = 1, ProtectionHash = 2 };
    enum Error { ErrorNone = 0, ErrorNoKeySet = 1, ErrorUnknownVersion = 2, ErrorIntegrityFailed = 3 };

    // The first byte of every enciphered text.
    static constexpr char Version = 3;
    // Whether `cipher` can be an enciphered text at all (version byte and
    // the shortest length); a plain line of a log is not.
    static bool IsCipherText(const QByteArray& cipher) { return cipher.size() >= 3 && cipher.at(0) == Version; }

    StringCipher(quint32 keyLow, quint32 keyHigh);
    StringCipher(StringCipher&&) noexcept;
    ~StringCipher();

    QByteArray EncryptBytes(const QByteArray& plain);
    QString EncryptText(const QString& text);
    // EncryptText's result as the bytes of a log line.
    QByteArray EncryptLine(const QString& text);
    QByteArray DecryptBytes(const QByteArray& cipher);
    QString DecryptText(const QString& text);

    void setCompressionMode(int mode) { compressionMode = mode; }
    void setProtectionMode(int mode) { protectionMode = mode; }
    int compression() const { return compressionMode; }
    int protection() const { return protectionMode; }
    int error() const { return lastError; }

private:
    void FillKeyBytes();

    quint32 keyLow;
    quint32 keyHigh;
    QByteArray keyBytes;
    int compressionMode;
    int protectionMode;
    int lastError;
    // One deflate state kept for the cipher's life: setting up a fresh one
    // for every line costs milliseconds, and the log has a line per sample.
    std::unique_ptr<class LineCompressor> compressor;
};

// The key that every writer and reader of the working log uses. It comes from
// the product settings ("RepairLog/CipherKey", 16 hex digits); without that
// setting the process draws a random key once, which serves as well, since a
// log is only read back by the run that wrote it.
quint64 LogCipherKey();
inline StringCipher MakeLogCipher()
{
    const quint64 key = LogCipherKey();
    return StringCipher(quint32(key), quint32(key >> 32));
}

// One data line of the log: kind "AVC(Vide)", "AAC(soun)", "Zero(Zero)" or a
// handler's own kind, with its offset and size tokens.
struct RepairLogEntry
{
    QString text;        // the deciphered plain text
    QStringList tokens;  // text split on single blanks, empty parts kept
    QString kind() const { return tokens.value(0); }
    quint64 offset() const { return tokens.value(3).toULongLong(); }
    quint32 size() const { return tokens.value(6).toUInt(); }
    bool isDataLine() const { return tokens.size() >= 7; }
};

// The lines of the log waiting to be written: they go to the file in large
// writes, not one system call a line (a hostile file can give millions of
// lines). Whoever reads the log back flushes it first.
class RepairLogBuffer
{
public:
    // Adds one line and its line end; true when the buffer wants flushing.
    bool append(const QString& line);
    bool append(const QByteArray& line);
    const char* data() const { return bytes_.constData(); }
    size_t size() const { return size_t(bytes_.size()); }
    bool isEmpty() const { return bytes_.isEmpty(); }
    void clear() { bytes_.clear(); }

    static constexpr qsizetype FlushSize = 256 * 1024;

private:
    QByteArray bytes_;
};

// Adds one plain line at the end of a log that is no longer open for writing.
bool AppendPlainLogLine(const QString& logPath, const QString& text);

// The plain text of a data line: kind + " at = " + offset + " Size = " + size.
QString LogDataLine(const QString& kind, quint64 offset, quint64 size);

// Reads a working log line by line, as every reader of it does: each line is
// deciphered; lines that do not decipher (the plain "FrameWidth" lines) give an
// empty text and are passed over.
class RepairLogReader
{
public:
    explicit RepairLogReader(const QString& logPath);
    bool isOpen() const { return file_.isOpen(); }
    // Next deciphered line; false at the end. Lines that do not decipher are
    // skipped.
    bool next(RepairLogEntry& entry);

private:
    QFile file_;
    StringCipher cipher_;
};
