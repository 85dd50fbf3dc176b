// The web page screen: one page (a local page of the bundle or a remote address) in a
// full-screen web view under the title bar. Local pages and the links between them always
// load; remote loads go ahead only when the network was reachable when the screen was
// made, and show the no-network notice otherwise; links to the application store are
// handed to the system's browser.
#pragma once

#include <QUrl>
#include <string>

#include "platform/navigation_controller.h"
#include "platform/web_view.h"
#include "storage/resource_utility.h"

namespace lumisk {

class WebViewController : public NavigableViewController, public WebViewDelegate {
    Q_OBJECT
public:
    // What the load decision makes of an address.
    enum class LoadDecision { kLoad, kRefuseNoNetwork, kHandToSystem };

    // Takes the reachability of the network now, once, from `resources`.
    WebViewController(QUrl url, std::string title, const ResourceUtility& resources);
    ~WebViewController() override;

    // The store link prefix: "http://" + `host` + "/WebObjects/". The host comes from the
    // bundle's "ShellSettings.plist" key "storeLinkHost" (kDefaultStoreLinkHost without).
    static std::string storeLinkPrefix();
    static std::string storeLinkHost();
    static constexpr const char* kDefaultStoreLinkHost = "apps.lumisk.invalid";
    // Whether `address` starts with the store link prefix, in any letter case.
    static bool isStoreLink(const std::string& address);
    // The decision for a load of `url` with the reachability `networkReachable`.
    static LoadDecision loadDecision(const QUrl& url, bool networkReachable);

    const QUrl& url() const { return url_; }
    const std::string& vtitle() const { return vtitle_; }
    bool networkReachable() const { return networkReachable_; }
    // The page view, once built.
    WebView* webView() const { return webView_; }

    void loadView() override;

    bool webViewShouldStartLoadWithRequest(WebView& webView, const QUrl& url,
                                           WebViewNavigationType type) override;
    void webViewDidStartLoad(WebView& webView) override;
    void webViewDidFinishLoad(WebView& webView) override;
    void webViewDidFailLoadWithError(WebView& webView, const QString& error) override;

private:
    WebView* webView_ = nullptr;  // the root view, owned by the base
    QUrl url_;
    std::string vtitle_;
    bool networkReachable_;
};

}  // namespace lumisk
