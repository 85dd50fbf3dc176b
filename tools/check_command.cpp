// lumisk-tool check: plays board lines through the genres' rules and reports the verdict.
#include "tools/commands.h"

#include "tools/board_json.h"

namespace lumisk::tool {

Json checkLine(const std::string& text) {
    std::string error;
    auto line = parseLine(text, error);
    if (!line) {
        return errorLine(error);
    }
    auto loaded = loadBoard(*line, error);
    if (!loaded) {
        return errorLine(error);
    }
    Json accepted;
    if (!applyMoves(*loaded, *line, accepted, error)) {
        return errorLine(error);
    }
    Json out = Json::object();
    out["result"] = resultJson(loaded->board->compleateCheck());
    out["accepted"] = std::move(accepted);
    out["history"] = loaded->board->historyText();
    out["status"] = statusJson(*loaded->board);
    return out;
}

int runCheck(std::istream& in, std::ostream& out) {
    return forEachLine(in, out, &checkLine);
}

}  // namespace lumisk::tool
