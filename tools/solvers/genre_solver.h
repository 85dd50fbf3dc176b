// What a genre's solver exports for lumisk-tool's solve, generate and validate commands:
// counting solutions (up to two), one solution as a list of moves, the level the solution
// needs, and making new problems. The solvers serve puzzle authors; the game never links
// them.
//
// Levels grade the reasoning the solver needed, not the board size:
//   1  only immediate consequences of single clues
//   2  longer chains: consequences that combine several clues or earlier deductions
//   3  global rules: connectivity, the single loop, region counting and the like
//   4  case analysis one level deep (assume, propagate with levels 1-3, find a contradiction)
//   5  deeper case analysis
// Each genre's solver says in its file what exactly falls into each of its levels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/genre_rules.h"
#include "core/problem.h"

namespace lumisk::solver {

struct SolveResult {
    // 0 none, 1 exactly one, 2 two or more.
    int solutions = 0;
    // When solutions > 0: moves that play one solution on a fresh board through the genre's
    // GenreRules::applyMove, after which compleateCheck() reports solved.
    std::vector<MoveRequest> moves;
    // When solutions == 1: the level (1-5) of the reasoning needed; 0 otherwise.
    int level = 0;
};

struct GenerateRequest {
    int width = 0;
    int height = 0;
    int level = 1;
    std::uint64_t seed = 0;
};

struct GenreSolver {
    int puzzleId;
    // Solves the problem's question (strict reading: see the genre's file).
    SolveResult (*solve)(const Problem& problem);
    // A question string of exactly one value per cell, with exactly one solution graded at
    // the requested level; the same request always gives the same question. Nothing when no
    // such problem was found within the generator's budget.
    std::optional<std::string> (*generate)(const GenerateRequest& request);
};

// Every genre that has a solver, in puzzle-id order (solver_registry.cpp).
const std::vector<const GenreSolver*>& allGenreSolvers();
const GenreSolver* findGenreSolver(int puzzleId);

}  // namespace lumisk::solver
