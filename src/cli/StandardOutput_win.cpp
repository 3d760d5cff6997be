/*
 * Sends the bytes through WriteFile to the handle behind stdout, bypassing the C stream, until
 * none are left or a write fails.
 */
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "StandardOutput.h"
#include "core/files/FileErrors.h"
#include "core/files/WindowsErrors.h"

namespace tembrel::cli {

std::error_code WriteStandardOutput(std::string_view bytes) {
    const HANDLE output = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stdout)));
    if (output == INVALID_HANDLE_VALUE) return {EBADF, std::generic_category()};
    while (!bytes.empty()) {
        DWORD written = 0;
        // WriteFile takes a 32-bit length, so a longer output goes in pieces of at most INT_MAX
        // bytes.
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), INT_MAX));
        if (!::WriteFile(output, bytes.data(), size, &written, nullptr)) return LastWindowsError();
        bytes.remove_prefix(written);
    }
    return {};
}

}  // namespace tembrel::cli
