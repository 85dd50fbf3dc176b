// The light-and-block rules.
#include "genres/lumisk/lumisk_board_data.h"

#include <algorithm>

#include "core/question_text.h"

namespace lumisk {

namespace {

// The failing cells of the check, counted. Every open cell belongs to one row run and one
// column run of open cells; a run keeps its number of lights, so a cell's verdict reads two
// counts, and a light that comes or goes changes only the cells of its two runs and the
// blocks beside it.
class LumiskCheckTracker final : public CheckTracker {
public:
    void reset(const BoardData& board) override {
        w_ = board.width();
        h_ = board.height();
        const int size = w_ * h_;
        clue_.assign(size, kOpen);
        light_.assign(size, 0);
        rowRun_.assign(size, -1);
        colRun_.assign(size, -1);
        runLights_.clear();
        runStart_.clear();
        runStep_.clear();
        runLength_.clear();
        adjacentLights_.assign(size, 0);
        for (int p = 0; p < size; ++p) {
            const std::int64_t q = board.board()[p];
            // A block's number counts from 0 to 4; other blocks (5 and below 0) have none.
            clue_[p] = q >= 0 && q <= 4 ? static_cast<signed char>(q)
                                        : (q <= LumiskBoardData::kPlainBlock ? kPlain : kOpen);
            light_[p] = board.answerPos(p).integerValue() == LumiskBoardData::kLight ? 1 : 0;
        }
        auto addRuns = [&](int lanes, int length, int laneStep, int step, std::vector<int>& run) {
            for (int lane = 0; lane < lanes; ++lane) {
                for (int i = 0; i < length;) {
                    const int start = lane * laneStep + i * step;
                    if (clue_[start] != kOpen) {
                        ++i;
                        continue;
                    }
                    const int id = static_cast<int>(runLights_.size());
                    int lights = 0;
                    int end = i;
                    for (; end < length && clue_[lane * laneStep + end * step] == kOpen; ++end) {
                        const int p = lane * laneStep + end * step;
                        run[p] = id;
                        lights += light_[p];
                    }
                    runLights_.push_back(lights);
                    runStart_.push_back(start);
                    runStep_.push_back(step);
                    runLength_.push_back(end - i);
                    i = end;
                }
            }
        };
        addRuns(h_, w_, w_, 1, rowRun_);
        addRuns(w_, h_, 1, w_, colRun_);
        for (int p = 0; p < size; ++p) {
            if (light_[p]) {
                forNeighbours(p, [&](int q) { ++adjacentLights_[q]; });
            }
        }
        broken_ = 0;
        for (int p = 0; p < size; ++p) {
            broken_ += fails(p) ? 1 : 0;
        }
    }

    void changed(const BoardData& board, int position, const CellStatus&) override {
        const unsigned char now =
            board.answerPos(position).integerValue() == LumiskBoardData::kLight ? 1 : 0;
        if (now == light_[position]) {
            return;
        }
        const bool open = clue_[position] == kOpen;
        // Takes the verdicts of every cell the change can reach out of the count, changes
        // the counts, and puts the new verdicts in.
        auto eachAffected = [&](auto&& visit) {
            if (open) {
                forRun(rowRun_[position], visit);
                forRun(colRun_[position], [&](int q) {
                    if (q != position) {
                        visit(q);
                    }
                });
            } else {
                visit(position);
            }
            forNeighbours(position, [&](int q) {
                if (clue_[q] != kOpen) {
                    visit(q);
                }
            });
        };
        eachAffected([&](int q) { broken_ -= fails(q) ? 1 : 0; });
        light_[position] = now;
        const int delta = now ? 1 : -1;
        if (open) {
            runLights_[rowRun_[position]] += delta;
            runLights_[colRun_[position]] += delta;
        }
        forNeighbours(position, [&](int q) { adjacentLights_[q] += delta; });
        eachAffected([&](int q) { broken_ += fails(q) ? 1 : 0; });
    }

    int brokenCount() const override { return broken_; }
    bool solved(BoardData&) override { return broken_ == 0; }

private:
    static constexpr signed char kPlain = -1;
    static constexpr signed char kOpen = -2;

    template <class F>
    void forNeighbours(int p, F&& f) const {
        const int x = p % w_;
        if (p >= w_) {
            f(p - w_);
        }
        if (p + w_ < w_ * h_) {
            f(p + w_);
        }
        if (x > 0) {
            f(p - 1);
        }
        if (x + 1 < w_) {
            f(p + 1);
        }
    }
    template <class F>
    void forRun(int run, F&& f) const {
        for (int i = 0, p = runStart_[run]; i < runLength_[run]; ++i, p += runStep_[run]) {
            f(p);
        }
    }
    // The check's verdict on one cell: a numbered block beside another number of lights,
    // a light that another light sees, an open cell that no light reaches.
    bool fails(int p) const {
        const signed char clue = clue_[p];
        if (clue >= 0) {
            return adjacentLights_[p] != clue;
        }
        if (clue == kPlain) {
            return false;
        }
        const int seen = runLights_[rowRun_[p]] + runLights_[colRun_[p]];
        return light_[p] ? seen - 2 > 0 : seen == 0;
    }

    int w_ = 0;
    int h_ = 0;
    std::vector<signed char> clue_;  // 0-4, kPlain or kOpen
    std::vector<unsigned char> light_;
    std::vector<int> rowRun_;
    std::vector<int> colRun_;
    std::vector<int> runLights_;
    std::vector<int> runStart_;
    std::vector<int> runStep_;
    std::vector<int> runLength_;
    std::vector<int> adjacentLights_;
    int broken_ = 0;
};

}  // namespace

std::unique_ptr<CheckTracker> LumiskBoardData::makeCheckTracker() {
    return std::make_unique<LumiskCheckTracker>();
}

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
