// An element of a completion result: a bare position, or an error record of a genre
// (its type and the place it names). Elements have value equality and a hash, because
// the board view keeps the result of a check as a set and looks places up by value.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumisk {

// A genre's error record. Equality must be by value: records made afresh for a lookup
// must find the ones a check returned.
class ErrorRecord {
public:
    virtual ~ErrorRecord() = default;
    virtual bool isEqual(const ErrorRecord& other) const = 0;
    virtual std::size_t hash() const = 0;
    // The record's integer fields by name, in declaration order (diagnostics, the tool).
    virtual std::vector<std::pair<std::string, int>> fields() const = 0;
};

class CheckElement {
public:
    // A bare position.
    CheckElement(int position) : position_(position) {}
    CheckElement(std::shared_ptr<const ErrorRecord> record) : record_(std::move(record)) {}

    bool isPosition() const { return record_ == nullptr; }
    // The position; -1 for a record.
    int position() const { return record_ ? -1 : position_; }
    const std::shared_ptr<const ErrorRecord>& record() const { return record_; }
    template <class T>
    const T* recordAs() const {
        return dynamic_cast<const T*>(record_.get());
    }

    bool operator==(const CheckElement& other) const {
        if (isPosition() || other.isPosition()) {
            return isPosition() && other.isPosition() && position_ == other.position_;
        }
        return record_->isEqual(*other.record_);
    }
    std::size_t hash() const { return record_ ? record_->hash() : std::hash<int>()(position_); }

private:
    int position_ = -1;
    std::shared_ptr<const ErrorRecord> record_;
};

struct CheckElementHash {
    std::size_t operator()(const CheckElement& e) const { return e.hash(); }
};

// What a check returns: nothing (solved), or the offending places. An empty array also
// means solved.
using CompletionResult = std::optional<std::vector<CheckElement>>;

inline bool isSolved(const CompletionResult& result) {
    return !result || result->empty();
}

}  // namespace lumisk
