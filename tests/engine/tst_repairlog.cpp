// The working log's line cipher and a write/read round trip.
#include "engine/RepairLog.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <QRegularExpression>

class TestRepairLog : public QObject
{
    Q_OBJECT

private slots:
    // Checks the layout of one enciphered line, read back from its base64 text: byte 0 is the
    // version and byte 1 the flags. The 8 bytes for "abc" are a 3-byte header, 2 checksum bytes
    // and the 3 text bytes.
    void abcRoundTripAndLayout()
    {
        StringCipher c = MakeLogCipher();
        const QString text = c.EncryptText(QStringLiteral("abc"));
        const QByteArray raw = QByteArray::fromBase64(text.toLatin1());
        QCOMPARE(raw.size(), 8);
        QCOMPARE(int(raw[0]), 3);
        // Flag bits, as the rows of modes_data show them: 1 is compressed, 2 is checksum and 4 is
        // hash.
        QCOMPARE(int(raw[1]), 2); // checksum, not compressed
        // A fresh cipher from MakeLogCipher deciphers it, so the log key is the same on each call.
        QCOMPARE(MakeLogCipher().DecryptText(text), QStringLiteral("abc"));
    }

    void decipherFailures_data()
    {
        QTest::addColumn<QByteArray>("cipher");
        QTest::addColumn<int>("error");
        StringCipher c = MakeLogCipher();
        const QByteArray good = c.EncryptBytes("AVC(Vide) at = 48 Size = 1234");
        QByteArray badVersion = good;
        badVersion[0] = 4;
        QByteArray badChecksum = good;
        // Byte 3 is the first checksum byte, just after the 3-byte header, so changing it must
        // fail the integrity check rather than the version check.
        badChecksum[3] = char(badChecksum[3] ^ 0x5A); // the enciphered checksum bytes
        QTest::newRow("version not 3") << badVersion << int(StringCipher::ErrorUnknownVersion);
        QTest::newRow("checksum altered") << badChecksum << int(StringCipher::ErrorIntegrityFailed);
        // A header with no body deciphers to empty, yet reports no error.
        QTest::newRow("two bytes") << QByteArray("\x03\x02", 2) << int(StringCipher::ErrorNone);
        // The checksum flag with only a 3-byte header leaves no room for the checksum, which is an
        // integrity failure.
        QTest::newRow("checksum flag, body too short") << QByteArray("\x03\x02\x00", 3)
                                                      << int(StringCipher::ErrorIntegrityFailed);
    }

    void decipherFailures()
    {
        QFETCH(QByteArray, cipher);
        QFETCH(int, error);
        StringCipher c = MakeLogCipher();
        // The warning is expected only for the bad version. An ignored message that never comes
        // would itself fail the test.
        if (error == StringCipher::ErrorUnknownVersion)
            QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
        QVERIFY(c.DecryptBytes(cipher).isEmpty());
        QCOMPARE(c.error(), error);
    }

    void modes_data()
    {
        QTest::addColumn<int>("compression");
        QTest::addColumn<int>("protection");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<int>("flags");
        // Columns map as follows. Compression is 0 auto, 1 always, 2 never. Protection is 0 none,
        // 1 checksum, 2 hash. Flags are the expected byte 1, e.g. 3 is compressed plus checksum.
        QTest::newRow("always compress one byte") << 1 << 1 << QByteArray("x") << 3;
        QTest::newRow("auto compresses a long repeat") << 0 << 1 << QByteArray(500, 'a') << 3;
        QTest::newRow("never, with hash") << 2 << 2 << QByteArray(500, 'a') << 4;
        QTest::newRow("no protection") << 2 << 0 << QByteArray("plain") << 0;
    }

    void modes()
    {
        QFETCH(int, compression);
        QFETCH(int, protection);
        QFETCH(QByteArray, plain);
        QFETCH(int, flags);
        StringCipher c = MakeLogCipher();
        c.setCompressionMode(compression);
        c.setProtectionMode(protection);
        const QByteArray cipher = c.EncryptBytes(plain);
        QCOMPARE(int(cipher[1]), flags);
        QCOMPARE(MakeLogCipher().DecryptBytes(cipher), plain);
    }

    void compressedFormIsQtsOwn()
    {
        // The payload must stay what qCompress gives, byte for byte and line
        // after line (short lines and long ones go through different deflate
        // states), so that any reader's qUncompress takes it and the log's
        // size stays what it was.
        const quint32 keyLow = 0x01234567, keyHigh = 0x89ABCDEF;
        StringCipher c(keyLow, keyHigh);
        c.setCompressionMode(StringCipher::CompressionAlways);
        c.setProtectionMode(StringCipher::ProtectionNone);
        const quint64 key = (quint64(keyHigh) << 32) | keyLow;
        QRandomGenerator gen(3);
        for (int i = 0; i < 600; ++i) {
            // Shifting the offset right by i % 60 spreads its digit count from about twenty down
            // to one. Sizes stay below 2^31.
            QByteArray plain = LogDataLine(i % 2 ? "AVC(Vide)" : "AAC(soun)", gen.generate64() >> (i % 60), gen.bounded(1u << 31)).toUtf8();
            if (i % 7 == 0)
                plain = QByteArray(i * 50 % 4000, char('a' + i % 26));
            if (i % 5 == 1) { // every length about the short lines' bound, of few and of many symbols
                plain.clear();
                // Lengths 90 to 149. When i % 3 is nonzero the symbols are the eleven digits and
                // space; otherwise they are any byte.
                for (int k = 0; k < 90 + i % 60; ++k)
                    plain.append(char(i % 3 ? "0123456789 "[gen.bounded(11)] : gen.bounded(256)));
            }
            const QByteArray cipher = c.EncryptBytes(plain);
            const QByteArray expected = qCompress(plain, 9);
            // With no protection there are no checksum bytes, only the 3-byte header before the
            // payload.
            QCOMPARE(cipher.size(), 3 + expected.size());
            QByteArray payload(cipher.size() - 3, '\0');
            char last = cipher[2];
            for (int k = 3; k < cipher.size(); ++k) {
                // Undoes the chaining. Each byte is XORed with a key byte chosen by (k - 2) % 8
                // and with the cipher byte before it, starting from byte 2. For example, k = 3
                // uses key >> 8, whose low byte is 0x45, and k = 10 uses 0x67.
                payload[k - 3] = char(cipher[k] ^ char(key >> (8 * ((k - 2) % 8))) ^ last);
                last = cipher[k];
            }
            QCOMPARE(payload, expected);
            QCOMPARE(StringCipher(keyLow, keyHigh).DecryptBytes(cipher), plain);
        }
    }

    void otherKeyDoesNotDecipher()
    {
        StringCipher a(1, 2), b(3, 4);
        QVERIFY(b.DecryptBytes(a.EncryptBytes("AAC(soun) at = 1 Size = 2")).isEmpty());
    }

    void logRoundTripSkipsPlainLines()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("logFile.txt"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            StringCipher c = MakeLogCipher();
            f.write("FrameWidth = 1920\r\nFrameHeight = 1080\r\n");
            f.write((c.EncryptText(LogDataLine("AVC(Vide)", 5000000000ULL, 4096)) + "\r\n").toUtf8());
            f.write((c.EncryptText(LogDataLine("AAC(soun)", 48, 371)) + "\r\n").toUtf8());
        }
        // Plain lines are skipped quietly: a reader pass over a long log must
        // not print one warning per plain line.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        RepairLogReader reader(path);
        QVERIFY(reader.isOpen());
        RepairLogEntry e;
        QVERIFY(reader.next(e));
        // "AVC(Vide) at = 5000000000 Size = 4096" splits into 7 tokens. The offset is above 2^32,
        // so it checks that the offset is read as 64 bits.
        QCOMPARE(e.tokens.size(), 7);
        QCOMPARE(e.kind(), QStringLiteral("AVC(Vide)"));
        QCOMPARE(e.offset(), 5000000000ULL);
        QCOMPARE(e.size(), 4096u);
        QVERIFY(reader.next(e));
        QCOMPARE(e.text, QStringLiteral("AAC(soun) at = 48 Size = 371"));
        QVERIFY(!reader.next(e));
    }

    // Lines up to 13 bytes are never compressed: not even the most
    // repetitive of them comes out of qCompress smaller.
    void shortLinesStayUncompressed()
    {
        StringCipher c = MakeLogCipher();
        for (int n = 1; n <= 16; ++n) {
            for (char fill : {'0', '1', ' '}) {
                const QByteArray line(n, fill);
                const bool smaller = qCompress(line, 9).size() < line.size();
                if (n <= 13)
                    QVERIFY(!smaller);
                const QByteArray raw = QByteArray::fromBase64(c.EncryptText(QString::fromLatin1(line)).toLatin1());
                // Bit 0 of the flags is set exactly when qCompress would give fewer bytes, so the
                // automatic mode compresses only when that pays.
                QCOMPARE(bool(raw[1] & 1), smaller);
                QCOMPARE(c.DecryptText(c.EncryptText(QString::fromLatin1(line))), QString::fromLatin1(line));
            }
        }
    }

    void bufferWantsFlushingWhenFull()
    {
        RepairLogBuffer b;
        int lines = 0;
        while (!b.append(QStringLiteral("0123456789")))
            ++lines;
        // Each append adds 12 bytes, so the buffer is full at FlushSize rounded up to a multiple
        // of 12. For example, a FlushSize of 100 gives 100 % 12 = 4, then 8 more, so 108.
        QCOMPARE(qsizetype(b.size()), RepairLogBuffer::FlushSize + (12 - RepairLogBuffer::FlushSize % 12) % 12);
        // More than 20000 appends of 12 bytes before it is full means a flush size above 240000
        // bytes.
        QVERIFY(lines > 20000);
        QVERIFY(QByteArray(b.data(), 12) == "0123456789\r\n");
        b.clear();
        QVERIFY(b.isEmpty());
    }

    void missingLogReadsAsEmpty()
    {
        // A log that cannot be opened yields no entries, not an error.
        RepairLogReader reader(QStringLiteral("/nonexistent/logFile.txt"));
        RepairLogEntry e;
        QVERIFY(!reader.next(e));
    }
};

QTEST_GUILESS_MAIN(TestRepairLog)
#include "tst_repairlog.moc"
