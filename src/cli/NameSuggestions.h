// The names nearest to one that was not found, for the error message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tembrel::cli {

// Up to `limit` of `known`, nearest first: names that contain the unknown
// one or differ from it in few characters (letter case aside).
std::vector<std::string> NearestNames(std::string_view unknown, const std::vector<std::string>& known,
                                      std::size_t limit = 5);

// «Неизвестное имя "X". Похожие имена: A, B.» (the second sentence only when
// there are any).
std::string UnknownNameMessage(const char* what, std::string_view unknown, const std::vector<std::string>& known);

}  // namespace tembrel::cli
