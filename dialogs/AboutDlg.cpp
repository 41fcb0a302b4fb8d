/*
 * Builds the About window, which shows the product version, a support link read from the settings
 * for the current language, and the system's name and version, with buttons for the licence and
 * for closing. Its widgets are placed from a per-language table of 96-DPI rectangles scaled by
 * DpiScale. The title band and the outer grids are built in code around the form's picture and
 * panel. The constructor applies the layout before building the band, and Retranslate reapplies
 * texts, separators and layout after a language switch.
 */
#include "dialogs/AboutDlg.h"

#include "common/Language.h"
#include "common/ProcessState.h"
#include "platform/SystemInfo.h"
#include "ui_AboutDialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <cmath>

#ifndef VR_PRODUCT_VERSION
#error "VR_PRODUCT_VERSION comes from the build"
#endif

// Every link the dialog opens goes through this replaceable function. By default the desktop's
// handler opens it, and the callers here ignore the returned bool.
std::function<bool(const QUrl&)> AboutDlg::OpenLink = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

namespace {

// x, width, height per language (LanguageFlag order); y fixed.
struct AboutRow
{
    const char* name;
    int y;
    // Columns follow LanguageFlag order, so index 5 is Chinese and index 6 Japanese. For example,
    // label_20 for French (index 2) becomes x 24, y 70, width 400, height 20.
    int cells[LanguageFlagCount][3];
};

const AboutRow AboutRows[] = {
    {"label_18", 15, {{24, 310, 20}, {24, 310, 20}, {24, 310, 20}, {24, 310, 20}, {24, 310, 20}, {24, 311, 25}, {24, 310, 20}, {24, 310, 20}}},
    {"label_12", 37, {{24, 301, 20}, {24, 301, 20}, {24, 301, 20}, {24, 301, 20}, {24, 301, 20}, {24, 301, 20}, {24, 301, 20}, {24, 351, 20}}},
    {"label_20", 70, {{24, 141, 16}, {24, 145, 20}, {24, 400, 20}, {24, 180, 20}, {24, 220, 20}, {24, 141, 20}, {24, 141, 16}, {24, 141, 24}}},
    {"line1", 80, {{162, 200, 1}, {170, 190, 1}, {205, 160, 1}, {140, 210, 1}, {185, 180, 1}, {95, 260, 1}, {122, 240, 1}, {132, 230, 1}}},
    {"label_6", 115, {{24, 90, 16}, {24, 80, 16}, {24, 90, 16}, {24, 90, 16}, {24, 90, 16}, {24, 90, 16}, {24, 90, 16}, {24, 90, 16}}},
    {"label_17", 115, {{115, 250, 18}, {140, 220, 16}, {120, 250, 18}, {120, 250, 16}, {120, 250, 16}, {133, 250, 16}, {115, 250, 18}, {115, 250, 18}}},
    {"label_16", 160, {{24, 128, 20}, {24, 145, 20}, {24, 453, 20}, {24, 180, 20}, {24, 270, 20}, {24, 128, 20}, {24, 128, 20}, {24, 128, 24}}},
    {"line2", 170, {{162, 200, 1}, {170, 190, 1}, {205, 160, 1}, {140, 210, 1}, {185, 180, 1}, {95, 260, 1}, {122, 240, 1}, {132, 230, 1}}},
    {"label_22", 185, {{24, 90, 16}, {24, 70, 16}, {24, 90, 16}, {24, 90, 16}, {24, 90, 16}, {24, 90, 16}, {24, 90, 16}, {24, 90, 16}}},
    {"OSLabel", 185, {{115, 266, 16}, {140, 235, 16}, {120, 255, 16}, {120, 250, 16}, {120, 250, 16}, {133, 211, 16}, {115, 266, 16}, {115, 266, 16}}},
    {"label_15", 205, {{24, 90, 16}, {24, 70, 16}, {24, 90, 16}, {24, 90, 16}, {24, 90, 16}, {24, 90, 16}, {24, 90, 16}, {24, 90, 16}}},
    {"VersionLabel", 205, {{115, 180, 16}, {140, 150, 16}, {120, 210, 16}, {120, 250, 16}, {120, 250, 16}, {133, 180, 16}, {115, 180, 16}, {115, 180, 16}}},
    {"SupportBtn", 239, {{24, 181, 22}, {24, 300, 22}, {24, 270, 22}, {24, 300, 22}, {24, 195, 22}, {24, 160, 31}, {24, 181, 22}, {24, 181, 22}}},
    {"LicenseButton", 281, {{24, 160, 26}, {24, 170, 26}, {24, 171, 26}, {24, 171, 26}, {24, 164, 26}, {24, 160, 26}, {24, 160, 26}, {24, 160, 26}}},
    {"CloseButton", 281, {{200, 83, 26}, {210, 83, 26}, {211, 83, 26}, {211, 83, 26}, {204, 83, 26}, {200, 83, 26}, {200, 83, 26}, {200, 83, 26}}},
};

QPalette TextPalette(QPalette palette)
{
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    // Active and inactive text stays black, and disabled text is drawn grey.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    return palette;
}

QGridLayout* NewGrid(QWidget* owner = nullptr)
{
    auto* grid = new QGridLayout(owner);
    // With no margins or spacing, only the scaled widget sizes decide where things sit.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    return grid;
}

QString ButtonSheet(const QString& folder, const char* image)
{
    // An empty sheet also clears any sheet the form set.
    if (folder.isEmpty())
        return QString();
    const QString url = folder + QLatin1String(image);
    // The same image serves the normal, hover and pressed states, so the button does not change
    // its look.
    return QStringLiteral("QPushButton{border-image: url(%1)}QPushButton:hover { border-image: url(%1)}"
                          "QPushButton:pressed { border-image: url(%1);}")
        .arg(url);
}

// Only a well-formed http or https address becomes a link.
bool IsWebLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // A host is required, so an address without one stays plain text.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

} // namespace

AboutDlg::AboutDlg(QWidget* parent) : FramelessDialog(parent), ui(new Ui::AboutDialog)
{
    ui->setupUi(this);
    ui->label_17->setText(QStringLiteral(VR_PRODUCT_VERSION));
    // The label's own link opening is turned off so that a click reaches OpenLink through
    // linkActivated.
    ui->SupportBtn->setOpenExternalLinks(false);
    connect(ui->SupportBtn, &QLabel::linkActivated, this, [](const QString& link) { OpenLink(QUrl(link)); });
    SetSupportLink();
    connect(ui->LicenseButton, &QPushButton::clicked, this, &AboutDlg::OpenLicense);
    // ApplyLanguageLayout runs before the title band is built, and both read DpiScale as it
    // stands.
    ApplyLanguageLayout();
    BuildTitleBandAndBody();
    setWindowFlags(FramelessDialogFlags);
    setWindowTitle(tr("Vantaclip"));
    // TitleBandGrid and BodyGrid exist only after BuildTitleBandAndBody, so this must follow it.
    // The band goes in row 0 and the body in row 1.
    MainGrid = NewGrid(ui->MainFrame);
    MainGrid->addLayout(TitleBandGrid, 0, 0);
    MainGrid->addLayout(BodyGrid, 1, 0);
}

AboutDlg::~AboutDlg()
{
    // ui is created with new in the constructor and owned by the dialog.
    delete ui;
}

void AboutDlg::BuildTitleBandAndBody()
{
    // Uses the scale the main window computed; this dialog does not recompute it.
    const QString folder = DpiImageFolder();
    // The band's side width is 31 unscaled pixels, for example 38 at 1.25 (38.75 truncated). It
    // sizes the icon background and reserves an equal right column, so the stretching title text
    // stays centred.
    const int bandWidth = int(std::trunc((15 + 16) * double(DpiScale)));

    auto* icon = new QLabel;
    icon->setFixedSize(ScaleByDpi(16), ScaleByDpi(16));
    icon->setScaledContents(true);
    auto* background = new QLabel;
    background->resize(bandWidth, ScaleByDpi(30));
    background->setFixedHeight(ScaleByDpi(30));
    background->setScaledContents(true);
    if (!folder.isEmpty()) {
        icon->setPixmap(QPixmap(folder + QStringLiteral("24.png")));
        background->setPixmap(QPixmap(folder + QStringLiteral("img_BlankTitle.png")));
    }
    // Column 0 is a scaled 15-pixel gap to the left of the icon, which is drawn on top of the
    // background picture.
    QGridLayout* backgroundGrid = NewGrid(background);
    backgroundGrid->setColumnMinimumWidth(0, ScaleByDpi(15));
    backgroundGrid->setColumnStretch(0, 0);
    backgroundGrid->addWidget(icon, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);

    TitleText = new QLabel;
    TitleText->setFixedHeight(ScaleByDpi(30));
    TitleText->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Segoe UI Semibold"), 10);
    TitleText->setFont(font);
    TitleText->setPalette(TextPalette(TitleText->palette()));
    TitleText->setText(tr("About"));

    auto* line = new QLabel;
    // The line stays 1 pixel high at every scale.
    line->setFixedHeight(1);
    line->setScaledContents(true);
    if (!folder.isEmpty())
        line->setPixmap(QPixmap(folder + QStringLiteral("img_Line.png")));
    QGridLayout* lineGrid = NewGrid();
    lineGrid->addWidget(line, 0, 0);

    QGridLayout* titleRow = NewGrid();
    titleRow->addWidget(background, 0, 0);
    titleRow->addWidget(TitleText, 0, 1);
    titleRow->setColumnStretch(1, 1);
    titleRow->setColumnMinimumWidth(2, bandWidth);
    titleRow->setColumnStretch(2, 0);

    TitleBandGrid = NewGrid();
    TitleBandGrid->addLayout(titleRow, 0, 0);
    TitleBandGrid->addLayout(lineGrid, 1, 0);

    QGridLayout* pictureGrid = NewGrid();
    pictureGrid->addWidget(ui->LabelPixmap, 0, 0);
    QGridLayout* panelGrid = NewGrid();
    panelGrid->addWidget(ui->frame, 0, 0);
    BodyGrid = NewGrid();
    BodyGrid->addLayout(pictureGrid, 0, 0);
    BodyGrid->addLayout(panelGrid, 0, 1);

    if (!folder.isEmpty()) {
        // The 125-DPI folder names its picture about.png, while the other folders use
        // img_About.png.
        const bool at125 = DpiImageFolderName(DpiScale) == QLatin1String("125-DPI");
        ui->LabelPixmap->setPixmap(QPixmap(folder + (at125 ? QStringLiteral("about.png") : QStringLiteral("img_About.png"))));
    }
    SetSeparators(QStringLiteral("img_Dot.png"));
    ui->CloseButton->setStyleSheet(ButtonSheet(folder, "img_MediumButton.png"));
    ui->LicenseButton->setStyleSheet(ButtonSheet(folder, "img_BigButtonActive.png"));
}

void AboutDlg::SetSeparators(const QString& image)
{
    const QString folder = DpiImageFolder();
    for (QLabel* line : {ui->line1, ui->line2}) {
        line->setScaledContents(true);
        // Without an image folder, the separators are left empty.
        if (folder.isEmpty())
            line->clear();
        else
            line->setPixmap(QPixmap(folder + image));
    }
}

void AboutDlg::ApplyLanguageLayout()
{
    // The index that DialogLanguage returns picks the column used from every row.
    const int language = DialogLanguage();
    // The list is cleared first so that a repeated call, as from Retranslate, does not append a
    // second set of rows.
    LayoutTable.rects.clear();
    for (const AboutRow& row : AboutRows) {
        const int* cell = row.cells[language];
        LayoutTable.rects.append({QLatin1String(row.name), {cell[0], row.y, cell[1], cell[2]}});
    }

    setFixedSize(ScaleByDpi(LayoutTable.Width), ScaleByDpi(LayoutTable.Height));
    ApplyLayoutRect(ui->LabelPixmap, LayoutTable.LabelPixmap);
    ApplyLayoutRect(ui->frame, LayoutTable.frame);
    ui->MainFrame->resize(ScaleByDpi(LayoutTable.MainFrameWidth), ScaleByDpi(LayoutTable.MainFrameHeight));
    // Rows are looked up among ui->frame's children. A name that is not found yields null, which
    // ApplyLayoutRect ignores.
    for (const auto& row : LayoutTable.rects)
        ApplyLayoutRect(ui->frame->findChild<QWidget*>(row.first), row.second);

    // Every label in the panel gets the black text palette again after the layout.
    for (QLabel* label : ui->frame->findChildren<QLabel*>())
        label->setPalette(TextPalette(label->palette()));

    FillSystemInformation();
    // Both texts depend on the language, so they are refreshed with each layout.
    SetSupportLink();
}

void AboutDlg::FillSystemInformation()
{
    // The os-release name counts only when it says more than a bare kernel name.
    platform::SystemNames names = platform::ReadOsRelease();
    // Example: a name of six characters or fewer, such as "Linux", falls back to the uname names.
    if (names.name.size() <= 6)
        names = platform::ReadUname();
    ui->OSLabel->setText(names.name);
    ui->VersionLabel->setText(names.version);
}

void AboutDlg::SetSupportLink()
{
    auto settings = OpenRegistry();
    const QString name = settings->value(LanguageKey("SupportName")).toString();
    // StrictMode marks an address with invalid characters as invalid instead of correcting it, so
    // such an address fails IsWebLink.
    const QUrl link(settings->value(LanguageKey("SupportLink")).toString(), QUrl::StrictMode);
    // Settings values are text, never markup; a link only to a web address.
    if (IsWebLink(link)) {
        ui->SupportBtn->setTextFormat(Qt::RichText);
        // Both the encoded address and the name are escaped, so neither can add markup to the
        // label.
        ui->SupportBtn->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                    .arg(QString::fromLatin1(link.toEncoded()).toHtmlEscaped(), name.toHtmlEscaped()));
    } else {
        ui->SupportBtn->setTextFormat(Qt::PlainText);
        ui->SupportBtn->setText(name);
    }
}

void AboutDlg::OpenLicense()
{
    const LanguageRow* row = CurrentLanguage();
    // With no language set, the English file is looked for. A language whose folder is "DE" looks
    // for Eula_DE.pdf next to the program.
    const QString name = QStringLiteral("Eula_%1.pdf").arg(QLatin1String(row ? row->folder : "EN"));
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    if (!QFileInfo(path).isFile()) {
        // The message includes the file name, so the user can see which file was looked for.
        ShowDialogMessage(this, tr("The licence agreement could not be found.") + QLatin1Char('\n') + name);
        return;
    }
    // fromUserInput turns the absolute path into a file URL.
    OpenLink(QUrl::fromUserInput(path));
}

void AboutDlg::Retranslate()
{
    // retranslateUi resets the form's texts, so the version label has to be set again after it.
    ui->retranslateUi(this);
    ui->label_17->setText(QStringLiteral(VR_PRODUCT_VERSION));
    // TitleText is built in code rather than by the form, so its text is set here.
    if (TitleText)
        TitleText->setText(tr("About"));
    SetSeparators(QStringLiteral("img_Line.png"));
    // Widths differ per language, so the layout is reapplied, which also refreshes the system
    // information and the support link.
    ApplyLanguageLayout();
}
