// The wall-and-island rules.
#include "genres/morvane/morvane_board_data.h"

#include <algorithm>
#include <cassert>

#include "core/question_text.h"
#include "core/value.h"

namespace lumisk {

namespace {

// Breadth first from `start` through the cells whose wall flag is `kind` and whose mark is
// below `base`, marking each with `label` (`start` too, whatever it holds); column(p) is
// p's x. Looks no further once more than `limit` cells are reached. `queue` holds a cell
// for each cell of the board. Returns the number of cells reached.
template <class Column>
int fillGroup(const std::vector<unsigned char>& wall, int w, int start, unsigned char kind,
              int label, int base, int limit, Column&& column, std::vector<int>& mark,
              std::vector<int>& queue) {
    const int size = static_cast<int>(wall.size());
    int tail = 0;
    mark[start] = label;
    queue[tail++] = start;
    for (int head = 0; head < tail && tail <= limit; ++head) {
        const int p = queue[head];
        const int x = column(p);
        auto offer = [&](int q) {
            if (wall[q] == kind && mark[q] < base) {
                mark[q] = label;
                queue[tail++] = q;
            }
        };
        if (x > 0) {
            offer(p - 1);
        }
        if (x < w - 1) {
            offer(p + 1);
        }
        if (p >= w) {
            offer(p - w);
        }
        if (p + w < size) {
            offer(p + w);
        }
    }
    return tail;
}

// The check's counts kept per cell change: 2 x 2 wall blocks, and numbered cells that are
// walls (their island has size 0). The island sizes and the wall group are global; they
// are tested only when both counts are 0. Once every island has held, the islands are
// kept, and later tests fill again only those at the cells changed since; the walls are
// tested on bit rows.
class MorvaneCheckTracker final : public CheckTracker {
public:
    void reset(const BoardData& board) override {
        w_ = board.width();
        h_ = board.height();
        const int size = w_ * h_;
        wall_.assign(size, 0);
        clue_.assign(size, 0);
        blocks_ = 0;
        wallClues_ = 0;
        cluePositions_.clear();
        mark_.clear();
        column_.resize(size);
        for (int p = 0; p < size; ++p) {
            column_[p] = p % w_;
        }
        for (int p = 0; p < size; ++p) {
            clue_[p] = static_cast<std::int32_t>(static_cast<std::uint32_t>(board.board()[p]));
            if (clue_[p] > 0) {
                cluePositions_.push_back(p);
            }
            wall_[p] = isWall(board.answerPos(p)) ? 1 : 0;
            wallClues_ += wall_[p] && clue_[p] > 0 ? 1 : 0;
        }
        wallBits_.reset(w_, h_);
        for (int p = 0; p < size; ++p) {
            wallBits_.set(p, wall_[p] != 0);
        }
        for (int y = 0; y + 1 < h_; ++y) {
            for (int x = 0; x + 1 < w_; ++x) {
                blocks_ += isBlock(x + y * w_) ? 1 : 0;
            }
        }
        verdictKnown_ = false;
        labelsValid_ = false;
        dirty_.clear();
    }

    void changed(const BoardData& board, int position, const CellStatus& before) override {
        const bool now = isWall(board.answerPos(position));
        if (now == isWall(before)) {
            return;
        }
        verdictKnown_ = false;
        if (labelsValid_) {
            dirty_.push_back(position);
            if (dirty_.size() > static_cast<std::size_t>(w_ * h_ / 8 + 4)) {
                labelsValid_ = false;
                dirty_.clear();
            }
        }
        const int x = position % w_;
        const int y = position / w_;
        // The blocks whose top-left cell is (x - 1 .. x, y - 1 .. y).
        auto eachBlock = [&](auto&& visit) {
            for (int by = std::max(0, y - 1); by <= std::min(y, h_ - 2); ++by) {
                for (int bx = std::max(0, x - 1); bx <= std::min(x, w_ - 2); ++bx) {
                    visit(bx + by * w_);
                }
            }
        };
        eachBlock([&](int b) { blocks_ -= isBlock(b) ? 1 : 0; });
        wall_[position] = now ? 1 : 0;
        wallBits_.set(position, now);
        eachBlock([&](int b) { blocks_ += isBlock(b) ? 1 : 0; });
        if (clue_[position] > 0) {
            wallClues_ += now ? 1 : -1;
        }
    }

    int brokenCount() const override { return blocks_ + wallClues_; }

    bool solved(BoardData&) override {
        if (blocks_ > 0 || wallClues_ > 0) {
            return false;
        }
        if (!verdictKnown_) {
            verdict_ = wallsAndIslandsHold();
            verdictKnown_ = true;
        }
        return verdict_;
    }

private:
    static bool isWall(const CellStatus& value) {
        return value.integerValue() == MorvaneBoardData::kWall;
    }
    bool isBlock(int p) const {
        return wall_[p] && wall_[p + 1] && wall_[p + w_] && wall_[p + w_ + 1];
    }

    // Islands kept between tests once every island has held: an island number per cell
    // that is no wall (-1 for walls), and per island the numbered cells of another size
    // (their sum is badClueCells_). After moves, only the islands at and beside the cells
    // they changed are filled again; the islands they replace are retired.
    void buildLabels() {
        const int size = w_ * h_;
        label_.assign(size, -1);
        islandBad_.clear();
        retired_.clear();
        badClueCells_ = 0;
        ++stamp_;
        covered_.resize(size, 0);
        for (int p = 0; p < size; ++p) {
            if (!wall_[p] && covered_[p] != stamp_) {
                labelIsland(p, size);
            }
        }
        dirty_.clear();
        labelsValid_ = true;
    }

    // Fills the island at `start` (no wall, not yet covered in this round) under a new
    // number, retiring the islands its cells had; returns the cells filled.
    int labelIsland(int start, int size) {
        const int id = static_cast<int>(islandBad_.size());
        islandBad_.push_back(0);
        retired_.push_back(0);
        queue_.resize(size);
        clueCells_.clear();
        int tail = 0;
        covered_[start] = stamp_;
        queue_[tail++] = start;
        for (int head = 0; head < tail; ++head) {
            const int p = queue_[head];
            retire(label_[p]);
            label_[p] = id;
            if (clue_[p] > 0) {
                clueCells_.push_back(p);
            }
            const int x = column_[p];
            auto offer = [&](int q) {
                if (!wall_[q] && covered_[q] != stamp_) {
                    covered_[q] = stamp_;
                    queue_[tail++] = q;
                }
            };
            if (x > 0) {
                offer(p - 1);
            }
            if (x < w_ - 1) {
                offer(p + 1);
            }
            if (p >= w_) {
                offer(p - w_);
            }
            if (p + w_ < size) {
                offer(p + w_);
            }
        }
        int bad = 0;
        for (const int p : clueCells_) {
            bad += clue_[p] != tail ? 1 : 0;
        }
        islandBad_[id] = bad;
        badClueCells_ += bad;
        return tail;
    }

    void retire(int id) {
        if (id >= 0 && !retired_[id]) {
            retired_[id] = 1;
            badClueCells_ -= islandBad_[id];
        }
    }

    // Brings the labels up to date after the cells in dirty_ changed: every island whose
    // cells changed lies at a changed cell or beside one, so filling from there covers
    // them all. False (the labels dropped) when that grows past a quarter of the board
    // (and 64 cells).
    bool repairLabels() {
        const int size = w_ * h_;
        if (islandBad_.size() > static_cast<std::size_t>(4 * size + 16)) {
            labelsValid_ = false;
            return false;
        }
        ++stamp_;
        int filled = 0;
        for (const int d : dirty_) {
            if (wall_[d]) {
                retire(label_[d]);
                label_[d] = -1;
            }
        }
        for (const int d : dirty_) {
            const int x = column_[d];
            const int around[5] = {d, x > 0 ? d - 1 : -1, x < w_ - 1 ? d + 1 : -1,
                                   d >= w_ ? d - w_ : -1, d + w_ < size ? d + w_ : -1};
            for (const int c : around) {
                if (c >= 0 && !wall_[c] && covered_[c] != stamp_) {
                    filled += labelIsland(c, size);
                }
            }
            if (filled > std::max(size / 4, 64)) {
                labelsValid_ = false;
                dirty_.clear();
                return false;
            }
        }
        dirty_.clear();
        return true;
    }

    // The check's tests 2 and 3 on a board without blocks and without walled numbers:
    // one wall group, and every number the size of its island.
    bool wallsAndIslandsHold() {
        const int size = w_ * h_;
        queue_.resize(size);
        // Labels above `base` belong to this test, so the marks of earlier tests need no
        // clearing.
        if (mark_.size() != static_cast<std::size_t>(size) || nextLabel_ > (1 << 30)) {
            mark_.assign(size, 0);
            nextLabel_ = 1;
        }
        const int base = nextLabel_;
        auto fill = [&](int start, unsigned char kind, int label, int limit) {
            return fillGroup(
                wall_, w_, start, kind, label, base, limit, [&](int p) { return column_[p]; },
                mark_, queue_);
        };
        // The islands first: the kept ones answer after a move from the few cells it
        // touched.
        if (labelsValid_ && repairLabels()) {
            if (badClueCells_ > 0) {
                return false;
            }
        } else {
            // Each island is filled once, by its first numbered cell; a fill stops as soon as
            // the island outgrows that number, which fails the board.
            islandSize_.clear();
            for (const int p : cluePositions_) {
                if (mark_[p] < base) {
                    const int label = nextLabel_++;
                    islandSize_.resize(static_cast<std::size_t>(label - base + 1), 0);
                    islandSize_[label - base] = fill(p, 0, label, clue_[p]);
                }
                if (islandSize_[mark_[p] - base] != clue_[p]) {
                    return false;
                }
            }
            // Every island holds: label them all, so that the tests after the next moves fill
            // only the islands those moves touch.
            buildLabels();
        }
        if (wallBits_.fits()) {
            if (!wallBits_.connected()) {
                return false;
            }
        } else {
            int walls = 0;
            int firstWall = -1;
            for (int p = 0; p < size; ++p) {
                if (wall_[p]) {
                    firstWall = firstWall < 0 ? p : firstWall;
                    ++walls;
                }
            }
            if (firstWall >= 0 && fill(firstWall, 1, nextLabel_++, size) != walls) {
                return false;
            }
        }
        return true;
    }

    int w_ = 0;
    int h_ = 0;
    std::vector<unsigned char> wall_;
    std::vector<std::int32_t> clue_;
    int blocks_ = 0;
    int wallClues_ = 0;
    bool verdictKnown_ = false;
    bool verdict_ = false;
    // Scratch space of the global test.
    std::vector<int> mark_;
    std::vector<int> queue_;
    std::vector<int> islandSize_;
    std::vector<int> cluePositions_;  // the numbered cells, in reading order
    // The kept islands (buildLabels()).
    bool labelsValid_ = false;
    std::vector<int> label_;
    std::vector<int> islandBad_;
    std::vector<unsigned char> retired_;
    std::vector<int> dirty_;
    std::vector<int> covered_;  // stamp_ where filled in the current round
    int stamp_ = 0;
    int badClueCells_ = 0;
    std::vector<int> clueCells_;
    std::vector<int> column_;  // x of every position, without a division
    int nextLabel_ = 1;
    CellBits wallBits_;
};

}  // namespace

std::unique_ptr<CheckTracker> MorvaneBoardData::makeCheckTracker() {
    return std::make_unique<MorvaneCheckTracker>();
}

MorvaneBoardData::MorvaneBoardData() {
    loadProblem(nullptr);
}

std::optional<std::vector<std::int64_t>> MorvaneBoardData::parseQuestion(const Problem& problem) {
    const int n = problem.width() * problem.height();
    std::vector<std::int64_t> cells(n > 0 ? n : 0, 0);
    if (const auto& question = problem.question()) {
        const auto tokens = splitText(*question, ' ');
        const std::size_t given = std::min(cells.size(), tokens.size());
        for (std::size_t i = 0; i < given; ++i) {
            const int value = questionInteger(tokens[i]).value_or(0);
            cells[i] = static_cast<std::uint32_t>(value);
        }
    }
    return cells;
}

bool MorvaneBoardData::updateStatus(int status, int time, int x, int y) {
    if (isQuestionX(x, y) || answerStateX(x, y) == status) {
        return false;
    }
    return updateStatus(CellStatus::integer(status), time, getPosX(x, y));
}

void MorvaneBoardData::checkKabe(std::vector<int>& queue, std::vector<bool>& visited,
                                 int position) const {
    if (isWallAt(position) && !visited[position]) {
        visited[position] = true;
        queue.push_back(position);
    }
}

void MorvaneBoardData::checkEmptyOrDot(std::vector<int>& queue, std::vector<bool>& visited,
                                       int position) const {
    if (!isWallAt(position) && !visited[position]) {
        visited[position] = true;
        queue.push_back(position);
    }
}

std::vector<int> MorvaneBoardData::floodFill(int start, bool walls,
                                             std::vector<bool>& visited) const {
    const int w = width();
    const int size = w * height();
    auto admit = [&](std::vector<int>& queue, int p) {
        if (walls) {
            checkKabe(queue, visited, p);
        } else {
            checkEmptyOrDot(queue, visited, p);
        }
    };
    // The queue keeps every admitted cell; `head` walks it, so it ends as the whole group.
    std::vector<int> queue;
    admit(queue, start);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int p = queue[head];
        if (p % w > 0) {
            admit(queue, p - 1);
        }
        if (p % w < w - 1) {
            admit(queue, p + 1);
        }
        if (p >= w) {
            admit(queue, p - w);
        }
        if (p + w < size) {
            admit(queue, p + w);
        }
    }
    return queue;
}

std::vector<int> MorvaneBoardData::checkKabeRelationPositions(int position) const {
    std::vector<bool> visited(status().size(), false);
    auto group = floodFill(position, true, visited);
    std::sort(group.begin(), group.end());
    return group;
}

int MorvaneBoardData::countShimaX(int x, int y) const {
    std::vector<bool> visited(status().size(), false);
    return static_cast<int>(floodFill(getPosX(x, y), false, visited).size());
}

CompletionResult MorvaneBoardData::compleateCheck() {
    // One pass reads the statuses into a flag map; the three tests then work on it, each
    // wall group and each island being filled at most once, so the check is linear in the
    // board size.
    const int w = width();
    const int h = height();
    const int size = w * h;
    assert(static_cast<int>(board().size()) == size);
    std::vector<unsigned char> wall(size);
    for (int p = 0; p < size; ++p) {
        wall[p] = isWallAt(p) ? 1 : 0;
    }

    // 1. No 2 x 2 block of walls.
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) {
            const int p = x + y * w;
            if (wall[p] && wall[p + 1] && wall[p + w] && wall[p + w + 1]) {
                return std::vector<CheckElement>{p, p + 1, p + w, p + w + 1};
            }
        }
    }

    // Breadth-first search over the unmarked cells whose wall flag equals `kind`, marking
    // them in `mark` with `label` (above 0); returns the number of cells reached.
    std::vector<int> mark(size, 0);
    std::vector<int> queue(size);
    auto fill = [&](int start, unsigned char kind, int label) {
        return fillGroup(
            wall, w, start, kind, label, 1, size, [&](int p) { return p % w; }, mark, queue);
    };

    // 2. One wall group: the group of the first wall must hold every wall; otherwise the
    // first wall outside it names the group to report.
    int firstWall = 0;
    while (firstWall < size && !wall[firstWall]) {
        ++firstWall;
    }
    // The verdict on bit rows first; the fill names the separate group. (The island fills
    // below never enter walls, so they need no wall marks.)
    CellBits walls;
    walls.assign(wall, w, h, 1);
    const bool oneGroup = walls.fits() && walls.connected();
    if (firstWall < size && !oneGroup) {
        fill(firstWall, 1, 1);
        for (int p = firstWall + 1; p < size; ++p) {
            if (wall[p] && mark[p] == 0) {
                const auto group = checkKabeRelationPositions(p);
                return std::vector<CheckElement>(group.begin(), group.end());
            }
        }
    }

    // 3. Island sizes, in reading order. Each island is filled once, by the first
    // numbered cell that lies in it, and its size kept under its label. A numbered cell
    // that is a wall (only a loaded history makes one) lies in no island: size 0.
    std::vector<int> islandSize{0, 0};  // labels 0 (none) and 1 (the walls)
    for (int p = 0; p < size; ++p) {
        const std::int32_t q = clueOf(board()[p]);
        if (q <= 0) {
            continue;
        }
        int islandCells = 0;
        if (!wall[p]) {
            if (mark[p] == 0) {
                islandSize.push_back(fill(p, 0, static_cast<int>(islandSize.size())));
            }
            islandCells = islandSize[mark[p]];
        }
        if (islandCells != q) {
            return std::vector<CheckElement>{p};
        }
    }
    return std::nullopt;
}

}  // namespace lumisk
