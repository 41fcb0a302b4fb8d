#pragma once
// Media fixtures made by ffmpeg at test time (tests/fixtures/fixtures.tsv).
#include <QString>
#include <QTemporaryDir>

namespace fixtures {

// The folder that holds the made fixtures (VR_FIXTURE_DIR, else the build tree's).
QString dir();
// Full path of one fixture; fails the calling test (QVERIFY) when missing is
// not possible here, so callers check exists().
QString path(const QString& name);
bool exists(const QString& name);

// Copies a fixture (or any file) into `folder` under `newName`; returns the copy's path.
QString copyTo(const QString& source, const QString& folder, const QString& newName = QString());

// Byte-for-byte comparison of two files.
bool sameBytes(const QString& a, const QString& b);
QByteArray sha1Of(const QString& path);

} // namespace fixtures
