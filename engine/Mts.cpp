// MPEG-2 transport stream (192-byte packets) repair.
#include "engine/ThreadVideoRepair.h"

// Not built yet: RepairSucceeded stays clear, so the loop reports failure.
void ThreadVideoRepair::RepairMts() {}
