// The Morvane genre's descriptor (the wall-and-island genre): its puzzle id, the only place the
// code writes it, its name, question grammar and move shape, and the parts its folder exports,
// which the genre lists made from LUMISK_GENRES (genres/CMakeLists.txt) collect: its rules
// (lumisk_rules_morvane) and its solver, grader and generator (lumisk_morvane_solver). Its game
// screen, on the Qt side, is in morvane_screen.h.
#pragma once

#include "core/genre_rules.h"
#include "genres/genre_solver.h"

namespace lumisk {

inline constexpr GenreInfo kMorvaneGenre{12, "Morvane", QuestionGrammar::kNumbers,
                                         MoveShape::kCell};

extern const GenreRules kMorvaneRules;

namespace solver {

extern const GenreSolver kMorvaneSolver;

}  // namespace solver

}  // namespace lumisk
