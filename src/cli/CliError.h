// A command that cannot be carried out: its message, a whole Russian
// sentence for standard error. The tool then exits with status 2.
#pragma once

#include <stdexcept>
#include <string>

namespace tembrel::cli {

class CliError : public std::runtime_error {
public:
    explicit CliError(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr int ExitError = 2;

}  // namespace tembrel::cli
