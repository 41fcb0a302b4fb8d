// AVI/DivX repair.
#include "engine/ThreadVideoRepair.h"

// Not built yet: every file is reported as failed.
void ThreadVideoRepair::RepairAvi(QString)
{
    ReportAviStatus(false);
}
