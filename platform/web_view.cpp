// Web pages on QTextBrowser and Qt Network.
#include "platform/web_view.h"

#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollBar>

#include "platform/open_url.h"

namespace lumisk {

namespace {

// Remote pages larger than this are not shown.
constexpr qint64 kMaxPageBytes = 8 << 20;

bool sameDocument(const QUrl& a, const QUrl& b) {
    return a.adjusted(QUrl::RemoveFragment) == b.adjusted(QUrl::RemoveFragment);
}

}  // namespace

WebView::WebView(QWidget* parent) : QTextBrowser(parent) {
    // With links not opened by QTextBrowser, a click only emits anchorClicked() and so goes
    // through followLink() instead of loading by itself.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    QObject::connect(this, &QTextBrowser::anchorClicked, this,
                     [this](const QUrl& link) { followLink(link); });
}

WebView::~WebView() {
    delegate_ = nullptr;
    if (reply_) {
        // abort() emits finished(), so the reply is disconnected first; otherwise finishRemote()
        // would run on a view being destroyed.
        QObject::disconnect(reply_, nullptr, this, nullptr);
        reply_->abort();
    }
}

void WebView::loadRequest(const QUrl& url) {
    startLoad(url, WebViewNavigationType::kOther);
}

void WebView::followLink(const QUrl& link) {
    const QUrl target = pageUrl_.isValid() ? pageUrl_.resolved(link) : link;
    // On page a.html the link "#rules" resolves to a.html#rules and only scrolls, without asking
    // the delegate; a link to a.html with no fragment goes through startLoad() again.
    if (!pageUrl_.isEmpty() && sameDocument(target, pageUrl_) && target.hasFragment()) {
        scrollToAnchor(target.fragment());
        return;
    }
    startLoad(target, WebViewNavigationType::kLinkClicked);
}

void WebView::startLoad(const QUrl& url, WebViewNavigationType type) {
    if (delegate_ && !delegate_->webViewShouldStartLoadWithRequest(*this, url, type)) {
        return;
    }
    if (url.isLocalFile()) {
        loadLocal(url);
    } else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        loadRemote(url);
    } else if (url.isValid() && !url.isEmpty()) {
        // Handed over without start or finish calls to the delegate; an empty or invalid address
        // is dropped silently.
        openURL(url.toString().toStdString());
    }
}

void WebView::loadLocal(const QUrl& url) {
    // abort() emits finished(), so finishRemote() runs for the old reply and the delegate hears of
    // its failure before the new start.
    if (reply_) {
        reply_->abort();
    }
    if (delegate_) {
        delegate_->webViewDidStartLoad(*this);
    }
    const QFileInfo file(url.toLocalFile());
    // A damaged bundle page may be of any size; it is refused as a remote one would be.
    if (!file.isFile() || !file.isReadable() || file.size() > kMaxPageBytes) {
        if (delegate_) {
            delegate_->webViewDidFailLoadWithError(*this, QStringLiteral("no such page"));
        }
        return;
    }
    // Set only once the file has passed the checks, so a refused file leaves the old page and its
    // address in place.
    pageUrl_ = url;
    setSource(url.adjusted(QUrl::RemoveFragment));
    if (url.hasFragment()) {
        scrollToAnchor(url.fragment());
    } else {
        verticalScrollBar()->setValue(0);
    }
    if (delegate_) {
        delegate_->webViewDidFinishLoad(*this);
    }
}

void WebView::loadRemote(const QUrl& url) {
    if (reply_) {
        reply_->abort();
    }
    // A manager given with setNetworkAccessManager() before the first remote load is used;
    // otherwise the view makes its own once and keeps it.
    if (!manager_) {
        ownManager_ = std::make_unique<QNetworkAccessManager>();
        manager_ = ownManager_.get();
    }
    QNetworkRequest request(url);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager_->get(request);
    reply_ = reply;
    QObject::connect(reply, &QNetworkReply::finished, this, [this, reply] { finishRemote(reply); });
    if (delegate_) {
        delegate_->webViewDidStartLoad(*this);
    }
}

void WebView::finishRemote(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != reply_) {
        return;  // replaced by a later load; its start was answered by that one's end
    }
    reply_ = nullptr;
    // Nothing reads the reply before this point, so bytesAvailable() covers the whole page.
    if (reply->error() != QNetworkReply::NoError || reply->bytesAvailable() > kMaxPageBytes) {
        if (delegate_) {
            delegate_->webViewDidFailLoadWithError(*this, reply->errorString());
        }
        return;
    }
    const QByteArray page = reply->readAll();
    // The address after redirects, so that followLink() resolves relative links against the page
    // that was really served.
    pageUrl_ = reply->url();
    document()->setBaseUrl(pageUrl_);
    setHtml(QString::fromUtf8(page));
    if (pageUrl_.hasFragment()) {
        scrollToAnchor(pageUrl_.fragment());
    }
    if (delegate_) {
        delegate_->webViewDidFinishLoad(*this);
    }
}

}  // namespace lumisk
