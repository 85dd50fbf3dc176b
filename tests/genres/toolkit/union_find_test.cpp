// Union-find: plain sets against a plain labelling after every join, the choice of
// representative the callers rely on, and parity sets on a table of side relations, with
// the rings of their members.
#include "genres/toolkit/union_find.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace lumisk::toolkit {
namespace {

// Keeps a naive model beside the sets: label[i] names the group of i, and a join relabels a whole
// group. The seed is fixed, so a failing round comes back on the next run.
TEST(DisjointSets, MatchesAPlainLabellingUnderRandomJoins) {
    std::mt19937_64 random(11);
    for (int round = 0; round < 50; ++round) {
        const int n = 1 + static_cast<int>(random() % 40);
        DisjointSets sets(n);
        std::vector<int> label(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            label[static_cast<std::size_t>(i)] = i;
        }
        // At most n - 1 joins can merge anything, so with 2 * n steps at least n + 1 of them must
        // return false.
        for (int step = 0; step < 2 * n; ++step) {
            const int a = static_cast<int>(random() % static_cast<unsigned>(n));
            const int b = static_cast<int>(random() % static_cast<unsigned>(n));
            // Both labels are copied before the relabelling, because the loop below overwrites
            // label[a] itself; comparing against the live element would stop matching halfway
            // through.
            const int la = label[static_cast<std::size_t>(a)];
            const int lb = label[static_cast<std::size_t>(b)];
            EXPECT_EQ(sets.join(a, b), la != lb);
            for (int& l : label) {
                l = l == la ? lb : l;
            }
            for (int x = 0; x < n; ++x) {
                for (int y = 0; y < n; ++y) {
                    ASSERT_EQ(sets.same(x, y), label[static_cast<std::size_t>(x)] ==
                                                   label[static_cast<std::size_t>(y)]);
                }
            }
        }
    }
}

TEST(DisjointSets, TheSecondRepresentativeStays) {
    DisjointSets sets(5);
    EXPECT_TRUE(sets.join(0, 1));
    EXPECT_EQ(sets.find(0), 1);
    EXPECT_TRUE(sets.join(1, 4));
    EXPECT_EQ(sets.find(0), 4);
    // Here 0 is not a representative: its set is led by 4, so 3 ends up under 4, not under 0.
    EXPECT_TRUE(sets.join(3, 0));
    EXPECT_EQ(sets.find(3), 4);
    EXPECT_FALSE(sets.join(4, 3));
    EXPECT_EQ(sets.find(2), 2);
    // 0 and 1 shared a set until now, so the last check shows that reset drops the old joins as
    // well as changing the size.
    sets.reset(2);
    EXPECT_EQ(sets.size(), 2);
    EXPECT_FALSE(sets.same(0, 1));
}

TEST(ParitySets, KeepsSidesAndFindsContradictions) {
    struct Join {
        int a;
        int b;
        int opposite;
        bool holds;
    };
    // 0 and 1 opposite, 1 and 2 opposite: 0 and 2 on one side.
    const Join joins[] = {
        {0, 1, 1, true}, {1, 2, 1, true}, {0, 2, 0, true}, {0, 2, 1, false},
        {3, 4, 0, true}, {4, 0, 1, true}, {3, 1, 0, true}, {2, 3, 0, false},
    };
    ParitySets sets(5);
    // The order matters, as each row is judged against the joins before it. For the last one, 2 is
    // on the side of 0 and 3 is opposite 0, so claiming 2 and 3 equal fails.
    for (const Join& j : joins) {
        EXPECT_EQ(sets.join(j.a, j.b, j.opposite), j.holds) << j.a << " " << j.b;
    }
    // The xor of two parities says something about a and b only when both are measured from the
    // same root, hence the check on ra and rb.
    auto relation = [&](int a, int b) {
        const auto [ra, pa] = sets.find(a);
        const auto [rb, pb] = sets.find(b);
        EXPECT_EQ(ra, rb);
        return pa ^ pb;
    };
    EXPECT_EQ(relation(0, 2), 0);
    EXPECT_EQ(relation(0, 1), 1);
    EXPECT_EQ(relation(3, 4), 0);
    EXPECT_EQ(relation(3, 0), 1);
    EXPECT_EQ(relation(4, 1), 0);
}

TEST(ParitySets, LongChainsKeepParityAfterCompression) {
    const int n = 200;
    ParitySets sets(n);
    for (int i = 0; i + 1 < n; ++i) {
        ASSERT_TRUE(sets.join(i, i + 1, 1));
    }
    // The second round repeats the lookups after the first has had the chance to shorten paths.
    // Item 0 is 199 opposite steps from root 199, so its parity must stay 1.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < n; ++i) {
            const auto [root, parity] = sets.find(i);
            EXPECT_EQ(root, n - 1);
            EXPECT_EQ(parity, (n - 1 - i) % 2) << i;
        }
    }
}

// Every member of a set is on its ring once, whatever order the joins came in, and the
// representative counts them; a join that holds already changes no ring.
TEST(ParitySets, RingsWalkEachSetsMembers) {
    const int n = 9;
    ParitySets sets(n);
    DisjointSets plain(n);
    const std::pair<int, int> joins[] = {{0, 1}, {2, 3}, {1, 3}, {3, 0}, {5, 4},
                                         {6, 8}, {8, 4}, {2, 2}, {7, 7}};
    for (const auto& [a, b] : joins) {
        // The side follows from the parity of the numbers, so no join here can contradict an
        // earlier one and the plain sets stay comparable.
        sets.join(a, b, (a + b) % 2);
        plain.join(a, b);
        for (int x = 0; x < n; ++x) {
            std::vector<int> ring;
            int m = x;
            // Stops after n + 1 entries if the ring never returns to x; such a ring is longer than
            // any expected list and fails the comparison.
            do {
                ring.push_back(m);
                m = sets.next(m);
            } while (m != x && static_cast<int>(ring.size()) <= n);
            std::vector<int> expected;
            for (int y = 0; y < n; ++y) {
                if (plain.same(x, y)) {
                    expected.push_back(y);
                }
            }
            // Ring order depends on the joins, so it is sorted to match the ascending expected
            // list; a member met twice would still show.
            std::sort(ring.begin(), ring.end());
            EXPECT_EQ(ring, expected) << "member " << x << " after " << a << "-" << b;
            EXPECT_EQ(sets.members(sets.find(x).first), static_cast<int>(expected.size()));
        }
    }
}

}  // namespace
}  // namespace lumisk::toolkit
