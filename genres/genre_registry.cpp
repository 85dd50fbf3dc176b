// The puzzle-id table of the genres' rules.
#include "genres/genre_registry.h"

#include "genres/ennolt/ennolt_genre.h"
#include "genres/lumisk/lumisk_genre.h"
#include "genres/morvane/morvane_genre.h"
#include "genres/quibra/quibra_genre.h"
#include "genres/stovid/stovid_genre.h"
#include "genres/tressil/tressil_genre.h"

namespace lumisk {

// Builds the table of genre descriptors on first use and answers lookups by puzzle id from it. The
// table is a function-local static, so it is filled once, even with concurrent first calls, and
// the returned reference stays valid.
const std::vector<const GenreRules*>& allGenreRules() {
    static const std::vector<const GenreRules*> all = [] {
        std::vector<const GenreRules*> list;
        for (const GenreRules* g : {&kTressilRules, &kMorvaneRules, &kStovidRules, &kLumiskRules,
                                    &kEnnoltRules, &kQuibraRules}) {
            // Descriptors without a factory stay out of the list, so makeRulesFor can call
            // makeRules on a found entry without testing it.
            if (g->makeRules != nullptr) {
                list.push_back(g);
            }
        }
        return list;
    }();
    return all;
}

const GenreRules* findGenreRules(int puzzleId) {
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
