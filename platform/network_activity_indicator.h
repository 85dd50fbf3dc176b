// The network activity indicator: whether the program is waiting on the network now. The
// window shows it through the observer the shell installs.
#pragma once

#include <functional>

namespace lumisk {

void setNetworkActivityIndicatorVisible(bool visible);
bool networkActivityIndicatorVisible();
// Called with the new state at every change; empty to stop observing.
void setNetworkActivityIndicatorObserver(std::function<void(bool)> observer);

}  // namespace lumisk
