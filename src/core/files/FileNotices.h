// What the file layer tells the user without failing anything: a rollback
// journal set aside, an odd entry skipped, a wait for a folder that another
// program holds. Each program says where such a notice goes.
#pragma once

#include <string>

namespace tembrel {

// Takes a whole Russian sentence. May be called from any thread.
using NoticeSink = void (*)(const std::string& text);

// Until a program sets one, notices go to standard error.
void SetNoticeSink(NoticeSink sink);

void Notice(const std::string& text);

}  // namespace tembrel
