// The JSON Lines loop shared by the line commands.
#include "tools/commands.h"

namespace lumisk::tool {

int forEachLine(std::istream& in, std::ostream& out, Json (*answer)(const std::string&)) {
    std::string text;
    while (std::getline(in, text)) {
        out << answer(text).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
        out.flush();
    }
    return 0;
}

}  // namespace lumisk::tool
