#include <cerrno>
#include <string>
#include <system_error>

#include "core/files/FileErrors.h"

namespace tembrel {

std::string ReasonOfThisSystem(int errorNumber) {
    if (errorNumber == EDQUOT) return "превышена дисковая квота";
    if (errorNumber == ESTALE) return "файл на сетевом диске больше не существует";
    // A number without a phrase of ours still comes with the system's words for it.
    return "системная ошибка " + std::to_string(errorNumber) + " (" + std::generic_category().message(errorNumber) +
           ")";
}

}  // namespace tembrel
