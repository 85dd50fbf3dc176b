// What a genre's rules folder exports: its puzzle id, its name, how to make its rules
// object, and how to apply a move that arrives from outside the screens (the command-line
// tool, solvers, fuzzers). The list of all genres is genres/genre_registry.h.
#pragma once

#include <array>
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

struct GenreRules {
    int puzzleId;
    std::string_view name;
    // A fresh rules object holding the default problem.
    std::unique_ptr<BoardData> (*makeRules)();
    // Applies a move through the genre's validating move operation; false when the move is
    // refused, or names a place outside the board (checked here, so nothing outside the
    // answer is touched).
    bool (*applyMove)(BoardData& board, const MoveRequest& move);
};

}  // namespace lumisk
