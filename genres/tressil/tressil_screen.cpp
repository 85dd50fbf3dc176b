// The single-loop genre's game screen descriptor.
#include "genres/tressil/tressil_screen.h"

#include "genres/tressil/tressil_genre.h"

#include "genres/tressil/ui_tressil_board_view_controller.h"

namespace lumisk {

namespace {

std::unique_ptr<UIBoardViewController> makeTressilScreen() {
    return std::make_unique<UITressilBoardViewController>();
}

}  // namespace

const GenreScreen kTressilScreen{kTressilGenre, &makeTressilScreen};

}  // namespace lumisk
