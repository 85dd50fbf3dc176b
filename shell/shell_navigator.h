// The screen switches the shell's screens ask of the application: the navigation stack,
// the pushes onto it, and the game screens. LumiskAppDelegate is the one implementation;
// tests put a recorder in its place.
#pragma once

#include <QObject>
#include <QUrl>
#include <memory>
#include <string>

#include "board/screen_navigator.h"
#include "core/problem.h"

namespace lumisk {

class NavigationController;

class ShellNavigator : public QObject, public ScreenNavigator {
    Q_OBJECT
public:
    ~ShellNavigator() override;

    // Shows the navigation stack with the top menu (building it when another kind of screen
    // is shown) and returns it.
    virtual NavigationController* changeNaviView() = 0;
    // Pushes the settings screen.
    virtual void changeViewSetting() = 0;
    // Pushes a web page screen for `url` titled `title`.
    virtual void changeWebView(const QUrl& url, const std::string& title) = 0;
    // Shows the game screen of `problem` and loads it, with its saved moves when `load`.
    virtual void changeViewProblem(std::shared_ptr<Problem> problem, bool load) = 0;
    // Shows the game saved for resuming.
    virtual void changeResumeBoardView() = 0;
};

}  // namespace lumisk
