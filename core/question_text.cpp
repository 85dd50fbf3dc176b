// UTF-8 decoding of question strings and the two question readings built on it.
#include "core/question_text.h"

#include "core/value.h"

namespace lumisk {

namespace {

constexpr bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The character starting at text[i] and its length in bytes; an invalid start is the
// byte itself, one byte long.
std::pair<char32_t, std::size_t> characterAt(std::string_view text, std::size_t i) {
    // Where char is signed, a byte from 0x80 up would be negative and pass the ASCII test below;
    // the cast prevents that.
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (byte < 0x80) {
        return {byte, 1};
    }
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters.
    if (byte >= 0xC2 && byte <= 0xDF) {
        length = 2;
        code = byte & 0x1F;
        smallest = 0x80;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        length = 3;
        code = byte & 0x0F;
        smallest = 0x800;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        length = 4;
        code = byte & 0x07;
        smallest = 0x10000;
    } else {
        return {byte, 1};
    }
    // Checked before the loop so that text[i + k] stays inside the text. Callers keep i below
    // text.size(), so the subtraction cannot wrap.
    if (text.size() - i < length) {
        return {byte, 1};
    }
    // Each continuation byte adds six bits: 0xC3 0xA9 starts with 3 and gives (3 << 6) | 0x29 =
    // 0xE9.
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(next)) {
            return {byte, 1};
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, surrogates and codes past the Unicode range. 0xE0 0x80 0x80 decodes
    // to 0, below 0x800, so only its first byte is consumed and decoding resumes at the next.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {byte, 1};
    }
    return {code, length};
}

bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

}  // namespace

std::vector<char32_t> decodeCharacters(std::string_view text) {
    std::vector<char32_t> characters;
    characters.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [code, length] = characterAt(text, i);
        characters.push_back(code);
        i += length;
    }
    return characters;
}

// The result has exactly `cells` entries: a short question leaves the rest at `fill`, and
// characters beyond the last cell are ignored.
std::vector<std::int64_t> characterQuestionValues(const std::optional<std::string>& question,
                                                  std::size_t cells, std::int64_t fill) {
    std::vector<std::int64_t> values(cells, fill);
    if (!question) {
        return values;
    }
    std::size_t cell = 0;
    for (std::size_t i = 0; i < question->size() && cell < cells; ++cell) {
        const auto [code, length] = characterAt(*question, i);
        // The distance from '0', kept to 16 bits: '7' gives 7, 'A' gives 17, and '/' wraps from -1
        // to 65535. Unsigned arithmetic keeps that wrap defined.
        values[cell] = static_cast<std::uint16_t>(static_cast<std::uint32_t>(code) - 48u);
        i += length;
    }
    return values;
}

std::optional<int> questionInteger(std::string_view token) {
    std::size_t i = 0;
    while (i < token.size()) {
        const auto [code, length] = characterAt(token, i);
        if (!isWhiteSpace(code)) {
            break;
        }
        i += length;
    }
    // When the token is empty or all white space, i equals its size and substr() yields an empty
    // view instead of throwing.
    return parseLeadingInteger(token.substr(i));
}

}  // namespace lumisk
