#pragma once
// Helpers for driving one dialog: run it modally while a step acts on it,
// send it the keys and mouse events a user would, read its widgets.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <functional>

template <typename T = QWidget>
T* Child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

inline QRect Rect(QWidget* parent, const char* name)
{
    QWidget* widget = Child(parent, name);
    return widget ? widget->geometry() : QRect(-1, -1, -1, -1);
}

// Runs `step` once the dialog is the active modal window and on the screen,
// as a user's first click would come. (A splash-screen dialog hidden before
// its window is exposed never ends its exec().)
inline void WhenModal(QDialog* dialog, const std::function<void()>& step)
{
    auto* poll = new QTimer(dialog);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, dialog, [dialog, poll, step] {
        if (QApplication::activeModalWidget() != dialog || !dialog->isVisible() || !dialog->windowHandle()
            || !dialog->windowHandle()->isExposed())
            return;
        poll->stop();
        poll->deleteLater();
        step();
    });
    poll->start();
}

// Runs the dialog with exec(); `step` runs once it is showing. Returns true
// when exec() returned (the dialog ended) within the time limit; otherwise
// the dialog is ended by force.
inline bool ExecWith(QDialog* dialog, const std::function<void()>& step)
{
    bool stepDone = false;
    WhenModal(dialog, [&] {
        step();
        stepDone = true;
    });
    QTimer guard;
    bool forced = false;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, dialog, [&] {
        forced = true;
        dialog->done(QDialog::Rejected);
    });
    guard.start(3000);
    dialog->exec();
    return stepDone && !forced;
}

// Ends a dialog that stayed open after a step (its exec() then returns).
inline void EndLater(QDialog* dialog)
{
    QTimer::singleShot(50, dialog, [dialog] {
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
}

inline void PressEscape(QWidget* dialog)
{
    QTest::keyClick(dialog, Qt::Key_Escape);
}

inline void SendLanguageChange(QWidget* widget)
{
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(widget, &change);
}

// A left-button drag from a point of `grab` (in its coordinates) by `by`.
inline void Drag(QWidget* grab, const QPoint& at, const QPoint& by)
{
    const QPointF global = grab->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grab, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(at + by), global + QPointF(by), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(grab, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global + QPointF(by), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(grab, &release);
}
