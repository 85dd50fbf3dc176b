// The play clock's timers on Qt: repeating QTimers on the user-interface thread's event
// loop.
#pragma once

#include "core/timer_logic.h"

namespace lumisk {

class QtTimerScheduler : public TimerScheduler {
public:
    std::unique_ptr<RepeatingTimer> scheduleRepeating(double seconds,
                                                      std::function<void()> tick) override;
    // The scheduler the screens use unless told otherwise.
    static QtTimerScheduler& shared();
};

}  // namespace lumisk
