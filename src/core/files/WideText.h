// Windows only: the program's UTF-8 text and paths (with '/') and the
// UTF-16 of the Windows API, converted at the call of the API alone.
#pragma once

#include <string>
#include <string_view>

namespace tembrel {

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

// A path of the program's as the wide calls take it, with '\' between names.
std::wstring WidePath(std::string_view path);
// A path the system gave, in the program's form: UTF-8 with '/'.
std::string InternalPath(std::wstring_view native);

// The value of an environment variable as a path in the program's form;
// empty when unset.
std::string EnvironmentPath(const wchar_t* name);

}  // namespace tembrel
