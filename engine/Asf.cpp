// ASF/WMV repair.
#include "engine/ThreadVideoRepair.h"

// Not built yet: no header is ever accepted, so the loop reports failure.
void ThreadVideoRepair::AnalyseAsfHeader() {}
void ThreadVideoRepair::WriteAsf(QString) {}
