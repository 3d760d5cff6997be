/*
 * Hands the arguments over unchanged; the streams need no preparation here.
 */
#include "core/files/ProgramArguments.h"

namespace tembrel {

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv, argv + argc}; }

void PrepareStandardStreams() {}

}  // namespace tembrel
