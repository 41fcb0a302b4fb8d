<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>製品情報</translation>
    </message>
    <message>
        <source>System Information</source>
        <translation>システム情報</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>O. S.</source>
        <translation>OS</translation>
    </message>
    <message>
        <source>View User License</source>
        <translation>使用許諾契約を表示</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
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
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;Copyright © 2026 Merivon. 無断複写・転載を禁じます。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600; color:#000000;&quot;&gt;Product Information&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600; color:#000000;&quot;&gt;製品情報&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;Version&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;バージョン&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600;&quot;&gt;System Information&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600;&quot;&gt;システム情報&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;O. S.&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;OS&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>AboutDlg</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Vantaclip</source>
        <translation>Vantaclip</translation>
    </message>
    <message>
        <source>The licence agreement could not be found.</source>
        <translation>使用許諾契約書が見つかりません。</translation>
    </message>
</context>
<context>
    <name>AdvancedRepair</name>
    <message>
        <source>Advance Repair</source>
        <translation>高度な修復</translation>
    </message>
    <message>
        <source>Use this option to repair severely damaged videos. </source>
        <translation>ひどく破損したビデオを修復するには、このオプションを使用します。</translation>
    </message>
    <message>
        <source>Click &quot;Next&quot; to add a &apos;sample video&apos; of the same format, shot using the same device.</source>
        <translation>「次へ」をクリックして、同じデバイスで撮影した同じ形式の「サンプルビデオ」を追加します。</translation>
    </message>
    <message>
        <source>The sample and the damaged video remain unchanged during repair process.</source>
        <translation>修復処理中、サンプルビデオと破損したビデオは変更されません。</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-weight:600;&quot;&gt;Advance Repair&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Use this option to repair severely damaged videos. &lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Click &amp;quot;Next&amp;quot; to add a &apos;sample video&apos; of the same format, shot using the same device.&lt;br/&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-size:9pt;&quot;&gt;The sample and the damaged video remain unchanged during repair process.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-weight:600;&quot;&gt;高度な修復&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;ひどく破損したビデオを修復するには、このオプションを使用します。&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;「次へ」をクリックして、同じデバイスで撮影した同じ形式の「サンプルビデオ」を追加します。&lt;br/&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-size:9pt;&quot;&gt;修復処理中、サンプルビデオと破損したビデオは変更されません。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>AdvancedRepairDlg</name>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>修復</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>高度な修復</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Checking For Update ...</source>
        <translation>アップデートを確認しています...</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
</context>
<context>
    <name>CloseApplicationDlg</name>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>終了してもよろしいですか?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted files before exiting?</source>
        <translation>終了する前に、ひどく破損したファイルの高度な修復を実行しますか?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>終了 </translation>
    </message>
</context>
<context>
    <name>CloseDlg</name>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>終了してもよろしいですか?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>終了 </translation>
    </message>
</context>
<context>
    <name>ConfirmDlg</name>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>This action will clear repair results.
Do you want to go back to previous screen?</source>
        <translation>この操作を行うと修復結果が消去されます。
前の画面に戻りますか?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted video before leaving this page?</source>
        <translation>このページを離れる前に、ひどく破損したビデオの高度な修復を実行しますか?</translation>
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
        <translation>ソフトウェアアップデート</translation>
    </message>
    <message>
        <source>Downloading Files</source>
        <translation>ファイルをダウンロードしています</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Downloading under progress...</source>
        <translation>ダウンロード中...</translation>
    </message>
    <message>
        <source>Update successfully installed</source>
        <translation>アップデートをインストールしました</translation>
    </message>
    <message>
        <source>Update of Vantaclip downloaded and installed successfully.</source>
        <translation>Vantaclip のアップデートをダウンロードしてインストールしました。</translation>
    </message>
    <message>
        <source>Click on OK and restart Vantaclip to run updated Vantaclip.</source>
        <translation>[OK] をクリックし、Vantaclip を再起動して更新版を実行してください。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>QCheckUpdate</name>
    <message>
        <source>Checking For Update ...</source>
        <translation>アップデートを確認しています...</translation>
    </message>
    <message>
        <source>No update available</source>
        <translation>利用可能なアップデートはありません</translation>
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
        <translation>バージョン ファイルを読み込めません。</translation>
    </message>
    <message>
        <source>The version file is not valid.</source>
        <translation>バージョン ファイルが正しくありません。</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>更新の確認に失敗しました。</translation>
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
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>ソフトウェアアップデート</translation>
    </message>
    <message>
        <source>Please wait process will take few </source>
        <translation>処理には数</translation>
    </message>
    <message>
        <source>seconds or minutes </source>
        <translation>秒から数分かかります </translation>
    </message>
    <message>
        <source>Failed: </source>
        <translation>失敗: </translation>
    </message>
    <message>
        <source>Time Elapsed: </source>
        <translation>経過時間: </translation>
    </message>
    <message>
        <source> sec </source>
        <translation> 秒 </translation>
    </message>
    <message>
        <source> MB of  </source>
        <translation> MB / </translation>
    </message>
    <message>
        <source> MB copied) </source>
        <translation> MB コピー済み) </translation>
    </message>
    <message>
        <source>Transfer Rate: </source>
        <translation>転送速度: </translation>
    </message>
    <message>
        <source> KB/sec </source>
        <translation> KB/秒 </translation>
    </message>
    <message>
        <source>Unable to save the file </source>
        <translation>ファイルを保存できません: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No key to verify the installer is configured.</source>
        <translation>インストーラーを検証するキーが設定されていません。</translation>
    </message>
    <message>
        <source>The key to verify the installer is not valid.</source>
        <translation>インストーラーを検証するキーが正しくありません。</translation>
    </message>
    <message>
        <source>The installer&apos;s signature is missing or incomplete.</source>
        <translation>インストーラーの署名がないか、不完全です。</translation>
    </message>
    <message>
        <source>The installer cannot be read.</source>
        <translation>インストーラーを読み込めません。</translation>
    </message>
    <message>
        <source>The installer&apos;s signature does not match; it was not started.</source>
        <translation>インストーラーの署名が一致しないため、起動しませんでした。</translation>
    </message>
    <message>
        <source>The installer could not be started.</source>
        <translation>インストーラーを起動できませんでした。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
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
        <translation>アップデート</translation>
    </message>
    <message>
        <source>A new update </source>
        <translation>新しいアップデート </translation>
    </message>
    <message>
        <source> is available. Click Update to proceed further.</source>
        <translation> を利用できます。続行するには[アップデート]をクリックしてください。</translation>
    </message>
    <message>
        <source>A new major release is available, You need to pay to update to new version. To update to major release go to Visit Update Page.</source>
        <translation>新しいメジャーリリースを利用できます。新しいバージョンへのアップデートは有料です。アップデートするには、アップデートページをご覧ください。</translation>
    </message>
    <message>
        <source>Visit Update Page</source>
        <translation>アップデートページを開く</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>A repair or a save is running: the update waits until it has ended.</source>
        <translation>修復または保存の実行中です。終了するまでアップデートは待機します。</translation>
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
        <translation>ビデオファイルを修復しました!</translation>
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
        <translation>サンプルビデオを追加:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Add a sample video:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;サンプルビデオを追加:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Apply to all files of same format.</source>
        <translation>同じ形式のすべてのファイルに適用します。</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>参照</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>修復</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>ファイルを追加</translation>
    </message>
    <message>
        <source>The sample and the damaged video remain unchanged during repair process.</source>
        <translation>修復処理中、サンプルビデオと破損したビデオは変更されません。</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>高度な修復</translation>
    </message>
    <message>
        <source>Choose a different, undamaged video as the sample.</source>
        <translation>サンプルには、別の破損していないビデオを選択してください。</translation>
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
        <translation>ビデオファイルを修復しました!</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>修復したファイルを保存しました。</translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>このビデオはひどく破損しています。保存する前に高度な修復を実行してください。</translation>
    </message>
    <message>
        <source> Repair process completed.</source>
        <translation> 修復処理が完了しました。</translation>
    </message>
</context>
<context>
    <name>SaveDlg</name>
    <message>
        <source>Save repaired file at source location.</source>
        <translation>修復したファイルを元の場所に保存します。</translation>
    </message>
    <message>
        <source>Save file at custom location.</source>
        <translation>ファイルを指定の場所に保存します。</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>修復したファイルを保存</translation>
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
        <translation>参照</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>フォルダーを選択</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>修復したファイルを保存</translation>
    </message>
    <message>
        <source>Save repaired file at source location.</source>
        <translation>修復したファイルを元の場所に保存します。</translation>
    </message>
    <message>
        <source>Save file at custom location.</source>
        <translation>ファイルを指定の場所に保存します。</translation>
    </message>
</context>
<context>
    <name>ShowUpdateAvail</name>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Vantaclip</source>
        <translation>Vantaclip</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>ソフトウェアアップデート</translation>
    </message>
</context>
<context>
    <name>StopDialog</name>
    <message>
        <source>Do you want to stop the current process?</source>
        <translation>現在の処理を停止しますか?</translation>
    </message>
    <message>
        <source>You can&apos;t resume the process from this point. All the changes will be discarded. </source>
        <translation>この時点から処理を再開することはできません。すべての変更は破棄されます。</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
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
        <translation>現在の処理を停止しますか?</translation>
    </message>
    <message>
        <source>You can&apos;t resume the process from this point. All the changes will be discarded. </source>
        <translation>この時点から処理を再開することはできません。すべての変更は破棄されます。</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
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
        <translation>有効な更新アドレスが設定されていません。</translation>
    </message>
    <message>
        <source>The update address does not use https.</source>
        <translation>更新アドレスが https を使用していません。</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2</source>
        <translation>ファイル %1 に書き込めません: %2</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>サーバーが時間内に応答しませんでした。</translation>
    </message>
    <message>
        <source>The server answered %1 %2.</source>
        <translation>サーバーの応答: %1 %2</translation>
    </message>
    <message>
        <source>The transfer was stopped.</source>
        <translation>転送が中止されました。</translation>
    </message>
    <message>
        <source>The file is larger than %1 bytes.</source>
        <translation>ファイルが %1 バイトを超えています。</translation>
    </message>
    <message>
        <source>The file cannot be saved: %1</source>
        <translation>ファイルを保存できません: %1</translation>
    </message>
    <message>
        <source>The server redirected to an address that does not use https.</source>
        <translation>サーバーが https を使用しないアドレスへリダイレクトしました。</translation>
    </message>
    <message>
        <source>The server&apos;s certificate could not be verified: %1</source>
        <translation>サーバーの証明書を検証できませんでした: %1</translation>
    </message>
    <message>
        <source>The transfer was cut short.</source>
        <translation>転送が途中で切れました。</translation>
    </message>
    <message>
        <source>The connection failed: %1</source>
        <translation>接続に失敗しました: %1</translation>
    </message>
    <message>
        <source>The server gave no valid answer.</source>
        <translation>サーバーから有効な応答がありませんでした。</translation>
    </message>
    <message>
        <source>The update folder %1 cannot be created.</source>
        <translation>更新フォルダー %1 を作成できません。</translation>
    </message>
    <message>
        <source>The update folder %1 is a symbolic link.</source>
        <translation>更新フォルダー %1 はシンボリック リンクです。</translation>
    </message>
    <message>
        <source>The update folder %1 is not a folder.</source>
        <translation>更新フォルダー %1 はフォルダーではありません。</translation>
    </message>
    <message>
        <source>The update folder %1 belongs to another user.</source>
        <translation>更新フォルダー %1 は別のユーザーのものです。</translation>
    </message>
    <message>
        <source>The update folder %1 can be reached by other users.</source>
        <translation>更新フォルダー %1 に他のユーザーがアクセスできます。</translation>
    </message>
    <message>
        <source>The server answered %1.</source>
        <translation>サーバーの応答: %1</translation>
    </message>
    <message>
        <source>Too many redirects.</source>
        <translation>リダイレクトが多すぎます。</translation>
    </message>
    <message>
        <source>The secure connection could not be set up.</source>
        <translation>安全な接続を確立できませんでした。</translation>
    </message>
    <message>
        <source>The transfer did not finish in time.</source>
        <translation>転送が時間内に完了しませんでした。</translation>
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
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Click here</source>
        <translation>ここをクリック</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;List of video files&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;ビデオファイルの一覧&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Overall Progress</source>
        <translation>全体の進行状況</translation>
    </message>
    <message>
        <source>What is a reference file?</source>
        <translation>参照ファイルとは?</translation>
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
        <translation>追加</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>修復</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>修復したファイルを保存</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>German</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <source>French</source>
        <translation>フランス語</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>イタリア語</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>スペイン語</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中国語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韓国語</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>ファイルを追加</translation>
    </message>
    <message>
        <source>Files already added to list will be skipped.</source>
        <translation>リストに追加済みのファイルはスキップされます。</translation>
    </message>
    <message>
        <source> File Name</source>
        <translation> ファイル名</translation>
    </message>
    <message>
        <source> Path</source>
        <translation> パス</translation>
    </message>
    <message>
        <source>  Path</source>
        <translation>  パス</translation>
    </message>
    <message>
        <source> Size (MB)</source>
        <translation> サイズ (MB)</translation>
    </message>
    <message>
        <source> Modified Date</source>
        <translation> 更新日時</translation>
    </message>
    <message>
        <source> Created Date</source>
        <translation> 作成日時</translation>
    </message>
    <message>
        <source> Status</source>
        <translation> 状態</translation>
    </message>
    <message>
        <source> Action</source>
        <translation> 操作</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>待機中</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>処理中</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Awaiting Action</source>
        <translation>操作待ち</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>高度な修復</translation>
    </message>
    <message>
        <source>Repairing </source>
        <translation>修復中: </translation>
    </message>
    <message>
        <source>Repairing selected videos</source>
        <translation>選択したビデオを修復しています</translation>
    </message>
    <message>
        <source>This may take a while, depending on the number of videos and their file size. Please wait while the process is completed.</source>
        <translation>ビデオの数とファイルサイズによっては時間がかかる場合があります。処理が完了するまでお待ちください。</translation>
    </message>
    <message>
        <source>Repair Process Completed</source>
        <translation>修復処理が完了しました</translation>
    </message>
    <message>
        <source>Click on the &apos;Save Repaired Files&apos; to save all your repaired videos. Click the &apos;Preview&apos; under Action column to preview repaired videos. </source>
        <translation>修復したすべてのビデオを保存するには「修復したファイルを保存」をクリックします。修復したビデオをプレビューするには操作列の「プレビュー」をクリックします。</translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>このビデオはひどく破損しています。保存する前に高度な修復を実行してください。</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>修復したファイルを保存しました。</translation>
    </message>
    <message>
        <source>Wait while repaired files are being saved.</source>
        <translation>修復したファイルを保存しています。お待ちください。</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted video before leaving this page?</source>
        <translation>このページを離れる前に、ひどく破損したビデオの高度な修復を実行しますか?</translation>
    </message>
    <message>
        <source>This action will clear repair results.
Do you want to go back to previous screen?</source>
        <translation>この操作を行うと修復結果が消去されます。
前の画面に戻りますか?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted files before exiting?</source>
        <translation>終了する前に、ひどく破損したファイルの高度な修復を実行しますか?</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>終了してもよろしいですか?</translation>
    </message>
    <message>
        <source>Apply to all files of same format.</source>
        <translation>同じ形式のすべてのファイルに適用します。</translation>
    </message>
    <message>
        <source> Repair process completed.</source>
        <translation> 修復処理が完了しました。</translation>
    </message>
    <message>
        <source>Video file repaired successfully!</source>
        <translation>ビデオファイルを修復しました!</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>終了 </translation>
    </message>
    <message>
        <source>These files were not saved: a file of the same name is in the folder, or the folder cannot be written.</source>
        <translation>次のファイルは保存されませんでした。フォルダーに同じ名前のファイルがあるか、フォルダーに書き込めません。</translation>
    </message>
    <message>
        <source>Select the repaired files to save.</source>
        <translation>保存する修復済みファイルを選択してください。</translation>
    </message>
    <message>
        <source>Online help is not available.</source>
        <translation>オンライン ヘルプは利用できません。</translation>
        <source>The folder beside this video cannot be written, so no repaired copy can be made there. Copy the video to a writable place first and repair it from there.</source>
        <translation>このビデオと同じ場所にあるフォルダーに書き込めないため、修復したコピーを作成できません。先にビデオを書き込み可能な場所にコピーし、そこから修復してください。</translation>
    </message>
    <message>
        <source>No damaged video in the list has the format of the sample.</source>
        <translation>リスト内に、サンプルビデオと同じ形式の破損したビデオはありません。</translation>
    </message>
    <message>
        <source>The preview player could not be started.</source>
        <translation>プレビュー プレーヤーを起動できませんでした。</translation>
    </message>
    <message>
        <source>The repaired file was not found.</source>
        <translation>修復されたファイルが見つかりません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was already there; it is now &quot;%2&quot;.</source>
        <translation>「%1」は既にありました。現在の名前は「%2」です。</translation>
    </message>
    <message>
        <source>The sample video could not help: its format is %1, that of the damaged video %2.</source>
        <translation>サンプルビデオは役に立ちませんでした。形式が %1 ですが、破損したビデオは %2 です。</translation>
    </message>
    <message>
        <source>The sample video could not help: its pictures are coded as %1, those of the damaged video as %2.</source>
        <translation>サンプルビデオは役に立ちませんでした。映像のコーデックが %1 ですが、破損したビデオは %2 です。</translation>
    </message>
    <message>
        <source>The sample video could not help: its pictures are %1, those of the damaged video %2.</source>
        <translation>サンプルビデオは役に立ちませんでした。画面サイズが %1 ですが、破損したビデオは %2 です。</translation>
    </message>
    <message>
        <source>The sample video could not help: its sound is %1, that of the damaged video %2.</source>
        <translation>サンプルビデオは役に立ちませんでした。音声が %1 ですが、破損したビデオは %2 です。</translation>
    </message>
    <message>
        <source>The sample video could not help: it cannot be read, or it is damaged itself.</source>
        <translation>サンプルビデオは役に立ちませんでした。読み込めないか、サンプル自体が破損しています。</translation>
    </message>
    <message>
        <source>Even with the sample video no playable video could be made of this file.</source>
        <translation>サンプルビデオを使っても、このファイルから再生できるビデオを作成できませんでした。</translation>
    </message>
    <message>
        <source>Choose a sample video that plays without fault, shot with the same device and the same settings.</source>
        <translation>同じ機器・同じ設定で撮影され、問題なく再生できるサンプルビデオを選択してください。</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>モノラル</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>ステレオ</translation>
    </message>
    <message>
        <source>no sound</source>
        <translation>なし</translation>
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
        <translation> 修復処理が完了しました。</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>修復したファイルを保存しました。</translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>このビデオはひどく破損しています。保存する前に高度な修復を実行してください。</translation>
    </message>
</context>
</TS>
