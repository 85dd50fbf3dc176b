// What the per-genre fuzz targets share: the genre they are built for (the descriptor
// LUMISK_FUZZ_GENRE declared in LUMISK_FUZZ_GENRE_HEADER, set by fuzz/CMakeLists.txt),
// a shipped problem of it, and the properties every board must keep whatever it was fed.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/board_data.h"
#include "core/genre_rules.h"
#include LUMISK_FUZZ_GENRE_HEADER

namespace lumisk::fuzz {

inline const GenreRules& fuzzedGenre() {
    return LUMISK_FUZZ_GENRE;
}

// A shipped problem of the genre: problem 0 of its introductory collection when the seed
// corpora were made.
inline std::shared_ptr<Problem> shippedProblem() {
    struct Shipped {
        int puzzleId;
        const char* question;
    };
    static const Shipped kShipped[] = {
        {11, "919109319990209999919329111900999099"},
        {12, "0 0 0 0 1 0 1 0 1 0 0 0 0 0 0 3 0 0 0 1 0 0 0 0 0 0 0 2 0 0 1 0 1 0 0 0"},
        {13,
         "0 0 3 1,3 0 2 1,5 0 1 2,0 1 2 2,2 1 1 3,3 1 2 2 1,5 2 1 1,0 3 2 1 0,3 3 2 1 0,"
         "5 3 1 2 0,0 4 1 2 0,1 4 2 2,3 4 1 1,4 4 1 1,3 5 3 1 1"},
        {14, "999995399515959999999929515992599999"},
        {15, "3 2 4 2 5 3 1 6 3 5 2 6 2 4 3 6 1 2 2 6 5 3 4 2 3 5 1 3 6 4 6 1 6 6 3 6"},
        {17, "0 0 8 0 0 0 0 0 0 0 0 0 6 0 0 0 0 2 0 0 6 0 0 0 4 0 3 0 0 2 0 3 0 0 2 0"},
    };
    for (const Shipped& s : kShipped) {
        if (s.puzzleId == fuzzedGenre().puzzleId) {
            return std::make_shared<Problem>(s.puzzleId, "fuzz", 0, 6, 6, 1, "1", std::nullopt,
                                             std::nullopt, "1", s.question);
        }
    }
    std::abort();
}

// Every position's value as text: records compare by identity, so two boards are
// compared through their texts.
inline std::vector<std::string> statusTexts(const BoardData& board) {
    std::vector<std::string> texts;
    texts.reserve(board.status().size());
    for (const CellStatus& value : board.status()) {
        texts.push_back(value.text());
    }
    return texts;
}

// A check names places of the board only.
inline void requirePlacesInside(const BoardData& board, const CompletionResult& result) {
    if (!result) {
        return;
    }
    for (const CheckElement& element : *result) {
        if (element.isPosition() &&
            (element.position() < 0 ||
             static_cast<std::size_t>(element.position()) >= board.status().size())) {
            std::abort();
        }
    }
}

// The board's history text, as saved, replays on a fresh board of the same problem to
// the same answer and the same text: a saved game comes back as it was left.
inline void requireHistoryRoundTrip(BoardData& board) {
    const std::string text = board.historyText();
    std::unique_ptr<BoardData> replayed = fuzzedGenre().makeRules();
    replayed->loadProblem(board.problem());
    replayed->loadHistory(Value::Array{Value(Value::Array{}), Value(text)});
    if (replayed->historyText() != text || statusTexts(*replayed) != statusTexts(board)) {
        std::abort();
    }
}

}  // namespace lumisk::fuzz
