// The table of lumisk-tool's commands. A new command is a file of its own and one line here.
#include "tools/commands.h"

#include "tools/content_commands.h"

namespace lumisk::tool {

const std::vector<Command>& allCommands() {
    static const std::vector<Command> commands{
        kCheckCommand,  kSolveCommand, kGenerateCommand, kValidateCommand, kPackCommand,
        kReportCommand, kHintCommand,  kMistakesCommand, kRenderCommand,
    };
    return commands;
}

}  // namespace lumisk::tool
