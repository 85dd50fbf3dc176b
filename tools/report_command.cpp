// lumisk-tool report: what a genre's generator reaches and how hard its problems are. For
// every board size and level asked for, it generates one problem per seed, times each
// attempt, grades what was made and counts the nodes of the genre's plain complete search,
// and writes one JSON line of medians per size and level.
#include <algorithm>
#include <chrono>
#include <ctime>

#include "tools/content_commands.h"

namespace lumisk::tool {

namespace {

// The initial values stand for every flag the user leaves out, except that readOptions refuses a
// command line that never names a puzzle id. The help text of the command repeats these defaults,
// so the two must change together.
struct ReportOptions {
    int puzzleId = 0;
    std::vector<int> sizes{10, 15, 20};
    std::vector<int> levels{1, 2, 3, 4, 5};
    int seeds = 16;
    std::uint64_t firstSeed = 1;
    // Whether to run the plain search (it grows fast with the board).
    bool search = true;
};

// The middle value after sorting (the upper one of an even count); null for no values.
template <typename T>
Json medianOf(std::vector<T> values) {
    if (values.empty()) {
        return nullptr;
    }
    std::sort(values.begin(), values.end());
    // Four values give index 2, the third smallest; five give the same index, the true middle.
    // Nothing is averaged, so a median is always a value that was measured.
    return values[values.size() / 2];
}

// A comma-separated list of whole numbers from `low` to `high`; nothing for any other text.
std::optional<std::vector<int>> numberList(std::string_view text, int low, int high) {
    // All or nothing: one bad piece rejects the whole list. Order and duplicates are kept, so
    // "15,10,10" yields three numbers and, given as sizes, three rounds of report lines.
    std::vector<int> numbers;
    for (std::string_view piece : splitText(text, ',')) {
        const auto number = parseStrictInteger(piece);
        if (!number || *number < low || *number > high) {
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    if (numbers.empty()) {
        return std::nullopt;
    }
    return numbers;
}

// Walks the arguments as flag and value pairs. A repeated flag replaces what the earlier one set.
// On failure the result is empty and `error` holds the text that runReport prints before returning
// 2.
std::optional<ReportOptions> readOptions(int argc, char** argv, std::string& error) {
    ReportOptions o;
    bool sawPuzzle = false;
    for (int i = 0; i < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--no-search") {
            o.search = false;
            // This flag has no value, so the step back cancels half of the loop's step of two: at
            // index 2, i drops to 1 and then becomes 3, the next flag.
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            error = "option " + std::string(flag) + " lacks its value";
            return std::nullopt;
        }
        const std::string_view value = argv[i + 1];
        // Set by whichever branch handles the flag; still empty afterwards means its value did not
        // parse or was out of range, which the shared test below the branches reports.
        std::optional<std::vector<int>> list;
        if (flag == "--puzzleid") {
            list = numberList(value, 0, 1000);
            sawPuzzle = list && list->size() == 1;
            if (sawPuzzle) {
                o.puzzleId = list->front();
            }
        } else if (flag == "--sizes") {
            list = numberList(value, 1, kMaxBoardSide);
            // On a bad value this keeps the old sizes just to have something to assign; the test
            // below then ends the parse, so they are not used.
            o.sizes = list.value_or(o.sizes);
        } else if (flag == "--levels") {
            list = numberList(value, 1, 5);
            o.levels = list.value_or(o.levels);
        } else if (flag == "--seeds") {
            list = numberList(value, 1, 100000);
            // Zero marks a value that is a list, such as "4,8", where one number is needed. The
            // accepted range starts at 1, so zero cannot be a real count.
            o.seeds = list && list->size() == 1 ? list->front() : 0;
        } else if (flag == "--first-seed") {
            list = numberList(value, 0, 1000000000);
            o.firstSeed = list && list->size() == 1 ? static_cast<std::uint64_t>(list->front()) : 0;
        } else {
            error = "unknown option " + std::string(flag);
            return std::nullopt;
        }
        if (!list || o.seeds == 0) {
            error = "bad value for " + std::string(flag);
            return std::nullopt;
        }
    }
    if (!sawPuzzle) {
        error = "missing --puzzleid";
        return std::nullopt;
    }
    return o;
}

// One size and level: every seed's attempt, timed, then graded and searched.
Json reportLine(const solver::GenreSolver& genre, const ReportOptions& o, int size, int level) {
    // The two time lists get one entry per seed, while efforts covers the problems made and nodes
    // the searches that finished, so the medians can rest on different numbers of samples.
    std::vector<double> milliseconds;
    std::vector<double> cpuMilliseconds;
    std::vector<double> efforts;
    std::vector<std::int64_t> nodes;
    int made = 0;
    int overCap = 0;
    Json faults = Json::array();
    for (int s = 0; s < o.seeds; ++s) {
        solver::GenerateRequest request;
        request.width = size;
        request.height = size;
        request.level = level;
        // Seeds run upward from the first: 16 seeds from 1 are 1 to 16. Each size and level uses
        // the same seeds, which makes a line repeatable and lets a listed fault be generated
        // again.
        request.seed = o.firstSeed + static_cast<std::uint64_t>(s);
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        const auto question = genre.generate(request);
        // Both clocks are read right after generate, before the result is looked at, so failed
        // attempts count and the grading and search below stay out of the times.
        cpuMilliseconds.push_back(1000.0 * static_cast<double>(std::clock() - cpuStart) /
                                  CLOCKS_PER_SEC);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (!question) {
            continue;
        }
        ++made;
        // Wraps the generated question in a problem of the requested size and level, the form that
        // both the grader and the plain search take.
        const Problem problem(genre.puzzleId, std::nullopt, 0, size, size, level, "report",
                              std::nullopt, std::nullopt, std::nullopt, *question);
        const solver::SolveResult result = genre.solve(problem);
        // A mismatch is recorded with its seed but does not drop the problem: it still counts as
        // made, and its effort and nodes still enter the medians.
        if (result.solutions != 1 || result.level != level) {
            faults.push_back(Json{
                {"seed", request.seed}, {"solutions", result.solutions}, {"level", result.level}});
        }
        efforts.push_back(result.effort);
        // The function pointer is null for a genre without a plain search; nodes then stays empty
        // and its median is written as null.
        if (o.search && genre.plainSearchNodes != nullptr) {
            if (const auto count = genre.plainSearchNodes(problem)) {
                nodes.push_back(*count);
            } else {
                // No count came back, so the search is tallied here and left out of the median:
                // with 16 made and 5 over the cap, the median covers 11.
                ++overCap;
            }
        }
    }
    Json line = Json::object();
    line["puzzleid"] = genre.puzzleId;
    line["width"] = size;
    line["height"] = size;
    line["level"] = level;
    line["tried"] = o.seeds;
    line["made"] = made;
    line["medianMilliseconds"] = medianOf(milliseconds);
    // Dereferencing is sound because readOptions demands at least one seed and each seed adds a
    // time, even when nothing was made.
    line["slowestMilliseconds"] = *std::max_element(milliseconds.begin(), milliseconds.end());
    line["medianCpuMilliseconds"] = medianOf(cpuMilliseconds);
    line["medianEffort"] = medianOf(efforts);
    line["medianSearchNodes"] = medianOf(nodes);
    line["searchesOverCap"] = overCap;
    line["faults"] = std::move(faults);
    return line;
}

int runReport(int argc, char** argv, std::istream&, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto options = readOptions(argc, argv, error);
    if (!options) {
        err << "lumisk-tool report: " << error << '\n';
        return 2;
    }
    const solver::GenreSolver* genre = solver::findGenreSolver(options->puzzleId);
    // A genre can have a solver and no generator, so both are tested here; reportLine calls
    // generate without checking it again.
    if (genre == nullptr || genre->generate == nullptr) {
        err << "lumisk-tool report: puzzle id " << options->puzzleId << " has no generator\n";
        return 2;
    }
    // Levels vary fastest: the defaults give 15 lines, the five levels of size 10 first.
    for (int size : options->sizes) {
        for (int level : options->levels) {
            out << reportLine(*genre, *options, size, level)
                       .dump(-1, ' ', false, Json::error_handler_t::replace)
                << '\n';
            // One line may take long to compute, so each is pushed out when ready and a reader can
            // follow the progress.
            out.flush();
        }
    }
    return 0;
}

}  // namespace

const Command kReportCommand{
    "report", R"(  report --puzzleid ID [--sizes 10,15,20] [--levels 1,2,3,4,5] [--seeds N]
           [--first-seed S] [--no-search]
           For every square size and level listed, ask the genre's generator for one
           problem per seed S, S+1, ... (N seeds, default 16 from 1) and write one
           JSON line:
             {"puzzleid": id, "width": w, "height": h, "level": l, "tried": N,
              "made": m, "medianMilliseconds": t, "slowestMilliseconds": t,
              "medianCpuMilliseconds": t,
              "medianEffort": e, "medianSearchNodes": n, "searchesOverCap": k,
              "faults": [...]}
           Times cover every attempt, made or not, as elapsed time and as the
           processor time the tool used (steadier on a busy machine); the effort is the grader's, the
           nodes those of the genre's plain complete search (null where the genre has
           none, or with --no-search; k searches passed the genre's node cap and are left out of the
           median); "faults" lists seeds whose problem does not grade at its level with
           exactly one solution. Time it in an optimised build.)",
    &runReport};

}  // namespace lumisk::tool
