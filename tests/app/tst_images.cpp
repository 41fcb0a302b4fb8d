// Every image that a style sheet or a pixmap names exists in the compiled-in
// resources, in every scale folder, drawn at that folder's scale.
#include "TestEnvironment.h"
#include "common/ImageResources.h"
#include "common/Language.h"
#include "common/Layout.h"
#include "common/MainWindowLayout.h"
#include "common/ProcessState.h"

#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

namespace {

const char* const Folders[3] = {"96-DPI", "125-DPI", "144-DPI"};

struct ManifestRow
{
    QString names[3];
    QSize size;
    bool outside = false;
};

QList<ManifestRow> ReadManifest()
{
    QList<ManifestRow> rows;
    QFile file(QStringLiteral(VR_IMAGE_MANIFEST));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList f = line.split('\t');
        ManifestRow row;
        row.outside = f[0].startsWith('/');
        row.names[0] = row.outside ? f[0].mid(1) : f[0];
        for (int i = 1; i < 3; ++i)
            row.names[i] = f[i] == "=" ? row.names[0] : f[i];
        row.size = QSize(f[3].toInt(), f[4].toInt());
        rows.append(row);
    }
    return rows;
}

QStringList UrlsOf(const QString& sheet)
{
    QStringList urls;
    static const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    for (auto it = url.globalMatch(sheet); it.hasNext();)
        urls << it.next().captured(1).trimmed();
    return urls;
}

} // namespace

class TestImages : public QObject
{
    Q_OBJECT
public:
    explicit TestImages(TestEnvironment&) {}

private:
    QList<ManifestRow> manifest;

    // The names of one image in the three folders, found by its name in one.
    const ManifestRow* rowFor(int folder, const QString& name) const
    {
        for (const ManifestRow& row : manifest) {
            if (!row.outside && row.names[folder] == name)
                return &row;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        InitImageResources();
        manifest = ReadManifest();
        QVERIFY(manifest.size() > 100);
    }

    void everyManifestImageAtEveryScale()
    {
        const double scales[3] = {1.0, 1.25, 1.5};
        int count = 0;
        for (const ManifestRow& row : manifest) {
            for (int k = 0; k < (row.outside ? 1 : 3); ++k) {
                if (row.names[k] == "-")
                    continue;
                const QString path = row.outside ? ":/images/" + row.names[0]
                                                 : QStringLiteral(":/images/%1/%2").arg(Folders[k], row.names[k]);
                const QImage image(path);
                QVERIFY2(!image.isNull(), qPrintable(path));
                const double s = row.outside ? 1.0 : scales[k];
                QCOMPARE(image.size(), QSize(qMax(1, qRound(row.size.width() * s)),
                                             qMax(1, qRound(row.size.height() * s))));
                ++count;
            }
        }
        // 96-DPI, 125-DPI and 144-DPI each hold the 20 scroll-bar images.
        for (const char* folder : Folders)
            QCOMPARE(QDir(QStringLiteral(":/images/%1/ScrollBar").arg(folder)).entryList().size(), 20);
        QVERIFY(count > 300);
    }

    void mainWindowSheetsName_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96") << 96;
        QTest::newRow("120") << 120;
        QTest::newRow("144") << 144;
        QTest::newRow("192") << 192;
    }
    void mainWindowSheetsName()
    {
        QFETCH(int, dpi);
        qputenv("VIDEOREPAIR_DPI", QByteArray::number(dpi));
        UpdateDpiScale();
        for (int code = 0; code < 8; ++code) {
            SetLanguageFlags(code);
            QStringList sheets = MainWindowStyleSheets().values();
            sheets << AddFileImageStyle();
            int urls = 0;
            for (const QString& sheet : sheets) {
                for (const QString& url : UrlsOf(sheet)) {
                    QVERIFY2(QFile::exists(url), qPrintable(url));
                    QVERIFY(url.startsWith(DpiImageFolder()));
                    ++urls;
                }
            }
            QVERIFY(urls >= 40);
            QVERIFY2(QFile::exists(ProductImagePath()), qPrintable(ProductImagePath()));
        }
    }

    // Every image the code names, in each scale folder under its name there.
    void everyNameInTheCode()
    {
        static const QRegularExpression name(
            QStringLiteral(":/images/([^)\"';]+?\\.(?:png|bmp|PNG|BMP))"));
        static const QRegularExpression folderName(QStringLiteral("^(96-DPI|125-DPI|144-DPI)/(.*)$"));
        int checked = 0;
        for (const char* dir : {"app", "common", "dialogs", "update"}) {
            QDirIterator it(QStringLiteral(VR_SOURCE_DIR "/") + dir, {"*.cpp", "*.h", "*.ui"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(file.readAll());
                for (auto m = name.globalMatch(text); m.hasNext();) {
                    const QString image = m.next().captured(1);
                    const QRegularExpressionMatch f = folderName.match(image);
                    if (!f.hasMatch()) {
                        QVERIFY2(QFile::exists(":/images/" + image), qPrintable(file.fileName() + ": " + image));
                        ++checked;
                        continue;
                    }
                    const int folder = f.captured(1) == "96-DPI" ? 0 : f.captured(1) == "125-DPI" ? 1 : 2;
                    const ManifestRow* row = rowFor(folder, f.captured(2));
                    QVERIFY2(row, qPrintable(file.fileName() + ": " + image));
                    for (int k = 0; k < 3; ++k) {
                        const QString path = QStringLiteral(":/images/%1/%2").arg(Folders[k], row->names[k]);
                        QVERIFY2(QFile::exists(path), qPrintable(file.fileName() + ": " + path));
                        ++checked;
                    }
                }
            }
        }
        QVERIFY(checked >= 3);
    }

    void productIconBesideTheProgram()
    {
        QVERIFY(!QImage(QStringLiteral(VR_APP_DIR "/images/img_Product.png")).isNull());
    }
};

VR_TEST_MAIN(TestImages)
#include "tst_images.moc"
