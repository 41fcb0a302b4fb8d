#pragma once
// What the frameless dialogs share: their layout tables, title bands, button
// looks, the left-button drag and the program's message box.
#include "common/Layout.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <functional>

class QDialog;
class QLabel;
class QMouseEvent;
class QPushButton;
class QWidget;

// Rectangles of a dialog at 96 DPI, in the order they are applied.
struct DialogLayoutTable
{
    int Height = 0;
    int Width = 0;
    QList<QPair<QString, LayoutRect>> rects;
};

// Fixes the dialog's scaled size and applies each row to the dialog's child of
// that object name.
void ApplyDialogTable(QDialog* dialog, const DialogLayoutTable& table);

// "Segoe UI Semibold" 10 pt bold: title bands and button texts.
QFont DialogButtonFont();
// White band, the dialog font, centred text.
void MakeTitleBand(QLabel* band, const QString& text);
// Button text colour for every colour group, the dialog font and the text.
void SetButtonLook(QPushButton* button, const QColor& textColour, const QString& text, bool setFont = true);

// The sheet of the dialogs' close buttons, written for the 96-DPI folder.
extern const char* const DialogCloseSheet;

// The drag every dialog has: from any point that no button takes.
struct DialogDrag
{
    static void press(QWidget* dialog, QMouseEvent* event, QPoint& offset, bool& dragging);
    static void move(QWidget* dialog, QMouseEvent* event, const QPoint& offset);
    static void release(QWidget* dialog, QMouseEvent* event, QPoint& offset, bool& dragging);
};

// Shows a message in the program's message box (a ReferenceRepairedDlg) and
// waits for it to be closed. Tests replace it.
extern std::function<void(QWidget* owner, const QString& message)> ShowDialogMessage;

// The language whose table a dialog uses: the flag that is set, English when
// none is (a stored code outside 0..7).
int DialogLanguage();
