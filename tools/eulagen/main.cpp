// Typesets a licence agreement text into a PDF document:
//
//   eulagen TEXT_FILE OUTPUT_PDF
//
// The text is UTF-8: the first line is the title, blank lines separate the
// paragraphs.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QStringList>
#include <QTextDocument>
#include <cstdio>

// Reads a UTF-8 text, turns it into a small HTML page and prints that page through a QTextDocument
// onto an A4 PDF with 20 mm margins. The first blank-line-separated block becomes a heading and,
// unescaped, the PDF title; each later block becomes a paragraph. Each block is trimmed and
// HTML-escaped, so characters such as < and & print as text. The offscreen platform must be set
// before the application object exists, so no display is needed.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: eulagen TEXT_FILE OUTPUT_PDF\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "eulagen: cannot read %s\n", argv[1]);
        return 1;
    }
    // Splitting needs two bare newlines, so CRLF is folded first; a line holding only spaces does
    // not separate paragraphs.
    const QStringList paragraphs =
        QString::fromUtf8(in.readAll()).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QStringLiteral("\n\n"));

    QString html = QStringLiteral("<html><body>");
    for (int i = 0; i < paragraphs.size(); ++i) {
        const QString text = paragraphs[i].trimmed().toHtmlEscaped();
        if (text.isEmpty())
            continue;
        // Only index 0 can be a heading: if the first block is blank it is skipped and the
        // document has no heading.
        html += i == 0 ? QStringLiteral("<h2>%1</h2>").arg(text) : QStringLiteral("<p>%1</p>").arg(text);
    }
    html += QStringLiteral("</body></html>");

    const QString output = QString::fromLocal8Bit(argv[2]);
    QPdfWriter writer(output);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(paragraphs.value(0).trimmed());
    writer.setCreator(QStringLiteral("Vantaclip"));

    QTextDocument document;
    QFont font(QStringLiteral("Liberation Sans"), 11);
    // Japanese, Chinese and Korean glyphs come from Noto CJK.
    QFont::insertSubstitutions(QStringLiteral("Liberation Sans"),
                               {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("Noto Sans CJK KR")});
    document.setDefaultFont(font);
    document.setHtml(html);
    document.print(&writer);
    // print() reports no failure, so the file's presence is the only check made.
    if (!QFile::exists(output)) {
        std::fprintf(stderr, "eulagen: %s was not written\n", argv[2]);
        return 1;
    }
    return 0;
}
