// The room-shading genre's game screen descriptor.
#include "genres/stovid/stovid_screen.h"

#include "genres/stovid/stovid_genre.h"

#include "genres/stovid/ui_stovid_board_view_controller.h"

namespace lumisk {

namespace {

std::unique_ptr<UIBoardViewController> makeStovidScreen() {
    return std::make_unique<UIStovidBoardViewController>();
}

}  // namespace

const GenreScreen kStovidScreen{kStovidGenre, &makeStovidScreen};

}  // namespace lumisk
