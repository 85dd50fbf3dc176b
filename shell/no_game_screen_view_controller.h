// What the window shows when a problem cannot be played: its puzzle id has no game screen,
// or the game saved for resuming cannot be read. A short notice and a button back to the
// top menu, so the player is never left in an empty window.
#pragma once

#include <QAbstractButton>
#include <string>

#include "platform/view_controller.h"
#include "shell/shell_navigator.h"

namespace lumisk {

class NoGameScreenViewController : public ViewController {
    Q_OBJECT
public:
    // `message` is the localized key of the notice's text. `navigator` (not owned) takes
    // the player back and outlives the screen.
    NoGameScreenViewController(ShellNavigator* navigator, std::string message);
    ~NoGameScreenViewController() override;

    void loadView() override;
    // The whole area, whatever its shape.
    Rect screenFrame(float width, float height, InterfaceOrientation) const override {
        return {0, 0, width, height};
    }
    // The way back; answered on the next turn of the event loop.
    QAbstractButton* returnButton() const { return returnButton_; }
    const std::string& messageKey() const { return message_; }

private:
    ShellNavigator* navigator_;
    std::string message_;
    QAbstractButton* returnButton_ = nullptr;  // owned by the root view
};

}  // namespace lumisk
