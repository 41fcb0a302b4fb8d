// Texts that must show whole: the message box and the questions with the
// longest text of each language, the result list's columns, the window
// titles. One screen resolution per process (VIDEOREPAIR_DPI, 96 when unset):
// fonts follow the screen's resolution only from the start of a process.
// Runs beside the program, so that the built translations are found.
#include "TestEnvironment.h"
#include "WindowTestSupport.h"
#include "app/ListWidgets.h"
#include "common/ImageResources.h"
#include "common/Language.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/AdvanceRepairDialogs.h"
#include "dialogs/QuestionDialogs.h"
#include "dialogs/SaveDlgClass.h"
#include "platform/ScreenDpi.h"

#include <QFile>
#include <QHeaderView>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The screen resolution of this process: platform::DpiOverride when positive, else 96. main writes
// the value into the screen config and VIDEOREPAIR_DPI, and each data row's name carries it.
int TestDpi()
{
    const int dpi = platform::DpiOverride();
    return dpi > 0 ? dpi : 96;
}

// The messages the window's message box shows, in its context.
const char* const Messages[] = {
    "This video is severely damaged. Run advance repair option to repair it before saving.",
    "The folder beside this video cannot be written, so no repaired copy can be made there. Copy the video to a "
    "writable place first and repair it from there.",
    "Repaired files saved successfully.",
    "Select the repaired files to save.",
    "Wait while repaired files are being saved.",
    "No damaged video in the list has the format of the sample.",
    "The sample video could not help: its pictures are coded as %1, those of the damaged video as %2.",
    "The sample video could not help: its sound is %1, that of the damaged video %2.",
    "Even with the sample video no playable video could be made of this file.",
    "Choose a sample video that plays without fault, shot with the same device and the same settings.",
};

// Translates each source in the given context and keeps the longest by character count; on a tie
// the earlier text wins. An empty list gives an empty string, which longestTextsShowWhole rejects.
QString Longest(const char* context, const QList<const char*>& sources)
{
    QString longest;
    for (const char* source : sources) {
        const QString text = QCoreApplication::translate(context, source);
        if (text.size() > longest.size())
            longest = text;
    }
    return longest;
}

// The box's widgets that the text must keep clear of.
QList<QWidget*> Buttons(QWidget* dialog)
{
    // Only buttons visible within the dialog count, and closeBtn is left out, so the text may
    // overlap the close button but no other.
    QList<QWidget*> buttons;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isVisibleTo(dialog) && b->objectName() != QLatin1String("closeBtn"))
            buttons << b;
    return buttons;
}

QRect InDialog(QWidget* dialog, QWidget* w)
{
    // Maps the widget's origin through its parents into dialog coordinates, so label and buttons
    // can be compared in one frame.
    return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size());
}

} // namespace

// Each slot picks a language through useLanguage, builds dialogs or the main window, and measures
// the laid-out text against the widgets' geometry on the screen that main sets up.
class TestTexts : public QObject
{
    Q_OBJECT

public:
    // The environment is kept so useLanguage can rewrite the user settings file.
    explicit TestTexts(TestEnvironment& environment) : env(environment) {}

private:
    TestEnvironment& env;
    QTemporaryDir tmp;

    // Stores the language code in the user settings, reloads the language flags and switches
    // translators when the code is known; an unknown code keeps the current translators. Pending
    // LanguageChange events are then delivered, so widgets have retranslated before this returns.
    void useLanguage(int code)
    {
        env.writeUserSettings("[General]\nLanguageType=" + QByteArray::number(code) + "\n");
        LoadLanguageFlags();
        if (const LanguageRow* row = LanguageForCode(code))
            SwitchTranslators(row->flag);
        // Delivers the queued language-change events now instead of at the next pass of the event
        // loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    // Every line of `label` inside the label, the label inside the dialog
    // and clear of its buttons, the dialog on the screen.
    static void CheckWhole(QDialog* dialog, QLabel* label)
    {
        // The label's parent would be a scroll area's viewport, so a scroll area as grandparent
        // means the box did not grow to fit.
        QVERIFY2(!qobject_cast<QScrollArea*>(label->parentWidget()->parentWidget()),
                 "the text scrolls instead of the box growing");
        const QRect inside = label->contentsRect();
        // Lays the text out in the label's contents rect with its alignment and word wrap. If the
        // resulting rect sticks out of the contents rect, some line is cut.
        const QRect laidOut = QFontMetrics(label->font())
                                  .boundingRect(inside, int(label->alignment()) | Qt::TextWordWrap, label->text());
        QVERIFY2(inside.contains(laidOut), qPrintable(QStringLiteral("text %1x%2 in a label of %3x%4: %5")
                                                          .arg(laidOut.width())
                                                          .arg(laidOut.height())
                                                          .arg(inside.width())
                                                          .arg(inside.height())
                                                          .arg(label->text())));
        // The height needed at the label's current width must fit its height, which catches
        // wrapping that adds lines.
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        const QRect at = InDialog(dialog, label);
        QVERIFY(dialog->rect().contains(at));
        for (QWidget* button : Buttons(dialog))
            QVERIFY2(!at.intersects(InDialog(dialog, button)), qPrintable(button->objectName()));
        const QRect screen = dialog->screen()->availableGeometry();
        // The dialog must fit the available area of its screen, the 1400x1000 screen that main
        // configures.
        QVERIFY(dialog->width() <= screen.width() && dialog->height() <= screen.height());
    }

private slots:
    void init()
    {
        ResetWindowState();
    }

    // Leaves the settings at language 0 after the last test function.
    void cleanupTestCase()
    {
        useLanguage(0);
    }

    // Eight languages times four dialogs give 32 rows, each named like "German, stop question, 96
    // dpi".
    void longestTextsShowWhole_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("dialog");
        const char* const languages[] = {"English", "German", "French", "Italian",
                                         "Spanish", "Japanese", "Chinese", "Korean"};
        // The code indexes languages[], so a row's name matches the code loaded for it.
        for (int code = 0; code < 8; ++code)
            for (const char* dialog : {"message box", "back question", "exit question", "stop question"})
                QTest::addRow("%s, %s, %d dpi", languages[code], dialog, TestDpi()) << code << QString(dialog);
    }

    void longestTextsShowWhole()
    {
        QFETCH(int, code);
        QFETCH(QString, dialog);
        useLanguage(code);
        // The box is owned here and deleted when the function returns, including on an early
        // return from a failed check.
        std::unique_ptr<QDialog> box;
        QLabel* label = nullptr;
        if (dialog == QLatin1String("message box")) {
            auto* message = new ReferenceRepairedDlg;
            box.reset(message);
            label = message->findChild<QLabel*>(QStringLiteral("label_2"));
            QList<const char*> sources(std::begin(Messages), std::end(Messages));
            label->setText(Longest("VideoRepairWindow", sources));
        } else if (dialog == QLatin1String("back question")) {
            auto* confirm = new ConfirmDlg;
            box.reset(confirm);
            label = confirm->label;
            // The font is set before the text, so both the layout and the measurement use it.
            label->setFont(QFont(QStringLiteral("Segoe UI Semibold"), 10));
            label->setText(Longest("VideoRepairWindow",
                                   {"Do you want to run advance repair on the severely corrupted video before "
                                    "leaving this page?",
                                    "This action will clear repair results.\nDo you want to go back to previous "
                                    "screen?"}));
        } else if (dialog == QLatin1String("exit question")) {
            auto* exit = new CloseApplicationDlg;
            box.reset(exit);
            label = exit->label_2;
            label->setFont(QFont(QStringLiteral("Segoe UI Semibold"), 10, QFont::Bold));
            label->setText(Longest("VideoRepairWindow",
                                   {"Do you want to run advance repair on the severely corrupted files before "
                                    "exiting?",
                                    "Are you sure you want to exit?"}));
        } else {
            auto* stop = new StopDlg;
            box.reset(stop);
            // The stop question keeps its own texts. label_6 is measured here, and label_2 after
            // showing.
            label = stop->findChild<QLabel*>(QStringLiteral("label_6"));
        }
        QVERIFY(label && !label->text().isEmpty());
        box->show();
        // Lets the layout run after show, so geometries are final before measuring.
        QCoreApplication::processEvents();
        CheckWhole(box.get(), label);
        if (auto* stop = qobject_cast<StopDlg*>(box.get()))
            CheckWhole(stop, stop->findChild<QLabel*>(QStringLiteral("label_2")));
        box->close();

        // A short text afterwards gives the box its own size back.
        if (auto* message = qobject_cast<ReferenceRepairedDlg*>(box.get())) {
            message->findChild<QLabel*>(QStringLiteral("label_2"))->setText(QStringLiteral("OK."));
            message->show();
            QCoreApplication::processEvents();
            // The expected size is the box's base size of 498x174 passed through ScaleByDpi.
            QCOMPARE(message->size(), QSize(ScaleByDpi(498), ScaleByDpi(174)));
            message->close();
        }
    }

    // Short names and paths are never cut while the other columns have room
    // to spare: those hold no more than their longest text needs.
    void columnsShareTheWidth_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("English") << 0;
        QTest::newRow("German") << 1;
        QTest::newRow("Japanese") << 5;
    }

    // Finishes a short scripted run, then checks that each visible column of both lists shows its
    // texts whole and that fixed-content columns hold no surplus width.
    void columnsShareTheWidth()
    {
        QFETCH(int, code);
        useLanguage(code);
        VideoRepairWindow window;
        window.show();
        // Short names in a short folder, as "/tmp/g/clip.mp4".
        QTemporaryDir shortDir(QStringLiteral("/tmp/vr"));
        QVERIFY(shortDir.isValid());
        const QString dir = shortDir.filePath(QStringLiteral("c%1").arg(code));
        const QStringList names = {"nomo.mp4", "clip.mp4", "a.avi"};
        QStringList paths;
        for (const QString& name : names)
            paths << MakeFile(dir + "/" + name);
        AddFiles(window, paths);
        QVERIFY(StartScriptedRun(window));
        // i != 1, so clip.mp4 fails and the other two files succeed.
        for (int i = 0; i < names.size(); ++i) {
            window.OnWriteProcessingStatus(names[i]);
            window.OnWriteStatus(i != 1, false, names[i]);
        }
        // The run is marked as no longer running before its finish report is delivered.
        RepairRunning = false;
        {
            // The closer is scoped, so the completion notice is answered and the closer is gone
            // before measuring starts.
            ModalCloser closer;
            window.OnRepairFinish();
        }
        // Waits until no modal dialog remains, so the measurements see the window alone.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCoreApplication::processEvents();

        for (MyTreeWidget* list : {window.FileList, window.ResultList}) {
            QHeaderView* header = list->header();
            // The last column stretches over what the others leave: when it
            // is no wider than its content, no column has width to spare.
            int last = 0;
            // Finds the last visible column, which is the one that stretches.
            for (int c = 0; c < list->columnCount(); ++c)
                if (!list->isColumnHidden(c))
                    last = c;
            // The content width of the last column is the widest of its heading and each cell.
            // Where a button sits in the cell, the button's text counts instead of the item's.
            int lastContent = QFontMetrics(list->headerItem()->font(last)).horizontalAdvance(list->headerItem()->text(last));
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = list->topLevelItem(i);
                const auto* button = qobject_cast<QPushButton*>(list->itemWidget(item, last));
                lastContent = qMax(lastContent, button ? QFontMetrics(button->font()).horizontalAdvance(button->text())
                                                       : QFontMetrics(item->font(last)).horizontalAdvance(item->text(last)));
            }
            // For example, content 200 with an allowance of 30 counts a section of 230 as having
            // no spare width, and 231 as having spare.
            const bool noSpare = header->sectionSize(last) <= lastContent + ScaleByDpi(30);
            // The columns checked differ by list.
            const QList<int> columns = list == window.FileList ? QList<int>{0, 1, 2, 7, 8}
                                                               : QList<int>{0, 1, 2, 6, 7, 8};
            for (int c : columns) {
                int longest = 0;
                for (int i = 0; i < list->topLevelItemCount(); ++i) {
                    QTreeWidgetItem* item = list->topLevelItem(i);
                    const QString text = item->text(c);
                    const QRect cell = list->visualItemRect(item);
                    const int textWidth = QFontMetrics(item->font(c)).horizontalAdvance(text);
                    longest = qMax(longest, textWidth);
                    // Whole: the column holds the text (and the tick box in
                    // the first); a path may be cut only where no column has
                    // width to spare.
                    QVERIFY2(textWidth <= header->sectionSize(c) - (c == 0 ? ScaleByDpi(16) : 0)
                                 || (c == 1 && noSpare),
                             qPrintable(QStringLiteral("%1, column %2: \"%3\" needs %4, has %5")
                                            .arg(list->objectName())
                                            .arg(c)
                                            .arg(text)
                                            .arg(textWidth)
                                            .arg(header->sectionSize(c))));
                    QVERIFY(cell.isValid());
                    // Every cell's tooltip is its full text, so a cut path stays readable.
                    QCOMPARE(MyTreeWidget::CellToolTip(item, c), text);
                }
                // Sizes, dates and states no wider than their text, their
                // heading and the cell's margins need.
                if (c == 2 || c == 6 || c == 7 || (c == 8 && list == window.FileList)) {
                    const int heading =
                        QFontMetrics(list->headerItem()->font(c)).horizontalAdvance(list->headerItem()->text(c));
                    QVERIFY2(header->sectionSize(c) <= qMax(longest, heading) + ScaleByDpi(24),
                             qPrintable(QStringLiteral("%1, column %2 is %3 wide for %4")
                                            .arg(list->objectName())
                                            .arg(c)
                                            .arg(header->sectionSize(c))
                                            .arg(qMax(longest, heading))));
                }
            }
        }
        // The product's name grows with the window.
        QLabel* product = Child<QLabel>(window, "ProductImage");
        // The image must be at least its 423x123 base size after ScaleByDpi, with 4 pixels of
        // slack, and must fit inside the label.
        const QSize image = product->pixmap().size();
        QVERIFY2(image.width() >= ScaleByDpi(423) - 4 && image.height() >= ScaleByDpi(123) - 4
                     && image.width() <= product->width() && image.height() <= product->height(),
                 qPrintable(QStringLiteral("%1x%2").arg(image.width()).arg(image.height())));
    }

    // Each window says what it is: the product's name or its own purpose.
    void windowTitles()
    {
        // Language 0 first, so the titles compare against the untranslated strings.
        useLanguage(0);
        VideoRepairWindow window;
        // Several titles end in a space and are compared exactly here. After the switch they are
        // trimmed before being checked.
        const QList<QPair<QWidget*, QString>> titles = {
            {&window, "Vantaclip "},
            {window.StopDialog, "Vantaclip "},
            {window.SaveDialog, "Save Repaired Files"},
            {window.ReferenceRepairedDialog, "Vantaclip "},
            {window.ConfirmDialog, "Vantaclip "},
            {window.CloseApplicationDialog, "Exit"},
            {window.AboutDialog, "Vantaclip"},
            {window.OwnReferenceFileDialog, "Advance Repair"},
            {window.RepairFinishDialog, "Vantaclip "},
        };
        for (const auto& [widget, title] : titles) {
            QVERIFY(widget);
            QCOMPARE(widget->windowTitle(), title);
        }
        // This dialog is not one of the window's members, so it is built on its own with the
        // window as parent.
        AdvancedRepairDlg intro(&window, QString());
        QCOMPARE(intro.windowTitle(), QStringLiteral("Advance Repair"));
        // After a language change the titles are translated, never a class name.
        useLanguage(1);
        for (const auto& [widget, title] : titles) {
            const QString now = widget->windowTitle().trimmed();
            QVERIFY(!now.isEmpty());
            // After switching to language 1, no title may be left as any of these raw strings.
            for (const char* wrong : {"Dialog", "KorvaneOstradeVideoRepair", "Merivon", "Korvane"})
                QVERIFY2(now != QLatin1String(wrong), qPrintable(now));
        }
        // One title is checked word for word in language 1.
        QCOMPARE(window.SaveDialog->windowTitle(), QStringLiteral("Reparierte Dateien speichern"));
    }
};

// The screen config and environment must be in place before QApplication is constructed, because
// the offscreen platform reads them when the application is created.
int main(int argc, char** argv)
{
    TestEnvironment environment;
    // A screen of this resolution, large as a desktop's, for the whole process.
    const int dpi = TestDpi();
    const QString config = environment.root.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
        // One screen of 1400x1000 at the origin, with logical resolution set to the chosen value,
        // a base of 96 and a device pixel ratio of 1.
        file.write(QStringLiteral("{ \"screens\": [ { \"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": 1400, "
                                  "\"height\": 1000, \"logicalDpi\": %1, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }")
                       .arg(dpi)
                       .toUtf8());
        file.close();
    }
    // Points the offscreen platform at the config file just written.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    // Written back, so the variable is set even when the value came from the default of 96.
    qputenv("VIDEOREPAIR_DPI", QByteArray::number(dpi));
    // Called before QApplication, while the screen resolution can still take effect.
    platform::PrepareScreenResolution();
    QApplication app(argc, argv);
    // Image resources are set up once the application exists and before any window is built.
    InitImageResources();
    TestTexts test(environment);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_texts.moc"
