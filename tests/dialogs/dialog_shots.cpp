// Draws every dialog of the program in its states into PNG files:
//   dialog_shots OUTPUT_PREFIX
// Run it under a display server (scripts/dialog-screenshots uses Xvfb).
#include "DialogTestSupport.h"
#include "tests/support/ScreenShots.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/AdvanceRepairDialogs.h"
#include "dialogs/MessageDialogs.h"
#include "dialogs/QuestionDialogs.h"
#include "dialogs/SaveDlgClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Output path prefix from the command line, set in main before any shot; each picture is saved as
// prefix, dash, name and ".png", so a prefix of "out" with "01-stop" gives "out-01-stop.png".
QString Prefix;

// Shows the dialog without a modal loop and saves it; callers hide it afterwards, so a later shot
// of the same dialog shows it again after its widgets have changed.
void Shoot(QWidget* dialog, const char* name)
{
    dialog->show();
    shots::Save(dialog, Prefix + QLatin1Char('-') + QLatin1String(name) + QStringLiteral(".png"));
}

} // namespace

int main(int argc, char** argv)
{
    shots::Program program(argc, argv, "dialog_shots");
    // Exit code 2 tells the caller that no picture was drawn.
    if (!program.started)
        return 2;
    Prefix = program.prefix;
    // No main window computes the scale for these dialogs.
    UpdateDpiScale();

    QTemporaryDir tmp;
    // Empty files named like camera recordings give the advance repair and sample dialogs real
    // paths to show; the temporary folder removes them when main returns.
    const QString damaged = tmp.filePath(QStringLiteral("camera/Holiday at the lake 2024.mp4"));
    const QString sample = tmp.filePath(QStringLiteral("camera/sample recorded with the same camera.mp4"));
    // The camera folder must exist before the files are created, or opening them for writing
    // fails.
    QDir().mkpath(QFileInfo(damaged).absolutePath());
    for (const QString& path : {damaged, sample}) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
    }

    StopDlg stop(nullptr);
    Shoot(&stop, "01-stop");
    stop.hide();

    CloseApplicationDlg exit(nullptr);
    Shoot(&exit, "02-exit");
    exit.hide();
    // The same exit dialog is drawn a second time with the advance repair question in its label.
    exit.label_2->setText(QCoreApplication::translate(
        "CloseApplicationDlg", "Do you want to run advance repair on the severely corrupted files before exiting?"));
    Shoot(&exit, "03-exit-advance-question");
    exit.hide();

    ConfirmDlg confirm(nullptr);
    QFont question(QStringLiteral("Segoe UI Semibold"), 10);
    question.setWeight(QFont::Bold);
    confirm.label->setFont(question);
    confirm.label->setText(QCoreApplication::translate(
        "ConfirmDlg", "This action will clear repair results.\nDo you want to go back to previous screen?"));
    Shoot(&confirm, "04-confirm");
    confirm.hide();

    SaveDlgClass save(nullptr);
    Shoot(&save, "05-save-opened");
    save.customLoc->click();
    Shoot(&save, "06-save-custom-no-folder");
    // The browse button then gets a fixed folder inside the temporary folder without opening a
    // file chooser; the lambda holds tmp by reference, which stays valid until main returns.
    SaveDlgClass::ChooseFolder = [&](QWidget*, const QString&, const QString&) {
        return tmp.filePath(QStringLiteral("Repaired videos of the summer"));
    };
    save.LocBrowse_Btn->click();
    Shoot(&save, "07-save-custom-folder");
    save.hide();

    ReferenceFileDlg sampleDialog(nullptr, QString());
    // The sample dialog is declared before the advance dialog so it outlives it; the step queued
    // below runs only once this dialog becomes the active modal window.
    ReferenceFileDialog = &sampleDialog;
    AdvancedRepairDlg advance(nullptr, damaged);
    Shoot(&advance, "08-advance");
    advance.hide();

    // Next's preparation of the sample dialog, without its modal run.
    sampleDialog.RefRepairBtn->setEnabled(false);
    // Both steps are queued before advance.exec(), whose event loop drives them: the advance step
    // clicks Next, then the sample step draws both sample states and ends the sample dialog's own
    // run with done().
    WhenModal(&sampleDialog, [&] {
        Shoot(&sampleDialog, "09-sample-empty");
        ReferenceFileDlg::ChooseSample = [&](QWidget*, const QString&, const QString&, const QString&) {
            return sample;
        };
        Child<QPushButton>(&sampleDialog, "RefBrowse_Btn")->click();
        sampleDialog.refe_CheckBox->setChecked(true);
        Shoot(&sampleDialog, "10-sample-filled");
        sampleDialog.done(QDialog::Rejected);
    });
    WhenModal(&advance, [&] { Child<QPushButton>(&advance, "NextBtn")->click(); });
    advance.exec();

    ReferenceRepairedDlg message(nullptr);
    auto* text = Child<QLabel>(&message, "label_2");
    text->setText(QCoreApplication::translate("ReferenceFileDlg", "Choose a different, undamaged video as the sample."));
    Shoot(&message, "11-message-sample-refused");
    message.hide();
    // The file name goes on its own line, the same message text that tst_about expects when the
    // licence document is missing.
    text->setText(QCoreApplication::translate("AboutDlg", "The licence agreement could not be found.")
                  + QStringLiteral("\nEula_EN.pdf"));
    Shoot(&message, "12-message-licence-missing");
    message.hide();
    text->setText(QCoreApplication::translate(
        "ReferenceRepairedDlg", "This video is severely damaged. Run advance repair option to repair it before saving."));
    Shoot(&message, "13-message-severely-damaged");
    message.hide();

    AboutDlg about(nullptr);
    Shoot(&about, "14-about");
    about.hide();
    return 0;
}
