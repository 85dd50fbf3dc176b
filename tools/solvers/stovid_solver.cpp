// The room-shading solver descriptor (puzzle id 13): reads a problem through the rules'
// own parser, counts its solutions, grades a unique one and plays it back as shading
// moves. The search works on exactly the constraints the check tests, including rooms
// that overlap or leave cells uncovered, so "one solution" means one for the rules.
//
// Levels of this genre (each level may use the ones below it):
//   1  single clues: the neighbours of a shaded cell are unshaded; a room that holds its
//      number has its other cells unshaded, a room that needs all its undecided cells has
//      them shaded; a run of cells across three rooms with one undecided cell left has it
//      shaded.
//   2  a room's number together with the adjacency rule and the runs inside it: of all the
//      ways to place the room's missing shaded cells, cells shaded in every way are shaded
//      and cells shaded in none are unshaded.
//   3  connectivity: cells that could not join the unshaded area are shaded, and a cell
//      whose shading would cut the unshaded cells apart is unshaded.
//   4  one assumption about one cell, followed through levels 1-3 to a contradiction.
//   5  anything beyond: the problem is unique, but levels 1-4 leave cells undecided.
#include "tools/solvers/stovid_solver.h"
#include "genres/stovid/stovid_board_data.h"
#include "tools/solvers/solver_registry.h"

namespace lumisk::solver {

std::optional<std::string> generateStovid(const GenerateRequest& request);

namespace {

namespace engine = stovid_engine;

SolveResult solveStovid(const Problem& problem) {
    SolveResult result;
    const auto puzzle = engine::readPuzzle(problem);
    if (!puzzle) {
        return result;
    }
    const auto count = engine::countSolutions(*puzzle, 2);
    result.solutions = count.solutions;
    if (result.solutions == 0) {
        return result;
    }
    const engine::Grid& first = count.grids.front();
    for (int cell = 0; cell < puzzle->size(); ++cell) {
        if (first[cell] == engine::kShaded) {
            MoveRequest move;
            move.status = StovidBoardData::kBlock;
            move.x = cell % puzzle->width;
            move.y = cell / puzzle->width;
            result.moves.push_back(move);
        }
    }
    if (result.solutions == 1) {
        const auto deduction = engine::deduce(*puzzle, 4);
        result.level = deduction.solved ? deduction.level : 5;
    }
    return result;
}

}  // namespace

const GenreSolver kStovidSolver{13, &solveStovid, &generateStovid};

}  // namespace lumisk::solver
