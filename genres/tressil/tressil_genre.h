// The Tressil genre's descriptor (the single-loop genre): its puzzle id, the only place the
// code writes it, its name, question grammar and move shape, and the parts its folder exports,
// which the genre lists made from LUMISK_GENRES (genres/CMakeLists.txt) collect: its rules
// (lumisk_rules_tressil) and its solver, grader and generator (lumisk_tressil_solver). Its game
// screen, on the Qt side, is in tressil_screen.h.
#pragma once

#include "core/genre_rules.h"
#include "genres/genre_solver.h"

namespace lumisk {

inline constexpr GenreInfo kTressilGenre{11, "Tressil", QuestionGrammar::kCharacters,
                                         MoveShape::kEdge};

extern const GenreRules kTressilRules;

namespace solver {

extern const GenreSolver kTressilSolver;

}  // namespace solver

}  // namespace lumisk
