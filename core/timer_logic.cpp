// The play clock and its text forms.
#include "core/timer_logic.h"

#include <algorithm>
#include <limits>

namespace lumisk {

// Counts seconds on a repeating timer and turns numbers of seconds into clock text. A tick raises
// the count and then hands its text to the callback through printClock(). The timer's function
// holds `this`, so the timer is made last, once count and callback are set, and the destructor
// stops it.
TimerLogic::TimerLogic(int offset, TimerScheduler& scheduler, ClockCallback callback)
    : timerCount_(offset), callback_(std::move(callback)) {
    timerClock_ = scheduler.scheduleRepeating(1.0, [this] { updateClock(); });
}

TimerLogic::~TimerLogic() {
    stopTimer();
}

void TimerLogic::printClock() {
    if (callback_) {
        callback_(printNumberString(timerCount_));
    }
}

void TimerLogic::stopTimer() {
    if (timerClock_ && timerClock_->isValid()) {
        timerClock_->invalidate();
    }
}

void TimerLogic::updateClock() {
    // The count may come from a file; at the end of the int range it stays there.
    if (timerCount_ < std::numeric_limits<int>::max()) {
        ++timerCount_;
    }
    printClock();
}

// A single digit gets a leading zero after earlier text or when no sign follows it: 5 alone gives
// "05" on the plain clock but "5秒" in the Japanese form.
void TimerLogic::appendTimerString(std::string& text, int number, const char* delimiter) {
    if (number <= 9 && (!text.empty() || delimiter == nullptr)) {
        text += '0';
    }
    text += std::to_string(number);
    if (delimiter != nullptr) {
        text += delimiter;
    }
}

std::string TimerLogic::format(int seconds, const char* hours, const char* minutes,
                               const char* secondsSign) {
    std::string text;
    // 3725 gives 1 hour and leaves 125, then 2 minutes and 5 seconds. A negative number becomes 0
    // and takes the seconds-only branch.
    int n = std::clamp(seconds, 0, 359999);
    if (seconds > 3599) {
        appendTimerString(text, n / 3600, hours);
        n %= 3600;
    } else if (seconds < 60) {
        appendTimerString(text, n, secondsSign);
        return text;
    }
    appendTimerString(text, n / 60, minutes);
    n %= 60;
    appendTimerString(text, n, secondsSign);
    return text;
}

std::string TimerLogic::printNumberString(int seconds) {
    return format(seconds, ":", ":", nullptr);
}

std::string TimerLogic::printJaNumberString(int seconds) {
    return format(seconds, "時", "分", "秒");
}

}  // namespace lumisk
