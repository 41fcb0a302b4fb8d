// Scale, image folder and the main window's layout table.
#include "TestEnvironment.h"
#include "common/Language.h"
#include "common/Layout.h"
#include "common/MainWindowLayout.h"
#include "common/ProcessState.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

namespace {

// A stand-in main window: one child per row of the table, in the two pages.
struct TableWindow
{
    QWidget window;
    TableWindow()
    {
        auto* page1 = new QWidget(&window);
        page1->setObjectName(QStringLiteral("AddFile_frame"));
        auto* page2 = new QWidget(&window);
        page2->setObjectName(QStringLiteral("frame_2"));
        const QStringList& names = MainWindowLayoutTable::WidgetNames();
        QWidget* parent = page1;
        for (const QString& name : names) {
            if (name == QLatin1String("AddFile_frame"))
                continue;
            if (name == QLatin1String("frame_2")) {
                parent = page2;
                continue;
            }
            auto* child = new QPushButton(parent);
            child->setObjectName(name);
        }
    }
    QRect rectOf(const QString& name) const { return window.findChild<QWidget*>(name)->geometry(); }
};

void SetDpi(int dpi)
{
    qputenv("VIDEOREPAIR_DPI", QByteArray::number(dpi));
    UpdateDpiScale();
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
public:
    explicit TestLayout(TestEnvironment&) {}

private slots:
    void imageFolder_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QString>("folder");
        QTest::newRow("0.9") << 0.9f << QString();
        QTest::newRow("1.0") << 1.0f << QStringLiteral(":/images/96-DPI/");
        QTest::newRow("1.0417") << 1.0417f << QString();
        QTest::newRow("100 dpi") << float(100 / 96.0) << QString();
        QTest::newRow("1.25") << 1.25f << QStringLiteral(":/images/125-DPI/");
        QTest::newRow("1.2500001") << 1.2500001f << QStringLiteral(":/images/125-DPI/");
        QTest::newRow("1.3") << 1.3f << QString();
        QTest::newRow("1.5") << 1.5f << QStringLiteral(":/images/144-DPI/");
        QTest::newRow("1.75") << 1.75f << QStringLiteral(":/images/144-DPI/");
        QTest::newRow("2.0") << 2.0f << QStringLiteral(":/images/144-DPI/");
    }
    void imageFolder()
    {
        QFETCH(float, scale);
        QFETCH(QString, folder);
        QCOMPARE(DpiImageFolder(scale), folder);
        DpiScale = scale;
        QCOMPARE(DpiImageFolder(), folder);
    }

    void scaleByDpi_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("scaled");
        QTest::newRow("96: 805") << 96 << 805 << 805;
        QTest::newRow("120: 22") << 120 << 22 << 27;
        QTest::newRow("120: 805") << 120 << 805 << 1006;
        QTest::newRow("120: 850") << 120 << 850 << 1062;
        QTest::newRow("120: 502") << 120 << 502 << 627;
        QTest::newRow("144: 141") << 144 << 141 << 211;
        QTest::newRow("100: 850 truncated") << 100 << 850 << 885;
        QTest::newRow("168: 600") << 168 << 600 << 1050;
        QTest::newRow("192: 850") << 192 << 850 << 1700;
    }
    void scaleByDpi()
    {
        QFETCH(int, dpi);
        QFETCH(int, value);
        QFETCH(int, scaled);
        SetDpi(dpi);
        QCOMPARE(DpiScale, float(dpi / 96.0));
        QCOMPARE(ScaleByDpi(value), scaled);
    }

    void mainWindowTable_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QSize>("windowSize");
        const QSize w96(850, 600), w120(1062, 750), w144(1275, 900);
        QTest::newRow("96 en AddFileBtn") << 96 << 0 << "AddFileBtn" << QRect(22, 502, 101, 32) << w96;
        QTest::newRow("96 en saveBtn") << 96 << 0 << "saveBtn" << QRect(680, 545, 152, 32) << w96;
        QTest::newRow("96 de saveBtn") << 96 << 1 << "saveBtn" << QRect(620, 545, 210, 32) << w96;
        QTest::newRow("96 de stringLabl") << 96 << 1 << "stringLabl" << QRect(22, 80, 511, 21) << w96;
        QTest::newRow("120 en AddFileBtn") << 120 << 0 << "AddFileBtn" << QRect(27, 627, 126, 40) << w120;
        QTest::newRow("120 en closeBtn_2") << 120 << 0 << "closeBtn_2" << QRect(1006, 2, 51, 31) << w120;
        QTest::newRow("120 de saveBtn") << 120 << 1 << "saveBtn" << QRect(775, 681, 262, 40) << w120;
        QTest::newRow("120 de Select_All") << 120 << 1 << "Select_All" << QRect(27, 187, 187, 21) << w120;
        QTest::newRow("144 en label_3") << 144 << 0 << "label_3" << QRect(1, 45, 1272, 60) << w144;
        QTest::newRow("144 en SelectAllBtn") << 144 << 0 << "SelectAllBtn" << QRect(33, 345, 120, 25) << w144;
        QTest::newRow("144 de SelectAllBtn") << 144 << 1 << "SelectAllBtn" << QRect(33, 345, 225, 25) << w144;
        QTest::newRow("144 de saveBtn") << 144 << 1 << "saveBtn" << QRect(930, 817, 315, 48) << w144;
        QTest::newRow("96 ja SelectAllBtn") << 96 << 5 << "SelectAllBtn" << QRect(22, 230, 70, 17) << w96;
        QTest::newRow("96 ko stringLabl") << 96 << 7 << "stringLabl" << QRect(22, 80, 321, 25) << w96;
        QTest::newRow("96 it saveBtn unchanged") << 96 << 3 << "saveBtn" << QRect(680, 545, 152, 32) << w96;
        QTest::newRow("96 none falls back to en") << 96 << 8 << "saveBtn" << QRect(680, 545, 152, 32) << w96;
    }
    void mainWindowTable()
    {
        QFETCH(int, dpi);
        QFETCH(int, language);
        QFETCH(QString, widget);
        QFETCH(QRect, rect);
        QFETCH(QSize, windowSize);
        qputenv("VIDEOREPAIR_DPI", QByteArray::number(dpi));
        SetLanguageFlags(language);
        TableWindow shell;
        MainWindowLayoutTable table;
        ApplyMainWindowLayout(&shell.window, table);
        QCOMPARE(shell.window.size(), windowSize);
        QCOMPARE(shell.window.minimumSize(), windowSize);
        QCOMPARE(shell.rectOf(widget), rect);
        QCOMPARE(shell.window.findChild<QWidget*>(widget)->maximumSize(), rect.size());
        // Every row of the table reaches its widget.
        for (const QString& name : MainWindowLayoutTable::WidgetNames()) {
            const LayoutRect r = table.rect(name);
            QCOMPARE(shell.rectOf(name),
                     QRect(ScaleByDpi(r.x), ScaleByDpi(r.y), ScaleByDpi(r.width), ScaleByDpi(r.height)));
        }
    }

    void styleSheetsFollowScale_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("update");
        QTest::newRow("96") << 96 << ":/images/96-DPI/M-N.png" << ":/images/96-DPI/Update -N.bmp";
        QTest::newRow("120") << 120 << ":/images/125-DPI/M-N.bmp" << ":/images/125-DPI/Update -N.BMP";
        QTest::newRow("144") << 144 << ":/images/144-DPI/M-N.png" << ":/images/144-DPI/Update -N.BMP";
        QTest::newRow("100") << 100 << "" << "";
    }
    void styleSheetsFollowScale()
    {
        QFETCH(int, dpi);
        QFETCH(QString, menu);
        QFETCH(QString, update);
        SetDpi(dpi);
        SetLanguageFlags(1);
        const QHash<QString, QString> sheets = MainWindowStyleSheets();
        if (menu.isEmpty()) {
            QVERIFY(sheets.isEmpty());
            QVERIFY(AddFileImageStyle().isEmpty());
            return;
        }
        QVERIFY(sheets.value("MenuBtn_1").contains(menu));
        QVERIFY(sheets.value("UpdateBtn_2").contains(update));
        QVERIFY(AddFileImageStyle().contains("Add file hotGR.png"));
        SetLanguageFlags(-1);
        QVERIFY(AddFileImageStyle().isEmpty());
    }

    void titleBandDrag_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<bool>("drags");
        for (int dpi : {96, 120, 144}) {
            QTest::addRow("%d: (800, 60)", dpi) << dpi << QPoint(800, 60) << true;
            QTest::addRow("%d: (919, 66)", dpi) << dpi << QPoint(919, 66) << true;
            QTest::addRow("%d: (400, 80)", dpi) << dpi << QPoint(400, 80) << false;
            QTest::addRow("%d: (920, 10)", dpi) << dpi << QPoint(920, 10) << false;
        }
    }
    void titleBandDrag()
    {
        QFETCH(int, dpi);
        QFETCH(QPoint, press);
        QFETCH(bool, drags);
        SetDpi(dpi);
        QWidget window;
        window.setFixedSize(1300, 900);
        window.move(100, 100);
        TitleBandDrag drag(MainWindowTitleBand());
        QMouseEvent right(QEvent::MouseButtonPress, press, window.mapToGlobal(press), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        drag.press(&window, &right);
        QVERIFY(!drag.Dragging);
        QMouseEvent left(QEvent::MouseButtonPress, press, window.mapToGlobal(press), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        drag.press(&window, &left);
        QCOMPARE(drag.Dragging, drags);
        const QPoint target = window.mapToGlobal(press) + QPoint(30, 20);
        QMouseEvent move(QEvent::MouseMove, press, target, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(drag.move(&window, &move), drags);
        if (drags)
            QCOMPARE(window.frameGeometry().topLeft(), target - drag.DragOffset);
        drag.release(nullptr);
        QVERIFY(!drag.Dragging);
    }
};

VR_TEST_MAIN(TestLayout)
#include "tst_layout.moc"
