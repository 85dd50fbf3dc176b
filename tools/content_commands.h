// The puzzle-content commands of lumisk-tool (solve, generate, validate, pack, report) and the
// pieces they share: playing a solver's answer through the game's rules, the shape of each
// genre's question string, and the texts generated problems carry.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/genre_rules.h"
#include "core/problem.h"
#include "genres/genre_solver.h"
#include "tools/commands.h"

namespace lumisk::tool {

extern const Command kSolveCommand;
extern const Command kGenerateCommand;
extern const Command kValidateCommand;
extern const Command kPackCommand;
extern const Command kReportCommand;
extern const Command kHintCommand;
extern const Command kMistakesCommand;

// hint and mistakes: the answers to one board line.
Json hintLine(const std::string& text);
Json mistakesLine(const std::string& text);

// solve: the solution count of one board line and a history text that plays one solution.
Json solveLine(const std::string& text);

// Plays a solver's moves on a fresh rules object for `problem`; the history text when every
// move is accepted and compleateCheck then reports solved, otherwise nothing and the reason
// in `error` (a fault of the solver, never of the problem).
std::optional<std::string> playSolution(const GenreRules& genre,
                                        const std::shared_ptr<Problem>& problem,
                                        const solver::SolveResult& result, std::string& error);

// Whether a question string holds exactly one value per cell in the grammar of its genre
// (character genres: one character per cell; number genres: one space-separated decimal
// number per cell; the room genre: rooms "x y w h[ n]" joined by commas that cover every
// cell exactly once). Nothing when it does, otherwise the reason.
std::optional<std::string> questionShapeError(int puzzleId, int width, int height,
                                              const std::string& question);

// The standard time, in minutes, shown beside a generated problem of this genre, size and
// level whose grading took `effort` (SolveResult::effort): the effort over the genre's
// effortPerMinute, raised to its effortExponent, or, for a genre without that calibration (or an
// effort of 0), a figure from the size and level alone; never less than the level's least minutes
// (1, 2, 4, 6, 10) and never more than 6000. One number for levels 1 and 2, a range "a-b" above.
std::string standardTimeFor(int puzzleId, int width, int height, int level, double effort);

// Whether a standard time text is one number or two joined by "-".
bool isStandardTimeText(const std::string& text);

// The author names every generated problem carries: the project itself.
inline constexpr const char* kProjectAuthorEn = "Lumisk project";
inline constexpr const char* kProjectAuthorJa = "Lumisk プロジェクト";

}  // namespace lumisk::tool
