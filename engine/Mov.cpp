// QuickTime/MP4 family (mov, mp4, m4v, f4v, 3gp, 3g2): the entry that runs
// the header search, the scanner the file's tracks call for, and the rebuild.
// The steps live beside it: MovHeader.cpp (header search and analysis),
// MovOwnTables.cpp (the file's own sample tables), MovScan.cpp (AAC frames,
// the default, 3GP and AVC/AAC scanners), MovScanPcm.cpp (the PCM and JPEG
// scanners) and MovWriter.cpp (the rebuild and the movie header writer).
#include "engine/ThreadVideoRepair.h"

bool ThreadVideoRepair::RepairMov()
{
    if (!InputStream.isOpen()) {
        // The damaged file itself cannot be read.
    } else if (FileReferenceMode) {
        if (OpenSample(FileSamplePath))
            SearchReferenceMoov();
    } else {
        SearchMoov();
    }
    if (!RepairSucceeded)
        return false;
    if (!FileName.isEmpty() && !AbortRequested) {
        FlushProgress();
        emit FileNamelabel(FileName);
    }
    if (Is3gpInput)
        ScanSamples3gp();
    if (JpegVideo && !Is3gpInput)
        ScanSamplesJpeg();
    if (PcmSound && !JpegVideo && !Is3gpInput)
        ScanSamplesPcm();
    if (!PcmSound && !JpegVideo && !Is3gpInput)
        ScanSamplesDefault();
    CloseLog();
    if (AbortRequested)
        return false;
    RebuildMov(LogPath);
    return RepairSucceeded;
}
