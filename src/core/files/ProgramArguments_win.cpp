/*
 * Rebuilds the arguments from the system's UTF-16 command line and switches the standard streams
 * to binary and the console to UTF-8.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include "core/files/ProgramArguments.h"
#include "core/files/WideText.h"

#include <cstdio>
#include <cstdlib>

namespace tembrel {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // If the system cannot split the line, the arguments from main() serve as they are.
    if (!wide) return {argv, argv + argc};
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8Text(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

namespace {

// Kept at namespace scope because an atexit handler takes no arguments.
UINT ConsoleCodePage = 0;

void RestoreConsoleCodePage() { ::SetConsoleOutputCP(ConsoleCodePage); }

}  // namespace

void PrepareStandardStreams() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    ::_setmode(::_fileno(stdin), _O_BINARY);
    // The console's code page outlives the program: it is given back at the end.
    ConsoleCodePage = ::GetConsoleOutputCP();
    // Zero means the code page could not be read, so there would be nothing to restore.
    if (ConsoleCodePage != 0 && ConsoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        std::atexit(RestoreConsoleCodePage);
}

}  // namespace tembrel
