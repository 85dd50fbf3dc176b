// The hint finder: plays the unique solution once on a rules object of its own, then reads
// a player's board against it. Marks are told apart per genre as settling marks (a light,
// a line, a wall, a shaded cell) and excluding marks (a dot, a cross); rectangles compare
// by their corners.
#include "genres/hint.h"

#include "genres/genre_registry.h"

namespace lumisk::solver {

namespace {

// Replays the solver's moves onto a private board in open() and measures player boards against it
// afterwards. next() asks mistakes() first; only a board without contradictions goes on to
// trialStep(), whose empty result means nothing is left to settle. Otherwise the genre's solver
// may propose a step, which agreesWithSolution() must accept; if it does not, the trial step is
// used.
int answerSizeOf(const BoardData& board) {
    return static_cast<int>(board.status().size());
}

// An edge move carries its index; other shapes are counted row by row, so x 3, y 2 on a board 7
// wide gives 3 + 2 * 7 = 17. The range is left to the caller.
int positionOf(const BoardData& board, const MoveRequest& move, MoveShape shape) {
    return shape == MoveShape::kEdge ? move.pos : move.x + move.y * board.width();
}

}  // namespace

// `problem` must not be null. Each failure returns before solution_ is set, so a finder that
// reaches the caller has a full solution, and solution() can dereference it untested.
std::optional<HintFinder> HintFinder::open(const std::shared_ptr<Problem>& problem,
                                           std::string& error) {
    HintFinder finder;
    finder.genre_ = findGenreRules(problem->puzzle());
    finder.solver_ = findGenreSolver(problem->puzzle());
    if (finder.genre_ == nullptr || finder.solver_ == nullptr) {
        error = "puzzle id " + std::to_string(problem->puzzle()) + " has no solver";
        return std::nullopt;
    }
    const SolveResult result = finder.solver_->solve(*problem);
    if (result.solutions != 1) {
        error = result.solutions == 0 ? "the problem has no solution"
                                      : "the problem has more than one solution";
        return std::nullopt;
    }
    std::shared_ptr<BoardData> board = finder.genre_->makeRules();
    if (!board->loadProblem(problem)) {
        error = "the problem's size cannot be loaded";
        return std::nullopt;
    }
    // Playing the moves through the genre's rules, not writing answers directly, turns a
    // disagreement between solver and rules into an error here.
    for (const MoveRequest& move : result.moves) {
        if (!finder.genre_->applyMove(*board, move)) {
            error = "the solver's solution makes a move the rules refuse";
            return std::nullopt;
        }
    }
    finder.problem_ = problem;
    finder.solution_ = std::move(board);
    return finder;
}

std::vector<int> HintFinder::mistakes(const BoardData& player) const {
    std::vector<int> found;
    const int size = std::min(answerSizeOf(player), answerSizeOf(*solution_));
    if (genre_->moveShape == MoveShape::kRectangle) {
        for (int p = 0; p < size; ++p) {
            // Only the top-left cell reports a wrong rectangle, so it is listed once: corners 1,2
            // to 3,2 on a board 5 wide give 1 + 2 * 5 = 11, and cells 12 and 13 are passed over.
            const auto mine = genre_->rectangleAt(player, p);
            if (mine && mine != genre_->rectangleAt(*solution_, p) &&
                static_cast<int>((*mine)[0] + (*mine)[1] * player.width()) == p) {
                found.push_back(p);
            }
        }
        return found;
    }
    const MarkKinds kinds = genre_->marks;
    for (int p = 0; p < size; ++p) {
        const auto mine = player.answerPos(p).integerValue();
        const bool settled = solution_->answerPos(p).integerValue() == kinds.settling;
        // A value of neither kind is passed over, so an unfinished board can still have no
        // mistakes.
        if ((mine == kinds.settling && !settled) || (mine == kinds.excluding && settled)) {
            found.push_back(p);
        }
    }
    return found;
}

// One contradicting move rejects the whole step. So does a step that repeats only what the player
// already has, since it would bring the same hint back each time.
bool HintFinder::agreesWithSolution(const BoardData& player, const DeductionStep& step) const {
    if (step.moves.empty()) {
        return false;
    }
    const int size = answerSizeOf(player);
    const MarkKinds kinds = genre_->marks;
    bool changes = false;
    for (const MoveRequest& move : step.moves) {
        const int p = positionOf(player, move, genre_->moveShape);
        if (p < 0 || p >= size) {
            return false;
        }
        if (genre_->moveShape == MoveShape::kRectangle) {
            if (!move.area) {
                return false;
            }
            // The move may name its corners in either order; sorting them makes 3,2,1,2 into
            // 1,2,3,2 before the comparison.
            const auto& [sx, sy, ex, ey] = *move.area;
            const std::array<std::uint32_t, 4> corners{
                static_cast<std::uint32_t>(std::min(sx, ex)),
                static_cast<std::uint32_t>(std::min(sy, ey)),
                static_cast<std::uint32_t>(std::max(sx, ex)),
                static_cast<std::uint32_t>(std::max(sy, ey))};
            if (genre_->rectangleAt(*solution_, p) != corners) {
                return false;
            }
            changes = changes || genre_->rectangleAt(player, p) != corners;
            continue;
        }
        const bool settled = solution_->answerPos(p).integerValue() == kinds.settling;
        if ((move.status == kinds.settling) != settled) {
            return false;
        }
        changes = changes || player.answerPos(p).integerValue() != move.status;
    }
    return changes;
}

// Looks only for settling marks or rectangles the player lacks. Missing excluding marks do not
// count, so a board without them can be solved.
DeductionStep HintFinder::trialStep(const BoardData& player) const {
    DeductionStep step;
    step.rule = "trial";
    step.level = 5;
    const int size = std::min(answerSizeOf(player), answerSizeOf(*solution_));
    const MarkKinds kinds = genre_->marks;
    for (int p = 0; p < size; ++p) {
        MoveRequest move;
        if (genre_->moveShape == MoveShape::kRectangle) {
            const auto corners = genre_->rectangleAt(*solution_, p);
            if (!corners || genre_->rectangleAt(player, p) == corners) {
                continue;
            }
            move.area = std::array<int, 4>{
                static_cast<int>((*corners)[0]), static_cast<int>((*corners)[1]),
                static_cast<int>((*corners)[2]), static_cast<int>((*corners)[3])};
            move.x = move.area->at(0);
            move.y = move.area->at(1);
            p = move.x + move.y * player.width();
        } else {
            if (solution_->answerPos(p).integerValue() != kinds.settling ||
                player.answerPos(p).integerValue() == kinds.settling) {
                continue;
            }
            move.status = kinds.settling;
            if (genre_->moveShape == MoveShape::kEdge) {
                move.pos = p;
            } else {
                move.x = p % player.width();
                move.y = p / player.width();
            }
        }
        step.cells = {p};
        step.moves = {move};
        return step;
    }
    return step;
}

Hint HintFinder::next(const BoardData& player) const {
    Hint hint;
    hint.mistakes = mistakes(player);
    if (!hint.mistakes.empty()) {
        hint.kind = Hint::Kind::kMistakes;
        return hint;
    }
    // An empty step proves the board solved only because mistakes were ruled out above: a surplus
    // settling mark goes unnoticed in this search.
    DeductionStep trial = trialStep(player);
    if (trial.moves.empty()) {
        hint.kind = Hint::Kind::kSolved;
        return hint;
    }
    std::optional<DeductionStep> step;
    if (solver_->nextStep != nullptr) {
        step = solver_->nextStep(*problem_, player);
    }
    hint.step = step && agreesWithSolution(player, *step) ? std::move(*step) : std::move(trial);
    // Must read hint.step, because the local step it came from has been moved out.
    hint.reason = reasonFor(hint.step);
    return hint;
}

}  // namespace lumisk::solver
