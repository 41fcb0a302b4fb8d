/*
 * Defines the process-wide globals declared in common/ProcessState.h, with their starting values.
 * All flags start false and all texts empty, there is no sample-file dialog yet, and the scale is
 * 1 until UpdateDpiScale first runs.
 */
#include "common/ProcessState.h"

QString RegistryPath;
QString PlayerPath;
int PlayerKind = 0;

QTranslator AppTranslatorEN, AppTranslatorDE, AppTranslatorFR, AppTranslatorIT,
    AppTranslatorES, AppTranslatorCN, AppTranslatorJA, AppTranslatorKO;
QTranslator QtTranslatorEN, QtTranslatorDE, QtTranslatorFR, QtTranslatorIT,
    QtTranslatorES, QtTranslatorCN, QtTranslatorJA, QtTranslatorKO;
QString TranslationDir;

// At 1, ScaleByDpi returns 96-DPI numbers unchanged.
float DpiScale = 1.0f;

ReferenceFileDlg* ReferenceFileDialog = nullptr;

QString AdvanceRepairFile;
QStringList SameFormatFiles;
bool ApplyToSameFormat = false;
QString SelectedReferencePath;
QString BrowsedReferencePath;

bool SavedAtSource = false;
QString ExitAnswer;
bool ConfirmYes = false;
bool ConfirmClosed = false;

bool ReportNoUpdate = false;
bool ExitConfirmed = false;

bool HelpTopicStart = false, HelpTopicAddFiles = false, HelpTopicRepair = false,
     HelpTopicAdvance = false, HelpTopicSave = false;
QString HelpLink;

bool TitleDragActive = false;
