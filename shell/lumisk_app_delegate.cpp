// The application and its screen switches.
#include "shell/lumisk_app_delegate.h"

#include "genres/screen_registry.h"
#include "platform/bundle_image.h"
#include "platform/save_failure_alert.h"
#include "shell/menu_view_controller.h"
#include "shell/no_game_screen_view_controller.h"
#include "shell/setting_table_view_controller.h"
#include "shell/shell_strings.h"
#include "shell/ui_w_tool_bar_view_controller.h"
#include "shell/web_view_controller.h"
#include "storage/problem_info_loader.h"
#include "storage/resource_utility.h"

namespace lumisk {

namespace {

// Keeps one window and swaps the screen inside it. Switches end in showScreen(), which installs
// the new screen and then tells the menu bar which game, if any, is current. The list, settings
// and web switches first get a navigation stack from changeNaviView() and push onto it, while both
// game switches go through changeBoardView(), which puts up a notice and returns null when nothing
// can be played. mode_ records the last kind of switch and helps decide whether a stack already on
// screen is reused.
constexpr const char* kApplicationName = "Lumisk";

// A missing key counts as off. The settings are read again at each call, so a change takes effect
// with the next game.
bool rotateBoardSetting(const ResourceUtility& resources) {
    const Value::Dictionary defaults = resources.standardUserDefaults();
    const auto it = defaults.find("rotate_board");
    return it != defaults.end() && it->second.boolean();
}

}  // namespace

LumiskAppDelegate::LumiskAppDelegate(ProblemInfoLoader& store) : store_(store) {}

LumiskAppDelegate::~LumiskAppDelegate() {
    if (window_) {
        // Screens are given this object as their navigator, so the current one is destroyed here,
        // while the delegate's members still exist; left to the members' own destruction it would
        // outlive the help window.
        window_->setCurrentController(nullptr);
    }
}

void LumiskAppDelegate::setWindow(std::unique_ptr<ScreenWindow> window) {
    window_ = std::move(window);
    // The old window owned the old menu bar, so this pointer must not outlast it; it stays null
    // when `window` is null.
    menuBar_ = nullptr;
    if (window_) {
        auto bar = std::make_unique<WindowMenuBar>();
        menuBar_ = bar.get();
        QObject::connect(bar.get(), &WindowMenuBar::generalHelpRequested, this,
                         [this] { showHelpPage("help", ""); });
        window_->setTopBar(std::move(bar));
        menuBar_->showScreen(gameScreen());
    }
}

void LumiskAppDelegate::makeWindow() {
    setWindow(std::make_unique<ScreenWindow>());
    // The bar is already in place, so its height can be added: with a bar 30 high the window
    // becomes 320 by 510 and the screen keeps its 480.
    window_->resize(kWindowWidth, kWindowHeight + window_->topBarHeight());
}

void LumiskAppDelegate::showHelpPage(const std::string& page, const std::string& title) {
    const std::string directory = "documents/" + ResourceUtility::currentLang();
    const auto path = store_.resources().pathForResource(page, "html", directory);
    if (!path) {
        return;
    }
    if (!helpWindow_) {
        helpWindow_ = std::make_unique<WebView>();
        helpWindow_->resize(kWindowWidth + 80, kWindowHeight);
    }
    helpWindow_->setWindowTitle(
        QString::fromStdString(title.empty() ? localizedText("MenuGeneralHelp") : title));
    helpWindow_->loadRequest(QUrl::fromLocalFile(QString::fromStdString(path->string())));
    helpWindow_->show();
    helpWindow_->raise();
}

ViewController* LumiskAppDelegate::currentViewController() const {
    return window_ ? window_->currentController() : nullptr;
}

UIBoardViewController* LumiskAppDelegate::gameScreen() const {
    return qobject_cast<UIBoardViewController*>(currentViewController());
}

void LumiskAppDelegate::applicationDidFinishLaunching() {
    if (!window_) {
        makeWindow();
        // Narrower than this the rows of the lists no longer fit; the game screen fits any
        // shape from here on, the phone turned either way included.
        window_->setMinimumScreenSize(QSize(kMinimumScreenSide, kMinimumScreenSide));
        const auto icon = imageNamed("icon.png");
        if (!icon->isNull()) {
            window_->setWindowIcon(QIcon(QPixmap::fromImage(icon->imageForScale(2))));
        }
    }
    // The window is titled with the program's name alone; the badge's count is written,
    // with its meaning, in the menu's title bar.
    if (window_) {
        window_->setWindowTitle(QString(kApplicationName));
    }
    // The outcome is kept until the window is shown, so that a failure notice has a visible window
    // to belong to.
    const WriteResult defaults = store_.resources().updateSettingsBundleResources();
    changeOpeningView();
    window_->show();
    window_->raise();
    window_->activateWindow();
    showSaveFailure(defaults, window_.get());
}

void LumiskAppDelegate::applicationWillTerminate() {
    // Must run while the game is still installed: once the window's controller is cleared,
    // gameScreen() is null and nothing is saved.
    if (UIBoardViewController* game = gameScreen()) {
        game->suspendedBoard();
    }
}

// The window shows one screen at a time: installing the next one takes the current one's
// view out of the window and destroys that screen.
void LumiskAppDelegate::showScreen(std::unique_ptr<ViewController> screen) {
    if (!window_) {
        makeWindow();
    }
    window_->setCurrentController(std::move(screen));
    if (menuBar_) {
        menuBar_->showScreen(gameScreen());
    }
}

OpeningViewController* LumiskAppDelegate::changeOpeningView() {
    statusBarHidden_ = true;
    mode_ = kModeOpening;
    auto opening = std::make_unique<OpeningViewController>(this);
    OpeningViewController* shown = opening.get();
    showScreen(std::move(opening));
    return shown;
}

NavigationController* LumiskAppDelegate::changeNaviView() {
    // A reused stack is not popped: a collection chosen in the menu is pushed onto the same stack,
    // while a switch from a game starts a new menu. mode_ starts as kModeNavigation, so before the
    // first screen this test passes, and the cast of a null controller leads on to a new stack.
    if (mode_ != kModeBoard && mode_ != kModeOpening) {
        if (auto* current = qobject_cast<NavigationController*>(currentViewController())) {
            return current;
        }
    }
    statusBarHidden_ = false;
    ++statusBarPortraitRequests_;
    auto menu = std::make_unique<MenuViewController>(this, store_);
    menu->setTitle(localizedText("TopMenu"));
    auto navigation = std::make_unique<NavigationController>(std::move(menu));
    NavigationController* shown = navigation.get();
    showScreen(std::move(navigation));
    mode_ = kModeNavigation;
    return shown;
}

void LumiskAppDelegate::changeViewProblemCollection(const std::string& collection,
                                                    const std::optional<std::string>& title,
                                                    bool animated) {
    NavigationController* navigation = changeNaviView();
    auto list = std::make_unique<UIWToolBarViewController>(this, store_);
    // Only an absent title is looked up; an empty one given by the caller is used as it is. A
    // collection without a known name gets an empty title.
    list->setTitle(title ? *title : store_.findCollectionName(collection).value_or(""));
    list->setCollection(collection);
    navigation->pushViewController(std::move(list), animated);
}

void LumiskAppDelegate::changeViewSetting() {
    NavigationController* navigation = changeNaviView();
    auto settings = std::make_unique<SettingTableViewController>(store_.resources());
    settings->setTitle(localizedText("Preference"));
    navigation->pushViewController(std::move(settings), true);
}

void LumiskAppDelegate::changeWebView(const QUrl& url, const std::string& title) {
    NavigationController* navigation = changeNaviView();
    navigation->pushViewController(
        std::make_unique<WebViewController>(url, title, store_.resources()), true);
}

UIBoardViewController* LumiskAppDelegate::changeBoardView(const std::shared_ptr<Problem>& problem) {
    statusBarHidden_ = false;
    if (!rotateBoardSetting(store_.resources())) {
        ++statusBarPortraitRequests_;
    }
    mode_ = kModeBoard;
    const bool loadable = problem && BoardData::canLoad(*problem);
    std::unique_ptr<UIBoardViewController> screen =
        loadable ? makeScreenFor(problem->puzzle()) : nullptr;
    if (!screen) {
        // No problem at all gives NoResumeMessage, a loadable board whose puzzle has no screen
        // gives NoGameScreenMessage, and a board canLoad() refuses gives NoBoardMessage.
        showScreen(std::make_unique<NoGameScreenViewController>(this, !problem ? "NoResumeMessage"
                                                                      : loadable
                                                                          ? "NoGameScreenMessage"
                                                                          : "NoBoardMessage"));
        return nullptr;
    }
    screen->setNavigator(this);
    screen->setSaveStore(store_);
    if (gameScheduler_) {
        screen->setTimerScheduler(*gameScheduler_);
    }
    // The pointer is taken before ownership moves to the window and is good until the next switch.
    // The screen has been given no problem yet; the caller loads or resumes one.
    UIBoardViewController* shown = screen.get();
    showScreen(std::move(screen));
    return shown;
}

void LumiskAppDelegate::changeViewProblem(std::shared_ptr<Problem> problem, bool load) {
    // The switch destroys the screen that asked, perhaps with its list of problems; this
    // function's own share keeps the problem alive until it is handed over.
    if (UIBoardViewController* game = changeBoardView(problem)) {
        game->loadProblem(std::move(problem), load);
    }
}

void LumiskAppDelegate::changeResumeBoardView() {
    // The last-played file's outcome is not shown here: the game screen's first save, a
    // moment later, writes to the same directory and shows any failure.
    const std::optional<ProblemAndHistory> record = store_.loadResumeProblemAndHistory();
    // Without a record the null problem brings up the notice and a null result, so *record is read
    // only when there is one.
    if (UIBoardViewController* game = changeBoardView(record ? record->problem() : nullptr)) {
        game->resumeProblem(*record);
    } else if (record) {
        // A game no screen here can play (its puzzle id or its size): the menu stops
        // offering it, and the file is kept aside.
        store_.setAsideResumeData();
    }
}

}  // namespace lumisk
