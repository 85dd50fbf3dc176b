// Reading integers and texts out of property-list values and question strings.
#include "core/value.h"

#include <gtest/gtest.h>

namespace lumisk {
namespace {

// Checks the lenient Value::integer() through a table, and the strict parseStrictInteger(),
// splitText() and dictionary lookup directly. An IntegerCase pairs a value with the integer
// expected, or nullopt where none can be read. The two integer readers differ on purpose in how
// they take junk and overflow.
struct IntegerCase {
    Value value;
    std::optional<int> expected;
};

// string() gives nothing for a value that is not text, so it is tested before it is dereferenced.
void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.value.string() ? *c.value.string() : "(non-string)");
}

class ValueIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ValueIntegerTest, ReadsIntegerKeys) {
    EXPECT_EQ(GetParam().value.integer(), GetParam().expected);
}

// Text is read up to the first character that does not belong to the number, so 12abc gives 12.
// Fractions are cut off, 7.9 to 7, and numbers outside the int range stop at its nearer end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueIntegerTest,
    ::testing::Values(IntegerCase{Value(14), 14}, IntegerCase{Value("14"), 14},
                      IntegerCase{Value(" -3"), -3}, IntegerCase{Value("12abc"), 12},
                      IntegerCase{Value("abc"), std::nullopt}, IntegerCase{Value(""), std::nullopt},
                      IntegerCase{Value(7.9), 7}, IntegerCase{Value(true), 1},
                      IntegerCase{Value(std::int64_t{1} << 40), 2147483647},
                      IntegerCase{Value("99999999999999999999999"), 2147483647},
                      IntegerCase{Value("-99999999999999999999999"), -2147483647 - 1},
                      IntegerCase{Value(), std::nullopt},
                      IntegerCase{Value(Value::Array{}), std::nullopt}));

// The whole text must be the number: a blank, a trailing letter or 2147483648, one past the
// largest int, gives nullopt instead of a partial or limited value.
TEST(StrictIntegerTest, AcceptsOnlyWholeNumbers) {
    EXPECT_EQ(parseStrictInteger("12"), 12);
    EXPECT_EQ(parseStrictInteger("-4"), -4);
    EXPECT_EQ(parseStrictInteger("+4"), 4);
    EXPECT_EQ(parseStrictInteger("2147483647"), 2147483647);
    EXPECT_EQ(parseStrictInteger("-2147483648"), -2147483647 - 1);
    for (const char* bad : {"", "-", "1x", " 1", "1.5", "2147483648", "99999999999999999999"}) {
        EXPECT_EQ(parseStrictInteger(bad), std::nullopt) << bad;
    }
}

// Two separators give three pieces, and text without a separator gives one, even when it is empty.
TEST(SplitTextTest, KeepsEmptyPieces) {
    EXPECT_EQ(splitText("a,,b", ','), (std::vector<std::string_view>{"a", "", "b"}));
    EXPECT_EQ(splitText("", ','), (std::vector<std::string_view>{""}));
    EXPECT_EQ(splitText("x@", '@'), (std::vector<std::string_view>{"x", ""}));
}

TEST(ValueTest, FindLooksUpDictionaries) {
    const Value d(Value::Dictionary{{"a", Value(1)}});
    ASSERT_NE(d.find("a"), nullptr);
    EXPECT_EQ(d.find("a")->integer(), 1);
    EXPECT_EQ(d.find("b"), nullptr);
    // Looking up a key in a value that is no dictionary gives null, the same as a missing key.
    EXPECT_EQ(Value(3).find("a"), nullptr);
}

}  // namespace
}  // namespace lumisk
