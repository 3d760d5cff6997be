/*
 * Passes notices to one process-wide sink that can be replaced atomically.
 */
#include "core/files/FileNotices.h"

#include <atomic>
#include <cstdio>

namespace tembrel {

namespace {

void ToStandardError(NoticeKind, const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

std::atomic<NoticeSink> Sink{ToStandardError};

}  // namespace

// A null sink restores standard error, so Notice always has a function to call.
void SetNoticeSink(NoticeSink sink) { Sink = sink ? sink : ToStandardError; }

void Notice(const std::string& text, NoticeKind kind) { Sink.load()(kind, text); }

}  // namespace tembrel
