// The JSON side of lumisk-tool: reading a board description line (puzzle id, size,
// question, history, moves) into a rules object, and writing statuses and completion
// results back as JSON. Shared by every command that takes board lines.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/board_data.h"
#include "core/genre_rules.h"

namespace lumisk::tool {

using Json = nlohmann::ordered_json;

// A board read from one input line.
struct LoadedBoard {
    const GenreRules* genre = nullptr;
    std::unique_ptr<BoardData> board;
};

// Reads an integer; nothing when it is not an integer or lies outside the int range.
std::optional<int> intValue(const Json& value);
// intValue() of a field; nothing when the field is absent.
std::optional<int> intField(const Json& object, const char* key);

// Reads "puzzleid", "width", "height", "question" and "history" and loads the board.
// On failure returns nothing and puts the reason in `error`.
std::optional<LoadedBoard> loadBoard(const Json& line, std::string& error);

// Applies the "moves" of a line in order, appending each move's answer to `accepted`.
// False, with the reason in `error`, when a move is malformed (moves before it stay
// applied; the line then answers with the error alone).
bool applyMoves(LoadedBoard& loaded, const Json& line, Json& accepted, std::string& error);

// The completion result as JSON: null, or its elements (integers, or objects of a
// record's fields).
Json resultJson(const CompletionResult& result);

// Every cell status: integers as numbers, records as their text, the null marker as null.
Json statusJson(const BoardData& board);

// Parses one input line as a JSON object; nothing (and the reason) when it is not one.
std::optional<Json> parseLine(const std::string& text, std::string& error);

// A board line: the parsed object and the board it describes (its moves not yet applied).
struct BoardLine {
    Json line;
    LoadedBoard loaded;
};

// Parses `text` as a JSON object and loads the board it describes; nothing (and the reason
// in `error`) when it is not an object or not a valid board.
std::optional<BoardLine> readBoardLine(const std::string& text, std::string& error);

Json errorLine(const std::string& message);

}  // namespace lumisk::tool
