// lumisk-tool generate: makes new problems with a genre's generator and writes them as
// problem dictionaries, each checked again by the solver before it is written.
#include <charconv>
#include <cstring>

#include "genres/genre_registry.h"
#include "genres/toolkit/random.h"
#include "tools/content_commands.h"

namespace lumisk::tool {

namespace {

// The zeros of puzzleId, width, height and level only mean "not given yet": readOptions refuses to
// return until their four flags have been seen. count, namePrefix and first may be left out and
// then keep the values here.
struct GenerateOptions {
    int puzzleId = 0;
    int width = 0;
    int height = 0;
    int level = 0;
    int count = 1;
    std::uint64_t seed = 0;
    // Names are bare numbers by default: the game screen shows the name in a label only a
    // few digits wide.
    std::string namePrefix;
    // Problem i of a run is numbered first + i. With the limits in readOptions the highest number
    // is 1000000 + 99999, well inside an int.
    int first = 1;
};

// Reads the full unsigned 64-bit range, so 18446744073709551615 is accepted and one more is
// refused as out of range. from_chars takes no sign or leading space for an unsigned value, and
// comparing `end` with the end of the text refuses trailing characters such as "12x".
std::optional<std::uint64_t> parseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Reads the options; nothing, with the reason in `error`, when one is missing or bad.
std::optional<GenerateOptions> readOptions(int argc, char** argv, std::string& error) {
    GenerateOptions o;
    // Indexed by IntOption::required; the order must match `names` at the end of this function, or
    // the wrong flag is reported missing.
    bool seen[5] = {false, false, false, false, false};
    for (int i = 0; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Every option takes a value, so a flag in last place is refused here, before it is known
        // whether the flag exists.
        if (i + 1 >= argc) {
            error = "option " + std::string(flag) + " lacks its value";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like: "--name-prefix --seed"
        // sets the prefix to "--seed".
        const std::string_view value = argv[++i];
        // The seed and the name prefix are handled ahead of the table because neither is a ranged
        // int.
        if (flag == "--seed") {
            const auto seed = parseSeed(value);
            if (!seed) {
                error = "--seed takes an unsigned 64-bit number";
                return std::nullopt;
            }
            o.seed = *seed;
            continue;
        }
        if (flag == "--name-prefix") {
            o.namePrefix = std::string(value);
            continue;
        }
        struct IntOption {
            std::string_view flag;
            int* target;
            int low;
            int high;
            int required;  // index into seen, or -1
        };
        // A new integer option needs a field in GenerateOptions and a row here: flag, target,
        // inclusive limits, and an index into `seen` if it is required. A flag given twice keeps
        // its last value.
        const IntOption options[] = {{"--puzzleid", &o.puzzleId, 0, 1000, 0},
                                     {"--width", &o.width, 1, kMaxBoardSide, 1},
                                     {"--height", &o.height, 1, kMaxBoardSide, 2},
                                     {"--level", &o.level, 1, 5, 3},
                                     {"--count", &o.count, 0, 100000, -1},
                                     {"--first", &o.first, 0, 1000000, -1}};
        const auto* match = std::find_if(std::begin(options), std::end(options),
                                         [&](const IntOption& io) { return io.flag == flag; });
        if (match == std::end(options)) {
            error = "unknown option " + std::string(flag);
            return std::nullopt;
        }
        // `v` is tested before it is read. A --count of 0 is within its limits and makes a run
        // that writes nothing and returns 0.
        const auto v = parseStrictInteger(value);
        if (!v || *v < match->low || *v > match->high) {
            error = std::string(flag) + " takes a number from " + std::to_string(match->low) +
                    " to " + std::to_string(match->high);
            return std::nullopt;
        }
        *match->target = *v;
        if (match->required >= 0) {
            seen[match->required] = true;
        }
    }
    const char* names[] = {"--puzzleid", "--width", "--height", "--level"};
    for (int i = 0; i < 4; ++i) {
        if (!seen[i]) {
            error = std::string("missing ") + names[i];
            return std::nullopt;
        }
    }
    return o;
}

// Makes, checks and writes one problem at a time. When a later problem fails the run stops with
// status 1, and the lines already written stay in the output.
int runGenerate(int argc, char** argv, std::istream&, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = readOptions(argc, argv, error);
    if (!options) {
        err << "lumisk-tool generate: " << error << '\n';
        return 2;
    }
    const GenreRules* genre = findGenreRules(options->puzzleId);
    const solver::GenreSolver* genreSolver = solver::findGenreSolver(options->puzzleId);
    // Both registries must know the genre: its rules replay the solution, its solver makes and
    // grades the problem.
    if (genre == nullptr || genreSolver == nullptr || genreSolver->generate == nullptr) {
        err << "lumisk-tool generate: puzzle id " << options->puzzleId << " has no generator\n";
        return 2;
    }
    for (int i = 0; i < options->count; ++i) {
        solver::GenerateRequest request;
        request.width = options->width;
        request.height = options->height;
        request.level = options->level;
        // Problem i depends on the seed and i only, so a longer run starts with the same
        // problems as a shorter one.
        request.seed = toolkit::mixSeed(options->seed, static_cast<std::uint64_t>(i));
        const auto question = genreSolver->generate(request);
        // The number only names the problem. The seed above is mixed from i, so changing --first
        // renames the same problems and does not make other ones.
        const int number = options->first + i;
        if (!question) {
            err << "lumisk-tool generate: no problem found for number " << number
                << " within the generator's budget\n";
            return 1;
        }
        const std::string name = options->namePrefix + std::to_string(number);
        // The standard time is left empty here because it is worked out from the effort of the
        // solve that follows.
        auto problem = std::make_shared<Problem>(
            options->puzzleId, std::nullopt, 0, options->width, options->height, options->level,
            name, kProjectAuthorJa, kProjectAuthorEn, std::nullopt, *question);
        const solver::SolveResult check = genreSolver->solve(*problem);
        // The order matters: playSolution runs only for a single solution of the right level, and
        // it alone fills `error`. A problem asked for at level 3 but graded 2 is therefore
        // reported as "(1 solutions, level 2)" with no further reason.
        if (check.solutions != 1 || check.level != options->level ||
            !playSolution(*genre, problem, check, error)) {
            err << "lumisk-tool generate: the generator's problem " << number
                << " does not hold up (" << check.solutions << " solutions, level " << check.level
                << (error.empty() ? "" : ", " + error) << ")\n";
            return 1;
        }
        const std::string standardTime = standardTimeFor(
            options->puzzleId, options->width, options->height, options->level, check.effort);
        // These are the nine keys pack accepts; a key added here must be added to its list too, or
        // pack refuses the line.
        Json line = Json::object();
        line["puzzleid"] = options->puzzleId;
        line["width"] = options->width;
        line["height"] = options->height;
        line["level"] = options->level;
        line["name"] = name;
        line["jaAuthor"] = kProjectAuthorJa;
        line["enAuthor"] = kProjectAuthorEn;
        line["standardTime"] = standardTime;
        line["question"] = *question;
        // An indent of -1 keeps the object on one line, as JSON Lines needs. The name prefix comes
        // straight from the command line, and with `replace` bytes that are not valid UTF-8 are
        // substituted where dump would otherwise throw.
        out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
        // Flushed per problem, so a program reading through a pipe gets each one as soon as it is
        // made.
        out.flush();
    }
    return 0;
}

}  // namespace

// A const object at namespace scope is private to its source file by default; the extern
// declaration in content_commands.h is what lets the command table refer to this one.
const Command kGenerateCommand{
    "generate", R"(  generate --puzzleid ID --width W --height H --level L --seed S [--count N]
           [--name-prefix TEXT] [--first K]
           Write N (default 1) new problems as problem dictionaries (JSON Lines with
           "puzzleid", "width", "height", "level", "name", "jaAuthor", "enAuthor",
           "standardTime", "question"). Each has exactly one solution and the solver
           grades it at level L (1-5, by the reasoning it needs, not by its size); the
           same options always give the same problems, and problem i depends only on
           S and i. Names are TEXT (default none) followed by K, K+1, ...
           (default K = 1). Exit status 1 when the generator finds no problem within its
           budget, 2 for bad options.)",
    &runGenerate};

}  // namespace lumisk::tool
