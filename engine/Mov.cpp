// QuickTime/MP4 family (mov, mp4, m4v, f4v, 3gp, 3g2): the entry that runs
// the header search, the scanner the file's tracks call for, and the rebuild.
// The steps live beside it: MovHeader.cpp (header search and analysis),
// MovOwnTables.cpp (the file's own sample tables), MovScan.cpp (AAC frames,
// the default, 3GP and AVC/AAC scanners), MovScanPcm.cpp (the PCM and JPEG
// scanners) and MovWriter.cpp (the rebuild and the movie header writer).
#include "engine/ThreadVideoRepair.h"

bool ThreadVideoRepair::RepairMov()
{
    bool found = false;
    if (!InputStream.isOpen()) {
        // The damaged file itself cannot be read.
    } else if (FileReferenceMode) {
        found = OpenSample(FileSamplePath) && SearchReferenceMoov();
    } else {
        found = SearchMoov();
    }
    if (!found)
        return false;
    // The scanners analyse no movie header they meet later.
    Mov.headerFound = true;
    if (!FileName.isEmpty() && !AbortRequested) {
        FlushProgress();
        emit FileNamelabel(FileName);
    }
    // A phone file whose pictures the 3GP scanner found is not scanned again.
    const bool phone = Is3gpInput && ScanSamples3gp();
    if (JpegVideo && !phone)
        ScanSamplesJpeg();
    if (PcmSound && !JpegVideo && !phone)
        ScanSamplesPcm();
    if (!PcmSound && !JpegVideo && !phone)
        ScanSamplesDefault();
    CloseLog();
    if (AbortRequested)
        return false;
    return RebuildMov(LogPath);
}
