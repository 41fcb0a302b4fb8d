#pragma once
// The two message dialogs of the main window: the general message box
// (ReferenceRepairedDlg, whose label_2 the caller fills) and the notice at the
// end of a repair run (repairFinishDialog).
#include "dialogs/DialogCommon.h"

namespace Ui {
class RefDialog;
class repairFinishDialog;
} // namespace Ui

class ReferenceRepairedDlg : public FramelessDialog
{
    Q_OBJECT

public:
    explicit ReferenceRepairedDlg(QWidget* parent = nullptr);
    ~ReferenceRepairedDlg() override;

    Ui::RefDialog* ui;
    void ApplyLanguageLayout();

public slots:
    void OnOk();

protected:
    void Retranslate() override;
    void LayOutAgain() override { ApplyLanguageLayout(); }

private:
    void SetTexts();

    DialogLayoutTable LayoutTable{498, 174};
};

class repairFinishDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit repairFinishDialog(QWidget* parent = nullptr);
    ~repairFinishDialog() override;

    Ui::repairFinishDialog* ui;
    void ApplyLanguageLayout();

public slots:
    void OnOK();

protected:
    void Retranslate() override;
    void LayOutAgain() override { ApplyLanguageLayout(); }
    void resizeEvent(QResizeEvent* event) override;
    // This dialog follows the mouse while the left button is held and has no
    // release step (it never sets Dragging).
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetTexts();

    DialogLayoutTable LayoutTable{498, 174};
};
