// The play clock: a seconds counter that advances once a second from an offset and hands
// its text to the screen after every tick, and the two text forms of a number of seconds.
// The core has no event loop: the clock's timer comes from a TimerScheduler, which the Qt
// layer provides and tests drive by hand.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lumisk {

// A scheduled repeating timer. Destroying it stops it.
class RepeatingTimer {
public:
    virtual ~RepeatingTimer() = default;
    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;
};

// Makes repeating timers on the user-interface thread's event loop.
class TimerScheduler {
public:
    virtual ~TimerScheduler() = default;
    // Calls `tick` every `seconds` until the returned timer is invalidated or destroyed.
    virtual std::unique_ptr<RepeatingTimer> scheduleRepeating(double seconds,
                                                              std::function<void()> tick) = 0;
};

class TimerLogic {
public:
    using ClockCallback = std::function<void(const std::string&)>;

    // Starts counting at `offset`; the first tick comes one second later. The callback
    // receives the clock text after every tick and every printClock().
    TimerLogic(int offset, TimerScheduler& scheduler, ClockCallback callback);
    ~TimerLogic();
    TimerLogic(const TimerLogic&) = delete;
    TimerLogic& operator=(const TimerLogic&) = delete;

    int timerCount() const { return timerCount_; }
    void setTimerCount(int count) { timerCount_ = count; }
    // Reports the current count's text.
    void printClock();
    // Stops the clock for good; the count stays readable. Harmless when already stopped.
    void stopTimer();
    bool isRunning() const { return timerClock_ && timerClock_->isValid(); }

    // Plain clock text: 05, 1:05, 1:02:05; capped at 99:59:59.
    static std::string printNumberString(int seconds);
    // Japanese clock text: 5秒, 1分05秒, 1時02分05秒; capped at 99時59分59秒.
    static std::string printJaNumberString(int seconds);

private:
    void updateClock();
    static std::string format(int seconds, const char* hours, const char* minutes,
                              const char* secondsSign);
    static void appendTimerString(std::string& text, int number, const char* delimiter);

    std::unique_ptr<RepeatingTimer> timerClock_;
    int timerCount_;
    ClockCallback callback_;
};

}  // namespace lumisk
