// The shipped collections pass `lumisk-tool validate` and meet the content rules (sizes,
// levels, enough problems per genre); validate itself catches the faults it promises to
// catch; pack writes what generate made as a collection validate accepts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "storage/property_list.h"

namespace lumisk {
namespace {

namespace fs = std::filesystem;

// Runs the command-line tool as a separate process and judges it by its exit status and by the
// JSON lines it prints, so the tests need none of its internals. A command goes through runTool to
// runShell, which fills a ToolRun; tests that join several commands in a pipeline call runShell
// directly. The tests of shipped data read the resources directory, partly through the tool and
// partly through menuCollections, which loads the same files for checks made here. The fault tests
// instead build small files in a temporary directory owned by their fixture, usually by altering
// one field of a problem known to be good.
struct ToolRun {
    // Stays -1 when the shell could not be started or did not exit normally, a value no real exit
    // status (0 to 255) can equal.
    int status = -1;
    // One entry per line ended by a newline, in output order. A line that is not JSON keeps its
    // place as a discarded value, so callers can compare positions and counts.
    std::vector<nlohmann::json> lines;
};

// The single quotes keep a path with spaces as one shell word; the path itself must hold no single
// quote.
const std::string kTool = std::string("'") + LUMISK_TOOL_PATH + "'";

// Runs a shell command line and reads its standard output as JSON lines.
ToolRun runShell(const std::string& shell) {
    ToolRun run;
    FILE* pipe = popen(shell.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::string current;
    // The character is held in an int so that EOF stays distinct from a byte of value 0xFF.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            current += static_cast<char>(c);
            continue;
        }
        // The last argument turns parse exceptions off: a bad line becomes a discarded value
        // instead of ending the test with an exception.
        run.lines.push_back(nlohmann::json::parse(current, nullptr, false));
        current.clear();
    }
    // pclose waits for the shell and returns a wait status, not an exit code, hence the macros
    // below. For a pipeline the shell reports the status of the last command only.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Runs lumisk-tool with `arguments` (already quoted for the shell).
ToolRun runTool(const std::string& arguments) {
    // The text reaches the shell as it is, so callers may add redirections such as "2>/dev/null"
    // to the arguments.
    return runShell(kTool + " " + arguments);
}

// Makes a path one shell word; as with kTool, it must not contain a single quote.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

const fs::path kResources = fs::path(LUMISK_SOURCE_DIR) / "resources";

// The collection rows of the menu file: key and problems.
std::map<std::string, Value::Array> menuCollections() {
    // An unreadable menu gives an empty map, so callers that loop over the result need their own
    // check that something was there.
    std::map<std::string, Value::Array> collections;
    const auto menu = readPropertyList(kResources / "collections.plist");
    if (!menu || menu->array() == nullptr) {
        return collections;
    }
    for (const Value& entry : *menu->array()) {
        const Value* type = entry.find("type");
        const Value* key = entry.find("key");
        // Rows of another type, such as "bundle", name no problem file and are skipped.
        if (type == nullptr || type->string() == nullptr || *type->string() != "pl" ||
            key == nullptr || key->string() == nullptr) {
            continue;
        }
        const auto file = readPropertyList(kResources / (*key->string() + ".plist"));
        // A listed collection that cannot be read keeps its key with an empty array, so it still
        // counts as listed.
        collections[*key->string()] =
            file && file->array() != nullptr ? *file->array() : Value::Array{};
    }
    return collections;
}

TEST(ShippedCollectionsTest, EveryCollectionInTheMenuValidates) {
    const ToolRun run = runTool("validate --menu " + quoted(kResources / "collections.plist"));
    EXPECT_EQ(run.status, 0);
    // Without this, a run that printed nothing would pass the loop below without checking
    // anything.
    ASSERT_FALSE(run.lines.empty());
    for (const auto& line : run.lines) {
        // Must come before the lookup of "errors", which needs a JSON object and not a discarded
        // value.
        ASSERT_FALSE(line.is_discarded());
        EXPECT_TRUE(line["errors"].empty()) << line.dump();
    }
}

// Collection files in the bundle that the menu leaves out on purpose: "sample" is the
// problem the game screen opens by default before the menu exists.
const std::set<std::string> kUnlistedCollections = {"sample"};

TEST(ShippedCollectionsTest, EveryCollectionFileIsInTheMenuAndValidates) {
    const auto listed = menuCollections();
    for (const auto& entry : fs::directory_iterator(kResources)) {
        if (entry.path().extension() != ".plist" ||
            entry.path().filename() == "collections.plist") {
            continue;
        }
        const auto file = readPropertyList(entry.path());
        ASSERT_TRUE(file.has_value()) << entry.path();
        // A collection is recognised by its content: an array whose first element has a
        // "puzzleid". Other property lists in the directory, and empty arrays, are passed over.
        const bool isCollection = file->array() != nullptr && !file->array()->empty() &&
                                  (*file->array())[0].find("puzzleid") != nullptr;
        if (!isCollection) {
            continue;
        }
        const std::string key = entry.path().stem().string();
        EXPECT_TRUE(listed.count(key) || kUnlistedCollections.count(key)) << entry.path();
        // Only the exit status matters here, so the report is thrown away.
        EXPECT_EQ(runTool("validate " + quoted(entry.path()) + " > /dev/null").status, 0)
            << entry.path();
    }
}

// Each genre in the menu: at least 40 problems over at least three levels in two or more
// collections, on boards from 6 to 10 cells a side (expert collections up to 15).
TEST(ShippedCollectionsTest, EveryGenreHasEnoughProblemsOnPhoneSizedBoards) {
    struct Genre {
        std::set<std::string> collections;
        std::set<int> levels;
        int problems = 0;
    };
    std::map<int, Genre> genres;
    for (const auto& [key, problems] : menuCollections()) {
        for (const Value& problem : problems) {
            // A missing field counts as 0, so a problem without a width or height fails the
            // minimum of 6 below.
            const int id = problem.find("puzzleid") ? problem.find("puzzleid")->integerOr(0) : 0;
            const int width = problem.find("width") ? problem.find("width")->integerOr(0) : 0;
            const int height = problem.find("height") ? problem.find("height")->integerOr(0) : 0;
            EXPECT_GE(std::min(width, height), 6) << key;
            // "-expert" has 7 characters. The length test comes first because size() - 7 would
            // wrap around for a shorter key; for a key of 10 characters the comparison starts at
            // index 3.
            const bool expert = key.size() > 7 && key.compare(key.size() - 7, 7, "-expert") == 0;
            EXPECT_LE(std::max(width, height), expert ? 15 : 10) << key;
            Genre& genre = genres[id];
            genre.collections.insert(key);
            genre.levels.insert(problem.find("level") ? problem.find("level")->integerOr(0) : 0);
            ++genre.problems;
        }
    }
    // An empty map would let the loop below pass without a single check.
    ASSERT_FALSE(genres.empty());
    for (const auto& [id, genre] : genres) {
        EXPECT_GE(genre.problems, 40) << "puzzle id " << id;
        EXPECT_GE(genre.levels.size(), 3u) << "puzzle id " << id;
        EXPECT_GE(genre.collections.size(), 2u) << "puzzle id " << id;
    }
}

// Every genre has an intro collection of levels 1-2, an advanced one of 3-4 and an expert
// one of 4-5, each of at least 30 problems; intro and advanced on boards of 6 to 10 cells a
// side, expert up to 15.
TEST(ShippedCollectionsTest, IntroAdvancedAndExpertCollectionsKeepTheirLevelsAndSizes) {
    struct Kind {
        const char* suffix;
        int lowest, highest, largestSide;
    };
    // The level ranges of advanced and expert overlap at 4, so the suffix of the key, not the
    // level, decides which limits apply.
    const Kind kinds[] = {{"-intro", 1, 2, 10}, {"-advanced", 3, 4, 10}, {"-expert", 4, 5, 15}};
    std::map<int, std::set<std::string>> kindsSeen;
    for (const auto& [key, problems] : menuCollections()) {
        const auto integer = [](const Value& problem, const char* field) {
            return problem.find(field) ? problem.find(field)->integerOr(0) : 0;
        };
        // Guards problems[0] below, which gives the puzzle id for the whole collection.
        if (problems.empty()) {
            continue;
        }
        const Kind* kind = nullptr;
        // Iterates by reference so that the pointer kept in `kind` points into the array and stays
        // valid after the loop.
        for (const Kind& k : kinds) {
            const std::string suffix = k.suffix;
            if (key.size() > suffix.size() &&
                key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
                kind = &k;
            }
        }
        // A menu collection with none of the three suffixes fails here, before the pointer is
        // used.
        ASSERT_NE(kind, nullptr) << key;
        // A set of suffixes per puzzle id: two "-intro" collections of one genre count once, so
        // the final size of 3 means each kind was seen.
        kindsSeen[integer(problems[0], "puzzleid")].insert(kind->suffix);
        EXPECT_GE(problems.size(), 30u) << key;
        for (const Value& problem : problems) {
            EXPECT_GE(integer(problem, "level"), kind->lowest) << key;
            EXPECT_LE(integer(problem, "level"), kind->highest) << key;
            EXPECT_LE(std::max(integer(problem, "width"), integer(problem, "height")),
                      kind->largestSide)
                << key;
        }
    }
    // Adding or dropping a genre in the menu means changing this number.
    EXPECT_EQ(kindsSeen.size(), 6u);
    for (const auto& [genre, seen] : kindsSeen) {
        EXPECT_EQ(seen.size(), 3u) << "puzzle id " << genre;
    }
}

// Gives each test its own directory, named after the running test so that different tests running
// in parallel do not share files, and removes it afterwards.
class ValidateFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("lumisk-validate-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Uses EXPECT rather than ASSERT because it returns a value, which ASSERT does not allow.
    // Tests may write the same name again to replace an earlier file.
    fs::path write(const std::string& name, const Value& value) {
        const fs::path path = dir_ / name;
        EXPECT_TRUE(writePropertyList(path, value));
        return path;
    }

    fs::path dir_;
};

// The baseline that the fault cases alter. Its question has 25 characters, one per cell. Problems
// put together in one collection need different names, since a repeated name is itself a fault.
Value::Dictionary goodProblem(const std::string& name) {
    // 5 x 5, one solution, level 2.
    return Value::Dictionary{{"puzzleid", 14},
                             {"width", 5},
                             {"height", 5},
                             {"level", 2},
                             {"name", name},
                             {"jaAuthor", "作者"},
                             {"enAuthor", "Author"},
                             {"standardTime", "3-5"},
                             {"question", "9995999199199939959991999"}};
}

// A null value removes the key instead of storing null. The problem is taken by value, so the
// caller's copy is untouched and calls can be nested to change several fields.
Value::Dictionary with(Value::Dictionary problem, const std::string& key, Value value) {
    if (value.isNull()) {
        problem.erase(key);
    } else {
        problem[key] = std::move(value);
    }
    return problem;
}

TEST_F(ValidateFaultTest, ReportsEveryFaultyProblemAndOnlyThose) {
    struct Case {
        const char* what;
        Value problem;
    };
    // The label is more than a description: one that starts with "good" expects no errors. The
    // order matters too, as the third case repeats the name of the first and the checks at the end
    // use fixed indexes.
    const Case cases[] = {
        {"good", goodProblem("a")},
        {"good with decimal-text numbers", with(goodProblem("b"), "width", "5")},
        {"name used twice", goodProblem("a")},
        {"level the solver does not grade", with(goodProblem("c"), "level", 3)},
        {"level outside 1 to 5", with(goodProblem("d"), "level", 0)},
        {"two solutions",
         with(with(with(goodProblem("e"), "question", "99"), "height", 1), "width", 2)},
        {"no solution", with(goodProblem("f"), "question", "9995999199199939959991994")},
        {"question too short", with(goodProblem("g"), "question", "999599919919993995999199")},
        {"puzzle id without rules", with(goodProblem("h"), "puzzleid", 16)},
        {"no author", with(goodProblem("i"), "enAuthor", Value())},
        {"standard time not minutes", with(goodProblem("j"), "standardTime", "ten")},
        {"board of no cells", with(with(goodProblem("k"), "width", 0), "question", "")},
        {"not a dictionary", Value("14 5 5")},
    };
    Value::Array problems;
    for (const Case& c : cases) {
        problems.push_back(c.problem);
    }
    const ToolRun run = runTool("validate " + quoted(write("faults.plist", problems)));
    EXPECT_EQ(run.status, 1);
    // Line i reports problem i, even for an element that is not a dictionary, so the counts must
    // match before the loop indexes both.
    ASSERT_EQ(run.lines.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        const bool good = std::string(cases[i].what).rfind("good", 0) == 0;
        EXPECT_EQ(run.lines[i]["errors"].empty(), good)
            << cases[i].what << ": " << run.lines[i].dump();
    }
    EXPECT_EQ(run.lines[0]["level"], 2);
    EXPECT_EQ(run.lines[0]["solutions"], 1);
    // Index 5 is the "two solutions" case, a board 2 wide and 1 high; inserting a case before it
    // shifts this index.
    EXPECT_EQ(run.lines[5]["solutions"], 2);
}

TEST_F(ValidateFaultTest, PassesAGoodCollectionAndRefusesUnreadableFiles) {
    EXPECT_EQ(
        runTool("validate " + quoted(write("good.plist", Value::Array{goodProblem("a")}))).status,
        0);
    // Status 1 means the input was read or looked for and refused, here for an empty array, a
    // top-level dictionary and a missing file; status 2, below, means the command line named no
    // file.
    EXPECT_EQ(runTool("validate " + quoted(write("empty.plist", Value::Array{}))).status, 1);
    EXPECT_EQ(runTool("validate " + quoted(write("dict.plist", Value::Dictionary{}))).status, 1);
    EXPECT_EQ(runTool("validate " + quoted(dir_ / "missing.plist")).status, 1);
    EXPECT_EQ(runTool("validate 2>/dev/null").status, 2);
}

TEST_F(ValidateFaultTest, ChecksTheMenuRowsAndTheCollectionsTheyName) {
    // Has to exist before the menus are checked, because the row's key "good" leads to good.plist
    // beside the menu.
    write("good.plist", Value::Array{goodProblem("a")});
    const Value::Dictionary row{{"type", "pl"}, {"key", "good"}, {"ja", "良い"}, {"en", "Good"}};
    const Value::Dictionary page{{"type", "bundle"}, {"key", "help"}, {"ja", "?"}, {"en", "?"}};
    EXPECT_EQ(
        runTool("validate --menu " + quoted(write("menu.plist", Value::Array{row, page}))).status,
        0);
    // In turn: a row without its English title, a key that climbs out of the directory, and a key
    // with no file. Each keeps "key", which the failure message reads.
    const Value::Dictionary faults[] = {
        with(row, "en", Value()),
        with(row, "key", "../good"),
        with(row, "key", "absent"),
    };
    for (const Value::Dictionary& fault : faults) {
        EXPECT_EQ(
            runTool("validate --menu " + quoted(write("menu.plist", Value::Array{fault}))).status,
            1)
            << fault.at("key").string();
    }
    // The same collection listed twice is refused although each row alone is valid.
    EXPECT_EQ(
        runTool("validate --menu " + quoted(write("menu.plist", Value::Array{row, row}))).status,
        1);
    // The page row was accepted beside a collection above, but a menu with no collection at all is
    // refused.
    EXPECT_EQ(runTool("validate --menu " + quoted(write("menu.plist", Value::Array{page}))).status,
              1);
}

TEST_F(ValidateFaultTest, PackWritesGeneratedProblemsAsAValidCollection) {
    const fs::path out = dir_ / "made.plist";
    // The status is that of pack, the last command in the pipeline; generate's output is judged by
    // the checks that follow.
    ASSERT_EQ(runShell(kTool +
                       " generate --puzzleid 14 --width 6 --height 6 --level 2 --count 3 "
                       "--seed 11 --name-prefix 'Test ' --first 4 | " +
                       kTool + " pack " + quoted(out))
                  .status,
              0);
    const auto collection = readPropertyList(out);
    ASSERT_TRUE(collection && collection->array());
    ASSERT_EQ(collection->array()->size(), 3u);
    const Value& first = (*collection->array())[0];
    // The name is the prefix "Test " followed by the number given with --first.
    EXPECT_EQ(*first.find("name")->string(), "Test 4");
    EXPECT_EQ(first.find("level")->integerOr(0), 2);
    // 6 x 6 cells, one character each.
    EXPECT_EQ(first.find("question")->string()->size(), 36u);
    EXPECT_EQ(runTool("validate " + quoted(out)).status, 0);
}

TEST_F(ValidateFaultTest, RefusesACollectionWhoseLevelsFall) {
    const auto packed = [&](const char* name, int firstLevel, int secondLevel) {
        const fs::path out = dir_ / name;
        // Only builds the command text; nothing runs until runShell gets the whole pipeline.
        const auto make = [&](int level, int number) {
            return kTool + " generate --puzzleid 14 --width 6 --height 6 --level " +
                   std::to_string(level) + " --seed 3 --first " + std::to_string(number);
        };
        // The braces group both generate commands so that pack reads their output as one stream,
        // in call order. The shell needs the space after "{" and the ";" before "}". Pack is
        // expected to accept falling levels too; refusing them is left to validate.
        EXPECT_EQ(runShell("{ " + make(firstLevel, 1) + "; " + make(secondLevel, 2) + "; } | " +
                           kTool + " pack " + quoted(out))
                      .status,
                  0);
        return runTool("validate " + quoted(out));
    };
    EXPECT_EQ(packed("rising.plist", 1, 2).status, 0);
    const ToolRun falling = packed("falling.plist", 2, 1);
    EXPECT_EQ(falling.status, 1);
    ASSERT_EQ(falling.lines.size(), 2u);
    EXPECT_TRUE(falling.lines[0]["errors"].empty()) << falling.lines[0].dump();
    // Only the later problem is blamed, with exactly one error. The text is compared in full, so
    // rewording the tool's message means changing it here.
    ASSERT_EQ(falling.lines[1]["errors"].size(), 1u) << falling.lines[1].dump();
    EXPECT_EQ(falling.lines[1]["errors"][0],
              "the level falls from 2 to 1 as the problem number rises");
}

// report: one line per size and level, each attempt of every seed counted and graded.
TEST(ReportTest, SummarisesEverySizeAndLevelAndRefusesBadOptions) {
    const ToolRun run =
        runTool("report --puzzleid 15 --sizes 5,6 --levels 1,3 --seeds 3 --first-seed 7");
    EXPECT_EQ(run.status, 0);
    // Two sizes times two levels, with the size as the outer loop, as the table below spells out.
    ASSERT_EQ(run.lines.size(), 4u);
    const std::pair<int, int> order[] = {{5, 1}, {5, 3}, {6, 1}, {6, 3}};
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        const auto& line = run.lines[i];
        EXPECT_EQ(line["width"], order[i].first) << line.dump();
        EXPECT_EQ(line["height"], order[i].first) << line.dump();
        EXPECT_EQ(line["level"], order[i].second) << line.dump();
        EXPECT_EQ(line["tried"], 3) << line.dump();
        EXPECT_EQ(line["made"], 3) << line.dump();
        EXPECT_TRUE(line["faults"].empty()) << line.dump();
        // Times depend on the machine, so only their relation is checked, not their values.
        EXPECT_GE(line["slowestMilliseconds"].get<double>(),
                  line["medianMilliseconds"].get<double>());
        EXPECT_GE(line["medianCpuMilliseconds"].get<double>(), 0);
    }
    const ToolRun quick =
        runTool("report --puzzleid 15 --sizes 5 --levels 2 --seeds 2 --no-search");
    ASSERT_EQ(quick.lines.size(), 1u);
    // Without the search there are no nodes to count, so the field is null, while the effort is
    // still reported.
    EXPECT_TRUE(quick.lines[0]["medianSearchNodes"].is_null()) << quick.lines[0].dump();
    EXPECT_FALSE(quick.lines[0]["medianEffort"].is_null()) << quick.lines[0].dump();
    // Each is a usage error with status 2: no options, an unsupported puzzle id, zero seeds, a
    // level above 5, an option without its value, and an unknown option.
    for (const char* bad : {"", "--puzzleid 16", "--puzzleid 15 --seeds 0",
                            "--puzzleid 15 --levels 1,6", "--puzzleid 15 --sizes", "--colour 3"}) {
        EXPECT_EQ(runTool(std::string("report ") + bad + " 2>/dev/null").status, 2) << bad;
    }
}

TEST_F(ValidateFaultTest, PackRefusesLinesThatAreNotProblems) {
    const fs::path input = dir_ / "lines.jsonl";
    for (const char* line :
         {R"({"puzzleid": 14, "colour": "red"})", R"({"width": [5]})", R"(not json)"}) {
        // Mode "w" empties the file, so each round feeds pack a single line, and one without a
        // closing newline. It is closed before the tool runs so that the buffered text is in the
        // file.
        std::FILE* f = std::fopen(input.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(line, f);
        std::fclose(f);
        EXPECT_EQ(
            runTool("pack " + quoted(dir_ / "out.plist") + " < " + quoted(input) + " 2>/dev/null")
                .status,
            1)
            << line;
        // A refused input must leave no output behind. The rounds share this path, so a file left
        // by one would make the later ones fail as well.
        EXPECT_FALSE(fs::exists(dir_ / "out.plist")) << line;
    }
}

}  // namespace
}  // namespace lumisk
