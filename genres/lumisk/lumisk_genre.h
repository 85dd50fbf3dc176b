// The Lumisk genre's descriptor (puzzle id 14) for the genre registry.
#pragma once

#include "core/genre_rules.h"

namespace lumisk {

extern const GenreRules kLumiskRules;

}  // namespace lumisk
