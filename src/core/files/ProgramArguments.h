// The program's command line in UTF-8, its name first, on every system.
#pragma once

#include <string>
#include <vector>

namespace tembrel {

// `argc` and `argv` as main() got them. On Windows, where they are in the
// system's legacy code page, the command line is read again from the system
// in UTF-16; elsewhere they are the bytes the program was given.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace tembrel
