// The Ennolt genre's descriptor (the number-shading genre): its puzzle id, the only place the
// code writes it, its name, question grammar and move shape, and the parts its folder exports,
// which the genre lists made from LUMISK_GENRES (genres/CMakeLists.txt) collect: its rules
// (lumisk_rules_ennolt) and its solver, grader and generator (lumisk_ennolt_solver). Its game
// screen, on the Qt side, is in ennolt_screen.h.
#pragma once

#include "core/genre_rules.h"
#include "genres/genre_solver.h"

namespace lumisk {

inline constexpr GenreInfo kEnnoltGenre{15, "Ennolt", QuestionGrammar::kNumbers, MoveShape::kCell};

extern const GenreRules kEnnoltRules;

namespace solver {

extern const GenreSolver kEnnoltSolver;

}  // namespace solver

}  // namespace lumisk
