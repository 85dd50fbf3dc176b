// Board description lines of lumisk-tool.
#include "tools/board_json.h"

#include <limits>

#include "genres/genre_registry.h"

namespace lumisk::tool {

// Floats, strings, booleans and null fall through to the last return, so 3 is read but 3.0 is not.
std::optional<int> intValue(const Json& value) {
    // Unsigned values go first because is_number_integer() is true for them as well. Read as
    // int64, 18446744073709551615 would wrap to -1 and pass the signed range check; here it
    // exceeds 2147483647 and is refused.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(v);
    }
    return std::nullopt;
}

// An absent field and one of the wrong type give the same empty answer. A caller that must tell
// them apart has to test for the key itself, as readMove() does for "time".
std::optional<int> intField(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? std::nullopt : intValue(*it);
}

std::optional<Json> parseLine(const std::string& text, std::string& error) {
    // The final false turns exceptions off: bad text comes back as a discarded value, which has to
    // be tested before anything else is done with it.
    Json line = Json::parse(text, nullptr, false);
    if (line.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    // Valid JSON such as 5, null or [1] stops here, so the code that looks up fields can count on
    // an object.
    if (!line.is_object()) {
        error = "a line must be a JSON object";
        return std::nullopt;
    }
    return line;
}

Json errorLine(const std::string& message) {
    // The inner braces form a key and value pair, so this builds an object with one field, not an
    // array.
    return Json{{"error", message}};
}

std::optional<LoadedBoard> loadBoard(const Json& line, std::string& error) {
    // This check makes the three dereferences below valid. The first bad key in this order is the
    // one reported: with both width and height missing, the error names width.
    for (const char* key : {"puzzleid", "width", "height"}) {
        if (!intField(line, key)) {
            error = std::string("missing or non-integer \"") + key + "\"";
            return std::nullopt;
        }
    }
    const int puzzleId = *intField(line, "puzzleid");
    const int width = *intField(line, "width");
    const int height = *intField(line, "height");
    std::optional<std::string> question;
    // An absent question and a null one both stay nullopt, while "" is passed on as a present,
    // empty string.
    if (const auto it = line.find("question"); it != line.end() && !it->is_null()) {
        if (!it->is_string()) {
            error = "\"question\" must be a string or null";
            return std::nullopt;
        }
        question = it->get<std::string>();
    }
    std::optional<Value::Array> history;
    if (const auto it = line.find("history"); it != line.end() && !it->is_null()) {
        if (!it->is_string()) {
            error = "\"history\" must be a string";
            return std::nullopt;
        }
        // The history text travels as the second of two elements; the first is a fixed
        // four-element array, the same for every line.
        history = Value::Array{Value(Value::Array{Value(""), Value(0), Value(true), Value(0)}),
                               Value(it->get<std::string>())};
    }
    LoadedBoard loaded;
    loaded.genre = findGenreRules(puzzleId);
    // The null test must precede makeRules(), which is called through this pointer. LoadedBoard
    // owns the board but not the genre.
    if (loaded.genre == nullptr) {
        error = "puzzle id " + std::to_string(puzzleId) + " has no rules";
        return std::nullopt;
    }
    auto problem =
        std::make_shared<Problem>(puzzleId, std::nullopt, 0, width, height, 0, std::nullopt,
                                  std::nullopt, std::nullopt, std::nullopt, std::move(question));
    // The size is tested before a rules object is made or loaded. By now `question` has been moved
    // into the problem and must not be read again.
    if (!BoardData::canLoad(*problem)) {
        error = "board size " + std::to_string(width) + " x " + std::to_string(height) +
                " is outside 0 to " + std::to_string(kMaxBoardSide);
        return std::nullopt;
    }
    loaded.board = loaded.genre->makeRules();
    loaded.board->loadProblem(problem, history);
    return loaded;
}

namespace {

// Reads one move object into a request; nothing (and the reason) when malformed.
std::optional<MoveRequest> readMove(MoveShape shape, const Json& move, std::string& error) {
    MoveRequest request;
    request.time = intField(move, "time").value_or(0);
    // value_or(0) hides a wrong type, so this second look separates the cases: no "time" means 0,
    // but "time": "5" is an error.
    if (move.contains("time") && !intField(move, "time")) {
        error = "move \"time\" must be an integer";
        return std::nullopt;
    }
    // Writes `out` only on success. Callers chain it with ||, which stops at the first failure, so
    // a move lacking both x and y is reported for x.
    auto need = [&](const char* key, int& out) {
        if (const auto v = intField(move, key)) {
            out = *v;
            return true;
        }
        error = std::string("move lacks an integer \"") + key + "\"";
        return false;
    };
    // Rectangle moves return from this branch and are never asked for "status". Their "area" key
    // must be present, though it may be null, which leaves request.area untouched.
    if (shape == MoveShape::kRectangle) {
        const auto it = move.find("area");
        if (it == move.end()) {
            error = "move lacks \"area\"";
            return std::nullopt;
        }
        if (!it->is_null()) {
            if (!it->is_array() || it->size() != 4) {
                error = "move \"area\" must be null or [sx, sy, ex, ey]";
                return std::nullopt;
            }
            // Corners are collected locally and stored only once all four have been read as
            // integers.
            std::array<int, 4> corners{};
            for (std::size_t i = 0; i < 4; ++i) {
                const auto v = intValue((*it)[i]);
                if (!v) {
                    error = "move \"area\" must hold four integers";
                    return std::nullopt;
                }
                corners[i] = *v;
            }
            request.area = corners;
        }
        if (!need("x", request.x) || !need("y", request.y)) {
            return std::nullopt;
        }
        return request;
    }
    // Every other shape needs a status; edge moves then take a single "pos", the rest an x and y.
    if (!need("status", request.status)) {
        return std::nullopt;
    }
    if (shape == MoveShape::kEdge) {
        if (!need("pos", request.pos)) {
            return std::nullopt;
        }
    } else if (!need("x", request.x) || !need("y", request.y)) {
        return std::nullopt;
    }
    return request;
}

// Only a literal true counts. {"undo": 1} or {"undo": false} is not a flag, so applyMoves() goes
// on to read it as an ordinary move.
bool isFlag(const Json& move, const char* key) {
    const auto it = move.find(key);
    return it != move.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

bool applyMoves(LoadedBoard& loaded, const Json& line, Json& accepted, std::string& error) {
    // Reset before any check, so a line without moves yields [] and old content never remains.
    accepted = Json::array();
    const auto it = line.find("moves");
    if (it == line.end() || it->is_null()) {
        return true;
    }
    if (!it->is_array()) {
        error = "\"moves\" must be an array";
        return false;
    }
    for (const Json& move : *it) {
        if (!move.is_object()) {
            error = "a move must be an object";
            return false;
        }
        // Undo is tested before clear and wins when both are true; the other fields of such a move
        // are ignored.
        if (isFlag(move, "undo")) {
            accepted.push_back(loaded.board->undoStatus());
        } else if (isFlag(move, "clear")) {
            accepted.push_back(loaded.board->clearStatus());
        } else {
            const auto request = readMove(loaded.genre->moveShape, move, error);
            if (!request) {
                return false;
            }
            // A move the rules turn down is an answer, not an error: the result is recorded and
            // the loop goes on. On success `accepted` therefore has one entry per move, at the
            // same index.
            accepted.push_back(loaded.genre->applyMove(*loaded.board, *request));
        }
    }
    return true;
}

Json resultJson(const CompletionResult& result) {
    // No result becomes null, whereas a result holding no elements becomes [].
    if (!result) {
        return nullptr;
    }
    Json elements = Json::array();
    for (const CheckElement& e : *result) {
        if (e.isPosition()) {
            elements.push_back(e.position());
            continue;
        }
        Json record = Json::object();
        // Json is the ordered variant, so fields are written in the order the record lists them.
        for (const auto& [name, value] : e.record()->fields()) {
            record[name] = value;
        }
        elements.push_back(std::move(record));
    }
    return elements;
}

Json statusJson(const BoardData& board) {
    Json statuses = Json::array();
    for (const CellStatus& s : board.status()) {
        if (s.isInteger()) {
            statuses.push_back(s.integerValue());
        } else if (s.isNullMarker()) {
            statuses.push_back(nullptr);
        } else {
            statuses.push_back(s.text());
        }
    }
    return statuses;
}

std::optional<BoardLine> readBoardLine(const std::string& text, std::string& error) {
    auto line = parseLine(text, error);
    if (!line) {
        return std::nullopt;
    }
    auto loaded = loadBoard(*line, error);
    if (!loaded) {
        return std::nullopt;
    }
    // The parsed line is kept beside the board because applyMoves() still needs its "moves".
    return BoardLine{std::move(*line), std::move(*loaded)};
}

}  // namespace lumisk::tool
