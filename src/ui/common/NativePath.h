// File names go to and from the system as its own bytes; the windows show
// them as text.
#pragma once

#include <QFile>
#include <QString>
#include <string>

namespace tembrel {

inline std::string ToNativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }
inline QString FromNativePath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace tembrel
