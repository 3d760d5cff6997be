// The texts of the profile file commands, shared by the commands that open,
// save and compare profiles.
#pragma once

#include <QFile>
#include <QString>
#include <string>

namespace tembrel {

inline constexpr const char* ProfileFilter = "APF-профили (*.apf)|*.apf|Все файлы (*.*)|*.*";
inline constexpr const char* FileErrorText = "Ошибка чтения/записи файла!";

// File names go to and from the system as its own bytes.
inline std::string ToNativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }
inline QString FromNativePath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace tembrel
