// Handing an outside address to the system (the desktop's browser, mail program...).
// Tests install a handler instead, so nothing leaves the machine.
#pragma once

#include <functional>
#include <string>

namespace lumisk {

// Opens `url` with the system; false when the system refused it.
bool openURL(const std::string& url);
// Replaces the system with `handler`; empty restores the system.
void setOpenURLHandler(std::function<bool(const std::string&)> handler);

}  // namespace lumisk
