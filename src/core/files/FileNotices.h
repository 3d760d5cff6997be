// What the file layer tells the user without failing anything: a rollback
// journal set aside, an odd entry skipped, a wait for a folder that another
// program holds. Each program says where such a notice goes.
#pragma once

#include <string>

namespace tembrel {

enum class NoticeKind {
    Warning,  // something the user should know of afterwards
    Waiting,  // what the program waits for now; moot once the wait is over
};

// Takes a whole Russian sentence. May be called from any thread.
using NoticeSink = void (*)(NoticeKind kind, const std::string& text);

// Until a program sets one, notices go to standard error.
void SetNoticeSink(NoticeSink sink);

void Notice(const std::string& text, NoticeKind kind = NoticeKind::Warning);

}  // namespace tembrel
