// The rectangle-division genre's game screen descriptor for the screen list.
#pragma once

#include "board/genre_screen.h"

namespace lumisk {

extern const GenreScreen kQuibraScreen;

}  // namespace lumisk
