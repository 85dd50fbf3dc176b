// The commands of lumisk-tool. Each line command reads JSON Lines and writes one JSON line
// per input line, in order.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "tools/board_json.h"

namespace lumisk::tool {

// Answers every line of `in` with `answer`, one JSON line each (a blank line
// answers with an error, so output lines always match input lines).
// Returns 0 once the input is read to its end.
int forEachLine(std::istream& in, std::ostream& out, Json (*answer)(const std::string&));

Json checkLine(const std::string& text);
int runCheck(std::istream& in, std::ostream& out);

}  // namespace lumisk::tool
