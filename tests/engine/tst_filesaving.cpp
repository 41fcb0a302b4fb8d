// The save worker: copies, never overwrites, and says which files it did not copy.
#include "engine/EngineGlobals.h"
#include "engine/ThreadFileSaving.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestFileSaving : public QObject
{
    Q_OBJECT

    static void writeFile(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    struct Result
    {
        QStringList events;
        QStringList notSaved;
    };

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
        writeFile(a, "AAAA");
        writeFile(b, "BBBB");
        QDir().mkpath(tmp.filePath("out"));
        const Result r = save({a, b}, tmp.filePath("out"));
        QCOMPARE(r.events, QStringList({"ProgressValue(0)", "ProgressValue(1)", "ProgressFinish"}));
        QCOMPARE(readFile(tmp.filePath("out/a.mp4")), QByteArray("AAAA"));
        QCOMPARE(readFile(tmp.filePath("out/b.avi")), QByteArray("BBBB"));
    }

    void emptyList()
    {
        QTemporaryDir tmp;
        QCOMPARE(save({}, tmp.path()).events, QStringList({"ProgressFinish"}));
    }

    void existingTargetKeepsItsContent()
    {
        QTemporaryDir tmp;
        const QString a = tmp.filePath("src/a.mp4"), b = tmp.filePath("src/b.mp4");
        writeFile(a, "new");
        writeFile(b, "bbb");
        writeFile(tmp.filePath("out/a.mp4"), "old");
        const Result r = save({a, b}, tmp.filePath("out"));
        QCOMPARE(r.events, QStringList({"ProgressValue(0)", "ProgressValue(1)", "FilesNotSaved", "ProgressFinish"}));
        QCOMPARE(r.notSaved, QStringList({a}));
        QCOMPARE(readFile(tmp.filePath("out/a.mp4")), QByteArray("old"));
        QCOMPARE(readFile(tmp.filePath("out/b.mp4")), QByteArray("bbb"));
    }

    void sameNameTwice()
    {
        QTemporaryDir tmp;
        const QString a = tmp.filePath("one/Repaired/clip.mov"), b = tmp.filePath("two/Repaired/clip.mov");
        writeFile(a, "first");
        writeFile(b, "second");
        QDir().mkpath(tmp.filePath("out"));
        const Result r = save({a, b}, tmp.filePath("out"));
        QCOMPARE(r.notSaved, QStringList({b}));
        QCOMPARE(readFile(tmp.filePath("out/clip.mov")), QByteArray("first"));
    }

    void missingSourceAndMissingFolder()
    {
        QTemporaryDir tmp;
        const QString a = tmp.filePath("a.mp4");
        writeFile(a, "x");
        Result r = save({tmp.filePath("gone.mp4"), a}, tmp.filePath("out-missing"));
        QCOMPARE(r.notSaved, QStringList({tmp.filePath("gone.mp4"), a}));
        QCOMPARE(r.events.last(), QStringLiteral("ProgressFinish"));
        QVERIFY(!QFileInfo::exists(tmp.filePath("out-missing")));
    }

    void doesNotTouchTheRepairStopFlag()
    {
        AbortRequested = false;
        {
            ThreadFileSaving saver;
        }
        QVERIFY(!AbortRequested);
    }
};

QTEST_GUILESS_MAIN(TestFileSaving)
#include "tst_filesaving.moc"
