#pragma once
// Media fixtures made by ffmpeg at test time (tests/fixtures/fixtures.tsv).
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace fixtures {

// The folder that holds the made fixtures (VR_FIXTURE_DIR, else the build tree's).
QString dir();
// Full path of one fixture; callers check that it is there with
// REQUIRE_FIXTURES first.
QString path(const QString& name);
bool exists(const QString& name);

// True when CTest runs the test: it makes every fixture before, so a missing
// one is a mistyped name or a broken table, never a reason to skip.
bool underCTest();
// Reports a missing fixture: a failure under CTest, a skip when the test runs
// by hand without the fixtures made.
void missing(const QString& what, const char* file, int line);
// The names (empty ones ignored) that are not there, reported as missing;
// true when every one is there.
bool require(const QStringList& names, const char* file, int line);

// Copies a fixture (or any file) into `folder` under `newName`; returns the copy's path.
QString copyTo(const QString& source, const QString& folder, const QString& newName = QString());

// Byte-for-byte comparison of two files.
bool sameBytes(const QString& a, const QString& b);
QByteArray sha1Of(const QString& path);

} // namespace fixtures

// Ends the calling test function when a fixture is missing (see missing()).
#define REQUIRE_FIXTURES(...)                                                                                   \
    do {                                                                                                       \
        if (!fixtures::require(QStringList{__VA_ARGS__}, __FILE__, __LINE__))                                  \
            return;                                                                                            \
    } while (false)
#define FIXTURE_MISSING(what)                                                                                  \
    do {                                                                                                       \
        fixtures::missing(what, __FILE__, __LINE__);                                                           \
        return;                                                                                                \
    } while (false)
