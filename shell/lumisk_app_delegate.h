// The application: owns the one window and the one screen shown in it (the opening
// screen, the navigation stack rooted at the top menu, or a game screen) and performs
// every switch between them. When the application ends during a game, the game is saved
// for resuming. Each switch installs the new screen and destroys the previous one at
// once, so screens ask for switches from outside their own event handlers (the tables and
// the opening picture post their calls to the event loop). The window carries a menu bar
// above the screens (window_menu_bar.h), and help pages open in a window of their own.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "board/ui_board_view_controller.h"
#include "core/timer_logic.h"
#include "platform/navigation_controller.h"
#include "platform/screen_window.h"
#include "platform/web_view.h"
#include "shell/opening_view_controller.h"
#include "shell/shell_navigator.h"
#include "shell/window_menu_bar.h"
#include "storage/problem_info_loader.h"

namespace lumisk {

class LumiskAppDelegate : public ShellNavigator {
    Q_OBJECT
public:
    // What kind of screen is current.
    static constexpr int kModeNavigation = 0;
    static constexpr int kModeBoard = 2;
    static constexpr int kModeOpening = 5;
    // The size of the window's content at start: a phone's screen in points. The window is
    // taller by its menu bar.
    static constexpr int kWindowWidth = 320;
    static constexpr int kWindowHeight = 480;
    // The smallest screen area the window allows, either way.
    static constexpr int kMinimumScreenSide = 320;

    // `store` (not owned) is the application's save store; it outlives the delegate and
    // every screen, which all read and save through it.
    explicit LumiskAppDelegate(ProblemInfoLoader& store);
    ~LumiskAppDelegate() override;

    // Start-up: the window, the missing setting defaults, the opening screen; then the
    // window is shown.
    void applicationDidFinishLaunching();
    // The application ends: a game screen shown now saves its game for resuming.
    void applicationWillTerminate();
    void applicationDidReceiveMemoryWarning() {}

    OpeningViewController* changeOpeningView();
    NavigationController* changeNaviView() override;
    void changeViewProblemCollection(const std::string& collection,
                                     const std::optional<std::string>& title,
                                     bool animated) override;
    void changeViewSetting() override;
    void changeWebView(const QUrl& url, const std::string& title) override;
    void changeViewProblem(std::shared_ptr<Problem> problem, bool load) override;
    void changeResumeBoardView() override;
    // Shows the game screen for the problem's puzzle id and returns it. When there is none
    // (no problem, a puzzle id without a game screen, or a board that BoardData::canLoad()
    // refuses) a notice with the way back to the menu is shown instead, and the result is
    // null.
    UIBoardViewController* changeBoardView(const std::shared_ptr<Problem>& problem);
    // Opens the bundle's document `page` of the display language in the help window, which
    // is made on first use and stays beside the game.
    void showHelpPage(const std::string& page, const std::string& title) override;

    ScreenWindow* window() const { return window_.get(); }
    // The window's menu bar; null before the window is made.
    WindowMenuBar* menuBar() const { return menuBar_; }
    // The help window; null until a help page was asked for.
    WebView* helpWindow() const { return helpWindow_.get(); }
    void setWindow(std::unique_ptr<ScreenWindow> window);
    ViewController* currentViewController() const;
    // The current screen when it is a game screen.
    UIBoardViewController* gameScreen() const;
    int mode() const { return mode_; }

    // The desktop has no status bar; these record what the screens asked of it.
    bool statusBarHidden() const { return statusBarHidden_; }
    // How often the status bar was set upright (entering the menu, or a game with the
    // rotate setting off).
    int statusBarPortraitRequests() const { return statusBarPortraitRequests_; }

    // Where the game screens' clocks get their timers; by default Qt timers. Not owned.
    void setGameTimerScheduler(TimerScheduler* scheduler) { gameScheduler_ = scheduler; }

private:
    void showScreen(std::unique_ptr<ViewController> screen);
    // A window of the start size with the menu bar.
    void makeWindow();

    std::unique_ptr<ScreenWindow> window_;
    WindowMenuBar* menuBar_ = nullptr;  // owned by the window
    std::unique_ptr<WebView> helpWindow_;
    int mode_ = kModeNavigation;
    bool statusBarHidden_ = false;
    int statusBarPortraitRequests_ = 0;
    TimerScheduler* gameScheduler_ = nullptr;
    ProblemInfoLoader& store_;
};

}  // namespace lumisk
