// The Morvane genre's descriptor (puzzle id 12) for the genre registry.
#pragma once

#include "core/genre_rules.h"

namespace lumisk {

extern const GenreRules kMorvaneRules;

}  // namespace lumisk
