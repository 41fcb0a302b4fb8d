<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>제품 정보</translation>
    </message>
    <message>
        <source>System Information</source>
        <translation>시스템 정보</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>O. S.</source>
        <translation>OS</translation>
    </message>
    <message>
        <source>View User License</source>
        <translation>사용권 계약 보기</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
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
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;Copyright © 2026 Merivon. 모든 권리 보유.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600; color:#000000;&quot;&gt;Product Information&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600; color:#000000;&quot;&gt;제품 정보&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;Version&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;버전&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600;&quot;&gt;System Information&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600;&quot;&gt;시스템 정보&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <translation>정보</translation>
    </message>
    <message>
        <source>Vantaclip</source>
        <translation>Vantaclip</translation>
    </message>
    <message>
        <source>The licence agreement could not be found.</source>
        <translation>사용권 계약서를 찾을 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>AdvancedRepair</name>
    <message>
        <source>Advance Repair</source>
        <translation>고급 복구</translation>
    </message>
    <message>
        <source>Use this option to repair severely damaged videos. </source>
        <translation>심하게 손상된 비디오를 복구하려면 이 옵션을 사용하십시오. </translation>
    </message>
    <message>
        <source>Click &quot;Next&quot; to add a &apos;sample video&apos; of the same format, shot using the same device.</source>
        <translation>&apos;다음&apos;을 클릭하여 같은 장치로 촬영한 같은 형식의 &apos;샘플 비디오&apos;를 추가하십시오.</translation>
    </message>
    <message>
        <source>The sample and the damaged video remain unchanged during repair process.</source>
        <translation>복구하는 동안 샘플 비디오와 손상된 비디오는 변경되지 않습니다.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-weight:600;&quot;&gt;Advance Repair&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Use this option to repair severely damaged videos. &lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Click &amp;quot;Next&amp;quot; to add a &apos;sample video&apos; of the same format, shot using the same device.&lt;br/&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-size:9pt;&quot;&gt;The sample and the damaged video remain unchanged during repair process.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-weight:600;&quot;&gt;고급 복구&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;심하게 손상된 비디오를 복구하려면 이 옵션을 사용하십시오. &lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;&apos;다음&apos;을 클릭하여 같은 장치로 촬영한 같은 형식의 &apos;샘플 비디오&apos;를 추가하십시오.&lt;br/&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-size:9pt;&quot;&gt;복구하는 동안 샘플 비디오와 손상된 비디오는 변경되지 않습니다.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>AdvancedRepairDlg</name>
    <message>
        <source>Next</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>복구</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>고급 복구</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Checking For Update ...</source>
        <translation>업데이트 확인 중...</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
</context>
<context>
    <name>CloseApplicationDlg</name>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>종료하시겠습니까?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted files before exiting?</source>
        <translation>종료하기 전에 심하게 손상된 파일에 고급 복구를 실행하시겠습니까?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>종료 </translation>
    </message>
</context>
<context>
    <name>CloseDlg</name>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>종료하시겠습니까?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>종료 </translation>
    </message>
</context>
<context>
    <name>ConfirmDlg</name>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>This action will clear repair results.
Do you want to go back to previous screen?</source>
        <translation>이 작업을 하면 복구 결과가 지워집니다.
이전 화면으로 돌아가시겠습니까?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted video before leaving this page?</source>
        <translation>이 페이지를 떠나기 전에 심하게 손상된 비디오에 고급 복구를 실행하시겠습니까?</translation>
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
        <translation>소프트웨어 업데이트</translation>
    </message>
    <message>
        <source>Downloading Files</source>
        <translation>파일 다운로드 중</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Downloading under progress...</source>
        <translation>다운로드 중...</translation>
    </message>
    <message>
        <source>Update successfully installed</source>
        <translation>업데이트를 설치했습니다</translation>
    </message>
    <message>
        <source>Update of Vantaclip downloaded and installed successfully.</source>
        <translation>Vantaclip 업데이트를 다운로드하여 설치했습니다.</translation>
    </message>
    <message>
        <source>Click on OK and restart Vantaclip to run updated Vantaclip.</source>
        <translation>확인을 클릭하고 Vantaclip을 다시 시작하여 업데이트된 버전을 실행하십시오.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>QCheckUpdate</name>
    <message>
        <source>Checking For Update ...</source>
        <translation>업데이트 확인 중...</translation>
    </message>
    <message>
        <source>No update available</source>
        <translation>사용 가능한 업데이트가 없습니다</translation>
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
        <translation>확인</translation>
    </message>
    <message>
        <source>The version file cannot be read.</source>
        <translation>버전 파일을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The version file is not valid.</source>
        <translation>버전 파일이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>업데이트 확인에 실패했습니다.</translation>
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
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>소프트웨어 업데이트</translation>
    </message>
    <message>
        <source>Please wait process will take few </source>
        <translation>잠시 기다려 주십시오. 작업에 몇 </translation>
    </message>
    <message>
        <source>seconds or minutes </source>
        <translation>초 또는 몇 분이 걸립니다 </translation>
    </message>
    <message>
        <source>Failed: </source>
        <translation>실패: </translation>
    </message>
    <message>
        <source>Time Elapsed: </source>
        <translation>경과 시간: </translation>
    </message>
    <message>
        <source> sec </source>
        <translation> 초 </translation>
    </message>
    <message>
        <source> MB of  </source>
        <translation> MB / </translation>
    </message>
    <message>
        <source> MB copied) </source>
        <translation> MB 복사됨) </translation>
    </message>
    <message>
        <source>Transfer Rate: </source>
        <translation>전송 속도: </translation>
    </message>
    <message>
        <source> KB/sec </source>
        <translation> KB/초 </translation>
    </message>
    <message>
        <source>Unable to save the file </source>
        <translation>파일을 저장할 수 없습니다: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>No key to verify the installer is configured.</source>
        <translation>설치 프로그램을 확인할 키가 설정되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>The key to verify the installer is not valid.</source>
        <translation>설치 프로그램을 확인할 키가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature is missing or incomplete.</source>
        <translation>설치 프로그램의 서명이 없거나 불완전합니다.</translation>
    </message>
    <message>
        <source>The installer cannot be read.</source>
        <translation>설치 프로그램을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature does not match; it was not started.</source>
        <translation>설치 프로그램의 서명이 일치하지 않아 실행하지 않았습니다.</translation>
    </message>
    <message>
        <source>The installer could not be started.</source>
        <translation>설치 프로그램을 시작할 수 없습니다.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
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
        <translation>업데이트</translation>
    </message>
    <message>
        <source>A new update </source>
        <translation>새 업데이트 </translation>
    </message>
    <message>
        <source> is available. Click Update to proceed further.</source>
        <translation> 을(를) 사용할 수 있습니다. 계속하려면 업데이트를 클릭하십시오.</translation>
    </message>
    <message>
        <source>A new major release is available, You need to pay to update to new version. To update to major release go to Visit Update Page.</source>
        <translation>새 주요 릴리스를 사용할 수 있습니다. 새 버전으로 업데이트하려면 비용을 지불해야 합니다. 주요 릴리스로 업데이트하려면 업데이트 페이지를 방문하십시오.</translation>
    </message>
    <message>
        <source>Visit Update Page</source>
        <translation>업데이트 페이지 방문</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>A repair or a save is running: the update waits until it has ended.</source>
        <translation>복구 또는 저장이 진행 중입니다. 끝날 때까지 업데이트는 대기합니다.</translation>
    </message>
</context>
<context>
    <name>RefDialog</name>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Video file repaired successfully!</source>
        <translation>비디오 파일을 복구했습니다!</translation>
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
        <translation>샘플 비디오 추가:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Add a sample video:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;샘플 비디오 추가:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Apply to all files of same format.</source>
        <translation>같은 형식의 모든 파일에 적용합니다.</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>찾아보기</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>복구</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>파일 추가</translation>
    </message>
    <message>
        <source>The sample and the damaged video remain unchanged during repair process.</source>
        <translation>복구하는 동안 샘플 비디오와 손상된 비디오는 변경되지 않습니다.</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>고급 복구</translation>
    </message>
    <message>
        <source>Choose a different, undamaged video as the sample.</source>
        <translation>샘플로 손상되지 않은 다른 비디오를 선택하십시오.</translation>
    </message>
</context>
<context>
    <name>ReferenceRepairedDlg</name>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Video file repaired successfully!</source>
        <translation>비디오 파일을 복구했습니다!</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>복구된 파일을 저장했습니다.</translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>이 비디오는 심하게 손상되었습니다. 저장하기 전에 고급 복구를 실행하십시오.</translation>
    </message>
    <message>
        <source> Repair process completed.</source>
        <translation> 복구 작업이 완료되었습니다.</translation>
    </message>
</context>
<context>
    <name>SaveDlg</name>
    <message>
        <source>Save repaired file at source location.</source>
        <translation>복구된 파일을 원본 위치에 저장합니다.</translation>
    </message>
    <message>
        <source>Save file at custom location.</source>
        <translation>파일을 사용자 지정 위치에 저장합니다.</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>복구된 파일 저장</translation>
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
        <translation>찾아보기</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>폴더 선택</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>복구된 파일 저장</translation>
    </message>
    <message>
        <source>Save repaired file at source location.</source>
        <translation>복구된 파일을 원본 위치에 저장합니다.</translation>
    </message>
    <message>
        <source>Save file at custom location.</source>
        <translation>파일을 사용자 지정 위치에 저장합니다.</translation>
    </message>
</context>
<context>
    <name>ShowUpdateAvail</name>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Vantaclip</source>
        <translation>Vantaclip</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>소프트웨어 업데이트</translation>
    </message>
</context>
<context>
    <name>StopDialog</name>
    <message>
        <source>Do you want to stop the current process?</source>
        <translation>현재 작업을 중지하시겠습니까?</translation>
    </message>
    <message>
        <source>You can&apos;t resume the process from this point. All the changes will be discarded. </source>
        <translation>이 시점부터 작업을 다시 시작할 수 없습니다. 모든 변경 내용이 취소됩니다. </translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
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
        <translation>현재 작업을 중지하시겠습니까?</translation>
    </message>
    <message>
        <source>You can&apos;t resume the process from this point. All the changes will be discarded. </source>
        <translation>이 시점부터 작업을 다시 시작할 수 없습니다. 모든 변경 내용이 취소됩니다. </translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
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
        <translation>올바른 업데이트 주소가 설정되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>The update address does not use https.</source>
        <translation>업데이트 주소가 https를 사용하지 않습니다.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2</source>
        <translation>파일 %1에 쓸 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>서버가 제때 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>The server answered %1 %2.</source>
        <translation>서버 응답: %1 %2.</translation>
    </message>
    <message>
        <source>The transfer was stopped.</source>
        <translation>전송이 중지되었습니다.</translation>
    </message>
    <message>
        <source>The file is larger than %1 bytes.</source>
        <translation>파일이 %1바이트보다 큽니다.</translation>
    </message>
    <message>
        <source>The file cannot be saved: %1</source>
        <translation>파일을 저장할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The server redirected to an address that does not use https.</source>
        <translation>서버가 https를 사용하지 않는 주소로 리디렉션했습니다.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate could not be verified: %1</source>
        <translation>서버 인증서를 확인할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The transfer was cut short.</source>
        <translation>전송이 중간에 끊겼습니다.</translation>
    </message>
    <message>
        <source>The connection failed: %1</source>
        <translation>연결에 실패했습니다: %1</translation>
    </message>
    <message>
        <source>The server gave no valid answer.</source>
        <translation>서버가 올바른 응답을 보내지 않았습니다.</translation>
    </message>
    <message>
        <source>The update folder %1 cannot be created.</source>
        <translation>업데이트 폴더 %1을(를) 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>The update folder %1 is a symbolic link.</source>
        <translation>업데이트 폴더 %1은(는) 심볼릭 링크입니다.</translation>
    </message>
    <message>
        <source>The update folder %1 is not a folder.</source>
        <translation>업데이트 폴더 %1은(는) 폴더가 아닙니다.</translation>
    </message>
    <message>
        <source>The update folder %1 belongs to another user.</source>
        <translation>업데이트 폴더 %1은(는) 다른 사용자의 것입니다.</translation>
    </message>
    <message>
        <source>The update folder %1 can be reached by other users.</source>
        <translation>다른 사용자가 업데이트 폴더 %1에 접근할 수 있습니다.</translation>
    </message>
    <message>
        <source>The server answered %1.</source>
        <translation>서버 응답: %1.</translation>
    </message>
    <message>
        <source>Too many redirects.</source>
        <translation>리디렉션이 너무 많습니다.</translation>
    </message>
    <message>
        <source>The secure connection could not be set up.</source>
        <translation>보안 연결을 설정할 수 없습니다.</translation>
    </message>
    <message>
        <source>The transfer did not finish in time.</source>
        <translation>전송이 제한 시간 안에 끝나지 않았습니다.</translation>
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
        <translation>모두 선택</translation>
    </message>
    <message>
        <source>Click here</source>
        <translation>여기를 클릭</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;List of video files&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;비디오 파일 목록&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Overall Progress</source>
        <translation>전체 진행률</translation>
    </message>
    <message>
        <source>What is a reference file?</source>
        <translation>참조 파일이란?</translation>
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
        <translation>추가</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>복구</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>복구된 파일 저장</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>중지</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>English</source>
        <translation>영어</translation>
    </message>
    <message>
        <source>German</source>
        <translation>독일어</translation>
    </message>
    <message>
        <source>French</source>
        <translation>프랑스어</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>이탈리아어</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>스페인어</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>중국어</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>일본어</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>파일 추가</translation>
    </message>
    <message>
        <source>Files already added to list will be skipped.</source>
        <translation>목록에 이미 추가된 파일은 건너뜁니다.</translation>
    </message>
    <message>
        <source> File Name</source>
        <translation> 파일 이름</translation>
    </message>
    <message>
        <source> Path</source>
        <translation> 경로</translation>
    </message>
    <message>
        <source>  Path</source>
        <translation>  경로</translation>
    </message>
    <message>
        <source> Size (MB)</source>
        <translation> 크기 (MB)</translation>
    </message>
    <message>
        <source> Modified Date</source>
        <translation> 수정한 날짜</translation>
    </message>
    <message>
        <source> Created Date</source>
        <translation> 만든 날짜</translation>
    </message>
    <message>
        <source> Status</source>
        <translation> 상태</translation>
    </message>
    <message>
        <source> Action</source>
        <translation> 작업</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>대기 중</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>처리 중</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Awaiting Action</source>
        <translation>작업 대기 중</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>중단됨</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>미리 보기</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>고급 복구</translation>
    </message>
    <message>
        <source>Repairing </source>
        <translation>복구 중: </translation>
    </message>
    <message>
        <source>Repairing selected videos</source>
        <translation>선택한 비디오를 복구하는 중</translation>
    </message>
    <message>
        <source>This may take a while, depending on the number of videos and their file size. Please wait while the process is completed.</source>
        <translation>비디오 수와 파일 크기에 따라 시간이 걸릴 수 있습니다. 작업이 완료될 때까지 기다려 주십시오.</translation>
    </message>
    <message>
        <source>Repair Process Completed</source>
        <translation>복구 작업 완료</translation>
    </message>
    <message>
        <source>Click on the &apos;Save Repaired Files&apos; to save all your repaired videos. Click the &apos;Preview&apos; under Action column to preview repaired videos. </source>
        <translation>복구된 비디오를 모두 저장하려면 &apos;복구된 파일 저장&apos;을 클릭하십시오. 복구된 비디오를 미리 보려면 작업 열의 &apos;미리 보기&apos;를 클릭하십시오. </translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>이 비디오는 심하게 손상되었습니다. 저장하기 전에 고급 복구를 실행하십시오.</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>복구된 파일을 저장했습니다.</translation>
    </message>
    <message>
        <source>Wait while repaired files are being saved.</source>
        <translation>복구된 파일을 저장하는 동안 기다려 주십시오.</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted video before leaving this page?</source>
        <translation>이 페이지를 떠나기 전에 심하게 손상된 비디오에 고급 복구를 실행하시겠습니까?</translation>
    </message>
    <message>
        <source>This action will clear repair results.
Do you want to go back to previous screen?</source>
        <translation>이 작업을 하면 복구 결과가 지워집니다.
이전 화면으로 돌아가시겠습니까?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted files before exiting?</source>
        <translation>종료하기 전에 심하게 손상된 파일에 고급 복구를 실행하시겠습니까?</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>종료하시겠습니까?</translation>
    </message>
    <message>
        <source>Apply to all files of same format.</source>
        <translation>같은 형식의 모든 파일에 적용합니다.</translation>
    </message>
    <message>
        <source> Repair process completed.</source>
        <translation> 복구 작업이 완료되었습니다.</translation>
    </message>
    <message>
        <source>Video file repaired successfully!</source>
        <translation>비디오 파일을 복구했습니다!</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>종료 </translation>
    </message>
    <message>
        <source>These files were not saved: a file of the same name is in the folder, or the folder cannot be written.</source>
        <translation>다음 파일은 저장되지 않았습니다. 폴더에 같은 이름의 파일이 있거나 폴더에 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>Select the repaired files to save.</source>
        <translation>저장할 복구된 파일을 선택하십시오.</translation>
    </message>
    <message>
        <source>Online help is not available.</source>
        <translation>온라인 도움말을 사용할 수 없습니다.</translation>
        <source>The folder beside this video cannot be written, so no repaired copy can be made there. Copy the video to a writable place first and repair it from there.</source>
        <translation>이 비디오가 있는 폴더에 쓸 수 없으므로 복구된 사본을 만들 수 없습니다. 먼저 비디오를 쓰기 가능한 위치로 복사한 다음 그곳에서 복구하십시오.</translation>
    </message>
    <message>
        <source>No damaged video in the list has the format of the sample.</source>
        <translation>목록에 샘플 비디오와 같은 형식의 손상된 비디오가 없습니다.</translation>
    </message>
    <message>
        <source>The preview player could not be started.</source>
        <translation>미리 보기 플레이어를 시작할 수 없습니다.</translation>
    </message>
    <message>
        <source>The repaired file was not found.</source>
        <translation>복구된 파일을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was already there; it is now &quot;%2&quot;.</source>
        <translation>&quot;%1&quot;이(가) 이미 있었습니다. 이제 이름은 &quot;%2&quot;입니다.</translation>
    </message>
    <message>
        <source>The sample video could not help: its format is %1, that of the damaged video %2.</source>
        <translation>샘플 비디오가 도움이 되지 않았습니다. 형식이 %1이지만 손상된 비디오는 %2입니다.</translation>
    </message>
    <message>
        <source>The sample video could not help: its pictures are coded as %1, those of the damaged video as %2.</source>
        <translation>샘플 비디오가 도움이 되지 않았습니다. 영상 코덱이 %1이지만 손상된 비디오는 %2입니다.</translation>
    </message>
    <message>
        <source>The sample video could not help: its pictures are %1, those of the damaged video %2.</source>
        <translation>샘플 비디오가 도움이 되지 않았습니다. 화면 크기가 %1이지만 손상된 비디오는 %2입니다.</translation>
    </message>
    <message>
        <source>The sample video could not help: its sound is %1, that of the damaged video %2.</source>
        <translation>샘플 비디오가 도움이 되지 않았습니다. 소리가 %1이지만 손상된 비디오는 %2입니다.</translation>
    </message>
    <message>
        <source>The sample video could not help: it cannot be read, or it is damaged itself.</source>
        <translation>샘플 비디오가 도움이 되지 않았습니다. 읽을 수 없거나 샘플 자체가 손상되었습니다.</translation>
    </message>
    <message>
        <source>Even with the sample video no playable video could be made of this file.</source>
        <translation>샘플 비디오를 사용해도 이 파일에서 재생 가능한 비디오를 만들 수 없었습니다.</translation>
    </message>
    <message>
        <source>Choose a sample video that plays without fault, shot with the same device and the same settings.</source>
        <translation>같은 기기와 같은 설정으로 촬영되었고 문제없이 재생되는 샘플 비디오를 선택하십시오.</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>모노</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>스테레오</translation>
    </message>
    <message>
        <source>no sound</source>
        <translation>없음</translation>
    </message>
</context>
<context>
    <name>repairFinishDialog</name>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source> Repair process completed.</source>
        <translation> 복구 작업이 완료되었습니다.</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>복구된 파일을 저장했습니다.</translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>이 비디오는 심하게 손상되었습니다. 저장하기 전에 고급 복구를 실행하십시오.</translation>
    </message>
</context>
</TS>
