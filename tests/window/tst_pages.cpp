// The results page's Back question, the language menus and the switch with
// the window's re-translation, the online help addresses and the drop-down
// panels. Runs beside the program, so that the built translations are found.
#include "TestEnvironment.h"
#include "ModalScript.h"
#include "WindowTestSupport.h"
#include "app/ListWidgets.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/QuestionDialogs.h"
#include "dialogs/SaveDlgClass.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Result list column indexes read by relabelOnLanguageChange: the status text, the result value
// and the queue position of a row.
enum { StatusColumn = 8, ResultColumn = 11, QueueColumn = 13 };

// Counts the checked actions of a menu. A language menu that keeps its radio-like rule has exactly
// one checked entry, whatever was triggered before.
int CheckedCount(QMenu* menu)
{
    int n = 0;
    for (QAction* action : menu->actions())
        n += action->isChecked() ? 1 : 0;
    return n;
}

} // namespace

// Catches the addresses handed to the desktop's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every address opened through the handler, in the order opened; a repeated open appends
    // again, so duplicates stay visible to the size checks.
    QList<QUrl> urls;
public slots:
    // The slot name must match the "open" string given to QDesktopServices::setUrlHandler, which
    // calls this slot by name with the address instead of starting a browser.
    void open(const QUrl& url) { urls << url; }
};

// Checks the main window's page changes, language switching and help opening. Each test builds its
// own window, but the shared globals (running, abort, reference, confirm flags and the help
// topics) are reset only by init, so a test that sets one leaves it for the next row unless init
// clears it.
class TestPages : public QObject
{
    Q_OBJECT

public:
    explicit TestPages(TestEnvironment& environment) : env(environment) {}

private:
    // Held by reference: the environment passed to the constructor must outlive this object, since
    // settings are written through it in every language change.
    TestEnvironment& env;
    // One temporary folder for the whole class; finishedRun adds numbered subfolders so files of
    // different runs never share a path.
    QTemporaryDir tmp;
    int serial = 0;

    // A window whose results page shows rows for the given files; `failed`
    // rows end "Awaiting Action", the others "Completed".
    void finishedRun(VideoRepairWindow& window, const QStringList& files, const QStringList& failed)
    {
        // Each call takes the next number, for example r1, then r2, so a second run in the same
        // window, as in back, gets new files instead of reusing the first run's.
        const QString dir = tmp.filePath(QStringLiteral("r%1").arg(++serial));
        QStringList paths;
        for (const QString& f : files)
            paths << MakeFile(dir + "/" + f);
        AddFiles(window, paths);
        // A failed QVERIFY here returns only from this helper; the caller goes on, but the test is
        // already marked as failed.
        QVERIFY(StartScriptedRun(window));
        for (const QString& f : files) {
            // Each file is first reported as taken up and then as finished; a file listed in
            // `failed` is reported as not repaired, which gives its row the awaiting state.
            window.OnWriteProcessingStatus(f);
            window.OnWriteStatus(!failed.contains(f), false, f);
        }
        // The shared running flag is cleared before the finish handler is called, the state a run
        // that ended by itself leaves.
        RepairRunning = false;
        window.OnRepairFinish();
    }

    void useLanguage(int code)
    {
        // The user's settings file then holds only the language code, so LoadLanguageFlags reads
        // exactly this value back.
        env.writeUserSettings("[General]\nLanguageType=" + QByteArray::number(code) + "\n");
        LoadLanguageFlags();
        // A code with no table row, for example 8, changes the loaded flags but installs no other
        // translators.
        if (const LanguageRow* row = LanguageForCode(code))
            SwitchTranslators(row->flag);
        // Language change events are posted, not sent; delivering them here makes every widget
        // retranslate before the caller's checks run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    // Qt keeps keys of an INI "[General]" section at the top level, so the key is read without a
    // group; -1 means the key is absent.
    static int storedLanguage(const QString& file)
    {
        QSettings settings(file, QSettings::IniFormat);
        return settings.value(QStringLiteral("LanguageType"), -1).toInt();
    }

private slots:
    // Qt calls this before each test function and each data row, so every row starts in English
    // with no run, abort, reference mode or confirmation left over.
    void init()
    {
        AbortRequested = false;
        RepairRunning = false;
        ReferenceMode = false;
        ConfirmYes = false;
        ConfirmClosed = false;
        useLanguage(0);
    }

    void back_data()
    {
        // True when the finished run leaves one row awaiting advance repair, which makes Back ask
        // the advance question instead of the plain one.
        QTest::addColumn<bool>("awaiting"); // a row awaits advance repair
        // Object name of the button the script clicks, or "Escape" to dismiss the dialog by key.
        QTest::addColumn<QString>("answer");
        // Whether a Yes was already given to a Back question earlier in the same test.
        QTest::addColumn<bool>("earlierYes");
        // Whether the window is expected to leave the results page for the file page.
        QTest::addColumn<bool>("leaves");
        // Sixteen rows in all. Only two answers leave: No to the advance question and Yes to the
        // plain one; closing or Escape keeps the page in both cases.
        for (bool earlier : {false, true}) {
            const QString e = earlier ? QStringLiteral(", after a Yes") : QString();
            QTest::newRow(qPrintable("advance question, Yes" + e)) << true << "YesBtn" << earlier << false;
            QTest::newRow(qPrintable("advance question, No" + e)) << true << "CancelBtn" << earlier << true;
            QTest::newRow(qPrintable("advance question, close" + e)) << true << "closeBtn" << earlier << false;
            QTest::newRow(qPrintable("advance question, Escape" + e)) << true << "Escape" << earlier << false;
            QTest::newRow(qPrintable("plain question, Yes" + e)) << false << "YesBtn" << earlier << true;
            QTest::newRow(qPrintable("plain question, No" + e)) << false << "CancelBtn" << earlier << false;
            QTest::newRow(qPrintable("plain question, close" + e)) << false << "closeBtn" << earlier << false;
            QTest::newRow(qPrintable("plain question, Escape" + e)) << false << "Escape" << earlier << false;
        }
    }

    void back()
    {
        QFETCH(bool, awaiting);
        QFETCH(QString, answer);
        QFETCH(bool, earlierYes);
        QFETCH(bool, leaves);
        VideoRepairWindow window;
        ModalScript script;
        window.show();
        // With `awaiting`, "b.mp4" fails, so exactly one of the two rows ends awaiting action.
        finishedRun(window, {"a.mp4", "b.mp4"}, awaiting ? QStringList{"b.mp4"} : QStringList{});
        // Waits until every dialog opened by the end of the run is gone, so the script's next step
        // answers the Back question and nothing else.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        if (earlierYes) {
            // A Yes that keeps the page (advance question) or is given to a
            // question asked before: it must not answer the next one.
            script.then(ModalScript::click("YesBtn"));
            // The earlier Yes must be recorded in ConfirmYes; the later question has to be
            // answered by its own click, not by this stored value.
            window.OnBackBtnClicked();
            QCOMPARE(ConfirmYes, true);
            if (!awaiting) {
                // The plain question's Yes has left the page: come back.
                QVERIFY(Child<QWidget>(window, "frame_2")->isHidden());
                // After leaving, the first file is checked again so that the next run has a file
                // to repair and the results page is shown once more.
                window.FileList->topLevelItem(0)->setCheckState(0, Qt::Checked);
                finishedRun(window, {"c.mp4"}, {});
                QTRY_VERIFY(!QApplication::activeModalWidget());
            }
        }
        // Set before the Back click so that the check below proves the click clears it, whatever
        // the answer.
        ApplyToSameFormat = true;
        // Drops the texts of any earlier question, so exactly one dialog text is counted for this
        // click.
        script.texts.clear();
        // Escape closes the dialog by key; every other answer clicks the child button with that
        // object name.
        script.then(answer == QLatin1String("Escape") ? ModalScript::escape() : ModalScript::click(qPrintable(answer)));
        window.OnBackBtnClicked();
        QCOMPARE(script.texts.size(), 1);
        QCOMPARE(script.texts.first(),
                 awaiting ? QStringLiteral("Do you want to run advance repair on the severely corrupted video before "
                                           "leaving this page?")
                          : QStringLiteral("This action will clear repair results.\nDo you want to go back to previous "
                                           "screen?"));
        QVERIFY(!ApplyToSameFormat);
        // The repair help topic may be set only when the page was left.
        QVERIFY(!HelpTopicRepair || leaves);
        // The results frame and the file frame swap visibility exactly when the page is left.
        QCOMPARE(Child<QWidget>(window, "frame_2")->isHidden(), leaves);
        QCOMPARE(Child<QWidget>(window, "AddFile_frame")->isHidden(), !leaves);
        if (leaves) {
            // Leaving empties the result list, its row records and the shown flag, leaves
            // reference mode and resets the progress text.
            QCOMPARE(window.ResultList->topLevelItemCount(), 0);
            QVERIFY(window.ResultRows.isEmpty());
            QVERIFY(!window.RepairResultsShown);
            QVERIFY(!ReferenceMode);
            QCOMPARE(Child<QLabel>(window, "PercentLabl")->text(), QStringLiteral("0%"));
            // The file list keeps its rows.
            QVERIFY(window.FileList->topLevelItemCount() >= 2);
            // Leaving through the advance question selects the add-files help topic; leaving
            // through the plain question selects the repair topic instead.
            QVERIFY(HelpTopicAddFiles == awaiting);
            QVERIFY(HelpTopicRepair == !awaiting);
        } else {
            // A kept page still shows its result rows.
            QVERIFY(window.ResultList->topLevelItemCount() >= 1);
        }
    }

    // Switches to German from the file page's menu and then to Korean from the results page's
    // menu, checking the stored code, the loaded flag, the checked entry and the texts each time.
    void germanThenKorean()
    {
        VideoRepairWindow window;
        ModalScript script;
        window.show();
        AddFiles(window, {MakeFile(tmp.filePath("lang/a.mp4"))});
        QMenu* menu = window.LanguageMenu_1;
        QVERIFY(menu);
        // The file page's menu has five entries, with English checked after init.
        QCOMPARE(menu->actions().size(), 5);
        QCOMPARE(CheckedCount(menu), 1);
        // LanguageActions is indexed by language code first and by page second: page 0 is the file
        // page's menu, page 1 the results page's.
        QVERIFY(window.LanguageActions[0][0]->isChecked());

        // Triggering an entry posts its language change, so the events are flushed before the
        // stored code and the texts are checked.
        window.LanguageActions[1][0]->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(storedLanguage(env.userSettings()), 1);
        QVERIFY(LanguageFlags[FlagGerman]);
        QCOMPARE(CheckedCount(menu), 1);
        QVERIFY(window.LanguageActions[1][0]->isChecked());
        // The columns share the list by what they hold in German too: the
        // name whole, the path whole unless no column has width to spare,
        // the size and the dates no wider than their texts and headings.
        {
            QTreeWidget* list = window.FileList;
            QTreeWidgetItem* item = list->topLevelItem(0);
            QHeaderView* header = list->header();
            // The width a column needs: the wider of its cell text and its heading, each measured
            // in its own font.
            const auto wide = [&](int c) {
                return qMax(QFontMetrics(item->font(c)).horizontalAdvance(item->text(c)),
                            QFontMetrics(list->headerItem()->font(c)).horizontalAdvance(list->headerItem()->text(c)));
            };
            QVERIFY(QFontMetrics(item->font(0)).horizontalAdvance(item->text(0)) <= header->sectionSize(0));
            // The size and date columns may be at most 24 scaled pixels wider than what they hold.
            for (int c : {2, 7, 8})
                QVERIFY2(header->sectionSize(c) <= wide(c) + ScaleByDpi(24), qPrintable(QString::number(c)));
            // The path may be cut only when the status column has no width to spare, taken here as
            // column 8 being no wider than its needs plus the slack.
            QVERIFY(QFontMetrics(item->font(1)).horizontalAdvance(item->text(1)) <= header->sectionSize(1)
                    || header->sectionSize(8) <= wide(8) + ScaleByDpi(24));
        }
        // The add-file button's image is chosen per language through its style sheet.
        QVERIFY(window.AddFileImageBtn->styleSheet().contains(QLatin1String("Add fileGR.png")));
        // Texts of the window and of every dialog from the built catalogue.
        const QString germanSave = QCoreApplication::translate("VideoRepairWindow", "Save Repaired Files");
        QCOMPARE(germanSave, QStringLiteral("Reparierte Dateien speichern"));
        QCOMPARE(Child<QPushButton>(window, "saveBtn")->text(), germanSave);
        QCOMPARE(window.FileList->headerItem()->text(2), QStringLiteral(" Größe (MB)"));
        QCOMPARE(Child<QLabel>(window, "label")->text(), QCoreApplication::translate("VideoRepairWin", "Vantaclip "));
        QCOMPARE(window.CloseApplicationDialog->label_2->text(),
                 QStringLiteral("Möchten Sie das Programm wirklich beenden?"));
        // Each dialog is compared with its own translation context and also with the English text,
        // so a dialog that was never retranslated fails even if both lookups return English.
        QCOMPARE(window.StopDialog->findChild<QLabel*>("label_2")->text(),
                 QCoreApplication::translate("StopDlg", "Do you want to stop the current process?"));
        QVERIFY(window.StopDialog->findChild<QLabel*>("label_2")->text()
                != QLatin1String("Do you want to stop the current process?"));
        QCOMPARE(window.SaveDialog->defaultLoc->text(),
                 QCoreApplication::translate("SaveDlg", "Save repaired file at source location."));
        QVERIFY(window.SaveDialog->defaultLoc->text() != QLatin1String("Save repaired file at source location."));
        QCOMPARE(window.ConfirmDialog->findChild<QPushButton*>("YesBtn")->text(), QStringLiteral("Ja"));
        QCOMPARE(window.ReferenceRepairedDialog->findChild<QPushButton*>("OkBtn")->text(),
                 QCoreApplication::translate("ReferenceRepairedDlg", "OK"));
        // Qt's own German catalogue was loaded as well as the program's.
        QVERIFY(!QtTranslatorDE.isEmpty());

        // Korean is offered by the results page's menu.
        window.FileList->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        // A second run shows the results page, whose menu offers more languages.
        finishedRun(window, {"b.mp4"}, {});
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QMenu* second = window.LanguageMenu_2;
        QVERIFY(second);
        // The results page's menu has eight entries.
        QCOMPARE(second->actions().size(), 8);
        // The German choice made in the first menu is already checked in the second.
        QVERIFY(window.LanguageActions[1][1]->isChecked());
        // Korean has code 7.
        window.LanguageActions[7][1]->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(storedLanguage(env.userSettings()), 7);
        QVERIFY(LanguageFlags[FlagKorean]);
        QCOMPARE(CheckedCount(second), 1);
        QVERIFY(window.LanguageActions[7][1]->isChecked());
        QVERIFY(window.AddFileImageBtn->styleSheet().contains(QLatin1String("Add fileKO.png")));
        {
            // The name column holds the whole name in Korean too.
            QTreeWidgetItem* item = window.FileList->topLevelItem(0);
            QVERIFY(QFontMetrics(item->font(0)).horizontalAdvance(item->text(0))
                    <= window.FileList->header()->sectionSize(0));
        }
        // Qt's Korean catalogue comes from the KO folder of the translations, and it is not empty.
        QVERIFY(QtTranslatorKO.filePath().endsWith(QLatin1String("/KO/qt_ko.qm")));
        QVERIFY(!QtTranslatorKO.isEmpty());
        // Qt's own dialog texts, such as Cancel, are translated too.
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));
        const QString koreanSave = QCoreApplication::translate("VideoRepairWindow", "Save Repaired Files");
        QVERIFY(koreanSave != germanSave && koreanSave != QLatin1String("Save Repaired Files"));
        QCOMPARE(Child<QPushButton>(window, "saveBtn")->text(), koreanSave);
        // The last result row's button is retranslated with the rest of the window.
        QCOMPARE(window.ResultRows.last().Button->text(), QCoreApplication::translate("VideoRepairWindow", "Preview"));
    }

    // Ten runs in one window must leave a single results page language menu, not one per run.
    void tenRepairStartsLeaveOneMenu()
    {
        VideoRepairWindow window;
        ModalScript script;
        window.show();
        for (int i = 0; i < 10; ++i)
            finishedRun(window, {"a.mp4"}, {});
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Menus replaced during the runs may only be scheduled for deletion; delivering those
        // events first keeps them out of the count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QMenu*> menus = window.findChildren<QMenu*>(QStringLiteral("LanguageMenu_2"));
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.first()->actions().size(), 8);
        int languageActions = 0;
        for (QAction* action : window.findChildren<QAction*>())
            languageActions += action->isCheckable() ? 1 : 0;
        // Sixteen checkable actions across the whole window, so no run added any beyond the first
        // set.
        QCOMPARE(languageActions, 16);
        // The results page's button still points at the one remaining menu, and after the runs the
        // button is disabled.
        QCOMPARE(window.findChild<QPushButton*>("LanguageBtn_2")->menu(), window.LanguageMenu_2);
        QVERIFY(!window.findChild<QPushButton*>("LanguageBtn_2")->isEnabled());
    }

    void backUpdatesBothMenus()
    {
        VideoRepairWindow window;
        ModalScript script;
        window.show();
        finishedRun(window, {"a.mp4"}, {});
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Another program's start changed the stored language meanwhile.
        window.LanguageActions[0][0]->setChecked(false);
        SetLanguageFlags(2);
        script.then(ModalScript::click("YesBtn"));
        window.OnBackBtnClicked();
        // After a Yes to Back, the entry for code 2 is checked in both menus, and only that one.
        QVERIFY(window.LanguageActions[2][0]->isChecked());
        QVERIFY(window.LanguageActions[2][1]->isChecked());
        QCOMPARE(CheckedCount(window.LanguageMenu_1), 1);
        QCOMPARE(CheckedCount(window.LanguageMenu_2), 1);
    }

    // A language change relabels the result rows by their state: a completed row, a failed row and
    // a stopped row.
    void relabelOnLanguageChange()
    {
        VideoRepairWindow window;
        ModalScript script;
        window.show();
        finishedRun(window, {"ok.mp4", "bad.mp4", "stopped.mp4"}, {"bad.mp4"});
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // As a stop leaves them: the failed row keeps its result.
        QTreeWidgetItem* bad = window.ResultList->topLevelItem(1);
        QTreeWidgetItem* stopped = window.ResultList->topLevelItem(2);
        bad->setText(QueueColumn, "-1");
        stopped->setText(ResultColumn, QString());
        stopped->setText(QueueColumn, "-1");

        // German, code 1.
        useLanguage(1);
        QCOMPARE(window.ResultList->topLevelItem(0)->text(StatusColumn), QStringLiteral("Abgeschlossen"));
        QCOMPARE(window.ResultRows[0].Button->text(), QStringLiteral("Vorschau"));
        QCOMPARE(bad->text(StatusColumn), QStringLiteral("Aktion erforderlich"));
        QCOMPARE(window.ResultRows[1].Button->text(), QStringLiteral("Erweiterte Reparatur"));
        // The failed row's button offers advance repair and stays enabled.
        QVERIFY(window.ResultRows[1].Button->isEnabled());
        // The failed row keeps the result value it had, "0".
        QCOMPARE(bad->text(ResultColumn), QStringLiteral("0"));
        QCOMPARE(stopped->text(StatusColumn), QStringLiteral("Abgebrochen"));
        // The stopped row is shown as cancelled, its queue place stays -1 and its button is
        // disabled.
        QCOMPARE(stopped->text(QueueColumn), QStringLiteral("-1"));
        QVERIFY(!window.ResultRows[2].Button->isEnabled());
        QCOMPARE(window.ResultList->headerItem()->text(8), QStringLiteral(" Status"));
        // Not running: the completion headings.
        QCOMPARE(Child<QLabel>(window, "stringLabl")->text(), QStringLiteral("Reparatur abgeschlossen"));
    }

    // The heading follows the running flag at the moment of the language change: the repairing
    // heading while a run is on, the completion heading after it.
    void headingsDuringARun()
    {
        VideoRepairWindow window;
        ModalScript script;
        window.show();
        finishedRun(window, {"a.mp4"}, {});
        QTRY_VERIFY(!QApplication::activeModalWidget());
        RepairRunning = true;
        AbortRequested = false;
        useLanguage(1);
        QCOMPARE(Child<QLabel>(window, "stringLabl")->text(), QStringLiteral("Ausgewählte Videos werden repariert"));
        RepairRunning = false;
        useLanguage(0);
        QCOMPARE(Child<QLabel>(window, "stringLabl")->text(), QStringLiteral("Repair Process Completed"));
    }

    void help_data()
    {
        // The stored language code, or empty to write a settings file without one.
        QTest::addColumn<QByteArray>("language"); // stored LanguageType, empty for none
        QTest::addColumn<QString>("topics");       // letters: a add files, s start, v save, d advance, r repair
        QTest::addColumn<QString>("page");         // path and fragment, empty for nothing opened
        // %1 is the language folder and %2 the page fragment. Several topics can be set at once,
        // and the expected page is the one for the given row, not for the first letter.
        const QString base = QStringLiteral("/onlinehelp/%1/vantaclip-win-4/#doc-%2");
        QTest::newRow("start page, English") << QByteArray("0") << "s" << base.arg("en", "add-video-files-6");
        QTest::newRow("add files, German") << QByteArray("1") << "a" << base.arg("de", "videodateien-hinzuf-gen-6");
        QTest::newRow("after Save, French") << QByteArray("2") << "vdr"
                                            << base.arg("fr", "sauvegarder-des-fichiers-vid-o-r-par-9");
        QTest::newRow("advance, Italian") << QByteArray("3") << "dr" << base.arg("fr", "l-avance-r-paration-8");
        QTest::newRow("repair, Italian") << QByteArray("3") << "r"
                                         << base.arg("it", "riparare-e-visualizzare-un-anteprima-dei-file-video-7");
        QTest::newRow("advance, Spanish") << QByteArray("4") << "d" << base.arg("es", "reparaci-n-avanzada-8");
        QTest::newRow("save, Japanese") << QByteArray("5") << "v" << base.arg("ja", "salvare-i-file-video-riparati-9");
        QTest::newRow("advance, Japanese") << QByteArray("5") << "d" << base.arg("ja", "riparazione-avanzata-8");
        QTest::newRow("repair, Chinese") << QByteArray("6") << "r" << base.arg("en", "repair-and-preview-video-files-7");
        QTest::newRow("save, Korean") << QByteArray("7") << "v" << base.arg("en", "save-repaired-video-files-9");
        QTest::newRow("advance, code 8") << QByteArray("8") << "d" << base.arg("en", "advance-repair-8");
        // With no stored code, English pages are opened.
        QTest::newRow("nothing stored") << QByteArray() << "a" << base.arg("en", "add-video-files-6");
        // No topic and no link opened earlier: the help button opens nothing.
        QTest::newRow("no topic, no earlier link") << QByteArray("1") << "" << "";
    }

    void help()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, topics);
        QFETCH(QString, page);
        UrlCatcher catcher;
        // Addresses with this scheme go to the catcher's open slot instead of a browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        env.writeUserSettings(language.isEmpty() ? QByteArray()
                                                 : "[General]\nLanguageType=" + language + "\n");
        VideoRepairWindow window;
        // Clears the link kept from earlier, so the address depends only on the topics set here.
        HelpLink.clear();
        HelpTopicAddFiles = topics.contains('a');
        HelpTopicStart = topics.contains('s');
        HelpTopicSave = topics.contains('v');
        HelpTopicAdvance = topics.contains('d');
        HelpTopicRepair = topics.contains('r');
        Child<QPushButton>(window, "HelpBtn_1")->click();
        // The handler is removed at once, since the catcher is a local object destroyed at the end
        // of this function.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        if (page.isEmpty()) {
            QVERIFY(catcher.urls.isEmpty());
            return;
        }
        QCOMPARE(catcher.urls.size(), 1);
        const QUrl url = catcher.urls.first();
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(url.host(), QStringLiteral("help.merivon.example"));
        // Path and fragment are compared together, for example the German add-files page.
        QCOMPARE(url.path() + "#" + url.fragment(), page);
        // The opened address is kept in HelpLink for later opens.
        QCOMPARE(HelpLink, url.toString());
        // An empty language counts as code 0; codes above 7 have no current language row.
        const int code = language.isEmpty() ? 0 : language.toInt();
        QCOMPARE(LanguageFlags[FlagGerman], code == 1);
        QCOMPARE(CurrentLanguage() == nullptr, code > 7);

        // No topic now: the link opened last is opened again.
        HelpTopicAddFiles = HelpTopicStart = HelpTopicSave = HelpTopicAdvance = HelpTopicRepair = false;
        // With no topic set, the second page's help button opens the address kept in HelpLink a
        // second time.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        Child<QPushButton>(window, "HelpBtn_2")->click();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(catcher.urls.last(), url);
    }

    void helpSiteMissingOrNotHttps_data()
    {
        QTest::addColumn<QByteArray>("site");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("http") << QByteArray("http://help.merivon.example");
        QTest::newRow("file") << QByteArray("file:///etc");
        QTest::newRow("no host") << QByteArray("https://");
        QTest::newRow("not an address") << QByteArray("help site");
    }

    // A help site that is missing or not an https address with a host opens nothing and shows one
    // message instead.
    void helpSiteMissingOrNotHttps()
    {
        QFETCH(QByteArray, site);
        UrlCatcher catcher;
        // All three schemes are caught, so an open of any of them would be seen.
        for (const char* scheme : {"https", "http", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
        // The user's file overrides the system's site with an empty one.
        env.writeUserSettings("[General]\nLanguageType=0\nHelpSite=" + site + "\n");
        // The window is made after the settings file is written, so it reads this help site.
        VideoRepairWindow window;
        ModalScript script;
        HelpLink.clear();
        HelpTopicStart = true;
        window.OpenHelp();
        for (const char* scheme : {"https", "http", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        QVERIFY(catcher.urls.isEmpty());
        // Exactly one message was shown, with this text.
        QCOMPARE(script.texts, QStringList{QStringLiteral("Online help is not available.")});
    }

    // The menu button hides the panel's five items and shows them again on the next click.
    void menuButtonTogglesThePanel()
    {
        VideoRepairWindow window;
        window.show();
        const char* names[] = {"LanguageBtn_1", "AbutBtn_1", "SeperateLbl_1", "HelpBtn_1", "UpdateBtn_1"};
        for (const char* name : names)
            QVERIFY2(Child<QWidget>(window, name)->isVisible(), name);
        QPushButton* menu = Child<QPushButton>(window, "MenuBtn_1");
        menu->click();
        for (const char* name : names)
            QVERIFY2(!Child<QWidget>(window, name)->isVisible(), name);
        // Disabled while hidden: reopening the panel enables the update button again.
        Child<QWidget>(window, "UpdateBtn_1")->setEnabled(false);
        menu->click();
        for (const char* name : names)
            QVERIFY2(Child<QWidget>(window, name)->isVisible(), name);
        QVERIFY(Child<QWidget>(window, "UpdateBtn_1")->isEnabled());
    }

    // On the results page the menu button hides the panel, and while a run is on, reopening it
    // shows the panel with language and update disabled.
    void secondMenuButton()
    {
        VideoRepairWindow window;
        ModalScript script;
        window.show();
        finishedRun(window, {"a.mp4"}, {});
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QPushButton* menu = Child<QPushButton>(window, "MenuBtn_2");
        menu->click();
        QVERIFY(!Child<QWidget>(window, "AbutBtn_2")->isVisible());
        QVERIFY(!Child<QWidget>(window, "LanguageBtn_2")->isVisible());
        // The running flag is set by hand; it is cleared below because init does not reset it
        // before the next test.
        RepairRunning = true;
        menu->click();
        QVERIFY(Child<QWidget>(window, "AbutBtn_2")->isVisible());
        QVERIFY(Child<QWidget>(window, "LanguageBtn_2")->isVisible());
        QVERIFY(!Child<QWidget>(window, "LanguageBtn_2")->isEnabled());
        QVERIFY(!Child<QWidget>(window, "UpdateBtn_2")->isEnabled());
        RepairRunning = false;
    }

    void aboutButtonsOpenAbout()
    {
        VideoRepairWindow window;
        ModalScript script;
        window.show();
        QPointer<QWidget> seen;
        // The script step keeps the dialog it was given and closes it, so the click returns and
        // the check below can run.
        script.then([&seen](QDialog* dialog) {
            seen = dialog;
            dialog->close();
        });
        Child<QPushButton>(window, "AbutBtn_1")->click();
        // The dialog opened by the about button is an AboutDlg.
        QVERIFY(seen && qobject_cast<AboutDlg*>(seen.data()));
    }
};

VR_TEST_MAIN(TestPages)
#include "tst_pages.moc"
