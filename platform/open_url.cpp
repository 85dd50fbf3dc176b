// Outside addresses through QDesktopServices.
#include "platform/open_url.h"

#include <QDesktopServices>
#include <QUrl>

namespace lumisk {

namespace {

// Routes an address to one process-wide handler if set, otherwise to the desktop through Qt.
std::function<bool(const std::string&)>& handler() {
    static std::function<bool(const std::string&)> h;
    return h;
}

}  // namespace

bool openURL(const std::string& url) {
    // An empty std::function tests false and would throw if called, so it selects the system path.
    if (handler()) {
        return handler()(url);
    }
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void setOpenURLHandler(std::function<bool(const std::string&)> h) {
    handler() = std::move(h);
}

}  // namespace lumisk
