// What a game screen asks of the application: when it is left, show a collection's list;
// and show a help page beside the game. The application (the shell) implements it; a
// screen without one stays where it is.
#pragma once

#include <optional>
#include <string>

namespace lumisk {

class ScreenNavigator {
public:
    virtual ~ScreenNavigator() = default;
    // Shows the list of `collection` with `title` (null: the collection's own title). The
    // calling screen may be discarded during the call.
    virtual void changeViewProblemCollection(const std::string& collection,
                                             const std::optional<std::string>& title,
                                             bool animated) = 0;
    // Shows the bundle's document `page` (a file name without ".html", in the display
    // language) titled `title`, leaving the screen as it is. The base shows nothing.
    virtual void showHelpPage(const std::string& page, const std::string& title) {
        (void)page;
        (void)title;
    }
};

}  // namespace lumisk
