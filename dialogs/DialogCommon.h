#pragma once
// What the frameless dialogs share: their base class with the left-button
// drag and the re-translation, layout tables, title bands, button looks,
// image sheets and the program's message box.
#include "common/Layout.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <functional>

class QEvent;
class QLabel;
class QShowEvent;
class QTextEdit;
class QMouseEvent;
class QPushButton;
class QWidget;

// A dialog's size and the rectangles of its widgets at 96 DPI, in the order
// they are applied.
struct DialogLayoutTable
{
    // The dialog's width and height at 96 DPI.
    DialogLayoutTable(int width, int height) : Height(height), Width(width) {}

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

// The sheets of the dialogs' close, Browse and Cancel buttons, written for
// the 96-DPI folder.
extern const char* const DialogCloseSheet;
extern const char* const DialogBrowseSheet;
extern const char* const DialogCancelSheet;

// A sheet written for the 96-DPI folder, for the folder of this scale (empty
// when the scale has none).
QString DpiSheet(const char* sheetAt96);
// "border-image" of one image of the 96-DPI folder, for this scale.
QString DpiIcon(const char* image);
// Shows a path in a one-line field: unwrapped, scrolled to its end so that
// the file or folder name shows, the whole path as the field's tool tip.
void ShowPathInField(QTextEdit* field, const QString& path);
// The white strip behind a dialog's buttons.
void MakeWhiteStrip(QLabel* strip);
void MakeCloseButton(QPushButton* button);

// The drag every dialog has: from any point that no button takes.
struct DialogDrag
{
    static void press(QWidget* dialog, QMouseEvent* event, QPoint& offset, bool& dragging);
    static void move(QWidget* dialog, QMouseEvent* event, const QPoint& offset);
    static void release(QWidget* dialog, QMouseEvent* event, QPoint& offset, bool& dragging);
};

// A frameless dialog of the program. It follows a left-button drag from any
// point that no button takes, and on a language change it sets its texts and
// layout again (Retranslate) before the base dialog sees the event.
class FramelessDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FramelessDialog(QWidget* parent = nullptr);

protected:
    // The window flags, then the scale of this screen.
    void SetUpWindow(Qt::WindowFlags flags);
    // After the form's retranslateUi: the texts and the layout the dialog
    // sets itself.
    virtual void Retranslate() {}

    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // A label whose text varies (a message, a question): before the dialog
    // shows, it is laid out again from its table and then grows so that the
    // label's whole text shows.
    void GrowWithText(QLabel* label) { GrowingLabels << label; }
    // The dialog's own table applied again; the start of every growth.
    virtual void LayOutAgain() {}
    void showEvent(QShowEvent* event) override;

    QPoint DragOffset;
    bool Dragging = false;

private:
    QList<QLabel*> GrowingLabels;
};

// The size the label's text takes when laid out `width` pixels wide, its
// margins included; wider than `width` when a word does not fit.
QSize LabelTextSize(const QLabel* label, int width);

// Grows `dialog` so that the whole text of `label` shows: wider for a word
// that does not fit, then taller; widgets beside and below the label move
// with the edges, the frame and bands that span it grow. At most a share of
// the screen; what is still missing then scrolls.
void GrowDialogToText(QDialog* dialog, QLabel* label);
// Puts a label that GrowDialogToText gave a scroll area back in its place.
void UnwrapGrownLabel(QLabel* label);

// Shows a message in the program's message box (a ReferenceRepairedDlg),
// centred on the owner's window, and waits for it to be closed. Tests
// replace it.
extern std::function<void(QWidget* owner, const QString& message)> ShowDialogMessage;

// The language whose table a dialog uses: the flag that is set, English when
// none is (a stored code outside 0..7).
int DialogLanguage();
