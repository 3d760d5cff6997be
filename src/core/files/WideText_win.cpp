/*
 * Converts between the program's UTF-8 and the UTF-16 of the Windows calls. WidePath and
 * InternalPath add the change of separator to the plain conversions, and EnvironmentPath passes
 * its value through InternalPath.
 */
#include <windows.h>

#include <algorithm>

#include "core/files/WideText.h"

namespace tembrel {

std::wstring WideText(std::string_view utf8) {
    // The API takes a length of 0 as an error, so empty text is answered without it.
    if (utf8.empty()) return std::wstring();
    // The first call only measures. As the length is given explicitly, no terminating null is
    // counted and the result holds just the text.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string Utf8Text(std::wstring_view wide) {
    if (wide.empty()) return std::string();
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr,
                          nullptr);
    return utf8;
}

std::wstring WidePath(std::string_view path) {
    std::wstring wide = WideText(path);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}

std::string InternalPath(std::wstring_view native) {
    std::string path = Utf8Text(native);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string EnvironmentPath(const wchar_t* name) {
    std::wstring value(256, L'\0');
    for (;;) {
        const DWORD length = ::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) return std::string();
        // On success the length leaves out the null, otherwise it includes it: for 300 characters
        // the first call returns 301, the buffer grows to 301, and the second call returns 300,
        // which now fits.
        if (length < value.size()) {
            value.resize(length);
            return InternalPath(value);
        }
        value.resize(length);  // the room it needs, its terminating null counted
    }
}

}  // namespace tembrel
