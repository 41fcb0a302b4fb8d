#pragma once
// Points the settings, the runtime folder and the screen resolution of a test
// process at private temporary places before anything reads them.
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

struct TestEnvironment
{
    QTemporaryDir root;

    TestEnvironment()
    {
        const QString base = root.path();
        QDir().mkpath(base + "/config/Merivon");
        QDir().mkpath(base + "/xdg/Merivon");
        QDir().mkpath(base + "/runtime");
        QFile::setPermissions(base + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::copy(QStringLiteral(VR_SYSTEM_SETTINGS), base + "/xdg/Merivon/Vantaclip.conf");
        KeepUpdateCheckOnLoopback(base + "/xdg/Merivon/Vantaclip.conf");
        QDir().mkpath(base + "/cache");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/config"));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(base + "/xdg"));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(base + "/runtime"));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(base + "/cache"));
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    // Every window starts an update check; in tests it must not leave the
    // machine, so the update addresses point at a closed port on loopback.
    static void KeepUpdateCheckOnLoopback(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QByteArray text = file.readAll();
        file.close();
        text.replace("UpdateLink=https://update.merivon.example/", "UpdateLink=https://127.0.0.1:9/");
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text);
    }

    QString userSettings() const { return root.path() + "/config/Merivon/Vantaclip.conf"; }

    // Replaces the user's settings file with the given INI text.
    void writeUserSettings(const QByteArray& text) const
    {
        QFile file(userSettings());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        // The settings cache rereads a file whose time stamp changed; rewrites
        // within one millisecond would otherwise go unnoticed.
        file.flush();
        static int generation = 0;
        file.setFileTime(QDateTime::currentDateTime().addSecs(++generation), QFileDevice::FileModificationTime);
    }
};

// A Qt Test main that prepares the environment before the application object.
#define VR_TEST_MAIN(TestClass)                                                                            \
    int main(int argc, char** argv)                                                                        \
    {                                                                                                      \
        TestEnvironment environment;                                                                       \
        QApplication app(argc, argv);                                                                      \
        TestClass test(environment);                                                                       \
        return QTest::qExec(&test, argc, argv);                                                            \
    }
