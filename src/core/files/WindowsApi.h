// What the Windows sources of the file layer share: paths for the wide
// calls, and Windows errors told as errno.
#pragma once

#include <windows.h>

#include <string>

namespace tembrel {

// The UTF-8 path as the wide calls take it, with '\' between names.
std::wstring WidePath(const std::string& path);

// The UTF-8 text of a wide one.
std::string Utf8Of(const wchar_t* text, int length = -1);

// The errno of the Windows error (FileErrors.h), which it also sets.
int SetErrnoFromWindowsError(DWORD error = GetLastError());

}  // namespace tembrel
