// The wall-and-island genre's game screen descriptor for the screen list.
#pragma once

#include "board/genre_screen.h"

namespace lumisk {

extern const GenreScreen kMorvaneScreen;

}  // namespace lumisk
