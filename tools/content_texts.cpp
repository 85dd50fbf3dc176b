// The question-string shapes of the genres (each genre names its grammar) and the texts of
// generated problems, shared by generate and validate. Shapes only: whether a problem is any good
// is the solvers' job.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "core/value.h"
#include "genres/genre_registry.h"
#include "tools/content_commands.h"

namespace lumisk::tool {

namespace {

// Empty text is refused explicitly because all_of is true on an empty range. A sign, a space or a
// decimal point also fails, so callers accept plain unsigned digits only; the length is not
// limited here.
bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string cellsText(long long cells) {
    return std::to_string(cells) + (cells == 1 ? " cell" : " cells");
}

// Compares the string's size in bytes with the cell count, so a 3 x 2 board needs exactly 6. Which
// characters those are is not looked at here.
std::optional<std::string> characterShape(int width, int height, const std::string& question) {
    const long long cells = static_cast<long long>(width) * height;
    if (static_cast<long long>(question.size()) != cells) {
        return "the question has " + std::to_string(question.size()) + " characters for " +
               cellsText(cells);
    }
    return std::nullopt;
}

// The count is tested before the contents, so a question with both faults reports the count. The
// value number in the second message starts at 0, and no upper limit is put on a value.
std::optional<std::string> numberShape(int width, int height, const std::string& question) {
    const long long cells = static_cast<long long>(width) * height;
    const auto pieces = splitText(question, ' ');
    if (static_cast<long long>(pieces.size()) != cells) {
        return "the question has " + std::to_string(pieces.size()) + " numbers for " +
               cellsText(cells);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!isDigits(pieces[i])) {
            return "value " + std::to_string(i) + " of the question is not a decimal number";
        }
    }
    return std::nullopt;
}

// Keeps one counter per cell, row by row (index x + y * width), and raises it for each room that
// lies on the cell. Overlaps are reported while the rooms are read; a gap can only be known after
// the last one.
std::optional<std::string> roomShape(int width, int height, const std::string& question) {
    std::vector<int> cover(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const auto records = splitText(question, ',');
    for (std::size_t r = 0; r < records.size(); ++r) {
        const auto fields = splitText(records[r], ' ');
        const std::string where = "room " + std::to_string(r);
        if (fields.size() != 4 && fields.size() != 5) {
            return where + " has " + std::to_string(fields.size()) + " fields, not 4 or 5";
        }
        int v[5] = {0, 0, 0, 0, 0};
        for (std::size_t f = 0; f < fields.size(); ++f) {
            // isDigits rules out a minus sign, so each value is 0 or more. The bounds test below
            // relies on that, since it never asks whether x or y is negative.
            if (!isDigits(fields[f]) || !parseStrictInteger(fields[f])) {
                return where + " has a field that is not a decimal number";
            }
            v[f] = *parseStrictInteger(fields[f]);
        }
        // A fifth field has to be a number like the others but plays no part in the covering.
        const auto [x, y, w, h] = std::tuple{v[0], v[1], v[2], v[3]};
        // The limits are written as subtractions because x + w could overflow for a huge x, while
        // width - w cannot once w is at least 1. On a width of 10, x = 8 with w = 2 fits (8 > 8 is
        // false) and w = 3 does not (8 > 7).
        if (w < 1 || h < 1 || x > width - w || y > height - h) {
            return where + " does not lie on the board";
        }
        for (int cy = y; cy < y + h; ++cy) {
            for (int cx = x; cx < x + w; ++cx) {
                // The test above keeps this index inside the vector. The second room to reach a
                // cell is the one named in the error.
                if (++cover[static_cast<std::size_t>(cx + cy * width)] > 1) {
                    return where + " overlaps another room at (" + std::to_string(cx) + ", " +
                           std::to_string(cy) + ")";
                }
            }
        }
    }
    const auto gap = std::find(cover.begin(), cover.end(), 0);
    if (gap != cover.end()) {
        // Turns the index back into coordinates: with width 5, cell 7 is (2, 1).
        const int cell = static_cast<int>(gap - cover.begin());
        return "no room covers (" + std::to_string(cell % width) + ", " +
               std::to_string(cell / width) + ")";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> questionShapeError(int puzzleId, int width, int height,
                                              const std::string& question) {
    // The size is checked before any shape, since the helpers build on it: roomShape allocates
    // width * height counters and divides by width.
    if (width < 1 || height < 1 || width > kMaxBoardSide || height > kMaxBoardSide) {
        return "the board size is outside 1 to " + std::to_string(kMaxBoardSide);
    }
    const GenreRules* genre = findGenreRules(puzzleId);
    if (genre == nullptr) {
        return "puzzle id " + std::to_string(puzzleId) + " has no question grammar";
    }
    switch (genre->questionGrammar) {
        case QuestionGrammar::kCharacters:
            return characterShape(width, height, question);
        case QuestionGrammar::kNumbers:
            return numberShape(width, height, question);
        case QuestionGrammar::kRooms:
            return roomShape(width, height, question);
    }
    return std::nullopt;
}

std::string standardTimeFor(int puzzleId, int width, int height, int level, double effort) {
    // The fewest minutes a level stands for on any board, so that a higher level never
    // promises a quicker solve than the levels below it promise at their least.
    static constexpr int kLeastMinutes[] = {1, 2, 4, 6, 10};
    // Without a calibration: minutes on a 10 x 10 board, scaled by the board's area.
    static constexpr double kMinutesOnTenByTen[] = {3, 5, 8, 12, 20};
    // Clamping keeps the index within both five-entry tables: a level below 1 reads as 1, one
    // above 5 as 5.
    const int index = std::clamp(level, 1, 5) - 1;
    const solver::GenreSolver* genre = solver::findGenreSolver(puzzleId);
    double minutes = 0;
    // Both values must be positive, which also keeps the division from meeting a zero. An effort
    // of 200 at 50 per minute with exponent 0.5 gives 2 minutes.
    if (genre != nullptr && genre->effortPerMinute > 0 && effort > 0) {
        minutes = std::pow(effort / genre->effortPerMinute, genre->effortExponent);
    } else {
        // A 20 x 20 board has scale 4, so level 3 gives 8 * 4 = 32 minutes and the text "32-48".
        // Boards under 25 cells count as 25.
        const double scale = std::max(0.25, static_cast<double>(width) * height / 100.0);
        minutes = kMinutesOnTenByTen[index] * scale;
    }
    // A time text has at most four digits: 6000 minutes (and half as much again) is the
    // longest a problem is said to take, however large its effort.
    minutes = std::min(minutes, 6000.0);
    // The level's least minutes win over a small estimate: 1.2 minutes at level 3 becomes 4, shown
    // as "4-6".
    const int low = std::max(kLeastMinutes[index], static_cast<int>(std::lround(minutes)));
    if (level <= 2) {
        return std::to_string(low);
    }
    // From the cap of 6000 the upper end is 9000, still within the four digits isStandardTimeText
    // allows.
    const int high = std::max(low + 1, static_cast<int>(std::lround(low * 1.5)));
    return std::to_string(low) + "-" + std::to_string(high);
}

// Looks at the form only; the two numbers of a range are not compared with each other.
bool isStandardTimeText(const std::string& text) {
    const auto parts = splitText(text, '-');
    return (parts.size() == 1 || parts.size() == 2) &&
           std::all_of(parts.begin(), parts.end(),
                       [](std::string_view p) { return isDigits(p) && p.size() <= 4; });
}

}  // namespace lumisk::tool
