// The shared trial step on a toy state: which item and value it refutes, where the next
// step starts, and what the trials cost.
#include "genres/toolkit/trials.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumisk::toolkit {
namespace {

// Items are '?' (undecided) or decided letters; assuming 'x' on an item whose rule is 'x'
// contradicts, and so does 'o' on an item whose rule is 'o'. Reasoning costs 10.
struct Toy {
    std::string items;
    int effort = 0;
    bool contradiction = false;
};

struct Case {
    std::string items;
    std::string rules;
    int next;
    bool decided;
    std::string after;
    int nextAfter;
    int trials;  // each costs an eighth of 10, rounded up: 2
};

TEST(DecideByTrial, RefutesTheFirstFailingValueFromNext) {
    const Case cases[] = {
        {"???", "--x", 0, true, "??o", 0, 5},  {"???", "x-o", 1, true, "??x", 0, 4},
        {"???", "x-o", 0, true, "o??", 1, 1},  {"o??", "x--", 0, false, "o??", 0, 4},
        {"ooo", "xxx", 2, false, "ooo", 2, 0}, {"", "", 0, false, "", 0, 0},
    };
    for (const Case& c : cases) {
        Toy s{c.items, 0, false};
        int next = c.next;
        int decidedItem = -1;
        const bool decided = decideByTrial(
            s, static_cast<int>(c.items.size()), next, std::array<char, 2>{'x', 'o'},
            [&](int i) { return s.items[static_cast<std::size_t>(i)] == '?'; },
            [&](Toy& t, int i, char value) {
                t.items[static_cast<std::size_t>(i)] = value;
                t.contradiction = c.rules[static_cast<std::size_t>(i)] == value;
            },
            [](Toy& t) { t.effort += 10; },
            [&](int i, char failed) {
                decidedItem = i;
                s.items[static_cast<std::size_t>(i)] = failed == 'x' ? 'o' : 'x';
            });
        EXPECT_EQ(decided, c.decided) << c.items << " " << c.rules;
        EXPECT_EQ(s.items, c.after) << c.items << " " << c.rules;
        EXPECT_EQ(next, c.nextAfter) << c.items << " " << c.rules;
        EXPECT_EQ(s.effort, 2 * c.trials) << c.items << " " << c.rules;
        EXPECT_EQ(decidedItem >= 0, c.decided);
    }
}

}  // namespace
}  // namespace lumisk::toolkit
