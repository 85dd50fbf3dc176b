// The Ennolt genre's descriptor. Its rules are not written yet, so it makes no rules object
// and the registry leaves it out.
#include "genres/ennolt/ennolt_genre.h"

namespace lumisk {

const GenreRules kEnnoltRules{15, "Ennolt", nullptr, nullptr};

}  // namespace lumisk
