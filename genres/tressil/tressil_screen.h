// The single-loop genre's game screen descriptor (puzzle id 11) for the screen list.
#pragma once

#include "board/genre_screen.h"

namespace lumisk {

extern const GenreScreen kTressilScreen;

}  // namespace lumisk
