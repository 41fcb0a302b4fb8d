#pragma once
// The check that a downloaded installer comes from the product's maker: an
// Ed25519 signature over the whole file against the public key of the system
// settings file ("Update/SigningKey", base64 of the 32 key bytes). The user's
// own settings file cannot replace the key.
#include <QByteArray>
#include <QString>

enum class SignatureCheck {
    Valid,
    NoKey,
    BadKey,
    BadSignature, // not 64 bytes
    Unreadable,   // the installer cannot be read, or is empty
    Mismatch,
};

// The raw key from the system settings file; empty when not set.
QByteArray InstallerSigningKey();

// Verifies signature (64 bytes) over the file's bytes with the raw key.
SignatureCheck VerifySignedFile(const QString& path, const QByteArray& signature, const QByteArray& rawKey);
