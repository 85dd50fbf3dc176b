// The Quibra genre's descriptor (the rectangle-division genre): its puzzle id, the only place
// the code writes it, its name, question grammar and move shape, and the parts its folder
// exports, which the genre lists made from LUMISK_GENRES (genres/CMakeLists.txt) collect: its
// rules (lumisk_rules_quibra) and its solver, grader and generator (lumisk_quibra_solver). Its
// game screen, on the Qt side, is in quibra_screen.h.
#pragma once

#include "core/genre_rules.h"
#include "genres/genre_solver.h"

namespace lumisk {

inline constexpr GenreInfo kQuibraGenre{17, "Quibra", QuestionGrammar::kNumbers,
                                        MoveShape::kRectangle};

extern const GenreRules kQuibraRules;

namespace solver {

extern const GenreSolver kQuibraSolver;

}  // namespace solver

}  // namespace lumisk
