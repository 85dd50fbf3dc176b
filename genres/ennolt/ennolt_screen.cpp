// The number-shading genre's game screen descriptor.
#include "genres/ennolt/ennolt_screen.h"

#include "genres/ennolt/ennolt_genre.h"

#include "genres/ennolt/ui_ennolt_board_view_controller.h"

namespace lumisk {

namespace {

std::unique_ptr<UIBoardViewController> makeEnnoltScreen() {
    return std::make_unique<UIEnnoltBoardViewController>();
}

}  // namespace

const GenreScreen kEnnoltScreen{kEnnoltGenre, &makeEnnoltScreen};

}  // namespace lumisk
