// QuickTime/MP4 family (mov, mp4, m4v, f4v, 3gp, 3g2): movie header search and
// analysis, sample scanning into the working log, rebuild.
#include "engine/ThreadVideoRepair.h"

// Not built yet: no movie header is ever found, so the loop reports failure.
void ThreadVideoRepair::SearchMoov() {}
void ThreadVideoRepair::SearchReferenceMoov() {}
void ThreadVideoRepair::ScanSamples3gp() { Is3gpInput = false; }
void ThreadVideoRepair::ScanSamplesJpeg() {}
void ThreadVideoRepair::ScanSamplesPcm() {}
void ThreadVideoRepair::ScanSamplesDefault() {}
void ThreadVideoRepair::RebuildMov(QString) {}
