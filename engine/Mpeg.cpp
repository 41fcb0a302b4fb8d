// MPEG program stream repair.
#include "engine/ThreadVideoRepair.h"

// Not built yet: every file is reported as failed.
void ThreadVideoRepair::RepairMpeg(QString)
{
    ReportAviStatus(false);
}
