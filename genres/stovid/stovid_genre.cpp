// The Stovid genre's descriptor. Its rules are not written yet, so it makes no rules object
// and the registry leaves it out.
#include "genres/stovid/stovid_genre.h"

namespace lumisk {

const GenreRules kStovidRules{13, "Stovid", nullptr, nullptr};

}  // namespace lumisk
