// What every genre's folder describes itself with: its puzzle id, its name, the grammar of
// its question strings and the shape of its moves (GenreInfo, written once per genre in
// genres/<genre>/<genre>_genre.h), and what its rules part exports: how to make its rules
// object, and how to apply a move that arrives from outside the screens (the command-line
// tool, solvers, fuzzers). The list of all genres is LUMISK_GENRES in genres/CMakeLists.txt;
// the registries are made from it (genres/genre_registry.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/board_data.h"

namespace lumisk {

// A move in the form a genre's own move operation takes it. Cell genres use status, x
// and y; the loop genre status and pos (an edge); the rectangle genre area (corners
// sx, sy, ex, ey, or nothing to remove the rectangle at x, y) with x and y.
struct MoveRequest {
    int status = 0;
    int time = 0;
    int x = 0;
    int y = 0;
    int pos = 0;
    std::optional<std::array<int, 4>> area;
};

// How a genre's question string holds one value per cell: one character per cell, one
// space-separated decimal number per cell, or rooms "x y w h[ n]" joined by commas that
// cover every cell exactly once.
enum class QuestionGrammar { kCharacters, kNumbers, kRooms };

// Which fields of a MoveRequest a genre's moves use: status, x and y (a cell); status and
// pos (an edge); area with x and y (a rectangle).
enum class MoveShape { kCell, kEdge, kRectangle };

// What a genre is, independent of any of its parts.
struct GenreInfo {
    int puzzleId;
    std::string_view name;
    QuestionGrammar questionGrammar;
    MoveShape moveShape;
};

// A genre's two kinds of marks as status values: settling marks (a light, a line, a wall, a
// shaded cell) and excluding marks (a dot, a cross); both 0 for a genre whose answers are
// records (the rectangles).
struct MarkKinds {
    int settling = 0;
    int excluding = 0;
};

// The rules part of a genre.
struct GenreRules : GenreInfo {
    // A fresh rules object holding the default problem.
    std::unique_ptr<BoardData> (*makeRules)();
    // Applies a move through the genre's validating move operation; false when the move is
    // refused, or names a place outside the board (checked here, so nothing outside the
    // answer is touched).
    bool (*applyMove)(BoardData& board, const MoveRequest& move);
    MarkKinds marks;
    // For a genre whose moves are rectangles: the rectangle that covers a position of a
    // board's answer, by its corners (smallest x, smallest y, largest x, largest y); nothing
    // where none does. Null for the other genres.
    std::optional<std::array<std::uint32_t, 4>> (*rectangleAt)(const BoardData& board,
                                                               int position) = nullptr;
};

}  // namespace lumisk
