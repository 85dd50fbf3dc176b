// A web page view on QTextBrowser: local HTML files of the bundle (with their pictures and
// the links between them), and remote pages fetched with Qt Network and shown as far as
// QTextBrowser's HTML subset goes. Every load, the first one and every followed link,
// is first put to the delegate, which may refuse it. Addresses of other schemes (mail and
// the like) are handed to the system. Links inside the same page only scroll.
#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <memory>

namespace lumisk {

enum class WebViewNavigationType {
    kLinkClicked = 0,
    kFormSubmitted = 1,
    kBackForward = 2,
    kReload = 3,
    kFormResubmitted = 4,
    kOther = 5
};

class WebView;

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool webViewShouldStartLoadWithRequest(WebView&, const QUrl&, WebViewNavigationType) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void webViewDidFailLoadWithError(WebView&, const QString&) {}
};

class WebView : public QTextBrowser {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    // Not owned; must outlive the view or be reset to null first.
    void setDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }

    // Loads `url` (a navigation of type "other"), if the delegate agrees.
    void loadRequest(const QUrl& url);
    // The address of the page shown (empty before the first load).
    const QUrl& pageUrl() const { return pageUrl_; }
    // A remote page is on its way.
    bool isLoading() const { return reply_ != nullptr; }

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

    // Where remote pages come from; a view makes its own when none was given. Not owned.
    void setNetworkAccessManager(QNetworkAccessManager* manager) { manager_ = manager; }

    // Follows a link of the page shown as a tap on it would: `link` may be relative.
    void followLink(const QUrl& link);

private:
    void startLoad(const QUrl& url, WebViewNavigationType type);
    void loadLocal(const QUrl& url);
    void loadRemote(const QUrl& url);
    void finishRemote(QNetworkReply* reply);

    WebViewDelegate* delegate_ = nullptr;
    QUrl pageUrl_;
    bool scalesPageToFit_ = false;
    QNetworkAccessManager* manager_ = nullptr;
    std::unique_ptr<QNetworkAccessManager> ownManager_;
    QPointer<QNetworkReply> reply_;
};

}  // namespace lumisk
