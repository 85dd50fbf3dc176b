// lumisk-tool: the command-line tool for puzzle authors and tests.
#include <cstring>
#include <iostream>
#include <string>

#include "tools/commands.h"

namespace {

constexpr const char* kUsage = R"(usage: lumisk-tool COMMAND

Commands:
  check    Read board lines (JSON Lines) on standard input and write, per line, the
           verdict of the genre's rules:
             in:  {"puzzleid": 14, "width": 4, "height": 3, "question": "919999590999",
                   "history": "5,0,1,3@6,0,2,4", "moves": [...]}
             out: {"result": null or [...], "accepted": [...], "history": "...",
                   "status": [...]}
           "question" may be null or absent; "history" is replayed as a saved history is;
           "moves" are applied after it, in order. A move is
             {"status": s, "time": t, "x": x, "y": y}   puzzle ids 12, 13, 14, 15
             {"status": s, "time": t, "pos": p}         puzzle id 11 (an edge)
             {"area": [sx, sy, ex, ey] or null, "time": t, "x": x, "y": y}   id 17
             {"undo": true} or {"clear": true}          any genre
           A line that cannot be read or loaded answers {"error": "..."}.
)";

}  // namespace

int main(int argc, char** argv) {
    using namespace lumisk::tool;
    std::ios::sync_with_stdio(false);
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::cout << kUsage;
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    if (command == "check") {
        return runCheck(std::cin, std::cout);
    }
    std::cerr << "lumisk-tool: unknown command '" << command << "'\n" << kUsage;
    return 2;
}
