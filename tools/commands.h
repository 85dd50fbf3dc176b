// The commands of lumisk-tool, one table of them. Line commands read JSON Lines and
// write one JSON line per input line, in order.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/board_json.h"

namespace lumisk::tool {

struct Command {
    std::string_view name;
    // The command's paragraph of --help, indented by two spaces.
    std::string_view help;
    // Runs with the arguments after the command name; returns the exit status.
    int (*run)(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err);
};

// Every command, in the order --help lists them (commands.cpp).
const std::vector<Command>& allCommands();

// Answers every line of `in` with `answer`, one JSON line each (a blank line answers with
// an error, so output lines always match input lines). Returns 0 once the input is read
// to its end.
int forEachLine(std::istream& in, std::ostream& out, Json (*answer)(const std::string&));

// check: the verdict of the rules on a board line.
Json checkLine(const std::string& text);
extern const Command kCheckCommand;

// render: a whole game screen drawn to a PNG by lumisk-render, the Qt program beside the tool
// (render_command.cpp runs it; render_program.cpp is that program).
extern const Command kRenderCommand;

}  // namespace lumisk::tool
