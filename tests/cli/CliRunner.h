// tembrel-cli as a script meets it: the executable run as a child process,
// with small profiles and a small preset folder. Shared by the tests of the
// command line.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <functional>
#include <memory>

#include "core/profile/BlockCatalogue.h"
#include "support/PresetFixtures.h"

namespace tembrel::test {

struct Result {
    int Status;
    QString Out;
    QString Err;
};

inline const BlockCatalogueRow& Drc = CatalogueRowOf(BlockKind::DRC);
inline const BlockCatalogueRow& AcTx8 = CatalogueRowOf(BlockKind::AC_TX_8);

inline QByteArray Pattern(int size = 4828) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    return bytes;
}

// A DRC preset file in Windows-1251 with three presets; the second has the
// bytes 0x22 and the third shares the first's caption.
inline QByteArray DrcFile() {
    const QByteArray a = QByteArray("11").repeated(48), b = QByteArray("22").repeated(48);
    const QByteArray quiet = "\xD2\xE8\xF5\xEE", loud = "\xC3\xF0\xEE\xEC\xEA\xEE";    // Тихо, Громко
    const QByteArray firstLine = "\xEF\xE5\xF0\xE2\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0";  // первая строка
    return "[00000001]\r\nCaption=" + quiet + "\r\nNote=" + firstLine + "\r\nData=" + a +
           "\r\n[00000002]\r\nCaption=" + loud + "\r\nNote=\r\nData=" + b + "\r\n[00000003]\r\nCaption=" + quiet +
           "\r\nNote=\r\nData=" + a + "\r\n";
}

class Cli {
public:
    Cli() { folder_.Write(QStringLiteral("Presets/DRC.ini"), DrcFile()); }

    QString Path(const QString& name) const { return folder_.Path(name); }
    QString Presets() const { return folder_.Path(QStringLiteral("Presets")); }
    void Write(const QString& name, const QByteArray& bytes) const { folder_.Write(name, bytes); }
    QByteArray Read(const QString& name) const { return folder_.Read(name); }

    Result Run(QStringList arguments, bool withPresets = true) const {
        if (withPresets) arguments << QStringLiteral("--presets") << Presets();
        return Finish(*Start(arguments));
    }
    // Run with `input` on the standard input.
    Result RunWithInput(const QByteArray& input, const QStringList& arguments) const {
        return Finish(*StartProgram(QStringLiteral(TEMBREL_CLI_PATH), arguments, Environment(), {}, input));
    }
    // Run with the standard output going to a file, such as /dev/full.
    Result RunWithOutputTo(const QString& output, const QStringList& arguments) const {
        return Finish(*StartProgram(QStringLiteral(TEMBREL_CLI_PATH), arguments, Environment(),
                                    [&output](QProcess& process) { process.setStandardOutputFile(output); }));
    }

    // Starts tembrel-cli without waiting: commands that each wait for
    // something run side by side. Finish waits for it.
    std::unique_ptr<QProcess> Start(const QStringList& arguments) const {
        return StartProgram(QStringLiteral(TEMBREL_CLI_PATH), arguments, Environment());
    }
    // Starts `program` in the folder, with `input` on its standard input;
    // `prepare` sets the process up before it starts.
    std::unique_ptr<QProcess> StartProgram(const QString& program, const QStringList& arguments,
                                           const QProcessEnvironment& environment,
                                           const std::function<void(QProcess&)>& prepare = {},
                                           const QByteArray& input = QByteArray()) const {
        auto started = std::make_unique<QProcess>();
        QProcess& process = *started;
        if (prepare) prepare(process);
        process.setWorkingDirectory(folder_.Path(QString()));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        process.write(input);
        process.closeWriteChannel();
        return started;
    }
    static Result Finish(QProcess& process) {
        if (!process.waitForFinished(60000)) qFatal("tembrel-cli did not finish");
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }
    static QProcessEnvironment Environment() { return QProcessEnvironment::systemEnvironment(); }

private:
    AppFolder folder_;
};

// The profile used by most cases: the pattern, RXVOL1 = 07, ABL.AUXO1.GAIN = 1F
// and the DRC block equal to the second preset.
inline QByteArray Profile() {
    QByteArray bytes = Pattern();
    bytes[0x0AF8] = 0x07;
    bytes[0x0B20] = 0x1F;
    for (std::size_t i = 0; i < Drc.MainSize; ++i) bytes[int(Drc.MainOffset + i)] = 0x22;
    return bytes;
}

inline QJsonObject JsonOf(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) qWarning("%s", qPrintable(error.errorString()));
    return document.object();
}

}  // namespace tembrel::test
