// The title band's small buttons: the online help of the page the user is
// on, the About dialog and the drop-down panels of both pages.
#include "app/VideoRepairWindow.h"

#include "common/Language.h"
#include "common/ProcessState.h"
#include "ui_VideoRepairWin.h"

#include <QDesktopServices>
#include <QUrl>
#include <QtDebug>

namespace {

// Indexes the anchors of each help page; TopicCount sizes that array, so a new topic must come
// before it.
enum HelpTopic { TopicAddFiles, TopicRepair, TopicAdvance, TopicSave, TopicCount };

// One language's help folder and the anchor of each topic in it. A null folder makes OpenHelp use
// the English row, and a null anchor makes it use the French row's folder and anchor for that
// topic.
struct HelpPage
{
    const char* folder;
    const char* anchors[TopicCount];
};

// By stored language code; Chinese and Korean read the English pages, the
// Italian advance-repair topic the French one.
const HelpPage HelpPages[LanguageFlagCount] = {
    {"en", {"add-video-files-6", "repair-and-preview-video-files-7", "advance-repair-8", "save-repaired-video-files-9"}},
    {"de",
     {"videodateien-hinzuf-gen-6", "reparatur-und-vorschau-video-dateien-7", "voraus-reparatur-8",
      "speichern-repariert-video-dateien-9"}},
    {"fr",
     {"ajouter-des-fichiers-vid-o-6", "r-parer-et-d-couper-les-fichiers-7", "l-avance-r-paration-8",
      "sauvegarder-des-fichiers-vid-o-r-par-9"}},
    {"it",
     {"aggiungi-file-video-6", "riparare-e-visualizzare-un-anteprima-dei-file-video-7", nullptr,
      "salvare-i-file-video-riparati-9"}},
    {"es",
     {"agregar-archivos-de-v-deo-6", "reparar-y-previsualizar-archivos-de-v-deo-7", "reparaci-n-avanzada-8",
      "guardar-archivos-de-video-reparados-9"}},
    {"ja",
     {"aggiungi-file-video-6", "riparare-e-visualizzare-un-anteprima-dei-file-video-7", "riparazione-avanzata-8",
      "salvare-i-file-video-riparati-9"}},
    {nullptr, {}},
    {nullptr, {}},
};

// The help site from the settings, when it is an https address with a host;
// an empty URL otherwise.
QUrl HelpSiteUrl()
{
    // Trimmed first, so stray spaces around the stored value do not make the strict parse fail.
    const QString text = OpenRegistry()->value(QStringLiteral("HelpSite")).toString().trimmed();
    const QUrl site(text, QUrl::StrictMode);
    // OpenHelp appends a path and a "#doc-" fragment to this address, so a query or fragment here
    // would swallow the appended path. User info is refused as well.
    if (!site.isValid() || site.scheme() != QLatin1String("https") || site.host().isEmpty()
        || !site.userInfo().isEmpty() || site.hasQuery() || site.hasFragment())
        return QUrl();
    return site;
}

} // namespace

void VideoRepairWindow::OpenHelp()
{
    const int code = ReadLanguageType();
    SetLanguageFlags(code);

    int topic = -1;
    // The checks run in this order, so if several flags are set, add-files (or start) wins over
    // save, save over advance, and advance over repair.
    if (HelpTopicAddFiles || HelpTopicStart)
        topic = TopicAddFiles;
    else if (HelpTopicSave)
        topic = TopicSave;
    else if (HelpTopicAdvance)
        topic = TopicAdvance;
    else if (HelpTopicRepair)
        topic = TopicRepair;

    if (topic >= 0) {
        const QUrl site = HelpSiteUrl();
        // Returns before the stale HelpLink check below, so a missing site never reopens an
        // earlier link.
        if (site.isEmpty()) {
            qWarning() << "No https help site in the settings (\"HelpSite\")";
            ShowMessage(tr("Online help is not available."));
            return;
        }
        // Codes outside the table, and rows with a null folder (codes 6 and 7), read the English
        // page. For example, code 3 with TopicAdvance finds a null anchor, so the link uses folder
        // "fr" and the French advance anchor.
        const HelpPage* page = &HelpPages[0];
        if (code >= 0 && code < LanguageFlagCount && HelpPages[code].folder)
            page = &HelpPages[code];
        const char* folder = page->folder;
        const char* anchor = page->anchors[topic];
        if (!anchor) {
            folder = HelpPages[2].folder;
            anchor = HelpPages[2].anchors[topic];
        }
        QString base = site.toString(QUrl::FullyEncoded);
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        HelpLink = base + QStringLiteral("/onlinehelp/") + QLatin1String(folder)
                   + QStringLiteral("/vantaclip-win-4/#doc-") + QLatin1String(anchor);
    }
    // When no topic flag is set, HelpLink keeps whatever an earlier call built, and that link is
    // opened again.
    if (!HelpLink.isEmpty())
        QDesktopServices::openUrl(QUrl(HelpLink));
}

// Flips each of the five title-band widgets on the first page, so one click shows the panel and
// the next hides it.
void VideoRepairWindow::OnMenuProduct()
{
    for (QWidget* widget : {static_cast<QWidget*>(LanguageBtn_1), static_cast<QWidget*>(ui->AbutBtn_1),
                            static_cast<QWidget*>(ui->SeperateLbl_1), static_cast<QWidget*>(ui->HelpBtn_1),
                            static_cast<QWidget*>(ui->UpdateBtn_1)})
        widget->setHidden(!widget->isHidden());
    if (!ui->UpdateBtn_1->isHidden())
        ui->UpdateBtn_1->setEnabled(true);
}

// The second page's panel keeps its language button disabled, and its update button is enabled
// only while no repair is running.
void VideoRepairWindow::OnSecondMenuProduct()
{
    for (QWidget* widget : {static_cast<QWidget*>(LanguageBtn_2), static_cast<QWidget*>(ui->AbutBtn_2),
                            static_cast<QWidget*>(ui->SeperateLbl_2), static_cast<QWidget*>(ui->HelpBtn_2),
                            static_cast<QWidget*>(ui->UpdateBtn_2)})
        widget->setHidden(!widget->isHidden());
    if (!LanguageBtn_2->isHidden())
        LanguageBtn_2->setEnabled(false);
    if (!ui->UpdateBtn_2->isHidden())
        ui->UpdateBtn_2->setEnabled(!RepairRunning);
}
