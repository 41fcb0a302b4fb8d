// The preview player lookup and its arguments.
#include "platform/PreviewPlayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void playerInApplicationFolderComesFirst()
    {
        QTemporaryDir folder;
        const QString local = folder.path() + "/mplayer";
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        // Not executable: not a player.
        QVERIFY(platform::FindPreviewPlayer(folder.path()) != local
                || QStandardPaths::findExecutable("mplayer").isEmpty());
        file.setPermissions(file.permissions() | QFile::ExeOwner);
        QCOMPARE(platform::FindPreviewPlayer(folder.path()), local);
    }

    void playerOnPathOtherwise()
    {
        QTemporaryDir folder;
        const QString onPath = QStandardPaths::findExecutable("mplayer");
        const QString found = platform::FindPreviewPlayer(folder.path());
        QCOMPARE(found, onPath.isEmpty() ? folder.path() + "/mplayer" : onPath);
    }

    void fileOperandFollowsEndOfOptions_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("preview") << QStringList{"-nofs", "1"} << "/v/Repaired/a.mp4"
                                 << QStringList{"-nofs", "1", "--", "/v/Repaired/a.mp4"};
        QTest::newRow("dash name") << QStringList{"-vfm", "1"} << "-really-a-file.mov"
                                   << QStringList{"-vfm", "1", "--", "-really-a-file.mov"};
    }
    void fileOperandFollowsEndOfOptions()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, file);
        QFETCH(QStringList, arguments);
        QCOMPARE(platform::PreviewArguments(options, file), arguments);
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
