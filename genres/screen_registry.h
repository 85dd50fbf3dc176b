// The list of every genre's game screen, in one place: the application opens a problem's
// screen by its puzzle id through it. It is made from LUMISK_GENRES in genres/CMakeLists.txt.
#pragma once

#include <memory>
#include <vector>

#include "board/genre_screen.h"

namespace lumisk {

// Every genre that has a game screen, in puzzle-id order.
const std::vector<const GenreScreen*>& allGenreScreens();
// The screen of a puzzle id; nullptr when the id has none (16, unknown ids).
const GenreScreen* findGenreScreen(int puzzleId);
// A fresh game screen for a puzzle id; null when the id has none.
std::unique_ptr<UIBoardViewController> makeScreenFor(int puzzleId);

}  // namespace lumisk
