<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>Product Information</translation>
    </message>
    <message>
        <source>System Information</source>
        <translation>System Information</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>O. S.</source>
        <translation>O. S.</translation>
    </message>
    <message>
        <source>View User License</source>
        <translation>View User License</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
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
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;Copyright © 2026 Merivon. All rights reserved.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600; color:#000000;&quot;&gt;Product Information&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600; color:#000000;&quot;&gt;Product Information&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;Version&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;Version&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600;&quot;&gt;System Information&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600;&quot;&gt;System Information&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;O. S.&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;O. S.&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>AboutDlg</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Vantaclip</source>
        <translation>Vantaclip</translation>
    </message>
    <message>
        <source>The licence agreement could not be found.</source>
        <translation>The licence agreement could not be found.</translation>
    </message>
</context>
<context>
    <name>AdvancedRepair</name>
    <message>
        <source>Advance Repair</source>
        <translation>Advance Repair</translation>
    </message>
    <message>
        <source>Use this option to repair severely damaged videos. </source>
        <translation>Use this option to repair severely damaged videos. </translation>
    </message>
    <message>
        <source>Click &quot;Next&quot; to add a &apos;sample video&apos; of the same format, shot using the same device.</source>
        <translation>Click &quot;Next&quot; to add a &apos;sample video&apos; of the same format, shot using the same device.</translation>
    </message>
    <message>
        <source>The sample and the damaged video remain unchanged during repair process.</source>
        <translation>The sample and the damaged video remain unchanged during repair process.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-weight:600;&quot;&gt;Advance Repair&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Use this option to repair severely damaged videos. &lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Click &amp;quot;Next&amp;quot; to add a &apos;sample video&apos; of the same format, shot using the same device.&lt;br/&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-size:9pt;&quot;&gt;The sample and the damaged video remain unchanged during repair process.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-weight:600;&quot;&gt;Advance Repair&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Use this option to repair severely damaged videos. &lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Click &amp;quot;Next&amp;quot; to add a &apos;sample video&apos; of the same format, shot using the same device.&lt;br/&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-size:9pt;&quot;&gt;The sample and the damaged video remain unchanged during repair process.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>AdvancedRepairDlg</name>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Repair</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>Advance Repair</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Checking For Update ...</source>
        <translation>Checking For Update ...</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
</context>
<context>
    <name>CloseApplicationDlg</name>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Are you sure you want to exit?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted files before exiting?</source>
        <translation>Do you want to run advance repair on the severely corrupted files before exiting?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>Exit </translation>
    </message>
</context>
<context>
    <name>CloseDlg</name>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Are you sure you want to exit?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>Exit </translation>
    </message>
</context>
<context>
    <name>ConfirmDlg</name>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>This action will clear repair results.
Do you want to go back to previous screen?</source>
        <translation>This action will clear repair results.
Do you want to go back to previous screen?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted video before leaving this page?</source>
        <translation>Do you want to run advance repair on the severely corrupted video before leaving this page?</translation>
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
        <translation>Software Update</translation>
    </message>
    <message>
        <source>Downloading Files</source>
        <translation>Downloading Files</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Downloading under progress...</source>
        <translation>Downloading under progress...</translation>
    </message>
    <message>
        <source>Update successfully installed</source>
        <translation>Update successfully installed</translation>
    </message>
    <message>
        <source>Update of Vantaclip downloaded and installed successfully.</source>
        <translation>Update of Vantaclip downloaded and installed successfully.</translation>
    </message>
    <message>
        <source>Click on OK and restart Vantaclip to run updated Vantaclip.</source>
        <translation>Click on OK and restart Vantaclip to run updated Vantaclip.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>QCheckUpdate</name>
    <message>
        <source>Checking For Update ...</source>
        <translation>Checking For Update ...</translation>
    </message>
    <message>
        <source>No update available</source>
        <translation>No update available</translation>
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
        <translation>The version file cannot be read.</translation>
    </message>
    <message>
        <source>The version file is not valid.</source>
        <translation>The version file is not valid.</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>The update check failed.</translation>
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
        <translation>Update</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Software Update</translation>
    </message>
    <message>
        <source>Please wait process will take few </source>
        <translation>Please wait process will take few </translation>
    </message>
    <message>
        <source>seconds or minutes </source>
        <translation>seconds or minutes </translation>
    </message>
    <message>
        <source>Failed: </source>
        <translation>Failed: </translation>
    </message>
    <message>
        <source>Time Elapsed: </source>
        <translation>Time Elapsed: </translation>
    </message>
    <message>
        <source> sec </source>
        <translation> sec </translation>
    </message>
    <message>
        <source> MB of  </source>
        <translation> MB of  </translation>
    </message>
    <message>
        <source> MB copied) </source>
        <translation> MB copied) </translation>
    </message>
    <message>
        <source>Transfer Rate: </source>
        <translation>Transfer Rate: </translation>
    </message>
    <message>
        <source> KB/sec </source>
        <translation> KB/sec </translation>
    </message>
    <message>
        <source>Unable to save the file </source>
        <translation>Unable to save the file </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No key to verify the installer is configured.</source>
        <translation>No key to verify the installer is configured.</translation>
    </message>
    <message>
        <source>The key to verify the installer is not valid.</source>
        <translation>The key to verify the installer is not valid.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature is missing or incomplete.</source>
        <translation>The installer&apos;s signature is missing or incomplete.</translation>
    </message>
    <message>
        <source>The installer cannot be read.</source>
        <translation>The installer cannot be read.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature does not match; it was not started.</source>
        <translation>The installer&apos;s signature does not match; it was not started.</translation>
    </message>
    <message>
        <source>The installer could not be started.</source>
        <translation>The installer could not be started.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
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
        <translation>Update</translation>
    </message>
    <message>
        <source>A new update </source>
        <translation>A new update </translation>
    </message>
    <message>
        <source> is available. Click Update to proceed further.</source>
        <translation> is available. Click Update to proceed further.</translation>
    </message>
    <message>
        <source>A new major release is available, You need to pay to update to new version. To update to major release go to Visit Update Page.</source>
        <translation>A new major release is available, You need to pay to update to new version. To update to major release go to Visit Update Page.</translation>
    </message>
    <message>
        <source>Visit Update Page</source>
        <translation>Visit Update Page</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>A repair or a save is running: the update waits until it has ended.</source>
        <translation>A repair or a save is running: the update waits until it has ended.</translation>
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
        <translation>Video file repaired successfully!</translation>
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
        <translation>Add a sample video:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Add a sample video:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Add a sample video:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Apply to all files of same format.</source>
        <translation>Apply to all files of same format.</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Repair</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Add File</translation>
    </message>
    <message>
        <source>The sample and the damaged video remain unchanged during repair process.</source>
        <translation>The sample and the damaged video remain unchanged during repair process.</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>Advance Repair</translation>
    </message>
    <message>
        <source>Choose a different, undamaged video as the sample.</source>
        <translation>Choose a different, undamaged video as the sample.</translation>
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
        <translation>Video file repaired successfully!</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>Repaired files saved successfully.</translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>This video is severely damaged. Run advance repair option to repair it before saving.</translation>
    </message>
    <message>
        <source> Repair process completed.</source>
        <translation> Repair process completed.</translation>
    </message>
</context>
<context>
    <name>SaveDlg</name>
    <message>
        <source>Save repaired file at source location.</source>
        <translation>Save repaired file at source location.</translation>
    </message>
    <message>
        <source>Save file at custom location.</source>
        <translation>Save file at custom location.</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>Save Repaired Files</translation>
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
        <translation>Browse</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Select Folder</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>Save Repaired Files</translation>
    </message>
    <message>
        <source>Save repaired file at source location.</source>
        <translation>Save repaired file at source location.</translation>
    </message>
    <message>
        <source>Save file at custom location.</source>
        <translation>Save file at custom location.</translation>
    </message>
</context>
<context>
    <name>ShowUpdateAvail</name>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Vantaclip</source>
        <translation>Vantaclip</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Software Update</translation>
    </message>
</context>
<context>
    <name>StopDialog</name>
    <message>
        <source>Do you want to stop the current process?</source>
        <translation>Do you want to stop the current process?</translation>
    </message>
    <message>
        <source>You can&apos;t resume the process from this point. All the changes will be discarded. </source>
        <translation>You can&apos;t resume the process from this point. All the changes will be discarded. </translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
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
        <translation>Do you want to stop the current process?</translation>
    </message>
    <message>
        <source>You can&apos;t resume the process from this point. All the changes will be discarded. </source>
        <translation>You can&apos;t resume the process from this point. All the changes will be discarded. </translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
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
        <translation>No valid update address is set.</translation>
    </message>
    <message>
        <source>The update address does not use https.</source>
        <translation>The update address does not use https.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2</source>
        <translation>The file %1 cannot be written: %2</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>The server did not answer in time.</translation>
    </message>
    <message>
        <source>The server answered %1 %2.</source>
        <translation>The server answered %1 %2.</translation>
    </message>
    <message>
        <source>The transfer was stopped.</source>
        <translation>The transfer was stopped.</translation>
    </message>
    <message>
        <source>The file is larger than %1 bytes.</source>
        <translation>The file is larger than %1 bytes.</translation>
    </message>
    <message>
        <source>The file cannot be saved: %1</source>
        <translation>The file cannot be saved: %1</translation>
    </message>
    <message>
        <source>The server redirected to an address that does not use https.</source>
        <translation>The server redirected to an address that does not use https.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate could not be verified: %1</source>
        <translation>The server&apos;s certificate could not be verified: %1</translation>
    </message>
    <message>
        <source>The transfer was cut short.</source>
        <translation>The transfer was cut short.</translation>
    </message>
    <message>
        <source>The connection failed: %1</source>
        <translation>The connection failed: %1</translation>
    </message>
    <message>
        <source>The server gave no valid answer.</source>
        <translation>The server gave no valid answer.</translation>
    </message>
    <message>
        <source>The update folder %1 cannot be created.</source>
        <translation>The update folder %1 cannot be created.</translation>
    </message>
    <message>
        <source>The update folder %1 is a symbolic link.</source>
        <translation>The update folder %1 is a symbolic link.</translation>
    </message>
    <message>
        <source>The update folder %1 is not a folder.</source>
        <translation>The update folder %1 is not a folder.</translation>
    </message>
    <message>
        <source>The update folder %1 belongs to another user.</source>
        <translation>The update folder %1 belongs to another user.</translation>
    </message>
    <message>
        <source>The update folder %1 can be reached by other users.</source>
        <translation>The update folder %1 can be reached by other users.</translation>
    </message>
    <message>
        <source>The server answered %1.</source>
        <translation>The server answered %1.</translation>
    </message>
    <message>
        <source>Too many redirects.</source>
        <translation>Too many redirects.</translation>
    </message>
    <message>
        <source>The secure connection could not be set up.</source>
        <translation>The secure connection could not be set up.</translation>
    </message>
    <message>
        <source>The transfer did not finish in time.</source>
        <translation>The transfer did not finish in time.</translation>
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
        <translation>Select All</translation>
    </message>
    <message>
        <source>Click here</source>
        <translation>Click here</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;List of video files&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;List of video files&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Overall Progress</source>
        <translation>Overall Progress</translation>
    </message>
    <message>
        <source>What is a reference file?</source>
        <translation>What is a reference file?</translation>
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
        <translation>Add</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Repair</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>Save Repaired Files</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Languages</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>German</source>
        <translation>German</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Add File</translation>
    </message>
    <message>
        <source>Files already added to list will be skipped.</source>
        <translation>Files already added to list will be skipped.</translation>
    </message>
    <message>
        <source> File Name</source>
        <translation> File Name</translation>
    </message>
    <message>
        <source> Path</source>
        <translation> Path</translation>
    </message>
    <message>
        <source>  Path</source>
        <translation>  Path</translation>
    </message>
    <message>
        <source> Size (MB)</source>
        <translation> Size (MB)</translation>
    </message>
    <message>
        <source> Modified Date</source>
        <translation> Modified Date</translation>
    </message>
    <message>
        <source> Created Date</source>
        <translation> Created Date</translation>
    </message>
    <message>
        <source> Status</source>
        <translation> Status</translation>
    </message>
    <message>
        <source> Action</source>
        <translation> Action</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>Queued</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>Awaiting Action</source>
        <translation>Awaiting Action</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Aborted</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>Advance Repair</translation>
    </message>
    <message>
        <source>Repairing </source>
        <translation>Repairing </translation>
    </message>
    <message>
        <source>Repairing selected videos</source>
        <translation>Repairing selected videos</translation>
    </message>
    <message>
        <source>This may take a while, depending on the number of videos and their file size. Please wait while the process is completed.</source>
        <translation>This may take a while, depending on the number of videos and their file size. Please wait while the process is completed.</translation>
    </message>
    <message>
        <source>Repair Process Completed</source>
        <translation>Repair Process Completed</translation>
    </message>
    <message>
        <source>Click on the &apos;Save Repaired Files&apos; to save all your repaired videos. Click the &apos;Preview&apos; under Action column to preview repaired videos. </source>
        <translation>Click on the &apos;Save Repaired Files&apos; to save all your repaired videos. Click the &apos;Preview&apos; under Action column to preview repaired videos. </translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>This video is severely damaged. Run advance repair option to repair it before saving.</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>Repaired files saved successfully.</translation>
    </message>
    <message>
        <source>Wait while repaired files are being saved.</source>
        <translation>Wait while repaired files are being saved.</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted video before leaving this page?</source>
        <translation>Do you want to run advance repair on the severely corrupted video before leaving this page?</translation>
    </message>
    <message>
        <source>This action will clear repair results.
Do you want to go back to previous screen?</source>
        <translation>This action will clear repair results.
Do you want to go back to previous screen?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted files before exiting?</source>
        <translation>Do you want to run advance repair on the severely corrupted files before exiting?</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Are you sure you want to exit?</translation>
    </message>
    <message>
        <source>Apply to all files of same format.</source>
        <translation>Apply to all files of same format.</translation>
    </message>
    <message>
        <source> Repair process completed.</source>
        <translation> Repair process completed.</translation>
    </message>
    <message>
        <source>Video file repaired successfully!</source>
        <translation>Video file repaired successfully!</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>Exit </translation>
    </message>
    <message>
        <source>These files were not saved: a file of the same name is in the folder, or the folder cannot be written.</source>
        <translation>These files were not saved: a file of the same name is in the folder, or the folder cannot be written.</translation>
    </message>
    <message>
        <source>Select the repaired files to save.</source>
        <translation>Select the repaired files to save.</translation>
    </message>
    <message>
        <source>Online help is not available.</source>
        <translation>Online help is not available.</translation>
        <source>The folder beside this video cannot be written, so no repaired copy can be made there. Copy the video to a writable place first and repair it from there.</source>
        <translation>The folder beside this video cannot be written, so no repaired copy can be made there. Copy the video to a writable place first and repair it from there.</translation>
    </message>
    <message>
        <source>No damaged video in the list has the format of the sample.</source>
        <translation>No damaged video in the list has the format of the sample.</translation>
    </message>
    <message>
        <source>The preview player could not be started.</source>
        <translation>The preview player could not be started.</translation>
    </message>
    <message>
        <source>The repaired file was not found.</source>
        <translation>The repaired file was not found.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was already there; it is now &quot;%2&quot;.</source>
        <translation>&quot;%1&quot; was already there; it is now &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The sample video could not help: its format is %1, that of the damaged video %2.</source>
        <translation>The sample video could not help: its format is %1, that of the damaged video %2.</translation>
    </message>
    <message>
        <source>The sample video could not help: its pictures are coded as %1, those of the damaged video as %2.</source>
        <translation>The sample video could not help: its pictures are coded as %1, those of the damaged video as %2.</translation>
    </message>
    <message>
        <source>The sample video could not help: its pictures are %1, those of the damaged video %2.</source>
        <translation>The sample video could not help: its pictures are %1, those of the damaged video %2.</translation>
    </message>
    <message>
        <source>The sample video could not help: its sound is %1, that of the damaged video %2.</source>
        <translation>The sample video could not help: its sound is %1, that of the damaged video %2.</translation>
    </message>
    <message>
        <source>The sample video could not help: it cannot be read, or it is damaged itself.</source>
        <translation>The sample video could not help: it cannot be read, or it is damaged itself.</translation>
    </message>
    <message>
        <source>Even with the sample video no playable video could be made of this file.</source>
        <translation>Even with the sample video no playable video could be made of this file.</translation>
    </message>
    <message>
        <source>Choose a sample video that plays without fault, shot with the same device and the same settings.</source>
        <translation>Choose a sample video that plays without fault, shot with the same device and the same settings.</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>stereo</translation>
    </message>
    <message>
        <source>no sound</source>
        <translation>no sound</translation>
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
        <translation> Repair process completed.</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>Repaired files saved successfully.</translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>This video is severely damaged. Run advance repair option to repair it before saving.</translation>
    </message>
</context>
</TS>
