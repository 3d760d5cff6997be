// File names go to and from the core as UTF-8, the program's own form on
// every system (the core gives Windows its wide names); the windows show
// them as text.
#pragma once

#include <QString>
#include <string>

namespace tembrel {

inline std::string ToNativePath(const QString& path) { return path.toStdString(); }
inline QString FromNativePath(const std::string& path) { return QString::fromStdString(path); }

}  // namespace tembrel
