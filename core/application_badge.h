// The application icon badge: the number of problems not yet solved. The core keeps it
// as a plain counter; the window shows it through the observer the shell installs.
#pragma once

#include <functional>

namespace lumisk {

class ApplicationBadge {
public:
    static int number();
    static void setNumber(int number);
    // Called with the new number after every change; empty to stop observing.
    static void setObserver(std::function<void(int)> observer);
};

}  // namespace lumisk
