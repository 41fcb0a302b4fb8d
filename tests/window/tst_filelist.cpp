// The file list page: adding files through the chooser, duplicates, the size
// text and the tick rules.
#include "TestEnvironment.h"
#include "WindowTestSupport.h"
#include "app/ListWidgets.h"
#include "common/Language.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file of `size` bytes.
QString FileOfSize(const QString& path, qint64 size = 10)
{
    // The file is filled with the letter x to the requested length.
    return MakeFile(path, QByteArray(int(size), 'x'));
}

// Texts of one column, from the top row to the bottom.
QStringList Column(QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

} // namespace

class TestFileList : public QObject
{
    Q_OBJECT

public:
    explicit TestFileList(TestEnvironment&) {}

private:
    QTemporaryDir tmp;
    int serial = 0;

    QString folder() { return tmp.filePath(QStringLiteral("f%1").arg(++serial)); }

private slots:
    // The language flags are loaded before each test, since the tests compare shown texts.
    void init() { LoadLanguageFlags(); }

    void formatFileSize_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // Below 1048576 bytes the value is in KiB; from there on it is in MiB. Decimals are cut to
        // two digits, not rounded: 1048575 bytes is 1023.999 KiB, giving "1023.99". 12345678 bytes
        // is 11.77 MiB.
        QTest::newRow("12345678") << qint64(12345678) << "11.77";
        QTest::newRow("1 MiB") << qint64(1048576) << "1";
        QTest::newRow("1 MiB less one") << qint64(1048575) << "1023.99";
        QTest::newRow("1023") << qint64(1023) << "0.99";
        QTest::newRow("512") << qint64(512) << "0.5";
        QTest::newRow("0") << qint64(0) << "0";
        // 524288 bytes is below one MiB, so it reads as 512 KiB, not 0.5.
        QTest::newRow("half a MiB") << qint64(524288) << "512";
        QTest::newRow("3 GiB") << qint64(3) * 1024 * 1024 * 1024 << "3072";
    }

    void formatFileSize()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(VideoRepairWindow::FormatFileSize(bytes), text);
    }

    void firstScreen()
    {
        VideoRepairWindow window;
        // Before the first add, the list has no columns at all.
        QCOMPARE(window.FileList->columnCount(), 0);
        QVERIFY(!Child<QPushButton>(window, "RepairBtn")->isEnabled());
        QVERIFY(Child<QPushButton>(window, "RepairBtn")->isHidden());
        QCOMPARE(Child<QLabel>(window, "PercentLabl")->text(), QStringLiteral("0%"));
        QVERIFY(Child<QWidget>(window, "frame_2")->isHidden());
        QVERIFY(!window.AddFileImageBtn->isHidden());
        QCOMPARE(window.AddFileImageBtn->parentWidget(), window.FileList);
        QCOMPARE(Child<QPushButton>(window, "AddFileBtn")->text(), QStringLiteral("Add"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Vantaclip "));
    }

    // Which of the chosen names become rows (suffixes compared with case).
    void suffixes_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("accepted");
        // Only these exact spellings are accepted: "a.MTS" passes, while "a.mts" and "d.Avi" are
        // refused, yet "b.avi" in the mixed row passes.
        QTest::newRow("listed spellings") << QStringList{"a.MTS", "b.Mp4", "c.M4V", "d.mov", "e.webm", "f.DIVX"}
                                          << QStringList{"a.MTS", "b.Mp4", "c.M4V", "d.mov", "e.webm", "f.DIVX"};
        QTest::newRow("other spellings") << QStringList{"a.mts", "b.Mov", "c.M4v", "d.Avi", "e.mP4"} << QStringList{};
        QTest::newRow("other formats") << QStringList{"a.txt", "b.mp3", "noSuffix", "c.mp4.bak"} << QStringList{};
        QTest::newRow("mixed") << QStringList{"a.mts", "b.avi", "c.txt", "d.3gp"} << QStringList{"b.avi", "d.3gp"};
    }

    void suffixes()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, accepted);
        const QString dir = folder();
        QStringList paths;
        for (const QString& name : names)
            paths << FileOfSize(dir + "/" + name);
        VideoRepairWindow window;
        ModalCloser closer;
        AddFiles(window, paths);
        QCOMPARE(Column(window.FileList, 0), accepted);
        // Refused names are dropped silently, without any message.
        QVERIFY(closer.texts.isEmpty());
        // The first add prepares the list whatever was accepted.
        QVERIFY(window.FileListReady);
        QCOMPARE(window.FileList->columnCount(), 9);
        QVERIFY(window.AddFileImageBtn->isHidden());
        QVERIFY(!Child<QPushButton>(window, "RepairBtn")->isHidden());
        // Repair is enabled only when at least one row was accepted.
        QCOMPARE(Child<QPushButton>(window, "RepairBtn")->isEnabled(), !accepted.isEmpty());
        QVERIFY(!Child<QCheckBox>(window, "SelectAllBtn")->isHidden());
        QCOMPARE(Child<QCheckBox>(window, "SelectAllBtn")->checkState(), Qt::Checked);
    }

    void rowContents()
    {
        const QString dir = folder();
        const QString a = FileOfSize(dir + "/clip.mp4", 12345678);
        const QString b = FileOfSize(dir + "/other.avi", 1023);
        // A folder whose name ends in ".mp4" is passed too, and it is skipped.
        QDir().mkpath(dir + "/folder.mp4");
        VideoRepairWindow window;
        ModalCloser closer;
        AddFiles(window, {a, dir + "/folder.mp4", b});
        QCOMPARE(Column(window.FileList, 0), (QStringList{"clip.mp4", "other.avi"}));
        QCOMPARE(Column(window.FileList, 1), (QStringList{a, b}));
        QCOMPARE(Column(window.FileList, 2), (QStringList{"11.77", "0.99"}));
        // Hidden columns hold a running number starting at 2, the value 1, the byte count and the
        // path again.
        QCOMPARE(Column(window.FileList, 3), (QStringList{"2", "3"}));
        QCOMPARE(Column(window.FileList, 4), (QStringList{"1", "1"}));
        QCOMPARE(Column(window.FileList, 5), (QStringList{"12345678", "1023"}));
        QCOMPARE(Column(window.FileList, 6), (QStringList{a, b}));
        QTreeWidgetItem* row = window.FileList->topLevelItem(0);
        QCOMPARE(row->checkState(0), Qt::Checked);
        QCOMPARE(row->textAlignment(2), 134);
        // Column 7 shows the modification time with two leading spaces; column 8 must follow the
        // same pattern.
        QCOMPARE(row->text(7), QFileInfo(a).lastModified().toString("  yyyy.MM.dd A hh:mm"));
        QVERIFY(QRegularExpression("^  \\d{4}\\.\\d\\d\\.\\d\\d (AM|PM) \\d\\d:\\d\\d$").match(row->text(8)).hasMatch());
        for (int column : {3, 4, 5, 6})
            QVERIFY(window.FileList->isColumnHidden(column));
        // The numbering goes on with the next add.
        const QString c = FileOfSize(dir + "/third.mkv");
        AddFiles(window, {c});
        // The running number goes on at 4 instead of starting again.
        QCOMPARE(Column(window.FileList, 3), (QStringList{"2", "3", "4"}));
        // A cancelled chooser changes nothing.
        AddFiles(window, {});
        QCOMPARE(window.FileList->topLevelItemCount(), 3);
    }

    void duplicates()
    {
        const QString dir = folder();
        const QString a = FileOfSize(dir + "/a.mp4");
        const QString b = FileOfSize(dir + "/b.mp4");
        // On this file system these are two files that differ only in case.
        const QString upper = FileOfSize(dir + "/A.mp4");
        VideoRepairWindow window;
        ModalCloser closer;
        AddFiles(window, {a});
        // a.mp4 is listed already and also appears twice in this add. Each of its two copies gives
        // one message, while b.mp4 and A.mp4 are added.
        AddFiles(window, {a, b, a, upper});
        QCOMPARE(Column(window.FileList, 0), (QStringList{"a.mp4", "b.mp4", "A.mp4"}));
        // One message for each path already listed, in turn.
        QCOMPARE(closer.texts, (QStringList{"Files already added to list will be skipped.",
                                            "Files already added to list will be skipped."}));
        QVERIFY(window.IsAlreadyInList(a));
        QVERIFY(!window.IsAlreadyInList(dir + "/c.mp4"));
        // A link to a listed file under a name that differs only in case.
        QVERIFY(QFile::link(b, dir + "/B.mp4"));
        QVERIFY(window.IsAlreadyInList(dir + "/B.mp4"));
    }

    void tickSummary()
    {
        const QString dir = folder();
        VideoRepairWindow window;
        ModalCloser closer;
        AddFiles(window, {FileOfSize(dir + "/a.mp4"), FileOfSize(dir + "/b.mp4"), FileOfSize(dir + "/c.mp4")});
        auto* selectAll = Child<QCheckBox>(window, "SelectAllBtn");
        auto* repair = Child<QPushButton>(window, "RepairBtn");
        // The select-all box is tristate while the rows disagree.
        QVERIFY(selectAll->isTristate());
        QCOMPARE(selectAll->checkState(), Qt::Checked);

        window.FileList->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        // Setting a tick in code does not update the summary. The click handler is called here as
        // a real click would call it.
        window.OnItemClicked(window.FileList->topLevelItem(1), 0);
        QCOMPARE(selectAll->checkState(), Qt::PartiallyChecked);
        QVERIFY(repair->isEnabled());

        window.FileList->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        window.FileList->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        // A null item is accepted; the handler recounts the ticks of every row.
        window.OnItemClicked(nullptr, 0);
        QCOMPARE(selectAll->checkState(), Qt::Unchecked);
        QVERIFY(!repair->isEnabled());

        // A click on the box moves it along unticked, partly ticked, ticked.
        selectAll->click();
        QVERIFY(!selectAll->isTristate());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(window.FileList->topLevelItem(i)->checkState(0), Qt::Checked);
        QVERIFY(repair->isEnabled());
        selectAll->click();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(window.FileList->topLevelItem(i)->checkState(0), Qt::Unchecked);
        QVERIFY(!repair->isEnabled());

        // Clicks change nothing while a repair runs.
        RepairRunning = true;
        window.FileList->topLevelItem(0)->setCheckState(0, Qt::Checked);
        window.OnItemClicked(nullptr, 0);
        // Cleared again, because the flag is shared by every test in the process.
        RepairRunning = false;
        QVERIFY(!repair->isEnabled());
    }

    void spaceKeepsTicks()
    {
        const QString dir = folder();
        VideoRepairWindow window;
        AddFiles(window, {FileOfSize(dir + "/a.mp4")});
        window.FileList->setCurrentItem(window.FileList->topLevelItem(0));
        // Space on the current row must not toggle its tick.
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(window.FileList, &space);
        QCOMPARE(window.FileList->topLevelItem(0)->checkState(0), Qt::Checked);
    }

    void actionButtonReportsEveryPress()
    {
        CustomButton button;
        button.ID = 7;
        QVERIFY(button.isFlat());
        QSignalSpy spy(&button, &CustomButton::MousePressed);
        QTest::mousePress(&button, Qt::RightButton);
        QTest::mousePress(&button, Qt::LeftButton);
        // Both the right and the left press are reported, and each signal carries the button's ID,
        // here 7.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toUInt(), 7u);
    }
};

VR_TEST_MAIN(TestFileList)
#include "tst_filelist.moc"
