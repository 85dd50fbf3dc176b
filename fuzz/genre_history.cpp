// Fuzz target, one per genre: the bytes as the history text of a saved game, replayed on
// a shipped problem of the genre as a resumed game is, then checked, saved and replayed
// again, and every move taken back. Any text must replay what it can and skip the rest,
// never a crash; what was replayed must survive a save.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/genre_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumisk;
    std::unique_ptr<BoardData> board = fuzz::fuzzedGenre().makeRules();
    const std::string text(fuzz::inputText(data, size));
    board->loadProblem(
        fuzz::shippedProblem(),
        Value::Array{Value(Value::Array{Value("fuzz"), Value(0), Value(true), Value(0)}),
                     Value(text)});
    fuzz::requirePlacesInside(*board, board->compleateCheck());
    fuzz::requireHistoryRoundTrip(*board);
    while (board->undoStatus()) {
    }
    fuzz::requirePlacesInside(*board, board->compleateCheck());
    return 0;
}
