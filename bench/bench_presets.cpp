// Timings of the preset store on a full stress library (13 x 1,820 presets).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "StressLibrary.h"
#include "core/files/AppFiles.h"
#include "core/files/FileAccess.h"
#include "core/presets/BlockParts.h"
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
        totalBytes_ = WriteStressLibrary(appDir_);
        original_ = *ReadFileIfExists(PresetFilePath(appDir_, LargeKind));
    }
    ~StressFolder() { std::filesystem::remove_all(appDir_); }

    const std::string& AppDir() const { return appDir_; }
    long long TotalBytes() const { return totalBytes_; }
    std::string LargeFile() const { return PresetFilePath(appDir_, LargeKind); }
    // Puts the large category file back as generated.
    void RestoreLargeFile() const { ReplaceFileContents(LargeFile(), original_); }
    long long LargeFileBytes() const { return static_cast<long long>(original_.size()); }

private:
    std::string appDir_;
    long long totalBytes_ = 0;
    std::string original_;
};

const StressFolder& Folder() {
    static const StressFolder folder;
    return folder;
}

// An image whose every block equals the preset in the middle of its category.
ProfileImage ImageOfMiddlePresets(const PresetTable& table) {
    ProfileImage image{};
    for (BlockKind kind : AllBlockKinds) {
        ApplyPreset(image, kind, table[kind].Profiles, MiddlePreset);
    }
    return image;
}

void BM_LoadAllPresets(benchmark::State& state) {
    const StressFolder& folder = Folder();
    for (auto _ : state) {
        PresetTable table(folder.AppDir());
        table.LoadAllPresets();
        benchmark::DoNotOptimize(table[LargeKind].Profiles.size());
    }
    state.SetBytesProcessed(state.iterations() * folder.TotalBytes());
}
BENCHMARK(BM_LoadAllPresets)->Unit(benchmark::kMillisecond);

// What opening a profile costs the block selectors: the thirteen lookups of
// the first preset equal to a block. Every block equals the preset in the
// middle of its category. Cold: right after all presets were loaded (the
// load itself is not timed, and a fixed count of rounds keeps the run
// short); warm: at the next profile open.
void BM_MatchThirteenBlocks(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    PresetTable table(Folder().AppDir());
    table.LoadAllPresets();
    const ProfileImage image = ImageOfMiddlePresets(table);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            table.LoadAllPresets();
            state.ResumeTiming();
        }
        for (BlockKind kind : AllBlockKinds)
            benchmark::DoNotOptimize(table.FindMatchingPreset(kind, EncodeBlock(image, kind)));
    }
}

BENCHMARK(BM_MatchThirteenBlocks)->ArgName("cold")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchThirteenBlocks)->ArgName("cold")->Arg(1)->Iterations(30)->Unit(benchmark::kMicrosecond);

// Saving one preset into the full file: read, change one section, replace
// the file (written, flushed to disk, renamed).
void BM_SavePresetIntoFullFile(benchmark::State& state) {
    const StressFolder& folder = Folder();
    PresetTable table(folder.AppDir());
    table.LoadPresetCategory(LargeKind);
    const std::string id = table[LargeKind].Profiles.Id(MiddlePreset);
    int round = 0;
    for (auto _ : state) table.SetPresetText(LargeKind, id, "Caption " + std::to_string(round++ % 2), "");
    state.SetBytesProcessed(state.iterations() * folder.LargeFileBytes());
    folder.RestoreLargeFile();
}
BENCHMARK(BM_SavePresetIntoFullFile)->Unit(benchmark::kMillisecond);

// For comparison: rewriting that file once, the same way, with nothing read.
void BM_RewriteFullFileOnce(benchmark::State& state) {
    const StressFolder& folder = Folder();
    const std::string bytes = *ReadFileIfExists(folder.LargeFile());
    for (auto _ : state) ReplaceFileContents(folder.LargeFile(), bytes);
    state.SetBytesProcessed(state.iterations() * folder.LargeFileBytes());
}
BENCHMARK(BM_RewriteFullFileOnce)->Unit(benchmark::kMillisecond);

// The two above in pairs: each round saves a preset and then rewrites the
// file once, so that the disk's changing speed falls on both alike. The
// counters give each side's mean and the ratio of their totals.
// other_writer:1 rewrites the file as generated, so that every save meets a
// file that another program has changed since (memory is read again);
// other_writer:0 rewrites the bytes that the save has just written, as when
// nobody else writes the file (reading them back is not timed).
void BM_SaveAgainstRewrite(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const bool otherWriter = state.range(0) != 0;
    const StressFolder& folder = Folder();
    PresetTable table(folder.AppDir());
    table.LoadPresetCategory(LargeKind);
    const std::string id = table[LargeKind].Profiles.Id(MiddlePreset);
    std::string bytes = *ReadFileIfExists(folder.LargeFile());
    Clock::duration saving{}, rewriting{};
    int round = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        table.SetPresetText(LargeKind, id, "Caption " + std::to_string(round++ % 2), "");
        saving += Clock::now() - start;
        if (!otherWriter) bytes = *ReadFileIfExists(folder.LargeFile());
        const Clock::time_point saved = Clock::now();
        ReplaceFileContents(folder.LargeFile(), bytes);
        rewriting += Clock::now() - saved;
    }
    const auto ms = [&](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations());
    };
    state.counters["save_ms"] = ms(saving);
    state.counters["rewrite_ms"] = ms(rewriting);
    state.counters["ratio"] = ms(saving) / ms(rewriting);
    folder.RestoreLargeFile();
}
BENCHMARK(BM_SaveAgainstRewrite)->ArgName("other_writer")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_DeletePresetFromFullFile(benchmark::State& state) {
    const StressFolder& folder = Folder();
    PresetTable table(folder.AppDir());
    table.LoadPresetCategory(LargeKind);
    const std::string id = table[LargeKind].Profiles.Id(MiddlePreset);
    for (auto _ : state) {
        state.PauseTiming();
        folder.RestoreLargeFile();
        state.ResumeTiming();
        table.DeletePreset(LargeKind, id);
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
