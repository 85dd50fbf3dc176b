// The Stovid genre's descriptor (puzzle id 13) for the genre registry.
#pragma once

#include "core/genre_rules.h"

namespace lumisk {

extern const GenreRules kStovidRules;

}  // namespace lumisk
