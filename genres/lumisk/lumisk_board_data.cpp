// The light-and-block rules.
#include "genres/lumisk/lumisk_board_data.h"

#include "core/question_text.h"

namespace lumisk {

// Keeps the light-and-block rules on two layers: question values fix which cells are blocks, and
// answer statuses hold the lights, dots and checks. The queries work out their result from both
// layers on each call, so a move through updateStatus leaves no derived data to refresh.
// compleateCheck counts lights per run instead of casting rays from each cell.
LumiskBoardData::LumiskBoardData() {
    loadProblem(nullptr);
}

std::optional<std::vector<std::int64_t>> LumiskBoardData::parseQuestion(const Problem& problem) {
    const int n = problem.width() * problem.height();
    return characterQuestionValues(problem.question(), n > 0 ? n : 0, kOpenCell);
}

int LumiskBoardData::blockNumberX(int x, int y) const {
    const std::int64_t q = questionX(x, y);
    return q <= 4 ? static_cast<int>(q) : -1;
}

// Each ray starts one step away from the cell, so a light does not see itself; isLightAreaX adds
// the cell's own light.
bool LumiskBoardData::isOtherLightAreaX(int x, int y) const {
    // Up, down, left, right; each ray stops at the first block.
    static constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& step : kSteps) {
        for (int cx = x + step[0], cy = y + step[1];
             cx >= 0 && cy >= 0 && cx < width() && cy < height(); cx += step[0], cy += step[1]) {
            if (isBlockX(cx, cy)) {
                break;
            }
            if (isLightX(cx, cy)) {
                return true;
            }
        }
    }
    return false;
}

bool LumiskBoardData::isLightAreaX(int x, int y) const {
    if (isBlockX(x, y)) {
        return false;
    }
    return isLightX(x, y) || isOtherLightAreaX(x, y);
}

unsigned LumiskBoardData::surroundsLightX(int x, int y) const {
    unsigned count = 0;
    if (y > 0 && isLightX(x, y - 1)) {
        ++count;
    }
    if (y + 1 < height() && isLightX(x, y + 1)) {
        ++count;
    }
    if (x > 0 && isLightX(x - 1, y)) {
        ++count;
    }
    if (x + 1 < width() && isLightX(x + 1, y)) {
        ++count;
    }
    return count;
}

bool LumiskBoardData::updateStatus(int status, int time, int x, int y) {
    if (isBlockX(x, y)) {
        // A block takes a move only if it has a clue, and then only to set or clear its check;
        // lights and dots are refused.
        if (blockNumberX(x, y) < 0 || (status != kEmpty && status != kNumberCheck)) {
            return false;
        }
    } else if (status == kNumberCheck) {
        return false;
    }
    // Setting the status a cell already has counts as refused, so no move without effect is
    // recorded.
    if (answerStateX(x, y) == status) {
        return false;
    }
    return updateStatus(CellStatus::integer(status), time, getPosX(x, y));
}

CompletionResult LumiskBoardData::compleateCheck() {
    // Lit flags of the whole board in one pass per row and column run, so the check is
    // linear in the board size; the verdict per cell is the one the queries above give.
    const int w = width();
    const int h = height();
    std::vector<unsigned char> lightsSeeing(static_cast<std::size_t>(w) * h, 0);
    // For every open run of a row or column, count its lights; a cell of the run is seen by
    // (lights in the run) minus (its own light) other lights.
    auto markRun = [&](int start, int step, int length) {
        // With lights at the first and third of four cells, lights is 2: those two cells get 1
        // other light each, the remaining two get 2.
        int lights = 0;
        for (int i = 0; i < length; ++i) {
            lights += answerPos(start + i * step).integerValue() == kLight ? 1 : 0;
        }
        for (int i = 0; i < length; ++i) {
            const int p = start + i * step;
            const int own = answerPos(p).integerValue() == kLight ? 1 : 0;
            const int others = lights - own;
            // A cell gets one share from its row run and one from its column run. The cap at 255
            // keeps the sum from wrapping to 0 in a byte, which would read as unlit.
            lightsSeeing[p] = static_cast<unsigned char>(std::min(255, lightsSeeing[p] + others));
        }
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w;) {
            if (isBlockX(x, y)) {
                ++x;
                continue;
            }
            // In a row open, open, block, open, the runs are cells 0 to 1 and cell 3 alone; x
            // jumps to end, so no cell is counted twice.
            int end = x;
            while (end < w && !isBlockX(end, y)) {
                ++end;
            }
            markRun(getPosX(x, y), 1, end - x);
            x = end;
        }
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h;) {
            if (isBlockX(x, y)) {
                ++y;
                continue;
            }
            int end = y;
            while (end < h && !isBlockX(x, end)) {
                ++end;
            }
            // Stepping by w moves one row down within the same column.
            markRun(getPosX(x, y), w, end - y);
            y = end;
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int p = getPosX(x, y);
            bool fails;
            if (isBlockX(x, y)) {
                const int clue = blockNumberX(x, y);
                fails = clue >= 0 && surroundsLightX(x, y) != static_cast<unsigned>(clue);
            } else if (isLightX(x, y)) {
                fails = lightsSeeing[p] > 0;
            } else {
                // Dotted cells land here too: a dot is only a note, and its cell still has to be
                // lit.
                fails = lightsSeeing[p] == 0;
            }
            if (fails) {
                return std::vector<CheckElement>{p};
            }
        }
    }
    return std::nullopt;
}

}  // namespace lumisk
