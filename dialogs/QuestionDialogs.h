#pragma once
// The three question dialogs of the main window: before a running repair is
// stopped (StopDlg), before the program exits (CloseApplicationDlg) and the
// Back button's question (ConfirmDlg). They answer through the process-wide
// ExitAnswer, ConfirmYes and ConfirmClosed, or (StopDlg) through the window's
// slots connected to their buttons.
#include "dialogs/DialogCommon.h"

namespace Ui {
class StopDialog;
class CloseDlg;
class ConfirmMsgDlg;
} // namespace Ui
class QLabel;
class QPushButton;

class StopDlg : public FramelessDialog
{
    Q_OBJECT

public:
    explicit StopDlg(QWidget* parent = nullptr);
    ~StopDlg() override;

    void ApplyLanguageLayout();

    Ui::StopDialog* ui;
    // Yes and No: the window connects them to its own slots.
    QPushButton* OkBtn_2 = nullptr;
    QPushButton* OkBtn = nullptr;

public slots:
    void OnCancle();

protected:
    void Retranslate() override;
    void LayOutAgain() override { ApplyLanguageLayout(); }

private:
    void SetTexts();

    DialogLayoutTable LayoutTable{498, 174};
};

class CloseApplicationDlg : public FramelessDialog
{
    Q_OBJECT

public:
    explicit CloseApplicationDlg(QWidget* parent = nullptr);
    ~CloseApplicationDlg() override;

    void ApplyLanguageLayout();

    Ui::CloseDlg* ui;
    // The question; the window puts its own in before each use.
    QLabel* label_2 = nullptr;

public slots:
    void CloseApplication();
    void CloseApplication1();
    // Escape: no answer, so the program stays.
    void reject() override;

protected:
    void Retranslate() override;
    void LayOutAgain() override { ApplyLanguageLayout(); }

private:
    void Answer();
    void SetButtons();

    bool Answering = false;
    DialogLayoutTable LayoutTable{494, 176};
};

class ConfirmDlg : public FramelessDialog
{
    Q_OBJECT

public:
    explicit ConfirmDlg(QWidget* parent = nullptr);
    ~ConfirmDlg() override;

    void ApplyLanguageLayout();

    Ui::ConfirmMsgDlg* ui;
    // The question; the caller sets its font and text before each use.
    QLabel* label = nullptr;

public slots:
    void OnYesBtn();
    void CloseApplication();
    void CloseApp();
    // Escape answers as the close button does.
    void reject() override;

protected:
    void Retranslate() override;
    void LayOutAgain() override { ApplyLanguageLayout(); }

private:
    void SetTexts();
    void CloseAnswered();

    bool Answering = false;
    DialogLayoutTable LayoutTable{498, 174};
};
