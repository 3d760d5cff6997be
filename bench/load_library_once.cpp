// One load of a preset library, and its floor, for instruction counts under
// callgrind (bench/loader_instructions.sh) and the memory the loaded library
// holds:
//   load_library_once floor FILE...   each file read with one read() into a
//                                     buffer, then memchr to each line break
//   load_library_once load FOLDER     the categories of FOLDER loaded into a
//                                     preset table; prints how much the
//                                     process's resident memory grew
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/presets/PresetTable.h"

namespace {

__attribute__((noinline)) std::size_t ReadAndFindLineBreaks(const char* path) {
    const int fd = open(path, O_RDONLY);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) return 0;
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    const ssize_t count = read(fd, bytes.data(), bytes.size());
    close(fd);
    std::size_t lines = 0;
    const char* at = bytes.data();
    const char* end = at + (count > 0 ? count : 0);
    while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
        ++lines;
        at = static_cast<const char*>(found) + 1;
    }
    return lines;
}

// The resident memory of the process, from /proc/self/status.
std::size_t ResidentBytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    std::size_t kilobytes = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %zu kB", &kilobytes) == 1) break;
    std::fclose(status);
    return kilobytes * 1024;
}

__attribute__((noinline)) void LoadLibrary(tembrel::PresetTable& table) { table.LoadAllPresets(1); }

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "floor") == 0) {
        std::size_t lines = 0;
        for (int i = 2; i < argc; ++i) lines += ReadAndFindLineBreaks(argv[i]);
        std::printf("%zu lines\n", lines);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "load") == 0) {
        const std::size_t before = ResidentBytes();
        tembrel::PresetTable table(tembrel::PresetTable::Folder{argv[2]});
        LoadLibrary(table);
        std::size_t presets = 0;
        for (tembrel::BlockKind kind : tembrel::AllBlockKinds) presets += table[kind].Presets.size();
        std::printf("%zu presets, %zu bytes held\n", presets, ResidentBytes() - before);
        return 0;
    }
    std::fprintf(stderr, "usage: %s floor FILE... | load FOLDER\n", argv[0]);
    return 2;
}
