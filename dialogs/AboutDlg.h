#pragma once
// The About dialog: product name and version, copyright, the operating
// system's name and version, the support link of the interface language and
// the licence agreement.
#include "dialogs/DialogCommon.h"

#include <QUrl>
#include <functional>

namespace Ui {
class AboutDialog;
}
class QGridLayout;
class QLabel;

// The rectangles inside the information panel at 96 DPI: x, width and height
// per language; y is the same for every language.
struct AboutLayoutTable
{
    int Width = 602;
    int Height = 368;
    LayoutRect LabelPixmap{0, 30, 215, 335};
    LayoutRect frame{216, 30, 385, 335};
    int MainFrameWidth = 602;
    int MainFrameHeight = 368;
    QList<QPair<QString, LayoutRect>> rects;
};

class AboutDlg : public FramelessDialog
{
    Q_OBJECT

public:
    explicit AboutDlg(QWidget* parent = nullptr);
    ~AboutDlg() override;

    void ApplyLanguageLayout();
    void FillSystemInformation();
    void SetSupportLink();

    // Opens a link or a document with the desktop's handler. Tests replace it.
    static std::function<bool(const QUrl&)> OpenLink;

    Ui::AboutDialog* ui;

public slots:
    void OpenLicense();

protected:
    void Retranslate() override;

private:
    void BuildTitleBandAndBody();
    void SetSeparators(const QString& image);

    QGridLayout* TitleBandGrid = nullptr;
    QGridLayout* BodyGrid = nullptr;
    QGridLayout* MainGrid = nullptr;
    QLabel* TitleText = nullptr;
    AboutLayoutTable LayoutTable;
};
