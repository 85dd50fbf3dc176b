// The list of the genres' rules, made from LUMISK_GENRES (genres/rules_list.h is generated
// by genres/CMakeLists.txt).
#include "genres/genre_registry.h"

#include "genres/rules_list.h"

namespace lumisk {

// Filters the generated genre list once, on the first call, into a static vector that later calls
// share; the id lookup scans that vector, and rules objects are made through the entry it finds.
const std::vector<const GenreRules*>& allGenreRules() {
    static const std::vector<const GenreRules*> all = [] {
        std::vector<const GenreRules*> list;
        for (const GenreRules* g : kGenreRulesList) {
            // Entries without a factory are dropped here, so makeRulesFor can call makeRules after
            // checking only the entry pointer.
            if (g->makeRules != nullptr) {
                list.push_back(g);
            }
        }
        return list;
    }();
    return all;
}

const GenreRules* findGenreRules(int puzzleId) {
    // Were an id listed twice, the earlier entry would win.
    for (const GenreRules* g : allGenreRules()) {
        if (g->puzzleId == puzzleId) {
            return g;
        }
    }
    return nullptr;
}

std::unique_ptr<BoardData> makeRulesFor(int puzzleId) {
    const GenreRules* g = findGenreRules(puzzleId);
    return g == nullptr ? nullptr : g->makeRules();
}

}  // namespace lumisk
