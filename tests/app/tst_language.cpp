// The language table, "LanguageType" in the settings, and the translators.
#include "TestEnvironment.h"
#include "common/Language.h"
#include "common/ProcessState.h"

#include <QApplication>
#include <QFileInfo>
#include <QtTest>

class TestLanguage : public QObject
{
    Q_OBJECT
public:
    explicit TestLanguage(TestEnvironment& environment) : env(environment) {}

private:
    TestEnvironment& env;

    static int SetFlagCount()
    {
        int count = 0;
        for (bool flag : LanguageFlags)
            count += flag ? 1 : 0;
        return count;
    }

private slots:
    void table_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("programFile");
        QTest::addColumn<QString>("toolkitFile");
        QTest::newRow("0") << 0 << int(FlagEnglish) << "EN" << "LANG_EN" << "qt_en";
        QTest::newRow("1") << 1 << int(FlagGerman) << "DE" << "LANG_DE" << "qt_de";
        QTest::newRow("2") << 2 << int(FlagFrench) << "FR" << "LANG_FR" << "qt_fr";
        QTest::newRow("3") << 3 << int(FlagItalian) << "IT" << "LANG_IT" << "qt_it";
        QTest::newRow("4") << 4 << int(FlagSpanish) << "ES" << "LANG_ES" << "qt_es";
        QTest::newRow("5") << 5 << int(FlagJapanese) << "JA" << "LANG_JA" << "qt_ja";
        QTest::newRow("6") << 6 << int(FlagChinese) << "CN" << "LANG_CN" << "qt_zh_CN";
        QTest::newRow("7") << 7 << int(FlagKorean) << "KO" << "LANG_KO" << "qt_ko";
        QTest::newRow("8") << 8 << -1 << "" << "" << "";
        QTest::newRow("-1") << -1 << -1 << "" << "" << "";
    }
    void table()
    {
        QFETCH(int, code);
        QFETCH(int, flag);
        QFETCH(QString, folder);
        QFETCH(QString, programFile);
        QFETCH(QString, toolkitFile);
        // Start from another language so that clearing is tested too.
        SetLanguageFlags(code == 3 ? 4 : 3);
        env.writeUserSettings("[General]\nLanguageType=" + QByteArray::number(code) + "\n");
        QCOMPARE(LoadLanguageFlags(), code);
        const LanguageRow* row = CurrentLanguage();
        if (flag < 0) {
            QCOMPARE(SetFlagCount(), 0);
            QVERIFY(!row);
            QVERIFY(!LanguageForCode(code));
            return;
        }
        QCOMPARE(SetFlagCount(), 1);
        QVERIFY(LanguageFlags[flag]);
        QVERIFY(row);
        QCOMPARE(row->code, code);
        QCOMPARE(QLatin1String(row->folder), folder);
        QCOMPARE(QLatin1String(row->programFile), programFile);
        QCOMPARE(QLatin1String(row->toolkitFile), toolkitFile);
        QCOMPARE(LanguageFolder(*row), QCoreApplication::applicationDirPath() + "/VideoTranslation/" + folder);
        QCOMPARE(LanguageKey("UpdateLink"), folder + "/UpdateLink");
    }

    void storedValue_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("code");
        QTest::newRow("missing") << QByteArray() << 0;
        QTest::newRow("not a number") << QByteArray("[General]\nLanguageType=abc\n") << 0;
        QTest::newRow("German") << QByteArray("[General]\nLanguageType=1\n") << 1;
    }
    void storedValue()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, code);
        env.writeUserSettings(settings);
        QCOMPARE(ReadLanguageType(), code);
    }

    void writeGoesToUserFileAndSystemValuesStay()
    {
        env.writeUserSettings(QByteArray());
        WriteLanguageType(6);
        QCOMPARE(ReadLanguageType(), 6);
        QSettings user(env.userSettings(), QSettings::IniFormat);
        QCOMPARE(user.value("LanguageType").toInt(), 6);
        QVERIFY(!user.contains("Version"));
        // The system file's values read through the same store.
        auto registry = OpenRegistry();
        QCOMPARE(registry->value("Version").toString(), QStringLiteral("1.0.0.0"));
        QVERIFY(registry->value("KO/UpdateLink").toString().startsWith("https://"));
        QCOMPARE(registry->value("RepairLog/CipherKey").toString().size(), 16);
    }

    // Each language's files exist beside the program and translate.
    void translatorsLoad_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("repair");
        QTest::addColumn<QString>("toolkitCancel");
        QTest::newRow("en") << 0 << "Repair" << "";
        QTest::newRow("de") << 1 << "Reparieren" << "Abbrechen";
        QTest::newRow("fr") << 2 << "Réparer" << "Annuler";
        QTest::newRow("it") << 3 << "Ripara" << "Annulla";
        QTest::newRow("es") << 4 << "Reparar" << "Cancelar";
        QTest::newRow("ja") << 5 << "修復" << "キャンセル";
        QTest::newRow("cn") << 6 << "修复" << "取消";
        QTest::newRow("ko") << 7 << "복구" << "취소";
    }
    void translatorsLoad()
    {
        QFETCH(int, code);
        QFETCH(QString, repair);
        QFETCH(QString, toolkitCancel);
        const LanguageRow* row = LanguageForCode(code);
        QVERIFY(row);
        const QString folder = LanguageFolder(*row);
        QTranslator program;
        QVERIFY2(program.load(QLatin1String(row->programFile), folder), qPrintable(folder));
        QTranslator toolkit;
        QVERIFY(toolkit.load(QLatin1String(row->toolkitFile), folder));
        if (code != 0) {
            QCOMPARE(program.translate("VideoRepairWindow", "Repair"), repair);
            QCOMPARE(toolkit.translate("QPlatformTheme", "Cancel"), toolkitCancel);
        }
    }

    void startupInstallsTheStoredLanguage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("repair");
        QTest::newRow("de") << 1 << "Reparieren";
        QTest::newRow("ja") << 5 << "修復";
        QTest::newRow("cn") << 6 << "修复";
        QTest::newRow("none") << 8 << "Repair";
    }
    void startupInstallsTheStoredLanguage()
    {
        QFETCH(int, code);
        QFETCH(QString, repair);
        env.writeUserSettings("[General]\nLanguageType=" + QByteArray::number(code) + "\n");
        TranslationDir.clear();
        LoadLanguageFlags();
        InstallStartupTranslators();
        QCOMPARE(QCoreApplication::translate("VideoRepairWindow", "Repair"), repair);
        if (const LanguageRow* row = CurrentLanguage())
            QCOMPARE(TranslationDir, LanguageFolder(*row));
        else
            QVERIFY(TranslationDir.isEmpty());
        for (int i = 0; i < LanguageFlagCount; ++i) {
            QCoreApplication::removeTranslator(&AppTranslator(LanguageFlag(i)));
            QCoreApplication::removeTranslator(&QtTranslator(LanguageFlag(i)));
        }
    }

    void switchReplacesTranslators()
    {
        SwitchTranslators(FlagFrench);
        QCOMPARE(QCoreApplication::translate("VideoRepairWindow", "Repair"), QStringLiteral("Réparer"));
        SwitchTranslators(FlagKorean);
        QCOMPARE(QCoreApplication::translate("VideoRepairWindow", "Repair"), QStringLiteral("복구"));
        QVERIFY(!AppTranslatorFR.isEmpty()); // loaded, but no longer installed
        SwitchTranslators(FlagEnglish);
        QCOMPARE(QCoreApplication::translate("VideoRepairWindow", "Repair"), QStringLiteral("Repair"));
    }
};

VR_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
