// The number-shading rules.
#include "genres/ennolt/ennolt_board_data.h"

#include <algorithm>
#include <cassert>

#include "core/question_text.h"

namespace lumisk {

namespace {

// The check's counts kept per cell change. Each cell's number is replaced by its rank
// among the distinct numbers of its row (and of its column), so that every line counts its
// unshaded cells per number in a slice of one array as long as the board.
class EnnoltCheckTracker final : public CheckTracker {
public:
    // Rebuilds every count from the board. The shading flags come first, because the ranks' counts
    // and the touching pairs below are taken from them.
    void reset(const BoardData& board) override {
        w_ = board.width();
        h_ = board.height();
        const int size = w_ * h_;
        shaded_.assign(size, 0);
        for (int p = 0; p < size; ++p) {
            shaded_[p] = isShaded(board.answerPos(p)) ? 1 : 0;
        }
        unshadedBits_.reset(w_, h_);
        for (int p = 0; p < size; ++p) {
            unshadedBits_.set(p, shaded_[p] == 0);
        }
        rowRank_.assign(size, 0);
        colRank_.assign(size, 0);
        rowCount_.assign(size, 0);
        colCount_.assign(size, 0);
        repeats_ = 0;
        std::vector<std::int64_t> line;
        // Ranks one line and counts its unshaded cells per number. For the second row of a board
        // four wide, 7 3 7 9, the distinct numbers are 3 7 9 and the base is 4, so the ranks are 5
        // 4 5 6; with nothing shaded, the count at 5 reaches two and adds one repeat.
        auto rankLine = [&](int start, int step, int count, std::vector<int>& rank,
                            std::vector<int>& counts, int base) {
            line.clear();
            for (int i = 0; i < count; ++i) {
                line.push_back(board.board()[start + i * step]);
            }
            std::sort(line.begin(), line.end());
            line.erase(std::unique(line.begin(), line.end()), line.end());
            for (int i = 0; i < count; ++i) {
                const int p = start + i * step;
                rank[p] = base + static_cast<int>(
                                     std::lower_bound(line.begin(), line.end(), board.board()[p]) -
                                     line.begin());
                // Only the step from one to two adds a repeat, so a number standing three times in
                // a line still counts once.
                if (!shaded_[p] && ++counts[rank[p]] == 2) {
                    ++repeats_;
                }
            }
        };
        // A row has at most w_ distinct numbers, so slices starting at y * w_ never overlap.
        // Columns use slices of h_ for the same reason.
        for (int y = 0; y < h_; ++y) {
            rankLine(y * w_, 1, w_, rowRank_, rowCount_, y * w_);
        }
        for (int x = 0; x < w_; ++x) {
            rankLine(x, w_, h_, colRank_, colCount_, x * h_);
        }
        touching_ = 0;
        for (int p = 0; p < size; ++p) {
            if (shaded_[p]) {
                // Looking only right and down counts each touching pair once. The column test
                // keeps the last cell of a row from pairing with the first of the next.
                touching_ += (p % w_ + 1 < w_ && shaded_[p + 1]) ? 1 : 0;
                touching_ += (p + w_ < size && shaded_[p + w_]) ? 1 : 0;
            }
        }
        verdictKnown_ = false;
    }

    // Brings the counts up to date after one cell changed: `board` already holds the new value and
    // `before` is the old one. A change between two unshaded states touches no count and keeps the
    // stored verdict.
    void changed(const BoardData& board, int position, const CellStatus& before) override {
        const bool now = isShaded(board.answerPos(position));
        if (now == isShaded(before)) {
            return;
        }
        verdictKnown_ = false;
        shaded_[position] = now ? 1 : 0;
        unshadedBits_.set(position, !now);
        for (int* count : {&rowCount_[rowRank_[position]], &colCount_[colRank_[position]]}) {
            // Unshaded cells with the number: a repeat while there are two or more.
            if (now) {
                // Shading a cell takes it out of its row's and its column's count. Going from two
                // to one ends a repeat; going from three to two does not.
                repeats_ -= --*count == 1 ? 1 : 0;
            } else {
                repeats_ += ++*count == 2 ? 1 : 0;
            }
        }
        const int x = position % w_;
        const int y = position / w_;
        int neighbours = 0;
        neighbours += x > 0 && shaded_[position - 1] ? 1 : 0;
        neighbours += x + 1 < w_ && shaded_[position + 1] ? 1 : 0;
        neighbours += y > 0 && shaded_[position - w_] ? 1 : 0;
        neighbours += y + 1 < h_ && shaded_[position + w_] ? 1 : 0;
        // The cell forms one pair with each shaded neighbour, so shading it between two shaded
        // cells adds two and clearing it takes the same two away. This mirrors the right and down
        // scan in reset().
        touching_ += (now ? 1 : -1) * neighbours;
    }

    // Zero exactly when no line repeats an unshaded number and no shaded cells touch. A number
    // repeated in both a row and a column counts in each.
    int brokenCount() const override { return repeats_ + touching_; }

    // Connectivity is looked at only once the cheap counts are zero, and its result is kept until
    // a cell's shading changes.
    bool solved(BoardData&) override {
        if (brokenCount() > 0) {
            return false;
        }
        if (!verdictKnown_) {
            // Boards the bit rows cannot hold are searched over the 0 cells of shaded_ instead,
            // which are the same unshaded cells.
            verdict_ = unshadedBits_.fits() ? unshadedBits_.connected()
                                            : gridConnected(shaded_, w_, h_, 0, queue_);
            verdictKnown_ = true;
        }
        return verdict_;
    }

private:
    static bool isShaded(const CellStatus& value) {
        return value.integerValue() == EnnoltBoardData::kKabe;
    }

    int w_ = 0;
    int h_ = 0;
    // 1 for a shaded cell, 0 otherwise. unshadedBits_ holds the opposite of each flag, so the two
    // must change together.
    std::vector<unsigned char> shaded_;
    // A cell's rank among its row's (column's) numbers, offset by the line's slice, and
    // the unshaded cells per rank.
    std::vector<int> rowRank_;
    std::vector<int> colRank_;
    std::vector<int> rowCount_;
    std::vector<int> colCount_;
    // Pairs of a line and a number with two or more unshaded cells, rows and columns added
    // together.
    int repeats_ = 0;
    // Pairs of shaded cells that share a side.
    int touching_ = 0;
    // verdict_ means something only while this is true; each change of shading clears it.
    bool verdictKnown_ = false;
    bool verdict_ = false;
    std::vector<int> queue_;
    CellBits unshadedBits_;
};

}  // namespace

// The new tracker has empty arrays, so reset() must run before changed() indexes them.
std::unique_ptr<CheckTracker> EnnoltBoardData::makeCheckTracker() {
    return std::make_unique<EnnoltCheckTracker>();
}

EnnoltBoardData::EnnoltBoardData() {
    loadProblem(nullptr);
}

// Gives one number per cell in row order. Missing or unreadable tokens leave 0, extra tokens are
// ignored, and a problem that canLoad() refuses gives an empty list.
std::optional<std::vector<std::int64_t>> EnnoltBoardData::parseQuestion(const Problem& problem) {
    // Every load parses the question again: the ranks are rebuilt for the new board.
    ranksValid_ = false;
    const int n = canLoad(problem) ? problem.width() * problem.height() : 0;
    std::vector<std::int64_t> cells(n, 0);
    if (const auto& question = problem.question()) {
        const auto tokens = splitText(*question, ' ');
        const int given = std::min<int>(n, static_cast<int>(tokens.size()));
        for (int i = 0; i < given; ++i) {
            const int value = questionInteger(tokens[i]).value_or(0);
            // Going through 32 unsigned bits makes a negative number a large positive one: -1 is
            // stored as 4294967295. Equal tokens stay equal, which is all the rules compare.
            cells[i] = static_cast<std::uint32_t>(value);
        }
    }
    return cells;
}

// Replaces each number by its place among the distinct numbers of the whole board, so counts can
// sit in a small array. Cells 5 2 9 2 have the distinct numbers 2 5 9 and get ranks 1 0 2 0. The
// result is kept until the next parse or a change of board size.
const std::vector<int>& EnnoltBoardData::valueRanks() {
    if (ranksValid_ && valueRank_.size() == board().size()) {
        return valueRank_;
    }
    ranksValid_ = true;
    const std::vector<std::int64_t>& cells = board();
    std::vector<std::int64_t> distinct = cells;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    valueRank_.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        valueRank_[i] = static_cast<int>(
            std::lower_bound(distinct.begin(), distinct.end(), cells[i]) - distinct.begin());
    }
    // One zero per distinct number. firstRepeatInLine() expects all zeros on entry and puts them
    // back before it returns.
    rankCount_.assign(distinct.size(), 0);
    return valueRank_;
}

// Setting the state a cell already has is refused here, before the overload that makes the change
// is called.
bool EnnoltBoardData::updateStatus(int status, int time, int x, int y) {
    if (answerStateX(x, y) == status) {
        return false;
    }
    return updateStatus(CellStatus::integer(status), time, getPosX(x, y));
}

// Collects the cell and the unshaded cells with its number to its right (`direction` true) or
// below it. Cells before it are not looked at, and its own shading is not tested. In the row 4 7 4
// 4 with the third cell shaded, starting at x = 0 finds columns 0 and 3.
std::optional<std::vector<int>> EnnoltBoardData::checkSameNumberX(int x, int y,
                                                                  bool direction) const {
    std::vector<int> found{getPosX(x, y)};
    const std::uint32_t number = questionNumberX(x, y);
    if (direction) {
        for (int cx = x + 1; cx < width(); ++cx) {
            if (!isKabeX(cx, y) && questionNumberX(cx, y) == number) {
                found.push_back(getPosX(cx, y));
            }
        }
    } else {
        for (int cy = y + 1; cy < height(); ++cy) {
            if (!isKabeX(x, cy) && questionNumberX(x, cy) == number) {
                found.push_back(getPosX(x, cy));
            }
        }
    }
    if (found.size() < 2) {
        return std::nullopt;
    }
    return found;
}

// Clears the flags of the area joined to `position` side by side, leaving the flags of other areas
// set for errorArea() to list. The start is cleared whatever its flag was; a negative position
// changes nothing.
void EnnoltBoardData::deleteOneArea(std::vector<bool>& flags, int position) const {
    if (position < 0) {
        return;
    }
    const int w = width();
    const int size = static_cast<int>(flags.size());
    assert(position < size);
    // A flag is cleared when its cell is queued, so each cell enters the queue once; the
    // cells cleared are the same as when clearing on leaving the queue.
    std::vector<int> queue;
    queue.reserve(size);
    flags[position] = false;
    queue.push_back(position);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int p = queue[head];
        const int x = p % w;
        auto visit = [&](int q) {
            if (flags[q]) {
                flags[q] = false;
                queue.push_back(q);
            }
        };
        if (x > 0) {
            visit(p - 1);
        }
        if (x < w - 1) {
            visit(p + 1);
        }
        if (p >= w) {
            visit(p - w);
        }
        if (p + w < size) {
            visit(p + w);
        }
    }
}

// Lists the positions still flagged, in board order, or nothing when no flag is left.
std::optional<std::vector<int>> EnnoltBoardData::errorArea(std::vector<bool> flags) {
    std::vector<int> positions;
    for (int p = 0; p < static_cast<int>(flags.size()); ++p) {
        if (flags[p]) {
            positions.push_back(p);
        }
    }
    if (positions.empty()) {
        return std::nullopt;
    }
    return positions;
}

// Returns the unshaded cells holding the line's first repeated number, or an empty list. For ranks
// 2 5 5 2 with nothing shaded, that is the first and last cell, since 2 is met before 5.
// valueRanks() must have run for this board, as it sizes rankCount_.
std::vector<int> EnnoltBoardData::firstRepeatInLine(const std::vector<int>& rank,
                                                    const std::vector<unsigned char>& shaded,
                                                    int start, int step, int count) {
    // The scan keeps the numbers met so far and tests each first meeting against the rest
    // of the line, so the first repeat is the number of the first unshaded cell that
    // occurs more than once among the line's unshaded cells. Counting them finds it in
    // linear time.
    const int end = start + step * count;
    for (int p = start; p != end; p += step) {
        rankCount_[rank[p]] += shaded[p] ? 0 : 1;
    }
    std::vector<int> found;
    int repeated = -1;
    for (int p = start; p != end; p += step) {
        if (shaded[p]) {
            continue;
        }
        if (repeated < 0 && rankCount_[rank[p]] > 1) {
            repeated = rank[p];
        }
        // Before a repeat is found `repeated` is -1, which no rank equals, so single numbers are
        // passed over.
        if (rank[p] == repeated) {
            found.push_back(p);
        }
    }
    // Clearing just the entries this line used costs the line's length, however many distinct
    // numbers the board has.
    for (int p = start; p != end; p += step) {
        rankCount_[rank[p]] = 0;
    }
    return found;
}

// Tests rows, columns, touching shaded cells and then connectivity, and returns the cells of the
// first broken rule only. Nothing returned means that no rule is broken. Unlike the tracker, it
// works from the whole board at each call.
CompletionResult EnnoltBoardData::compleateCheck() {
    const int w = width();
    const int h = height();
    const int size = w * h;
    // This call also prepares rankCount_ for the line scans below, so it has to come before them.
    const std::vector<int>& rank = valueRanks();
    assert(static_cast<int>(rank.size()) == size);
    auto asResult = [](const std::vector<int>& positions) {
        return CompletionResult(std::vector<CheckElement>(positions.begin(), positions.end()));
    };
    std::vector<unsigned char> shaded(size);
    for (int p = 0; p < size; ++p) {
        shaded[p] = answerPos(p).integerValue() == kKabe ? 1 : 0;
    }
    for (int y = 0; y < h; ++y) {
        if (auto found = firstRepeatInLine(rank, shaded, y * w, 1, w); !found.empty()) {
            return asResult(found);
        }
    }
    for (int x = 0; x < w; ++x) {
        if (auto found = firstRepeatInLine(rank, shaded, x, w, h); !found.empty()) {
            return asResult(found);
        }
    }
    for (int y = 0, p = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, ++p) {
            if (!shaded[p]) {
                continue;
            }
            // Earlier pairs have been ruled out by the time a cell is reached, so looking right
            // and down is enough and the first pair in board order is named.
            if (x + 1 < w && shaded[p + 1]) {
                return asResult({p, p + 1});
            }
            if (y + 1 < h && shaded[p + w]) {
                return asResult({p, p + w});
            }
        }
    }
    // One flood from the first unshaded cell over the shaded flags (2 marks a reached
    // cell); the unshaded cells it leaves are the cut-off ones, the ones deleteOneArea()
    // and errorArea() give.
    int first = 0;
    while (first < size && shaded[first]) {
        ++first;
    }
    // Only an empty board or a single shaded cell gets here, as a larger board fully shaded has
    // already failed the touching test.
    if (first == size) {
        return std::nullopt;
    }
    // The verdict on bit rows first; the flood below names the cut-off cells.
    CellBits unshaded;
    unshaded.assign(shaded, w, h, 0);
    if (unshaded.fits()) {
        if (unshaded.connected()) {
            return std::nullopt;
        }
        std::vector<int> cut;
        for (int p = 0; p < size; ++p) {
            // The reached area is one part of the unshaded cells; those outside it are reported,
            // even when they outnumber it.
            if (shaded[p] == 0 && !unshaded.reached(p)) {
                cut.push_back(p);
            }
        }
        return asResult(cut);
    }
    // Each cell is marked before it is queued and so enters once, which means `size` entries are
    // enough and `tail` ends as the number of reached cells.
    std::vector<int> queue(size);
    int tail = 0;
    shaded[first] = 2;
    queue[tail++] = first;
    for (int head = 0; head < tail; ++head) {
        const int p = queue[head];
        const int x = p % w;
        auto visit = [&](int q) {
            if (shaded[q] == 0) {
                shaded[q] = 2;
                queue[tail++] = q;
            }
        };
        if (x > 0) {
            visit(p - 1);
        }
        if (x < w - 1) {
            visit(p + 1);
        }
        if (p >= w) {
            visit(p - w);
        }
        if (p + w < size) {
            visit(p + w);
        }
    }
    int unshadedCount = 0;
    for (int p = 0; p < size; ++p) {
        // Reached cells now hold 2 and the others still 0, so everything but 1 is unshaded.
        unshadedCount += shaded[p] != 1 ? 1 : 0;
    }
    // With 10 unshaded cells and 7 reached, the three cells still at 0 are the ones cut off.
    if (tail < unshadedCount) {
        std::vector<int> cut;
        cut.reserve(unshadedCount - tail);
        for (int p = 0; p < size; ++p) {
            if (shaded[p] == 0) {
                cut.push_back(p);
            }
        }
        return asResult(cut);
    }
    return std::nullopt;
}

}  // namespace lumisk
