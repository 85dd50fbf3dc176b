// The Morvane genre's descriptor. Its rules are not written yet, so it makes no rules object
// and the registry leaves it out.
#include "genres/morvane/morvane_genre.h"

namespace lumisk {

const GenreRules kMorvaneRules{12, "Morvane", nullptr, nullptr};

}  // namespace lumisk
