/*
 * Runs the loading of a preset table on a worker thread and announces its end through Loaded.
 */
#include "ui/main/PresetLibraryLoader.h"

#include <QThread>

namespace tembrel {

TPresetLibraryLoader::TPresetLibraryLoader(const PresetTable& presets, QObject* parent)
    : QObject(parent), library_(PresetTable::SameFolders(presets)), thread_(QThread::create([this] {
          try {
              // One thread: the other processor is the window's.
              library_.LoadAllPresets(1);
          } catch (...) {
              // An exception leaving the thread's function would end the program, so it is kept
              // for ThrowFailure.
              failure_ = std::current_exception();
          }
      })) {
    connect(thread_, &QThread::finished, this, &TPresetLibraryLoader::Loaded);
}

void TPresetLibraryLoader::Start() { thread_->start(); }

TPresetLibraryLoader::~TPresetLibraryLoader() {
    // The thread writes to this object's members, so it must end before they go.
    thread_->wait();
    delete thread_;
}

}  // namespace tembrel
