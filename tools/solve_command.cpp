// lumisk-tool solve: counts the solutions of board lines (up to two) and plays one of them
// back through the game's own rules, so that every answer is checked by compleateCheck.
#include "tools/content_commands.h"

namespace lumisk::tool {

// Replays the solver's moves on a new board made by the genre and returns the history text that
// board recorded. Nothing is returned, with the reason in `error`, when a move is refused or the
// final position fails the check.
std::optional<std::string> playSolution(const GenreRules& genre,
                                        const std::shared_ptr<Problem>& problem,
                                        const solver::SolveResult& result, std::string& error) {
    auto board = genre.makeRules();
    // Only the problem is loaded, so moves given with the input line cannot affect the replay.
    board->loadProblem(problem);
    // Moves are applied in the solver's order, and the first refusal ends the replay.
    for (const MoveRequest& move : result.moves) {
        if (!genre.applyMove(*board, move)) {
            error = "the solver's solution makes a move the rules refuse";
            return std::nullopt;
        }
    }
    if (!isSolved(board->compleateCheck())) {
        error = "the solver's solution does not pass the rules' check";
        return std::nullopt;
    }
    return board->historyText();
}

// Problems with a line become an error object instead of stopping the run, so forEachLine writes
// one answer for each input line and goes on.
Json solveLine(const std::string& text) {
    std::string error;
    auto boardLine = readBoardLine(text, error);
    if (!boardLine) {
        return errorLine(error);
    }
    // Points into boardLine, which therefore has to stay alive until the function returns.
    const LoadedBoard* loaded = &boardLine->loaded;
    const solver::GenreSolver* genreSolver = solver::findGenreSolver(loaded->genre->puzzleId);
    if (genreSolver == nullptr) {
        return errorLine("puzzle id " + std::to_string(loaded->genre->puzzleId) +
                         " has no solver yet");
    }
    const auto& problem = loaded->board->problem();
    const solver::SolveResult result = genreSolver->solve(*problem);
    Json out = Json::object();
    out["solutions"] = result.solutions;
    // With no solution there are no moves to replay, so the answer ends here with a null history.
    if (result.solutions == 0) {
        out["history"] = nullptr;
        return out;
    }
    // A count of 2 also gets here: one solution is played as the example, and the count still
    // tells the reader it is not unique.
    const auto played = playSolution(*loaded->genre, problem, result, error);
    if (!played) {
        // The count already stored in `out` is dropped, so a solution the rules reject is not
        // reported as an answer.
        return errorLine(error);
    }
    out["history"] = *played;
    return out;
}

namespace {

// Arguments are ignored, and the exit status is 0 even when some lines were answered with errors.
int runSolve(int, char**, std::istream& in, std::ostream& out, std::ostream&) {
    return forEachLine(in, out, &solveLine);
}

}  // namespace

const Command kSolveCommand{
    "solve",
    R"(  solve    Read board lines (the form of check; "history" and "moves" are ignored) and
           write, per line, how many solutions the problem has and one of them:
             out: {"solutions": 0, 1 or 2, "history": "..." or null}
           2 means two or more. "history" is a history text that plays one solution
           (null when there is none); it has been replayed through the genre's rules
           and passes their check. Where a genre's check accepts more than its rules'
           usual reading, uniqueness is judged under the strict reading and the
           solution found passes the check as well: in Morvane every island holds
           exactly one number, in Quibra every rectangle holds exactly one number.
           A line that cannot be read, or whose genre has no solver yet, answers
           {"error": "..."}.)",
    &runSolve};

}  // namespace lumisk::tool
