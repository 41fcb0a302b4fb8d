#pragma once
// The interface language: the stored "LanguageType", the eight language
// flags and the translation files of each language.
#include <QSettings>
#include <QString>
#include <QTranslator>
#include <memory>

// Index into LanguageFlags. Chinese comes before Japanese here, while the
// stored codes give Japanese 5 and Chinese 6.
enum LanguageFlag {
    FlagEnglish = 0,
    FlagGerman,
    FlagFrench,
    FlagItalian,
    FlagSpanish,
    FlagChinese,
    FlagJapanese,
    FlagKorean,
    LanguageFlagCount
};

// At most one is set; none when "LanguageType" holds a code outside 0..7.
extern bool LanguageFlags[LanguageFlagCount];

// One row of the language table.
struct LanguageRow
{
    int code;                 // the stored "LanguageType"
    LanguageFlag flag;
    const char* folder;       // sub-folder of "VideoTranslation"; also the settings prefix ("DE/Update")
    const char* programFile;  // "LANG_DE"
    const char* toolkitFile;  // "qt_de"
    const char* imageCode;    // language part of the "Add file" image names ("GR")
    const char* menuText;     // the language menu's entry (translated by the menu)
};

// The row of a stored code, or null for a code outside 0..7.
const LanguageRow* LanguageForCode(int code);
// The row of a flag.
const LanguageRow& LanguageForFlag(LanguageFlag flag);
// The row of the flag that is set, or null when none is set.
const LanguageRow* CurrentLanguage();

// Settings on RegistryPath (the product's store: the user's file over the
// system file; writes go to the user's file).
std::unique_ptr<QSettings> OpenRegistry();

// "LanguageType" from the settings; missing or not a number reads as 0.
int ReadLanguageType();
// False when the settings could not be written.
bool WriteLanguageType(int code);

// Clears all eight flags, then sets the one of the code (none outside 0..7).
void SetLanguageFlags(int code);
// Reads "LanguageType" and sets the flags from it; returns the code read.
int LoadLanguageFlags();

// The application folder + "/VideoTranslation/" + the row's folder.
QString LanguageFolder(const LanguageRow& row);

// The translator pair of a language.
QTranslator& AppTranslator(LanguageFlag flag);
QTranslator& QtTranslator(LanguageFlag flag);

// The start-up's installation for the flag that is set (nothing when none is
// set): English installs the program's file first, the others the toolkit's
// file first. Sets TranslationDir. Load failures leave empty translators.
void InstallStartupTranslators();

// The language switch's installation: removes the other seven languages'
// translators, then loads and installs the toolkit's and the program's file
// of this one (which makes the toolkit send every window a language change).
void SwitchTranslators(LanguageFlag flag);

// The texts of the settings keys that differ per language, for the language
// set: "EN/SupportLink" and so on (English when none is set).
QString LanguageKey(const char* name);
