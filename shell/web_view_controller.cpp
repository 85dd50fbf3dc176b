// The web page screen.
#include "shell/web_view_controller.h"

#include "platform/asset_bundle.h"
#include "platform/dialogs.h"
#include "platform/network_activity_indicator.h"
#include "platform/open_url.h"
#include "platform/view_frame.h"
#include "shell/shell_strings.h"
#include "storage/property_list.h"
#include "storage/resource_utility.h"

namespace lumisk {

WebViewController::WebViewController(QUrl url, std::string title, const ResourceUtility& resources)
    : url_(std::move(url)),
      vtitle_(std::move(title)),
      networkReachable_(resources.networkReachable()) {}

// The base class owns the web view and destroys it after this body has run, so the delegate is
// cleared first to keep late callbacks from reaching a destroyed screen. With no more callbacks, a
// load still under way could not turn the indicator off, so that is done here.
WebViewController::~WebViewController() {
    if (webView_) {
        webView_->setDelegate(nullptr);
    }
    setNetworkActivityIndicatorVisible(false);
}

// Falls back to the default host when the file is missing or unreadable, or when the key is
// absent, not a string or empty.
std::string WebViewController::storeLinkHost() {
    if (const auto path = assetPath("ShellSettings", "plist")) {
        if (const auto settings = readPropertyList(*path, ResourceUtility::kSmallBundleFile)) {
            if (const Value* host = settings->find("storeLinkHost");
                host && host->string() && !host->string()->empty()) {
                return *host->string();
            }
        }
    }
    return kDefaultStoreLinkHost;
}

std::string WebViewController::storeLinkPrefix() {
    return "http://" + storeLinkHost() + "/WebObjects/";
}

bool WebViewController::isStoreLink(const std::string& address) {
    const std::string prefix = storeLinkPrefix();
    if (address.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(address[i]) != lower(prefix[i])) {
            return false;
        }
    }
    return true;
}

// The order of the tests matters: local files load without a network, and a store link met without
// a network is refused with the notice instead of being handed on.
WebViewController::LoadDecision WebViewController::loadDecision(const QUrl& url,
                                                                bool networkReachable) {
    if (url.isLocalFile()) {
        return LoadDecision::kLoad;
    }
    if (!networkReachable) {
        return LoadDecision::kRefuseNoNetwork;
    }
    if (isStoreLink(url.toString(QUrl::FullyEncoded).toStdString())) {
        return LoadDecision::kHandToSystem;
    }
    return LoadDecision::kLoad;
}

void WebViewController::loadView() {
    auto view = std::make_unique<WebView>();
    // The raw pointer is kept because ownership moves to the base class in setView() below.
    webView_ = view.get();
    setViewFrame(*view, applicationFrame());
    setViewBackgroundColor(*view, Color{1, 1, 1, 1});
    view->setScalesPageToFit(true);
    // Set before the load is requested, so that this screen is already the delegate when the first
    // page starts.
    view->setDelegate(this);
    setView(std::move(view));
    setTitle(vtitle_);
    webView_->loadRequest(url_);
}

bool WebViewController::webViewShouldStartLoadWithRequest(WebView& webView, const QUrl& url,
                                                          WebViewNavigationType) {
    // The reachability is the value stored at construction, so a network that comes or goes later
    // does not change the answer on this screen.
    switch (loadDecision(url, networkReachable_)) {
        case LoadDecision::kLoad:
            return true;
        case LoadDecision::kRefuseNoNetwork:
            AlertView::show(
                std::make_unique<AlertView>(
                    localizedText("NoNetworkTitle"), localizedText("NoNetworkMessage"), nullptr,
                    std::vector<std::string>{localizedText("NoNetworkReturn")}, 0),
                &webView);
            return false;
        case LoadDecision::kHandToSystem:
            // The system's browser shows the store; this page stays as it is.
            openURL(url.toString(QUrl::FullyEncoded).toStdString());
            return false;
    }
    // Each decision returns above; this refuses the load for a value outside the enumeration.
    return false;
}

// The indicator is switched on here and off on either outcome, finish or failure.
void WebViewController::webViewDidStartLoad(WebView&) {
    setNetworkActivityIndicatorVisible(true);
}

void WebViewController::webViewDidFinishLoad(WebView&) {
    setNetworkActivityIndicatorVisible(false);
}

void WebViewController::webViewDidFailLoadWithError(WebView&, const QString&) {
    setNetworkActivityIndicatorVisible(false);
}

}  // namespace lumisk
