// The Quibra genre's descriptor (puzzle id 17) for the genre registry.
#pragma once

#include "core/genre_rules.h"

namespace lumisk {

extern const GenreRules kQuibraRules;

}  // namespace lumisk
