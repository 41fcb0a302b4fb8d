/*
 * Shows the offer of a newer version and hands off to the download. The constructor lays out the
 * widgets for the language in use and writes the plain-text message. For a major release it adds a
 * link to the update page, read from the registry and checked first. Update hides this dialog and
 * opens a QDownloadApp as its child; Cancel removes the update text file and closes. SetRunActive
 * keeps Update disabled while a run lasts, with a waiting note as the last paragraph. A language
 * change redoes the texts and the layout.
 */
#include "update/QShowUpdate.h"

#include "common/Language.h"
#include "common/ProcessState.h"
#include "update/QDownloadApp.h"
#include "update/UpdateState.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace {

// Server and translation texts are shown as they are, never as markup.
void AppendPlain(QTextEdit* edit, const QString& text)
{
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    // A new paragraph is started only when there is already text, so the first message has no
    // blank line above it. insertText takes the characters literally, so markup in a translation
    // or server text is shown as typed.
    if (!edit->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);
}

} // namespace

QShowUpdate::QShowUpdate(QWidget* parent) : UpdateWindow(parent)
{
    setupUi(this);
    SetUpdateWindowPalette(this);
    SetUpdateFramePalette(frame);
    QPalette editPalette = textEdit->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        editPalette.setBrush(group, QPalette::Light, QColor(208, 208, 208));
        editPalette.setBrush(group, QPalette::BrightText, Qt::black);
    }
    editPalette.setBrush(QPalette::Active, QPalette::Base, Qt::white);
    editPalette.setBrush(QPalette::Inactive, QPalette::Base, Qt::white);
    editPalette.setBrush(QPalette::Disabled, QPalette::Base, QColor(212, 208, 200));
    textEdit->setPalette(editPalette);
    SetBlackTextPalette(label);
    // The picture is drawn for 96 DPI; it fills the scaled label.
    label_2->setScaledContents(true);

    InitLayoutTable();
    ApplyLanguageLayout();
    label_3->setStyleSheet(StyleForDpi(QStringLiteral("border-image:url(:/images/96-DPI/logo.png);")));
    setWindowFlags(FramelessDialogFlags);
    setWindowTitle(tr("Vantaclip"));
    UpdateButton->setEnabled(true);
    connect(UpdateButton, &QPushButton::clicked, this, &QShowUpdate::DownloadApp);
    connect(CancelButton, &QPushButton::clicked, this, &QShowUpdate::CancelDownload);
    ShowUpdateMessage();
    // This must follow ShowUpdateMessage, which disables Update for a major release alone. Reading
    // the button here then gives false, and neither SetRunActive nor DownloadApp will ever offer
    // the update afterwards.
    UpdateOffered = UpdateButton->isEnabled();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        // Centres the window on the primary screen and lifts it 50 pixels. For example, a
        // 1920x1080 screen and a 490x400 window give (715, 240).
        move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2 - 50);
    }
    BuildUpdateTitleBar();
    StyleUpdateButtons();
}

QShowUpdate::~QShowUpdate() = default;

void QShowUpdate::InitLayoutTable()
{
    // Default (English, Chinese, Japanese, Korean, none); German, French and
    // Spanish; Italian.
    int column = 0;
    // The checks run in order, so German or French wins over Italian when several flags are set.
    // Every other language keeps column 0.
    if (LanguageFlags[FlagGerman] || LanguageFlags[FlagFrench])
        column = 1;
    else if (LanguageFlags[FlagItalian])
        column = 2;
    else if (LanguageFlags[FlagSpanish])
        column = 1;
    // Each array is indexed by the column chosen above. For Italian, column 2 gives Update a wider
    // rectangle that starts further left, and the link a taller one.
    static const LayoutRect update[] = {{276, 300, 91, 31}, {276, 300, 91, 31}, {246, 300, 121, 31}};
    static const LayoutRect link[] = {{30, 300, 151, 29}, {30, 288, 151, 51}, {30, 286, 151, 51}};
    LayoutTable.Window = QSize(490, 400);
    LayoutTable.Frame = QSize(490, 400);
    LayoutTable.Central = QSize(490, 357);
    LayoutTable.Rows = {{QStringLiteral("CancelButton"), {380, 300, 91, 31}},
                        {QStringLiteral("UpdateButton"), update[column]},
                        {QStringLiteral("label"), {150, 10, 321, 54}},
                        {QStringLiteral("label_2"), {0, 0, 490, 355}},
                        {QStringLiteral("label_4"), link[column]},
                        {QStringLiteral("textEdit"), {150, 70, 322, 181}}};
}

void QShowUpdate::ApplyLanguageLayout()
{
    ApplyLayoutTable(frame, CentralFrame);
}

void QShowUpdate::ShowUpdateMessage()
{
    const QString minor = tr("A new update ") + NewVersionText + tr(" is available. Click Update to proceed further.");
    const QString major = tr("A new major release is available, You need to pay to update to new version. To "
                             "update to major release go to Visit Update Page.");
    // With both a minor and a major release, Update stays enabled for the minor one and the link
    // is added for the major one.
    if (MinorUpdateFound && MajorUpdateFound) {
        AppendPlain(textEdit, minor + QLatin1Char('\n'));
        AppendPlain(textEdit, major);
        ShowUpdatePageLink();
    } else if (MinorUpdateFound) {
        AppendPlain(textEdit, minor);
    } else if (MajorUpdateFound) {
        UpdateButton->setEnabled(false);
        AppendPlain(textEdit, major);
        ShowUpdatePageLink();
    }
}

QString QShowUpdate::PageLinkHtml(const QString& link, const QString& text)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return QString();
    // Both the address and the text are escaped, so a quote in either cannot end the href
    // attribute or add markup.
    return QStringLiteral("<a href=\"") + url.toString(QUrl::FullyEncoded).toHtmlEscaped() + QStringLiteral("\">")
        + text.toHtmlEscaped() + QStringLiteral("</a>");
}

void QShowUpdate::ShowUpdatePageLink()
{
    // A missing or empty value yields an empty html string below, which hides the link label.
    const QString link = OpenRegistry()->value(LanguageKey("Update")).toString();
    const QString html = PageLinkHtml(link, tr("Visit Update Page"));
    if (html.isEmpty()) {
        label_4->hide();
        return;
    }
    label_4->setTextFormat(Qt::RichText);
    label_4->setText(html);
    label_4->setOpenExternalLinks(true);
    label_4->setFont(QFont(QStringLiteral("Segoe UI"), 11));
}

void QShowUpdate::BuildUpdateTitleBar()
{
    const QString folderName = DpiImageFolderName(DpiScale);
    // When DpiImageFolderName gives no folder for the current scale, the title strip gets no
    // placeholder image.
    const QString holder = folderName.isEmpty()
        ? QString()
        : QStringLiteral(":/images/Resources/") + folderName + QStringLiteral("/img_BlankTitle.png");
    BuildTitleStrip(this, UpdateImage(QStringLiteral("logo.png")), holder, tr("Update"), &Strip);
}

void QShowUpdate::StyleUpdateButtons()
{
    const QString sheet = QStringLiteral(
        "QPushButton{border-image: url(:/images/96-DPI/%1)}QPushButton:hover { border-image: "
        "url(:/images/96-DPI/%1)}QPushButton:pressed { border-image: url(:/images/96-DPI/%1);}");
    UpdateButton->setStyleSheet(StyleForDpi(sheet.arg(QStringLiteral("img_MediumButtonActive.png"))));
    CancelButton->setStyleSheet(StyleForDpi(sheet.arg(QStringLiteral("img_MediumButton.png"))));
    SetUpdateFrameLayout(frame, CentralFrame, &Strip);
}

bool QShowUpdate::InTitleBar(QPoint pos)
{
    return InUpdateTitleBar(pos);
}

QString QShowUpdate::RunWaitText()
{
    return tr("A repair or a save is running: the update waits until it has ended.");
}

void QShowUpdate::SetRunActive(bool running)
{
    RunIsActive = running;
    // Update is enabled only when the update is offered and no run is active; the waiting note is
    // shown only when it is offered and a run is active. A major release alone therefore never
    // shows the note.
    UpdateButton->setEnabled(UpdateOffered && !running);
    ShowRunWaitText(UpdateOffered && running);
}

void QShowUpdate::ShowRunWaitText(bool shown)
{
    // The note is the text's last paragraph while it is shown.
    QTextDocument* document = textEdit->document();
    const QString note = RunWaitText();
    // Presence is found by comparing the last paragraph's text, so repeated calls with the same
    // state change nothing and the note never appears twice.
    const bool present = document->lastBlock().text() == note;
    if (shown == present)
        return;
    if (shown) {
        AppendPlain(textEdit, note);
        return;
    }
    QTextCursor cursor(document->lastBlock());
    // BlockUnderCursor also takes the paragraph separator before the block, so removing the note
    // leaves no empty paragraph behind.
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.removeSelectedText();
}

void QShowUpdate::DownloadApp()
{
    // The hand-over ends the program: never in the middle of a run.
    if (RunIsActive || !UpdateOffered)
        return;
    // The offer dialog is hidden rather than closed. The download window is its child, so the
    // window lives as long as this dialog does.
    setVisible(false);
    DownloadWindow = new QDownloadApp(this);
    DownloadWindow->show();
}

void QShowUpdate::CancelDownload()
{
    // The update text file is removed before the dialog closes.
    RemoveUpdateFile(UpdateTextPath);
    close();
}

void QShowUpdate::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi covers only the designer widgets, so the title strip's label is set again
        // by hand. The layout is rebuilt because the language flags choose the column.
        retranslateUi(this);
        if (Strip.TitleLabel)
            Strip.TitleLabel->setText(tr("Update"));
        InitLayoutTable();
        ApplyLanguageLayout();
    }
    QDialog::changeEvent(event);
}
