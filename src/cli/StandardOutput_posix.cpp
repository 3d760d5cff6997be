/*
 * Hands the bytes to write in a loop, since one call may take only part of them, and returns the
 * first real error.
 */
#include <unistd.h>

#include <cerrno>

#include "StandardOutput.h"
#include "core/files/FileErrors.h"

namespace tembrel::cli {

std::error_code WriteStandardOutput(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return LastSystemError();
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

}  // namespace tembrel::cli
