// The room-shading rules.
#include "genres/stovid/stovid_board_data.h"

#include <algorithm>

#include "core/question_text.h"

namespace lumisk {

namespace {

// A record field: a decimal integer with optional leading blanks and sign, read up to the
// first other character; a field without digits reads 0. Clamped to the int range.
int readField(std::string_view field) {
    return questionInteger(field).value_or(0);
}

CheckElement errorElement(int type, int x, int y) {
    return CheckElement(std::shared_ptr<const ErrorRecord>(HeyaError::errorWithType(type, x, y)));
}

// The check's counts kept per cell change. Every numbered room keeps its shaded count
// (a cell lists the numbered rooms that cover it; rooms may overlap); touching shaded
// pairs are counted once each; a line is a maximal run of unshaded cells in a row or a
// column, and the count of lines that meet three or more distinct entries of the parsed
// board changes only around the changed cell.
class StovidCheckTracker final : public CheckTracker {
public:
    void reset(const BoardData& board) override {
        const auto& rules = static_cast<const StovidBoardData&>(board);
        w_ = board.width();
        h_ = board.height();
        const int size = w_ * h_;
        entry_ = board.board();
        shaded_.assign(size, 0);
        for (int p = 0; p < size; ++p) {
            shaded_[p] = isShaded(board.answerPos(p)) ? 1 : 0;
        }
        unshadedBits_.reset(w_, h_);
        for (int p = 0; p < size; ++p) {
            unshadedBits_.set(p, shaded_[p] == 0);
        }
        // The numbered rooms covering each cell, as ranges of one list.
        roomNumber_.clear();
        roomCount_.clear();
        std::vector<int> perCell(size + 1, 0);
        for (const Heya& room : rules.heyaArray()) {
            if (room.number() < 0) {
                continue;
            }
            eachCell(room, [&](int p) { ++perCell[p + 1]; });
        }
        for (int p = 0; p < size; ++p) {
            perCell[p + 1] += perCell[p];
        }
        cellRoomsStart_ = perCell;
        cellRooms_.assign(perCell[size], 0);
        badRooms_ = 0;
        for (const Heya& room : rules.heyaArray()) {
            if (room.number() < 0) {
                continue;
            }
            const int id = static_cast<int>(roomNumber_.size());
            int count = 0;
            eachCell(room, [&](int p) {
                cellRooms_[perCell[p]++] = id;
                count += shaded_[p];
            });
            roomNumber_.push_back(room.number());
            roomCount_.push_back(count);
            badRooms_ += count != room.number() ? 1 : 0;
        }
        touching_ = 0;
        for (int p = 0; p < size; ++p) {
            if (shaded_[p]) {
                touching_ += (p % w_ + 1 < w_ && shaded_[p + 1]) ? 1 : 0;
                touching_ += (p + w_ < size && shaded_[p + w_]) ? 1 : 0;
            }
        }
        longLines_ = 0;
        for (int y = 0; y < h_; ++y) {
            longLines_ += longLinesIn(y * w_, 1, 0, w_ - 1);
        }
        for (int x = 0; x < w_; ++x) {
            longLines_ += longLinesIn(x, w_, 0, h_ - 1);
        }
        verdictKnown_ = false;
    }

    void changed(const BoardData& board, int position, const CellStatus& before) override {
        const bool now = isShaded(board.answerPos(position));
        if (now == isShaded(before)) {
            return;
        }
        verdictKnown_ = false;
        const int delta = now ? 1 : -1;
        for (int i = cellRoomsStart_[position]; i < cellRoomsStart_[position + 1]; ++i) {
            const int room = cellRooms_[i];
            const bool wasBad = roomCount_[room] != roomNumber_[room];
            roomCount_[room] += delta;
            badRooms_ += (roomCount_[room] != roomNumber_[room] ? 1 : 0) - (wasBad ? 1 : 0);
        }
        const int x = position % w_;
        const int y = position / w_;
        int neighbours = 0;
        neighbours += x > 0 && shaded_[position - 1] ? 1 : 0;
        neighbours += x + 1 < w_ && shaded_[position + 1] ? 1 : 0;
        neighbours += y > 0 && shaded_[position - w_] ? 1 : 0;
        neighbours += y + 1 < h_ && shaded_[position + w_] ? 1 : 0;
        touching_ += delta * neighbours;
        // The lines of the row and the column through the cell, before and after: the
        // stretch of unshaded cells around it is one line while it is unshaded, two (or
        // fewer) while it is shaded.
        auto stretch = [&](int i, int length, int start, int step, int& from, int& to) {
            from = i;
            while (from > 0 && !shaded_[start + (from - 1) * step]) {
                --from;
            }
            to = i;
            while (to + 1 < length && !shaded_[start + (to + 1) * step]) {
                ++to;
            }
        };
        int rowFrom = 0;
        int rowTo = 0;
        int colFrom = 0;
        int colTo = 0;
        stretch(x, w_, y * w_, 1, rowFrom, rowTo);
        stretch(y, h_, x, w_, colFrom, colTo);
        longLines_ -= longLinesIn(y * w_, 1, rowFrom, rowTo) + longLinesIn(x, w_, colFrom, colTo);
        shaded_[position] = now ? 1 : 0;
        unshadedBits_.set(position, !now);
        longLines_ += longLinesIn(y * w_, 1, rowFrom, rowTo) + longLinesIn(x, w_, colFrom, colTo);
    }

    int brokenCount() const override { return badRooms_ + touching_ + longLines_; }

    bool solved(BoardData&) override {
        if (brokenCount() > 0) {
            return false;
        }
        if (!verdictKnown_) {
            verdict_ = unshadedBits_.fits() ? unshadedBits_.connected()
                                            : gridConnected(shaded_, w_, h_, 0, queue_);
            verdictKnown_ = true;
        }
        return verdict_;
    }

private:
    static bool isShaded(const CellStatus& value) {
        return value.integerValue() == StovidBoardData::kBlock;
    }
    template <class F>
    void eachCell(const Heya& room, F&& f) const {
        for (int y = room.y(); y < room.y() + room.height(); ++y) {
            for (int x = room.x(); x < room.x() + room.width(); ++x) {
                f(x + y * w_);
            }
        }
    }
    // The lines across three or more distinct entries among the cells `from` to `to` of a
    // row or column (`start` and `step`); the cells just outside are shaded or off the board.
    int longLinesIn(int start, int step, int from, int to) const {
        int found = 0;
        for (int i = from; i <= to;) {
            if (shaded_[start + i * step]) {
                ++i;
                continue;
            }
            const std::int64_t first = entry_[start + i * step];
            std::int64_t second = first;
            bool tooMany = false;
            for (; i <= to && !shaded_[start + i * step]; ++i) {
                const std::int64_t e = entry_[start + i * step];
                if (e != first && e != second) {
                    if (first == second) {
                        second = e;
                    } else {
                        tooMany = true;
                    }
                }
            }
            found += tooMany ? 1 : 0;
        }
        return found;
    }

    int w_ = 0;
    int h_ = 0;
    std::vector<std::int64_t> entry_;
    std::vector<unsigned char> shaded_;
    std::vector<int> roomNumber_;
    std::vector<int> roomCount_;
    std::vector<int> cellRoomsStart_;
    std::vector<int> cellRooms_;
    int badRooms_ = 0;
    int touching_ = 0;
    int longLines_ = 0;
    bool verdictKnown_ = false;
    bool verdict_ = false;
    std::vector<int> queue_;
    CellBits unshadedBits_;
};

}  // namespace

std::unique_ptr<CheckTracker> StovidBoardData::makeCheckTracker() {
    return std::make_unique<StovidCheckTracker>();
}

StovidBoardData::StovidBoardData() {
    loadProblem(nullptr);
}

// The question text is a list of room records joined by ",", each record the fields x, y,
// width, height and optionally number joined by single spaces; fields after the fifth are
// ignored, a record without a fifth field has no number (-1).
std::optional<std::vector<std::int64_t>> StovidBoardData::parseQuestion(const Problem& problem) {
    const int boardWidth = std::max(0, problem.width());
    const int boardHeight = std::max(0, problem.height());
    std::vector<std::int64_t> cells(static_cast<std::size_t>(boardWidth) * boardHeight, 0);
    heyaArray_.clear();
    const auto& question = problem.question();
    if (!question) {
        return cells;
    }
    for (std::string_view record : splitText(*question, ',')) {
        const auto fields = splitText(record, ' ');
        if (fields.size() < 4) {
            continue;
        }
        const int x = readField(fields[0]);
        const int y = readField(fields[1]);
        const int w = readField(fields[2]);
        const int h = readField(fields[3]);
        const int number = fields.size() > 4 ? readField(fields[4]) : -1;
        if (x < 0 || y < 0 || w < 0 || h < 0 || std::int64_t{x} + w > boardWidth ||
            std::int64_t{y} + h > boardHeight) {
            continue;
        }
        heyaArray_.emplace_back(x, y, w, h, number);
        const auto entry = static_cast<std::int64_t>(heyaArray_.size());
        for (int cy = y; cy < y + h; ++cy) {
            std::fill_n(cells.begin() + (x + static_cast<std::ptrdiff_t>(cy) * boardWidth), w,
                        entry);
        }
    }
    return cells;
}

bool StovidBoardData::updateStatus(int status, int time, int x, int y) {
    if (answerStateX(x, y) == status) {
        return false;
    }
    return updateStatus(CellStatus::integer(status), time, getPosX(x, y));
}

void StovidBoardData::checkEmptyDot(std::vector<CheckElement>& queue, std::vector<bool>& visited,
                                    int x, int y) const {
    const int p = getPosX(x, y);
    if (isBlockX(x, y) || visited[p]) {
        return;
    }
    visited[p] = true;
    queue.push_back(errorElement(HeyaError::kCutOffArea, x, y));
}

std::vector<CheckElement> StovidBoardData::checkRelationAreaByPosition(int position) const {
    const int w = width();
    const int h = height();
    std::vector<CheckElement> queue;
    if (position < 0 || position >= static_cast<int>(status().size())) {
        return queue;
    }
    std::vector<bool> visited(status().size(), false);
    checkEmptyDot(queue, visited, position % w, position / w);
    // Every record enters the queue once, so the queue itself is the area.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const auto* cell = queue[head].recordAs<HeyaError>();
        const int x = cell->x();
        const int y = cell->y();
        if (x > 0) {
            checkEmptyDot(queue, visited, x - 1, y);
        }
        if (x < w - 1) {
            checkEmptyDot(queue, visited, x + 1, y);
        }
        if (y > 0) {
            checkEmptyDot(queue, visited, x, y - 1);
        }
        if (y < h - 1) {
            checkEmptyDot(queue, visited, x, y + 1);
        }
    }
    return queue;
}

std::optional<std::vector<CheckElement>> StovidBoardData::checkRoomNumbers(
    const Shaded& shaded) const {
    const int w = width();
    const int h = height();
    // Shaded counts of every top-left rectangle, so each room costs four lookups however
    // large the rooms are or however much they overlap.
    std::vector<int> sums(static_cast<std::size_t>(w + 1) * (h + 1), 0);
    auto sumAt = [&](int x, int y) -> int& {
        return sums[x + static_cast<std::size_t>(y) * (w + 1)];
    };
    for (int y = 0; y < h; ++y) {
        int row = 0;
        for (int x = 0; x < w; ++x) {
            row += shaded[x + static_cast<std::size_t>(y) * w];
            sumAt(x + 1, y + 1) = sumAt(x + 1, y) + row;
        }
    }
    for (const Heya& room : heyaArray_) {
        if (room.number() < 0) {
            continue;
        }
        const int x0 = room.x();
        const int y0 = room.y();
        const int x1 = x0 + room.width();
        const int y1 = y0 + room.height();
        const int count = sumAt(x1, y1) - sumAt(x0, y1) - sumAt(x1, y0) + sumAt(x0, y0);
        if (count != room.number()) {
            return std::vector<CheckElement>{
                errorElement(HeyaError::kRoomCount, room.x(), room.y())};
        }
    }
    return std::nullopt;
}

std::optional<std::vector<CheckElement>> StovidBoardData::checkAdjacentBlocks(
    const Shaded& shaded) const {
    const int w = width();
    const int h = height();
    auto isBlock = [&](int x, int y) { return shaded[x + y * w] != 0; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!isBlock(x, y)) {
                continue;
            }
            int nx = -1;
            int ny = -1;
            if (x + 1 < w && isBlock(x + 1, y)) {
                nx = x + 1;
                ny = y;
            } else if (y + 1 < h && isBlock(x, y + 1)) {
                nx = x;
                ny = y + 1;
            }
            if (nx >= 0) {
                return std::vector<CheckElement>{errorElement(HeyaError::kAdjacentBlock, x, y),
                                                 errorElement(HeyaError::kAdjacentBlock, nx, ny)};
            }
        }
    }
    return std::nullopt;
}

std::optional<std::vector<CheckElement>> StovidBoardData::checkLines(const Shaded& shaded,
                                                                     bool horizontal) const {
    // Lines run along `i` within each of the `lanes` rows (or columns).
    const int length = horizontal ? width() : height();
    const int lanes = horizontal ? height() : width();
    auto cellX = [horizontal](int lane, int i) { return horizontal ? i : lane; };
    auto cellY = [horizontal](int lane, int i) { return horizontal ? lane : i; };
    const int w = width();
    auto isBlock = [&](int x, int y) { return shaded[x + y * w] != 0; };
    for (int lane = 0; lane < lanes; ++lane) {
        int i = 0;
        while (i < length - 2) {
            if (isBlock(cellX(lane, i), cellY(lane, i))) {
                ++i;
                continue;
            }
            // The line runs from `i` up to `end` (exclusive); it spans too many rooms when
            // a third distinct entry of the parsed board turns up along it.
            int end = i;
            std::int64_t first = questionX(cellX(lane, i), cellY(lane, i));
            std::int64_t second = first;
            bool tooMany = false;
            while (end < length && !isBlock(cellX(lane, end), cellY(lane, end))) {
                const std::int64_t entry = questionX(cellX(lane, end), cellY(lane, end));
                if (entry != first && entry != second) {
                    if (first == second) {
                        second = entry;
                    } else {
                        tooMany = true;
                    }
                }
                ++end;
            }
            if (tooMany) {
                std::vector<CheckElement> line;
                line.reserve(end - i);
                for (int j = i; j < end; ++j) {
                    line.emplace_back(
                        errorElement(HeyaError::kLongLine, cellX(lane, j), cellY(lane, j)));
                }
                return line;
            }
            // Continue after the shaded cell that ended the line.
            i = end + 1;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<CheckElement>> StovidBoardData::checkConnectivity(
    const Shaded& shaded) const {
    const int w = width();
    const int h = height();
    // One flood from the first unshaded cell marks its area; an unshaded cell left
    // unmarked afterwards belongs to a cut-off area. The queue holds cells with their
    // coordinates, so the flood needs no division.
    const auto first = std::find(shaded.begin(), shaded.end(), 0);
    if (first == shaded.end()) {
        return std::nullopt;
    }
    // The verdict on bit rows first; the flood below names the cut-off cells.
    CellBits unshaded;
    unshaded.assign(shaded, w, h, 0);
    if (unshaded.fits()) {
        if (unshaded.connected()) {
            return std::nullopt;
        }
        for (int p = 0; p < w * h; ++p) {
            if (shaded[p] == 0 && !unshaded.reached(p)) {
                return checkRelationAreaByPosition(p);
            }
        }
    }
    Shaded reached = shaded;  // shaded cells count as reached: the flood never enters them
    struct Cell {
        int x, y;
    };
    const int start = static_cast<int>(first - shaded.begin());
    std::vector<Cell> queue{{start % w, start / w}};
    queue.reserve(shaded.size());
    reached[start] = 1;
    auto visit = [&](int x, int y) {
        unsigned char& flag = reached[x + static_cast<std::size_t>(y) * w];
        if (flag == 0) {
            flag = 1;
            queue.push_back({x, y});
        }
    };
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const auto [x, y] = queue[head];
        if (x > 0) {
            visit(x - 1, y);
        }
        if (x < w - 1) {
            visit(x + 1, y);
        }
        if (y > 0) {
            visit(x, y - 1);
        }
        if (y < h - 1) {
            visit(x, y + 1);
        }
    }
    const auto rest = std::find(reached.begin(), reached.end(), 0);
    if (rest == reached.end()) {
        return std::nullopt;
    }
    return checkRelationAreaByPosition(static_cast<int>(rest - reached.begin()));
}

CompletionResult StovidBoardData::compleateCheck() {
    Shaded shaded(status().size());
    for (std::size_t p = 0; p < shaded.size(); ++p) {
        shaded[p] = answerPos(static_cast<int>(p)).integerValue() == kBlock ? 1 : 0;
    }
    if (auto errors = checkRoomNumbers(shaded)) {
        return errors;
    }
    if (auto errors = checkAdjacentBlocks(shaded)) {
        return errors;
    }
    if (auto errors = checkLines(shaded, true)) {
        return errors;
    }
    if (auto errors = checkLines(shaded, false)) {
        return errors;
    }
    return checkConnectivity(shaded);
}

}  // namespace lumisk
