// lumisk-tool check: plays board lines through the genres' rules and reports the verdict.
#include "tools/commands.h"

#include "tools/board_json.h"

namespace lumisk::tool {

// Answers one board line with the verdict, the moves' answers, the history text and the statuses.
// The line is loaded, its moves are played, and only then is the board questioned, so the answer
// describes the position after the last move. If loading or a move fails, the reply is the error
// object alone, without partial results. runCheck applies this to the input line by line.
Json checkLine(const std::string& text) {
    std::string error;
    auto boardLine = readBoardLine(text, error);
    if (!boardLine) {
        return errorLine(error);
    }
    LoadedBoard* loaded = &boardLine->loaded;
    Json accepted;
    if (!applyMoves(*loaded, boardLine->line, accepted, error)) {
        return errorLine(error);
    }
    Json out = Json::object();
    out["result"] = resultJson(loaded->board->compleateCheck());
    out["accepted"] = std::move(accepted);
    out["history"] = loaded->board->historyText();
    out["status"] = statusJson(*loaded->board);
    return out;
}

namespace {

// Command arguments are ignored. A bad line shows up only as an error object in the output and
// does not change the exit status, which comes from forEachLine.
int runCheck(int, char**, std::istream& in, std::ostream& out, std::ostream&) {
    return forEachLine(in, out, &checkLine);
}

}  // namespace

// A namespace-scope const is private to its source by default; the extern declaration in the
// included header lets the command table see it.
const Command kCheckCommand{
    "check", R"(  check    Read board lines (JSON Lines) on standard input and write, per line, the
           verdict of the genre's rules:
             in:  {"puzzleid": 14, "width": 4, "height": 3, "question": "919999590999",
                   "history": "5,0,1,3@6,0,2,4", "moves": [...]}
             out: {"result": null or [...], "accepted": [...], "history": "...",
                   "status": [...]}
           "question" may be null or absent; "history" is replayed as a saved history is
           (pieces that cannot be read are skipped); "moves" are applied after it, in
           order. A move is
             {"status": s, "time": t, "x": x, "y": y}   puzzle ids 12, 13, 14, 15
             {"status": s, "time": t, "pos": p}         puzzle id 11 (an edge)
             {"area": [sx, sy, ex, ey] or null, "time": t, "x": x, "y": y}   id 17
             {"undo": true} or {"clear": true}          any genre
           "accepted" holds what each move returned; "status" every position's value.
           A line that cannot be read or loaded answers {"error": "..."}.)",
    &runCheck};

}  // namespace lumisk::tool
