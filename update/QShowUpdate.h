#pragma once
// The announcement of a newer version: the new version, for a major release
// a link to the update page, Update (opens the download) and Cancel.
#include "common/Layout.h"
#include "update/UpdateWindowParts.h"
#include "ui_ShowUpdateAvail.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPoint>

class QDownloadApp;

class QShowUpdate : public QDialog, public Ui::ShowUpdateAvail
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
    QLabel* TitleLabel() const { return Strip.TitleLabel; }

    struct Table
    {
        QSize Window, Frame, Central;
        QList<QPair<QString, LayoutRect>> Rows;
    };
    Table LayoutTable;

private slots:
    void DownloadApp();
    void CancelDownload();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void InitLayoutTable();

    QPoint DragOffset;
    UpdateTitleStrip Strip;
    QDownloadApp* DownloadWindow = nullptr;
};
