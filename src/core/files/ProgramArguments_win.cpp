#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include "core/files/ProgramArguments.h"
#include "core/files/WindowsApi.h"

namespace tembrel {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide) return {argv, argv + argc};
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8Of(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

}  // namespace tembrel
