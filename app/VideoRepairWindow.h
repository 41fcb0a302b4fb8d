#pragma once
// The main window. This is the shell that start-up shows: the file-list
// page's widgets laid out from the window's table with their images; the
// pages' behaviour comes with the window's own form and slots.
#include "common/Layout.h"
#include "common/MainWindowLayout.h"

#include <QWidget>

class QFrame;
class QPushButton;
class QTimer;

class VideoRepairWindow : public QWidget
{
    Q_OBJECT

public:
    explicit VideoRepairWindow(QWidget* parent = nullptr);

    void StartFadeIn();
    void ApplyLanguageLayout();

    // Fade-in state, read by tests.
    QTimer* FadeTimer = nullptr;
    float FadeOpacity = 1.0f;

public slots:
    void OnTimerSlot();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetImages();

    int WindowHeight = 600;
    int WindowWidth = 850;
    MainWindowLayoutTable LayoutTable;
    TitleBandDrag Drag{MainWindowTitleBand()};
    QFrame* AddFile_frame = nullptr;
    QFrame* frame_2 = nullptr;
    QWidget* FileList = nullptr;
    QPushButton* AddFileImageBtn = nullptr;
};
