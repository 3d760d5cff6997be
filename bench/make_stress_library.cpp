// Writes a stress preset library: make_stress_library <AppDir> [presets per category]
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "StressLibrary.h"
#include "core/files/AppFiles.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <AppDir> [presets per category, default %d]\n", argv[0],
                     tembrel::bench::StressPresetsPerCategory);
        return 2;
    }
    const int count = argc == 3 ? std::atoi(argv[2]) : tembrel::bench::StressPresetsPerCategory;
    try {
        const long long bytes = tembrel::bench::WriteStressLibrary(argv[1], count);
        std::printf("%d presets per category, %lld bytes in %s\n", count, bytes,
                    tembrel::PresetFolderPath(argv[1]).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
