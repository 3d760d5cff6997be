// Reads the preset library on a thread of its own: the same categories and
// folders as loading it at once, into a table of its own, handed over when
// it is complete.
#pragma once

#include <QObject>
#include <exception>

#include "core/presets/PresetTable.h"

class QThread;

namespace tembrel {

class TPresetLibraryLoader : public QObject {
    Q_OBJECT
public:
    // Made to read the categories of the folders of `presets`.
    TPresetLibraryLoader(const PresetTable& presets, QObject* parent);
    void Start();
    // Waits for a reading started to end.
    ~TPresetLibraryLoader() override;

    // After Loaded: the library as read (once), and the exception that
    // reading it ended with, thrown again here (a DataFileError for
    // categories that could not be read; the others are in the library).
    PresetTable TakeLibrary() { return std::move(library_); }
    void ThrowFailure() const {
        if (failure_) std::rethrow_exception(failure_);
    }

signals:
    // The reading has ended; comes on the thread the loader was made on.
    void Loaded();

private:
    PresetTable library_;
    std::exception_ptr failure_;
    QThread* thread_;
};

}  // namespace tembrel
