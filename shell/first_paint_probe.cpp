// The start-up probe: a paint-event watch, the clock and /proc/self/status.
#include "shell/first_paint_probe.h"

#include <unistd.h>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace lumisk {

namespace {

double nowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// When the process started, CLOCK_REALTIME nanoseconds; from /proc, 0 when unreadable.
double processStartNs() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    // Field 22, the start time in clock ticks after boot; fields counted after the name.
    std::size_t at = close + 2;
    for (int field = 3; field < 22 && at != std::string::npos; ++field) {
        at = text.find(' ', at);
        at = at == std::string::npos ? at : at + 1;
    }
    if (at == std::string::npos) {
        return 0;
    }
    const double ticks = std::strtod(text.c_str() + at, nullptr);
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double sinceBoot =
        static_cast<double>(boot.tv_sec) * 1e9 + static_cast<double>(boot.tv_nsec);
    return nowNs() - sinceBoot + ticks / static_cast<double>(sysconf(_SC_CLK_TCK)) * 1e9;
}

// A "Vm...:" line of /proc/self/status in kB; -1 when missing.
long statusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

}  // namespace

void FirstPaintProbe::installIfAsked() {
    if (qEnvironmentVariableIsEmpty("LUMISK_EXIT_AFTER_FIRST_PAINT")) {
        return;
    }
    // Owned by the application object.
    auto* probe = new FirstPaintProbe;
    probe->setParent(qApp);
    qApp->installEventFilter(probe);
}

bool FirstPaintProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !reported_) {
        reported_ = true;
        // After the paint in progress has been composed and flushed to the window.
        QTimer::singleShot(0, qApp, [] {
            const QByteArray launch = qgetenv("LUMISK_LAUNCH_NS");
            const double start = launch.isEmpty() ? processStartNs() : launch.toDouble();
            std::printf("first paint %.1f ms, VmHWM %ld kB, VmRSS %ld kB\n",
                        (nowNs() - start) / 1e6, statusKb("VmHWM"), statusKb("VmRSS"));
            std::fflush(stdout);
            QApplication::exit(0);
        });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lumisk
