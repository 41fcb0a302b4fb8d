#include "app/VideoRepairWindow.h"

#include "common/Language.h"
#include "common/ProcessState.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>

namespace {

template <typename W>
W* Make(QWidget* parent, const char* name)
{
    auto* widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QFont BoldUiFont(int points)
{
    QFont font(QStringLiteral("Segoe UI Semibold"), points);
    font.setWeight(QFont::Bold);
    return font;
}

void SetButtonText(QPushButton* button, const QString& text, const QColor& colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
    button->setFont(BoldUiFont(10));
    button->setText(text);
}

} // namespace

VideoRepairWindow::VideoRepairWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoRepairWin"));
    setWindowTitle(QCoreApplication::translate("VideoRepairWin", "Vantaclip "));

    AddFile_frame = Make<QFrame>(this, "AddFile_frame");
    AddFile_frame->setFrameShape(QFrame::StyledPanel);
    AddFile_frame->setAutoFillBackground(true);
    AddFile_frame->setStyleSheet(QStringLiteral("background-color:white;"));
    for (const char* name : {"AddFileBtn", "RepairBtn", "MenuBtn_1", "HelpBtn_1", "closeBtn", "MiniMaBtn",
                             "UpdateBtn_1", "AbutBtn_1"})
        Make<QPushButton>(AddFile_frame, name);
    for (const char* name : {"Frame1_ListLabl_2", "ProductImage", "logolabl", "label_3", "SeperateLbl_1"})
        Make<QLabel>(AddFile_frame, name);
    auto* title = Make<QLabel>(AddFile_frame, "label");
    title->setFont(BoldUiFont(10));
    title->setText(QCoreApplication::translate("VideoRepairWin", "Vantaclip "));
    title->setAlignment(Qt::AlignCenter);
    findChild<QLabel*>(QStringLiteral("label_3"))->setScaledContents(true);
    auto* selectAll = Make<QCheckBox>(AddFile_frame, "SelectAllBtn");
    selectAll->setText(QCoreApplication::translate("VideoRepairWin", "Select All"));
    selectAll->hide();

    frame_2 = Make<QFrame>(this, "frame_2");
    frame_2->setStyleSheet(QStringLiteral("background-color:white;"));
    for (const char* name : {"stopBtn", "saveBtn", "BackBtn", "MenuBtn_2", "AbutBtn_2", "HelpBtn_2",
                             "MiniMiseBtn2", "closeBtn_2", "UpdateBtn_2"})
        Make<QPushButton>(frame_2, name);
    for (const char* name : {"logolabl_2", "label_2", "label_4", "SeperateLbl_2", "FileNameLabl",
                             "OverAllProgessLabl", "PercentLabl", "stringLabl", "stringLabl_2", "Frame2_ListLabl"})
        Make<QLabel>(frame_2, name);
    Make<QProgressBar>(frame_2, "FileProgress");
    Make<QProgressBar>(frame_2, "overAllProgess_2");
    Make<QCheckBox>(frame_2, "Select_All");
    frame_2->hide();
    // The bands lie under the tool buttons drawn on them.
    findChild<QLabel*>(QStringLiteral("label_3"))->lower();
    findChild<QLabel*>(QStringLiteral("label_4"))->lower();

    ApplyLanguageLayout();

    SetButtonText(findChild<QPushButton*>(QStringLiteral("AddFileBtn")),
                  QCoreApplication::translate("VideoRepairWindow", "Add"), Qt::black);
    SetButtonText(findChild<QPushButton*>(QStringLiteral("RepairBtn")),
                  QCoreApplication::translate("VideoRepairWindow", "Repair"), Qt::white);
    SetButtonText(findChild<QPushButton*>(QStringLiteral("saveBtn")),
                  QCoreApplication::translate("VideoRepairWindow", "Save Repaired Files"), Qt::white);
    SetButtonText(findChild<QPushButton*>(QStringLiteral("stopBtn")),
                  QCoreApplication::translate("VideoRepairWindow", "Stop"), Qt::white);

    FileList = Make<QFrame>(AddFile_frame, "FileList");
    static_cast<QFrame*>(FileList)->setFrameShape(QFrame::StyledPanel);
    FileList->setGeometry(ScaleByDpi(QRect(22, 220, 805, 300)));
    AddFileImageBtn = Make<QPushButton>(FileList, "AddFileImageBtn");
    AddFileImageBtn->setGeometry(ScaleByDpi(QRect(319, 80, 141, 141)));
    findChild<QPushButton*>(QStringLiteral("AddFileBtn"))->hide();
    findChild<QPushButton*>(QStringLiteral("RepairBtn"))->setEnabled(false);
    findChild<QPushButton*>(QStringLiteral("RepairBtn"))->hide();

    SetImages();

    // The language button of the file-list page (its menu comes with the
    // language switch).
    auto* language = Make<QPushButton>(AddFile_frame, "LanguageBtn_1");
    language->setGeometry(ScaleByDpi(70), ScaleByDpi(40), ScaleByDpi(20), ScaleByDpi(20));
    const QString folderName = DpiImageFolderName(DpiScale);
    if (folderName == QLatin1String("96-DPI"))
        language->setStyleSheet(QStringLiteral("QPushButton:enabled {border-image: url(:/images/96-DPI/Lang- Flag 1.bmp);}QPushButton:disabled { border-image: url(:/images/96-DPI/Lang- Flag disable.bmp);}QPushButton::menu-indicator{image:none;}"));
    else if (folderName == QLatin1String("125-DPI"))
        language->setStyleSheet(QStringLiteral("QPushButton:enabled {border-image: url(:/images/125-DPI/Lang- Flag 125 hot.bmp);}QPushButton:disabled { border-image: url(:/images/125-DPI/Lang- Flag disable.bmp);}QPushButton::menu-indicator{image:none;}"));
    else if (folderName == QLatin1String("144-DPI"))
        language->setStyleSheet(QStringLiteral("QPushButton:enabled {border-image: url(:/images/144-DPI/Lang- Flag 150 hot.bmp);}QPushButton:disabled { border-image: url(:/images/144-DPI/Lang- Flag disable 150 hot.bmp);}QPushButton::menu-indicator{image:none;}"));
    language->setToolTip(QCoreApplication::translate("VideoRepairWindow", "Languages"));

    const QString tips[][2] = {{QStringLiteral("BackBtn"), QStringLiteral("Back")},
                               {QStringLiteral("AbutBtn_1"), QStringLiteral("About")},
                               {QStringLiteral("AbutBtn_2"), QStringLiteral("About")},
                               {QStringLiteral("HelpBtn_1"), QStringLiteral("Help")},
                               {QStringLiteral("HelpBtn_2"), QStringLiteral("Help")},
                               {QStringLiteral("UpdateBtn_1"), QStringLiteral("Update")},
                               {QStringLiteral("UpdateBtn_2"), QStringLiteral("Update")}};
    for (const auto& tip : tips)
        findChild<QWidget*>(tip[0])->setToolTip(QCoreApplication::translate("VideoRepairWindow", tip[1].toUtf8()));

    connect(findChild<QPushButton*>(QStringLiteral("closeBtn")), &QPushButton::clicked, this, &QWidget::close);
    connect(findChild<QPushButton*>(QStringLiteral("MiniMaBtn")), &QPushButton::clicked, this,
            &QWidget::showMinimized);

    setWindowFlags(MainWindowFlags);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->virtualGeometry();
        move((desktop.width() - width()) / 2 + 10, (desktop.height() - height()) / 2 - 50);
    }
}

void VideoRepairWindow::ApplyLanguageLayout()
{
    ApplyMainWindowLayout(this, LayoutTable);
}

void VideoRepairWindow::SetImages()
{
    const QHash<QString, QString> sheets = MainWindowStyleSheets();
    for (auto it = sheets.begin(); it != sheets.end(); ++it) {
        if (QWidget* widget = findChild<QWidget*>(it.key()))
            widget->setStyleSheet(it.value());
    }
    if (!DpiImageFolder().isEmpty())
        findChild<QLabel*>(QStringLiteral("ProductImage"))->setPixmap(QPixmap(ProductImagePath()));
    AddFileImageBtn->setStyleSheet(AddFileImageStyle());
}

void VideoRepairWindow::StartFadeIn()
{
    FadeOpacity = 0;
    setWindowOpacity(0.0);
    setWindowIcon(QIcon(QCoreApplication::applicationDirPath() + QStringLiteral("/images/img_Product.png")));
    FadeTimer = new QTimer(this);
    connect(FadeTimer, SIGNAL(timeout()), this, SLOT(OnTimerSlot()));
    FadeTimer->start(30);
}

void VideoRepairWindow::OnTimerSlot()
{
    setWindowOpacity(FadeOpacity);
    FadeOpacity = FadeOpacity + 0.1f;
    if (FadeOpacity >= 1.0f && FadeTimer) {
        setWindowOpacity(1.0);
        FadeTimer->stop();
        delete FadeTimer;
        FadeTimer = nullptr;
        FadeOpacity = 1.0f;
    }
}

void VideoRepairWindow::mousePressEvent(QMouseEvent* event)
{
    Drag.press(this, event);
}

void VideoRepairWindow::mouseMoveEvent(QMouseEvent* event)
{
    Drag.move(this, event);
}

void VideoRepairWindow::mouseReleaseEvent(QMouseEvent* event)
{
    Drag.release(event);
}

void VideoRepairWindow::resizeEvent(QResizeEvent* event)
{
    QSettings settings(QStringLiteral("Korvane"), QStringLiteral("KorvaneOstradeVideoRepair"));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    QWidget::resizeEvent(event);
}
