// Narrowing where the process may write, with the kernel's Landlock: once
// restricted, the calling thread and every program it starts afterwards can
// create, change or remove files only beneath the allowed folders and in the
// allowed files. A restriction can only ever be narrowed, never lifted.
#pragma once

#include <string>
#include <vector>

namespace yura {

// Whether the kernel offers the restriction (Linux 5.13 and later, with
// Landlock enabled).
bool WriteLockAvailable();

// Restricts writes to the given native folders (with everything below them)
// and native files. Paths that do not exist are left out. False when the
// kernel refused or offers no restriction; nothing changed then.
bool LockWritesTo(const std::vector<std::string>& nativeFolders, const std::vector<std::string>& nativeFiles);

}  // namespace yura
