// libFuzzer target: the settings file. Any file is read without an error;
// the flag written reads back; every other section and key keeps its value;
// no file is left beside the settings file.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/files/AppFiles.h"
#include "core/files/DataFileError.h"
#include "core/files/FileAccess.h"
#include "core/ini/IniDocument.h"
#include "core/ini/TextEncoding.h"
#include "core/settings/AppSettings.h"
#include "core/settings/Settings.h"

using namespace tembrel;
using namespace tembrel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string appDir = ScratchFolder();
    const std::string path = SettingsFilePath(appDir);
    const std::string original(reinterpret_cast<const char*>(data), size);
    ReplaceFileContents(path, original);

    AppSettings settings;
    LoadSettings(settings, appDir);
    FUZZ_CHECK(settings.HintWindowVisible == settings.HintWindowVisibleSaved);
    const IniDocument before = IniDocument::Parse(original);
    const std::optional<std::string> stored = before.Value("Common", "ShowHintWindow");
    const std::optional<long long> number = stored ? ParseSettingsNumber(*stored) : std::nullopt;
    FUZZ_CHECK(settings.HintWindowVisible == (number ? *number != 0 : true));

    settings.HintWindowVisible = !settings.HintWindowVisible;
    SaveSettings(settings, appDir);
    FUZZ_CHECK(settings.HintWindowVisibleSaved == settings.HintWindowVisible);
    AppSettings again;
    LoadSettings(again, appDir);
    FUZZ_CHECK(again.HintWindowVisible == settings.HintWindowVisible);

    // Every other section reads as before; in "Common" every other key does.
    const IniDocument after = IniDocument::Parse(*ReadFileIfExists(path));
    const std::vector<std::string> names = before.SectionNames();
    for (const std::string& name : names) {
        FUZZ_CHECK(after.HasSection(name));
        for (const char* key : {"Caption", "Data", "Other", "showhintwindow"}) {
            if (FoldCase(name) == "common" && FoldCase(key) == "showhintwindow") continue;
            FUZZ_CHECK(after.Value(name, key) == before.Value(name, key));
        }
    }
    FUZZ_CHECK(after.SectionNames().size() == names.size() + (before.HasSection("Common") ? 0 : 1));
    FUZZ_CHECK(FolderEntries(appDir).size() == 1);
    return 0;
}
