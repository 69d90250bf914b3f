// The file access guard: every command that writes, moves or deletes a file
// asks it first. The level (-security, or security.ini beside the script or the
// runtime) decides: low allows everything, mid asks for targets outside the
// script's folder, high refuses everything. security.ini itself is never
// changed.
#pragma once

#include <string_view>

#include "core/yurabase.h"

namespace yura {

// True when the operation is refused; the caller then leaves the file alone
// and raises nothing.
bool ConfirmFileAccess(TYuraBase& state, std::string_view target, std::string_view question);

// Determines the level from security.ini when -security did not set it.
void ReadSecurityLevel(TYuraBase& state);

// The level of the run from here on: never below the level of the script
// that started this one, passed on to every program this run starts, and at
// high with writes locked to the run's own places where the kernel can.
// Called at start and whenever the level changes.
void SettleSecurityLevel(TYuraBase& state);

// Whether level high may lock writes with the kernel in this process; the
// runtime program allows it, tests of pieces do not.
void AllowWriteLock(bool allowed);

// At level high without the write lock, starting programs and declaring
// foreign functions are refused: they could write where no file command
// asks.
bool ProgramsRefused(TYuraBase& state);

}  // namespace yura
