// Naming rules for profile files.
#pragma once

#include <string>

namespace tembrel {

// The name part of a path: what follows the last folder delimiter.
std::string FileNamePart(const std::string& path);

// Appends ".apf" unless the name part already ends with that extension
// (compared without regard to case): voice -> voice.apf, voice.APF stays,
// voice.txt -> voice.txt.apf.
std::string WithProfileExtension(const std::string& path);

}  // namespace tembrel
