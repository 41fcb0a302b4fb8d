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

private slots:
    void DownloadApp();
    void CancelDownload();

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitLayoutTable();

    QDownloadApp* DownloadWindow = nullptr;
};
