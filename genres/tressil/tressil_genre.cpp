// The Tressil genre's descriptor. Its rules are not written yet, so it makes no rules object
// and the registry leaves it out.
#include "genres/tressil/tressil_genre.h"

namespace lumisk {

const GenreRules kTressilRules{11, "Tressil", nullptr, nullptr};

}  // namespace lumisk
