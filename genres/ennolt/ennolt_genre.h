// The Ennolt genre's descriptor (puzzle id 15) for the genre registry.
#pragma once

#include "core/genre_rules.h"

namespace lumisk {

extern const GenreRules kEnnoltRules;

}  // namespace lumisk
