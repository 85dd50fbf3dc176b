// The value a board holds per position and a history line carries: an integer in most
// genres, or a shared record (a rectangle covering the cell) or a list of records in the
// genres that place whole shapes. Immutable, with value equality and a text form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace lumisk {

// A record shared by every position it covers. Records are told apart by identity, not
// by their contents: two records with the same fields are two different shapes.
class StatusRecord {
public:
    virtual ~StatusRecord() = default;
    // The record's text, as it stands in a history line.
    virtual std::string text() const = 0;
};

using RecordRef = std::shared_ptr<const StatusRecord>;
using RecordList = std::vector<RecordRef>;

class CellStatus {
public:
    // The integer 0: the empty status of the integer genres.
    CellStatus() = default;
    static CellStatus integer(std::int64_t value) { return CellStatus(Storage(value)); }
    // A reference to a record; a null reference is the null marker (nothing covers the cell).
    static CellStatus record(RecordRef record) { return CellStatus(Storage(std::move(record))); }
    static CellStatus nullMarker() { return record(nullptr); }
    static CellStatus records(RecordList list) { return CellStatus(Storage(std::move(list))); }

    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isRecord() const { return std::holds_alternative<RecordRef>(v_); }
    bool isNullMarker() const { return isRecord() && std::get<RecordRef>(v_) == nullptr; }
    bool isRecordList() const { return std::holds_alternative<RecordList>(v_); }

    // The integer; 0 for values that are not integers.
    std::int64_t integerValue() const {
        const auto* i = std::get_if<std::int64_t>(&v_);
        return i == nullptr ? 0 : *i;
    }
    // The referenced record; null for the null marker and for other kinds.
    const RecordRef& recordValue() const;
    // The same record as a plain pointer, without touching its reference count.
    const StatusRecord* recordPointer() const {
        const auto* r = std::get_if<RecordRef>(&v_);
        return r == nullptr ? nullptr : r->get();
    }
    // The record list; empty for other kinds.
    const RecordList& recordList() const;

    template <class T>
    std::shared_ptr<const T> recordAs() const {
        return std::dynamic_pointer_cast<const T>(recordValue());
    }

    // Decimal text of an integer; a record's own text; "" for the null marker; the texts
    // of a list joined by single spaces.
    std::string text() const;

    // Integers compare by number, records by identity, lists element by element.
    bool operator==(const CellStatus& other) const = default;

private:
    using Storage = std::variant<std::int64_t, RecordRef, RecordList>;
    explicit CellStatus(Storage v) : v_(std::move(v)) {}
    Storage v_{std::int64_t{0}};
};

}  // namespace lumisk
