// The number-shading genre's game screen descriptor (puzzle id 15) for the screen list.
#pragma once

#include "board/genre_screen.h"

namespace lumisk {

extern const GenreScreen kEnnoltScreen;

}  // namespace lumisk
