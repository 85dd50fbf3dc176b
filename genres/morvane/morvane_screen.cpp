// The wall-and-island genre's game screen descriptor.
#include "genres/morvane/morvane_screen.h"

#include "genres/morvane/morvane_genre.h"

#include "genres/morvane/ui_morvane_board_view_controller.h"

namespace lumisk {

namespace {

std::unique_ptr<UIBoardViewController> makeMorvaneScreen() {
    return std::make_unique<UIMorvaneBoardViewController>();
}

}  // namespace

const GenreScreen kMorvaneScreen{kMorvaneGenre, &makeMorvaneScreen};

}  // namespace lumisk
