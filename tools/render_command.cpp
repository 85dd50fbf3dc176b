// lumisk-tool render: draws a whole game screen to a PNG. The drawing needs the game's Qt
// screens, which lumisk-tool does not link: the command runs lumisk-render, the program kept
// beside lumisk-tool, with the same arguments and the tool's own standard streams.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tools/commands.h"

extern char** environ;

namespace lumisk::tool {

namespace {

// lumisk-render in the folder of the running lumisk-tool; empty when the tool cannot tell
// where it runs from.
std::filesystem::path renderProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) {
        return {};
    }
    return self.parent_path() / "lumisk-render";
}

// Runs lumisk-render on the tool's standard streams (`in` and `out` are std::cin and
// std::cout: the program reads the board line itself and writes the answer line), with the
// arguments passed as they came (no shell), and returns its exit status.
int runRender(int argc, char** argv, std::istream&, std::ostream& out, std::ostream& err) {
    const std::filesystem::path program = renderProgram();
    std::error_code error;
    if (program.empty() || !std::filesystem::is_regular_file(program, error)) {
        err << "lumisk-tool render: the drawing program lumisk-render is not beside lumisk-tool"
            << (program.empty() ? std::string() : " (" + program.string() + ")")
            << "; it is built with the game's screens\n";
        return 2;
    }
    std::string name = program.string();
    std::vector<char*> arguments{name.data()};
    arguments.insert(arguments.end(), argv, argv + argc);
    arguments.push_back(nullptr);
    out.flush();
    err.flush();
    pid_t child = 0;
    if (const int failed =
            posix_spawn(&child, name.c_str(), nullptr, nullptr, arguments.data(), environ);
        failed != 0) {
        err << "lumisk-tool render: cannot start " << name << ": " << std::strerror(failed) << '\n';
        return 2;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            err << "lumisk-tool render: lost " << name << ": " << std::strerror(errno) << '\n';
            return 2;
        }
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    err << "lumisk-tool render: " << name << " stopped by signal " << WTERMSIG(status) << '\n';
    return 2;
}

}  // namespace

const Command kRenderCommand{"render",
                             R"(  render   Draw a whole game screen to a PNG, without a display:
             lumisk-tool render --out FILE.png [--bundle DIR] < line.json
           Reads one board line of the check form, with these optional keys:
             "size": [w, h]   the window in points (default [320, 480]), drawn as the
                              game shows a window of that size (rounded to whole points)
             "rotate": false  keep the screen upright in a window wider than tall (the
                              "rotate_board" setting; by default on: such a window lays
                              the screen out turned to landscape)
             "scale": s       device pixel ratio (default 1)
             "check": true    press the check button once after loading
             "name", "level", "standardTime"   what the labels show (level 1)
           and writes {"out": ..., "pixels": [w, h], "landscape": ..., "result": ...,
           "editorStatus": 0 or 2}, or {"error": "..."} (exit status 1).
           The drawing is done by lumisk-render, kept beside lumisk-tool (exit
           status 2 when it is missing).)",
                             &runRender};

}  // namespace lumisk::tool
