// The Quibra genre's descriptor. Its rules are not written yet, so it makes no rules object
// and the registry leaves it out.
#include "genres/quibra/quibra_genre.h"

namespace lumisk {

const GenreRules kQuibraRules{17, "Quibra", nullptr, nullptr};

}  // namespace lumisk
