#pragma once
// Raw file handles: create-or-truncate, write at the current position, close.
// Used for the working log and for creating outputs empty before they are written.
#include <QString>
#include <cstddef>

namespace platform {

using FileHandle = int;
constexpr FileHandle InvalidFileHandle = -1;

// Creates the file, or empties an existing one; read/write, not shared with
// child processes. Returns InvalidFileHandle on failure.
FileHandle CreateAlways(const QString& path);

// Writes all bytes at the handle's current position. False on any failure
// (including an invalid handle).
bool WriteAll(FileHandle handle, const void* data, size_t length);

// Closes a valid handle; an invalid one is ignored.
void CloseFileHandle(FileHandle handle);

} // namespace platform
