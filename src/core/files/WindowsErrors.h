// Windows errors told as errno, so that one handling and one phrase serve
// both systems (FileErrors.h).
#pragma once

#include <windows.h>

#include <system_error>

namespace tembrel {

// The errno of the Windows error, which it also sets.
int SetErrnoFromWindowsError(DWORD error = GetLastError());

// The last Windows error as an error code of errno.
inline std::error_code LastWindowsError() { return {SetErrnoFromWindowsError(), std::generic_category()}; }

}  // namespace tembrel
