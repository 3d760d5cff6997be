// The standard streams: the machine output, written at the end as one
// piece, and the way the streams carry text and bytes.
#pragma once

#include <string_view>
#include <system_error>

namespace tembrel::cli {

// Makes the standard streams carry bytes as they are and a console show
// UTF-8, as a POSIX system does by itself: on Windows, standard input and
// output take no CR before LF and the console's output code page is UTF-8
// until the program ends.
void PrepareStandardStreams();

// Writes all of `bytes` to standard output; the error of the write that
// failed, such as a closed pipe while SIGPIPE is ignored, or a full disk.
std::error_code WriteStandardOutput(std::string_view bytes);

}  // namespace tembrel::cli
