// The three ways out of the results page: saving the repaired files, going
// back to the file list, and leaving the program with its clean-up.
#include "app/VideoRepairWindow.h"

#include "app/ListWidgets.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/AdvanceRepairDialogs.h"
#include "dialogs/MessageDialogs.h"
#include "dialogs/QuestionDialogs.h"
#include "dialogs/SaveDlgClass.h"
#include "ui_VideoRepairWin.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QSet>

namespace {

enum ResultColumn { ColPath = 1, ColStatus = 8, ColResultCode = 11 };

QFont StatusFont()
{
    return QFont(QStringLiteral("Segoe UI Semibold"), 10);
}

QFont UnderlinedButtonFont()
{
    QFont font(QStringLiteral("Segoe UI Semibold"), 10);
    font.setUnderline(true);
    return font;
}

void SetButtonTextColour(QPushButton* button, const QColor& colour)
{
    QPalette palette = button->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::ButtonText, colour);
    button->setPalette(palette);
}

} // namespace

void VideoRepairWindow::ShowMessage(const QString& text)
{
    QueueMessage(text, false);
}

void VideoRepairWindow::QueueMessage(const QString& text, bool semibold)
{
    if (!ReferenceRepairedDialog)
        return;
    // A message that arrives while the box is open (a close refused during a
    // save, say) follows once that one is closed; opening the box again from
    // inside its own exec() would show nothing.
    PendingMessages.append({text, semibold});
    if (MessageBoxOpen)
        return;
    MessageBoxOpen = true;
    while (!PendingMessages.isEmpty() && ReferenceRepairedDialog) {
        const PendingMessage next = PendingMessages.takeFirst();
        QLabel* label = ReferenceRepairedDialog->findChild<QLabel*>(QStringLiteral("label_2"));
        label->clear();
        if (next.semibold)
            label->setFont(QFont(QStringLiteral("Segoe UI Semibold"), 10));
        label->setText(next.text);
        ReferenceRepairedDialog->exec();
        if (ReferenceRepairedDialog)
            ReferenceRepairedDialog->close();
    }
    MessageBoxOpen = false;
}

void VideoRepairWindow::ShowNotSavedMessage(const QStringList& sources)
{
    QMessageBox box(this);
    box.setWindowTitle(tr("Vantaclip "));
    box.setTextFormat(Qt::PlainText);
    box.setText(tr("These files were not saved: a file of the same name is in the folder, or the folder cannot be "
                   "written."));
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Ok);
    // The names as plain text in a box of their own, which scrolls when
    // there are many.
    auto* names = new QPlainTextEdit(&box);
    names->setObjectName(QStringLiteral("NotSavedNames"));
    names->setReadOnly(true);
    names->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList lines;
    for (const QString& source : sources)
        lines << QDir::toNativeSeparators(source);
    names->setPlainText(lines.join(QLatin1Char('\n')));
    names->setMinimumSize(ScaleByDpi(420), ScaleByDpi(110));
    // Between the text and the buttons.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    const int at = grid && buttons ? grid->indexOf(buttons) : -1;
    if (at >= 0) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        grid->removeWidget(buttons);
        grid->addWidget(names, row, 0, 1, grid->columnCount());
        grid->addWidget(buttons, row + 1, column, rows, columns);
    } else if (grid) {
        grid->addWidget(names, grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
}

bool VideoRepairWindow::RowAwaitsAdvanceRepair() const
{
    for (int i = 0; i < ResultList->topLevelItemCount(); ++i)
        if (ResultList->topLevelItem(i)->text(ColResultCode) == QLatin1String("0"))
            return true;
    return false;
}

void VideoRepairWindow::OnClickedSaveButton()
{
    HelpTopicSave = true;
    HelpTopicAdvance = true;
    HelpTopicRepair = true;
    HelpTopicStart = false;
    HelpTopicAddFiles = false;
    // Set from code, so neither choice's click handler runs and
    // SavedAtSource keeps its value.
    SaveDialog->LocBrowse_Btn->setEnabled(false);
    SaveDialog->defaultLoc->setChecked(true);
    SaveDialog->customLoc->setChecked(false);
    SaveDialog->RefPath_Edit->setPlainText(QString());
    SaveDialog->Save->setEnabled(true);
    SaveDialog->exec();
}

void VideoRepairWindow::OnSavedMsg()
{
    SavedAtSource = true;
    for (int i = 0; i < ResultList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ResultList->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            item->setCheckState(0, Qt::Unchecked);
    }
    ui->Select_All->setCheckState(Qt::Unchecked);
    ui->saveBtn->setEnabled(false);
    SaveDialog->close();
    // Kept at the source, a file that was moved aside for an output keeps
    // its new name for good: the message says which.
    QSet<QString> outputs;
    for (int i = 0; i < ResultList->topLevelItemCount(); ++i)
        outputs.insert(QDir::cleanPath(ResultList->topLevelItem(i)->text(ColPath)));
    QStringList lines{tr("Repaired files saved successfully.")};
    for (const MovedAsideFile& move : MovedAsideFiles.get())
        if (outputs.contains(QDir::cleanPath(move.original)) && QFileInfo(move.kept).isFile())
            lines << tr("\"%1\" was already there; it is now \"%2\".")
                         .arg(QFileInfo(move.original).fileName(), QDir::toNativeSeparators(move.kept));
    ShowMessage(lines.join(QLatin1Char('\n')));
}

void VideoRepairWindow::OnCustomLocation(QString folder)
{
    int ticked = 0;
    QStringList files;
    for (int i = 0; i < ResultList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ResultList->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        ++ticked;
        if (item->text(ColResultCode) == QLatin1String("1"))
            files << item->text(ColPath);
    }
    SaveDialog->close();
    if (files.isEmpty()) {
        ShowMessage(tr("Select the repaired files to save."));
        return;
    }
    if (SaveRunning || FileSaving.isRunning()) {
        ShowMessage(tr("Wait while repaired files are being saved."));
        return;
    }

    for (int i = 0; i < ResultList->topLevelItemCount() && !AbortRequested; ++i) {
        QTreeWidgetItem* item = ResultList->topLevelItem(i);
        CustomButton* button = i < ResultRows.size() ? ResultRows[i].Button : nullptr;
        const QString result = item->text(ColResultCode);
        if (result == QLatin1String("1")) {
            item->setTextAlignment(ColStatus, Qt::AlignVCenter);
            item->setForeground(ColStatus, QColor(QStringLiteral("gray")));
            item->setFont(ColStatus, StatusFont());
            item->setText(ColStatus, tr("Completed"));
            if (button) {
                button->setFont(UnderlinedButtonFont());
                SetButtonTextColour(button, Qt::gray);
                button->setStyleSheet(QStringLiteral("text-align:left;"));
                button->setText(tr("Preview"));
                button->show();
            }
        } else if (result == QLatin1String("0")) {
            item->setForeground(ColStatus, QColor(QStringLiteral("gray")));
            item->setTextAlignment(ColStatus, Qt::AlignVCenter);
            item->setFont(ColStatus, StatusFont());
            item->setText(ColStatus, tr("Awaiting Action"));
            item->setText(ColResultCode, QStringLiteral("0"));
            item->setCheckState(0, Qt::Unchecked);
            if (button) {
                button->setStyleSheet(QStringLiteral("text-align: left;"));
                SetButtonTextColour(button, Qt::gray);
                button->setFont(UnderlinedButtonFont());
                button->setText(tr("Advance Repair"));
                button->show();
            }
        }
    }
    ResultList->setEnabled(false);
    ui->BackBtn->setEnabled(false);
    ui->saveBtn->setEnabled(false);
    ui->FileProgress->reset();
    ui->FileProgress->show();
    ui->FileNameLabl->setText(tr("Wait while repaired files are being saved."));
    ui->FileNameLabl->show();
    ui->FileProgress->setMaximum(ticked);
    ui->Select_All->setEnabled(false);

    NotSavedFiles.clear();
    SaveRunning = true;
    FileSaving.StartSaving(files, folder);
}

void VideoRepairWindow::OnProgressValue(uint index)
{
    ui->FileProgress->setValue(int(qMin<uint>(index, uint(INT_MAX))));
    ui->saveBtn->setEnabled(false);
}

void VideoRepairWindow::OnFilesNotSaved(QStringList sources)
{
    NotSavedFiles += sources;
}

void VideoRepairWindow::OnProgressFinish()
{
    SaveRunning = false;
    for (int i = 0; i < ResultList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ResultList->topLevelItem(i);
        CustomButton* button = i < ResultRows.size() ? ResultRows[i].Button : nullptr;
        const QString result = item->text(ColResultCode);
        if (result == QLatin1String("0")) {
            item->setForeground(ColStatus, QColor(QStringLiteral("blue")));
            item->setFont(ColStatus, StatusFont());
            item->setText(ColStatus, tr("Awaiting Action"));
        } else if (result == QLatin1String("1")) {
            item->setForeground(ColStatus, QColor(QStringLiteral("black")));
            item->setText(ColStatus, tr("Completed"));
        } else {
            continue;
        }
        if (button) {
            SetButtonTextColour(button, Qt::blue);
            button->setFont(UnderlinedButtonFont());
            button->show();
            button->setEnabled(true);
        }
    }
    ui->BackBtn->setEnabled(true);
    ui->Select_All->setEnabled(true);
    for (int i = 0; i < ResultList->topLevelItemCount(); ++i)
        ResultList->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    ui->Select_All->setCheckState(Qt::Unchecked);
    ui->FileNameLabl->hide();
    ui->FileProgress->hide();
    ui->saveBtn->setEnabled(false);

    const QStringList notSaved = NotSavedFiles;
    NotSavedFiles.clear();
    if (notSaved.isEmpty())
        ShowMessage(tr("Repaired files saved successfully."));
    else
        ShowNotSavedMessage(notSaved);
    ResultList->setEnabled(true);
}

void VideoRepairWindow::RemoveRepairedOutputs(const QStringList& outputs, const QList<MovedAsideFile>& moved)
{
    // Only what this process made goes: the outputs it began, then the
    // working log of each of their folders, then the folder once empty.
    // Anything else the user keeps there stays, and with it the folder.
    QStringList folders;
    QSet<QString> seen;
    for (const QString& output : outputs) {
        const QFileInfo info(output);
        const QString folder = QDir::cleanPath(info.absolutePath());
        if (!seen.contains(folder)) {
            seen.insert(folder);
            folders << folder;
        }
        if (info.isFile() || info.isSymLink())
            QFile::remove(info.absoluteFilePath());
    }
    // Latest move first: a name freed by one move back may be the one an
    // earlier move needs.
    for (auto it = moved.crbegin(); it != moved.crend(); ++it) {
        const QFileInfo original(it->original), kept(it->kept);
        if (!original.exists() && !original.isSymLink() && (kept.isFile() || kept.isSymLink()))
            QFile::rename(it->kept, it->original);
    }
    for (const QString& folder : folders) {
        const QFileInfo log(folder + QStringLiteral("/logFile.txt"));
        if (log.isFile() || log.isSymLink())
            QFile::remove(log.absoluteFilePath());
        QDir().rmdir(folder);
    }
}

void VideoRepairWindow::GoBack()
{
    HelpTopicSave = false;
    HelpTopicAdvance = false;
    HelpTopicStart = false;
    RepairResultsShown = false;
    ConfirmClosed = false;
    ui->frame_2->hide();
    ui->AddFile_frame->show();
    ui->AddFileBtn->show();
    ui->ChnageLoc_Btn->hide();
    FileList->show();
    ui->Frame1_ListLabl_2->hide();
    ui->MainString_labl->hide();
    ui->ProductImage->show();
    ui->RemoveBtn->hide();
    ui->RepairBtn->show();
    ui->SelectAllBtn->show();
    ui->chnageLoc_Labl->hide();
    ui->BackBtn->hide();
    ResultList->clear();
    RepairSucceeded = false;
    ResultRows.clear();
    RepairPathList.clear();
    ui->PercentLabl->setText(QStringLiteral("0%"));
    ReferenceMode = false;
}

void VideoRepairWindow::OnBackBtnClicked()
{
    HelpTopicRepair = false;
    ApplyToSameFormat = false;
    ConfirmClosed = false;
    UpdateLanguageMenu(LanguageMenu_1);
    UpdateLanguageMenu(LanguageMenu_2);

    const bool awaiting = RowAwaitsAdvanceRepair();
    // Only this question's answer counts: an earlier Yes is not reused.
    ConfirmYes = false;
    ConfirmClosed = false;
    ConfirmDialog->label->clear();
    ConfirmDialog->label->setFont(QFont(QStringLiteral("Segoe UI Semibold"), 10));
    if (awaiting) {
        ConfirmDialog->label->setText(
            tr("Do you want to run advance repair on the severely corrupted video before leaving this page?"));
        ConfirmDialog->exec();
        if (!ConfirmYes && !ConfirmClosed) {
            HelpTopicAddFiles = true;
            HelpTopicRepair = false;
            GoBack();
        }
    } else {
        ConfirmDialog->label->setText(
            tr("This action will clear repair results.\nDo you want to go back to previous screen?"));
        ConfirmDialog->exec();
        if (ConfirmYes && !ConfirmClosed) {
            HelpTopicRepair = true;
            HelpTopicAddFiles = false;
            GoBack();
        }
    }
}

void VideoRepairWindow::OnAboutBtnClicked()
{
    AboutDialog->exec();
}

void VideoRepairWindow::StopWorkers()
{
    // The player first; then a running repair is stopped and both workers
    // are waited for, so that nothing writes into the folders afterwards.
    if (PreviewProcess.state() != QProcess::NotRunning) {
        PreviewProcess.kill();
        PreviewProcess.waitForFinished(5000);
    }
    PendingRepair.reset();
    if (VideoRepair.isRunning()) {
        AbortRequested = true;
        VideoRepair.wait();
    }
    FileSaving.wait();
}

void VideoRepairWindow::closeEvent(QCloseEvent* event)
{
    // After a confirmed exit the dialogs are gone: nothing more to ask.
    if (!CloseApplicationDialog) {
        StopWorkers();
        event->accept();
        return;
    }
    // The hand-over to an installer has confirmed the exit already.
    if (ExitConfirmed) {
        LeaveConfirmed();
        event->accept();
        return;
    }
    // A second close while the question is open changes nothing.
    if (CloseQuestionOpen) {
        event->ignore();
        return;
    }
    // The copies of a save run are not cut short, nor deleted under it.
    if (SaveRunning || FileSaving.isRunning()) {
        event->ignore();
        ShowMessage(tr("Wait while repaired files are being saved."));
        return;
    }
    const bool awaiting = RepairResultsShown && RowAwaitsAdvanceRepair();
    QLabel* question = CloseApplicationDialog->label_2;
    question->clear();
    question->setFont(QFont(QStringLiteral("Segoe UI Semibold"), 10, QFont::Bold));
    question->setText(awaiting ? tr("Do you want to run advance repair on the severely corrupted files before exiting?")
                               : tr("Are you sure you want to exit?"));
    // Only this question's answer counts; Escape leaves it empty.
    ExitAnswer.clear();
    CloseQuestionOpen = true;
    CloseApplicationDialog->exec();
    CloseQuestionOpen = false;
    const QString exitAnswer = awaiting ? QStringLiteral("NoBtn") : QStringLiteral("YesBtn");
    if (ExitAnswer != exitAnswer) {
        event->ignore();
        return;
    }

    LeaveConfirmed();
    event->accept();
}

void VideoRepairWindow::LeaveConfirmed()
{
    StopWorkers();
    if (!SavedAtSource)
        RemoveRepairedOutputs(RepairedOutputs.get(), MovedAsideFiles.get());
    DeleteDialogs();
}

void VideoRepairWindow::DeleteDialogs()
{
    delete AboutDialog;
    AboutDialog = nullptr;
    delete StopDialog;
    StopDialog = nullptr;
    delete SaveDialog;
    SaveDialog = nullptr;
    delete ReferenceRepairedDialog;
    ReferenceRepairedDialog = nullptr;
    delete ConfirmDialog;
    ConfirmDialog = nullptr;
    delete CloseApplicationDialog;
    CloseApplicationDialog = nullptr;
    // The process-wide sample dialog, when it is this window's own.
    if (ReferenceFileDialog == OwnReferenceFileDialog)
        ReferenceFileDialog = nullptr;
    delete OwnReferenceFileDialog;
    OwnReferenceFileDialog = nullptr;
}
