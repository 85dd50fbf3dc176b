// What a genre's screen folder exports: its puzzle id, its name and how to make its game
// screen. The list of every genre's screen is screen_registry.h.
#pragma once

#include <memory>
#include <string_view>

#include "board/ui_board_view_controller.h"

namespace lumisk {

struct GenreScreen {
    int puzzleId;
    std::string_view name;
    // A fresh game screen whose view is not built yet.
    std::unique_ptr<UIBoardViewController> (*makeScreen)();
};

}  // namespace lumisk
