#pragma once
// Process-wide state of the windows. Written on the interface thread only
// (before any worker exists, or by window slots), so no lock guards it. The
// engine's flags shared with the worker threads live in engine/EngineGlobals.h.
#include <QString>
#include <QStringList>
#include <QTranslator>

class ReferenceFileDlg;

// The product's settings key. On this platform it names the settings store
// of platform/ProductSettings (see OpenRegistry in common/Language.h).
extern QString RegistryPath;

// The preview player and its argument convention (3 is the only one used).
extern QString PlayerPath;
extern int PlayerKind;

// The program's and the toolkit's translators, one pair per language.
extern QTranslator AppTranslatorEN, AppTranslatorDE, AppTranslatorFR, AppTranslatorIT,
    AppTranslatorES, AppTranslatorCN, AppTranslatorJA, AppTranslatorKO;
extern QTranslator QtTranslatorEN, QtTranslatorDE, QtTranslatorFR, QtTranslatorIT,
    QtTranslatorES, QtTranslatorCN, QtTranslatorJA, QtTranslatorKO;
// The language folder the start-up loaded its translations from.
extern QString TranslationDir;

// The screen's horizontal resolution divided by 96 (see common/Layout.h).
extern float DpiScale;

// The one sample-file dialog of the process, created with the main window.
extern ReferenceFileDlg* ReferenceFileDialog;

// State of an advance repair shared by the main window and its dialogs.
extern QString AdvanceRepairFile;
extern QStringList SameFormatFiles;
extern bool ApplyToSameFormat;
extern QString SelectedReferencePath;
extern QString BrowsedReferencePath;

// Answers of the dialogs.
extern bool SavedAtSource;
extern QString ExitAnswer; // "YesBtn" or "NoBtn"
extern bool ConfirmYes;
extern bool ConfirmClosed;

// The update check also reports "No update available" while this is set.
extern bool ReportNoUpdate;
// Set by the hand-over to an installer: the exit is confirmed, so the main
// window closes without asking, through the clean-up of a confirmed exit.
extern bool ExitConfirmed;

// The page whose online help the Help button opens.
extern bool HelpTopicStart, HelpTopicAddFiles, HelpTopicRepair, HelpTopicAdvance, HelpTopicSave;
// The help page opened last; kept when no topic is set.
extern QString HelpLink;

// The drag flag that the two update windows share.
extern bool TitleDragActive;
