// The single-loop rules: edge indexing, the move on an edge, the counts and the check.
#include "genres/tressil/tressil_board_data.h"

#include <algorithm>
#include <cassert>

#include "core/question_text.h"

namespace lumisk {

namespace {

// Keeps one status per grid edge in a flat array with two entries per grid point: the even one for
// the edge running down from it, the odd one for the edge running right. Moves go through
// updateStatus(), which drops repeats, and the check reads the same array. The check stops at the
// first kind of error it meets: numbers, then grid points, then separate loops. That order
// matters, because the final walk along the loop needs every grid point to meet zero or two lines.
CheckElement errorElement(int type, int position) {
    return CheckElement(
        std::shared_ptr<const ErrorRecord>(TressilError::errorWithPosition(type, position)));
}

// The check's counts kept per edge change. Edge positions are 2 x (x + y x (width + 1)) plus
// the direction; the entries outside the board (horizontal at x = width, vertical at
// y = height) touch no cell and no point, and a line there sends the verdict to the full
// check, as only a status written past the move operations can put one there.
class TressilCheckTracker final : public CheckTracker {
public:
    void reset(const BoardData& board) override {
        w_ = board.width();
        h_ = board.height();
        const int size = static_cast<int>(board.status().size());
        // Zeros before and after the edges, so that the loop walk reads the four edges of
        // any grid point without bounds tests.
        pad_ = 2 * (w_ + 1) + 2;
        line_.assign(static_cast<std::size_t>(size + 2 * pad_), 0);
        around_.assign(static_cast<std::size_t>(w_) * h_, 0);
        clue_.assign(static_cast<std::size_t>(w_) * h_, -1);
        degree_.assign(static_cast<std::size_t>(w_ + 1) * (h_ + 1), 0);
        lines_ = 0;
        offBoardLines_ = 0;
        anyLine_ = -1;
        for (int c = 0; c < w_ * h_; ++c) {
            const std::int64_t q = board.board()[c];
            clue_[c] = q < 5 ? static_cast<int>(q) : -1;
        }
        badCells_ = 0;
        for (int c = 0; c < w_ * h_; ++c) {
            badCells_ += clue_[c] >= 0 && around_[c] != clue_[c] ? 1 : 0;
        }
        badPoints_ = 0;
        for (int e = 0; e < size; ++e) {
            if (isLine(board.answerPos(e))) {
                flip(e, true);
            }
        }
        verdictKnown_ = false;
    }

    void changed(const BoardData& board, int position, const CellStatus& before) override {
        const bool now = isLine(board.answerPos(position));
        if (now != isLine(before)) {
            flip(position, now);
            verdictKnown_ = false;
        }
    }

    int brokenCount() const override { return badCells_ + badPoints_; }

    bool solved(BoardData& board) override {
        if (badCells_ > 0 || badPoints_ > 0) {
            return false;
        }
        if (offBoardLines_ > 0) {
            return isSolved(board.compleateCheck());
        }
        if (!verdictKnown_) {
            verdict_ = lines_ == 0 || loopLength() == lines_;
            verdictKnown_ = true;
        }
        return verdict_;
    }

private:
    static bool isLine(const CellStatus& value) {
        return value.integerValue() == TressilBoardData::kLine;
    }

    void flip(int e, bool now) {
        const int delta = now ? 1 : -1;
        line_[e + pad_] = now ? 1 : 0;
        lines_ += delta;
        const int point = e / 2;
        const int x = point % (w_ + 1);
        const int y = point / (w_ + 1);
        const bool horizontal = e % 2 == TressilBoardData::kHorizontal;
        if (horizontal ? x >= w_ : y >= h_) {
            offBoardLines_ += delta;
            return;
        }
        if (now) {
            anyLine_ = e;
        }
        // A horizontal edge runs from (x, y) to (x + 1, y) between the cells (x, y - 1)
        // and (x, y); a vertical one from (x, y) to (x, y + 1) between (x - 1, y) and (x, y).
        auto cell = [&](int cx, int cy) {
            if (cx < 0 || cy < 0 || cx >= w_ || cy >= h_) {
                return;
            }
            const int c = cx + cy * w_;
            const bool wasBad = clue_[c] >= 0 && around_[c] != clue_[c];
            around_[c] += delta;
            const bool isBad = clue_[c] >= 0 && around_[c] != clue_[c];
            badCells_ += (isBad ? 1 : 0) - (wasBad ? 1 : 0);
        };
        auto gridPoint = [&](int px, int py) {
            int& d = degree_[px + py * (w_ + 1)];
            const bool wasBad = d == 1 || d > 2;
            d += delta;
            const bool isBad = d == 1 || d > 2;
            badPoints_ += (isBad ? 1 : 0) - (wasBad ? 1 : 0);
        };
        if (horizontal) {
            cell(x, y - 1);
            cell(x, y);
            gridPoint(x, y);
            gridPoint(x + 1, y);
        } else {
            cell(x - 1, y);
            cell(x, y);
            gridPoint(x, y);
            gridPoint(x, y + 1);
        }
    }

    // With every grid point meeting zero or two lines, the length of the cycle through a
    // line edge: it walks from the edge until it comes back to it. No line lies outside
    // the board here, so the entries there read 0 like the padding.
    int loopLength() {
        const unsigned char* line = line_.data() + pad_;
        int start = anyLine_;
        if (start < 0 || !line[start]) {
            start = static_cast<int>(std::find(line_.begin() + pad_, line_.end(), 1) -
                                     (line_.begin() + pad_));
            anyLine_ = start;
        }
        const int stride = w_ + 1;
        // Directions 0 up, 1 left, 2 down, 3 right: the step to the next grid point, and the
        // edge toward it from grid point q, 2 x q plus the offset.
        const int pointStep[4] = {-stride, -1, stride, 1};
        const int edgeOffset[4] = {-2 * stride, -1, 0, 1};
        int q = start / 2;
        // From the start's first end point, along it: down for a vertical edge, right for
        // a horizontal one.
        int heading = start % 2 == TressilBoardData::kHorizontal ? 3 : 2;
        int length = 0;
        for (;;) {
            ++length;
            q += pointStep[heading];
            const int e = 2 * q;
            // The other line at the new point (branches, not bit tricks: the walk runs
            // straight for long stretches, which the branches predict well).
            const int cameFrom = heading ^ 2;
            int next = -1;
            for (int d = 0; d < 4; ++d) {
                if (d != cameFrom && line[e + edgeOffset[d]]) {
                    next = d;
                    break;
                }
            }
            if (next < 0 || length > lines_) {
                return length;
            }
            heading = next;
            if (e + edgeOffset[heading] == start) {
                return length;
            }
        }
    }

    int w_ = 0;
    int h_ = 0;
    int pad_ = 0;
    std::vector<unsigned char> line_;  // a flag per edge, after pad_ zeros
    std::vector<int> around_;          // lines around each cell
    std::vector<int> clue_;            // the cell's number, -1 for none
    std::vector<int> degree_;          // lines meeting at each grid point
    int lines_ = 0;
    int offBoardLines_ = 0;
    int badCells_ = 0;
    int badPoints_ = 0;
    int anyLine_ = -1;
    bool verdictKnown_ = false;
    bool verdict_ = false;
};

}  // namespace

std::unique_ptr<CheckTracker> TressilBoardData::makeCheckTracker() {
    return std::make_unique<TressilCheckTracker>();
}

// The cast gives null for a record of another class, so a mixed comparison is simply unequal.
bool TressilError::isEqual(const ErrorRecord& other) const {
    const auto* e = dynamic_cast<const TressilError*>(&other);
    return e != nullptr && e->type_ == type_ && e->position_ == position_;
}

// Built from the two fields isEqual() compares, so equal records hash alike: type 2 at position 5
// gives 131072 + 5 = 131077. Positions from 65536 up run into the type bits, which can only cause
// collisions.
std::size_t TressilError::hash() const {
    // Unsigned arithmetic, so a large type cannot overflow the shift.
    return static_cast<unsigned>(position_) | (static_cast<unsigned>(type_) << 16);
}

std::vector<std::pair<std::string, int>> TressilError::fields() const {
    return {{"type", type_}, {"position", position_}};
}

void TressilLineSet::insert(int position) {
    assert(position >= 0 && position < static_cast<int>(flags_.size()));
    // Counting only a flag that changes keeps count_ equal to the number of set flags, even when a
    // position is inserted twice.
    if (!flags_[position]) {
        flags_[position] = 1;
        ++count_;
    }
}

// A position that is absent or out of range is ignored, since contains() answers false for both.
void TressilLineSet::erase(int position) {
    if (contains(position)) {
        flags_[position] = 0;
        --count_;
    }
}

std::vector<int> TressilLineSet::members() const {
    std::vector<int> out;
    out.reserve(count_);
    for (int i = 0; i < static_cast<int>(flags_.size()); ++i) {
        if (flags_[i]) {
            out.push_back(i);
        }
    }
    return out;
}

TressilBoardData::TressilBoardData() {
    loadProblem(nullptr);
}

std::optional<std::vector<std::int64_t>> TressilBoardData::parseQuestion(const Problem& problem) {
    const int n = problem.width() * problem.height();
    return characterQuestionValues(problem.question(), n > 0 ? n : 0, kNoNumber);
}

int TressilBoardData::answerSize(const Problem& problem) {
    // A board 3 wide and 2 high gets 8 x 3 = 24 entries for 17 real edges; the other 7 keep the
    // indexing regular.
    return (2 * problem.width() + 2) * (problem.height() + 1);
}

bool TressilBoardData::isEdgeOnBoard(int position) const {
    if (position < 0 || position >= static_cast<int>(status().size())) {
        return false;
    }
    const int point = position / 2;
    const int x = point % (width() + 1);
    const int y = point / (width() + 1);
    // On a board 3 wide and 2 high, positions 6 and 7 both belong to grid point (3, 0). 6 is the
    // right border's upper edge and passes; 7 would run right, off the board, and fails.
    return position % 2 == kHorizontal ? x < width() : y < height();
}

bool TressilBoardData::canReplay(const HistoryLine& line) {
    return isEdgeOnBoard(line.position());
}

unsigned TressilBoardData::countSurroundsLineX(int x, int y) const {
    unsigned count = 0;
    // Top, left, bottom and right. The last two are stored with the next grid point down and
    // across.
    for (int p : {getPosX(x, y, kHorizontal), getPosX(x, y, kVertical),
                  getPosX(x, y + 1, kHorizontal), getPosX(x + 1, y, kVertical)}) {
        count += edgeStatusPos(p) == kLine ? 1 : 0;
    }
    return count;
}

unsigned TressilBoardData::countPointLineX(int x, int y) const {
    unsigned count = 0;
    // The guards come before the index: with x = 0, the position to the left would name the last
    // entry of the row above, or -1 in the top row.
    if (y > 0 && edgeStatusPos(getPosX(x, y - 1, kVertical)) == kLine) {
        ++count;
    }
    if (x > 0 && edgeStatusPos(getPosX(x - 1, y, kHorizontal)) == kLine) {
        ++count;
    }
    if (y < height() && edgeStatusPos(getPosX(x, y, kVertical)) == kLine) {
        ++count;
    }
    if (x < width() && edgeStatusPos(getPosX(x, y, kHorizontal)) == kLine) {
        ++count;
    }
    return count;
}

bool TressilBoardData::updateStatus(int status, int time, int position) {
    if (edgeStatusPos(position) == status) {
        return false;
    }
    // Wrapping the number selects the inherited overload; passing the plain int would call this
    // function again without end.
    return updateStatus(CellStatus::integer(status), time, position);
}

void TressilBoardData::loopCheck(const TressilLineSet& lines, std::vector<int>& stack,
                                 int position) {
    if (lines.contains(position) &&
        std::find(stack.begin(), stack.end(), position) == stack.end()) {
        stack.push_back(position);
    }
}

void TressilBoardData::removeLoop(TressilLineSet& lines, int start) const {
    assert(start >= 0 && start < static_cast<int>(status().size()));
    const int w = width();
    const int h = height();
    // Coordinates are tested before they become a position, because one step off the side of the
    // grid would otherwise name an entry of another row.
    auto horizontal = [&](int x, int y) { return x >= 0 && x < w && y >= 0 && y <= h; };
    auto vertical = [&](int x, int y) { return x >= 0 && x <= w && y >= 0 && y < h; };
    std::vector<int> stack{start};
    while (!stack.empty()) {
        const int e = stack.back();
        stack.pop_back();
        const int g = e / 2;
        const int x = g % (w + 1);
        const int y = g / (w + 1);
        auto visitH = [&](int nx, int ny) {
            if (horizontal(nx, ny)) {
                loopCheck(lines, stack, getPosX(nx, ny, kHorizontal));
            }
        };
        auto visitV = [&](int nx, int ny) {
            if (vertical(nx, ny)) {
                loopCheck(lines, stack, getPosX(nx, ny, kVertical));
            }
        };
        // In both branches the first three visits are the other edges at the upper or left end,
        // the last three those at the lower or right end.
        if (e % 2 == kVertical) {
            visitH(x - 1, y);
            visitV(x, y - 1);
            visitH(x, y);
            visitH(x - 1, y + 1);
            visitV(x, y + 1);
            visitH(x, y + 1);
        } else {
            visitV(x, y - 1);
            visitH(x - 1, y);
            visitV(x, y);
            visitV(x + 1, y - 1);
            visitH(x + 1, y);
            visitV(x + 1, y);
        }
        // Erased once its neighbours are on the stack. After this none of them can push it again,
        // so each edge is handled once and the search ends.
        lines.erase(e);
    }
}

CompletionResult TressilBoardData::compleateCheck() {
    const int w = width();
    const int h = height();
    const int size = static_cast<int>(status().size());
    // The line flags of every edge, read once; the tests below give the verdicts that
    // countSurroundsLineX() and countPointLineX() give.
    std::vector<unsigned char> line(size);
    for (int i = 0; i < size; ++i) {
        line[i] = edgeStatusPos(i) == kLine ? 1 : 0;
    }
    const int rowStride = 2 * (w + 1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!isQuestionX(x, y)) {
                continue;
            }
            // p is the cell's left edge, p + 1 its top and p + 2 its right; the bottom lies one
            // row stride past the top. For cell (1, 0) on a board 3 wide these are 2, 3, 4 and 11.
            const int p = 2 * (x + y * (w + 1));
            const unsigned around = line[p + 1] + line[p] + line[p + rowStride + 1] + line[p + 2];
            if (questionX(x, y) != around) {
                return std::vector<CheckElement>{
                    errorElement(TressilError::kNumberError, x + y * w)};
            }
        }
    }
    for (int y = 0; y <= h; ++y) {
        for (int x = 0; x <= w; ++x) {
            const int p = 2 * (x + y * (w + 1));
            unsigned meeting = 0;
            meeting += y > 0 ? line[p - rowStride] : 0;
            meeting += x > 0 ? line[p - 1] : 0;
            meeting += y < h ? line[p] : 0;
            meeting += x < w ? line[p + 1] : 0;
            // One line is a loose end, three or four a branch or crossing. A point the loop misses
            // has none.
            if (meeting == 1 || meeting > 2) {
                return std::vector<CheckElement>{
                    errorElement(TressilError::kPointError, x + y * (w + 1))};
            }
        }
    }
    int start = -1;
    int lineCount = 0;
    for (int i = 0; i < size; ++i) {
        if (line[i]) {
            start = start < 0 ? i : start;
            ++lineCount;
        }
    }
    // With no line drawn, this is reached only if every number tested above was 0, and the board
    // counts as solved.
    if (start < 0) {
        return std::nullopt;
    }
    if (!isEdgeOnBoard(start)) {
        // Only a status written past the move operations can put a line there; the loop
        // search gives the verdict the rules define.
        TressilLineSet lines(size);
        for (int i = 0; i < size; ++i) {
            if (line[i]) {
                lines.insert(i);
            }
        }
        removeLoop(lines, start);
        if (lines.empty()) {
            return std::nullopt;
        }
        std::vector<CheckElement> errors;
        for (int p : lines.members()) {
            errors.push_back(errorElement(TressilError::kLoopError, p));
        }
        return errors;
    }
    // Every grid point now meets zero or two lines, so the edges connected to the start form
    // one cycle: walk it, marking its edges, instead of a general search.
    // The walk keeps the grid point it stands on and the direction it came from:
    // 0 up, 1 left, 2 down, 3 right.
    const int pointsPerRow = w + 1;
    auto edgeToward = [&](int x, int y, int direction) {
        switch (direction) {
            case 0:
                return y > 0 ? 2 * (x + (y - 1) * pointsPerRow) : -1;
            case 1:
                return x > 0 ? 2 * (x - 1 + y * pointsPerRow) + 1 : -1;
            case 2:
                return y < h ? 2 * (x + y * pointsPerRow) : -1;
            default:
                return x < w ? 2 * (x + y * pointsPerRow) + 1 : -1;
        }
    };
    static constexpr int kStep[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    int x = (start / 2) % pointsPerRow;
    int y = (start / 2) / pointsPerRow;
    // From the start's first end point, step along it: down for a vertical edge, right for
    // a horizontal one.
    int heading = start % 2 == kHorizontal ? 3 : 2;
    int loopLength = 0;
    // Marks are 0 for no line, 1 for a line not yet walked and 2 for a walked one. Coming back to
    // the start finds a 2 and ends the walk.
    for (int e = start; e >= 0 && line[e] == 1;) {
        line[e] = 2;  // walked
        ++loopLength;
        x += kStep[heading][0];
        y += kStep[heading][1];
        // Directions two apart are opposite: after a step right (3) the walk came from the left
        // (1). Skipping that side stops it from turning back.
        const int cameFrom = (heading + 2) % 4;
        e = -1;
        for (int d = 0; d < 4; ++d) {
            if (d == cameFrom) {
                continue;
            }
            const int candidate = edgeToward(x, y, d);
            // A walked edge is accepted too, since the start must be found again for the cycle to
            // close.
            if (candidate >= 0 && line[candidate]) {
                e = candidate;
                heading = d;
                break;
            }
        }
    }
    // Two separate squares of four edges give lineCount 8 and loopLength 4, so the four edges
    // still marked 1 are reported.
    if (loopLength == lineCount) {
        return std::nullopt;
    }
    std::vector<CheckElement> errors;
    errors.reserve(lineCount - loopLength);
    for (int i = 0; i < size; ++i) {
        if (line[i] == 1) {
            errors.push_back(errorElement(TressilError::kLoopError, i));
        }
    }
    return errors;
}

}  // namespace lumisk
