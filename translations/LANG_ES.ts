<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Product Information</source>
        <translation>Información del producto</translation>
    </message>
    <message>
        <source>System Information</source>
        <translation>Información del sistema</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>O. S.</source>
        <translation>S. O.</translation>
    </message>
    <message>
        <source>View User License</source>
        <translation>Ver licencia de usuario</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;Copyright © 2026 Merivon. Todos los derechos reservados.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600; color:#000000;&quot;&gt;Product Information&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600; color:#000000;&quot;&gt;Información del producto&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;Version&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;Versión&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600;&quot;&gt;System Information&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:10pt; font-weight:600;&quot;&gt;Información del sistema&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;O. S.&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt;&quot;&gt;S. O.&lt;/span&gt;&lt;span style=&quot; font-family:&apos;Segoe UI&apos;; font-size:9pt; font-weight:600;&quot;&gt; : &lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>AboutDlg</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Vantaclip</source>
        <translation>Vantaclip</translation>
    </message>
    <message>
        <source>The licence agreement could not be found.</source>
        <translation>No se encontró el contrato de licencia.</translation>
    </message>
</context>
<context>
    <name>AdvancedRepair</name>
    <message>
        <source>Advance Repair</source>
        <translation>Reparación avanzada</translation>
    </message>
    <message>
        <source>Use this option to repair severely damaged videos. </source>
        <translation>Use esta opción para reparar vídeos muy dañados. </translation>
    </message>
    <message>
        <source>Click &quot;Next&quot; to add a &apos;sample video&apos; of the same format, shot using the same device.</source>
        <translation>Haga clic en &quot;Siguiente&quot; para añadir un &apos;vídeo de muestra&apos; del mismo formato, grabado con el mismo dispositivo.</translation>
    </message>
    <message>
        <source>The sample and the damaged video remain unchanged during repair process.</source>
        <translation>El vídeo de muestra y el vídeo dañado no se modifican durante la reparación.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-weight:600;&quot;&gt;Advance Repair&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Use this option to repair severely damaged videos. &lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Click &amp;quot;Next&amp;quot; to add a &apos;sample video&apos; of the same format, shot using the same device.&lt;br/&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-size:9pt;&quot;&gt;The sample and the damaged video remain unchanged during repair process.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-weight:600;&quot;&gt;Reparación avanzada&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Use esta opción para reparar vídeos muy dañados. &lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;;&quot;&gt;Haga clic en &amp;quot;Siguiente&amp;quot; para añadir un &apos;vídeo de muestra&apos; del mismo formato, grabado con el mismo dispositivo.&lt;br/&gt;&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot; margin-top:0px; margin-bottom:8px;&quot;&gt;&lt;span style=&quot; font-family:&apos;Calibri Light,sans-serif&apos;; font-size:9pt;&quot;&gt;El vídeo de muestra y el vídeo dañado no se modifican durante la reparación.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>AdvancedRepairDlg</name>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparar</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>Reparación avanzada</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Checking For Update ...</source>
        <translation>Buscando actualizaciones...</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
</context>
<context>
    <name>CloseApplicationDlg</name>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>¿Seguro que desea salir?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted files before exiting?</source>
        <translation>¿Desea ejecutar la reparación avanzada de los archivos muy dañados antes de salir?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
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
        <translation>Salir</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>Salir </translation>
    </message>
</context>
<context>
    <name>CloseDlg</name>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>¿Seguro que desea salir?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>Salir </translation>
    </message>
</context>
<context>
    <name>ConfirmDlg</name>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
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
        <translation>Esta acción borrará los resultados de la reparación.
¿Desea volver a la pantalla anterior?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted video before leaving this page?</source>
        <translation>¿Desea ejecutar la reparación avanzada del vídeo muy dañado antes de salir de esta página?</translation>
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
        <translation>Actualización de software</translation>
    </message>
    <message>
        <source>Downloading Files</source>
        <translation>Descargando archivos</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Downloading under progress...</source>
        <translation>Descarga en curso...</translation>
    </message>
    <message>
        <source>Update successfully installed</source>
        <translation>Actualización instalada correctamente</translation>
    </message>
    <message>
        <source>Update of Vantaclip downloaded and installed successfully.</source>
        <translation>La actualización de Vantaclip se descargó e instaló correctamente.</translation>
    </message>
    <message>
        <source>Click on OK and restart Vantaclip to run updated Vantaclip.</source>
        <translation>Haga clic en Aceptar y reinicie Vantaclip para usar la versión actualizada.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>QCheckUpdate</name>
    <message>
        <source>Checking For Update ...</source>
        <translation>Buscando actualizaciones...</translation>
    </message>
    <message>
        <source>No update available</source>
        <translation>No hay actualizaciones disponibles</translation>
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
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>The version file cannot be read.</source>
        <translation>No se puede leer el archivo de versión.</translation>
    </message>
    <message>
        <source>The version file is not valid.</source>
        <translation>El archivo de versión no es válido.</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>La búsqueda de actualizaciones ha fallado.</translation>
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
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Actualización de software</translation>
    </message>
    <message>
        <source>Please wait process will take few </source>
        <translation>Espere, el proceso tardará unos </translation>
    </message>
    <message>
        <source>seconds or minutes </source>
        <translation>segundos o minutos </translation>
    </message>
    <message>
        <source>Failed: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>Time Elapsed: </source>
        <translation>Tiempo transcurrido: </translation>
    </message>
    <message>
        <source> sec </source>
        <translation> s </translation>
    </message>
    <message>
        <source> MB of  </source>
        <translation> MB de  </translation>
    </message>
    <message>
        <source> MB copied) </source>
        <translation> MB copiados) </translation>
    </message>
    <message>
        <source>Transfer Rate: </source>
        <translation>Velocidad de transferencia: </translation>
    </message>
    <message>
        <source> KB/sec </source>
        <translation> KB/s </translation>
    </message>
    <message>
        <source>Unable to save the file </source>
        <translation>No se puede guardar el archivo </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>No key to verify the installer is configured.</source>
        <translation>No hay ninguna clave configurada para verificar el instalador.</translation>
    </message>
    <message>
        <source>The key to verify the installer is not valid.</source>
        <translation>La clave para verificar el instalador no es válida.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature is missing or incomplete.</source>
        <translation>La firma del instalador falta o está incompleta.</translation>
    </message>
    <message>
        <source>The installer cannot be read.</source>
        <translation>No se puede leer el instalador.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature does not match; it was not started.</source>
        <translation>La firma del instalador no coincide; no se ha iniciado.</translation>
    </message>
    <message>
        <source>The installer could not be started.</source>
        <translation>No se ha podido iniciar el instalador.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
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
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>A new update </source>
        <translation>Una nueva actualización </translation>
    </message>
    <message>
        <source> is available. Click Update to proceed further.</source>
        <translation> está disponible. Haga clic en Actualizar para continuar.</translation>
    </message>
    <message>
        <source>A new major release is available, You need to pay to update to new version. To update to major release go to Visit Update Page.</source>
        <translation>Hay una nueva versión principal disponible. La actualización a la nueva versión es de pago. Para actualizar, visite la página de actualización.</translation>
    </message>
    <message>
        <source>Visit Update Page</source>
        <translation>Visitar la página de actualización</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>A repair or a save is running: the update waits until it has ended.</source>
        <translation>Hay una reparación o un guardado en curso: la actualización espera a que termine.</translation>
    </message>
</context>
<context>
    <name>RefDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Video file repaired successfully!</source>
        <translation>¡Archivo de vídeo reparado correctamente!</translation>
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
        <translation>Añadir un vídeo de muestra:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Add a sample video:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Añadir un vídeo de muestra:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Apply to all files of same format.</source>
        <translation>Aplicar a todos los archivos del mismo formato.</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparar</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Añadir archivo</translation>
    </message>
    <message>
        <source>The sample and the damaged video remain unchanged during repair process.</source>
        <translation>El vídeo de muestra y el vídeo dañado no se modifican durante la reparación.</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>Reparación avanzada</translation>
    </message>
    <message>
        <source>Choose a different, undamaged video as the sample.</source>
        <translation>Elija otro vídeo, sin daños, como vídeo de muestra.</translation>
    </message>
</context>
<context>
    <name>ReferenceRepairedDlg</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source>Video file repaired successfully!</source>
        <translation>¡Archivo de vídeo reparado correctamente!</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>Archivos reparados guardados correctamente.</translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>Este vídeo está muy dañado. Ejecute la reparación avanzada antes de guardarlo.</translation>
    </message>
    <message>
        <source> Repair process completed.</source>
        <translation> Proceso de reparación completado.</translation>
    </message>
</context>
<context>
    <name>SaveDlg</name>
    <message>
        <source>Save repaired file at source location.</source>
        <translation>Guardar el archivo reparado en la ubicación de origen.</translation>
    </message>
    <message>
        <source>Save file at custom location.</source>
        <translation>Guardar el archivo en una ubicación personalizada.</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>Guardar archivos reparados</translation>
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
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Seleccionar carpeta</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>Guardar archivos reparados</translation>
    </message>
    <message>
        <source>Save repaired file at source location.</source>
        <translation>Guardar el archivo reparado en la ubicación de origen.</translation>
    </message>
    <message>
        <source>Save file at custom location.</source>
        <translation>Guardar el archivo en una ubicación personalizada.</translation>
    </message>
</context>
<context>
    <name>ShowUpdateAvail</name>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Vantaclip</source>
        <translation>Vantaclip</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Actualización de software</translation>
    </message>
</context>
<context>
    <name>StopDialog</name>
    <message>
        <source>Do you want to stop the current process?</source>
        <translation>¿Desea detener el proceso actual?</translation>
    </message>
    <message>
        <source>You can&apos;t resume the process from this point. All the changes will be discarded. </source>
        <translation>No podrá reanudar el proceso desde este punto. Se descartarán todos los cambios. </translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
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
        <translation>¿Desea detener el proceso actual?</translation>
    </message>
    <message>
        <source>You can&apos;t resume the process from this point. All the changes will be discarded. </source>
        <translation>No podrá reanudar el proceso desde este punto. Se descartarán todos los cambios. </translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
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
        <translation>No hay ninguna dirección de actualización válida configurada.</translation>
    </message>
    <message>
        <source>The update address does not use https.</source>
        <translation>La dirección de actualización no usa https.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2</source>
        <translation>No se puede escribir el archivo %1: %2</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>El servidor no ha respondido a tiempo.</translation>
    </message>
    <message>
        <source>The server answered %1 %2.</source>
        <translation>El servidor ha respondido %1 %2.</translation>
    </message>
    <message>
        <source>The transfer was stopped.</source>
        <translation>La transferencia se ha detenido.</translation>
    </message>
    <message>
        <source>The file is larger than %1 bytes.</source>
        <translation>El archivo supera los %1 bytes.</translation>
    </message>
    <message>
        <source>The file cannot be saved: %1</source>
        <translation>No se puede guardar el archivo: %1</translation>
    </message>
    <message>
        <source>The server redirected to an address that does not use https.</source>
        <translation>El servidor ha redirigido a una dirección que no usa https.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate could not be verified: %1</source>
        <translation>No se ha podido verificar el certificado del servidor: %1</translation>
    </message>
    <message>
        <source>The transfer was cut short.</source>
        <translation>La transferencia se ha cortado antes de terminar.</translation>
    </message>
    <message>
        <source>The connection failed: %1</source>
        <translation>La conexión ha fallado: %1</translation>
    </message>
    <message>
        <source>The server gave no valid answer.</source>
        <translation>El servidor no ha dado una respuesta válida.</translation>
    </message>
    <message>
        <source>The update folder %1 cannot be created.</source>
        <translation>No se puede crear la carpeta de actualización %1.</translation>
    </message>
    <message>
        <source>The update folder %1 is a symbolic link.</source>
        <translation>La carpeta de actualización %1 es un enlace simbólico.</translation>
    </message>
    <message>
        <source>The update folder %1 is not a folder.</source>
        <translation>La carpeta de actualización %1 no es una carpeta.</translation>
    </message>
    <message>
        <source>The update folder %1 belongs to another user.</source>
        <translation>La carpeta de actualización %1 pertenece a otro usuario.</translation>
    </message>
    <message>
        <source>The update folder %1 can be reached by other users.</source>
        <translation>Otros usuarios pueden acceder a la carpeta de actualización %1.</translation>
    </message>
    <message>
        <source>The server answered %1.</source>
        <translation>El servidor ha respondido %1.</translation>
    </message>
    <message>
        <source>Too many redirects.</source>
        <translation>Demasiadas redirecciones.</translation>
    </message>
    <message>
        <source>The secure connection could not be set up.</source>
        <translation>No se ha podido establecer la conexión segura.</translation>
    </message>
    <message>
        <source>The transfer did not finish in time.</source>
        <translation>La transferencia no ha terminado a tiempo.</translation>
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
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Click here</source>
        <translation>Haga clic aquí</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;List of video files&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Lista de archivos de vídeo&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Overall Progress</source>
        <translation>Progreso general</translation>
    </message>
    <message>
        <source>What is a reference file?</source>
        <translation>¿Qué es un archivo de referencia?</translation>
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
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparar</translation>
    </message>
    <message>
        <source>Save Repaired Files</source>
        <translation>Guardar archivos reparados</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Idiomas</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Alemán</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Francés</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chino</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japonés</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Coreano</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Añadir archivo</translation>
    </message>
    <message>
        <source>Files already added to list will be skipped.</source>
        <translation>Se omitirán los archivos que ya están en la lista.</translation>
    </message>
    <message>
        <source> File Name</source>
        <translation> Nombre de archivo</translation>
    </message>
    <message>
        <source> Path</source>
        <translation> Ruta</translation>
    </message>
    <message>
        <source>  Path</source>
        <translation>  Ruta</translation>
    </message>
    <message>
        <source> Size (MB)</source>
        <translation> Tamaño (MB)</translation>
    </message>
    <message>
        <source> Modified Date</source>
        <translation> Fecha de modificación</translation>
    </message>
    <message>
        <source> Created Date</source>
        <translation> Fecha de creación</translation>
    </message>
    <message>
        <source> Status</source>
        <translation> Estado</translation>
    </message>
    <message>
        <source> Action</source>
        <translation> Acción</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>En cola</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Procesando</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>Awaiting Action</source>
        <translation>Esperando acción</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Advance Repair</source>
        <translation>Reparación avanzada</translation>
    </message>
    <message>
        <source>Repairing </source>
        <translation>Reparando </translation>
    </message>
    <message>
        <source>Repairing selected videos</source>
        <translation>Reparando los vídeos seleccionados</translation>
    </message>
    <message>
        <source>This may take a while, depending on the number of videos and their file size. Please wait while the process is completed.</source>
        <translation>Esto puede tardar un poco, según el número de vídeos y su tamaño. Espere mientras se completa el proceso.</translation>
    </message>
    <message>
        <source>Repair Process Completed</source>
        <translation>Proceso de reparación completado</translation>
    </message>
    <message>
        <source>Click on the &apos;Save Repaired Files&apos; to save all your repaired videos. Click the &apos;Preview&apos; under Action column to preview repaired videos. </source>
        <translation>Haga clic en &apos;Guardar archivos reparados&apos; para guardar todos los vídeos reparados. Haga clic en &apos;Vista previa&apos; en la columna Acción para ver los vídeos reparados. </translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>Este vídeo está muy dañado. Ejecute la reparación avanzada antes de guardarlo.</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>Archivos reparados guardados correctamente.</translation>
    </message>
    <message>
        <source>Wait while repaired files are being saved.</source>
        <translation>Espere mientras se guardan los archivos reparados.</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted video before leaving this page?</source>
        <translation>¿Desea ejecutar la reparación avanzada del vídeo muy dañado antes de salir de esta página?</translation>
    </message>
    <message>
        <source>This action will clear repair results.
Do you want to go back to previous screen?</source>
        <translation>Esta acción borrará los resultados de la reparación.
¿Desea volver a la pantalla anterior?</translation>
    </message>
    <message>
        <source>Do you want to run advance repair on the severely corrupted files before exiting?</source>
        <translation>¿Desea ejecutar la reparación avanzada de los archivos muy dañados antes de salir?</translation>
    </message>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>¿Seguro que desea salir?</translation>
    </message>
    <message>
        <source>Apply to all files of same format.</source>
        <translation>Aplicar a todos los archivos del mismo formato.</translation>
    </message>
    <message>
        <source> Repair process completed.</source>
        <translation> Proceso de reparación completado.</translation>
    </message>
    <message>
        <source>Video file repaired successfully!</source>
        <translation>¡Archivo de vídeo reparado correctamente!</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Exit </source>
        <translation>Salir </translation>
    </message>
    <message>
        <source>These files were not saved: a file of the same name is in the folder, or the folder cannot be written.</source>
        <translation>Estos archivos no se guardaron: ya hay un archivo con el mismo nombre en la carpeta o no se puede escribir en la carpeta.</translation>
    </message>
    <message>
        <source>Select the repaired files to save.</source>
        <translation>Seleccione los archivos reparados que desea guardar.</translation>
    </message>
    <message>
        <source>Online help is not available.</source>
        <translation>La ayuda en línea no está disponible.</translation>
        <source>The folder beside this video cannot be written, so no repaired copy can be made there. Copy the video to a writable place first and repair it from there.</source>
        <translation>No se puede escribir en la carpeta situada junto a este vídeo, por lo que no se puede crear allí una copia reparada. Copie primero el vídeo en una ubicación con permiso de escritura y repárelo desde allí.</translation>
    </message>
    <message>
        <source>No damaged video in the list has the format of the sample.</source>
        <translation>Ningún vídeo dañado de la lista tiene el formato del vídeo de muestra.</translation>
    </message>
    <message>
        <source>The preview player could not be started.</source>
        <translation>No se pudo iniciar el reproductor de vista previa.</translation>
    </message>
    <message>
        <source>The repaired file was not found.</source>
        <translation>No se encontró el archivo reparado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was already there; it is now &quot;%2&quot;.</source>
        <translation>&quot;%1&quot; ya existía; ahora se llama &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The sample video could not help: its format is %1, that of the damaged video %2.</source>
        <translation>El vídeo de muestra no pudo ayudar: su formato es %1, el del vídeo dañado %2.</translation>
    </message>
    <message>
        <source>The sample video could not help: its pictures are coded as %1, those of the damaged video as %2.</source>
        <translation>El vídeo de muestra no pudo ayudar: sus imágenes están codificadas en %1, las del vídeo dañado en %2.</translation>
    </message>
    <message>
        <source>The sample video could not help: its pictures are %1, those of the damaged video %2.</source>
        <translation>El vídeo de muestra no pudo ayudar: sus imágenes son de %1, las del vídeo dañado de %2.</translation>
    </message>
    <message>
        <source>The sample video could not help: its sound is %1, that of the damaged video %2.</source>
        <translation>El vídeo de muestra no pudo ayudar: su sonido es %1, el del vídeo dañado %2.</translation>
    </message>
    <message>
        <source>The sample video could not help: it cannot be read, or it is damaged itself.</source>
        <translation>El vídeo de muestra no pudo ayudar: no se puede leer o está dañado también.</translation>
    </message>
    <message>
        <source>Even with the sample video no playable video could be made of this file.</source>
        <translation>Ni siquiera con el vídeo de muestra se pudo obtener de este archivo un vídeo reproducible.</translation>
    </message>
    <message>
        <source>Choose a sample video that plays without fault, shot with the same device and the same settings.</source>
        <translation>Elija un vídeo de muestra que se reproduzca sin fallos, grabado con el mismo dispositivo y los mismos ajustes.</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>estéreo</translation>
    </message>
    <message>
        <source>no sound</source>
        <translation>inexistente</translation>
    </message>
</context>
<context>
    <name>repairFinishDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Vantaclip </source>
        <translation>Vantaclip </translation>
    </message>
    <message>
        <source> Repair process completed.</source>
        <translation> Proceso de reparación completado.</translation>
    </message>
    <message>
        <source>Repaired files saved successfully.</source>
        <translation>Archivos reparados guardados correctamente.</translation>
    </message>
    <message>
        <source>This video is severely damaged. Run advance repair option to repair it before saving.</source>
        <translation>Este vídeo está muy dañado. Ejecute la reparación avanzada antes de guardarlo.</translation>
    </message>
</context>
</TS>
