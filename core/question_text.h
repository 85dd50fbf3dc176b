// Question strings read per character: the UTF-8 decoding every genre's parseQuestion reads
// through, and the two readings their grammars are built from (one value per character,
// and a decimal integer token). Knows nothing of any genre.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumisk {

// The characters of UTF-8 text, in order. A byte that does not start a well-formed
// sequence (a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate, a code beyond U+10FFFF) is one character whose code is that byte's value, so
// invalid text reads as it did byte by byte and never loses or shifts the characters
// after it beyond that byte.
std::vector<char32_t> decodeCharacters(std::string_view text);

// The question values of a grammar with one character per cell: cell i holds the code of
// character i minus 48, cut to 16 bits (unsigned), so "0" to "9" give 0 to 9; cells past
// the end of the text, and every cell when there is no text, hold `fill`. Always `cells`
// values; characters beyond them are ignored.
std::vector<std::int64_t> characterQuestionValues(const std::optional<std::string>& question,
                                                  std::size_t cells, std::int64_t fill);

// A decimal integer token of a question: leading white space characters (Unicode
// White_Space, such as U+0020, U+00A0 and U+3000) are skipped, an optional "+" or "-" is
// read, then the ASCII digits up to the first other character. Nothing when there is no
// digit there. Clamped to the int range.
std::optional<int> questionInteger(std::string_view token);

}  // namespace lumisk
