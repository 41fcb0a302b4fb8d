#pragma once
// The two dialogs of an advance repair: the explanation with Next and Cancel
// (AdvancedRepairDlg, one per click on a row's "Advance Repair") and the one
// sample dialog of the process (ReferenceFileDlg, ReferenceFileDialog), which
// records the chosen sample. Its Repair button and check box belong to the
// main window.
#include "dialogs/DialogCommon.h"
#include "engine/ThreadVideoRepair.h"

#include <QString>
#include <functional>

namespace Ui {
class AdvancedRepair;
class ReferenceFileDlg;
} // namespace Ui
class QCheckBox;
class QPushButton;
class QTextEdit;
class ReferenceFileDlg;

class AdvancedRepairDlg : public FramelessDialog
{
    Q_OBJECT

public:
    // The window is not made the parent. `path` is the damaged file.
    AdvancedRepairDlg(QWidget* window, const QString& path);
    ~AdvancedRepairDlg() override;

    void ApplyLanguageLayout();

    Ui::AdvancedRepair* ui;

public slots:
    void OnclickedNextDialog();
    void OnCancle();
    // Escape runs Cancel.
    void reject() override;

protected:
    void Retranslate() override;

private:
    void SetTitle();

    ReferenceFileDlg* ReferenceDlg = nullptr;
    bool Closing = false;
    DialogLayoutTable LayoutTable{502, 275};
};

class ReferenceFileDlg : public FramelessDialog
{
    Q_OBJECT

public:
    // The window is not made the parent. The wiring passes an empty path.
    ReferenceFileDlg(QWidget* window, const QString& path);
    ~ReferenceFileDlg() override;

    void ApplyLanguageLayout();

    // The sample chooser: (owner, caption, start folder, filter) -> path or
    // empty. Tests replace it; the program uses the toolkit's file dialog.
    static std::function<QString(QWidget*, const QString&, const QString&, const QString&)> ChooseSample;
    // The chooser's filter.
    static QString SampleFilter();

    Ui::ReferenceFileDlg* ui;
    // The widgets the window connects and resets.
    QTextEdit* RefPath_Edit = nullptr;
    QCheckBox* refe_CheckBox = nullptr;
    QPushButton* RefRepairBtn = nullptr;

public slots:
    void OnBrowseRefrenceFile();
    void OnCancle();
    // Escape runs Cancel.
    void reject() override;

protected:
    void Retranslate() override;

private:
    void SetTexts(bool withCancelFont);

    bool Closing = false;
    DialogLayoutTable LayoutTable{514, 232};
    // Never started: only records the sample (SetReferenceFile).
    ThreadVideoRepair SampleRecorder;
};
