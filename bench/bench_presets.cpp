// Timings of preset store calls that no benchmark of the program's own paths
// covers yet, on a full stress library (13 x 1,820 presets): deleting a
// preset from the largest category file, and choosing the next free Id. The
// load, the block matching and the save are timed as the program does them:
// bench/time_to_ready.sh, bench/loader_instructions.sh, bench/preset_save.sh.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "StressLibrary.h"
#include "core/files/FileAccess.h"
#include "core/presets/PresetFiles.h"
#include "core/presets/PresetTable.h"
#include "core/profile/BlockCatalogue.h"

using namespace tembrel;
using namespace tembrel::bench;

namespace {

// The largest category file: 516 + 134 bytes per preset.
constexpr BlockKind LargeKind = BlockKind::AC_RX_16;
constexpr int MiddlePreset = StressPresetsPerCategory / 2;

// One stress library for the whole run, removed at exit.
class StressFolder {
public:
    StressFolder() {
        char pattern[] = "/tmp/tembrel-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) std::abort();
        appDir_ = std::string(made) + "/";
        WriteStressLibrary(appDir_);
        original_ = *ReadFileIfExists(PresetFilePath(appDir_, LargeKind));
    }
    ~StressFolder() { std::filesystem::remove_all(appDir_); }

    const std::string& AppDir() const { return appDir_; }
    std::string LargeFile() const { return PresetFilePath(appDir_, LargeKind); }
    // Puts the large category file back as generated.
    void RestoreLargeFile() const { ReplaceFileContents(LargeFile(), original_); }
    long long LargeFileBytes() const { return static_cast<long long>(original_.size()); }

private:
    std::string appDir_;
    std::string original_;
};

const StressFolder& Folder() {
    static const StressFolder folder;
    return folder;
}

void BM_DeletePresetFromFullFile(benchmark::State& state) {
    const StressFolder& folder = Folder();
    PresetTable table(folder.AppDir());
    table.LoadPresetCategory(LargeKind);
    for (auto _ : state) {
        // The file and memory as they were, so that each round deletes.
        state.PauseTiming();
        folder.RestoreLargeFile();
        table.LoadPresetCategory(LargeKind);
        state.ResumeTiming();
        table.DeletePreset(LargeKind, MiddlePreset);
    }
    state.SetBytesProcessed(state.iterations() * folder.LargeFileBytes());
    folder.RestoreLargeFile();
}
BENCHMARK(BM_DeletePresetFromFullFile)->Unit(benchmark::kMillisecond);

void BM_NextFreePresetId(benchmark::State& state) {
    PresetTable table(Folder().AppDir());
    table.LoadPresetCategory(LargeKind);
    for (auto _ : state) benchmark::DoNotOptimize(table.NextFreePresetId(LargeKind));
}
BENCHMARK(BM_NextFreePresetId)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
