/*
 * Suggests known names for a mistyped one. NearestNames folds case, ranks the candidates by edit
 * distance and drops those too far off; UnknownNameMessage adds what is left to the error
 * sentence.
 */
#include "NameSuggestions.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace tembrel::cli {

namespace {

std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return folded;
}

// Levenshtein distance kept in a single row. Before pass i, row[j] is the distance between the
// first i - 1 characters of `a` and the first j of `b`; `diagonal` saves the old row[j - 1], which
// has been overwritten by then.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<std::string> NearestNames(std::string_view unknown, const std::vector<std::string>& known,
                                      std::size_t limit) {
    const std::string wanted = Folded(unknown);
    // Longer names may differ more: 3 characters allow 2 edits, 12 allow 4.
    const std::size_t allowed = std::max<std::size_t>(2, wanted.size() / 3);
    // The pointers lead into `known`, which outlives this list.
    std::vector<std::pair<std::size_t, const std::string*>> ranked;
    for (const std::string& name : known) {
        const std::string folded = Folded(name);
        // "TX" is 6 edits from "AC_TX_16" but contained in it, so its distance drops to the
        // allowed 2.
        std::size_t distance = EditDistance(wanted, folded);
        // A name that contains the unknown one is near whatever its length.
        if (!wanted.empty() && folded.find(wanted) != std::string::npos) distance = std::min(distance, allowed);
        if (distance <= allowed) ranked.emplace_back(distance, &name);
    }
    // A stable sort keeps equally near names in the order of `known`.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> nearest;
    for (std::size_t i = 0; i < ranked.size() && i < limit; ++i) nearest.push_back(*ranked[i].second);
    return nearest;
}

std::string UnknownNameMessage(const char* what, std::string_view unknown, const std::vector<std::string>& known) {
    std::string message = std::string(what) + " \"" + std::string(unknown) + "\".";
    const std::vector<std::string> nearest = NearestNames(unknown, known);
    if (!nearest.empty()) {
        message += " Похожие имена:";
        for (std::size_t i = 0; i < nearest.size(); ++i) message += (i ? ", " : " ") + nearest[i];
        message += '.';
    }
    return message;
}

}  // namespace tembrel::cli
