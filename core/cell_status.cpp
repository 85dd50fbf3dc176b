// Text form and accessors of the cell status value.
#include "core/cell_status.h"

namespace lumisk {

// Returns a reference, so a value of another kind needs something that outlives the call to refer
// to; the function-local static null serves for that.
const RecordRef& CellStatus::recordValue() const {
    static const RecordRef none;
    const auto* r = std::get_if<RecordRef>(&v_);
    return r == nullptr ? none : *r;
}

const RecordList& CellStatus::recordList() const {
    static const RecordList none;
    const auto* l = std::get_if<RecordList>(&v_);
    return l == nullptr ? none : *l;
}

std::string CellStatus::text() const {
    if (const auto* i = std::get_if<std::int64_t>(&v_)) {
        return std::to_string(*i);
    }
    if (const auto* r = std::get_if<RecordRef>(&v_)) {
        return *r ? (*r)->text() : std::string();
    }
    std::string out;
    for (const auto& r : std::get<RecordList>(v_)) {
        if (!r) {
            continue;
        }
        // Tests the output so far, not the list index, so a skipped null record leaves no stray
        // space: null, "a", "b" gives "a b".
        if (!out.empty()) {
            out += ' ';
        }
        out += r->text();
    }
    return out;
}

}  // namespace lumisk
