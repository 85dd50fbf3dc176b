// The puzzle-id table of the genres' solvers.
#include "genres/solver_registry.h"

namespace lumisk::solver {

// Builds the solver list once, on the first call, and hands every caller the same vector, which
// the lookup by puzzle id scans from the front.
const std::vector<const GenreSolver*>& allGenreSolvers() {
    static const std::vector<const GenreSolver*> all = [] {
        std::vector<const GenreSolver*> list;
        for (const GenreSolver* s : {&kTressilSolver, &kMorvaneSolver, &kStovidSolver,
                                     &kLumiskSolver, &kEnnoltSolver, &kQuibraSolver}) {
            if (s->solve != nullptr) {
                list.push_back(s);
            }
        }
        return list;
    }();
    return all;
}

// Returns null for an unknown id and equally for a listed genre whose solve is null, so test the
// result before using it.
const GenreSolver* findGenreSolver(int puzzleId) {
    for (const GenreSolver* s : allGenreSolvers()) {
        if (s->puzzleId == puzzleId) {
            return s;
        }
    }
    return nullptr;
}

}  // namespace lumisk::solver
