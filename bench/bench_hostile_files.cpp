// What loading a hostile preset file costs, beside a real-sized category:
// the time, and the peak heap as a multiple of the file's size. A file of
// 10 MB that holds only line breaks and one of 100,000 presets must load
// in seconds and in a small multiple of their size.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <new>
#include <string>

#include "StressLibrary.h"
#include "core/files/AppFiles.h"
#include "core/files/FileAccess.h"
#include "core/presets/PresetFiles.h"
#include "core/presets/PresetTable.h"
#include "core/profile/BlockCatalogue.h"

using namespace tembrel;
using namespace tembrel::bench;

// ---- Heap accounting: every operator new of the process is counted. ----
namespace {
std::atomic<long long> heapNow{0};
// Highest value of heapNow since the benchmark last reset it at the start of a round.
std::atomic<long long> heapPeak{0};

void* Allocate(std::size_t size) {
    // malloc may return null for size 0, which would be mistaken for exhausted memory, so at least
    // one byte is requested.
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    // Counts the block's usable size, not the size asked for, because Release gets only the
    // pointer and must subtract the same amount. The atomic += yields the total just after this
    // addition.
    const long long now = heapNow += static_cast<long long>(malloc_usable_size(block));
    long long peak = heapPeak.load();
    // A failed exchange reloads peak with the stored value, so the loop ends once this total is
    // recorded or another thread has recorded one at least as high.
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void Release(void* block) {
    if (!block) return;
    // The size has to be read before free, while the block is still valid.
    heapNow -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
// The size passed in is ignored: Release subtracts the usable size, as Allocate added it.
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }

namespace {

// The values index CaseNames and travel through the benchmark's Arg as integers, so both lists
// must keep the same order.
enum HostileCase { LineFeedsOnly, CrLfOnly, CarriageReturnsOnly, HundredThousandPresets, RealCategory };
constexpr std::size_t TenMegabytes = 10'000'000;
constexpr BlockKind Kind = BlockKind::DRC;

std::string PresetsFile(int count) {
    std::string file;
    for (int number = 1; number <= count; ++number) {
        char id[16];
        std::snprintf(id, sizeof id, "%08d", number);
        // Caption "Пресет", note "Описание" in Windows-1251.
        file.append("[").append(id).append("]\r\nCaption=\xCF\xF0\xE5\xF1\xE5\xF2 ").append(id);
        file.append("\r\nNote=\xCE\xEF\xE8\xF1\xE0\xED\xE8\xE5\r\nData=").append(StressPresetData(Kind, number));
        file.append("\r\n");
    }
    return file;
}

std::string HostileFile(HostileCase which) {
    switch (which) {
        case LineFeedsOnly: return std::string(TenMegabytes, '\n');
        case CrLfOnly: {
            std::string file;
            // 5,000,000 pairs of two bytes give the same 10,000,000 bytes as the single-character
            // cases.
            for (std::size_t i = 0; i < TenMegabytes / 2; ++i) file += "\r\n";
            return file;
        }
        case CarriageReturnsOnly: return std::string(TenMegabytes, '\r');
        case HundredThousandPresets: return PresetsFile(100'000);
        case RealCategory: return PresetsFile(StressPresetsPerCategory);
    }
    return {};
}

const char* const CaseNames[] = {"10 MB of LF", "10 MB of CRLF", "10 MB of CR", "100,000 presets",
                                 "1,820 presets (real size)"};

void BM_LoadHostileCategory(benchmark::State& state) {
    const auto which = static_cast<HostileCase>(state.range(0));
    char pattern[] = "/tmp/tembrel-hostile-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name from here on and
    // remove_all can use it below.
    if (!mkdtemp(pattern)) std::abort();
    const std::string appDir = std::string(pattern) + "/";
    CreateFolders(PresetFolderPath(appDir), PresetFilePath(appDir, Kind));
    long long fileBytes = 0;
    {
        // The scope frees the generated text before the rounds start; only its size is kept.
        const std::string file = HostileFile(which);
        fileBytes = static_cast<long long>(file.size());
        ReplaceFileContents(PresetFilePath(appDir, Kind), file);
    }
    long long peakAbove = 0;
    std::size_t presets = 0;
    for (auto _ : state) {
        const long long before = heapNow.load();
        // Lowering the peak to the current level makes each round measure its own growth. If 3 MB
        // are in use before and the peak reaches 28 MB, the round counts 25 MB. The table is made
        // after this point, so its construction counts too, and it is destroyed before the next
        // round takes its baseline.
        heapPeak = before;
        PresetTable table(appDir);
        table.LoadPresetCategory(Kind);
        presets = table[Kind].Presets.size();
        peakAbove = std::max(peakAbove, heapPeak.load() - before);
    }
    std::filesystem::remove_all(pattern);
    state.SetLabel(CaseNames[which]);
    state.counters["file_MB"] = static_cast<double>(fileBytes) / 1e6;
    state.counters["presets"] = static_cast<double>(presets);
    state.counters["peak_heap_MB"] = static_cast<double>(peakAbove) / 1e6;
    // A peak of 25 MB above the baseline for a 10 MB file gives 2.5.
    state.counters["peak_heap_per_file_byte"] = static_cast<double>(peakAbove) / static_cast<double>(fileBytes);
}

// The real-sized category is registered first as the yardstick for the others. The fixed iteration
// count replaces the library's own choice of how often to repeat, so each case loads its file
// three times.
BENCHMARK(BM_LoadHostileCategory)
    ->ArgName("case")
    ->Arg(RealCategory)
    ->Arg(LineFeedsOnly)
    ->Arg(CrLfOnly)
    ->Arg(CarriageReturnsOnly)
    ->Arg(HundredThousandPresets)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
