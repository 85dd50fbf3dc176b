// Hints and the mistake finder: from a player's board, the marks that contradict the
// problem's unique solution, or else the next step a person would take, with its reason
// in English and Japanese. Shared by lumisk-tool's hint and mistakes commands and the game.
// Plain C++: the game links this through the solvers' library, which has no Qt.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/board_data.h"
#include "core/genre_rules.h"
#include "genres/genre_solver.h"

namespace lumisk::solver {

// A reason sentence in both of the game's languages.
struct HintReason {
    std::string en;
    std::string ja;
};

struct Hint {
    enum class Kind { kStep, kSolved, kMistakes };
    Kind kind = Kind::kStep;
    // kStep: the deduction (its moves agree with the solution and change the board).
    DeductionStep step;
    HintReason reason;
    // kMistakes: the answer positions (cells, or edges in the loop genre) whose marks
    // contradict the solution, ascending.
    std::vector<int> mistakes;
};

// The solution of one problem, found once and asked many times (the game keeps one per
// game it shows).
class HintFinder {
public:
    // Nothing, with the reason in `error`, when the puzzle id has no rules or no solver, or
    // the problem does not have exactly one solution.
    static std::optional<HintFinder> open(const std::shared_ptr<Problem>& problem,
                                          std::string& error);

    // The answer positions whose marks contradict the solution, ascending: a light, line,
    // wall or shaded cell where the solution has none, a dot or cross where it has one, a
    // rectangle the solution does not have (at the position of its top-left cell).
    // `player` holds the same problem.
    std::vector<int> mistakes(const BoardData& player) const;
    // Mistakes first, then solved, then the easiest step.
    Hint next(const BoardData& player) const;

    const BoardData& solution() const { return *solution_; }

private:
    HintFinder() = default;
    // A step from the solution where the grader names none: the first position the player
    // has not settled, with the reason that only a trial settles it.
    DeductionStep trialStep(const BoardData& player) const;
    bool agreesWithSolution(const BoardData& player, const DeductionStep& step) const;

    const GenreRules* genre_ = nullptr;
    const GenreSolver* solver_ = nullptr;
    std::shared_ptr<Problem> problem_;
    std::shared_ptr<BoardData> solution_;
};

// The reason sentence of a step, from its rule name and values; a plain sentence for a
// rule that has none of its own.
HintReason reasonFor(const DeductionStep& step);

}  // namespace lumisk::solver
