// A temporary program folder for the preset and settings tests.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <string>
#include <string_view>

// QVERIFY_THROWS_EXCEPTION came with Qt 6.3; on Qt 6.2 the older macro does the same.
#ifndef QVERIFY_THROWS_EXCEPTION
#define QVERIFY_THROWS_EXCEPTION(exceptiontype, ...) QVERIFY_EXCEPTION_THROWN((__VA_ARGS__), exceptiontype)
#endif

namespace tembrel::test {

class AppFolder {
public:
    // AppDir as main() sets it: ending with a delimiter.
    std::string AppDir() const { return Native(dir_.path() + QLatin1Char('/')); }
    QString Path(const QString& relative) const { return dir_.filePath(relative); }
    std::string NativePath(const QString& relative) const { return Native(Path(relative)); }

    void Write(const QString& relative, const QByteArray& bytes) const {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }

    QByteArray Read(const QString& relative) const {
        QFile file(Path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool Exists(const QString& relative) const { return QFileInfo::exists(Path(relative)); }

    // The names in a folder, hidden files included, to see that no temporary file is left.
    QStringList Entries(const QString& relative) const {
        return QDir(Path(relative)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    static std::string Native(const QString& path) { return (path).toStdString(); }

private:
    QTemporaryDir dir_;
};

// Hidden names in the folder: temporary files a writer left behind.
inline QStringList HiddenEntries(const AppFolder& folder, const QString& relative) {
    QStringList hidden;
    for (const QString& name : folder.Entries(relative))
        if (name.startsWith(QLatin1Char('.'))) hidden << name;
    return hidden;
}

// The position of the first preset of that Id in a preset table's category,
// as its changes take it: past the end when no preset has the Id.
template <typename Table, typename Kind>
std::size_t PresetAt(const Table& table, Kind kind, std::string_view id) {
    const int found = table.FindPreset(kind, id);
    return found < 0 ? SIZE_MAX : static_cast<std::size_t>(found);
}

}  // namespace tembrel::test
