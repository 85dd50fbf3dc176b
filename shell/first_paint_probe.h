// A start-up probe for measuring the game: with LUMISK_EXIT_AFTER_FIRST_PAINT set, the game
// reports on standard output, once the first window has been painted, how long the start
// took and the process's resident memory, then quits. The time is counted from
// LUMISK_LAUNCH_NS (the launcher's CLOCK_REALTIME in nanoseconds, so that loading the
// program and its libraries counts) or, without it, from the process's own start.
#pragma once

#include <QObject>

namespace lumisk {

class FirstPaintProbe : public QObject {
public:
    // Watches the application's paint events when the variable is set; otherwise nothing.
    static void installIfAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool reported_ = false;
};

}  // namespace lumisk
