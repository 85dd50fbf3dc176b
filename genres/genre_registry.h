// The list of every genre's rules, made from the one list of genres, LUMISK_GENRES in
// genres/CMakeLists.txt: adding a genre is a new folder and one word there.
#pragma once

#include <vector>

#include "core/genre_rules.h"

namespace lumisk {

// Every genre that has rules, in puzzle-id order.
const std::vector<const GenreRules*>& allGenreRules();
// The rules of a puzzle id; nullptr when the id has none.
const GenreRules* findGenreRules(int puzzleId);
// A fresh rules object for a puzzle id; nullptr when the id has none.
std::unique_ptr<BoardData> makeRulesFor(int puzzleId);

}  // namespace lumisk
