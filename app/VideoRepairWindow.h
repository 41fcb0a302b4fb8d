#pragma once
// The main window: the file-list page and the results page laid over each
// other, the repair run and its result rows.
#include "common/Layout.h"
#include "common/MainWindowLayout.h"
#include "engine/ThreadFileSaving.h"
#include "engine/ThreadVideoRepair.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <QPointer>
#include <functional>
#include <optional>

namespace Ui {
class VideoRepairWin;
}
class CustomButton;
class MyTreeWidget;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QCheckUpdate;
class QTreeWidgetItem;
class ReferenceRepairedDlg;
class repairFinishDialog;
class StopDlg;
class SaveDlgClass;
class ConfirmDlg;
class CloseApplicationDlg;
class AdvancedRepairDlg;
class AboutDlg;
class ReferenceFileDlg;

// One result row: the button's ID (the source row's index in FileList), the
// source path and the row's action button.
// Item data of a result row's first cell: why it awaits action, when more
// is known than that it is severely damaged.
constexpr int FailureReasonRole = Qt::UserRole + 1;

struct ResultRowRecord
{
    quint32 ID = 0;
    QString SourcePath;
    CustomButton* Button = nullptr;
};

class VideoRepairWindow : public QWidget
{
    Q_OBJECT

public:
    explicit VideoRepairWindow(QWidget* parent = nullptr);
    ~VideoRepairWindow() override;

    void StartFadeIn();
    void ApplyLanguageLayout();

    // The file chooser: (parent, caption, filter) -> chosen paths. Tests
    // replace it; the program uses the toolkit's multi-file dialog.
    static std::function<QStringList(QWidget*, const QString&, const QString&)> ChooseFiles;

    bool IsAlreadyInList(const QString& path);
    static QString FormatFileSize(qint64 bytes);
    static QString ListStyleSheet();

    Ui::VideoRepairWin* ui;
    MyTreeWidget* FileList = nullptr;
    MyTreeWidget* ResultList = nullptr;
    QPushButton* AddFileImageBtn = nullptr;
    QPushButton* LanguageBtn_1 = nullptr;
    QPushButton* LanguageBtn_2 = nullptr;
    ReferenceRepairedDlg* ReferenceRepairedDialog = nullptr;
    repairFinishDialog* RepairFinishDialog = nullptr;
    // The dialogs of the wiring; ConfirmDialog and the process-wide
    // ReferenceFileDialog have no parent. AdvancedRepairDialog is made for
    // each advance repair.
    StopDlg* StopDialog = nullptr;
    SaveDlgClass* SaveDialog = nullptr;
    ConfirmDlg* ConfirmDialog = nullptr;
    CloseApplicationDlg* CloseApplicationDialog = nullptr;
    AdvancedRepairDlg* AdvancedRepairDialog = nullptr;
    AboutDlg* AboutDialog = nullptr;
    // The sample dialog this window made (ReferenceFileDialog unless a later
    // window replaced it).
    ReferenceFileDlg* OwnReferenceFileDialog = nullptr;
    ThreadVideoRepair& Engine() { return VideoRepair; }

    bool FileListReady = false;
    quint32 FileIdCounter = 2;
    bool RepairFinished = false;
    bool RepairResultsShown = false;
    QStringList RepairPathList;
    QList<ResultRowRecord> ResultRows;

    // Fade-in state.
    QTimer* FadeTimer = nullptr;
    float FadeOpacity = 1.0f;

public slots:
    void OnTimerSlot();
    void OnAddMOVFile();
    void OnItemClicked(QTreeWidgetItem* item, int column);
    void OnCheckBoxbtnClicked(bool on);
    void OnRepairMOVFiles();
    void OnWriteProcessingStatus(QString fileName);
    void OnFileNameLabel(QString fileName);
    void OnShowProgressBar();
    void OnSetProgressBarRange(ulong maximum);
    void OnsetProgressvalue(ulong value);
    void OnShowOverAllProgressBar();
    void OnOverAllProgressBarMax(uint maximum);
    void OnOverAllProgressValue(uint value, uint percent);
    void OnWriteStatus(bool success, bool second, QString fileName);
    void OnWriteAVIFileStatus(bool hasVideo, QString fileName);
    void OndisableAddReferenceBtn();
    void OnRepairFinish();
    void OnRepairItemClicked(QTreeWidgetItem* item, int column);
    void OnSelectAllClicked(bool on);
    void CloseProcess();
    void MinimiseWin();

    // Update checks (app/VideoRepairWindowUpdate.cpp).
public:
    QPointer<QCheckUpdate> UpdateCheck; // the one check under way, if any
public slots:
    void onUpdateWizard();
private:
    void WireUpdateChecks();
    bool WorkerRunning();
    void RefreshUpdateButtons();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetImages();
    void SetActionButtonTexts();
    void Wiring();
    void ApplyResult(bool repaired, const QString& fileName);
    // The result row that a report of this name is for; -1 when none.
    int RowAwaitingReport(const QString& fileName) const;
    void SetupResultList();

    // ---- language menus, save, back and exit, help and the menu panels
public:
    // The language actions by stored code (English 0 ... Korean 7), one per
    // menu: [code][0] in LanguageBtn_1's menu, [code][1] in LanguageBtn_2's.
    // The window owns the menus; the actions are children of their menu.
    QAction* LanguageActions[LanguageFlagCount][2] = {};
    QMenu* LanguageMenu_1 = nullptr;
    QMenu* LanguageMenu_2 = nullptr;
    // Sources the last save run did not copy (FilesNotSaved).
    QStringList NotSavedFiles;
    bool SaveRunning = false;
    bool CloseQuestionOpen = false;

    void CreateMenuBar();
    void CreateSecondMenuBar();
    void UpdateLanguageMenu(QMenu* menu);
    void DeleteDialogs();
    // Deletes the outputs this process began and their logs, gives the
    // user's files that were moved aside for them their names back, then
    // removes each folder that is left empty. Called by the exit.
    static void RemoveRepairedOutputs(const QStringList& outputs, const QList<MovedAsideFile>& moved = {});

public slots:
    void LoadEnglishLanguages();
    void LoadGermanLanguages();
    void LoadFrenchLanguages();
    void LoadItalianLanguages();
    void LoadSpanishLanguages();
    void LoadJapaneseLanguages();
    void LoadChineseLanguages();
    void LoadKoreanLanguages();
    void LoadEnglishLanguages2();
    void LoadGermanLanguages2();
    void LoadFrenchLanguages2();
    void LoadItalianLanguages2();
    void LoadSpanishLanguages2();
    void LoadJapaneseLanguages2();
    void LoadChineseLanguages2();
    void LoadKoreanLanguages2();
    void OnClickedSaveButton();
    void OnSavedMsg();
    void OnCustomLocation(QString folder);
    void OnProgressValue(uint index);
    void OnFilesNotSaved(QStringList sources);
    void OnProgressFinish();
    void OnBackBtnClicked();
    void OpenHelp();
    void OnAboutBtnClicked();
    void OnMenuProduct();
    void OnSecondMenuProduct();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Kills the player, stops a running repair and waits for both workers.
    void StopWorkers();
    // What a confirmed exit does before the window closes: the workers
    // stopped, the outputs removed unless kept at the source, the dialogs gone.
    void LeaveConfirmed();
    void GoBack();
    bool RowAwaitsAdvanceRepair() const;
    void SwitchLanguage(int code, int menu);
    QMenu* BuildLanguageMenu(QPushButton* button, int x, int menu);
    void RelabelResultRows();
    void ShowMessage(const QString& text);
    // The message box shows one message at a time; the ones that arrive
    // while it is open wait here.
    void QueueMessage(const QString& text, bool semibold);
    struct PendingMessage
    {
        QString text;
        bool semibold = false;
    };
    QList<PendingMessage> PendingMessages;
    bool MessageBoxOpen = false;
    void ShowNotSavedMessage(const QStringList& sources);
    // Texts that do not fit their widget get room beside it or a smaller
    // font; list columns get what their texts need (plus `moreTexts`, texts a
    // column will show later) from the spare width.
    void FitTexts();
    void FitListColumns(MyTreeWidget* list, const QHash<int, QStringList>& moreTexts = {});
    void FitBothLists();
    // ---- end of the language, save, exit and help block

    int WindowHeight = 600;
    int WindowWidth = 850;
    MainWindowLayoutTable LayoutTable;
    TitleBandDrag Drag{MainWindowTitleBand()};
    ThreadVideoRepair VideoRepair;
    ThreadFileSaving FileSaving;
    QString AddFileSheet;

    // ---- stop, preview and advance repair (VideoRepairWindowAdvance.cpp)
public:
    // The external player; one at a time.
    QProcess PreviewProcess;
    // Set by a stop until the stopped run has ended: its late reports are
    // ignored meanwhile.
    bool StopPending = false;

    void StartPreview(const QString& file);
    // Starts a run now when the engine is idle, else keeps it as the one
    // request that the end of the running run starts.
    void RequestRepair(const QStringList& files, bool advance);
    bool RepairRequestPending() const { return PendingRepair.has_value(); }

public slots:
    void OnStop();
    void OnStopProcess();
    void OnRunProcess();
    void OnDoubleClicked(QTreeWidgetItem* item, int column);
    void OnClickAddReference(uint id);
    void OnRefe_CheckBoxClicked();
    void OnRepairRefrenceFile();
    void OnRepairThreadFinished();
    // The reason a sample could not serve a file, kept on its row for the
    // row's message.
    void OnSampleUnusable(QString fileName, int fault, QString sampleHas, QString fileHas);

private:
    struct RepairRequest
    {
        QStringList files;
        bool advance = false;
    };
    std::optional<RepairRequest> PendingRepair;
    // Source paths of the advance run that is going on.
    QStringList AdvanceRunPaths;

    bool StartPlayer(const QStringList& options, const QString& file);
    // Whether the "Repaired" folder beside a source file exists as a writable
    // folder, or can be made there.
    static bool RepairedFolderWritable(const QString& sourcePath);
    static QString SeverelyDamagedText();
    static QString UnwritableFolderText();
    // The row message of a failure after an advance repair; fault 0 when
    // the sample itself was fit.
    static QString SampleFaultText(int fault, const QString& sampleHas, const QString& fileHas);
    bool RepairedRowTicked() const;
    // The failed rows' source paths whose suffix is the chosen sample's (with case).
    QStringList FailedFilesOfSampleFormat() const;
    void ShowWindowMessage(const QString& text);
    void RestoreUnreportedAdvanceRows();
    bool RunInProgress() const;
};
