// The Morvane solver. Not written yet: the registry leaves it out.
#include "tools/solvers/solver_registry.h"

namespace lumisk::solver {

const GenreSolver kMorvaneSolver{12, nullptr, nullptr};

}  // namespace lumisk::solver
