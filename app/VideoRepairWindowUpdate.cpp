// The main window's update checks: the automatic one at construction and the
// one the Update buttons start.
#include "app/VideoRepairWindow.h"

#include "common/ProcessState.h"
#include "update/QCheckUpdate.h"
#include "ui_VideoRepairWin.h"

void VideoRepairWindow::WireUpdateChecks()
{
    // Silent unless a newer version exists: ReportNoUpdate is not set here.
    UpdateCheck = new QCheckUpdate(this);
    UpdateCheck->hide();
    UpdateCheck->SetRunActive(WorkerRunning());

    connect(ui->UpdateBtn_1, &QPushButton::clicked, this, &VideoRepairWindow::onUpdateWizard);
    connect(ui->UpdateBtn_2, &QPushButton::clicked, this, &VideoRepairWindow::onUpdateWizard);
    // The hand-over to an installer ends the application: not while a repair
    // or a save runs, neither from these buttons nor from an announcement.
    for (QThread* worker : {static_cast<QThread*>(&VideoRepair), static_cast<QThread*>(&FileSaving)}) {
        connect(worker, &QThread::started, this, &VideoRepairWindow::RefreshUpdateButtons);
        connect(worker, &QThread::finished, this, &VideoRepairWindow::RefreshUpdateButtons);
    }
}

bool VideoRepairWindow::WorkerRunning()
{
    return RepairRunning || VideoRepair.isRunning() || FileSaving.isRunning();
}

void VideoRepairWindow::RefreshUpdateButtons()
{
    const bool allowed = !WorkerRunning();
    ui->UpdateBtn_1->setEnabled(allowed);
    ui->UpdateBtn_2->setEnabled(allowed);
    // An announcement's Update follows the same rule.
    for (QCheckUpdate* check : findChildren<QCheckUpdate*>(Qt::FindDirectChildrenOnly))
        check->SetRunActive(!allowed);
}

void VideoRepairWindow::onUpdateWizard()
{
    if (WorkerRunning()) {
        RefreshUpdateButtons();
        return;
    }
    ReportNoUpdate = true;
    // One check at a time: a press during one makes that one report.
    if (UpdateCheck && !UpdateCheck->Answered())
        return;
    UpdateCheck = new QCheckUpdate(this);
    UpdateCheck->hide();
    UpdateCheck->SetRunActive(WorkerRunning());
}
