// Calls on the next turn of the event loop.
#include "platform/deferred_call.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace lumisk {

void callSoon(const QObject* guard, std::function<void()> call) {
    QPointer<const QObject> alive(guard);
    QTimer::singleShot(0, QCoreApplication::instance(), [alive, call = std::move(call)] {
        if (alive) {
            call();
        }
    });
}

}  // namespace lumisk
