// Reading helpers of Value and the small text parsers shared by the question grammars
// and the history text.
#include "core/value.h"

#include <cmath>
#include <limits>

namespace lumisk {

namespace {

// Reads integers, booleans, entries and separated pieces out of loosely typed data, giving an
// empty result instead of an error when the data does not fit. Value::integer() tries the number,
// boolean and string kinds in turn and passes strings to parseLeadingInteger(), which clamps large
// numbers where parseStrictInteger() refuses them. Value::boolean() goes through integer() for
// numbers.
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
// Both limits are 64-bit so that kIntMax + 1, the magnitude of the lowest int, can be formed
// without overflow.
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();

int clampToInt(std::int64_t v) {
    return static_cast<int>(v < kIntMin ? kIntMin : (v > kIntMax ? kIntMax : v));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<int> parseLeadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !isDigit(text[i])) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    // Eleven nines stop growing at 9999999999, after the tenth digit; the last is still consumed,
    // and the clamp gives 2147483647.
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (magnitude <= kIntMax + 1) {  // beyond that the clamp decides anyway
            magnitude = magnitude * 10 + (text[i] - '0');
        }
    }
    return clampToInt(negative ? -magnitude : magnitude);
}

std::optional<int> parseStrictInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size()) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (text[i] - '0');
        // 2147483648 passes here because it may belong to "-2147483648"; without the minus sign,
        // the range test after the loop refuses it. Leaving early also keeps the 64-bit sum from
        // overflowing on long input.
        if (magnitude > kIntMax + 1) {
            return std::nullopt;
        }
    }
    const std::int64_t v = negative ? -magnitude : magnitude;
    if (v < kIntMin || v > kIntMax) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

// The pieces are views into `text`, so its characters must outlive them. Empty text gives one
// empty piece, and "a," gives "a" and an empty one.
std::vector<std::string_view> splitText(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<int> Value::integer() const {
    if (const auto* i = std::get_if<std::int64_t>(&v_)) {
        return clampToInt(*i);
    }
    if (const auto* d = std::get_if<double>(&v_)) {
        // NaN fails both range comparisons below, and converting it or an out-of-range double to
        // int is undefined, so these cases leave before the cast.
        if (std::isnan(*d)) {
            return std::nullopt;
        }
        if (*d >= static_cast<double>(kIntMax)) {
            return static_cast<int>(kIntMax);
        }
        if (*d <= static_cast<double>(kIntMin)) {
            return static_cast<int>(kIntMin);
        }
        return static_cast<int>(*d);
    }
    if (const auto* b = std::get_if<bool>(&v_)) {
        return *b ? 1 : 0;
    }
    if (const auto* s = std::get_if<std::string>(&v_)) {
        return parseLeadingInteger(*s);
    }
    return std::nullopt;
}

bool Value::boolean() const {
    if (const auto* b = std::get_if<bool>(&v_)) {
        return *b;
    }
    if (isInteger() || isReal()) {
        return integerOr(0) != 0;
    }
    // A string ends here too: "1" is false, although integer() reads it as 1.
    return false;
}

// The pointer refers to the entry inside this value, so it lasts only while that entry does. A
// stored null value gives a non-null pointer.
const Value* Value::find(const std::string& key) const {
    const auto* d = dictionary();
    if (d == nullptr) {
        return nullptr;
    }
    const auto it = d->find(key);
    return it == d->end() ? nullptr : &it->second;
}

}  // namespace lumisk
