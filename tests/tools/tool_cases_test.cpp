// Runs lumisk-tool on every case file in tests/tools/cases: NAME.COMMAND.in.jsonl holds
// input lines, NAME.COMMAND.out.jsonl the expected answer to each, compared as JSON.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Turns each input file in the case directory into one parameterized test, which sends the whole
// file through a single run of the tool and pairs answers with expected lines by index. The
// command comes from the file name, so a new pair of files adds a test without new code. A file
// that can't be opened reads as no lines, and the line counts are compared before any pairing, so
// a missing expected file fails there when there is input.
std::vector<std::string> readLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Runs the tool with `command`, feeding it the file; returns its standard output lines.
std::vector<std::string> runTool(const std::string& command, const fs::path& input) {
    // The shell does the redirection, so the pipe is needed only for reading the output.
    const std::string shell =
        std::string("'") + LUMISK_TOOL_PATH + "' " + command + " < '" + input.string() + "'";
    std::vector<std::string> lines;
    FILE* pipe = popen(shell.c_str(), "r");
    if (pipe == nullptr) {
        return lines;
    }
    std::string current;
    // An int, because EOF must stay distinct from every byte value.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(c);
        }
    }
    // Waits for the tool to end; it must exit with 0 even when it refuses some lines.
    EXPECT_EQ(pclose(pipe), 0) << shell;
    return lines;
}

struct CaseFile {
    fs::path input;
    fs::path expected;
    std::string command;
};

std::vector<CaseFile> caseFiles() {
    std::vector<CaseFile> files;
    const fs::path dir = fs::path(LUMISK_SOURCE_DIR) / "tests/tools/cases";
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const std::string suffix = ".in.jsonl";
        // The size test also keeps the subtraction in substr from going below zero.
        if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix) {
            continue;
        }
        const std::string stem = name.substr(0, name.size() - suffix.size());
        // "a.b.solve.in.jsonl" has the stem "a.b.solve" and the command "solve". Without a dot,
        // rfind gives npos, adding 1 wraps to 0, and the whole stem is the command.
        const std::string command = stem.substr(stem.rfind('.') + 1);
        files.push_back({entry.path(), dir / (stem + ".out.jsonl"), command});
    }
    // Directory iteration has no set order; sorting keeps the order of the tests stable.
    std::sort(files.begin(), files.end(),
              [](const CaseFile& a, const CaseFile& b) { return a.input < b.input; });
    return files;
}

// GoogleTest finds this by argument type and shows the file name for the parameter instead of its
// raw bytes.
void PrintTo(const CaseFile& c, std::ostream* os) {
    *os << c.input.filename();
}

class ToolCaseTest : public ::testing::TestWithParam<CaseFile> {};

TEST_P(ToolCaseTest, AnswersEveryLineAsExpected) {
    const CaseFile& c = GetParam();
    const auto inputs = readLines(c.input);
    const auto expected = readLines(c.expected);
    const auto actual = runTool(c.command, c.input);
    ASSERT_EQ(expected.size(), inputs.size()) << c.expected << " must answer every input line";
    ASSERT_EQ(actual.size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // With exceptions off, bad JSON gives a discarded value, so the assertions below can name
        // the line.
        const auto want = nlohmann::json::parse(expected[i], nullptr, false);
        const auto got = nlohmann::json::parse(actual[i], nullptr, false);
        ASSERT_FALSE(want.is_discarded()) << c.expected << ":" << i + 1;
        ASSERT_FALSE(got.is_discarded()) << actual[i];
        if (want.contains("error")) {
            // Error texts are for people; the case only says that the line is refused.
            EXPECT_TRUE(got.contains("error")) << "line " << i + 1 << ": " << inputs[i] << "\n"
                                               << actual[i];
            continue;
        }
        EXPECT_EQ(got, want) << "line " << i + 1 << ": " << inputs[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolCaseTest, ::testing::ValuesIn(caseFiles()),
                         [](const auto& info) {
                             std::string name = info.param.input.filename().string();
                             name = name.substr(0, name.find(".in.jsonl"));
                             // GoogleTest accepts only letters, digits and underscores here:
                             // "a.solve" becomes "a_solve".
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
