// Writes a stress preset library into AppDir/Presets, and a profile whose
// blocks are presets of it:
//   make_stress_library AppDir [PRESETS_PER_CATEGORY | --bytes N] [--profile FILE]
// --bytes takes as many presets a category as make the library nearest to N
// bytes in all (1000000 gives a library of a typical size, about 1 MB).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "StressLibrary.h"
#include "core/files/AppFiles.h"

namespace {

bool ParseCount(const char* text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value > 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tembrel::bench;
    const char* appDir = nullptr;
    const char* profile = nullptr;
    long long count = StressPresetsPerCategory;
    long long bytes = 0;
    bool usage = argc < 2;
    for (int i = 1; i < argc && !usage; ++i) {
        if (std::strcmp(argv[i], "--bytes") == 0 && i + 1 < argc)
            usage = !ParseCount(argv[++i], bytes);
        else if (std::strcmp(argv[i], "--profile") == 0 && i + 1 < argc)
            profile = argv[++i];
        else if (!appDir && argv[i][0] != '-')
            appDir = argv[i];
        else
            usage = !ParseCount(argv[i], count) || count > 99999999;
    }
    if (usage || !appDir) {
        std::fprintf(stderr, "usage: %s AppDir [PRESETS_PER_CATEGORY (default %d) | --bytes N] [--profile FILE]\n",
                     argv[0], StressPresetsPerCategory);
        return 2;
    }
    try {
        const int presets = bytes > 0 ? StressPresetsForBytes(bytes) : static_cast<int>(count);
        const long long written = WriteStressLibrary(appDir, presets);
        std::printf("%d presets per category, %lld bytes in %s\n", presets, written,
                    tembrel::PresetFolderPath(appDir).c_str());
        if (profile) {
            WriteStressProfile(profile, presets);
            std::printf("profile %s: every block is preset %d of its category\n", profile, StressProfilePreset(presets));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
