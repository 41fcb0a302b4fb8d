#pragma once
// Answers the modal dialogs a window opens, one scripted step per dialog, in
// the order they appear; a dialog with no step left is closed. `texts` holds
// what each dialog showed (its message label, or a message box's text).
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

class ModalScript : public QObject
{
public:
    using Step = std::function<void(QDialog*)>;

    QStringList texts;
    QList<Step> steps;

    ModalScript()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        timer.start();
        qApp->installEventFilter(this);
    }

    // A dialog counts as answered until it is hidden again.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            handled.removeAll(qobject_cast<QDialog*>(watched));
        return false;
    }

    // Clicks the named button of the dialog.
    static Step click(const char* name)
    {
        const QString button = QLatin1String(name);
        return [button](QDialog* dialog) {
            if (auto* b = dialog->findChild<QPushButton*>(button))
                b->click();
        };
    }
    static Step escape()
    {
        return [](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); };
    }

    ModalScript& then(Step step)
    {
        steps << std::move(step);
        return *this;
    }

    static QString textOf(QDialog* dialog)
    {
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            return box->text();
        for (const char* name : {"repairedLabl", "label_2", "label"})
            if (auto* label = dialog->findChild<QLabel*>(QLatin1String(name)))
                if (!label->text().isEmpty())
                    return label->text();
        return QString();
    }

private:
    QTimer timer;
    QList<QPointer<QDialog>> handled;

    void tick()
    {
        handled.removeAll(nullptr);
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || handled.contains(dialog))
            return;
        handled << dialog;
        texts << textOf(dialog);
        if (steps.isEmpty()) {
            QPointer<QDialog> target(dialog);
            QTimer::singleShot(0, dialog, [target] {
                if (auto* box = qobject_cast<QMessageBox*>(target.data()))
                    box->accept();
                else if (target)
                    target->close();
            });
            return;
        }
        // Run outside this timer's slot: a dialog that the step opens runs
        // its own loop, in which this timer must fire again.
        const Step step = steps.takeFirst();
        QPointer<QDialog> target(dialog);
        QTimer::singleShot(0, dialog, [step, target] {
            if (target)
                step(target);
        });
    }
};
