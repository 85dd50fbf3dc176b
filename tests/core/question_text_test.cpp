// UTF-8 decoding of question strings: well-formed text of every length, and each kind of
// malformed text reading as one character per offending byte.
#include "core/question_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace lumisk {
namespace {

// Checks UTF-8 decoding through a table of inputs, then the two readers that turn question text
// into numbers. A DecodeCase supplies the test's name, the raw bytes and the characters wanted.
// The readers are called directly: one fills a fixed count of values, the other takes the integer
// at the start of a token.
struct DecodeCase {
    const char* name;
    std::string text;
    std::u32string characters;
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, GivesTheCharacters) {
    const std::vector<char32_t> got = decodeCharacters(GetParam().text);
    EXPECT_EQ(std::u32string(got.begin(), got.end()), GetParam().characters);
}

// C1 BF would be U+007F in two bytes, ED A0 80 is U+D800 and F4 90 80 80 is U+110000, one past the
// last character, so all three are refused as sequences.
INSTANTIATE_TEST_SUITE_P(
    Texts, Decode,
    ::testing::Values(DecodeCase{"Empty", "", U""}, DecodeCase{"Ascii", "09. ", U"09. "},
                      DecodeCase{"EveryLength", "aé分😀", U"aé分😀"},
                      DecodeCase{"LargestCharacter", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
                      DecodeCase{"StrayContinuation", "\x80\x61", U"\x80\x61"},
                      DecodeCase{"CutShortAtTheEnd", "a\xE5\x88", U"a\xE5\x88"},
                      DecodeCase{"CutShortByAnAsciiByte", "\xE5\x31\x88", U"\xE5\x31\x88"},
                      DecodeCase{"Overlong", "\xC1\xBF\xE0\x80\xAF", U"\xC1\xBF\xE0\x80\xAF"},
                      DecodeCase{"Surrogate", "\xED\xA0\x80", U"\xED\xA0\x80"},
                      DecodeCase{"BeyondU10FFFF", "\xF4\x90\x80\x80", U"\xF4\x90\x80\x80"},
                      DecodeCase{"ByteFF", "\xFF\x62", U"\xFF\x62"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuestionText, CharacterValuesFillAndCut) {
    EXPECT_EQ(characterQuestionValues(std::nullopt, 3, 9), (std::vector<std::int64_t>{9, 9, 9}));
    EXPECT_EQ(characterQuestionValues("4", 3, 9), (std::vector<std::int64_t>{4, 9, 9}));
    // A value is the character minus 48, so é gives 233 - 48 = 185. It fills one place, not two,
    // and the 4 and 5 fall beyond the count of 3.
    EXPECT_EQ(characterQuestionValues("12é45", 3, 9), (std::vector<std::int64_t>{1, 2, 0xE9 - 48}));
    // '/' is 47, and 47 - 48 = -1 wraps to 0xFFFF in 16 bits.
    EXPECT_EQ(characterQuestionValues("/", 1, 9), (std::vector<std::int64_t>{0xFFFF}));
    EXPECT_TRUE(characterQuestionValues("12", 0, 9).empty());
}

TEST(QuestionText, IntegerTokens) {
    EXPECT_EQ(questionInteger("12x"), 12);
    EXPECT_EQ(questionInteger(" \t-7"), -7);
    // U+3000 and U+00A0 are skipped as white space before the sign.
    EXPECT_EQ(questionInteger("\xE3\x80\x80\xC2\xA0+5"), 5);
    EXPECT_EQ(questionInteger("99999999999"), std::numeric_limits<int>::max());
    EXPECT_FALSE(questionInteger(""));
    EXPECT_FALSE(questionInteger("é1"));
    EXPECT_FALSE(questionInteger("\xE3\x80"));  // a cut sequence is no white space
    EXPECT_FALSE(questionInteger("-"));
}

}  // namespace
}  // namespace lumisk
