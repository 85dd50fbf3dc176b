// The game screens of the genres.
#include "board/screen_registry.h"

#include <cctype>

#include "genres/ennolt/ennolt_screen.h"
#include "genres/lumisk/lumisk_screen.h"
#include "genres/morvane/morvane_screen.h"
#include "genres/quibra/quibra_screen.h"
#include "genres/stovid/stovid_screen.h"
#include "genres/tressil/tressil_screen.h"
#include "platform/localized_string.h"

namespace lumisk {

const std::vector<const GenreScreen*>& allGenreScreens() {
    static const std::vector<const GenreScreen*> screens{&kTressilScreen, &kMorvaneScreen,
                                                         &kStovidScreen,  &kLumiskScreen,
                                                         &kEnnoltScreen,  &kQuibraScreen};
    return screens;
}

const GenreScreen* findGenreScreen(int puzzleId) {
    for (const GenreScreen* screen : allGenreScreens()) {
        if (screen->puzzleId == puzzleId) {
            return screen;
        }
    }
    return nullptr;
}

std::unique_ptr<UIBoardViewController> makeScreenFor(int puzzleId) {
    const GenreScreen* genre = findGenreScreen(puzzleId);
    if (!genre) {
        return nullptr;
    }
    std::unique_ptr<UIBoardViewController> screen = genre->makeScreen();
    // The genre's help page is named after it, in lower case.
    std::string page(genre->name);
    for (char& c : page) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Its title is the genre's name in the display language ("GenreName<Name>" in the string
    // tables), the English name where a table has none.
    const std::string key = "GenreName" + std::string(genre->name);
    std::string title = localizedString(key);
    if (title.empty() || title == key) {
        title = genre->name;
    }
    screen->setHelpPage(std::move(page), std::move(title));
    return screen;
}

}  // namespace lumisk
