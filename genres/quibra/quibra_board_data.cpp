// The rectangle-division rules.
#include "genres/quibra/quibra_board_data.h"

#include <cassert>
#include <typeinfo>
#include <unordered_set>

#include "core/question_text.h"

namespace lumisk {

namespace {

// The rectangle a cell status value refers to; null for the null marker and anything that
// is not a rectangle (QuibraArea is final: the type test is the cast's own).
const QuibraArea* areaOf(const CellStatus& value) {
    // The null test comes first because typeid on a dereferenced null pointer throws
    // std::bad_typeid.
    const StatusRecord* record = value.recordPointer();
    return record != nullptr && typeid(*record) == typeid(QuibraArea)
               ? static_cast<const QuibraArea*>(record)
               : nullptr;
}

// The two failures of the check, counted per cell: cells no rectangle covers, and numbered
// cells whose rectangle has another size. A cell's verdicts read only the cell.
class QuibraCheckTracker final : public CheckTracker {
public:
    // Recounts from scratch, so a count left from an earlier board does not carry over; changed()
    // then only adds differences to this base.
    void reset(const BoardData& board) override {
        const int n = board.width() * board.height();
        number_.assign(n, 0);
        broken_ = 0;
        for (int p = 0; p < n; ++p) {
            number_[p] = static_cast<std::int32_t>(static_cast<std::uint32_t>(board.board()[p]));
            broken_ += fails(p, areaOf(board.answerPos(p)));
        }
    }
    // Needs the board to hold the new value already: the new verdict is read from it, the old one
    // from `before`. A numbered cell going from uncovered to a rectangle of the right size adds 0
    // - 1 = -1; to one of the wrong size, 1 - 1 = 0.
    void changed(const BoardData& board, int position, const CellStatus& before) override {
        broken_ +=
            fails(position, areaOf(board.answerPos(position))) - fails(position, areaOf(before));
    }
    int brokenCount() const override { return broken_; }
    bool solved(BoardData&) override { return broken_ == 0; }

private:
    // Gives 0 or 1, so an uncovered numbered cell counts once, not twice. A rectangle without a
    // number fails nowhere.
    int fails(int p, const QuibraArea* area) const {
        if (area == nullptr) {
            return 1;
        }
        // The sign test must stay ahead of the cast, which would turn a negative number into a
        // huge size that no rectangle matches.
        return number_[p] > 0 && area->areaSize() != static_cast<std::uint64_t>(number_[p]) ? 1 : 0;
    }

    // Signed copies of the question's numbers, taken at reset and indexed by position.
    std::vector<std::int32_t> number_;
    int broken_ = 0;
};

// Collects distinct records by identity, keeping the order of first sight.
class AreaCollector {
public:
    // A 2 x 3 rectangle is met in up to six cells but kept once, since only the first insert of
    // its pointer succeeds. The raw pointers in seen_ stay valid because areas_ shares ownership
    // of the same records.
    void add(const RecordRef& record) {
        const auto* area = dynamic_cast<const QuibraArea*>(record.get());
        if (area != nullptr && seen_.insert(area).second) {
            areas_.push_back(std::static_pointer_cast<const QuibraArea>(record));
        }
    }
    // Moves the list out while seen_ keeps its entries, so a collector serves for one collection
    // only.
    AreaList take() { return std::move(areas_); }

private:
    std::unordered_set<const QuibraArea*> seen_;
    AreaList areas_;
};

}  // namespace

QuibraBoardData::QuibraBoardData() {
    // Virtual calls made during this load reach this class's overrides; from the base class's
    // constructor they would not.
    loadProblem(nullptr);
}

std::optional<std::vector<std::int64_t>> QuibraBoardData::parseQuestion(const Problem& problem) {
    const int n = problem.width() * problem.height();
    // A negative count would turn into an enormous vector size, hence the clamp to 0.
    std::vector<std::int64_t> cells(n > 0 ? n : 0, 0);
    if (const auto& question = problem.question()) {
        const auto pieces = splitText(*question, ' ');
        const std::size_t given = std::min(cells.size(), pieces.size());
        for (std::size_t i = 0; i < given; ++i) {
            const int value = questionInteger(pieces[i]).value_or(0);
            // The 32-bit step decides how a negative number is stored: -1 becomes 4294967295, and
            // readers casting back through 32 bits get -1 again.
            cells[i] = static_cast<std::uint32_t>(value);
        }
    }
    return cells;
}

CellStatus QuibraBoardData::emptyStatus() {
    return CellStatus::nullMarker();
}

AreaRef QuibraBoardData::areaX(int, int) const {
    return nullptr;
}

const QuibraArea* QuibraBoardData::areaAtPos(int position) const {
    return areaOf(answerPos(position));
}

std::unique_ptr<CheckTracker> QuibraBoardData::makeCheckTracker() {
    return std::make_unique<QuibraCheckTracker>();
}

AreaList QuibraBoardData::recentArea(const QuibraArea& area) const {
    assert(area.liesInside(width(), height()));
    AreaCollector found;
    // The loops end because the area lies inside the board: with a largest corner of 2^32 - 1, an
    // unsigned <= would hold forever.
    for (auto y = area.smallY(); y <= area.largeY(); ++y) {
        for (auto x = area.smallX(); x <= area.largeX(); ++x) {
            found.add(answerPos(getPosX(static_cast<int>(x), static_cast<int>(y))).recordValue());
        }
    }
    return found.take();
}

AreaList QuibraBoardData::recentAreaPos(int position) const {
    const RecordRef& record = answerPos(position).recordValue();
    if (auto area = std::dynamic_pointer_cast<const QuibraArea>(record)) {
        return {std::move(area)};
    }
    return {};
}

AreaList QuibraBoardData::allArea() const {
    AreaCollector found;
    for (const CellStatus& cell : status()) {
        found.add(cell.recordValue());
    }
    return found.take();
}

void QuibraBoardData::updateArea(const QuibraArea& area, const CellStatus& value) {
    assert(area.liesInside(width(), height()));
    for (auto y = area.smallY(); y <= area.largeY(); ++y) {
        for (auto x = area.smallX(); x <= area.largeX(); ++x) {
            statusUpdate(value, getPosX(static_cast<int>(x), static_cast<int>(y)));
        }
    }
}

std::optional<HistoryLine> QuibraBoardData::parseHistoryLine(std::string_view text) {
    const auto fields = splitText(text, ',');
    if (fields.size() < 4) {
        return std::nullopt;
    }
    const auto position = parseStrictInteger(fields[0]);
    const auto time = parseStrictInteger(fields[3]);
    if (!position || !time) {
        return std::nullopt;
    }
    // The parsed rectangles are new records, not the ones on the board. Replay still works because
    // stateUpdateByHistoryLine clears cells by corners, not by identity.
    return HistoryLine(*position,
                       CellStatus::records(toRecordList(QuibraArea::parseArea(fields[1]))),
                       CellStatus::records(toRecordList(QuibraArea::parseArea(fields[2]))), *time);
}

// Placing columns 0 to 1, rows 0 to 2 over uncovered cells, at position 0 and time 12, gives
// "0,,0-0-1-2,12"; the removed field is empty.
std::string QuibraBoardData::packHistoryLine(const HistoryLine& line) {
    return std::to_string(line.position()) + ',' +
           QuibraArea::packString(line.oldStatus().recordList()) + ',' +
           QuibraArea::packString(line.newStatus().recordList()) + ',' +
           std::to_string(line.time());
}

void QuibraBoardData::stateUpdateByHistoryLine(const HistoryLine& line, bool undo) {
    const RecordList& removed =
        undo ? line.newStatus().recordList() : line.oldStatus().recordList();
    const RecordList& added = undo ? line.oldStatus().recordList() : line.newStatus().recordList();
    // Clearing comes before placing, because the two lists may overlap. Replacing cells 0-1 of a
    // row by cells 1-2 clears 0 and 1, then fills 1 and 2; the other order would wipe cell 1 of
    // the new rectangle.
    for (const auto& area : toAreaList(removed)) {
        updateArea(*area, emptyStatus());
    }
    for (const auto& area : toAreaList(added)) {
        updateArea(*area, CellStatus::record(area));
    }
}

bool QuibraBoardData::canReplay(const HistoryLine& line) {
    if (line.position() < 0 || line.position() >= width() * height()) {
        return false;
    }
    // Both lists are checked, since undo writes the old rectangles and redo the new ones, and
    // updateArea merely asserts its bounds.
    for (const CellStatus* list : {&line.oldStatus(), &line.newStatus()}) {
        for (const auto& area : toAreaList(list->recordList())) {
            if (!area->liesInside(width(), height())) {
                return false;
            }
        }
    }
    return true;
}

bool QuibraBoardData::updateStatus(AreaRef area, int time, int x, int y) {
    const int p = getPosX(x, y);
    AreaList removed;
    AreaList added;
    if (area) {
        // The overlapped rectangles are collected while the board still holds them, and before the
        // move on the next line empties `area`.
        removed = recentArea(*area);
        added.push_back(std::move(area));
    } else {
        removed = recentAreaPos(p);
    }
    addHistory(HistoryLine(p, CellStatus::records(toRecordList(removed)),
                           CellStatus::records(toRecordList(added)), time));
    // The move is carried out from its own history line, so playing it and replaying it write the
    // same cells.
    stateUpdateByHistoryLine(operationStatus().back(), false);
    boardChanged();
    return true;
}

// Wrong sizes anywhere take precedence over gaps: with cell 0 uncovered and a 4 at cell 7 inside a
// rectangle of 6 cells, the result is 7.
CompletionResult QuibraBoardData::compleateCheck() {
    const int n = width() * height();
    for (int p = 0; p < n; ++p) {
        const auto number = static_cast<std::int32_t>(static_cast<std::uint32_t>(board()[p]));
        if (number <= 0) {
            continue;
        }
        // An uncovered numbered cell is passed over here and left to the second loop.
        const QuibraArea* area = areaAtPos(p);
        if (area != nullptr && area->areaSize() != static_cast<std::uint64_t>(number)) {
            return std::vector<CheckElement>{p};
        }
    }
    for (int p = 0; p < n; ++p) {
        if (areaAtPos(p) == nullptr) {
            return std::vector<CheckElement>{p};
        }
    }
    return std::nullopt;
}

}  // namespace lumisk
