// Value equality, hash and fields of the room genre's error record.
#include "genres/stovid/heya.h"

namespace lumisk {

bool HeyaError::isEqual(const ErrorRecord& other) const {
    const auto* error = dynamic_cast<const HeyaError*>(&other);
    return error != nullptr && error->type_ == type_ && error->x_ == x_ && error->y_ == y_;
}

std::size_t HeyaError::hash() const {
    // Unsigned shifts: the fields are never negative on a board, and a stray negative one
    // must not be undefined behaviour either.
    return (static_cast<std::size_t>(static_cast<unsigned>(x_)) << 8) |
           (static_cast<std::size_t>(static_cast<unsigned>(y_)) << 4) |
           static_cast<std::size_t>(static_cast<unsigned>(type_));
}

std::vector<std::pair<std::string, int>> HeyaError::fields() const {
    return {{"type", type_}, {"x", x_}, {"y", y_}};
}

}  // namespace lumisk
