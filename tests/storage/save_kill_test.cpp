// Kills a child that plays and saves the way the game does (save_kill_child) with SIGKILL at
// random moments, over and over on one documents directory, each child resuming what the
// one before left. After every kill each file parses and holds a whole save (the old or the
// new one, never a mix), the resume file holds every move whose save had reached the disk,
// the next child resumes exactly that game, and in the runs that save with the game's own
// delay every move made a second before the kill is there.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "storage/background_writer.h"
#include "storage_test_support.h"

extern char** environ;

namespace lumisk {
namespace {

using testing::TemporaryStore;
using testing::writeValue;

constexpr int kKills = 220;
// The child restarts its board when the history holds this many moves.
constexpr int kRestartAt = 500;
// Every this many kills one run plays for longer than a second at the game's own delay.
constexpr int kLongRunEvery = 40;

long long monotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// What one child said before it was killed.
struct ChildReport {
    int resumed = -1;
    int lastSaved = -1;     // moves in the last resume file it reported on disk
    int lastProgress = -1;  // clock of the last progress it reported on disk
    std::vector<std::pair<int, long long>> moves;  // (moves made, when)
    std::vector<std::string> errors;
};

ChildReport parseReport(const std::string& output) {
    ChildReport report;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        char kind = 0;
        fields >> kind;
        if (kind == 'r') {
            fields >> report.resumed;
        } else if (kind == 'a') {
            fields >> report.lastSaved;
        } else if (kind == 's') {
            fields >> report.lastProgress;
        } else if (kind == 'm') {
            int count = 0;
            long long when = 0;
            fields >> count >> when;
            report.moves.emplace_back(count, when);
        } else if (kind == 'e') {
            report.errors.push_back(line);
        }
    }
    return report;
}

// Starts the child, kills it `lifetime` after its start (or, with `afterReady`, after it
// has resumed the game and begun to play), and returns what it printed.
std::string runAndKill(const TemporaryStore& store, int delayMs, bool afterReady,
                       std::chrono::microseconds lifetime, long long* killedAt) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string bundle = store.bundle().string();
    const std::string documents = store.documents().string();
    const std::string delay = std::to_string(delayMs);
    char* const argv[] = {const_cast<char*>(SAVE_KILL_CHILD), const_cast<char*>(bundle.c_str()),
                          const_cast<char*>(documents.c_str()), const_cast<char*>(delay.c_str()),
                          nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, SAVE_KILL_CHILD, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    EXPECT_EQ(spawned, 0) << SAVE_KILL_CHILD;
    std::string output;
    char buffer[4096];
    if (afterReady) {
        pollfd ready{out[0], POLLIN, 0};
        while (output.find("r ") == std::string::npos && ::poll(&ready, 1, 10000) > 0) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            output.append(buffer, static_cast<std::size_t>(n));
        }
    }
    std::this_thread::sleep_for(lifetime);
    *killedAt = monotonicNanoseconds();
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself, status " << status;
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    return output;
}

// The clock of the resume file (the number of moves made so far), with its history checked
// line by line against the child's moves since its last restart; 0 when there is no resume
// file, -1 (with a failure) when it is not a whole save.
int movesInResumeFile(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) {
        return 0;
    }
    const std::optional<Value> saved = readPropertyList(path);
    if (!saved || !saved->isArray() || saved->array()->size() != 2) {
        ADD_FAILURE() << "the resume file is not a whole saved game";
        return -1;
    }
    const Value::Array& header = *(*saved->array())[0].array();
    const std::string& text = *(*saved->array())[1].string();
    EXPECT_EQ(header[0], Value("kill"));
    const int clock = header[3].integerOr(-1);
    std::vector<std::string> lines;
    std::istringstream pieces(text);
    for (std::string line; std::getline(pieces, line, '@');) {
        lines.push_back(line);
    }
    const int first = clock - static_cast<int>(lines.size());
    if (first < 0 || first % kRestartAt != 0) {
        ADD_FAILURE() << lines.size() << " moves do not end at clock " << clock;
        return -1;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int move = first + static_cast<int>(i);
        int position = 0, oldValue = 0, newValue = 0, time = 0;
        char comma = 0;
        std::istringstream fields(lines[i]);
        fields >> position >> comma >> oldValue >> comma >> newValue >> comma >> time;
        if (position != move % 100 || newValue != move + 1 || time != move) {
            ADD_FAILURE() << "move " << move << " reads " << lines[i];
            return -1;
        }
    }
    return clock;
}

TEST(SaveKill, EveryKillLeavesWholeFilesWithEverySavedMove) {
    TemporaryStore store;
    writeValue(store.bundle() / "kill.plist",
               Value(Value::Array{Value(Value::Dictionary{{"puzzleid", 14},
                                                          {"width", 10},
                                                          {"height", 10},
                                                          {"level", 1},
                                                          {"name", "k0"},
                                                          {"question", std::string(100, '9')}})}));
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> shortLife(0, 60000);  // microseconds
    int onDisk = 0;          // moves in the resume file after the last kill
    int longestChecked = 0;  // the most moves a long run had to have saved
    int savesSeen = 0;
    int progressSeen = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const bool longRun = kill % kLongRunEvery == kLongRunEvery - 1;
        long long killedAt = 0;
        // One kill in three may come while the child starts (and opens or resumes the game).
        const bool afterReady = longRun || kill % 3 != 0;
        const ChildReport report =
            parseReport(runAndKill(store, longRun ? kAutosaveDelayMs : 2, afterReady,
                                   longRun ? std::chrono::microseconds(1300000)
                                           : std::chrono::microseconds(shortLife(random)),
                                   &killedAt));
        EXPECT_TRUE(report.errors.empty()) << report.errors.front();
        if (report.resumed >= 0) {
            EXPECT_EQ(report.resumed, onDisk) << "the child did not resume the saved game";
        }
        savesSeen += report.lastSaved >= 0;
        progressSeen += report.lastProgress >= 0;

        int temporaryFiles = 0;
        for (const auto& entry : std::filesystem::directory_iterator(store.documents())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".")) {
                ++temporaryFiles;  // of a write the kill interrupted
                continue;
            }
            EXPECT_TRUE(readPropertyList(entry.path())) << name << " does not parse";
        }
        // Each start removes what interrupted saves left, so they never pile up: one from
        // this kill, and one more when this child was killed before it had removed them.
        EXPECT_LE(temporaryFiles, 2);
        const int moves = movesInResumeFile(store.documents() / "ResumeData");
        ASSERT_GE(moves, 0);
        EXPECT_GE(moves, report.lastSaved) << "a save the child saw on disk is gone";
        EXPECT_GE(moves, onDisk) << "the saved game went back";
        if (const auto status = readPropertyList(store.documents() / "kill.save")) {
            const Value* entry = status->find("k0");
            ASSERT_TRUE(entry);
            EXPECT_GE(entry->find("saveTimerCount")->integerOr(-1), report.lastProgress);
        }
        if (longRun) {
            // Every move made a second before the kill has been saved.
            int due = 0;
            for (const auto& [count, when] : report.moves) {
                if (when <= killedAt - 1000000000LL) {
                    due = count;
                }
            }
            EXPECT_GE(moves, due) << "moves made a second before the kill are missing";
            longestChecked = std::max(longestChecked, due);
        }
        onDisk = moves;
    }
    std::printf(
        "saves seen in %d of %d runs, progress in %d, %d moves on disk, %d due in a long run\n",
        savesSeen, kKills, progressSeen, onDisk, longestChecked);
    // The runs did what they are for.
    EXPECT_GT(savesSeen, kKills / 4);
    EXPECT_GT(progressSeen, 0);
    EXPECT_GT(longestChecked, 0);
    EXPECT_GT(onDisk, 1000);
}

}  // namespace
}  // namespace lumisk
