/*
 * Defines the shared flags, all starting false, and the shared path and lists, which start empty.
 */
#include "engine/EngineGlobals.h"

std::atomic<bool> AbortRequested{false};
std::atomic<bool> RepairRunning{false};
std::atomic<bool> ReferenceMode{false};
std::atomic<bool> RepairSucceeded{false};
std::atomic<bool> SaveAbortRequested{false};

SharedString ReferencePath;
SharedStringList RepairedOutputs;
SharedMoveList MovedAsideFiles;
