// The shell's share of the layer over Qt: the navigation stack (what its screens hear and
// when a popped screen goes), tables (taps against drags, selection, rows kept and pooled
// on scrolling), switches, and the web page view fetching remote pages through Qt Network
// from a server on this machine.
#include <QHostAddress>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWheelEvent>

#include "platform/navigation_controller.h"
#include "platform/network_activity_indicator.h"
#include "platform/switch_control.h"
#include "platform/table_view.h"
#include "platform/view_frame.h"
#include "platform/web_view.h"
#include "tests/platform/qt_test_main.h"

namespace lumisk {

namespace {

// A screen that writes what it hears into a shared log.
class LoggingScreen : public NavigableViewController {
public:
    // Keeps references to the log and the flag, so both must be declared before the stack that
    // owns the screen. The title is set from the name, which is what the bar ("list") and the back
    // button ("menu") are later compared with.
    LoggingScreen(std::string name, std::vector<std::string>& log, bool& destroyed)
        : name_(std::move(name)), log_(log), destroyed_(destroyed) {
        setTitle(name_);
    }
    // The flag turns true in the destructor alone, so a test can tell a screen that was popped
    // from one that is really gone.
    ~LoggingScreen() override { destroyed_ = true; }
    void viewWillAppear(bool) override { log_.push_back(name_ + " willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + " didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + " willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + " didDisappear"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool& destroyed_;
};

// A table of `rows` rows of 44 points that names each row "r<n>".
class NumberedTable : public TableViewDataSource, public TableViewDelegate {
public:
    explicit NumberedTable(int rows) : rows_(rows) {}
    int tableViewNumberOfRowsInSection(TableView&, int) override { return rows_; }
    // A pooled cell still carries the text of the row it showed before, so the text is set after
    // both paths, not just for a new cell. Asking the pool first is what keeps createdCellCount()
    // low in the scrolling test.
    std::unique_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table,
                                                                  const IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = std::make_unique<TableViewCell>(TableViewCell::Style::kDefault, "row");
        }
        cell->textLabel()->setText(QStringLiteral("r%1").arg(path.row));
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& path) override {
        selected.push_back(path.row);
    }
    // Grows by one entry for each selection reported, so an unchanged size shows that a drag
    // selected nothing.
    std::vector<int> selected;

private:
    int rows_;
};

// Answers every request with one fixed page, as an HTTP/1.0 server would.
class PageServer : public QTcpServer {
public:
    // listen() gets no port and the system picks a free one, which address() reads back through
    // serverPort(). The base class must be listening before address() is of any use.
    explicit PageServer(QByteArray page) : page_(std::move(page)) {
        QObject::connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Keeps just the request line: "GET /next.html HTTP/1.1\r\n..." is cut at the
                    // first '\n', and trimmed() drops the '\r' that remains.
                    requests.push_back(socket->readAll().split('\n').front().trimmed());
                    socket->write(
                        "HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                        "Content-Length: " +
                        QByteArray::number(page_.size()) + "\r\n\r\n" + page_);
                    // Closes only after the bytes written above have gone out, since
                    // disconnectFromHost() waits for pending data. The socket is then deleted
                    // through its disconnected signal.
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QString address(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(path);
    }
    std::vector<QByteArray> requests;

private:
    QByteArray page_;
};

// Notes each address it is asked about with " link" or " other" behind it, and answers with
// `allow`, so a test can refuse loads by clearing that flag. The counters tell which of the later
// notices came.
class RecordingWebDelegate : public WebViewDelegate {
public:
    bool webViewShouldStartLoadWithRequest(WebView&, const QUrl& url,
                                           WebViewNavigationType type) override {
        asked.push_back(url.toString() +
                        (type == WebViewNavigationType::kLinkClicked ? " link" : " other"));
        return allow;
    }
    void webViewDidStartLoad(WebView&) override { ++started; }
    void webViewDidFinishLoad(WebView&) override { ++finished; }
    void webViewDidFailLoadWithError(WebView&, const QString&) override { ++failed; }
    std::vector<QString> asked;
    bool allow = true;
    int started = 0;
    int finished = 0;
    int failed = 0;
};

// Runs three passes because handling one event can post another, which a single pass may leave in
// the queue.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

}  // namespace

// Each slot is a test with its own objects on the stack. Delegates, data sources and logs are
// declared before the views that call them, so they are destroyed after those views.
class ShellPlatformTest : public QObject {
    Q_OBJECT

private slots:
    void pushesAndPopsTellTheScreensInOrderAndThePoppedOneGoesLater() {
        std::vector<std::string> log;
        bool rootGone = false, pushedGone = false;
        NavigationController stack(std::make_unique<LoggingScreen>("menu", log, rootGone));
        stack.setScreenMetrics(metricsForWindow(320, 480, InterfaceOrientation::kPortrait));
        QWidget* root = stack.view();
        // Qt reports a child as visible only while its ancestors are shown, so the checks on the
        // back button need the root widget on screen.
        root->show();
        // The stack hands its own appearance calls on to its top screen, which gives the first two
        // log entries, "menu willAppear" and "menu didAppear".
        stack.viewWillAppear(false);
        stack.viewDidAppear(false);
        stack.pushViewController(std::make_unique<LoggingScreen>("list", log, pushedGone), true);
        QCOMPARE(stack.depth(), std::size_t(2));
        QCOMPARE(stack.navigationBar()->title(), QString("list"));
        QVERIFY(stack.navigationBar()->backButton()->isVisible());
        QCOMPARE(stack.navigationBar()->backButton()->text(), QString("menu"));
        // The bar takes 44 of the 480 points in height, which leaves 436 for the screen. After the
        // resize below the same sum is 400 - 44 = 356.
        QCOMPARE(viewFrame(*stack.topViewController()->view()), (Rect{0, 0, 320, 436}));

        QTest::mouseClick(stack.navigationBar()->backButton(), Qt::LeftButton);
        QCOMPARE(stack.depth(), std::size_t(1));
        QVERIFY(!pushedGone);  // still inside its own event: it goes on the next turn
        settle();
        QVERIFY(pushedGone);
        QVERIFY(!stack.navigationBar()->backButton()->isVisible());
        QVERIFY(!stack.popViewControllerAnimated(false));  // the root stays
        // Both moves follow one order: the leaving screen's willDisappear, the coming screen's
        // willAppear and didAppear, then the leaving screen's didDisappear. The refused pop of the
        // root adds no entry.
        QCOMPARE(log,
                 (std::vector<std::string>{
                     "menu willAppear", "menu didAppear", "menu willDisappear", "list willAppear",
                     "list didAppear", "menu didDisappear", "list willDisappear", "menu willAppear",
                     "menu didAppear", "list didDisappear"}));

        // A window of another size lays the bar and the top screen out again.
        setViewFrame(*root, {0, 0, 300, 400});
        QCoreApplication::sendPostedEvents();
        QTRY_COMPARE(viewFrame(*stack.topViewController()->view()), (Rect{0, 0, 300, 356}));
        QCOMPARE(viewFrame(*stack.navigationBar()), (Rect{0, 0, 300, 44}));
    }

    void aTapSelectsARowAndADragScrollsInstead() {
        NumberedTable rows(50);
        TableView table;
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.resize(320, 440);
        table.show();
        table.reloadData();
        // A viewport 440 high over rows of 44 shows exactly 10 cells, and no spare one is counted
        // as visible.
        QCOMPARE(table.visibleCells().size(), std::size_t(10));
        QCOMPARE(table.contentHeight(), 50.0f * 44);

        // y is 3 * 44 + 20 = 152, inside row 3, which covers 132 up to 176.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(100, 3 * 44 + 20));
        QVERIFY(rows.selected.empty());  // told on the next turn
        settle();
        QCOMPARE(rows.selected, std::vector<int>{3});
        QCOMPARE(table.indexPathForSelectedRow(), std::optional<IndexPath>(IndexPath{0, 3}));
        QVERIFY(table.cellForRowAtIndexPath({0, 3})->isSelected());
        table.clearSelection();
        QVERIFY(!table.cellForRowAtIndexPath({0, 3})->isSelected());

        // A drag up by 200 points scrolls the content and selects nothing.
        QTest::mousePress(table.viewport(), Qt::LeftButton, {}, QPoint(100, 400));
        for (int y = 380; y >= 200; y -= 20) {
            // The move is built by hand so that it carries the left button as held. Ten of them,
            // from y 380 down to 200, follow the press at 400 and make up the 200 points expected
            // as offset.
            QMouseEvent move(QEvent::MouseMove, QPointF(100, y),
                             table.viewport()->mapToGlobal(QPointF(100, y)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(table.viewport(), &move);
        }
        QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, QPoint(100, 200));
        settle();
        QCOMPARE(table.contentOffset(), 200);
        QCOMPARE(rows.selected.size(), std::size_t(1));
        QVERIFY(table.scrollIndicatorVisible());
        // The point is in content coordinates, not viewport ones: 210 lies in row 4, which covers
        // 176 up to 220.
        QCOMPARE(table.indexPathForRowAtPoint(QPointF(5, 200 + 10)),
                 std::optional<IndexPath>(IndexPath{0, 4}));

        // The mouse wheel scrolls as well.
        QWheelEvent wheel(QPointF(100, 100), table.viewport()->mapToGlobal(QPointF(100, 100)),
                          QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // An angle of -120 is one wheel notch towards the user. The test asks only that the offset
        // grows, not by how much.
        QCoreApplication::sendEvent(table.viewport(), &wheel);
        QVERIFY(table.contentOffset() > 200);

        // Scrolling to the end keeps only the rows in view and reuses the others.
        const int made = table.createdCellCount();
        table.scrollToRowAtIndexPath({0, 49}, TableViewScrollPosition::kBottom, false);
        // The largest offset is the content height less the viewport, 2200 - 440 = 1760.
        QCOMPARE(table.contentOffset(), 50 * 44 - 440);
        QCOMPARE(table.cellForRowAtIndexPath({0, 49})->textLabel()->text(), QString("r49"));
        QVERIFY(!table.cellForRowAtIndexPath({0, 0}));
        // A jump across the whole list may make one more cell at most; the others have to come
        // from the pool.
        QVERIFY(table.createdCellCount() <= made + 1);
        // A target past the end is clamped.
        table.scrollToRowAtIndexPath({0, 48}, TableViewScrollPosition::kTop, false);
        // Row 48 starts at 48 * 44 = 2112, beyond the largest offset of 1760, so it cannot reach
        // the top.
        QCOMPARE(table.contentOffset(), 50 * 44 - 440);
        // Valid rows are 0 to 49. Row 50 has no rectangle, and a point at 2201 is past the
        // content's end at 2200.
        QVERIFY(!table.rectForRowAtIndexPath({0, 50}).isValid());
        QVERIFY(!table.indexPathForRowAtPoint(QPointF(5, 50 * 44 + 1)));
    }

    void aSwitchTurnsWithATap() {
        Switch control;
        control.show();
        QCOMPARE(control.size(), QSize(79, 27));
        QVERIFY(!control.isOn());
        QTest::mouseClick(&control, Qt::LeftButton);
        QVERIFY(control.isOn());
        control.setOn(false);
        QVERIFY(!control.isOn());
    }

    void remotePagesComeThroughQtNetworkAndTheirLinksResolveAgainstThem() {
        PageServer server(
            "<html><body><h1>Remote page</h1><a href=\"next.html\">next</a>"
            "</body></html>");
        QVERIFY(server.isListening());
        // Straight to the server on this machine, whatever proxy the environment names.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        RecordingWebDelegate delegate;
        WebView view;
        view.setDelegate(&delegate);
        view.loadRequest(QUrl(server.address("first.html")));
        // The start is reported inside loadRequest() itself, while the finish needs the event
        // loop, hence the waiting comparison after it.
        QVERIFY(view.isLoading());
        QCOMPARE(delegate.started, 1);
        QTRY_COMPARE(delegate.finished, 1);
        QVERIFY(!view.isLoading());
        QVERIFY(view.toPlainText().contains("Remote page"));
        QCOMPARE(view.pageUrl().toString(), server.address("first.html"));

        // The link is relative, so it is resolved against first.html to next.html in the same
        // directory before the delegate is asked.
        view.followLink(QUrl("next.html"));
        QTRY_COMPARE(delegate.finished, 2);
        QCOMPARE(delegate.asked, (std::vector<QString>{server.address("first.html") + " other",
                                                       server.address("next.html") + " link"}));
        QCOMPARE(server.requests.back(), QByteArray("GET /next.html HTTP/1.1"));

        // A refused load leaves the page as it is.
        delegate.allow = false;
        view.followLink(QUrl("third.html"));
        // Gives a load that was started in spite of the refusal time to show itself in the
        // counters.
        settle();
        QCOMPARE(view.pageUrl().toString(), server.address("next.html"));
        QCOMPARE(delegate.started, 2);
        QCOMPARE(delegate.failed, 0);

        // A server that is not there is a failed load and nothing else.
        delegate.allow = true;
        // The port and the shown address are taken before close(), because serverPort() gives 0
        // once the server no longer listens.
        const quint16 port = server.serverPort();
        const QString shown = server.address("next.html");
        server.close();
        view.loadRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/gone.html").arg(port)));
        QTRY_COMPARE(delegate.failed, 1);
        QCOMPARE(view.pageUrl().toString(), shown);
    }

    void aLocalPageThatIsMissingFailsAndALinkInsideAPageOnlyScrolls() {
        QTemporaryDir folder;
        QFile page(folder.filePath("page.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write(
            "<html><body><a href=\"#end\">down</a><p>text</p><a name=\"end\">end</a>"
            "</body></html>");
        page.close();
        RecordingWebDelegate delegate;
        WebView view;
        view.setDelegate(&delegate);
        view.loadRequest(QUrl::fromLocalFile(folder.filePath("missing.html")));
        // Compared without waiting: for local files both the failure here and the finish below are
        // reported before loadRequest() returns.
        QCOMPARE(delegate.failed, 1);
        QVERIFY(view.pageUrl().isEmpty());
        view.loadRequest(QUrl::fromLocalFile(page.fileName()));
        QCOMPARE(delegate.finished, 1);
        view.followLink(QUrl("#end"));
        // The two entries come from the two loadRequest() calls. Following "#end" asks the
        // delegate nothing and leaves the page address without a fragment.
        QCOMPARE(delegate.asked.size(), std::size_t(2));  // no new load was asked for
        QCOMPARE(view.pageUrl(), QUrl::fromLocalFile(page.fileName()));
    }
};

}  // namespace lumisk

// The .moc file is included after this because the Q_OBJECT class is declared in a .cpp file, and
// its generated code needs the full class definition.
LUMISK_QTEST_MAIN(lumisk::ShellPlatformTest)
#include "shell_platform_test.moc"
