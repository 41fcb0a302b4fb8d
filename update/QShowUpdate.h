#pragma once
// The announcement of a newer version: the new version, for a major release
// a link to the update page, Update (opens the download) and Cancel.
#include "common/Layout.h"
#include "update/UpdateWindowParts.h"
#include "ui_ShowUpdateAvail.h"

#include <QPoint>

class QDownloadApp;

class QShowUpdate : public UpdateWindow, public Ui::ShowUpdateAvail
{
    Q_OBJECT

public:
    explicit QShowUpdate(QWidget* parent = nullptr);
    ~QShowUpdate() override;

    void ApplyLanguageLayout();
    void ShowUpdateMessage();
    void ShowUpdatePageLink();
    void BuildUpdateTitleBar();
    void StyleUpdateButtons();
    static bool InTitleBar(QPoint pos);
    // The link as rich text, or empty when it is not an http or https address.
    static QString PageLinkHtml(const QString& link, const QString& text);

    QDownloadApp* Download() const { return DownloadWindow; }

    // While a repair or a save runs, Update stays disabled and the text says
    // that the update waits for the run's end; the run's end enables it.
    void SetRunActive(bool running);
    bool RunActive() const { return RunIsActive; }
    static QString RunWaitText();

private slots:
    void DownloadApp();
    void CancelDownload();

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitLayoutTable();
    void ShowRunWaitText(bool shown);

    QDownloadApp* DownloadWindow = nullptr;
    // Update is offered at all (not for a major release alone).
    bool UpdateOffered = false;
    bool RunIsActive = false;
};
