// The icon badge counter.
#include "core/application_badge.h"

namespace lumisk {

namespace {
// Keeps one counter for the whole process and hands every number set, even an unchanged one, to a
// single replaceable observer. Installing an observer does not report the current number.
int badgeNumber = 0;
std::function<void(int)>& badgeObserver() {
    static std::function<void(int)> observer;
    return observer;
}
}  // namespace

int ApplicationBadge::number() {
    return badgeNumber;
}

void ApplicationBadge::setNumber(int number) {
    badgeNumber = number;
    if (badgeObserver()) {
        badgeObserver()(number);
    }
}

void ApplicationBadge::setObserver(std::function<void(int)> observer) {
    badgeObserver() = std::move(observer);
}

}  // namespace lumisk
