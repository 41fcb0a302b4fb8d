// FLV repair.
#include "engine/ThreadVideoRepair.h"

// Not built yet: every file is reported as failed.
void ThreadVideoRepair::RepairFlv(QString)
{
    ReportWriteStatus(false);
}
