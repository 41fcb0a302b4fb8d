// The three ways out of the results page: saving the repaired files, going
// back to the file list, and leaving the program with its clean-up.
#include "app/VideoRepairWindow.h"

#include "app/ListWidgets.h"
#include "common/Language.h"
#include "common/ProcessState.h"
#include "dialogs/MessageDialogs.h"
#include "ui_VideoRepairWin.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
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
    QLabel* label = ReferenceRepairedDialog->findChild<QLabel*>(QStringLiteral("label_2"));
    label->clear();
    label->setText(text);
    ReferenceRepairedDialog->exec();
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
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addWidget(names, grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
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

void VideoRepairWindow::RemoveRepairedOutputs(const QStringList& outputs)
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
    for (const QString& folder : folders) {
        const QFileInfo log(folder + QStringLiteral("/logFile.txt"));
        if (log.isFile() || log.isSymLink())
            QFile::remove(log.absoluteFilePath());
        QDir().rmdir(folder);
    }
}
