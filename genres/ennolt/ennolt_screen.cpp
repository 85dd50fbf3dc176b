// The number-shading genre's game screen descriptor.
#include "genres/ennolt/ennolt_screen.h"

#include "genres/ennolt/ui_ennolt_board_view_controller.h"

namespace lumisk {

namespace {

std::unique_ptr<UIBoardViewController> makeEnnoltScreen() {
    return std::make_unique<UIEnnoltBoardViewController>();
}

}  // namespace

const GenreScreen kEnnoltScreen{15, "Ennolt", &makeEnnoltScreen};

}  // namespace lumisk
