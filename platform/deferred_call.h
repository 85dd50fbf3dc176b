// Running a call on the next turn of the event loop, outside the event handler that asked
// for it, so the call may destroy the widget whose handler that was (a table row that
// opens a game screen replaces the whole window content).
#pragma once

#include <QObject>
#include <functional>

namespace lumisk {

// Calls `call` once the current event has been handled, unless `guard` is gone by then.
// The call is delivered to the application object, never to `guard`.
void callSoon(const QObject* guard, std::function<void()> call);

}  // namespace lumisk
