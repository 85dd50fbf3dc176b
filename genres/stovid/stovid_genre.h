// The Stovid genre's descriptor (the room-shading genre): its puzzle id, the only place the
// code writes it, its name, question grammar and move shape, and the parts its folder exports,
// which the genre lists made from LUMISK_GENRES (genres/CMakeLists.txt) collect: its rules
// (lumisk_rules_stovid) and its solver, grader and generator (lumisk_stovid_solver). Its game
// screen, on the Qt side, is in stovid_screen.h.
#pragma once

#include "core/genre_rules.h"
#include "genres/genre_solver.h"

namespace lumisk {

inline constexpr GenreInfo kStovidGenre{13, "Stovid", QuestionGrammar::kRooms, MoveShape::kCell};

extern const GenreRules kStovidRules;

namespace solver {

extern const GenreSolver kStovidSolver;

}  // namespace solver

}  // namespace lumisk
