<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>Produktinformationen</translation>
    </message>
    <message>
        <source>System Information</source>
        <translation>Systeminformationen</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>O. S.</source>
        <translation>Betriebssystem</translation>
    </message>
    <message>
        <source>View User License</source>
        <translation>Lizenzvertrag anzeigen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Vantaclip</source>
        <translation>Vantaclip</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600;&quot;&gt;Vantaclip&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600;&quot;&gt;Vantaclip&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;Copyright © 2026 Merivon. All rights reserved.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;Copyright © 2026 Merivon. Alle Rechte vorbehalten.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600; color:#000000;&quot;&gt;Product Information&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600; color:#000000;&quot;&gt;Produktinformationen&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;Version&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;Version&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600;&quot;&gt;System Information&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600;&quot;&gt;Systeminformationen&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;O. S.&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;System&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>AboutDlg</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Vantaclip</source>
        <translation>Vantaclip</translation>
    </message>
    <message>
        <source>The licence agreement could not be found.</source>
        <translation>Der Lizenzvertrag wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>AdvancedRepair</name>
    <message>
        <source>Advance Repair</source>
        <translation>Erweiterte Reparatur</translation>
    </message>
    <message>
        <source>Use this option to repair severely damaged videos. </source>
        <translation>Verwenden Sie diese Option, um schwer beschädigte Videos zu reparieren. </translation>
    </message>
    <message>
        <source>Click &quot;Next&quot; to add a &apos;sample video&apos; of the same format, shot using the same device.</source>
        <translation>Klicken Sie auf &quot;Weiter&quot;, um ein &apos;Beispielvideo&apos; desselben Formats hinzuzufügen, das mit demselben Gerät aufgenommen wurde.</translation>
    </message>
    <message>
        <source>The sample and the damaged video remain unchanged during repair process.</source>
        <translation>Das Beispielvideo und das beschädigte Video bleiben bei der Reparatur unverändert.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-weight:600;&quot;&gt;Advance Repair&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Use this option to repair severely damaged videos. &lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Click &amp;quot;Next&amp;quot; to add a &apos;sample video&apos; of the same format, shot using the same device.&lt;br/&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-size:9pt;&quot;&gt;The sample and the damaged video remain unchanged during repair process.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-weight:600;&quot;&gt;Erweiterte Reparatur&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Verwenden Sie diese Option, um schwer beschädigte Videos zu reparieren. &lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Klicken Sie auf &amp;quot;Weiter&amp;quot;, um ein &apos;Beispielvideo&apos; desselben Formats hinzuzufügen, das mit demselben Gerät aufgenommen wurde.&lt;br/&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-size:9pt;&quot;&gt;Das Beispielvideo und das beschädigte Video bleiben bei der Reparatur unverändert.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>AdvancedRepairDlg</name>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparieren</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>Erweiterte Reparatur</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Checking For Update ...</source>
        <translation>Suche nach Updates ...</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
</context>
<context>
    <name>CloseApplicationDlg</name>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Möchten Sie das Programm wirklich beenden?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted files before exiting?</source>
        <translation>Möchten Sie die erweiterte Reparatur für die schwer beschädigten Dateien ausführen, bevor Sie das Programm beenden?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>Beenden </translation>
    </message>
</context>
<context>
    <name>CloseDlg</name>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Möchten Sie das Programm wirklich beenden?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>Beenden </translation>
    </message>
</context>
<context>
    <name>ConfirmDlg</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>This action will clear repair results.
Do you want to go back to previous screen?</source>
        <translation>Dadurch werden die Reparaturergebnisse gelöscht.
Möchten Sie zum vorherigen Bildschirm zurückkehren?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted video before leaving this page?</source>
        <translation>Möchten Sie die erweiterte Reparatur für das schwer beschädigte Video ausführen, bevor Sie diese Seite verlassen?</translation>
    </message>
</context>
<context>
    <name>ConfirmMsgDlg</name>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
</context>
<context>
    <name>DownloadUpdate</name>
    <message>
        <source>Software Update</source>
        <translation>Software-Update</translation>
    </message>
    <message>
        <source>Downloading Files</source>
        <translation>Dateien werden heruntergeladen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Downloading under progress...</source>
        <translation>Download läuft...</translation>
    </message>
    <message>
        <source>Update successfully installed</source>
        <translation>Update erfolgreich installiert</translation>
    </message>
    <message>
        <source>Update of Vantaclip downloaded and installed successfully.</source>
        <translation>Das Update von Vantaclip wurde erfolgreich heruntergeladen und installiert.</translation>
    </message>
    <message>
        <source>Click on OK and restart Vantaclip to run updated Vantaclip.</source>
        <translation>Klicken Sie auf OK und starten Sie Vantaclip neu, um die aktualisierte Version zu verwenden.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>QCheckUpdate</name>
    <message>
        <source>Checking For Update ...</source>
        <translation>Suche nach Updates ...</translation>
    </message>
    <message>
        <source>No update available</source>
        <translation>Kein Update verfügbar</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Vantaclip</source>
        <translation>Vantaclip</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The version file cannot be read.</source>
        <translation>Die Versionsdatei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The version file is not valid.</source>
        <translation>Die Versionsdatei ist ungültig.</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>Die Suche nach Updates ist fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>QDownloadApp</name>
    <message>
        <source>Vantaclip</source>
        <translation>Vantaclip</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Software-Update</translation>
    </message>
    <message>
        <source>Please wait process will take few </source>
        <translation>Bitte warten, der Vorgang dauert einige </translation>
    </message>
    <message>
        <source>seconds or minutes </source>
        <translation>Sekunden oder Minuten </translation>
    </message>
    <message>
        <source>Failed: </source>
        <translation>Fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Time Elapsed: </source>
        <translation>Verstrichene Zeit: </translation>
    </message>
    <message>
        <source> sec </source>
        <translation> s </translation>
    </message>
    <message>
        <source> MB of  </source>
        <translation> MB von  </translation>
    </message>
    <message>
        <source> MB copied) </source>
        <translation> MB kopiert) </translation>
    </message>
    <message>
        <source>Transfer Rate: </source>
        <translation>Übertragungsrate: </translation>
    </message>
    <message>
        <source> KB/sec </source>
        <translation> KB/s </translation>
    </message>
    <message>
        <source>Unable to save the file </source>
        <translation>Die Datei kann nicht gespeichert werden: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No key to verify the installer is configured.</source>
        <translation>Es ist kein Schlüssel zum Prüfen des Installationsprogramms eingerichtet.</translation>
    </message>
    <message>
        <source>The key to verify the installer is not valid.</source>
        <translation>Der Schlüssel zum Prüfen des Installationsprogramms ist ungültig.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature is missing or incomplete.</source>
        <translation>Die Signatur des Installationsprogramms fehlt oder ist unvollständig.</translation>
    </message>
    <message>
        <source>The installer cannot be read.</source>
        <translation>Das Installationsprogramm kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature does not match; it was not started.</source>
        <translation>Die Signatur des Installationsprogramms stimmt nicht; es wurde nicht gestartet.</translation>
    </message>
    <message>
        <source>The installer could not be started.</source>
        <translation>Das Installationsprogramm konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>QShowUpdate</name>
    <message>
        <source>Vantaclip</source>
        <translation>Vantaclip</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>A new update </source>
        <translation>Ein neues Update </translation>
    </message>
    <message>
        <source> is available. Click Update to proceed further.</source>
        <translation> ist verfügbar. Klicken Sie auf Aktualisieren, um fortzufahren.</translation>
    </message>
    <message>
        <source>A new major release is available, You need to pay to update to new version. To update to major release go to Visit Update Page.</source>
        <translation>Eine neue Hauptversion ist verfügbar. Das Update auf die neue Version ist kostenpflichtig. Öffnen Sie dazu die Update-Seite.</translation>
    </message>
    <message>
        <source>Visit Update Page</source>
        <translation>Update-Seite besuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>A repair or a save is running: the update waits until it has ended.</source>
        <translation>Eine Reparatur oder Speicherung läuft gerade: Das Update wartet, bis sie abgeschlossen ist.</translation>
    </message>
</context>
<context>
    <name>RefDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Video file repaired successfully!</source>
        <translation>Videodatei erfolgreich repariert!</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
</context>
<context>
    <name>ReferenceFileDlg</name>
    <message>
        <source>Add a sample video:</source>
        <translation>Beispielvideo hinzufügen:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Add a sample video:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Beispielvideo hinzufügen:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Apply to all files of same format.</source>
        <translation>Auf alle Dateien desselben Formats anwenden.</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparieren</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>The sample and the damaged video remain unchanged during repair process.</source>
        <translation>Das Beispielvideo und das beschädigte Video bleiben bei der Reparatur unverändert.</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>Erweiterte Reparatur</translation>
    </message>
    <message>
        <source>Choose a different, undamaged video as the sample.</source>
        <translation>Wählen Sie ein anderes, unbeschädigtes Video als Beispielvideo.</translation>
    </message>
</context>
<context>
    <name>ReferenceRepairedDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Video file repaired successfully!</source>
        <translation>Videodatei erfolgreich repariert!</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>Reparierte Dateien wurden erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>Dieses Video ist schwer beschädigt. Führen Sie vor dem Speichern die erweiterte Reparatur aus.</translation>
    </message>
    <message>
        <source> Repair process completed.</source>
        <translation> Reparatur abgeschlossen.</translation>
    </message>
</context>
<context>
    <name>SaveDlg</name>
    <message>
        <source>Save repaired file at source location.</source>
        <translation>Reparierte Datei am Quellort speichern.</translation>
    </message>
    <message>
        <source>Save file at custom location.</source>
        <translation>Datei an einem eigenen Ort speichern.</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>Reparierte Dateien speichern</translation>
    </message>
</context>
<context>
    <name>SaveDlgClass</name>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>Reparierte Dateien speichern</translation>
    </message>
    <message>
        <source>Save repaired file at source location.</source>
        <translation>Reparierte Datei am Quellort speichern.</translation>
    </message>
    <message>
        <source>Save file at custom location.</source>
        <translation>Datei an einem eigenen Ort speichern.</translation>
    </message>
</context>
<context>
    <name>ShowUpdateAvail</name>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Vantaclip</source>
        <translation>Vantaclip</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Software-Update</translation>
    </message>
</context>
<context>
    <name>StopDialog</name>
    <message>
        <source>Do you want to stop the current process?</source>
        <translation>Möchten Sie den aktuellen Vorgang anhalten?</translation>
    </message>
    <message>
        <source>You can&apos;t resume the process from this point. All the changes will be discarded. </source>
        <translation>Der Vorgang kann danach nicht fortgesetzt werden. Alle Änderungen werden verworfen. </translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
</context>
<context>
    <name>StopDlg</name>
    <message>
        <source>Do you want to stop the current process?</source>
        <translation>Möchten Sie den aktuellen Vorgang anhalten?</translation>
    </message>
    <message>
        <source>You can&apos;t resume the process from this point. All the changes will be discarded. </source>
        <translation>Der Vorgang kann danach nicht fortgesetzt werden. Alle Änderungen werden verworfen. </translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
</context>
<context>
    <name>UpdateHttp</name>
    <message>
        <source>No valid update address is set.</source>
        <translation>Es ist keine gültige Update-Adresse eingerichtet.</translation>
    </message>
    <message>
        <source>The update address does not use https.</source>
        <translation>Die Update-Adresse verwendet kein https.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The server answered %1 %2.</source>
        <translation>Der Server antwortete %1 %2.</translation>
    </message>
    <message>
        <source>The transfer was stopped.</source>
        <translation>Die Übertragung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The file is larger than %1 bytes.</source>
        <translation>Die Datei ist größer als %1 Byte.</translation>
    </message>
    <message>
        <source>The file cannot be saved: %1</source>
        <translation>Die Datei kann nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The server redirected to an address that does not use https.</source>
        <translation>Der Server hat auf eine Adresse ohne https umgeleitet.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate could not be verified: %1</source>
        <translation>Das Zertifikat des Servers konnte nicht geprüft werden: %1</translation>
    </message>
    <message>
        <source>The transfer was cut short.</source>
        <translation>Die Übertragung wurde vorzeitig beendet.</translation>
    </message>
    <message>
        <source>The connection failed: %1</source>
        <translation>Die Verbindung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The server gave no valid answer.</source>
        <translation>Der Server hat keine gültige Antwort gegeben.</translation>
    </message>
    <message>
        <source>The update folder %1 cannot be created.</source>
        <translation>Der Update-Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The update folder %1 is a symbolic link.</source>
        <translation>Der Update-Ordner %1 ist eine symbolische Verknüpfung.</translation>
    </message>
    <message>
        <source>The update folder %1 is not a folder.</source>
        <translation>Der Update-Ordner %1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>The update folder %1 belongs to another user.</source>
        <translation>Der Update-Ordner %1 gehört einem anderen Benutzer.</translation>
    </message>
    <message>
        <source>The update folder %1 can be reached by other users.</source>
        <translation>Auf den Update-Ordner %1 können andere Benutzer zugreifen.</translation>
    </message>
    <message>
        <source>The server answered %1.</source>
        <translation>Der Server antwortete %1.</translation>
    </message>
    <message>
        <source>Too many redirects.</source>
        <translation>Zu viele Umleitungen.</translation>
    </message>
    <message>
        <source>The secure connection could not be set up.</source>
        <translation>Die sichere Verbindung konnte nicht aufgebaut werden.</translation>
    </message>
    <message>
        <source>The transfer did not finish in time.</source>
        <translation>Die Übertragung wurde nicht rechtzeitig abgeschlossen.</translation>
    </message>
</context>
<context>
    <name>VideoRepairWin</name>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Vantaclip &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Vantaclip &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Click here</source>
        <translation>Hier klicken</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;List of video files&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Liste der Videodateien&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Overall Progress</source>
        <translation>Gesamtfortschritt</translation>
    </message>
    <message>
        <source>What is a reference file?</source>
        <translation>Was ist eine Referenzdatei?</translation>
    </message>
</context>
<context>
    <name>VideoRepairWindow</name>
    <message>
        <source> Action2</source>
        <translation> Action2</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>FileID</source>
        <translation>FileID</translation>
    </message>
    <message>
        <source>ParentID</source>
        <translation>ParentID</translation>
    </message>
    <message>
        <source>Repairing status</source>
        <translation>Repairing status</translation>
    </message>
    <message>
        <source>Source Path</source>
        <translation>Source Path</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>TemporaryPath</source>
        <translation>TemporaryPath</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparieren</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>Reparierte Dateien speichern</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Files already added to list will be skipped.</source>
        <translation>Bereits zur Liste hinzugefügte Dateien werden übersprungen.</translation>
    </message>
    <message>
        <source> File Name</source>
        <translation> Dateiname</translation>
    </message>
    <message>
        <source> Path</source>
        <translation> Pfad</translation>
    </message>
    <message>
        <source>  Path</source>
        <translation>  Pfad</translation>
    </message>
    <message>
        <source> Size (MB)</source>
        <translation> Größe (MB)</translation>
    </message>
    <message>
        <source> Modified Date</source>
        <translation> Änderungsdatum</translation>
    </message>
    <message>
        <source> Created Date</source>
        <translation> Erstellungsdatum</translation>
    </message>
    <message>
        <source> Status</source>
        <translation> Status</translation>
    </message>
    <message>
        <source> Action</source>
        <translation> Aktion</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>In Warteschlange</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Wird verarbeitet</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Awaiting Action</source>
        <translation>Aktion erforderlich</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>Erweiterte Reparatur</translation>
    </message>
    <message>
        <source>Repairing </source>
        <translation>Wird repariert: </translation>
    </message>
    <message>
        <source>Repairing selected videos</source>
        <translation>Ausgewählte Videos werden repariert</translation>
    </message>
    <message>
        <source>This may take a while, depending on the number of videos and their file size. Please wait while the process is completed.</source>
        <translation>Dies kann je nach Anzahl und Größe der Videos eine Weile dauern. Bitte warten Sie, bis der Vorgang abgeschlossen ist.</translation>
    </message>
    <message>
        <source>Repair Process Completed</source>
        <translation>Reparatur abgeschlossen</translation>
    </message>
    <message>
        <source>Click on the &apos;Save Repaired Files&apos; to save all your repaired videos. Click the &apos;Preview&apos; under Action column to preview repaired videos. </source>
        <translation>Klicken Sie auf &apos;Reparierte Dateien speichern&apos;, um alle reparierten Videos zu speichern. Klicken Sie in der Spalte Aktion auf &apos;Vorschau&apos;, um reparierte Videos anzusehen. </translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>Dieses Video ist schwer beschädigt. Führen Sie vor dem Speichern die erweiterte Reparatur aus.</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>Reparierte Dateien wurden erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>Wait while repaired files are being saved.</source>
        <translation>Bitte warten, die reparierten Dateien werden gespeichert.</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted video before leaving this page?</source>
        <translation>Möchten Sie die erweiterte Reparatur für das schwer beschädigte Video ausführen, bevor Sie diese Seite verlassen?</translation>
    </message>
    <message>
        <source>This action will clear repair results.
Do you want to go back to previous screen?</source>
        <translation>Dadurch werden die Reparaturergebnisse gelöscht.
Möchten Sie zum vorherigen Bildschirm zurückkehren?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted files before exiting?</source>
        <translation>Möchten Sie die erweiterte Reparatur für die schwer beschädigten Dateien ausführen, bevor Sie das Programm beenden?</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Möchten Sie das Programm wirklich beenden?</translation>
    </message>
    <message>
        <source>Apply to all files of same format.</source>
        <translation>Auf alle Dateien desselben Formats anwenden.</translation>
    </message>
    <message>
        <source> Repair process completed.</source>
        <translation> Reparatur abgeschlossen.</translation>
    </message>
    <message>
        <source>Video file repaired successfully!</source>
        <translation>Videodatei erfolgreich repariert!</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>Beenden </translation>
    </message>
    <message>
        <source>These files were not saved: a file of the same name is in the folder, or the folder cannot be written.</source>
        <translation>Diese Dateien wurden nicht gespeichert: Im Ordner liegt bereits eine Datei gleichen Namens, oder in den Ordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Select the repaired files to save.</source>
        <translation>Wählen Sie die reparierten Dateien aus, die gespeichert werden sollen.</translation>
    </message>
    <message>
        <source>Online help is not available.</source>
        <translation>Die Online-Hilfe ist nicht verfügbar.</translation>
        <source>The folder beside this video cannot be written, so no repaired copy can be made there. Copy the video to a writable place first and repair it from there.</source>
        <translation>Der Ordner neben diesem Video ist nicht beschreibbar, daher kann dort keine reparierte Kopie angelegt werden. Kopieren Sie das Video zuerst an einen beschreibbaren Ort und reparieren Sie es dort.</translation>
    </message>
    <message>
        <source>No damaged video in the list has the format of the sample.</source>
        <translation>Kein beschädigtes Video in der Liste hat das Format des Beispielvideos.</translation>
    </message>
    <message>
        <source>The preview player could not be started.</source>
        <translation>Der Vorschau-Player konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The repaired file was not found.</source>
        <translation>Die reparierte Datei wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was already there; it is now &quot;%2&quot;.</source>
        <translation>„%1“ war bereits vorhanden; die Datei heißt jetzt „%2“.</translation>
    </message>
    <message>
        <source>The sample video could not help: its format is %1, that of the damaged video %2.</source>
        <translation>Das Beispielvideo konnte nicht helfen: Sein Format ist %1, das des beschädigten Videos %2.</translation>
    </message>
    <message>
        <source>The sample video could not help: its pictures are coded as %1, those of the damaged video as %2.</source>
        <translation>Das Beispielvideo konnte nicht helfen: Seine Bilder sind als %1 codiert, die des beschädigten Videos als %2.</translation>
    </message>
    <message>
        <source>The sample video could not help: its pictures are %1, those of the damaged video %2.</source>
        <translation>Das Beispielvideo konnte nicht helfen: Seine Bilder sind %1 groß, die des beschädigten Videos %2.</translation>
    </message>
    <message>
        <source>The sample video could not help: its sound is %1, that of the damaged video %2.</source>
        <translation>Das Beispielvideo konnte nicht helfen: Sein Ton ist %1, der des beschädigten Videos %2.</translation>
    </message>
    <message>
        <source>The sample video could not help: it cannot be read, or it is damaged itself.</source>
        <translation>Das Beispielvideo konnte nicht helfen: Es kann nicht gelesen werden oder ist selbst beschädigt.</translation>
    </message>
    <message>
        <source>Even with the sample video no playable video could be made of this file.</source>
        <translation>Auch mit dem Beispielvideo ließ sich aus dieser Datei kein abspielbares Video erstellen.</translation>
    </message>
    <message>
        <source>Choose a sample video that plays without fault, shot with the same device and the same settings.</source>
        <translation>Wählen Sie ein fehlerfrei abspielbares Beispielvideo, das mit demselben Gerät und denselben Einstellungen aufgenommen wurde.</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>no sound</source>
        <translation>ohne Ton</translation>
    </message>
</context>
<context>
    <name>repairFinishDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source> Repair process completed.</source>
        <translation> Reparatur abgeschlossen.</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>Reparierte Dateien wurden erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>Dieses Video ist schwer beschädigt. Führen Sie vor dem Speichern die erweiterte Reparatur aus.</translation>
    </message>
</context>
</TS>
