// Problem records: reading problem dictionaries, progress in status entries, summaries.
#include "core/problem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace lumisk {
namespace {

// Checks how a Problem is built from a dictionary, how its progress is read from and written to a
// status dictionary, and how a collection totals that progress. This helper builds a record that
// has a name alone, because applyStatus looks its entry up by name. Progress then enters through
// applyStatus or the setters and is read back through the getters or the collection's totals.
std::shared_ptr<Problem> named(const std::string& name) {
    return Problem::parseProblem(Value(Value::Dictionary{{"name", Value(name)}}), "easy", 0);
}

// The cono of 99 in the dictionary loses to the argument 4, and the width given as the text "7" is
// read as a number.
TEST(ProblemTest, ParsesEveryKeyAndTakesPlaceFromArguments) {
    const Value d(Value::Dictionary{{"puzzleid", Value(14)},
                                    {"width", Value("7")},
                                    {"height", Value(5)},
                                    {"level", Value(3)},
                                    {"name", Value("No. 1")},
                                    {"jaAuthor", Value("作者")},
                                    {"enAuthor", Value("Author")},
                                    {"standardTime", Value("10-15")},
                                    {"question", Value("9999")},
                                    {"cono", Value(99)}});
    const auto p = Problem::parseProblem(d, "easy", 4);
    EXPECT_EQ(p->puzzle(), 14);
    EXPECT_EQ(p->collection(), "easy");
    EXPECT_EQ(p->cono(), 4);
    EXPECT_EQ(p->width(), 7);
    EXPECT_EQ(p->height(), 5);
    EXPECT_EQ(p->level(), 3);
    EXPECT_EQ(p->name(), "No. 1");
    EXPECT_EQ(p->jaAuthor(), "作者");
    EXPECT_EQ(p->enAuthor(), "Author");
    EXPECT_EQ(p->standardTime(), "10-15");
    EXPECT_EQ(p->question(), "9999");
    // A fresh record starts at 0, unlike the -1 that applyStatus writes when it finds no entry.
    EXPECT_EQ(p->status(), 0);
    EXPECT_EQ(p->bestTime(), 0);
}

// A name of the wrong type, the number 5, is dropped rather than turned into text. Missing
// integers become 0 and missing texts nullopt.
TEST(ProblemTest, MissingAndMistypedKeysTakeDefaults) {
    const auto p = Problem::parseProblem(
        Value(Value::Dictionary{{"question", Value("1")}, {"name", Value(5)}}), std::nullopt, 0);
    EXPECT_EQ(p->puzzle(), 0);
    EXPECT_EQ(p->width(), 0);
    EXPECT_EQ(p->height(), 0);
    EXPECT_EQ(p->level(), 0);
    EXPECT_EQ(p->name(), std::nullopt);
    EXPECT_EQ(p->enAuthor(), std::nullopt);
    EXPECT_EQ(p->standardTime(), std::nullopt);
    EXPECT_EQ(p->question(), "1");
    // Not a dictionary at all: an empty record.
    EXPECT_EQ(Problem::parseProblem(Value("junk"), "c", 1)->question(), std::nullopt);
}

// The -1 in the four counts tells a problem without an entry from one whose entry holds zeros; the
// status itself becomes 0.
TEST(ProblemTest, ApplyStatusWithoutEntryMarksUntouched) {
    auto p = named("a");
    const Value status(Value::Dictionary{{"other", Value(Value::Dictionary{})}});
    p->applyStatus(&status);
    EXPECT_EQ(p->bestStep(), -1);
    EXPECT_EQ(p->bestTime(), -1);
    EXPECT_EQ(p->completeCount(), -1);
    EXPECT_EQ(p->saveTimerCount(), -1);
    EXPECT_EQ(p->status(), 0);
    p->applyStatus(nullptr);
    EXPECT_EQ(p->bestTime(), -1);
}

TEST(ProblemTest, ApplyStatusReadsMissingKeysAsZero) {
    auto p = named("a");
    const Value status(Value::Dictionary{
        {"a", Value(Value::Dictionary{{"completeStatus", Value(2)}, {"bestTime", Value(75)}})}});
    p->applyStatus(&status);
    EXPECT_EQ(p->status(), 2);
    EXPECT_EQ(p->bestTime(), 75);
    EXPECT_EQ(p->bestStep(), 0);
    EXPECT_EQ(p->completeCount(), 0);
    EXPECT_EQ(p->saveTimerCount(), 0);
}

// A problem without a name is handled like one without an entry, even though the dictionary holds
// a completed one: the status stays 0 and the best time becomes -1.
TEST(ProblemTest, NamelessProblemNeverFindsAnEntry) {
    auto p = Problem::parseProblem(Value(Value::Dictionary{}), "c", 0);
    const Value status(
        Value::Dictionary{{"", Value(Value::Dictionary{{"completeStatus", Value(2)}})}});
    p->applyStatus(&status);
    EXPECT_EQ(p->status(), 0);
    EXPECT_EQ(p->bestTime(), -1);
}

// updateDictinary merges into the entry it is given: the bestTime of 999 is replaced by 30 while
// the unrelated note survives. Reading the result into a second record shows that writer and
// reader agree on the keys.
TEST(ProblemTest, UpdateDictinaryRoundTripsAndKeepsOtherKeys) {
    auto p = named("a");
    p->setStatus(1);
    p->setBestTime(30);
    p->setBestStep(12);
    p->setCompleteCount(2);
    p->setSaveTimerCount(44);
    Value::Dictionary entry{{"note", Value("kept")}, {"bestTime", Value(999)}};
    p->updateDictinary(entry);
    EXPECT_EQ(entry["note"], Value("kept"));
    EXPECT_EQ(entry["bestTime"], Value(30));
    const Value status(Value::Dictionary{{"a", Value(entry)}});
    auto q = named("a");
    q->applyStatus(&status);
    EXPECT_EQ(q->status(), 1);
    EXPECT_EQ(q->bestTime(), 30);
    EXPECT_EQ(q->bestStep(), 12);
    EXPECT_EQ(q->completeCount(), 2);
    EXPECT_EQ(q->saveTimerCount(), 44);
}

// Counts from a status file are held to -1 .. kMaxProgressCount, so a tick, a solve or a
// collection's sum on them stays defined.
TEST(ProblemTest, ApplyStatusClampsCountsFromTheFile) {
    // 2^40 does not fit a 32-bit int, so the limit must be applied to the wide value; narrowing
    // first would leave 0.
    constexpr std::int64_t kHuge = std::int64_t{1} << 40;
    const Value status(Value::Dictionary{
        {"a", Value(Value::Dictionary{{"bestStep", Value(kHuge)},
                                      {"bestTime", Value(std::numeric_limits<int>::max())},
                                      {"completeCount", Value(-kHuge)},
                                      {"completeStatus", 2},
                                      {"saveTimerCount", Value(-7)}})}});
    auto p = named("a");
    p->applyStatus(&status);
    EXPECT_EQ(p->bestStep(), kMaxProgressCount);
    EXPECT_EQ(p->bestTime(), kMaxProgressCount);
    EXPECT_EQ(p->completeCount(), -1);
    EXPECT_EQ(p->saveTimerCount(), -1);
    EXPECT_EQ(p->status(), 2);
}

// Three times of INT_MAX would overflow a plain int sum, so the total has to stop at the limit,
// and likewise at INT_MIN. The setters do not apply the limits of applyStatus, which is how such
// extremes reach the sum.
TEST(ProblemCollectionTest, SumOfBestTimesStaysInTheIntRange) {
    for (const int time : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        std::vector<std::shared_ptr<Problem>> problems;
        for (int i = 0; i < 3; ++i) {
            auto p = named("p" + std::to_string(i));
            // The time is added only for a solved problem, so without this status the sum would
            // stay 0.
            p->setStatus(kStatusSolved);
            p->setBestTime(time);
            problems.push_back(p);
        }
        EXPECT_EQ(ProblemCollection("big", problems).times(), time);
    }
}

// Statuses 0, 1 and 2 are counted by mada, totyu and owari. Only times of status 2 are added, 30 +
// 45 = 75, so the -1 of an unsolved problem does not lower the sum.
TEST(ProblemCollectionTest, CountsStatusesAndSolvedTimes) {
    const int statuses[] = {0, 1, 2, 2, 3};
    const int times[] = {-1, -1, 30, 45, 100};
    std::vector<std::shared_ptr<Problem>> problems;
    for (int i = 0; i < 5; ++i) {
        auto p = named("p" + std::to_string(i));
        p->setStatus(statuses[i]);
        p->setBestTime(times[i]);
        problems.push_back(p);
    }
    const ProblemCollection c("easy", problems);
    EXPECT_EQ(c.mada(), 1);
    EXPECT_EQ(c.totyu(), 1);
    EXPECT_EQ(c.owari(), 2);
    EXPECT_EQ(c.times(), 75);  // status 3 counts nowhere
    EXPECT_FALSE(c.isAllComplete());
    EXPECT_EQ(c.collectionName(), "easy");

    const ProblemCollection empty("none", {});
    EXPECT_EQ(empty.owari() + empty.totyu() + empty.mada() + empty.times(), 0);
    // With no problem left unsolved, an empty collection counts as complete.
    EXPECT_TRUE(empty.isAllComplete());
}

}  // namespace
}  // namespace lumisk
