// A property-list value: what collection files, status files, saved histories and the
// preference file are made of. Plain data with no I/O; storage/ reads and writes it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lumisk {

class Value {
public:
    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value>;

    Value() = default;  // the null value: a missing entry
    Value(bool b) : v_(b) {}
    Value(int i) : v_(static_cast<std::int64_t>(i)) {}
    Value(std::int64_t i) : v_(i) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(Array a) : v_(std::move(a)) {}
    Value(Dictionary d) : v_(std::move(d)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isArray() const { return std::holds_alternative<Array>(v_); }
    bool isDictionary() const { return std::holds_alternative<Dictionary>(v_); }

    // The contents of one kind; nullptr when the value is of another kind.
    const std::string* string() const { return std::get_if<std::string>(&v_); }
    const Array* array() const { return std::get_if<Array>(&v_); }
    Array* array() { return std::get_if<Array>(&v_); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&v_); }
    Dictionary* dictionary() { return std::get_if<Dictionary>(&v_); }

    // The value read as an integer: a number (reals truncate), a boolean (0 or 1) or a
    // string of decimal digits with an optional sign (leading blanks skipped, reading stops
    // at the first other character). Anything else, and a string with no digits, gives
    // nothing. Results are clamped to the 32-bit range, which is all any caller stores.
    std::optional<int> integer() const;
    // integer(), or `fallback` when there is none.
    int integerOr(int fallback) const { return integer().value_or(fallback); }
    // True only for the boolean true or a non-zero number.
    bool boolean() const;
    // The exact number of an integer or a real value; nothing for other kinds. For
    // writers that must keep every bit (property-list files).
    std::optional<std::int64_t> integer64() const {
        const auto* i = std::get_if<std::int64_t>(&v_);
        return i == nullptr ? std::nullopt : std::optional<std::int64_t>(*i);
    }
    std::optional<double> real() const {
        const auto* d = std::get_if<double>(&v_);
        return d == nullptr ? std::nullopt : std::optional<double>(*d);
    }

    // Dictionary lookup; nullptr when this is not a dictionary or has no such key.
    const Value* find(const std::string& key) const;

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Dictionary> v_;
};

// Reads a decimal integer the way question strings and integer keys are read: optional
// blanks, optional sign, digits; stops at the first other character. Nothing when there
// is no digit. Clamped to the 32-bit range, so huge numbers cannot overflow.
std::optional<int> parseLeadingInteger(std::string_view text);

// Reads `text` as a whole decimal integer (optional '-' or '+', digits, nothing else).
// Nothing when any other character is present or the number leaves the 32-bit range.
std::optional<int> parseStrictInteger(std::string_view text);

// Splits at every occurrence of `separator`, keeping empty pieces ("a,,b" gives three).
std::vector<std::string_view> splitText(std::string_view text, char separator);

}  // namespace lumisk
