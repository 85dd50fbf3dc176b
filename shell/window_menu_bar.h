// The window's menu bar, above the screens and outside their area: a Game menu (undo, redo,
// check, restart, hint, find mistakes, back to the list) and a Help menu (the genre's help
// page, the game's help page). While a game screen is current the Game menu holds that screen's own
// actions, with their shortcuts; on the other screens it shows the same items greyed, naming their
// keys. The texts come from the string tables, read again at every change of screen.
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "board/ui_board_view_controller.h"

namespace lumisk {

class WindowMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit WindowMenuBar(QWidget* parent = nullptr);

    // Fills the menus for the screen now current: `game` when it is a game screen (not
    // owned; its actions live as long as its view), null otherwise.
    void showScreen(UIBoardViewController* game);

    QMenu* gameMenu() const { return gameMenu_; }
    QMenu* helpMenu() const { return helpMenu_; }
    QAction* generalHelpAction() const { return generalHelp_; }

signals:
    // The game's general help page is asked for (the menu's own item; F1 outside a game).
    void generalHelpRequested();

private:
    // A greyed item naming its shortcut, for the screens without a game.
    void addPlaceholder(const char* textKey, const char* keys);

    QMenu* gameMenu_;       // owned by this bar
    QMenu* helpMenu_;       // owned by this bar
    QAction* generalHelp_;  // owned by this bar
    QPointer<UIBoardViewController> game_;
};

}  // namespace lumisk
