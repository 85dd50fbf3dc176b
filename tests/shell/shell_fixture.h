// What the shell's tests share: a temporary bundle and documents directory with a small
// collection of known solutions listed first in the menu, dialogs kept in a queue, outside
// addresses recorded instead of opened, a network that the test switches on and off, a
// clock that ticks when told, and the application itself. Screenshots of each step are
// written when LUMISK_SHELL_SCREENSHOTS names a directory.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/open_url.h"
#include "platform/table_view.h"
#include "shell/lumisk_app_delegate.h"
#include "shell/menu_view_controller.h"
#include "shell/ui_w_tool_bar_view_controller.h"
#include "storage/property_list.h"
#include "storage/resource_utility.h"
#include "tests/core/manual_scheduler.h"
#include "tests/platform/temp_bundle.h"

namespace lumisk::test {

// A 5 x 5 light-and-block problem and the cells of one solution's lights.
inline constexpr const char* kQuestion = "9991959999992999999519999";
struct Cell {
    int x;
    int y;
};
inline const std::vector<Cell> kSolution{{2, 0}, {4, 1}, {1, 2}, {3, 2}, {0, 3}, {4, 4}};

inline Value::Dictionary problemEntry(const std::string& name, int level, int puzzleId = 14) {
    return Value::Dictionary{{"puzzleid", Value(puzzleId)},
                             {"name", Value(name)},
                             {"width", Value(5)},
                             {"height", Value(5)},
                             {"level", Value(level)},
                             {"jaAuthor", Value("テスト作者")},
                             {"enAuthor", Value("Test author")},
                             {"standardTime", Value("3")},
                             {"question", Value(kQuestion)}};
}

// The menu file as the bundle holds it.
inline Value::Array shippedMenu(const TempBundle& bundle) {
    const auto menu = readPropertyList(bundle.bundle() / "collections.plist");
    return menu && menu->array() ? *menu->array() : Value::Array{};
}

// The text of a menu entry's `key`; empty when it has none.
inline std::string entryText(const Value& entry, const std::string& key) {
    const Value* value = entry.find(key);
    return value && value->string() ? *value->string() : std::string();
}

// The first collection of a genre in the shipped menu: the first "pl" entry whose key starts
// with "<genre>-". Its key and English title; nothing when the menu lists none.
struct MenuCollection {
    std::string key;
    std::string title;
};
inline std::optional<MenuCollection> firstCollectionOf(const TempBundle& bundle,
                                                       const std::string& genre) {
    for (const Value& entry : shippedMenu(bundle)) {
        if (entryText(entry, "type") == "pl" && entryText(entry, "key").starts_with(genre + "-")) {
            return MenuCollection{entryText(entry, "key"), entryText(entry, "en")};
        }
    }
    return std::nullopt;
}

class ShellFixture {
public:
    static constexpr const char* kCollection = "e2e";

    ShellFixture() : delegate_(bundle_.store()) {
        bundle_.addCollection(kCollection,
                              {Value(problemEntry("1", 1)), Value(problemEntry("2", 2)),
                               Value(problemEntry("3", 3))});
        // The test collection goes first in the shipped menu.
        Value::Array menu = *readPropertyList(bundle_.bundle() / "collections.plist")->array();
        menu.insert(menu.begin(), Value(Value::Dictionary{{"type", Value("pl")},
                                                          {"key", Value(kCollection)},
                                                          {"en", Value("Test lights")},
                                                          {"ja", Value("テストの明かり")}}));
        writeMenu(menu);
        setDialogPresenter(&dialogs_);
        setOpenURLHandler([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
        setNetwork(false);
        delegate_.setGameTimerScheduler(&clock_);
    }
    ~ShellFixture() {
        setDialogPresenter(nullptr);
        setOpenURLHandler(nullptr);
    }
    ShellFixture(const ShellFixture&) = delete;
    ShellFixture& operator=(const ShellFixture&) = delete;

    TempBundle& bundle() { return bundle_; }
    // The application's save store, over the bundle's directories.
    ProblemInfoLoader& store() { return bundle_.store(); }
    LumiskAppDelegate& delegate() { return delegate_; }
    QueuedDialogPresenter& dialogs() { return dialogs_; }
    ManualScheduler& clock() { return clock_; }
    const std::vector<std::string>& openedAddresses() const { return opened_; }

    void writeMenu(const Value::Array& menu) const {
        writePropertyList(bundle_.bundle() / "collections.plist", Value(menu));
    }

    // Switches the machine's default route on or off, as the reachability test reads it.
    void setNetwork(bool reachable) {
        routes_ = std::make_unique<QTemporaryDir>();
        const QString route = routes_->filePath("route");
        QFile file(route);
        file.open(QIODevice::WriteOnly);
        file.write(
            "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n");
        if (reachable) {
            file.write("eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
        }
        file.close();
        store().resources().setRouteTablePaths(route.toStdString(),
                                               routes_->filePath("none").toStdString());
    }

    // Launches the game and makes its window the active one, so key events reach it; false
    // when the window never became active.
    bool launchActive() {
        delegate_.applicationDidFinishLaunching();
        QWidget* window = delegate_.window();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            return false;
        }
        settle();
        return true;
    }

    // Lets posted calls (row taps, the opening hand-over, pops) run.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    // Taps row `row` of `table` with the mouse, in the middle of the row, scrolling it into
    // view first.
    static void tapRow(TableView& table, int row, int section = 0) {
        table.scrollToRowAtIndexPath({section, row}, TableViewScrollPosition::kNone, false);
        const QRectF r = table.rectForRowAtIndexPath({section, row});
        const QPoint point(static_cast<int>(r.center().x()),
                           static_cast<int>(r.center().y()) - table.contentOffset());
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, point);
        settle();
    }

    // The screens now shown: the navigation stack, and the top menu or a collection list on
    // top of it; null when another is shown.
    NavigationController* navigation() const {
        return qobject_cast<NavigationController*>(delegate_.currentViewController());
    }
    MenuViewController* topMenu() const {
        NavigationController* stack = navigation();
        return stack ? qobject_cast<MenuViewController*>(stack->topViewController()) : nullptr;
    }
    UIWToolBarViewController* collectionList() const {
        NavigationController* stack = navigation();
        return stack ? qobject_cast<UIWToolBarViewController*>(stack->topViewController())
                     : nullptr;
    }

    // The menu row whose label is `label`; -1 when there is none.
    static int menuRow(const MenuViewController& menu, const std::string& label) {
        for (std::size_t i = 0; i < menu.menus().size(); ++i) {
            if (itemString(menu.menus()[i], "label") == label) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Saves the window as NAME.png when screenshots are wanted.
    void screenshot(const QString& name) const {
        const QByteArray directory = qgetenv("LUMISK_SHELL_SCREENSHOTS");
        if (directory.isEmpty() || !delegate_.window()) {
            return;
        }
        QDir().mkpath(QString::fromLocal8Bit(directory));
        delegate_.window()->grab().save(
            QDir(QString::fromLocal8Bit(directory)).filePath(name + ".png"));
    }

private:
    TempBundle bundle_;
    QueuedDialogPresenter dialogs_;
    ManualScheduler clock_;
    std::vector<std::string> opened_;
    std::unique_ptr<QTemporaryDir> routes_;
    // Last: destroyed first, while the rest still stands.
    LumiskAppDelegate delegate_;
};

}  // namespace lumisk::test
