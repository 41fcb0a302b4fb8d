// The preview of repaired files in the external player: the real mplayer,
// headless (HOME holds a player configuration without picture and sound),
// started from a row's "Preview" button and by double-clicks on result rows.
#include "TestEnvironment.h"
#include "WindowTestSupport.h"
#include "tests/support/Fixtures.h"
#include "app/ListWidgets.h"
#include "common/Language.h"
#include "common/ProcessState.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Result list columns: the output path, the status text and the result value.
enum { PathColumn = 1, StatusColumn = 8, ResultColumn = 11 };

// Reads a process's arguments from Linux's /proc. The file holds the arguments with a NUL after
// each one; an unreadable file, for example after the process is gone, gives an empty list.
QStringList CommandLine(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // Without dropping the final NUL, split would add an empty last argument and no comparison
    // would match.
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    QStringList parts;
    for (const QByteArray& part : bytes.split('\0'))
        parts << QFile::decodeName(part);
    return parts;
}

// Writes a file, creating its folders first. Empty permissions leave the ones set at creation;
// otherwise they replace them, for example owner read, write and execute for a script.
void WriteFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed open returns only from this helper; the test goes on with the failure recorded.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    if (permissions)
        file.setPermissions(permissions);
}

// Kills the player and waits up to five seconds, so the next test does not find it still running.
void StopPlayer(VideoRepairWindow& window)
{
    window.PreviewProcess.kill();
    window.PreviewProcess.waitForFinished(5000);
}

} // namespace

// Previews go through PreviewProcess and PlayerPath. init sets the path to the real player; the
// tests that need other players replace it.
class TestPreview : public QObject
{
    Q_OBJECT

public:
    // The environment is not used here.
    explicit TestPreview(TestEnvironment&) {}

private:
    QTemporaryDir tmp;
    // Full path of the real player; empty makes initTestCase skip every test.
    QString mplayer;
    // A script that waits thirty seconds, so its process keeps running while its program and
    // arguments are checked.
    QString fakePlayer;
    // Numbers the run folders, so no two runs share a path.
    int serial = 0;

    // A window whose list holds `files` (made in a fresh folder) and a run
    // that the real worker repairs; the window sees the worker's reports.
    void repairRun(VideoRepairWindow& window, const QStringList& sources, const QStringList& names)
    {
        // `sources` and `names` are parallel: names[i] names the copy of sources[i], so `names`
        // must be at least as long.
        const QString dir = tmp.filePath(QStringLiteral("run%1").arg(++serial));
        QStringList paths;
        for (int i = 0; i < sources.size(); ++i)
            paths << fixtures::copyTo(sources[i], dir, names[i]);
        AddFiles(window, paths);
        window.OnRepairMOVFiles();
        // Waits up to two minutes for the real repair to end and the worker to stop.
        QTRY_VERIFY_WITH_TIMEOUT(window.RepairFinished && !window.Engine().isRunning(), 120000);
        // Delivers the worker's last reports to the window before the caller checks the rows.
        QCoreApplication::processEvents();
    }

    // A window with scripted reports: "a.mp4" repaired (its output made
    // from the clip), "b.mp4" failed, "c.mp4" taken up, "d.mp4" queued.
    void scriptedRows(VideoRepairWindow& window)
    {
        const QString dir = tmp.filePath(QStringLiteral("scripted%1").arg(++serial));
        QStringList paths;
        // "d.mp4" is never reported, so it stays queued; "c.mp4" is only taken up.
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4"})
            paths << MakeFile(dir + "/" + name);
        AddFiles(window, paths);
        QVERIFY(StartScriptedRun(window));
        window.OnWriteProcessingStatus("a.mp4");
        window.OnWriteStatus(true, false, "a.mp4");
        window.OnWriteProcessingStatus("b.mp4");
        window.OnWriteStatus(false, false, "b.mp4");
        window.OnWriteProcessingStatus("c.mp4");
        // The copy fails if the target exists; the fresh folder rules that out.
        QVERIFY(QFile::copy(fixtures::path("window_preview_30s.mp4"), dir + "/Repaired/a.mp4"));
    }

private slots:
    void initTestCase()
    {
        mplayer = QStandardPaths::findExecutable(QStringLiteral("mplayer"));
        if (mplayer.isEmpty())
            QSKIP("mplayer is missing");
        REQUIRE_FIXTURES("window_preview_30s.mp4");
        // The player reads its configuration from HOME: no picture, no sound.
        const QString home = tmp.filePath(QStringLiteral("home"));
        WriteFile(home + "/.mplayer/config", "vo=null\nao=null\n");
        qputenv("HOME", QFile::encodeName(home));
        // A file "1" where the player starts: a "1" taken for a file would play it.
        const QString work = tmp.filePath(QStringLiteral("work"));
        QDir().mkpath(work);
        // The file is named "1", so an argument "1" read as a file name would be played.
        QVERIFY(QFile::copy(fixtures::path("window_preview_30s.mp4"), work + "/1"));
        QVERIFY(QDir::setCurrent(work));
        fakePlayer = tmp.filePath(QStringLiteral("bin/fakeplayer"));
        // The fake player replaces its shell with sleep, so its arguments can be read from the
        // process.
        WriteFile(fakePlayer, "#!/bin/sh\nexec sleep 30\n",
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        LoadLanguageFlags();
    }

    void init()
    {
        // Reset for each test, since some tests point PlayerPath at other players.
        PlayerPath = mplayer;
        AbortRequested = false;
        RepairRunning = false;
        ReferenceMode = false;
    }

    void previewButtonStartsThePlayerOnce()
    {
        VideoRepairWindow window;
        ModalCloser closer;
        window.show();
        // A name that begins with "-", with a blank in it.
        repairRun(window, {fixtures::path("window_preview_30s.mp4")}, {"-clip 1.mp4"});
        QTreeWidgetItem* row = window.ResultList->topLevelItem(0);
        QCOMPARE(row->text(StatusColumn), QStringLiteral("Completed"));
        const QString output = row->text(PathColumn);
        QVERIFY(output.endsWith("/Repaired/-clip 1.mp4"));
        QVERIFY(QFileInfo::exists(output));
        closer.texts.clear();

        CustomButton* button = window.ResultRows.at(0).Button;
        QCOMPARE(button->text(), QStringLiteral("Preview"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(window.PreviewProcess.state(), QProcess::Running);
        const qint64 pid = window.PreviewProcess.processId();
        // The player may still be inside exec for a moment: its command line comes with the new program.
        QTRY_COMPARE_WITH_TIMEOUT(CommandLine(pid), (QStringList{mplayer, "-nofs", "--", output}), 5000);
        // Still playing a moment later: it found the file and plays it.
        QTest::qWait(1500);
        QCOMPARE(window.PreviewProcess.state(), QProcess::Running);
        QCOMPARE(CommandLine(pid), (QStringList{mplayer, "-nofs", "--", output}));

        // A second start while it plays starts nothing.
        QTest::mouseClick(button, Qt::LeftButton);
        // A second button click or a double-click while the player runs starts no second process
        // and shows no message.
        emit window.ResultList->itemDoubleClicked(row, 0);
        QCOMPARE(window.PreviewProcess.processId(), pid);
        QVERIFY(closer.texts.isEmpty());

        // The end of a run ends the preview.
        window.OnRepairFinish();
        QCOMPARE(window.PreviewProcess.state(), QProcess::NotRunning);
        // Either the process is gone or its number now belongs to a different program.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1/cmdline").arg(pid))
                || CommandLine(pid) != (QStringList{mplayer, "-nofs", "--", output}));

        // A new preview may start once the old one is over.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(window.PreviewProcess.state(), QProcess::Running);
        // A new process, with a new number.
        QVERIFY(window.PreviewProcess.processId() != pid);
        StopPlayer(window);
    }

    // Whatever the name, the player gets it as one argument after "--".
    void awkwardNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("leading dash and blank") << "-clip 1.mp4";
        QTest::newRow("quotes") << "it's \"here\" $HOME.mp4";
        QTest::newRow("non-ASCII") << "Urlaub Köln 東京.mp4";
        QTest::newRow("option look-alike") << "--help.mp4";
    }

    void awkwardNames()
    {
        QFETCH(QString, name);
        // The script runs sleep without exec, so the process is the shell: its command line starts
        // with the interpreter, which mid(1) drops, followed by the script path and the player's
        // arguments.
        const QString player = tmp.filePath(QStringLiteral("bin/shellplayer"));
        WriteFile(player, "#!/bin/sh\nsleep 30\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        PlayerPath = player;
        const QString output = tmp.filePath(QStringLiteral("names%1/Repaired/").arg(++serial)) + name;
        QDir().mkpath(QFileInfo(output).absolutePath());
        QVERIFY(QFile::copy(fixtures::path("window_preview_30s.mp4"), output));
        VideoRepairWindow window;
        ModalCloser closer;
        window.StartPreview(output);
        QCOMPARE(window.PreviewProcess.state(), QProcess::Running);
        QTRY_COMPARE_WITH_TIMEOUT(CommandLine(window.PreviewProcess.processId()).mid(1),
                                  (QStringList{player, "-nofs", "--", output}), 5000);
        QVERIFY(closer.texts.isEmpty());
        StopPlayer(window);
    }

    void playerProblems_data()
    {
        QTest::addColumn<QString>("player");
        QTest::addColumn<bool>("deleteOutput");
        QTest::addColumn<QString>("message");
        // %player and %output are replaced below with the player path and the output path.
        QTest::newRow("player missing") << "missing" << false << "The preview player could not be started.\n%player";
        QTest::newRow("player not executable")
            << "notexec" << false << "The preview player could not be started.\n%player";
        QTest::newRow("output deleted") << "mplayer" << true << "The repaired file was not found.\n%output";
    }

    void playerProblems()
    {
        QFETCH(QString, player);
        QFETCH(bool, deleteOutput);
        QFETCH(QString, message);
        if (player == "missing") {
            PlayerPath = tmp.filePath("bin/no-such-player");
        } else if (player == "notexec") {
            PlayerPath = tmp.filePath("bin/notexec");
            // The script is written without execute permission, so it cannot be started.
            WriteFile(PlayerPath, "#!/bin/sh\nexec sleep 30\n", QFile::ReadOwner | QFile::WriteOwner);
        }
        VideoRepairWindow window;
        ModalCloser closer;
        scriptedRows(window);
        QTreeWidgetItem* row = window.ResultList->topLevelItem(0);
        const QString output = row->text(PathColumn);
        if (deleteOutput)
            QVERIFY(QFile::remove(output));
        // The run ends before the click.
        window.OnRepairFinish();
        closer.texts.clear();
        // Sends the button's press signal with the row's ID, as a mouse press on the button would.
        emit window.ResultRows.at(0).Button->MousePressed(window.ResultRows.at(0).ID);
        QTRY_COMPARE(closer.texts.size(), 1);
        QCOMPARE(closer.texts.first(),
                 QString(message).replace("%player", PlayerPath).replace("%output", output));
        QCOMPARE(window.PreviewProcess.state(), QProcess::NotRunning);
        // The window goes on: the rows are as they were.
        QCOMPARE(row->text(StatusColumn), QStringLiteral("Completed"));
        QVERIFY(window.isEnabled());
    }

    void doubleClick_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("plays");
        // A repaired row plays on a double-click in any of its fourteen columns.
        for (int column = 0; column < 14; ++column)
            QTest::addRow("repaired, column %d", column) << 0 << column << false << true;
        // Failed, taken-up and queued rows play nothing, even after a stop.
        QTest::newRow("failed, name") << 1 << 0 << false << false;
        QTest::newRow("failed, output path") << 1 << 1 << false << false;
        QTest::newRow("being repaired, status") << 2 << 8 << false << false;
        QTest::newRow("queued, output path") << 3 << 1 << false << false;
        QTest::newRow("aborted while being repaired") << 2 << 1 << true << false;
        QTest::newRow("aborted while queued") << 3 << 8 << true << false;
        QTest::newRow("repaired, after a stop") << 0 << 8 << true << true;
    }

    void doubleClick()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, stopped);
        QFETCH(bool, plays);
        PlayerPath = fakePlayer;
        VideoRepairWindow window;
        ModalCloser closer;
        scriptedRows(window);
        if (stopped) {
            // Stopped while "c.mp4" was being repaired and "d.mp4" waited.
            RepairRunning = true;
            window.OnStopProcess();
            RepairRunning = false;
            window.OnRepairThreadFinished();
            QCOMPARE(window.ResultList->topLevelItem(2)->text(StatusColumn), QStringLiteral("Aborted"));
            QCOMPARE(window.ResultList->topLevelItem(3)->text(StatusColumn), QStringLiteral("Aborted"));
        }
        QTreeWidgetItem* item = window.ResultList->topLevelItem(row);
        emit window.ResultList->itemDoubleClicked(item, column);
        QVERIFY(closer.texts.isEmpty());
        if (!plays) {
            QCOMPARE(window.PreviewProcess.state(), QProcess::NotRunning);
            return;
        }
        QCOMPARE(window.PreviewProcess.state(), QProcess::Running);
        QCOMPARE(window.PreviewProcess.program(), fakePlayer);
        // With the fake player the arguments are these four, the row's output path last.
        QCOMPARE(window.PreviewProcess.arguments(), (QStringList{"-vfm", "1", "--", item->text(PathColumn)}));
        StopPlayer(window);
    }
};

VR_TEST_MAIN(TestPreview)
#include "tst_preview.moc"
