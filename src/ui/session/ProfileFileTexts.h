// The texts of the profile file commands, shared by the commands that open,
// save and compare profiles.
#pragma once

#include "ui/common/NativePath.h"

namespace tembrel {

inline constexpr const char* ProfileFilter = "APF-профили (*.apf)|*.apf|Все файлы (*.*)|*.*";
inline constexpr const char* FileErrorText = "Ошибка чтения/записи файла!";

}  // namespace tembrel
