// The rectangle-division genre's game screen descriptor.
#include "genres/quibra/quibra_screen.h"

#include "genres/quibra/quibra_genre.h"

#include "genres/quibra/ui_quibra_board_view_controller.h"

namespace lumisk {

namespace {

std::unique_ptr<UIBoardViewController> makeQuibraScreen() {
    return std::make_unique<UIQuibraBoardViewController>();
}

}  // namespace

const GenreScreen kQuibraScreen{kQuibraGenre, &makeQuibraScreen};

}  // namespace lumisk
