// The main window's stop, preview and advance repair: the Stop question and
// what Yes does to the rows, the external player, the row actions, and the
// one rule by which every run is started.
#include "app/VideoRepairWindow.h"

#include "app/ListWidgets.h"
#include "common/ProcessState.h"
#include "dialogs/AdvanceRepairDialogs.h"
#include "dialogs/MessageDialogs.h"
#include "dialogs/QuestionDialogs.h"
#include "platform/PreviewPlayer.h"
#include "ui_VideoRepairWin.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTextEdit>

namespace {

// Cells of a result row by column. ColResultCode holds "1" for a repaired row and "0" for a failed
// row that may take an advance repair. It is empty while the row awaits a report of an advance
// run. ColPath holds the output that a repaired row previews; ColSourcePath holds the source file.
enum AdvanceColumn {
    ColName = 0,
    ColPath = 1,
    ColStatus = 8,
    ColResultCode = 11,
    ColSourcePath = 12,
    ColQueueCode = 13
};

// The underlined semibold font that the rows' action buttons get again each time their text colour
// is reset.
QFont ActionFont()
{
    QFont font(QStringLiteral("Segoe UI Semibold"), 10);
    font.setUnderline(true);
    return font;
}

// Sets the text colour in all three palette groups, so the button keeps this colour when it is
// disabled or its window is inactive, instead of the style's default for that group.
void SetTextColour(QPushButton* button, const QColor& colour)
{
    QPalette palette = button->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::ButtonText, colour);
    button->setPalette(palette);
}

} // namespace

// True while the engine thread runs or RepairRunning is set. OnStopProcess uses it to tell whether
// a run is still there to stop.
bool VideoRepairWindow::RunInProgress() const
{
    return VideoRepair.isRunning() || RepairRunning;
}

void VideoRepairWindow::RequestRepair(const QStringList& files, bool advance)
{
    // StartRepair on a running engine would wait for the whole old run with
    // the interface frozen and then drop the request; a stopped run that has
    // not yet reported its end still counts as running.
    if (VideoRepair.isRunning() || StopPending) {
        // Only one request is kept: a second request made while busy replaces the first. For
        // example, two advance repairs asked for during one run start only the later one.
        PendingRepair = RepairRequest{files, advance};
        return;
    }
    // A direct start drops any kept request, so the end of this run does not start the same files
    // again.
    PendingRepair.reset();
    // Cleared before the start, so the stop of an earlier run does not abort this new one.
    AbortRequested = false;
    ReferenceMode = advance;
    VideoRepair.StartRepair(files, advance);
}

// Runs at the end of each engine run, stopped or not. It clears StopPending so that reports are
// read again, then starts the kept request, if any.
void VideoRepairWindow::OnRepairThreadFinished()
{
    StopPending = false;
    if (!PendingRepair)
        return;
    // Copied out before reset, since reset destroys the held value that the request would
    // otherwise refer to.
    const RepairRequest request = *PendingRepair;
    PendingRepair.reset();
    RequestRepair(request.files, request.advance);
}

// Window messages are queued in semibold, so one that arrives while another is open waits its
// turn.
void VideoRepairWindow::ShowWindowMessage(const QString& text)
{
    QueueMessage(text, true);
}

QString VideoRepairWindow::SeverelyDamagedText()
{
    return tr("This video is severely damaged. Run advance repair option to repair it before saving.");
}

// Builds two lines: why the sample did not fit, filled in with what the sample and the file each
// have, then a fixed plea for a fitting sample. Fault 0 and any fault not listed fall to the
// default line.
QString VideoRepairWindow::SampleFaultText(int fault, const QString& sampleHas, const QString& fileHas)
{
    QString why;
    switch (fault) {
    case ThreadVideoRepair::SampleOtherContainer:
        why = tr("The sample video could not help: its format is %1, that of the damaged video %2.")
                  .arg(sampleHas, fileHas);
        break;
    case ThreadVideoRepair::SampleOtherCodec:
        why = tr("The sample video could not help: its pictures are coded as %1, those of the damaged video as %2.")
                  .arg(sampleHas, fileHas);
        break;
    case ThreadVideoRepair::SampleOtherPictureSize:
        why = tr("The sample video could not help: its pictures are %1, those of the damaged video %2.")
                  .arg(sampleHas, fileHas);
        break;
    // Only these three layouts are translated; any other layout text is shown as the engine gave
    // it.
    case ThreadVideoRepair::SampleOtherSound: {
        // The layouts most recordings have, in the user's words.
        const auto sound = [](const QString& layout) {
            if (layout == QLatin1String("mono"))
                return tr("mono");
            if (layout == QLatin1String("stereo"))
                return tr("stereo");
            if (layout == QLatin1String("no sound"))
                return tr("no sound");
            return layout;
        };
        why = tr("The sample video could not help: its sound is %1, that of the damaged video %2.")
                  .arg(sound(sampleHas), sound(fileHas));
        break;
    }
    case ThreadVideoRepair::SampleDamaged:
        why = tr("The sample video could not help: it cannot be read, or it is damaged itself.");
        break;
    default:
        why = tr("Even with the sample video no playable video could be made of this file.");
        break;
    }
    return why + QLatin1Char('\n')
           + tr("Choose a sample video that plays without fault, shot with the same device and the same settings.");
}

void VideoRepairWindow::OnSampleUnusable(QString fileName, int fault, QString sampleHas, QString fileHas)
{
    // Reports that arrive after a stop belong to the stopped run and are dropped.
    if (StopPending)
        return;
    const int row = RowAwaitingReport(fileName);
    // Only a row that awaits a report takes the reason, in the name cell's FailureReasonRole.
    // There it stands in for the general "severely damaged" text in that row's message.
    if (row >= 0)
        ResultList->topLevelItem(row)->setData(ColName, FailureReasonRole,
                                               SampleFaultText(fault, sampleHas, fileHas));
}

QString VideoRepairWindow::UnwritableFolderText()
{
    return tr("The folder beside this video cannot be written, so no repaired copy can be made there. Copy the "
              "video to a writable place first and repair it from there.");
}

// An existing "Repaired" entry must be a writable folder, so a plain file of that name gives
// false. Without it, the source's own folder must be writable so that the folder can be made. For
// example, /videos/a.mov checks /videos/Repaired first, else /videos.
bool VideoRepairWindow::RepairedFolderWritable(const QString& sourcePath)
{
    const QFileInfo source(sourcePath);
    const QFileInfo folder(source.absolutePath() + QStringLiteral("/Repaired"));
    if (folder.exists())
        return folder.isDir() && folder.isWritable();
    const QFileInfo parent(source.absolutePath());
    return parent.isDir() && parent.isWritable();
}

// True when any repaired row (result "1") is ticked.
bool VideoRepairWindow::RepairedRowTicked() const
{
    for (int i = 0; i < ResultList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ResultList->topLevelItem(i);
        if (item->text(ColResultCode) == QLatin1String("1") && item->checkState(0) == Qt::Checked)
            return true;
    }
    return false;
}

// Refuses while a player is running, so only one preview plays at a time. It returns false, after
// a message, when the file is missing or the player has not started within 5 seconds.
bool VideoRepairWindow::StartPlayer(const QStringList& options, const QString& file)
{
    if (PreviewProcess.state() != QProcess::NotRunning)
        return false;
    if (!QFileInfo(file).isFile()) {
        ShowWindowMessage(tr("The repaired file was not found.") + QStringLiteral("\n") + file);
        return false;
    }
    // Nobody reads the player's chatter; kept, it would grow for the whole preview.
    PreviewProcess.setStandardOutputFile(QProcess::nullDevice());
    PreviewProcess.setStandardErrorFile(QProcess::nullDevice());
    PreviewProcess.start(PlayerPath, platform::PreviewArguments(options, file), QIODevice::ReadWrite);
    if (PreviewProcess.waitForStarted(5000))
        return true;
    ShowWindowMessage(tr("The preview player could not be started.") + QStringLiteral("\n") + PlayerPath);
    return false;
}

void VideoRepairWindow::StartPreview(const QString& file)
{
    // "-nofs" takes no value: a "1" after it would be played as a file.
    StartPlayer({QStringLiteral("-nofs")}, file);
}

void VideoRepairWindow::OnDoubleClicked(QTreeWidgetItem* item, int)
{
    // Whatever cell was hit, only a repaired row has something to play: its output.
    if (!item || item->text(ColResultCode) != QLatin1String("1"))
        return;
    // The output path in ColPath is played, never the source.
    StartPlayer({QStringLiteral("-vfm"), QStringLiteral("1")}, item->text(ColPath));
}

void VideoRepairWindow::RestoreUnreportedAdvanceRows()
{
    // A row of an advance run that got no report (the run was stopped) is
    // still a failed row and keeps its way to the advance repair.
    for (int i = 0; i < ResultList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ResultList->topLevelItem(i);
        // Only rows still empty and belonging to this run are restored; rows that got a report
        // keep their result.
        if (item->text(ColResultCode).isEmpty() && AdvanceRunPaths.contains(item->text(ColSourcePath)))
            item->setText(ColResultCode, QStringLiteral("0"));
    }
    // Cleared so that a later stop does not touch this run's rows again.
    AdvanceRunPaths.clear();
}

// UniqueConnection keeps repeated Stop presses from stacking connections, so each click runs its
// slot once. OkBtn_2 stops the run; OkBtn lets it go on.
void VideoRepairWindow::OnStop()
{
    connect(StopDialog->OkBtn_2, &QPushButton::clicked, this, &VideoRepairWindow::OnStopProcess,
            Qt::UniqueConnection);
    connect(StopDialog->OkBtn, &QPushButton::clicked, this, &VideoRepairWindow::OnRunProcess, Qt::UniqueConnection);
    StopDialog->exec();
}

void VideoRepairWindow::OnRunProcess()
{
    StopDialog->hide();
}

void VideoRepairWindow::OnStopProcess()
{
    StopDialog->hide();
    if (!RunInProgress()) {
        // The run ended while the question was open: there is nothing to stop.
        return;
    }
    // AbortRequested asks the engine to stop, and StopPending makes late reports be ignored until
    // OnRepairThreadFinished. The kept request is dropped so that the stopped run's end starts
    // nothing.
    AbortRequested = true;
    StopPending = true;
    PendingRepair.reset();

    ResultList->setEnabled(true);
    for (QWidget* widget : {static_cast<QWidget*>(ui->FileProgress), static_cast<QWidget*>(ui->stopBtn),
                            static_cast<QWidget*>(ui->referenceLinkBtn), static_cast<QWidget*>(ui->PreviewBtn),
                            static_cast<QWidget*>(ui->overAllProgess_2), static_cast<QWidget*>(ui->FileNameLabl),
                            static_cast<QWidget*>(ui->OverAllProgessLabl), static_cast<QWidget*>(ui->PercentLabl)})
        widget->hide();
    LanguageBtn_2->setEnabled(false);
    ui->Select_All->show();
    ui->Select_All->setCheckState(Qt::Checked);
    ui->Select_All->setEnabled(true);
    ui->UpdateBtn_1->setEnabled(true);
    ui->UpdateBtn_2->setEnabled(true);
    ui->saveBtn->show();
    ui->BackBtn->setEnabled(true);

    // The sample choice is forgotten, so the next advance repair starts with no sample.
    ApplyToSameFormat = false;
    SelectedReferencePath.clear();
    BrowsedReferencePath.clear();

    // Done before the loop, so the stopped advance run's rows read "0" below and are shown as
    // Awaiting Action.
    RestoreUnreportedAdvanceRows();
    bool repairedRow = false;
    for (int i = 0; i < ResultList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ResultList->topLevelItem(i);
        // ResultRows may be shorter than the list; a row without a record is relabelled but has no
        // button to restyle.
        CustomButton* button = i < ResultRows.size() ? ResultRows[i].Button : nullptr;
        const QString stage = item->text(10);
        const QString result = item->text(ColResultCode);
        bool restyle = false;
        // Rows whose column 10 reads "0" or "1" are marked Aborted, unticked and given queue code
        // -1. Their result may still relabel them below: a row with stage "1" and result "1" ends
        // as Completed.
        if (stage == QLatin1String("0") || stage == QLatin1String("1")) {
            item->setText(ColStatus, tr("Aborted"));
            item->setForeground(ColStatus, QColor(QStringLiteral("red")));
            item->setText(ColQueueCode, QStringLiteral("-1"));
            item->setCheckState(0, Qt::Unchecked);
            restyle = true;
        }
        if (result == QLatin1String("0")) {
            item->setText(ColStatus, tr("Awaiting Action"));
            item->setForeground(ColStatus, QColor(QStringLiteral("blue")));
            item->setTextAlignment(ColStatus, Qt::Alignment::fromInt(32));
            restyle = true;
        } else if (result == QLatin1String("1")) {
            item->setText(ColStatus, tr("Completed"));
            item->setForeground(ColStatus, QColor(QStringLiteral("black")));
            repairedRow = true;
            restyle = true;
        }
        if (restyle && button) {
            SetTextColour(button, Qt::blue);
            button->setFont(ActionFont());
            button->show();
            button->setEnabled(true);
        }
    }
    // Save is offered only when at least one row stayed repaired through the stop.
    ui->saveBtn->setEnabled(repairedRow);
}

// Handles a row's action button by the row's ID. A repaired row previews its output, a failed row
// opens the advance repair for its source, and any other row does nothing beyond setting the help
// topic flags.
void VideoRepairWindow::OnClickAddReference(uint id)
{
    HelpTopicAdvance = true;
    HelpTopicRepair = true;
    HelpTopicStart = false;
    HelpTopicAddFiles = false;
    RepairPathList.clear();
    // Both bounds are checked, since ResultRows and the list can differ in length.
    for (int i = 0; i < ResultList->topLevelItemCount() && i < ResultRows.size(); ++i) {
        if (ResultRows[i].ID != id)
            continue;
        QTreeWidgetItem* item = ResultList->topLevelItem(i);
        const QString result = item->text(ColResultCode);
        if (result == QLatin1String("1"))
            StartPreview(item->text(ColPath));
        else if (result == QLatin1String("0"))
            RepairPathList.append(ResultRows[i].SourcePath);
        // The first row with this ID ends the search.
        break;
    }
    if (RepairPathList.isEmpty() || RepairPathList.first().isEmpty())
        return;
    const QString path = RepairPathList.first();
    // Checked before the dialog opens, since the run could not write its output anyway.
    if (!RepairedFolderWritable(path)) {
        ShowWindowMessage(UnwritableFolderText());
        return;
    }
    // The shared sample dialog is reset before each advance repair: no path, the box unticked and
    // disabled, and repair disabled.
    ReferenceFileDialog->RefPath_Edit->clear();
    ReferenceFileDialog->refe_CheckBox->setChecked(false);
    ReferenceFileDialog->refe_CheckBox->setEnabled(false);
    ReferenceFileDialog->RefRepairBtn->setEnabled(false);
    // The dialog lives only for its modal exec and is deleted right after, so AdvancedRepairDialog
    // is null outside it.
    AdvancedRepairDialog = new AdvancedRepairDlg(this, path);
    AdvancedRepairDialog->exec();
    delete AdvancedRepairDialog;
    AdvancedRepairDialog = nullptr;
}

QStringList VideoRepairWindow::FailedFilesOfSampleFormat() const
{
    const QString sample = SelectedReferencePath;
    // With no sample the suffix is empty, so only failed sources without a suffix match.
    const QString suffix = sample.isEmpty() ? QString() : QFileInfo(sample).suffix();
    QStringList files;
    for (int i = 0; i < ResultList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ResultList->topLevelItem(i);
        if (item->text(ColResultCode) != QLatin1String("0"))
            continue;
        const QString source = item->text(ColSourcePath);
        // Suffixes compare with case: with sample b.MOV, a failed a.MOV is taken and a.mov is not.
        if (QFileInfo(source).suffix() == suffix)
            files << source;
    }
    return files;
}

void VideoRepairWindow::OnRefe_CheckBoxClicked()
{
    // Keeps the flag and the matching files in step each time the box changes.
    ApplyToSameFormat = ReferenceFileDialog->refe_CheckBox->isChecked();
    SameFormatFiles = FailedFilesOfSampleFormat();
}

void VideoRepairWindow::OnRepairRefrenceFile()
{
    // The language cannot change while the advance run goes on.
    LanguageBtn_2->setEnabled(false);
    ui->PercentLabl->setText(QStringLiteral("0%"));
    ReferenceFileDialog->hide();

    // The box and the sample as they are now: a sample chosen after the box
    // was ticked names the format.
    ApplyToSameFormat = ReferenceFileDialog->refe_CheckBox->isChecked();
    SameFormatFiles = FailedFilesOfSampleFormat();
    // The clicked file always, the failed files of the sample's format with
    // the box, in row order, which is the order the run reports them in.
    QStringList files;
    for (int i = 0; i < ResultList->topLevelItemCount(); ++i) {
        const QString source = ResultList->topLevelItem(i)->text(ColSourcePath);
        // An empty AdvanceRepairFile matches no row, so then only files of the sample's format can
        // be taken.
        const bool clicked = !AdvanceRepairFile.isEmpty() && source == AdvanceRepairFile;
        if ((clicked || (ApplyToSameFormat && SameFormatFiles.contains(source))) && !files.contains(source))
            files << source;
    }
    // The dialog is already hidden and no row has changed, so this message is the only outcome.
    if (files.isEmpty()) {
        ShowWindowMessage(tr("No damaged video in the list has the format of the sample."));
        return;
    }

    // Every row is greyed for the run. Repaired rows show Completed with a Preview button; failed
    // rows show Awaiting Action with an Advance Repair button and are unticked.
    for (int i = 0; i < ResultList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ResultList->topLevelItem(i);
        CustomButton* button = i < ResultRows.size() ? ResultRows[i].Button : nullptr;
        const QString result = item->text(ColResultCode);
        if (result == QLatin1String("1")) {
            item->setTextAlignment(ColStatus, Qt::Alignment::fromInt(128));
            item->setForeground(ColStatus, QColor(QStringLiteral("gray")));
            item->setFont(ColStatus, QFont(QStringLiteral("Segoe UI Semibold"), 10));
            item->setText(ColStatus, tr("Completed"));
            if (button) {
                SetTextColour(button, Qt::gray);
                button->setFont(ActionFont());
                button->setStyleSheet(QStringLiteral("text-align:left;"));
                button->setText(tr("Preview"));
                button->show();
            }
        } else if (result == QLatin1String("0")) {
            item->setForeground(ColStatus, QColor(QStringLiteral("gray")));
            item->setTextAlignment(ColStatus, Qt::Alignment::fromInt(128));
            item->setFont(ColStatus, QFont(QStringLiteral("Segoe UI Semibold"), 10));
            item->setText(ColStatus, tr("Awaiting Action"));
            item->setText(ColResultCode, QStringLiteral("0"));
            item->setCheckState(0, Qt::Unchecked);
            if (button) {
                button->setStyleSheet(QStringLiteral("text-align: left;"));
                SetTextColour(button, Qt::gray);
                button->setFont(ActionFont());
                button->setText(tr("Advance Repair"));
                button->show();
            }
        }
    }

    // The rows of the run by their source path, so that a row of the same
    // name in another folder is left alone; an empty result marks the row
    // that awaits this run's report.
    for (int i = 0; i < ResultList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ResultList->topLevelItem(i);
        if (!files.contains(item->text(ColSourcePath)))
            continue;
        // Ticked again after the unticking above, so only the run's rows end up ticked.
        item->setCheckState(0, Qt::Checked);
        // The empty result marks the row as awaiting this run's report; RowAwaitingReport and the
        // stop's restore both look for it.
        item->setText(ColResultCode, QString());
        // The old reason is dropped, so a new failure shows only what this run reports.
        item->setData(ColName, FailureReasonRole, QVariant());
    }
    // Kept so that a stop can give the unreported rows back their failed state.
    AdvanceRunPaths = files;
    RequestRepair(files, true);
}
