// The play clock and its two text forms, driven by a scheduler the test ticks by hand.
#include "core/timer_logic.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/core/manual_scheduler.h"

namespace lumisk {
namespace {

// Drives TimerLogic with a ManualScheduler, so a second passes only when a test calls tick(). The
// clock reports through a callback, which the tests record or count, and its timer ends with
// stopTimer() or with the clock itself. The two text forms are static and are tested from a table
// without a clock. Here 125 and one tick give 126 = 2 * 60 + 6, shown as 2:06.
TEST(TimerLogicTest, ReportsOnlyAfterTheFirstTick) {
    ManualScheduler scheduler;
    std::vector<std::string> texts;
    TimerLogic clock(125, scheduler, [&](const std::string& t) { texts.push_back(t); });
    EXPECT_EQ(scheduler.interval(), 1.0);
    EXPECT_TRUE(texts.empty());
    scheduler.tick();
    EXPECT_EQ(texts, std::vector<std::string>{"2:06"});
    EXPECT_EQ(clock.timerCount(), 126);
}

// The first tick shows that the clock was running; the two after the stop leave the count at 1 and
// send no report.
TEST(TimerLogicTest, StopTwiceIsHarmlessAndFreezesTheCount) {
    ManualScheduler scheduler;
    int reports = 0;
    TimerLogic clock(0, scheduler, [&](const std::string&) { ++reports; });
    scheduler.tick();
    clock.stopTimer();
    clock.stopTimer();
    scheduler.tick();
    scheduler.tick();
    EXPECT_EQ(clock.timerCount(), 1);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(clock.isRunning());
}

// One more second would overflow the int, so the count stays where it is, yet both ticks still
// send a report.
TEST(TimerLogicTest, ClockAtTheEndOfTheIntRangeStopsCounting) {
    ManualScheduler scheduler;
    std::vector<std::string> texts;
    TimerLogic clock(std::numeric_limits<int>::max(), scheduler,
                     [&](const std::string& t) { texts.push_back(t); });
    scheduler.tick();
    scheduler.tick();
    EXPECT_EQ(clock.timerCount(), std::numeric_limits<int>::max());
    EXPECT_EQ(texts, (std::vector<std::string>{"99:59:59", "99:59:59"}));
}

// Setting the count does not call the callback; printClock sends the current text without waiting
// for a tick.
TEST(TimerLogicTest, SetTimerCountReportsNothingUntilPrinted) {
    ManualScheduler scheduler;
    std::vector<std::string> texts;
    TimerLogic clock(0, scheduler, [&](const std::string& t) { texts.push_back(t); });
    clock.setTimerCount(600);
    EXPECT_TRUE(texts.empty());
    clock.printClock();
    EXPECT_EQ(texts, std::vector<std::string>{"10:00"});
}

// The inner scope ends the clock before the tick. If its timer outlived it, the scheduler would
// call into a destroyed clock.
TEST(TimerLogicTest, DestroyingTheClockStopsItsTimer) {
    ManualScheduler scheduler;
    int reports = 0;
    {
        TimerLogic clock(0, scheduler, [&](const std::string&) { ++reports; });
    }
    scheduler.tick();
    EXPECT_EQ(reports, 0);
}

struct ClockText {
    int seconds;
    const char* plain;
    const char* japanese;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter.
void PrintTo(const ClockText& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class ClockTextTest : public ::testing::TestWithParam<ClockText> {};

TEST_P(ClockTextTest, BothForms) {
    EXPECT_EQ(TimerLogic::printNumberString(GetParam().seconds), GetParam().plain);
    EXPECT_EQ(TimerLogic::printJaNumberString(GetParam().seconds), GetParam().japanese);
}

// The cases sit on both sides of each change of form: minutes appear at 60 and hours at 3600. The
// leading unit is not padded but those after it are, so 3725 = 3600 + 2 * 60 + 5 gives 1:02:05.
// Below a minute the plain form pads to 05 while the Japanese one does not. 359999 is the largest
// count shown as it is; greater ones repeat its text.
INSTANTIATE_TEST_SUITE_P(Cases, ClockTextTest,
                         ::testing::Values(ClockText{0, "00", "0秒"}, ClockText{5, "05", "5秒"},
                                           ClockText{59, "59", "59秒"},
                                           ClockText{60, "1:00", "1分00秒"},
                                           ClockText{65, "1:05", "1分05秒"},
                                           ClockText{600, "10:00", "10分00秒"},
                                           ClockText{3599, "59:59", "59分59秒"},
                                           ClockText{3600, "1:00:00", "1時00分00秒"},
                                           ClockText{3725, "1:02:05", "1時02分05秒"},
                                           ClockText{359999, "99:59:59", "99時59分59秒"},
                                           ClockText{360000, "99:59:59", "99時59分59秒"},
                                           ClockText{1000000, "99:59:59", "99時59分59秒"}));

}  // namespace
}  // namespace lumisk
