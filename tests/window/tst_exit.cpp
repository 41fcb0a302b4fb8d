// Saving the repaired files and leaving the program, on real files repaired
// through the window: copies into a folder, the exit question and the
// clean-up, which removes only what this process made.
#include "TestEnvironment.h"
#include "ModalScript.h"
#include "WindowTestSupport.h"
#include "tests/support/Fixtures.h"
#include "app/ListWidgets.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "dialogs/QuestionDialogs.h"
#include "dialogs/SaveDlgClass.h"

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <unistd.h>

namespace {

// One fixture file is shared by every test here; initTestCase skips the whole test object if it is
// missing.
const char* const Fixture = "mp4_h264_aacst_faststart.mp4";

// Parent folders are created first, so callers may name files deep inside folders that do not
// exist yet. A failed open ends only this helper, with the test marked failed.
void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Returns an empty array when the file cannot be opened. A comparison against the expected content
// then fails instead of reading a missing file.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file and folder below `root`, relative to it, sorted.
QStringList Tree(const QString& root)
{
    // Hidden entries are included, so dot files count too. The list is sorted, so that comparing
    // two snapshots does not depend on the iterator's order. Entries look like
    // "videos/Repaired/holiday.mp4".
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// Picks the custom location in the save dialog with `folder` and saves.
ModalScript::Step SaveInto(const QString& folder)
{
    // The step replaces the static ChooseFolder hook, so Browse returns the folder without any
    // chooser appearing. It then picks the custom location, browses and saves, in that order. The
    // hook stays set after the step.
    return [folder](QDialog* dialog) {
        auto* save = qobject_cast<SaveDlgClass*>(dialog);
        QVERIFY(save);
        SaveDlgClass::ChooseFolder = [folder](QWidget*, const QString&, const QString&) { return folder; };
        save->customLoc->click();
        save->LocBrowse_Btn->click();
        save->Save->click();
    };
}

} // namespace

class TestExit : public QObject
{
    Q_OBJECT

public:
    explicit TestExit(TestEnvironment&) {}

private:
    QTemporaryDir tmp;
    // Incremented for each call, so tests get the folders t1, t2 and so on, and never share files.
    int serial = 0;

    QString freshFolder()
    {
        return tmp.filePath(QStringLiteral("t%1").arg(++serial));
    }

    // Adds the sources to the window's list and repairs them with the real
    // engine; the completion notice is closed by the script.
    void repair(VideoRepairWindow& window, const QStringList& sources)
    {
        AddFiles(window, sources);
        Child<QPushButton>(window, "RepairBtn")->click();
        // Waits up to 120 s for the run to end, then until the script has closed the completion
        // notice, so that no modal dialog is left open for the next step.
        QTRY_VERIFY_WITH_TIMEOUT(window.RepairFinished, 120000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

private slots:
    void initTestCase()
    {
        REQUIRE_FIXTURES(Fixture);
        LoadLanguageFlags();
    }

    void init()
    {
        // Resets the process-wide flags before each test, because an earlier test may have left
        // them set. A leftover SavedAtSource, for instance, would change the outcome of the exit.
        SavedAtSource = false;
        ExitAnswer.clear();
        AbortRequested = false;
        ReferenceMode = false;
    }

    void exitCleanUp_data()
    {
        // scenario picks the actions taken before the exit; closes is the expected result of
        // window.close(); removes says whether the clean-up deletes the outputs.
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("removes");
        QTest::newRow("confirmed exit") << "exit" << true << true;
        QTest::newRow("after a save at the source") << "source" << true << false;
        QTest::newRow("custom choice after a save at the source") << "source, then custom" << true << false;
        QTest::newRow("Escape") << "escape" << false << false;
        QTest::newRow("No") << "no" << false << false;
    }

    void exitCleanUp()
    {
        QFETCH(QString, scenario);
        QFETCH(bool, closes);
        QFETCH(bool, removes);
        const QString root = freshFolder();
        const QString videos = root + "/videos";
        const QString fixture = fixtures::path(Fixture);
        // Two sources in "videos" and one in "other", so the run creates two separate "Repaired"
        // folders for the clean-up to handle.
        const QString holiday = fixtures::copyTo(fixture, videos, "holiday.mp4");
        const QString old = fixtures::copyTo(fixture, videos, "old.mp4");
        const QString beach = fixtures::copyTo(fixture, root + "/other", "beach.mp4");
        // What the user keeps in the "Repaired" folder: notes, a file without
        // a dot, a sub-folder, an output kept at the source earlier, and a
        // source video of its own.
        WriteFile(videos + "/Repaired/notes.txt", "notes");
        WriteFile(videos + "/Repaired/keep", "no dot");
        WriteFile(videos + "/Repaired/sub/inner.mp4", "in a sub-folder");
        // A file already named old.mp4 in "Repaired" collides with the output of the source
        // old.mp4 and must be moved aside by the run.
        WriteFile(videos + "/Repaired/old.mp4", "kept from an earlier session");
        // A source that lies inside "Repaired" itself; its output goes one level deeper, into
        // "Repaired/Repaired/clip.mp4".
        const QString inside = fixtures::copyTo(fixture, videos + "/Repaired", "clip.mp4");
        const QByteArray insideHash = fixtures::sha1Of(inside);

        VideoRepairWindow window;
        ModalScript script;
        window.show();
        // The sources are added in the order holiday, old, inside, beach, which becomes rows 0 to
        // 3.
        repair(window, {holiday, old, inside, beach});
        for (int i = 0; i < 4; ++i)
            QCOMPARE(window.ResultList->topLevelItem(i)->text(8), QStringLiteral("Completed"));
        // The earlier "old.mp4" was moved aside for the new output.
        QCOMPARE(ReadFile(videos + "/Repaired/old (1).mp4"), QByteArray("kept from an earlier session"));
        // This snapshot is what must remain untouched when the exit does not remove anything.
        const QStringList before = Tree(root);
        QVERIFY(before.contains("videos/Repaired/holiday.mp4"));
        QVERIFY(before.contains("videos/Repaired/Repaired/clip.mp4"));
        QVERIFY(before.contains("other/Repaired/beach.mp4"));

        // Both "source" scenarios first keep the repaired files where they were written, which
        // sets SavedAtSource.
        if (scenario.startsWith(QLatin1String("source"))) {
            script.then(ModalScript::click("Save"));
            Child<QPushButton>(window, "saveBtn")->click();
            QVERIFY(SavedAtSource);
            // The earlier "old.mp4" keeps its new name for good: the message names it.
            const QStringList said = script.texts.last().split(QLatin1Char('\n'));
            QCOMPARE(said.first(), QStringLiteral("Repaired files saved successfully."));
            // Exactly two lines: the headline and one line about the renamed file.
            QCOMPARE(said.size(), 2);
            QVERIFY2(said.last().contains(QDir::toNativeSeparators(videos + "/Repaired/old (1).mp4"))
                         && said.last().contains(QLatin1String("\"old.mp4\"")),
                     qPrintable(said.last()));
            // So does the working log's line of the move.
            QFile log(videos + "/Repaired/logFile.txt");
            QVERIFY(log.open(QIODevice::ReadOnly));
            QVERIFY(log.readAll().contains("Existing old.mp4 renamed to old (1).mp4; it gets its name back at exit "
                                           "unless the repaired files are kept here"));
            // A later custom save that is cancelled must not undo the earlier choice. The expected
            // row still shows no removal at exit.
            if (scenario.endsWith(QLatin1String("custom"))) {
                window.ResultList->topLevelItem(0)->setCheckState(0, Qt::Checked);
                script.then([](QDialog* dialog) {
                    auto* save = qobject_cast<SaveDlgClass*>(dialog);
                    save->customLoc->click();
                    save->findChild<QPushButton*>("cancle")->click();
                });
                // Calls the slot directly rather than clicking the button, so the save dialog
                // opens whatever the button's state is at this point.
                window.OnClickedSaveButton();
            }
        }
        if (scenario == QLatin1String("escape")) {
            ExitAnswer = QStringLiteral("YesBtn"); // a stale answer of an earlier question
            script.then(ModalScript::escape());
        } else if (scenario == QLatin1String("no")) {
            script.then(ModalScript::click("NoBtn"));
        } else {
            script.then(ModalScript::click("YesBtn"));
        }
        // Cleared so that only the texts shown during the exit are recorded; the exit question
        // must be the only one.
        script.texts.clear();
        // close() returns whether the close event was accepted, which the closes column predicts
        // for each scenario.
        QCOMPARE(window.close(), closes);
        QCOMPARE(script.texts, QStringList{QStringLiteral("Are you sure you want to exit?")});
        QCOMPARE(window.isVisible(), !closes);

        // Without removal, the whole tree must match the snapshot, including the outputs and the
        // log files.
        if (!removes) {
            QCOMPARE(Tree(root), before);
            return;
        }
        // Each entry that should disappear must be in the snapshot exactly once. A missing or
        // doubled entry fails here, with the path as the message.
        QStringList expected = before;
        // The output "old.mp4" is deleted and the user's file moved aside for
        // it gets its name back.
        for (const char* gone : {"videos/Repaired/holiday.mp4", "videos/Repaired/old (1).mp4",
                                 "videos/Repaired/logFile.txt", "videos/Repaired/Repaired",
                                 "videos/Repaired/Repaired/clip.mp4", "videos/Repaired/Repaired/logFile.txt",
                                 "other/Repaired", "other/Repaired/beach.mp4", "other/Repaired/logFile.txt"})
            QVERIFY2(expected.removeAll(QLatin1String(gone)) == 1, gone);
        // "videos/Repaired/old.mp4" stays on the list, because the user's restored file takes the
        // output's name. The notes, the file without a dot, the sub-folder and clip.mp4 also stay.
        QCOMPARE(Tree(root), expected);
        QCOMPARE(ReadFile(videos + "/Repaired/old.mp4"), QByteArray("kept from an earlier session"));
        QCOMPARE(ReadFile(videos + "/Repaired/notes.txt"), QByteArray("notes"));
        // The source kept inside "Repaired" is byte for byte the same after the clean-up.
        QCOMPARE(fixtures::sha1Of(inside), insideHash);
    }

    void exitWithSeverelyDamagedRows()
    {
        const QString root = freshFolder();
        const QString good = fixtures::copyTo(fixtures::path(Fixture), root, "good.mp4");
        const QString bad = root + "/bad.mp4";
        // 200000 bytes of one repeated letter, so there is no media structure at all.
        WriteFile(bad, QByteArray(200000, 'x'));
        VideoRepairWindow window;
        ModalScript script;
        window.show();
        repair(window, {good, bad});
        QCOMPARE(window.ResultList->topLevelItem(1)->text(11), QStringLiteral("0"));
        // Yes stays to run the advance repair; No leaves.
        script.then(ModalScript::click("YesBtn"));
        // Yes refuses the close so that the advance repair can run; the output of the good file is
        // still there afterwards.
        QVERIFY(!window.close());
        QCOMPARE(script.texts.last(),
                 QStringLiteral("Do you want to run advance repair on the severely corrupted files before exiting?"));
        QVERIFY(QFileInfo::exists(root + "/Repaired/good.mp4"));
        script.then(ModalScript::click("NoBtn"));
        QVERIFY(window.close());
        // After No, the window closes and the clean-up removes the whole "Repaired" folder, while
        // the damaged source stays.
        QVERIFY(!QFileInfo::exists(root + "/Repaired"));
        QVERIFY(QFileInfo::exists(bad));
    }

    void exitDuringARepair()
    {
        // The worker is held in the middle of the second file's scan while the
        // exit is confirmed; the exit stops it and waits for it.
        const QString root = freshFolder();
        QStringList sources;
        for (const char* name : {"one.mp4", "two.mp4", "three.mp4"})
            sources << fixtures::copyTo(fixtures::path(Fixture), root, QLatin1String(name));
        VideoRepairWindow window;
        ModalScript script;
        window.show();
        // Counts the status reports sent by the worker. It is atomic because the repair thread
        // writes it while the test thread reads it.
        std::atomic<int> file{0};
        std::atomic<bool> held{false};
        QSemaphore release;
        // On the repair thread itself, so that the worker waits right there.
        ThreadVideoRepair* engine = &window.Engine();
        // A direct connection with the engine as context runs the lambda in the emitting thread.
        // It therefore runs on the repair thread and not in the test's event loop.
        QObject::connect(engine, &ThreadVideoRepair::WriteProcessingStatus, engine, [&](QString) { ++file; },
                         Qt::DirectConnection);
        // When the counter reaches 2, and only the first time (exchange), the worker blocks on the
        // semaphore for up to 30 s. This holds it in the middle of the scan.
        QObject::connect(engine, &ThreadVideoRepair::FileNamelabel, engine, [&](QString) {
            if (file == 2 && !held.exchange(true))
                release.tryAcquire(1, 30000);
        }, Qt::DirectConnection);
        AddFiles(window, sources);
        Child<QPushButton>(window, "RepairBtn")->click();
        // Waits until the worker is actually held before the exit is tried.
        QTRY_VERIFY_WITH_TIMEOUT(held, 60000);
        QVERIFY(window.Engine().isRunning());
        // By now the first file has been finished and its output written.
        QVERIFY(QFileInfo::exists(root + "/Repaired/one.mp4"));

        // Yes is clicked before the semaphore is released, so the worker resumes only after the
        // exit has been confirmed.
        script.then([&release](QDialog* dialog) {
            dialog->findChild<QPushButton*>("YesBtn")->click();
            release.release();
        });
        // The close is accepted, and afterwards the engine no longer runs, so the close waited for
        // the thread to finish.
        QVERIFY(window.close());
        QVERIFY(!window.Engine().isRunning());
        QVERIFY(!RepairRunning);
        // Gives any late file operation 300 ms to take place before the tree is checked.
        QTest::qWait(300);
        QVERIFY2(!QFileInfo::exists(root + "/Repaired"), qPrintable(Tree(root).join(' ')));
        // Only the three sources remain; nothing that the interrupted run made is left behind.
        QCOMPARE(Tree(root), QStringList({"one.mp4", "three.mp4", "two.mp4"}));
    }

    void copies_data()
    {
        QTest::addColumn<QString>("target"); // "empty", "same name", "read-only", "nothing ticked"
        QTest::newRow("empty folder") << "empty";
        QTest::newRow("same-named file") << "same name";
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("nothing ticked") << "nothing ticked";
    }

    void copies()
    {
        QFETCH(QString, target);
        const QString root = freshFolder();
        const QString a = fixtures::copyTo(fixtures::path(Fixture), root + "/videos", "a.mp4");
        const QString b = fixtures::copyTo(fixtures::path(Fixture), root + "/videos", "b.mp4");
        QString folder = root + "/saved";
        QDir().mkpath(folder);
        if (target == QLatin1String("same name"))
            WriteFile(folder + "/a.mp4", "mine");
        if (target == QLatin1String("read-only")) {
            // Read and enter only, no write permission for the owner.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            // Permissions do not stop the super-user; a folder of the kernel's does.
            if (geteuid() == 0)
                folder = QStringLiteral("/proc");
        }
        VideoRepairWindow window;
        ModalScript script;
        window.show();
        repair(window, {a, b});
        // Paths of the outputs written by the repair, used as the reference bytes for the copies.
        const QString outA = root + "/videos/Repaired/a.mp4", outB = root + "/videos/Repaired/b.mp4";

        QString names;
        // Two steps in turn: the save dialog is answered with the folder, then the result message
        // is read. If the message has a NotSavedNames box, its text is kept before closing.
        script.then(SaveInto(folder)).then([&names](QDialog* dialog) {
            if (auto* list = dialog->findChild<QPlainTextEdit*>("NotSavedNames"))
                names = list->toPlainText();
            dialog->close();
        });
        script.texts.clear();
        if (target == QLatin1String("nothing ticked")) {
            // Unticks every row and calls the slot directly, so the save is attempted with nothing
            // selected.
            window.OnSelectAllClicked(false);
            window.OnClickedSaveButton();
        } else {
            Child<QPushButton>(window, "saveBtn")->click();
        }
        // Waits up to 60 s for the copies to finish.
        QTRY_VERIFY_WITH_TIMEOUT(!window.SaveRunning, 60000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Two texts are recorded; the last one is the result message that the checks below
        // compare.
        QCOMPARE(script.texts.size(), 2);
        const QString message = script.texts.last();
        if (target == QLatin1String("empty")) {
            QCOMPARE(message, QStringLiteral("Repaired files saved successfully."));
            QVERIFY(fixtures::sameBytes(outA, folder + "/a.mp4"));
            QVERIFY(fixtures::sameBytes(outB, folder + "/b.mp4"));
        } else if (target == QLatin1String("same name")) {
            QCOMPARE(message, QStringLiteral("These files were not saved: a file of the same name is in the folder, "
                                             "or the folder cannot be written."));
            // Only a.mp4 is refused. The user's own a.mp4 keeps its content and b.mp4 is still
            // copied.
            QCOMPARE(names, outA);
            QCOMPARE(ReadFile(folder + "/a.mp4"), QByteArray("mine"));
            QVERIFY(fixtures::sameBytes(outB, folder + "/b.mp4"));
        } else if (target == QLatin1String("read-only")) {
            QVERIFY(message.startsWith(QLatin1String("These files were not saved")));
            // Both outputs are refused, listed one per line in the order of the rows.
            QCOMPARE(names, outA + "\n" + outB);
            QVERIFY(!QFileInfo::exists(folder + "/a.mp4"));
            // Write permission is given back so the temporary folder can be removed. The original
            // "saved" folder is checked even when /proc was the target.
            QFile::setPermissions(root + "/saved", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QCOMPARE(QDir(root + "/saved").entryList(QDir::Files), QStringList());
        } else {
            QCOMPARE(message, QStringLiteral("Select the repaired files to save."));
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
            // The refusal happens before any work starts, so the engine never runs.
            QVERIFY(!window.Engine().isRunning());
        }
        // The final state is checked only after a save that actually ran.
        if (target != QLatin1String("nothing ticked")) {
            // After the run: rows unticked, the list and Back usable again.
            QCOMPARE(window.ResultList->topLevelItem(0)->checkState(0), Qt::Unchecked);
            QVERIFY(window.ResultList->isEnabled());
            QVERIFY(Child<QPushButton>(window, "BackBtn")->isEnabled());
            QVERIFY(!Child<QPushButton>(window, "saveBtn")->isEnabled());
            QVERIFY(Child<QWidget>(window, "FileProgress")->isHidden());
        }
    }

    void exitDuringASave()
    {
        const QString root = freshFolder();
        QStringList sources;
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
            sources << fixtures::copyTo(fixtures::path(Fixture), root + "/videos", QLatin1String(name));
        const QString folder = root + "/saved";
        QDir().mkpath(folder);
        VideoRepairWindow window;
        ModalScript script;
        window.show();
        repair(window, sources);
        bool refused = false;
        // The close is tried inside the dialog step, right after Save has started the copies. It
        // must be refused while they run.
        script.then([&](QDialog* dialog) {
            SaveInto(folder)(dialog);
            // The copies have just begun.
            refused = !window.close();
        });
        Child<QPushButton>(window, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window.SaveRunning, 60000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(refused);
        QVERIFY(window.isVisible());
        // The refusal shows a waiting notice, and the copies still finish with the success
        // message.
        QVERIFY(script.texts.contains(QStringLiteral("Wait while repaired files are being saved.")));
        QCOMPARE(script.texts.last(), QStringLiteral("Repaired files saved successfully."));
        // All three files arrive complete despite the close attempt.
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
            QVERIFY(fixtures::sameBytes(root + "/videos/Repaired/" + QLatin1String(name),
                                        folder + "/" + QLatin1String(name)));
    }
};

VR_TEST_MAIN(TestExit)
#include "tst_exit.moc"
