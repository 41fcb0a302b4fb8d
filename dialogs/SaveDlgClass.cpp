/*
 * Runs the save dialog's choice between keeping the repaired files at their source and a folder
 * the user browses to. The two radio buttons switch the Browse button on or off and set whether
 * Save is enabled. Browse stores the chosen folder in SaveFolder and shows it in the path field.
 * Save emits SavedMsg or CustomLocation according to the checked choice. Cancel, the close button
 * and Escape all end in CancelEffects, which empties the path field. The folder chooser is a
 * replaceable static function.
 */
#include "dialogs/SaveDlgClass.h"

#include "common/Language.h"
#include "common/ProcessState.h"
#include "ui_SaveDlg.h"

#include <QDir>
#include <QFileDialog>

std::function<QString(QWidget*, const QString&, const QString&)> SaveDlgClass::ChooseFolder =
    [](QWidget* owner, const QString& caption, const QString& start) {
        // ShowDirsOnly lists folders only. A cancelled choice returns an empty string, which the
        // dialog reads as no folder.
        return QFileDialog::getExistingDirectory(owner, caption, start, QFileDialog::ShowDirsOnly);
    };

SaveDlgClass::SaveDlgClass(QWidget* parent) : FramelessDialog(parent), ui(new Ui::SaveDlg)
{
    ui->setupUi(this);
    LocBrowse_Btn = ui->LocBrowse_Btn;
    Save = ui->Save;
    defaultLoc = ui->defaultLoc;
    customLoc = ui->customLoc;
    RefPath_Edit = ui->RefPath_Edit;
    SetUpWindow(SplashDialogFlags);
    SetTexts();
    ApplyLanguageLayout();

    connect(ui->LocBrowse_Btn, &QPushButton::clicked, this, &SaveDlgClass::OnBrowseBtn);
    connect(ui->cancle, &QPushButton::clicked, this, &SaveDlgClass::OnCancle);
    connect(ui->closeBtn, &QPushButton::clicked, this, &SaveDlgClass::OnCancle);
    connect(ui->defaultLoc, &QRadioButton::clicked, this, &SaveDlgClass::OnDefaultLoc);
    connect(ui->customLoc, &QRadioButton::clicked, this, &SaveDlgClass::OnChnageLocOfRepairedFiles);
    connect(ui->Save, &QPushButton::clicked, this, &SaveDlgClass::OnSaveFiles);

    ui->label_4->setStyleSheet(DpiIcon("24.png"));
    ui->LocBrowse_Btn->setStyleSheet(DpiSheet(DialogBrowseSheet));
    ui->cancle->setStyleSheet(DpiSheet(DialogCancelSheet));
    ui->Save->setStyleSheet(DpiSheet(
        "QPushButton{min-height: 20px;min-width: 20px; border-image: url(:/images/96-DPI/SaveBtn.png)}"));
    MakeCloseButton(ui->closeBtn);
    MakeWhiteStrip(ui->label_3);
    // Browse stays off until the custom choice is clicked.
    ui->LocBrowse_Btn->setEnabled(false);
}

SaveDlgClass::~SaveDlgClass()
{
    delete ui;
}

void SaveDlgClass::SetTexts()
{
    MakeTitleBand(ui->label_8, tr("Vantaclip "));
    SetButtonLook(ui->LocBrowse_Btn, Qt::black, tr("Browse"));
    SetButtonLook(ui->cancle, Qt::black, tr("Cancel"));
    SetButtonLook(ui->Save, Qt::white, tr("Save"));
}

void SaveDlgClass::ApplyLanguageLayout()
{
    LayoutRect source{90, 40, 281, 21}, custom{90, 70, 241, 17};
    switch (DialogLanguage()) {
    case FlagGerman:
    case FlagItalian:
    case FlagSpanish:
        source = {90, 40, 401, 21};
        custom = {90, 70, 401, 17};
        break;
    case FlagFrench:
        source = {90, 30, 401, 41};
        custom = {90, 70, 401, 21};
        break;
    default:
        break;
    }
    LayoutTable.rects = {{QStringLiteral("frame"), {1, 0, 492, 176}},
                         {QStringLiteral("LocBrowse_Btn"), {380, 100, 101, 25}},
                         {QStringLiteral("cancle"), {383, 136, 96, 29}},
                         {QStringLiteral("Save"), {275, 136, 96, 29}},
                         {QStringLiteral("RefPath_Edit"), {110, 100, 261, 25}},
                         {QStringLiteral("label_3"), {1, 134, 490, 41}},
                         {QStringLiteral("label_4"), {14, 2, 24, 24}},
                         {QStringLiteral("defaultLoc"), source},
                         {QStringLiteral("customLoc"), custom},
                         {QStringLiteral("label_8"), {1, 1, 490, 25}},
                         {QStringLiteral("closeBtn"), {447, 1, 41, 25}}};
    ApplyDialogTable(this, LayoutTable);
}

void SaveDlgClass::OnDefaultLoc()
{
    ui->LocBrowse_Btn->setEnabled(false);
    SavedAtSource = true;
    // Keeping the files at their source needs no folder, so Save is enabled at once.
    ui->Save->setEnabled(true);
}

void SaveDlgClass::OnChnageLocOfRepairedFiles()
{
    // SavedAtSource stays as it is: once files were kept at their source, the
    // exit must not delete them because this choice was clicked afterwards.
    ui->LocBrowse_Btn->setEnabled(true);
    // Because the folder was just emptied, the next line always disables Save until Browse returns
    // a folder.
    SaveFolder.clear();
    ui->Save->setEnabled(!SaveFolder.isEmpty());
}

void SaveDlgClass::OnBrowseBtn()
{
    // A cancelled chooser empties SaveFolder and the field but leaves Save as it was. OnSaveFiles
    // then emits nothing for the custom choice.
    SaveFolder = ChooseFolder(this, tr("Select Folder"), QDir::homePath());
    ShowPathInField(ui->RefPath_Edit, SaveFolder);
    if (!SaveFolder.isEmpty())
        ui->Save->setEnabled(true);
}

void SaveDlgClass::OnSaveFiles()
{
    HelpTopicSave = false;
    // With neither choice checked, no signal is emitted; this slot never closes the dialog itself.
    if (ui->defaultLoc->isChecked()) {
        ui->LocBrowse_Btn->setEnabled(false);
        emit SavedMsg();
    }
    if (ui->customLoc->isChecked() && !SaveFolder.isEmpty())
        emit CustomLocation(SaveFolder);
}

void SaveDlgClass::OnCancle()
{
    // close() reaches reject() on a visible dialog. Closing keeps reject() from running
    // CancelEffects, which instead runs once after close() returns. Escape reaches reject()
    // directly and runs it there, so each path clears the field once.
    Closing = true;
    close();
    Closing = false;
    CancelEffects();
}

void SaveDlgClass::CancelEffects()
{
    ui->RefPath_Edit->setPlainText(QString());
    HelpTopicSave = false;
}

void SaveDlgClass::reject()
{
    if (!Closing)
        CancelEffects();
    QDialog::reject();
}

void SaveDlgClass::Retranslate()
{
    ui->retranslateUi(this);
    SetTexts();
    ApplyLanguageLayout();
}
