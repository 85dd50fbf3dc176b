// The light-and-block genre's game screen descriptor.
#include "genres/lumisk/lumisk_screen.h"

#include "genres/lumisk/lumisk_genre.h"

#include "genres/lumisk/ui_lumisk_board_view_controller.h"

namespace lumisk {

namespace {

std::unique_ptr<UIBoardViewController> makeLumiskScreen() {
    return std::make_unique<UILumiskBoardViewController>();
}

}  // namespace

const GenreScreen kLumiskScreen{kLumiskGenre, &makeLumiskScreen};

}  // namespace lumisk
