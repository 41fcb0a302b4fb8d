#pragma once
// A folder only this user can reach, for files that are later trusted (the
// downloaded installer): another local user must not be able to plant or swap
// them between the download and their use.
#include <QString>

namespace platform {

enum class PrivateFolderState {
    Ready,
    CannotCreate,
    SymbolicLink,
    NotAFolder,
    OtherOwner,
    NotPrivate, // permissions other than 0700
};

// Makes the folder (its parents as needed; the folder itself with mode 0700)
// and checks the folder that is there now: a real folder, not a symbolic
// link, owned by this user, mode 0700. A folder that fails is left alone.
PrivateFolderState EnsurePrivateFolder(const QString& path);

} // namespace platform
