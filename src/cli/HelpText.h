// The help of tembrel-cli, as --help prints it: usage lines, then the notes.
// Every line fits in 80 columns.
#pragma once

#include <string>

namespace tembrel::cli {

// The help of every command, or of the one named.
std::string HelpText(const std::string& command = {});

}  // namespace tembrel::cli
