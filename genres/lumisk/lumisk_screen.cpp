// The light-and-block genre's game screen descriptor.
#include "genres/lumisk/lumisk_screen.h"

#include "genres/lumisk/ui_lumisk_board_view_controller.h"

namespace lumisk {

namespace {

std::unique_ptr<UIBoardViewController> makeLumiskScreen() {
    return std::make_unique<UILumiskBoardViewController>();
}

}  // namespace

const GenreScreen kLumiskScreen{14, "Lumisk", &makeLumiskScreen};

}  // namespace lumisk
