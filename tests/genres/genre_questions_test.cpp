// Question strings are read per character in every genre: a character outside ASCII is
// one cell (or one non-digit) whatever its length in UTF-8, invalid bytes are a character
// each, and the cells after them do not shift.
#include <gtest/gtest.h>

#include <memory>

#include "core/problem.h"
#include "genres/genre_registry.h"

namespace lumisk {
namespace {

struct QuestionCase {
    const char* name;
    int puzzleId;
    int width;
    const char* question;  // the board is one row
    std::vector<std::int64_t> board;
};

class GenreQuestion : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(GenreQuestion, IsReadPerCharacter) {
    const QuestionCase& c = GetParam();
    std::unique_ptr<BoardData> rules = makeRulesFor(c.puzzleId);
    ASSERT_TRUE(rules);
    ASSERT_TRUE(rules->loadProblem(
        std::make_shared<Problem>(c.puzzleId, "c", 0, c.width, 1, 1, "n", std::nullopt,
                                  std::nullopt, std::nullopt, std::string(c.question))));
    EXPECT_EQ(rules->board(), c.board);
}

// Character grammars: (code − 48) cut to 16 bits; "é" is U+00E9, "😀" U+1F600.
constexpr std::int64_t kE = 0xE9 - 48;
constexpr std::int64_t kDot = 0xFFFE;  // "." is 46
constexpr std::int64_t kSmiley = (0x1F600 - 48) & 0xFFFF;

INSTANTIATE_TEST_SUITE_P(
    Genres, GenreQuestion,
    ::testing::Values(
        QuestionCase{"LumiskTwoByteCharacterIsOneCell", 14, 4, "é1.2", {kE, 1, kDot, 2}},
        QuestionCase{"LumiskFourByteCharacterAndShortText", 14, 3, "😀5", {kSmiley, 5, 9}},
        QuestionCase{"LumiskLoneLeadByteIsOneCell", 14, 3, "\xC3\x31.", {0xC3 - 48, 1, kDot}},
        QuestionCase{"TressilTwoByteCharacterIsOneCell", 11, 3, "3é2", {3, kE, 2}},
        QuestionCase{
            "TressilOverlongFormIsTwoCells", 11, 3, "\xC0\x80\x31", {0xC0 - 48, 0x80 - 48, 1}},
        QuestionCase{
            "TressilStrayContinuationBytes", 11, 4, "\x80\xBF\x30é", {0x80 - 48, 0xBF - 48, 0, kE}},
        // Token grammars: a character outside ASCII is no digit; white space outside
        // ASCII before a number is skipped.
        QuestionCase{
            "MorvaneNonDigitAndIdeographicSpace", 12, 3, "é 2 \xE3\x80\x80\x33", {0, 2, 3}},
        QuestionCase{"QuibraNoBreakSpace", 17, 3, "2 \xC2\xA0\x34 1", {2, 4, 1}},
        QuestionCase{
            "EnnoltFullWidthDigitIsNoDigit", 15, 3, "\xEF\xBC\x91 2 -3", {0, 2, 4294967293}},
        QuestionCase{
            "StovidRoomFieldAfterIdeographicSpace", 13, 2, "\xE3\x80\x80\x31 0 1 1 1", {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumisk
