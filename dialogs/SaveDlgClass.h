#pragma once
// The save dialog: keep the repaired files where they are, or copy them into
// a folder of the user's choice. It saves nothing itself; the main window's
// slots receive SavedMsg or CustomLocation and close it.
#include "dialogs/DialogCommon.h"

#include <QString>
#include <functional>

namespace Ui {
class SaveDlg;
}
class QPushButton;
class QRadioButton;
class QTextEdit;

class SaveDlgClass : public FramelessDialog
{
    Q_OBJECT

public:
    explicit SaveDlgClass(QWidget* parent = nullptr);
    ~SaveDlgClass() override;

    void ApplyLanguageLayout();

    // The folder chooser: (owner, caption, start folder) -> folder or empty.
    // Tests replace it; the program uses the toolkit's folder dialog.
    static std::function<QString(QWidget*, const QString&, const QString&)> ChooseFolder;

    Ui::SaveDlg* ui;
    // The widgets the window resets before each use.
    QPushButton* LocBrowse_Btn = nullptr;
    QPushButton* Save = nullptr;
    QRadioButton* defaultLoc = nullptr;
    QRadioButton* customLoc = nullptr;
    QTextEdit* RefPath_Edit = nullptr;

    QString SaveFolder;

signals:
    void CustomLocation(QString folder);
    void SavedMsg();

public slots:
    void OnBrowseBtn();
    void OnCancle();
    void OnDefaultLoc();
    void OnChnageLocOfRepairedFiles();
    void OnSaveFiles();
    // Escape runs Cancel.
    void reject() override;

protected:
    void Retranslate() override;

private:
    void SetTexts();
    void CancelEffects();

    bool Closing = false;
    DialogLayoutTable LayoutTable{494, 177};
};
