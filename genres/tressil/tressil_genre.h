// The Tressil genre's descriptor (puzzle id 11) for the genre registry.
#pragma once

#include "core/genre_rules.h"

namespace lumisk {

extern const GenreRules kTressilRules;

}  // namespace lumisk
