// The window's menu bar.
#include "shell/window_menu_bar.h"

#include "shell/shell_strings.h"

namespace lumisk {

namespace {

QString text(const char* key) {
    return QString::fromStdString(localizedText(key));
}

}  // namespace

WindowMenuBar::WindowMenuBar(QWidget* parent)
    : QMenuBar(parent),
      gameMenu_(new QMenu(this)),
      helpMenu_(new QMenu(this)),
      generalHelp_(new QAction(this)) {
    // In the window, also where the desktop would take menus to a bar of its own.
    setNativeMenuBar(false);
    addMenu(gameMenu_);
    addMenu(helpMenu_);
    QObject::connect(generalHelp_, &QAction::triggered, this, &WindowMenuBar::generalHelpRequested);
    // Undo and redo show greyed when there is nothing to take back or make again; the
    // shortcuts work again once the menu has closed.
    QObject::connect(gameMenu_, &QMenu::aboutToShow, this, [this] {
        if (game_) {
            game_->updateActionsForMenu();
        }
    });
    QObject::connect(gameMenu_, &QMenu::aboutToHide, this, [this] {
        if (game_) {
            game_->restoreActions();
        }
    });
    showScreen(nullptr);
}

void WindowMenuBar::addPlaceholder(const char* textKey, const char* keys) {
    // The text after a tab stands in the menu's shortcut column; no shortcut is taken.
    QAction* item = gameMenu_->addAction(text(textKey) + QStringLiteral("\t") + keys);
    item->setEnabled(false);
}

void WindowMenuBar::showScreen(UIBoardViewController* game) {
    game_ = game && game->undoAction() ? game : nullptr;
    UIBoardViewController* shown = game_.data();
    gameMenu_->clear();
    helpMenu_->clear();
    gameMenu_->setTitle(text("MenuGame"));
    helpMenu_->setTitle(text("MenuHelp"));
    generalHelp_->setText(text("MenuGeneralHelp"));
    if (shown) {
        gameMenu_->addAction(shown->undoAction());
        gameMenu_->addAction(shown->redoAction());
        gameMenu_->addSeparator();
        gameMenu_->addAction(shown->checkAction());
        gameMenu_->addAction(shown->restartAction());
        gameMenu_->addSeparator();
        gameMenu_->addAction(shown->hintAction());
        gameMenu_->addAction(shown->mistakesAction());
        gameMenu_->addSeparator();
        gameMenu_->addAction(shown->quitAction());
        helpMenu_->addAction(shown->helpAction());
        generalHelp_->setShortcut(QKeySequence());
    } else {
        addPlaceholder("MenuUndo", "Ctrl+Z");
        addPlaceholder("MenuRedo", "Ctrl+Shift+Z");
        gameMenu_->addSeparator();
        addPlaceholder("MenuCheck", "Ctrl+Return");
        addPlaceholder("MenuRestart", "Ctrl+R");
        gameMenu_->addSeparator();
        addPlaceholder("MenuHint", "H");
        addPlaceholder("MenuFindMistakes", "Ctrl+M");
        gameMenu_->addSeparator();
        addPlaceholder("MenuBackToList", "Esc");
        generalHelp_->setShortcut(QKeySequence(Qt::Key_F1));
    }
    helpMenu_->addAction(generalHelp_);
}

}  // namespace lumisk
