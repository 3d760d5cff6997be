// The program's command line in UTF-8, its name first, and its standard
// streams carrying bytes, on every system.
#pragma once

#include <string>
#include <vector>

namespace tembrel {

// `argc` and `argv` as main() got them. On Windows, where they are in the
// system's legacy code page, the command line is read again from the system
// in UTF-16; elsewhere they are the bytes the program was given.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Makes the standard streams carry bytes as they are and a console show
// UTF-8, as a POSIX system does by itself: on Windows, standard input, output
// and error take no CR before LF and the console's output code page is UTF-8
// until the program ends.
void PrepareStandardStreams();

}  // namespace tembrel
