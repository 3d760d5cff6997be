// The few pieces of JSON the command line prints.
#pragma once

#include <string>
#include <string_view>

namespace tembrel::cli {

// A JSON string literal, quotes included. Bytes that are no valid UTF-8
// become U+FFFD, so the output always parses.
std::string JsonString(std::string_view text);

}  // namespace tembrel::cli
