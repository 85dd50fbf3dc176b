// lumisk-tool hint and mistakes: the next step from a player's board, or the marks on it
// that contradict the problem's unique solution (genres/hint.h does the work).
#include "genres/hint.h"
#include "tools/content_commands.h"

namespace lumisk::tool {

namespace {

// A move in the form check reads it.
Json moveJson(MoveShape shape, const MoveRequest& move) {
    Json out = Json::object();
    // A rectangle move is told by its area and has no "status" key; an absent area is written as
    // null, so the key is present either way.
    if (shape == MoveShape::kRectangle) {
        out["area"] = move.area ? Json(*move.area) : Json(nullptr);
    } else {
        out["status"] = move.status;
    }
    out["time"] = move.time;
    // Chosen separately from the keys above: an edge move has status and pos, a rectangle area, x
    // and y, and other shapes status, x and y.
    if (shape == MoveShape::kEdge) {
        out["pos"] = move.pos;
    } else {
        out["x"] = move.x;
        out["y"] = move.y;
    }
    return out;
}

// The board of a line with its moves played, and the hint finder of its problem; nothing
// (and the error line in `answer`) when either cannot be had.
struct HintBoard {
    // Both members are held by value, so the pair can be moved out of readHintBoard and lives as
    // long as the answer is being built.
    BoardLine line;
    solver::HintFinder finder;
};

// Shared by both commands so that they fail alike. `answer` is written only when nothing is
// returned, and the caller then passes it on unchanged.
std::optional<HintBoard> readHintBoard(const std::string& text, Json& answer) {
    std::string error;
    auto boardLine = readBoardLine(text, error);
    Json accepted;
    // The || order keeps applyMoves from touching a line that was not read. It plays the moves on
    // the loaded board itself, so everything after this sees the position they lead to.
    if (!boardLine || !applyMoves(boardLine->loaded, boardLine->line, accepted, error)) {
        answer = errorLine(error);
        return std::nullopt;
    }
    // Opened from the problem alone; the player's marks are handed over later, with each question
    // to the finder.
    auto finder = solver::HintFinder::open(boardLine->loaded.board->problem(), error);
    if (!finder) {
        answer = errorLine(error);
        return std::nullopt;
    }
    return HintBoard{std::move(*boardLine), std::move(*finder)};
}

// One form for both commands. An empty list is written as [], which is how mistakes answers a
// board with nothing against the solution.
Json mistakesJson(const std::vector<int>& mistakes) {
    Json out = Json::object();
    out["mistakes"] = mistakes;
    return out;
}

}  // namespace

Json hintLine(const std::string& text) {
    Json out;
    const auto board = readHintBoard(text, out);
    if (!board) {
        return out;
    }
    const BoardData& player = *board->line.loaded.board;
    const solver::Hint hint = board->finder.next(player);
    // Mistakes are answered before anything else is read from the hint, so a step is given only
    // for a board that is neither wrong nor solved.
    if (hint.kind == solver::Hint::Kind::kMistakes) {
        return mistakesJson(hint.mistakes);
    }
    out = Json::object();
    if (hint.kind == solver::Hint::Kind::kSolved) {
        out["solved"] = true;
        return out;
    }
    const MoveShape shape = board->line.loaded.genre->moveShape;
    // Set to an array before the loop, so the key would hold [] and not be absent if a step had no
    // moves.
    out["moves"] = Json::array();
    for (const MoveRequest& move : hint.step.moves) {
        out["moves"].push_back(moveJson(shape, move));
    }
    out["cells"] = hint.step.cells;
    // The nested braces become an object, because each inner pair starts with a text key.
    out["reason"] = {{"en", hint.reason.en}, {"ja", hint.reason.ja}};
    out["level"] = hint.step.level;
    out["rule"] = hint.step.rule;
    return out;
}

// Asks the finder for the mistakes directly, without computing a next step.
Json mistakesLine(const std::string& text) {
    Json out;
    const auto board = readHintBoard(text, out);
    if (!board) {
        return out;
    }
    return mistakesJson(board->finder.mistakes(*board->line.loaded.board));
}

namespace {

// Arguments after the command name are ignored. A line that fails gets its error in its own answer
// line, and the exit status stays 0.
int runHint(int, char**, std::istream& in, std::ostream& out, std::ostream&) {
    return forEachLine(in, out, &hintLine);
}

int runMistakes(int, char**, std::istream& in, std::ostream& out, std::ostream&) {
    return forEachLine(in, out, &mistakesLine);
}

}  // namespace

// `run` points at a function private to this file, so the table reaches it only through this
// object.
const Command kHintCommand{
    "hint",
    R"(  hint     Read board lines (the form of check, "history" and "moves" played) and write,
           per line, the next step a person would take from the marks on the board:
             out: {"moves": [...], "cells": [...], "reason": {"en": "...", "ja": "..."},
                   "level": n, "rule": "..."}
           "moves" are in the form check reads and agree with the problem's unique
           solution; "cells" are the answer positions (edge positions in puzzle id 11)
           the reason reads; "level" is the grader's level of the rule (1-5). Where only
           a trial settles the position, the rule is a trial and the moves show where it
           leads. A solved board answers {"solved": true}; a board with marks against
           the solution answers {"mistakes": [...]} (see mistakes) in place of a step.
           A line that cannot be read, or whose problem has no solver or not exactly
           one solution, answers {"error": "..."}.)",
    &runHint};

const Command kMistakesCommand{
    "mistakes",
    R"(  mistakes Read board lines (the form of hint) and write, per line, the answer
           positions whose marks contradict the problem's unique solution, ascending:
             out: {"mistakes": [...]}
           A light, line, wall or shaded cell where the solution has none, a dot or
           cross where it has one; in puzzle id 17 a rectangle the solution does not
           have, at the position of its top-left cell. Errors as for hint.)",
    &runMistakes};

}  // namespace lumisk::tool
