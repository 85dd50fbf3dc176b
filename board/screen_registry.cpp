// The game screens of the genres.
#include "board/screen_registry.h"

#include "genres/ennolt/ennolt_screen.h"
#include "genres/lumisk/lumisk_screen.h"
#include "genres/morvane/morvane_screen.h"
#include "genres/quibra/quibra_screen.h"
#include "genres/stovid/stovid_screen.h"
#include "genres/tressil/tressil_screen.h"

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
    const GenreScreen* screen = findGenreScreen(puzzleId);
    return screen ? screen->makeScreen() : nullptr;
}

}  // namespace lumisk
