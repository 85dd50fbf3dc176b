// Repeating QTimers for the play clock.
#include "platform/qt_timer_scheduler.h"

#include <QTimer>

namespace lumisk {

namespace {

// Wraps a QTimer that runs from construction until invalidate() stops it or the owner destroys the
// object.
class QtRepeatingTimer : public RepeatingTimer {
public:
    QtRepeatingTimer(double seconds, std::function<void()> tick) {
        timer_.setTimerType(Qt::PreciseTimer);
        // Whole milliseconds, the fraction cut off: 1/60 s becomes 16, and anything under 0.001 s
        // becomes 0, which fires on each pass of the event loop.
        timer_.setInterval(static_cast<int>(seconds * 1000));
        QObject::connect(&timer_, &QTimer::timeout, [tick = std::move(tick)] { tick(); });
        timer_.start();
    }
    void invalidate() override { timer_.stop(); }
    bool isValid() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<RepeatingTimer> QtTimerScheduler::scheduleRepeating(double seconds,
                                                                    std::function<void()> tick) {
    return std::make_unique<QtRepeatingTimer>(seconds, std::move(tick));
}

QtTimerScheduler& QtTimerScheduler::shared() {
    static QtTimerScheduler scheduler;
    return scheduler;
}

}  // namespace lumisk
