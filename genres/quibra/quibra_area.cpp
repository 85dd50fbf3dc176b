// The rectangle record and the text form of area lists.
#include "genres/quibra/quibra_area.h"

#include "core/value.h"

namespace lumisk {

// Converts rectangles between records and the text of history lines, and tests whether one fits a
// board. Parsing creates new records, while the list conversions share the existing ones, which
// keeps their identity. Packing and parsing use the same form, so a list of rectangles on the
// board survives the round trip with its corners in the order they were made.
bool QuibraArea::liesInside(int boardWidth, int boardHeight) const {
    // Unsigned comparison also refuses negative start corners.
    return boardWidth > 0 && boardHeight > 0 && largeX() < static_cast<std::uint32_t>(boardWidth) &&
           largeY() < static_cast<std::uint32_t>(boardHeight);
}

namespace {

// The four corners joined by the given separators, each written as a signed number (the
// end corner too, as every field of a history line is).
std::string joinCorners(const QuibraArea& area, const char* before, const char* between,
                        const char* middle, const char* after) {
    std::string out = before;
    out += std::to_string(area.sx());
    out += between;
    out += std::to_string(area.sy());
    out += middle;
    // The end corner is stored unsigned; the cast writes 4294967295 as -1.
    out += std::to_string(static_cast<std::int32_t>(area.ex()));
    out += between;
    out += std::to_string(static_cast<std::int32_t>(area.ey()));
    out += after;
    return out;
}

}  // namespace

std::string QuibraArea::text() const {
    // A rectangle from (0, 1) to (2, 3) becomes "0-1-2-3".
    return joinCorners(*this, "", "-", "-", "");
}

std::string QuibraArea::description() const {
    return joinCorners(*this, "[", ",", "]-[", "]");
}

AreaList QuibraArea::parseArea(std::string_view text) {
    AreaList areas;
    if (text.empty()) {
        return areas;
    }
    for (std::string_view piece : splitText(text, ' ')) {
        const auto parts = splitText(piece, '-');
        if (parts.size() < 4) {
            continue;
        }
        std::int32_t corner[4];
        bool numbers = true;
        // Stops at the first part that is no integer; the remaining corners stay unset, which is
        // harmless because the piece is then skipped.
        for (int i = 0; i < 4 && numbers; ++i) {
            const auto v = parseStrictInteger(parts[i]);
            numbers = v.has_value();
            corner[i] = v.value_or(0);
        }
        if (!numbers) {
            continue;
        }
        areas.push_back(initAreaSx(corner[0], corner[1], static_cast<std::uint32_t>(corner[2]),
                                   static_cast<std::uint32_t>(corner[3])));
    }
    return areas;
}

std::string QuibraArea::packString(const RecordList& list) {
    std::string out;
    for (const RecordRef& record : list) {
        // The cast gives null both for a null record and for one of another type, so one test
        // covers both.
        const auto* area = dynamic_cast<const QuibraArea*>(record.get());
        if (area == nullptr) {
            continue;
        }
        // Testing the output rather than the index avoids a stray space when the first elements
        // were skipped.
        if (!out.empty()) {
            out += ' ';
        }
        out += area->text();
    }
    return out;
}

std::string QuibraArea::packString(const AreaList& list) {
    return packString(toRecordList(list));
}

RecordList toRecordList(const AreaList& areas) {
    // Copies the shared pointers, not the rectangles, so both lists refer to the same records.
    return RecordList(areas.begin(), areas.end());
}

AreaList toAreaList(const RecordList& records) {
    AreaList areas;
    areas.reserve(records.size());
    for (const RecordRef& record : records) {
        // The cast pointer shares ownership with the original record, so comparing by identity
        // still works.
        if (auto area = std::dynamic_pointer_cast<const QuibraArea>(record)) {
            areas.push_back(std::move(area));
        }
    }
    return areas;
}

}  // namespace lumisk
