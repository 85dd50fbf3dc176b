// Fuzz target, one per genre: a question string of any size, loaded as a problem of the
// genre, then moves through the genre's validating move operation and the completion
// check. Any question must load (or be refused by its size) and any move be accepted or
// refused, never a crash; the check names places of the board only, and the moves made
// replay from their saved text.
//
// Input: width, height (one byte each; above 100 is refused), the question's length (two
// bytes) and the question, then moves until the end. A move is an operation byte (0xFE
// clears the board, 0xFF takes back a move, anything else is the status to set), x and y
// (a byte each), the edge position (two bytes), and, when the operation byte has its top
// bit, a rectangle's corners sx, sy, ex, ey (a byte each).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/genre_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumisk;
    fuzz::InputReader in(fuzz::inputText(data, size));
    const int width = in.byte();
    const int height = in.byte();
    const std::size_t length = static_cast<std::size_t>(in.word());
    const std::string question(in.take(length));
    const GenreRules& genre = fuzz::fuzzedGenre();
    std::unique_ptr<BoardData> board = genre.makeRules();
    if (!board->loadProblem(std::make_shared<Problem>(genre.puzzleId, "fuzz", 0, width, height, 1,
                                                      "1", std::nullopt, std::nullopt, "1",
                                                      question))) {
        return 0;
    }
    fuzz::requirePlacesInside(*board, board->compleateCheck());
    for (int time = 0; !in.empty(); ++time) {
        const std::uint8_t operation = in.byte();
        MoveRequest move;
        move.status = operation;
        move.time = time;
        move.x = in.byte();
        move.y = in.byte();
        move.pos = in.word();
        if (operation & 0x80) {
            move.area = std::array<int, 4>{in.byte(), in.byte(), in.byte(), in.byte()};
        }
        if (operation == 0xFE) {
            board->clearStatus();
        } else if (operation == 0xFF) {
            board->undoStatus();
        } else {
            genre.applyMove(*board, move);
        }
    }
    fuzz::requirePlacesInside(*board, board->compleateCheck());
    fuzz::requireHistoryRoundTrip(*board);
    return 0;
}
