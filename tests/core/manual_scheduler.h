// A timer scheduler for tests: nothing fires until the test calls tick().
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/timer_logic.h"

namespace lumisk {

// Hands out timers that share a State with the scheduler, so tick() runs their callbacks
// synchronously. The timer owns the State and the scheduler keeps only a weak reference, so
// destroying or invalidating a timer ends its callbacks. The interval is recorded for inspection
// and delays nothing.
class ManualScheduler : public TimerScheduler {
public:
    std::unique_ptr<RepeatingTimer> scheduleRepeating(double seconds,
                                                      std::function<void()> tick) override {
        interval_ = seconds;
        auto state = std::make_shared<State>();
        state->tick = std::move(tick);
        timers_.push_back(state);
        return std::make_unique<Timer>(state);
    }
    // Fires every valid timer once.
    void tick() {
        for (const auto& weak : timers_) {
            // The locked pointer keeps the state alive while its callback runs; entries of
            // destroyed timers stay listed and are skipped.
            if (auto state = weak.lock(); state && state->valid) {
                state->tick();
            }
        }
    }
    double interval() const { return interval_; }

private:
    struct State {
        std::function<void()> tick;
        bool valid = true;
    };
    struct Timer : RepeatingTimer {
        explicit Timer(std::shared_ptr<State> s) : state(std::move(s)) {}
        void invalidate() override { state->valid = false; }
        bool isValid() const override { return state->valid; }
        std::shared_ptr<State> state;
    };
    std::vector<std::weak_ptr<State>> timers_;
    double interval_ = 0;
};

}  // namespace lumisk
