#pragma once
#include <QPixmap>
#include <QSize>
// The main window's layout table and image sheets. The window owns one
// MainWindowLayoutTable; its fill functions write the 96-DPI rectangles of one
// language and ApplyLanguageLayout scales and applies them.
#include "common/Language.h"
#include "common/Layout.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

struct MainWindowLayoutTable
{
    // Rows in the order they are applied; the first 21 belong to page 1
    // (AddFile_frame), the rest to page 2 (frame_2).
    static const QStringList& WidgetNames();

    int WindowWidth = 850;
    int WindowHeight = 600;
    QHash<QString, LayoutRect> rects;
    bool filled = false;

    void InitLayoutTableEnglish();
    void InitLayoutTableGerman();
    void InitLayoutTableFrench();
    void InitLayoutTableItalian();
    void InitLayoutTableSpanish();
    void InitLayoutTableChinese();
    void InitLayoutTableJapanese();
    void InitLayoutTableKorean();
    // Runs the fill function of every set language flag (at most one is set).
    void InitLayoutTable();
    // The rectangle of a row, zero when the row is unknown or not filled.
    LayoutRect rect(const QString& widgetName) const;

private:
    void fillShared();
    void set(const char* name, int x, int y, int width, int height);
};

// The rectangle of the main window's title band in unscaled window pixels.
QRect MainWindowTitleBand();

// Fills the table for the current language (the English table when no flag
// is set), recomputes DpiScale, fixes the window's scaled size and applies
// every row to the window's child of that object name.
void ApplyMainWindowLayout(QWidget* window, MainWindowLayoutTable& table);

// The style sheets of the main window's widgets for the current scale, keyed
// by object name; empty when the scale has no image folder. The "Add file"
// button's sheet is separate because it depends on the language.
QHash<QString, QString> MainWindowStyleSheets();
// The "Add file" button's sheet for the current scale and language; empty
// when either has none.
QString AddFileImageStyle();
// The product name picture (the Korean one when Korean is set).
QString ProductImagePath();
// The product image for the current scale, fitted into `size`.
QPixmap ProductImageForScale(const QSize& size);
