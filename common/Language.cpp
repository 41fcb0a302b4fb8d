#include "common/Language.h"

#include "common/ProcessState.h"
#include "platform/ProductSettings.h"

#include <QCoreApplication>

bool LanguageFlags[LanguageFlagCount] = {};

namespace {

// On a case-sensitive file system only "qt_ko" exists, so both the start-up
// and the switch load that name.
const LanguageRow Rows[LanguageFlagCount] = {
    {0, FlagEnglish, "EN", "LANG_EN", "qt_en", "EN", QT_TRANSLATE_NOOP("VideoRepairWindow", "English")},
    {1, FlagGerman, "DE", "LANG_DE", "qt_de", "GR", QT_TRANSLATE_NOOP("VideoRepairWindow", "German")},
    {2, FlagFrench, "FR", "LANG_FR", "qt_fr", "FR", QT_TRANSLATE_NOOP("VideoRepairWindow", "French")},
    {3, FlagItalian, "IT", "LANG_IT", "qt_it", "IT", QT_TRANSLATE_NOOP("VideoRepairWindow", "Italian")},
    {4, FlagSpanish, "ES", "LANG_ES", "qt_es", "ES", QT_TRANSLATE_NOOP("VideoRepairWindow", "Spanish")},
    {6, FlagChinese, "CN", "LANG_CN", "qt_zh_CN", "CN", QT_TRANSLATE_NOOP("VideoRepairWindow", "Chinese")},
    {5, FlagJapanese, "JA", "LANG_JA", "qt_ja", "JN", QT_TRANSLATE_NOOP("VideoRepairWindow", "Japanese")},
    {7, FlagKorean, "KO", "LANG_KO", "qt_ko", "KO", QT_TRANSLATE_NOOP("VideoRepairWindow", "Korean")},
};

} // namespace

const LanguageRow* LanguageForCode(int code)
{
    for (const LanguageRow& row : Rows) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

const LanguageRow& LanguageForFlag(LanguageFlag flag)
{
    return Rows[flag];
}

const LanguageRow* CurrentLanguage()
{
    for (int i = 0; i < LanguageFlagCount; ++i) {
        if (LanguageFlags[i])
            return &Rows[i];
    }
    return nullptr;
}

std::unique_ptr<QSettings> OpenRegistry()
{
    return platform::OpenProductSettings();
}

int ReadLanguageType()
{
    bool ok = false;
    const int code = OpenRegistry()->value(QStringLiteral("LanguageType")).toInt(&ok);
    return ok ? code : 0;
}

bool WriteLanguageType(int code)
{
    auto settings = OpenRegistry();
    settings->setValue(QStringLiteral("LanguageType"), code);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

void SetLanguageFlags(int code)
{
    for (bool& flag : LanguageFlags)
        flag = false;
    if (const LanguageRow* row = LanguageForCode(code))
        LanguageFlags[row->flag] = true;
}

int LoadLanguageFlags()
{
    const int code = ReadLanguageType();
    SetLanguageFlags(code);
    return code;
}

QString LanguageFolder(const LanguageRow& row)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/VideoTranslation/")
        + QLatin1String(row.folder);
}

QTranslator& AppTranslator(LanguageFlag flag)
{
    static QTranslator* const translators[LanguageFlagCount] = {
        &AppTranslatorEN, &AppTranslatorDE, &AppTranslatorFR, &AppTranslatorIT,
        &AppTranslatorES, &AppTranslatorCN, &AppTranslatorJA, &AppTranslatorKO};
    return *translators[flag];
}

QTranslator& QtTranslator(LanguageFlag flag)
{
    static QTranslator* const translators[LanguageFlagCount] = {
        &QtTranslatorEN, &QtTranslatorDE, &QtTranslatorFR, &QtTranslatorIT,
        &QtTranslatorES, &QtTranslatorCN, &QtTranslatorJA, &QtTranslatorKO};
    return *translators[flag];
}

void InstallStartupTranslators()
{
    const LanguageRow* row = CurrentLanguage();
    if (!row)
        return;
    TranslationDir = LanguageFolder(*row);
    QTranslator& app = AppTranslator(row->flag);
    QTranslator& toolkit = QtTranslator(row->flag);
    if (row->flag == FlagEnglish) {
        (void)app.load(QLatin1String(row->programFile), TranslationDir);
        QCoreApplication::installTranslator(&app);
        (void)toolkit.load(QLatin1String(row->toolkitFile), TranslationDir);
        QCoreApplication::installTranslator(&toolkit);
    } else {
        (void)toolkit.load(QLatin1String(row->toolkitFile), TranslationDir);
        QCoreApplication::installTranslator(&toolkit);
        (void)app.load(QLatin1String(row->programFile), TranslationDir);
        QCoreApplication::installTranslator(&app);
    }
}

void SwitchTranslators(LanguageFlag flag)
{
    for (int i = 0; i < LanguageFlagCount; ++i) {
        if (i == flag)
            continue;
        QCoreApplication::removeTranslator(&QtTranslator(LanguageFlag(i)));
        QCoreApplication::removeTranslator(&AppTranslator(LanguageFlag(i)));
    }
    const LanguageRow& row = LanguageForFlag(flag);
    const QString folder = LanguageFolder(row);
    // A file that is missing leaves an empty translator: the source texts show.
    if (!QtTranslator(flag).load(QLatin1String(row.toolkitFile), folder))
        qWarning("Translation file %s not found in %s", row.toolkitFile, qPrintable(folder));
    QCoreApplication::installTranslator(&QtTranslator(flag));
    if (!AppTranslator(flag).load(QLatin1String(row.programFile), folder))
        qWarning("Translation file %s not found in %s", row.programFile, qPrintable(folder));
    QCoreApplication::installTranslator(&AppTranslator(flag));
}

QString LanguageKey(const char* name)
{
    const LanguageRow* row = CurrentLanguage();
    const char* code = row ? row->folder : "EN";
    return QLatin1String(code) + QLatin1Char('/') + QLatin1String(name);
}
