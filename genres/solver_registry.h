// Each genre's solver descriptor; the registry leaves out those whose solve is null.
#pragma once

#include "genres/genre_solver.h"

namespace lumisk::solver {

extern const GenreSolver kTressilSolver;
extern const GenreSolver kMorvaneSolver;
extern const GenreSolver kStovidSolver;
extern const GenreSolver kLumiskSolver;
extern const GenreSolver kEnnoltSolver;
extern const GenreSolver kQuibraSolver;

}  // namespace lumisk::solver
