// What a genre's folder exports on the Qt side: its game screen, beside the genre's
// GenreInfo (its puzzle id and name). The list of every genre's screen is
// genres/screen_registry.h.
#pragma once

#include <memory>
#include <string_view>

#include "board/ui_board_view_controller.h"
#include "core/genre_rules.h"

namespace lumisk {

struct GenreScreen : GenreInfo {
    // A fresh game screen whose view is not built yet.
    std::unique_ptr<UIBoardViewController> (*makeScreen)();
};

}  // namespace lumisk
