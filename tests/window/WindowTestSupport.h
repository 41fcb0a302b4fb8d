#pragma once
// Helpers for driving the main window: paths handed to its file chooser, and
// a watcher that closes every modal box the window opens, noting its text.
#include "app/VideoRepairWindow.h"
#include "app/ListWidgets.h"
#include "dialogs/MessageDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

// Closes modal dialogs as soon as they open; `texts` holds what each showed.
class ModalCloser : public QObject
{
public:
    QStringList texts;

    ModalCloser()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { closeModal(); });
        timer.start();
    }

private:
    QTimer timer;
    QPointer<QWidget> seen;

    void closeModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A splash-screen dialog turns the event loop once inside show()
        // when the application runs no loop of its own (as in a test); closed
        // there, before exec() has its loop, exec() would never return. So a
        // dialog is closed on the tick after the one that first saw it.
        if (modal != seen) {
            seen = modal;
            return;
        }
        if (!modal)
            return;
        seen = nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            texts << box->text();
            box->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            QString text;
            if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("repairedLabl")))
                text = label->text();
            else if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("label_2")))
                text = label->text();
            texts << text;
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
