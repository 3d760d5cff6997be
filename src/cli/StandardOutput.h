// The machine output, written to standard output at the end as one piece.
#pragma once

#include <string_view>
#include <system_error>

namespace tembrel::cli {

// Writes all of `bytes` to standard output; the error of the write that
// failed, such as a closed pipe while SIGPIPE is ignored, or a full disk.
std::error_code WriteStandardOutput(std::string_view bytes);

}  // namespace tembrel::cli
