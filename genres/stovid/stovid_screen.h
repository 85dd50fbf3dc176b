// The room-shading genre's game screen descriptor (puzzle id 13) for the screen list.
#pragma once

#include "board/genre_screen.h"

namespace lumisk {

extern const GenreScreen kStovidScreen;

}  // namespace lumisk
