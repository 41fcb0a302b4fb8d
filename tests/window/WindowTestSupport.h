#pragma once
// Helpers for driving the main window: files for its list, paths handed to
// its file chooser, a run whose reports the test sends itself, and watchers
// of the modal boxes the window opens.
#include "app/VideoRepairWindow.h"
#include "app/ListWidgets.h"
#include "common/Language.h"
#include "dialogs/MessageDialogs.h"
#include "engine/EngineGlobals.h"
#include "tests/support/Bytes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

// The message label of a dialog: the completion notice's text, else label_2
// (the message box's and the questions'); null when it has neither.
inline QLabel* MessageLabel(QWidget* dialog)
{
    if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("repairedLabl")))
        return label;
    return dialog->findChild<QLabel*>(QStringLiteral("label_2"));
}

// Acts on each modal dialog the window opens. A splash-screen dialog turns
// the event loop once inside show() when the application runs no loop of its
// own (as in a test); acted on there, before exec() has its loop, exec()
// would never return. So a dialog is acted on at the tick after the one that
// first saw it.
class ModalWatcher : public QObject
{
public:
    explicit ModalWatcher(int intervalMs = 10)
    {
        timer.setInterval(intervalMs);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        timer.start();
    }

protected:
    virtual void act(QWidget* modal) = 0;

private:
    QTimer timer;
    QPointer<QWidget> seen;

    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != seen) {
            seen = modal;
            return;
        }
        if (!modal)
            return;
        seen = nullptr;
        act(modal);
    }
};

// Closes modal dialogs as soon as they open; `texts` holds what each showed.
class ModalCloser : public ModalWatcher
{
public:
    QStringList texts;

protected:
    void act(QWidget* modal) override
    {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            texts << box->text();
            box->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            QLabel* label = MessageLabel(dialog);
            texts << (label ? label->text() : QString());
            dialog->close();
        }
    }
};

// Hands these paths to the window's next chooser call.
inline void ChooseNext(const QStringList& paths)
{
    VideoRepairWindow::ChooseFiles = [paths](QWidget*, const QString&, const QString&) { return paths; };
}

template <typename T>
T* Child(QWidget& window, const char* name)
{
    return window.findChild<T*>(QLatin1String(name));
}

// The process-wide state a window test starts from: the stored language's
// flags, no run going, no stop asked for, not in advance repair mode.
inline void ResetWindowState()
{
    LoadLanguageFlags();
    AbortRequested = false;
    RepairRunning = false;
    ReferenceMode = false;
}

// Writes the file (and its folder); returns its path.
inline QString MakeFile(const QString& path, const QByteArray& bytes = "not a video")
{
    bytes::writeFile(path, bytes);
    return path;
}

// Puts the files on the window's list through its chooser.
inline void AddFiles(VideoRepairWindow& window, const QStringList& paths)
{
    ChooseNext(paths);
    window.OnAddMOVFile();
}

// Starts a run of the listed files whose worker reports never reach the
// window (the caller sends its own) and waits for the worker to end; false
// when it did not end within 30 seconds.
inline bool StartScriptedRun(VideoRepairWindow& window)
{
    QObject::disconnect(&window.Engine(), nullptr, &window, nullptr);
    window.OnRepairMOVFiles();
    const bool ended = window.Engine().wait(30000);
    QCoreApplication::processEvents();
    return ended;
}

// The status column of the result rows, top to bottom.
inline QStringList Statuses(VideoRepairWindow& window)
{
    const int statusColumn = 8;
    QStringList statuses;
    for (int i = 0; i < window.ResultList->topLevelItemCount(); ++i)
        statuses << window.ResultList->topLevelItem(i)->text(statusColumn);
    return statuses;
}

// A scripted run's page while it goes on: of `files` rows, `done` repaired
// and `current` under way, its bar at `permille` and the overall bar at
// `percent`.
inline void ShowRunInProgress(VideoRepairWindow& window, int files, const QString& done, const QString& current,
                              int percent, int permille)
{
    window.OnShowOverAllProgressBar();
    window.OnOverAllProgressBarMax(files);
    window.OnWriteProcessingStatus(done);
    window.OnWriteStatus(true, false, done);
    window.OnOverAllProgressValue(1, percent);
    window.OnWriteProcessingStatus(current);
    window.OnShowProgressBar();
    window.OnFileNameLabel(current);
    window.OnSetProgressBarRange(1000);
    window.OnsetProgressvalue(permille);
}
