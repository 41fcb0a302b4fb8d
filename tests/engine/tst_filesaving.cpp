// The save worker: copies, never overwrites, and says which files it did not copy.
#include "engine/EngineGlobals.h"
#include "engine/ThreadFileSaving.h"
#include "tests/support/Bytes.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestFileSaving : public QObject
{
    Q_OBJECT


    struct Result
    {
        // Signal names in the order they arrived, with ProgressValue carrying its argument.
        QStringList events;
        // The list carried by the last FilesNotSaved emission, or empty if none arrived.
        QStringList notSaved;
    };

    // The connections are made before StartSaving, so no early emission is missed. The loop ends
    // on ProgressFinish, or after 30 seconds, so a run that never finishes shows up as a missing
    // event instead of a hang.
    static Result save(const QStringList& files, const QString& folder)
    {
        Result r;
        ThreadFileSaving saver;
        QEventLoop loop;
        QObject::connect(&saver, &ThreadFileSaving::ProgressValue, &loop,
                         [&](uint i) { r.events << QStringLiteral("ProgressValue(%1)").arg(i); });
        QObject::connect(&saver, &ThreadFileSaving::FilesNotSaved, &loop, [&](QStringList l) {
            r.events << QStringLiteral("FilesNotSaved");
            r.notSaved = l;
        });
        QObject::connect(&saver, &ThreadFileSaving::ProgressFinish, &loop, [&] {
            r.events << QStringLiteral("ProgressFinish");
            loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        saver.StartSaving(files, folder);
        loop.exec();
        return r;
    }

private slots:
    void twoFiles()
    {
        QTemporaryDir tmp;
        const QString a = tmp.filePath("src/Repaired/a.mp4"), b = tmp.filePath("src/Repaired/b.avi");
        QVERIFY(bytes::writeFile(a, "AAAA"));
        QVERIFY(bytes::writeFile(b, "BBBB"));
        QDir().mkpath(tmp.filePath("out"));
        const Result r = save({a, b}, tmp.filePath("out"));
        // ProgressValue is emitted once per file with its index from 0, followed by a single
        // ProgressFinish.
        QCOMPARE(r.events, QStringList({"ProgressValue(0)", "ProgressValue(1)", "ProgressFinish"}));
        QCOMPARE(bytes::readFile(tmp.filePath("out/a.mp4")), QByteArray("AAAA"));
        QCOMPARE(bytes::readFile(tmp.filePath("out/b.avi")), QByteArray("BBBB"));
    }

    void emptyList()
    {
        QTemporaryDir tmp;
        // An empty list emits only ProgressFinish, with no progress values and no FilesNotSaved.
        QCOMPARE(save({}, tmp.path()).events, QStringList({"ProgressFinish"}));
    }

    void existingTargetKeepsItsContent()
    {
        QTemporaryDir tmp;
        const QString a = tmp.filePath("src/a.mp4"), b = tmp.filePath("src/b.mp4");
        QVERIFY(bytes::writeFile(a, "new"));
        QVERIFY(bytes::writeFile(b, "bbb"));
        QVERIFY(bytes::writeFile(tmp.filePath("out/a.mp4"), "old"));
        const Result r = save({a, b}, tmp.filePath("out"));
        // FilesNotSaved is emitted once, after the progress values and before ProgressFinish. The
        // existing out/a.mp4 is left holding "old".
        QCOMPARE(r.events, QStringList({"ProgressValue(0)", "ProgressValue(1)", "FilesNotSaved", "ProgressFinish"}));
        QCOMPARE(r.notSaved, QStringList({a}));
        QCOMPARE(bytes::readFile(tmp.filePath("out/a.mp4")), QByteArray("old"));
        QCOMPARE(bytes::readFile(tmp.filePath("out/b.mp4")), QByteArray("bbb"));
    }

    void sameNameTwice()
    {
        QTemporaryDir tmp;
        const QString a = tmp.filePath("one/Repaired/clip.mov"), b = tmp.filePath("two/Repaired/clip.mov");
        QVERIFY(bytes::writeFile(a, "first"));
        QVERIFY(bytes::writeFile(b, "second"));
        QDir().mkpath(tmp.filePath("out"));
        const Result r = save({a, b}, tmp.filePath("out"));
        // With two sources of the same name, the first copy wins and the second is reported as not
        // saved.
        QCOMPARE(r.notSaved, QStringList({b}));
        QCOMPARE(bytes::readFile(tmp.filePath("out/clip.mov")), QByteArray("first"));
    }

    void missingSourceAndMissingFolder()
    {
        QTemporaryDir tmp;
        const QString a = tmp.filePath("a.mp4");
        QVERIFY(bytes::writeFile(a, "x"));
        Result r = save({tmp.filePath("gone.mp4"), a}, tmp.filePath("out-missing"));
        // A missing target folder is not created. Both files are reported, in input order,
        // including the source that does not exist.
        QCOMPARE(r.notSaved, QStringList({tmp.filePath("gone.mp4"), a}));
        QCOMPARE(r.events.last(), QStringLiteral("ProgressFinish"));
        QVERIFY(!QFileInfo::exists(tmp.filePath("out-missing")));
    }

    void doesNotTouchTheRepairStopFlag()
    {
        // Building and destroying a saver must leave AbortRequested false.
        AbortRequested = false;
        {
            ThreadFileSaving saver;
        }
        QVERIFY(!AbortRequested);
    }
};

QTEST_GUILESS_MAIN(TestFileSaving)
#include "tst_filesaving.moc"
