// The network activity indicator's state.
#include "platform/network_activity_indicator.h"

namespace lumisk {

namespace {

// Keeps one process-wide flag and reports its changes, synchronously and without locking, to a
// single replaceable observer.
bool shown = false;

std::function<void(bool)>& observer() {
    static std::function<void(bool)> o;
    return o;
}

}  // namespace

void setNetworkActivityIndicatorVisible(bool visible) {
    const bool changed = shown != visible;
    // Stored before the observer runs, so an observer that reads the flag back gets the new value.
    shown = visible;
    if (changed && observer()) {
        observer()(visible);
    }
}

bool networkActivityIndicatorVisible() {
    return shown;
}

void setNetworkActivityIndicatorObserver(std::function<void(bool)> o) {
    observer() = std::move(o);
}

}  // namespace lumisk
