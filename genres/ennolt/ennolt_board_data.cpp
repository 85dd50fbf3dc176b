// The number-shading rules.
#include "genres/ennolt/ennolt_board_data.h"

#include <algorithm>
#include <cassert>

#include "core/question_text.h"

namespace lumisk {

EnnoltBoardData::EnnoltBoardData() {
    loadProblem(nullptr);
}

std::optional<std::vector<std::int64_t>> EnnoltBoardData::parseQuestion(const Problem& problem) {
    // A problem that canLoad refuses gets no cells at all, so its width and height are never
    // multiplied and its question text is left unused.
    const int n = canLoad(problem) ? problem.width() * problem.height() : 0;
    std::vector<std::int64_t> cells(n, 0);
    if (const auto& question = problem.question()) {
        const auto tokens = splitText(*question, ' ');
        const int given = std::min<int>(n, static_cast<int>(tokens.size()));
        for (int i = 0; i < given; ++i) {
            const int value = questionInteger(tokens[i]).value_or(0);
            // The cast to 32 bits unsigned comes before the widening to 64; assigned directly, a
            // token of -1 would be stored as -1 and not as 4294967295.
            cells[i] = static_cast<std::uint32_t>(value);
        }
    }
    return cells;
}

const std::vector<int>& EnnoltBoardData::valueRanks() {
    // The whole board is compared by content, so moves, which change only statuses, keep the
    // ranks. On an empty board both sides are empty and so is the rank list.
    if (rankedBoard_ == board()) {
        return valueRank_;
    }
    rankedBoard_ = board();
    std::vector<std::int64_t> distinct = rankedBoard_;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    valueRank_.resize(rankedBoard_.size());
    for (std::size_t i = 0; i < rankedBoard_.size(); ++i) {
        // Ranks count up from 0 in increasing order of number: a board of 30 10 30 20 has the
        // distinct numbers 10 20 30 and gets ranks 2 0 2 1.
        valueRank_[i] = static_cast<int>(
            std::lower_bound(distinct.begin(), distinct.end(), rankedBoard_[i]) - distinct.begin());
    }
    rankCount_.assign(distinct.size(), 0);
    return valueRank_;
}

bool EnnoltBoardData::updateStatus(int status, int time, int x, int y) {
    if (answerStateX(x, y) == status) {
        return false;
    }
    // The CellStatus argument selects the inherited overload, which this class's own updateStatus
    // would hide without the using declaration in the header.
    return updateStatus(CellStatus::integer(status), time, getPosX(x, y));
}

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
    // The starting cell is in the list from the outset, so a size of one means that no later cell
    // matched.
    if (found.size() < 2) {
        return std::nullopt;
    }
    return found;
}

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
        // The column tests stop a step from wrapping into the next row: at width 6, positions 5
        // and 6 are consecutive but lie on opposite edges.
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

std::vector<int> EnnoltBoardData::firstRepeatInLine(const std::vector<int>& rank,
                                                    const std::vector<unsigned char>& shaded,
                                                    int start, int step, int count) {
    // The scan keeps the numbers met so far and tests each first meeting against the rest
    // of the line, so the first repeat is the number of the first unshaded cell that
    // occurs more than once among the line's unshaded cells. Counting them finds it in
    // linear time.
    const int end = start + step * count;
    // Shaded cells add nothing. With ranks 2 0 1 0 2 all unshaded, ranks 2 and 0 both count two
    // and the first cell makes 2 the repeat, giving offsets 0 and 4; with the first cell shaded,
    // rank 2 counts one and the result is offsets 1 and 3.
    for (int p = start; p != end; p += step) {
        rankCount_[rank[p]] += shaded[p] ? 0 : 1;
    }
    std::vector<int> found;
    int repeated = -1;
    for (int p = start; p != end; p += step) {
        if (shaded[p]) {
            continue;
        }
        // Choosing and collecting share one pass, since the cell that sets the repeat is the first
        // unshaded one with that rank and none was passed over. The initial -1 equals no rank.
        if (repeated < 0 && rankCount_[rank[p]] > 1) {
            repeated = rank[p];
        }
        if (rank[p] == repeated) {
            found.push_back(p);
        }
    }
    // Only the ranks of this line were touched, so walking it again restores the zeros the next
    // call counts from, without clearing the whole array.
    for (int p = start; p != end; p += step) {
        rankCount_[rank[p]] = 0;
    }
    return found;
}

CompletionResult EnnoltBoardData::compleateCheck() {
    const int w = width();
    const int h = height();
    const int size = w * h;
    // This call must precede the line scans, because it also sizes the counts that
    // firstRepeatInLine indexes by rank.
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
    // A column starts at its index in the top row and steps by the width: on a 6 by 6 board,
    // column 2 visits 2, 8, 14, 20, 26 and 32.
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
            // Looking only right and down is enough, as each pair is met from its left or upper
            // cell.
            if (x + 1 < w && shaded[p + 1]) {
                return asResult({p, p + 1});
            }
            if (y + 1 < h && shaded[p + w]) {
                return asResult({p, p + w});
            }
        }
    }
    std::vector<bool> unshaded(size);
    for (int p = 0; p < size; ++p) {
        unshaded[p] = !shaded[p];
    }
    // What stays set after the first group is cleared is the error, even when that group is the
    // smaller one: on a 3 by 3 board with 1 and 3 shaded, only cell 0 is cleared and 2, 4, 5, 6, 7
    // and 8 are reported.
    deleteOneArea(unshaded, scanBoolArray(unshaded));
    if (auto cut = errorArea(std::move(unshaded))) {
        return asResult(*cut);
    }
    return std::nullopt;
}

}  // namespace lumisk
