// What main() creates once and hands to the windows: the folder of the
// program, the open profile, the remembered settings and the prompter.
#pragma once

#include <string>

namespace tembrel {

class ProfileDocument;
struct AppSettings;
class Prompter;

struct EditorContext {
    std::string AppDir;  // ends with a path delimiter
    ProfileDocument& Document;
    AppSettings& Settings;
    Prompter& prompter;
};

}  // namespace tembrel
