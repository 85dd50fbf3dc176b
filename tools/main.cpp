// lumisk-tool: the command-line tool for puzzle authors and tests.
#include <cstring>
#include <iostream>
#include <string>

#include "tools/commands.h"

namespace {

using lumisk::tool::Command;

constexpr const char* kUsageHead = "usage: lumisk-tool COMMAND [ARGS]\n\nCommands:\n";

void printUsage(std::ostream& out) {
    out << kUsageHead;
    for (const Command& c : lumisk::tool::allCommands()) {
        out << c.help << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before any stream is used, because changing the sync after input or output has
    // happened has no guaranteed effect.
    std::ios::sync_with_stdio(false);
    // The count is tested first, so argv[1] is not examined when no command was given.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        printUsage(std::cout);
        return argc < 2 ? 2 : 0;
    }
    for (const Command& c : lumisk::tool::allCommands()) {
        if (argv[1] == c.name) {
            // Skips the program and command names, so a command's argv[0] is its own first
            // argument.
            return c.run(argc - 2, argv + 2, std::cin, std::cout, std::cerr);
        }
    }
    std::cerr << "lumisk-tool: unknown command '" << argv[1] << "'\n";
    printUsage(std::cerr);
    return 2;
}
