#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "StandardOutput.h"
#include "core/files/FileErrors.h"
#include "core/files/WindowsErrors.h"

namespace tembrel::cli {

namespace {

UINT ConsoleCodePage = 0;

void RestoreConsoleCodePage() { ::SetConsoleOutputCP(ConsoleCodePage); }

}  // namespace

void PrepareStandardStreams() {
    // The same bytes as on any system: no CR is put before a line's end.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    ::_setmode(::_fileno(stdin), _O_BINARY);
    // The console's code page outlives the program: it is given back at the end.
    ConsoleCodePage = ::GetConsoleOutputCP();
    if (ConsoleCodePage != 0 && ConsoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        std::atexit(RestoreConsoleCodePage);
}

std::error_code WriteStandardOutput(std::string_view bytes) {
    const HANDLE output = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stdout)));
    if (output == INVALID_HANDLE_VALUE) return {EBADF, std::generic_category()};
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), INT_MAX));
        if (!::WriteFile(output, bytes.data(), size, &written, nullptr)) return LastWindowsError();
        bytes.remove_prefix(written);
    }
    return {};
}

}  // namespace tembrel::cli
