/*
 * Reads the installer verification key from the system product settings and checks a file's
 * Ed25519 signature against it with OpenSSL. InstallerSigningKey gives an empty array when the
 * setting is unset, a one-byte array when it does not decode, and otherwise the decoded bytes.
 * VerifySignedFile turns each of these cases into its own SignatureCheck.
 */
#include "update/InstallerSignature.h"

#include "platform/ProductSettings.h"

#include <QFile>
#include <openssl/evp.h>

QByteArray InstallerSigningKey()
{
    const QString text = platform::OpenSystemProductSettings()->value(QStringLiteral("Update/SigningKey")).toString();
    if (text.trimmed().isEmpty())
        return QByteArray();
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // A value that is there but does not decode is a bad key, not a missing one.
    return decoded ? *decoded : QByteArray("\0", 1);
}

// The checks run cheapest first: key present, key 32 bytes, signature 64 bytes, then a readable
// non-empty file. An unset key therefore reports NoKey even when the signature is absent, and a
// one-byte undecodable key reports BadKey.
SignatureCheck VerifySignedFile(const QString& path, const QByteArray& signature, const QByteArray& rawKey)
{
    if (rawKey.isEmpty())
        return SignatureCheck::NoKey;
    if (rawKey.size() != 32)
        return SignatureCheck::BadKey;
    if (signature.size() != 64)
        return SignatureCheck::BadSignature;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return SignatureCheck::Unreadable;
    const qint64 size = file.size();
    const uchar* data = file.map(0, size);
    if (!data)
        return SignatureCheck::Unreadable;

    EVP_PKEY* key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                reinterpret_cast<const unsigned char*>(rawKey.constData()),
                                                size_t(rawKey.size()));
    if (!key)
        return SignatureCheck::BadKey;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    bool valid = false;
    // Ed25519 takes no separate digest, hence the null type and the one-shot EVP_DigestVerify over
    // the whole mapped file. A failed context or init leaves valid false, so it reports Mismatch.
    if (context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key) == 1)
        valid = EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.constData()),
                                 size_t(signature.size()), data, size_t(size)) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return valid ? SignatureCheck::Valid : SignatureCheck::Mismatch;
}
