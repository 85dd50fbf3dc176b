// The Lumisk genre's descriptor (the light-and-block genre): its puzzle id, the only place the
// code writes it, its name, question grammar and move shape, and the parts its folder exports,
// which the genre lists made from LUMISK_GENRES (genres/CMakeLists.txt) collect: its rules
// (lumisk_rules_lumisk) and its solver, grader and generator (lumisk_lumisk_solver). Its game
// screen, on the Qt side, is in lumisk_screen.h.
#pragma once

#include "core/genre_rules.h"
#include "genres/genre_solver.h"

namespace lumisk {

inline constexpr GenreInfo kLumiskGenre{14, "Lumisk", QuestionGrammar::kCharacters,
                                        MoveShape::kCell};

extern const GenreRules kLumiskRules;

namespace solver {

extern const GenreSolver kLumiskSolver;

}  // namespace solver

}  // namespace lumisk
