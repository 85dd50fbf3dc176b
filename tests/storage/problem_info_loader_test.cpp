// Tests of the save store: the files each game event leaves behind, resume and last-played
// handling, status merging, and what unusable names and damaged files do.
#include "storage/problem_info_loader.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <functional>

#include "storage_test_support.h"

namespace lumisk {

// Reaches the store's private paths and loader for the tests.
struct ProblemInfoLoaderTestAccess {
    // Plain auto hands back the optional path by value. The tests compare it with a full path, and
    // read an empty one as "no place for this file", as for an unusable name or a store without a
    // documents directory.
    static auto resumePath(const ProblemInfoLoader& s) { return s.resumePath(); }
    static auto lastProblemPath(const ProblemInfoLoader& s) { return s.lastProblemPath(); }
    static auto statusPath(const ProblemInfoLoader& s, std::string_view c) {
        return s.problemCollectionStatusPath(c);
    }
    static auto historyPath(const ProblemInfoLoader& s, std::string_view c, int n) {
        return s.historyPathCollection(c, n);
    }
    // Gives a shared pointer that is null when the collection or the number does not exist. With
    // the five problems of the fixture, 4 is found while 5 and -1 are not.
    static auto loadProblem(const ProblemInfoLoader& s, std::string_view c, int n) {
        return s.loadProblem(c, n);
    }
};

namespace {

using Access = ProblemInfoLoaderTestAccess;
using testing::listDirectory;
using testing::readBytes;
using testing::TemporaryStore;
using testing::writeBytes;
using testing::writeValue;

using Array = Value::Array;
using Dictionary = Value::Dictionary;

// The name repeats the index, so a test can tell which element it was given. The level runs
// through 1 to 5 and starts over: i = 4 gives 5, i = 5 gives 1 again.
Value problemDictionary(int i) {
    return Value(Dictionary{{"puzzleid", 14},
                            {"width", 7},
                            {"height", 7},
                            {"level", 1 + i % 5},
                            {"name", "p" + std::to_string(i)},
                            {"jaAuthor", "作者"},
                            {"enAuthor", "Author"},
                            {"standardTime", "10-15"},
                            {"question", "......."}});
}

// A problem's number is its position in this array, counted from 0, so collectionOf(5) holds the
// numbers 0 to 4.
Value collectionOf(int count) {
    Array problems;
    for (int i = 0; i < count; ++i) {
        problems.push_back(problemDictionary(i));
    }
    return Value(std::move(problems));
}

// The arguments do not follow the order of the keys below, and all are plain ints, so a swap would
// compile unnoticed. For example, entry(2, 90, 12, 1, -1) is status 2, best time 90, best step 12,
// one completion and a timer count of -1.
Value entry(int status, int bestTime, int bestStep, int completeCount, int saveTimerCount) {
    return Value(Dictionary{{"bestStep", bestStep},
                            {"bestTime", bestTime},
                            {"completeCount", completeCount},
                            {"completeStatus", status},
                            {"saveTimerCount", saveTimerCount}});
}

// Builds the layout shared by history and resume files: an outer array whose first element is the
// header array and whose second, if given, is the text of the moves. Passing nullopt or {} leaves
// a header-only array of one element, while an empty string would still add a second one.
Value savedHistory(const char* collection, int cono, bool flag, int clock,
                   std::optional<const char*> moves) {
    // The header has to be an array of its own inside the outer one. With the four values placed
    // directly in the outer array, the file would be the HeaderNotArray case that resuming
    // rejects.
    Array saved{Value(Array{collection, cono, flag, clock})};
    if (moves) {
        saved.emplace_back(*moves);
    }
    return Value(std::move(saved));
}

// The file's content, or null when it is not there (or unreadable).
Value fileValue(const std::filesystem::path& path) {
    // A missing file therefore compares equal to Value(), which lets the flow table write "no
    // file" as a null value. Tests that must know whether a file exists ask the file system
    // instead.
    return readPropertyList(path).value_or(Value());
}

class SaveStore : public ::testing::Test {
protected:
    // Writes the bundle's only collection for most tests, numbers 0 to 4. A derived fixture that
    // overrides SetUp has to call this one, or "easy" does not exist for it.
    void SetUp() override { writeValue(store_.bundle() / "easy.plist", collectionOf(5)); }
    std::filesystem::path documents(const char* name) const { return store_.documents() / name; }
    ProblemInfoLoader& loader() { return store_.loader(); }

    // GoogleTest builds a new fixture object for each test, so each one starts with its own store
    // and sees no files left by the test before.
    TemporaryStore store_;
};

// --- Paths ---

TEST_F(SaveStore, PathsJoinTheDocumentsDirectory) {
    // The number is appended to the name of the status file, so "easy" with 12 gives easy.save.12
    // beside easy.save. The resume and last-played files have fixed names, one of each per store.
    EXPECT_EQ(Access::historyPath(loader(), "easy", 12), documents("easy.save.12"));
    EXPECT_EQ(Access::statusPath(loader(), "easy"), documents("easy.save"));
    EXPECT_EQ(Access::resumePath(loader()), documents("ResumeData"));
    EXPECT_EQ(Access::lastProblemPath(loader()), documents("LastPlayData"));
}

// --- The flows: files afterwards, from one starting state ---

struct FlowCase {
    const char* name;
    // Runs once, after the four start files are written and before they are compared. It may hold
    // expectations of its own about what the call returns.
    std::function<void(const ProblemInfoLoader&)> event;
    Value resume;   // null: no resume file
    Value last;     // the last-played file
    Value history;  // the history file of p3; null: none
    Value status;   // the status file
};

// Before every event: p3 was saved unfinished with its moves, p1 was being played when
// the application was terminated, and p1 was opened last.
const Value kStartHistory = savedHistory("easy", 3, true, 40, "0,1,0,5");
// These constants must stay above kFlows, whose rows copy them: objects at namespace scope in one
// file are initialised from top to bottom, so a row placed earlier would copy a value not yet
// built.
const Value kStartResume = savedHistory("easy", 1, true, 12, "1,1,0,2");
const Value kStartLast = Value(Array{"easy", 1});
// The completion count of -1 and the timer count of 40 are chosen so that changes show: quitting
// with a save turns them into 0 and 75, solving into 1 and -1, and the other events leave them as
// they are.
const Value kStartStatus = Value(Dictionary{{"p3", entry(1, -1, -1, -1, 40)}});

// Called from inside the events, so the problem is loaded when the start files are already in
// place.
std::shared_ptr<Problem> problem3(const ProblemInfoLoader& loader) {
    return Access::loadProblem(loader, "easy", 3);
}

// After the name and the event, each row lists the expected resume, last-played, history and
// status contents, in that order. All four are compared for every row, so a row also states which
// files its event must leave alone.
const FlowCase kFlows[] = {
    {"FreshStart",
     [](const ProblemInfoLoader& loader) { EXPECT_FALSE(loader.startProblem("easy", 2)); }, Value(),
     Value(Array{"easy", 2}), kStartHistory, kStartStatus},
    {"OpenWithSavedMoves",
     [](const ProblemInfoLoader& loader) {
         // Loading a history is more than a read: as the expected values of this row show, it also
         // removes the resume file of p1 and records p3 as the last played problem.
         EXPECT_EQ(loader.loadHistory("easy", 3), *kStartHistory.array());
     },
     Value(), Value(Array{"easy", 3}), kStartHistory, kStartStatus},
    {"QuitAndSave",
     [](const ProblemInfoLoader& loader) {
         // The first array goes to the history file and the second to the resume file. The resume
         // file gets only the header, with the flag false, because the moves are already in the
         // history file. The status entry takes the timer count 75 from the problem object, not
         // from either header.
         auto p = problem3(loader);
         p->setSaveTimerCount(75);
         loader.saveDataBoard(*p, *savedHistory("easy", 3, true, 75, "0,1,0,5@2,1,0,70").array(),
                              *savedHistory("easy", 3, false, 75, std::nullopt).array());
     },
     savedHistory("easy", 3, false, 75, std::nullopt), kStartLast,
     savedHistory("easy", 3, true, 75, "0,1,0,5@2,1,0,70"),
     Value(Dictionary{{"p3", entry(1, -1, -1, 0, 75)}})},
    {"QuitWithoutSaving",
     [](const ProblemInfoLoader& loader) { EXPECT_TRUE(loader.discardResumeData()); }, Value(),
     kStartLast, kStartHistory, kStartStatus},
    {"Solve",
     [](const ProblemInfoLoader& loader) {
         // The caller sets every field of the result, and the loader only stores them.
         // updateComplete then also deletes the history of p3 and the resume file, so a solved
         // problem has nothing left to continue.
         auto p = problem3(loader);
         p->setStatus(kStatusSolved);
         p->setBestTime(90);
         p->setBestStep(12);
         p->setCompleteCount(1);
         p->setSaveTimerCount(-1);
         EXPECT_TRUE(loader.updateComplete(*p));
     },
     Value(), kStartLast, Value(), Value(Dictionary{{"p3", entry(2, 90, 12, 1, -1)}})},
    {"TerminateDuringAGame",
     [](const ProblemInfoLoader& loader) {
         // Only the resume file changes here. The history and the status entry still say 40
         // although the game had reached 50, so the newer moves exist in the resume file alone.
         loader.saveResumeDataBoard(*savedHistory("easy", 3, true, 50, "0,1,0,5@4,1,0,49").array());
     },
     savedHistory("easy", 3, true, 50, "0,1,0,5@4,1,0,49"), kStartLast, kStartHistory,
     kStartStatus},
    {"ResumeFromTheMenu",
     [](const ProblemInfoLoader& loader) {
         const auto resumed = loader.loadResumeProblemAndHistory();
         // A failed ASSERT returns from this lambda only, so the comparison of the four files in
         // the test body still runs. ASSERT also needs a function returning void, which the lambda
         // is.
         ASSERT_TRUE(resumed);
         EXPECT_EQ(resumed->problem()->name(), "p1");
         // The status file has no entry for p1, so the 12 can only come from the header of the
         // resume file.
         EXPECT_EQ(resumed->problem()->saveTimerCount(), 12);
         EXPECT_EQ(resumed->history(), *kStartResume.array());
     },
     // The resume file stays until the game screen's first save replaces it.
     kStartResume, Value(Array{"easy", 1}), kStartHistory, kStartStatus},
};

class Flow : public SaveStore, public ::testing::WithParamInterface<FlowCase> {};

// Each row starts from the same four files, so a difference afterwards comes from the event alone.
TEST_P(Flow, LeavesTheExpectedFiles) {
    writeValue(documents("easy.save.3"), kStartHistory);
    writeValue(documents("ResumeData"), kStartResume);
    writeValue(documents("LastPlayData"), kStartLast);
    writeValue(documents("easy.save"), kStartStatus);

    GetParam().event(loader());

    EXPECT_EQ(fileValue(documents("ResumeData")), GetParam().resume);
    EXPECT_EQ(fileValue(documents("LastPlayData")), GetParam().last);
    EXPECT_EQ(fileValue(documents("easy.save.3")), GetParam().history);
    EXPECT_EQ(fileValue(documents("easy.save")), GetParam().status);
    // The four comparisons above would not notice an extra file. This loop catches one, such as a
    // temporary file left over from writing or a file that was moved aside.
    for (const std::string& name : listDirectory(store_.documents())) {
        EXPECT_TRUE(name == "ResumeData" || name == "LastPlayData" || name == "easy.save" ||
                    name == "easy.save.3")
            << "unexpected file " << name;
    }
}

// The row's name becomes part of the test name, so names must be unique within the table and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Events, Flow, ::testing::ValuesIn(kFlows),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Progress ---

TEST_F(SaveStore, CollectionAppliesStatusEntriesAndCounts) {
    // The entry p9 has no problem in a collection of five and must not be counted: otherwise owari
    // would be 2 and times 31. The expected 3 for mada are p1, p3 and p4, and the best time -1 of
    // p2 is not added to the 30 of p0.
    writeValue(documents("easy.save"), Value(Dictionary{{"p0", entry(2, 30, 9, 2, -1)},
                                                        {"p2", entry(1, -1, -1, 0, 14)},
                                                        {"p9", entry(2, 1, 1, 1, -1)}}));
    const ProblemCollection c = loader().loadProblemCollection("easy");
    ASSERT_EQ(c.problems().size(), 5u);
    EXPECT_EQ(c.collectionName(), "easy");
    EXPECT_EQ(c.owari(), 1);
    EXPECT_EQ(c.totyu(), 1);
    EXPECT_EQ(c.mada(), 3);
    EXPECT_EQ(c.times(), 30);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(c.problems()[static_cast<std::size_t>(i)]->cono(), i);
        EXPECT_EQ(c.problems()[static_cast<std::size_t>(i)]->collection(), "easy");
    }
    EXPECT_EQ(c.problems()[0]->bestStep(), 9);
    EXPECT_EQ(c.problems()[2]->saveTimerCount(), 14);
    EXPECT_EQ(c.problems()[1]->bestTime(), -1);  // never played
}

TEST_F(SaveStore, SavingTwoProblemsKeepsBothEntries) {
    // Both problems are loaded before either is saved, so the object for p4 knows nothing of the
    // result of p1. The second save must therefore read the file again and replace only its own
    // key.
    const auto p1 = Access::loadProblem(loader(), "easy", 1);
    const auto p4 = Access::loadProblem(loader(), "easy", 4);
    p1->setStatus(kStatusSolved);
    p1->setBestTime(20);
    loader().saveProblemCollectionStatus(*p1);
    p4->setStatus(kStatusUnfinished);
    loader().saveProblemCollectionStatus(*p4);
    EXPECT_EQ(
        fileValue(documents("easy.save")),
        Value(Dictionary{{"p1", entry(2, 20, -1, -1, -1)}, {"p4", entry(1, -1, -1, -1, -1)}}));
}

TEST_F(SaveStore, SavingKeepsOtherKeysOfTheEntry) {
    // The key "note" is one the store does not write itself. Saving has to change the known keys
    // within the existing entry instead of putting a new dictionary in its place.
    writeValue(documents("easy.save"),
               Value(Dictionary{{"p0", Value(Dictionary{{"note", "kept"}, {"bestTime", 5}})}}));
    const auto p0 = Access::loadProblem(loader(), "easy", 0);
    p0->setBestTime(3);
    loader().saveProblemCollectionStatus(*p0);
    const Value saved = fileValue(documents("easy.save"));
    // find gives a null pointer for a missing key, so this must stop the test before the pointer
    // is followed below.
    ASSERT_NE(saved.find("p0"), nullptr);
    EXPECT_EQ(*saved.find("p0")->find("note"), Value("kept"));
    EXPECT_EQ(*saved.find("p0")->find("bestTime"), Value(3));
}

// One completion count before a quit with saving, and the count expected both in the object and in
// the file.
struct CompleteCountCase {
    const char* name;
    int before;
    int after;
};

class QuitAndSaveCompleteCount : public SaveStore,
                                 public ::testing::WithParamInterface<CompleteCountCase> {};

TEST_P(QuitAndSaveCompleteCount, NegativeBecomesZeroOthersStay) {
    const auto p = Access::loadProblem(loader(), "easy", 2);
    p->setCompleteCount(GetParam().before);
    // Without any board data the status is still written. The call also changes the object passed
    // in: its status becomes unfinished and a count of -1 becomes 0.
    loader().saveDataBoard(*p, std::nullopt, std::nullopt);
    EXPECT_EQ(p->completeCount(), GetParam().after);
    EXPECT_EQ(p->status(), kStatusUnfinished);
    EXPECT_EQ(*fileValue(documents("easy.save")).find("p2")->find("completeCount"),
              Value(GetParam().after));
    // Nothing to write for the history and the resume file.
    EXPECT_FALSE(std::filesystem::exists(documents("easy.save.2")));
    EXPECT_FALSE(std::filesystem::exists(documents("ResumeData")));
}

INSTANTIATE_TEST_SUITE_P(Counts, QuitAndSaveCompleteCount,
                         ::testing::Values(CompleteCountCase{"MinusOne", -1, 0},
                                           CompleteCountCase{"Zero", 0, 0},
                                           CompleteCountCase{"Three", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStore, EmptyHistoryAndResumeArraysAreNotWritten) {
    const auto p = Access::loadProblem(loader(), "easy", 2);
    // An empty array counts the same as nullopt: no file is made for it, while the status entry is
    // still saved.
    loader().saveDataBoard(*p, Array{}, Array{});
    EXPECT_FALSE(std::filesystem::exists(documents("easy.save.2")));
    EXPECT_FALSE(loader().hasResumeData());
    EXPECT_TRUE(std::filesystem::exists(documents("easy.save")));
}

TEST_F(SaveStore, AGameTooLargeToBeReadAgainIsRefusedAndTheSavedOneKept) {
    const auto p = Access::loadProblem(loader(), "easy", 2);
    // Saves a game of normal size first, so that the refused save has something it could destroy.
    ASSERT_TRUE(loader().saveDataBoard(*p, *savedHistory("easy", 2, true, 5, "0,1,0,3").array(),
                                       *savedHistory("easy", 2, false, 5, std::nullopt).array()));
    const Value kept = fileValue(documents("easy.save.2"));
    const Value keptResume = fileValue(documents("ResumeData"));

    // Far more moves than any game makes: the files would be over what their reader accepts,
    // so writing them would store a game that could never be resumed.
    std::string moves = "0,1,0,3";
    // Each round adds 8 characters to the first 7. The loop stops after 393,216 rounds at
    // 3,145,735 characters, just past the limit of 3,145,728 set here.
    while (moves.size() < (3u << 20)) {
        moves += "@0,1,0,3";
    }
    // Both arrays are too large, so neither file may be replaced. The result has to tell the
    // caller so, since the files on disk still show the earlier game.
    const WriteResult written =
        loader().saveDataBoard(*p, *savedHistory("easy", 2, true, 9, moves.c_str()).array(),
                               *savedHistory("easy", 2, true, 9, moves.c_str()).array());
    EXPECT_FALSE(written);
    EXPECT_EQ(fileValue(documents("easy.save.2")), kept);
    EXPECT_EQ(fileValue(documents("ResumeData")), keptResume);
    // The save made on termination takes a different entry point and must refuse the same data,
    // again keeping the earlier resume file.
    EXPECT_FALSE(
        loader().saveResumeDataBoard(*savedHistory("easy", 2, true, 9, moves.c_str()).array()));
    EXPECT_EQ(fileValue(documents("ResumeData")), keptResume);
}

// --- Resume ---

TEST_F(SaveStore, QuitAndSaveThenResumeTakesMovesFromTheHistoryFile) {
    const auto p = Access::loadProblem(loader(), "easy", 4);
    p->setSaveTimerCount(33);
    // The two headers differ in their flag, true for the history and false for the resume file.
    // That lets the comparison below show which file the resumed history was read from.
    loader().saveDataBoard(*p, *savedHistory("easy", 4, true, 33, "0,1,0,3").array(),
                           *savedHistory("easy", 4, false, 33, std::nullopt).array());
    EXPECT_TRUE(loader().hasResumeData());

    const auto resumed = loader().loadResumeProblemAndHistory();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->problem()->cono(), 4);
    EXPECT_EQ(resumed->problem()->status(), kStatusUnfinished);
    EXPECT_EQ(resumed->problem()->saveTimerCount(), 33);
    EXPECT_EQ(resumed->history(), *savedHistory("easy", 4, true, 33, "0,1,0,3").array());
    // Resuming does not use up either file, so a game that is resumed and then lost can be resumed
    // again.
    EXPECT_TRUE(loader().hasResumeData());
    EXPECT_TRUE(std::filesystem::exists(documents("easy.save.4")));
}

TEST_F(SaveStore, SuspendedGameResumesFromTheResumeFileAlone) {
    // Here the resume array carries the moves itself, so no history file is needed and none may be
    // created by resuming.
    const Value full = savedHistory("easy", 2, true, 61, "3,1,0,60");
    loader().saveResumeDataBoard(*full.array());
    const auto resumed = loader().loadResumeProblemAndHistory();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->problem()->cono(), 2);
    EXPECT_EQ(resumed->problem()->saveTimerCount(), 61);
    EXPECT_EQ(resumed->history(), *full.array());
    EXPECT_FALSE(std::filesystem::exists(documents("easy.save.2")));
    // Resuming also counts as opening the problem, although no startProblem call was made.
    EXPECT_EQ(fileValue(documents("LastPlayData")), Value(Array{"easy", 2}));
}

TEST_F(SaveStore, HeaderOnlyResumeWithoutHistoryFileResumesWithNoMoves) {
    // The header points to moves in a history file that does not exist. That is not a damaged
    // resume file: the game starts with no moves but keeps its clock of 27, and the file stays in
    // place.
    writeValue(documents("ResumeData"), savedHistory("easy", 3, false, 27, std::nullopt));
    const auto resumed = loader().loadResumeProblemAndHistory();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->problem()->cono(), 3);
    EXPECT_EQ(resumed->problem()->saveTimerCount(), 27);
    EXPECT_FALSE(resumed->history());
    EXPECT_TRUE(loader().hasResumeData());
}

TEST_F(SaveStore, ResumeHeaderMayCarryNumbersAsTextAndTheFlagAsInteger) {
    // The texts "1" and "8" are read as numbers, and the integer 1 is accepted as the flag. The
    // BadResume table holds the other side of this rule: "three" is no number and "yes" is no
    // flag.
    writeValue(documents("ResumeData"),
               Value(Array{Value(Array{"easy", "1", 1, "8"}), Value("0,1,0,7")}));
    const auto resumed = loader().loadResumeProblemAndHistory();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->problem()->cono(), 1);
    EXPECT_EQ(resumed->problem()->saveTimerCount(), 8);
    ASSERT_TRUE(resumed->history());
    EXPECT_EQ(resumed->history()->size(), 2u);
}

TEST_F(SaveStore, NoResumeFileGivesNull) {
    EXPECT_FALSE(loader().hasResumeData());
    EXPECT_FALSE(loader().loadResumeProblemAndHistory());
}

// The writer receives the path of the resume file and fills it with content that must not be
// resumable.
struct BadResumeCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> write;
};

class BadResume : public SaveStore, public ::testing::WithParamInterface<BadResumeCase> {};

// A resume file that cannot be resumed gives null, touches no other file and is moved
// aside, so the menu no longer offers it and its bytes are still there to look at.
TEST_P(BadResume, GivesNullAndIsMovedAside) {
    // A resume that went through would record its own problem here, so the unchanged number 0
    // shows that the call gave up before writing anything.
    writeValue(documents("LastPlayData"), Value(Array{"easy", 0}));
    writeValue(documents("easy.save.3"), kStartHistory);
    GetParam().write(documents("ResumeData"));
    // The bytes have to be read before the load, because the load moves the file away.
    const std::string bytes = readBytes(documents("ResumeData"));
    // The store reports resume data for each of these files, so this check does not judge the
    // content. The damage is only noticed when the file is loaded.
    ASSERT_TRUE(loader().hasResumeData());

    EXPECT_FALSE(loader().loadResumeProblemAndHistory());
    EXPECT_FALSE(loader().hasResumeData());
    EXPECT_EQ(readBytes(documents("ResumeData.corrupt")), bytes);
    EXPECT_EQ(fileValue(documents("LastPlayData")), Value(Array{"easy", 0}));
    EXPECT_EQ(fileValue(documents("easy.save.3")), kStartHistory);
}

// The value is captured by copy because the returned function is kept in the test table and runs
// long after this parameter is gone.
auto writesValue(Value v) {
    return [v](const std::filesystem::path& path) { writeValue(path, v); };
}

auto writesBytes(std::string bytes) {
    return [bytes](const std::filesystem::path& path) { writeBytes(path, bytes); };
}

// The rows go from files that cannot be parsed, through wrong shapes and wrong element types, to
// well-formed headers naming a problem that does not exist. Number 5 is the first past the end of
// 0 to 4. The name "../bundle/easy" would lead back to the real collection file, so it has to be
// refused for its form, not because nothing is found. Moves given as {} mean a header-only file.
INSTANTIATE_TEST_SUITE_P(
    Files, BadResume,
    ::testing::Values(
        BadResumeCase{"Garbage", writesBytes("\x01\x02 not a plist")},
        BadResumeCase{"Truncated", writesBytes("<?xml version=\"1.0\"?><plist><array><array>"
                                               "<string>easy</string><integer>3")},
        BadResumeCase{"Dictionary", writesValue(Value(Dictionary{{"easy", 3}}))},
        BadResumeCase{"EmptyArray", writesValue(Value(Array{}))},
        BadResumeCase{"HeaderNotArray", writesValue(Value(Array{"easy", 3, true, 4}))},
        BadResumeCase{"HeaderOfThree", writesValue(Value(Array{Value(Array{"easy", 3, true})}))},
        BadResumeCase{"CollectionNotString",
                      writesValue(Value(Array{Value(Array{7, 3, true, 4}), Value("")}))},
        BadResumeCase{"NumberNotNumeric",
                      writesValue(Value(Array{Value(Array{"easy", "three", true, 4})}))},
        BadResumeCase{"FlagNotBoolean",
                      writesValue(Value(Array{Value(Array{"easy", 3, "yes", 4})}))},
        BadResumeCase{"ClockMissing",
                      writesValue(Value(Array{Value(Array{"easy", 3, true, Value(Array{})})}))},
        BadResumeCase{"UnknownCollection",
                      writesValue(savedHistory("hard", 3, true, 4, "0,1,0,1"))},
        BadResumeCase{"NumberPastTheEnd", writesValue(savedHistory("easy", 5, false, 4, {}))},
        BadResumeCase{"NegativeNumber", writesValue(savedHistory("easy", -1, true, 4, "x"))},
        BadResumeCase{"CollectionEscapes",
                      writesValue(savedHistory("../bundle/easy", 3, false, 4, {}))}),
    [](const auto& info) { return std::string(info.param.name); });

// The first free name is used: ResumeData.corrupt is taken, so the second file becomes
// ResumeData.corrupt-1 and the older bytes stay.
TEST_F(SaveStore, MovingAsideNeverOverwritesAnEarlierOne) {
    writeBytes(documents("ResumeData.corrupt"), "first");
    writeBytes(documents("ResumeData"), "second");
    EXPECT_FALSE(loader().loadResumeProblemAndHistory());
    EXPECT_EQ(readBytes(documents("ResumeData.corrupt")), "first");
    EXPECT_EQ(readBytes(documents("ResumeData.corrupt-1")), "second");
}

// --- Solve and history ---

TEST_F(SaveStore, SolveRemovesTheHistorySoItIsNotFoundAgain) {
    const auto p = Access::loadProblem(loader(), "easy", 3);
    // Passing nullopt for the resume array writes the history and the status only.
    loader().saveDataBoard(*p, *kStartHistory.array(), std::nullopt);
    ASSERT_EQ(loader().loadHistory("easy", 3), *kStartHistory.array());
    p->setStatus(kStatusSolved);
    loader().updateComplete(*p);
    EXPECT_FALSE(loader().loadHistory("easy", 3));
    loader().updateComplete(*p);  // again: a missing file is no error
}

TEST_F(SaveStore, HistoryFileThatIsNoArrayReadsAsNone) {
    // Two different failures must read the same way: first a valid property list of the wrong
    // type, then one that is cut off.
    writeValue(documents("easy.save.1"), Value(Dictionary{{"moves", "0,1,0,1"}}));
    EXPECT_FALSE(loader().loadHistory("easy", 1));
    writeBytes(documents("easy.save.1"), "<plist><array><string>trunc");
    EXPECT_FALSE(loader().loadHistory("easy", 1));
}

// --- Damaged status files ---

TEST_F(SaveStore, UnreadableStatusFileIsMovedAsideBeforeANewOneIsWritten) {
    const std::string damaged = "<?xml version=\"1.0\"?><plist><dict><key>p0</key><dict>";
    writeBytes(documents("easy.save"), damaged);
    const ProblemCollection c = loader().loadProblemCollection("easy");
    ASSERT_EQ(c.problems().size(), 5u);
    EXPECT_EQ(c.mada(), 5);
    // Reading finds it unusable and moves it aside at once, so it is not read again.
    EXPECT_FALSE(std::filesystem::exists(documents("easy.save")));
    EXPECT_EQ(readBytes(documents("easy.save.corrupt")), damaged);

    // The collection loaded from the damaged state stays usable. Its problems count as unplayed,
    // so the new status file holds the entry for p1 alone, with -1 in the fields that were not
    // set.
    c.problems()[1]->setStatus(kStatusSolved);
    loader().saveProblemCollectionStatus(*c.problems()[1]);
    EXPECT_EQ(readBytes(documents("easy.save.corrupt")), damaged);
    EXPECT_EQ(fileValue(documents("easy.save")),
              Value(Dictionary{{"p1", entry(2, -1, -1, -1, -1)}}));

    // A second damage keeps the first one aside too.
    writeValue(documents("easy.save"), Value(Array{"not a dictionary"}));
    loader().saveProblemCollectionStatus(*c.problems()[2]);
    EXPECT_EQ(readBytes(documents("easy.save.corrupt")), damaged);
    EXPECT_EQ(fileValue(documents("easy.save.corrupt-1")), Value(Array{"not a dictionary"}));
    EXPECT_NE(fileValue(documents("easy.save")).find("p2"), nullptr);
}

TEST_F(SaveStore, StatusEntryThatIsNoDictionaryCountsAsUnplayedAndIsKept) {
    // The junk value survives a save of p1, since only the saved problem's key is touched. Saving
    // p0 itself replaces it with a full entry, as there is no dictionary to merge into.
    writeValue(documents("easy.save"),
               Value(Dictionary{{"p0", "junk"}, {"p1", entry(2, 8, 4, 1, -1)}}));
    const ProblemCollection c = loader().loadProblemCollection("easy");
    EXPECT_EQ(c.problems()[0]->status(), kStatusUntouched);
    EXPECT_EQ(c.problems()[0]->bestTime(), -1);
    EXPECT_EQ(c.problems()[1]->bestTime(), 8);
    EXPECT_EQ(Access::loadProblem(loader(), "easy", 0)->completeCount(), -1);

    loader().saveProblemCollectionStatus(*c.problems()[1]);
    EXPECT_EQ(*fileValue(documents("easy.save")).find("p0"), Value("junk"));
    loader().saveProblemCollectionStatus(*c.problems()[0]);
    EXPECT_EQ(*fileValue(documents("easy.save")).find("p0"), entry(0, -1, -1, -1, -1));
}

// --- The bundle ---

TEST_F(SaveStore, CollectionFileElementsThatAreNoDictionaryKeepTheNumbering) {
    // The stray element in the middle becomes a blank problem with puzzle 0 and no name. Skipping
    // it would move the third problem to number 1, and it would then pick up the status entry and
    // history file of another problem.
    writeValue(store_.bundle() / "mixed.plist",
               Value(Array{problemDictionary(0), Value("stray"), problemDictionary(2)}));
    const ProblemCollection c = loader().loadProblemCollection("mixed");
    ASSERT_EQ(c.problems().size(), 3u);
    EXPECT_EQ(c.problems()[1]->puzzle(), 0);
    EXPECT_FALSE(c.problems()[1]->name());
    EXPECT_EQ(c.problems()[2]->name(), "p2");
    EXPECT_EQ(c.problems()[2]->cono(), 2);
}

TEST_F(SaveStore, BinaryCollectionFileIsRead) {
    // The binary file is made by letting libplist parse the XML form and write the tree again, so
    // both forms hold the same data.
    const std::string xml = *xmlPropertyList(collectionOf(3));
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
    ASSERT_NE(root, nullptr);
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    plist_free(root);
    // The length must be given, because binary property lists contain zero bytes at which a plain
    // C string would end. The bytes are copied into the file before the library's buffer is
    // released below.
    writeBytes(store_.bundle() / "compact.plist", std::string(bytes, length));
    plist_to_bin_free(bytes);

    const ProblemCollection c = loader().loadProblemCollection("compact");
    ASSERT_EQ(c.problems().size(), 3u);
    EXPECT_EQ(c.problems()[2]->name(), "p2");
    EXPECT_EQ(c.problems()[2]->standardTime(), "10-15");
}

// A missing file, a file that does not parse and a dictionary at the top level all give an empty
// collection instead of an error.
TEST_F(SaveStore, MissingOrMalformedCollectionFileIsEmpty) {
    EXPECT_TRUE(loader().loadProblemCollection("absent").problems().empty());
    writeBytes(store_.bundle() / "broken.plist", "<plist><array><dict>");
    EXPECT_TRUE(loader().loadProblemCollection("broken").problems().empty());
    writeValue(store_.bundle() / "dict.plist", Value(Dictionary{{"p0", problemDictionary(0)}}));
    EXPECT_TRUE(loader().loadProblemCollection("dict").problems().empty());
    EXPECT_FALSE(Access::loadProblem(loader(), "easy", 5));
    EXPECT_FALSE(Access::loadProblem(loader(), "easy", -1));
    EXPECT_TRUE(Access::loadProblem(loader(), "easy", 4));
}

Value menuItem(const char* type, const char* key, const char* ja, const char* en) {
    return Value(Dictionary{{"type", type}, {"key", key}, {"ja", ja}, {"en", en}});
}

class CollectionName : public SaveStore {
protected:
    void SetUp() override {
        SaveStore::SetUp();
        const char* lang = std::getenv("LANGUAGE");
        // The text is copied at once, since the pointer from getenv may no longer be valid after
        // the tests call setenv. An unset variable is kept apart from an empty one, so that it can
        // be unset again.
        savedLanguage_ = lang == nullptr ? std::nullopt : std::optional<std::string>(lang);
        // Five elements, each with a purpose: a key that occurs only in an item of another type,
        // an element that is no dictionary, two items with the same key to show that the first
        // wins, and an item whose title is a number.
        writeValue(store_.bundle() / "collections.plist",
                   Value(Array{menuItem("html", "help", "ヘルプ", "Help"), Value("stray"),
                               menuItem("pl", "easy", "初級", "Easy"),
                               menuItem("pl", "easy", "二番目", "Second"),
                               Value(Dictionary{{"type", "pl"}, {"key", "untitled"}, {"en", 5}})}));
    }
    // The environment belongs to the whole test process, so a changed language would reach the
    // tests that run later.
    void TearDown() override {
        if (savedLanguage_) {
            ::setenv("LANGUAGE", savedLanguage_->c_str(), 1);
        } else {
            ::unsetenv("LANGUAGE");
        }
    }

private:
    std::optional<std::string> savedLanguage_;
};

TEST_F(CollectionName, FirstCollectionItemGivesTheTitleInTheCurrentLanguage) {
    ::setenv("LANGUAGE", "en", 1);
    EXPECT_EQ(loader().findCollectionName("easy"), "Easy");
    ::setenv("LANGUAGE", "ja", 1);
    EXPECT_EQ(loader().findCollectionName("easy"), "初級");
    // The array is returned as stored, so the stray element is counted as well.
    EXPECT_EQ(loader().loadCollectionArray()->size(), 5u);
}

TEST_F(CollectionName, NullForKeysOnlyInOtherItemsOrWithoutTitle) {
    ::setenv("LANGUAGE", "en", 1);
    EXPECT_FALSE(loader().findCollectionName("help"));
    EXPECT_FALSE(loader().findCollectionName("absent"));
    EXPECT_FALSE(loader().findCollectionName("untitled"));
    // The same loader notices the removal at once, so the menu file is read on each call and not
    // remembered from the lookups above.
    std::filesystem::remove(store_.bundle() / "collections.plist");
    EXPECT_FALSE(loader().loadCollectionArray());
    EXPECT_FALSE(loader().findCollectionName("easy"));
}

// --- Last problem ---

struct LastCase {
    const char* name;
    // The optional keeps "no file" apart from a file with some content, and only the second is
    // written before the call.
    std::optional<Value> file;  // nothing: no file
    bool found;
};

class LastProblem : public SaveStore, public ::testing::WithParamInterface<LastCase> {};

TEST_P(LastProblem, NeedsANameAndANumber) {
    if (GetParam().file) {
        writeValue(documents("LastPlayData"), *GetParam().file);
    }
    const std::optional<BaseProblem> last = loader().lastProblem();
    ASSERT_EQ(last.has_value(), GetParam().found);
    if (last) {
        EXPECT_EQ(last->collection(), "easy");
        // The number 7 lies beyond the five problems of the collection and is still returned.
        // lastProblem checks the form of the file, not whether the problem exists.
        EXPECT_EQ(last->cono(), 7);
    }
}

// Both elements are needed, a usable collection name and a number, which may also be stored as
// text. The name "../easy" fails for its form, like the names in the UnusableCollectionName tests.
INSTANTIATE_TEST_SUITE_P(
    Files, LastProblem,
    ::testing::Values(LastCase{"Missing", std::nullopt, false},
                      LastCase{"Pair", Value(Array{"easy", 7}), true},
                      LastCase{"NumberAsText", Value(Array{"easy", "7"}), true},
                      LastCase{"SingleElement", Value(Array{"easy"}), false},
                      LastCase{"Empty", Value(Array{}), false},
                      LastCase{"NotArray", Value(Dictionary{{"easy", 7}}), false},
                      LastCase{"NameNotString", Value(Array{3, 7}), false},
                      LastCase{"NumberNotNumeric", Value(Array{"easy", "x"}), false},
                      LastCase{"NameEscapes", Value(Array{"../easy", 7}), false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Collection names that are not plain file names ---

struct UnusableNameCase {
    const char* name;
    // A std::string and not a C string, because one of the names contains a zero character that a
    // C string could not carry.
    std::string collection;
};

class UnusableCollectionName : public SaveStore,
                               public ::testing::WithParamInterface<UnusableNameCase> {};

TEST_P(UnusableCollectionName, IsACollectionThatDoesNotExist) {
    // Files an escaping name could reach: the test root and the bundle's parent.
    writeValue(store_.root() / "outside.plist", collectionOf(2));
    // Gives an escaping name a real status file to find. Without it, the lookups could fail merely
    // because nothing was there.
    writeValue(store_.root() / "outside.save", Value(Dictionary{{"p0", entry(2, 1, 1, 1, -1)}}));
    const std::string& name = GetParam().collection;

    EXPECT_TRUE(loader().loadProblemCollection(name).problems().empty());
    EXPECT_FALSE(Access::loadProblem(loader(), name, 0));
    EXPECT_FALSE(Access::statusPath(loader(), name));
    EXPECT_FALSE(Access::historyPath(loader(), name, 0));
    EXPECT_FALSE(loader().loadHistory(name, 0));

    // The parser takes the name as given, so this makes a problem object that carries the unusable
    // name into the calls that write.
    auto p = Problem::parseProblem(problemDictionary(0), name, 0);
    loader().saveDataBoard(*p, *savedHistory("x", 0, true, 1, "0,1,0,1").array(), std::nullopt);
    loader().updateComplete(*p);
    loader().startProblem(name, 0);

    EXPECT_TRUE(listDirectory(store_.documents()).empty());
    // The exact listing shows that nothing was created one level up either, and the content check
    // after it that the planted status file was not rewritten.
    EXPECT_EQ(listDirectory(store_.root()),
              (std::set<std::string>{"bundle", "documents", "outside.plist", "outside.save"}));
    EXPECT_EQ(fileValue(store_.root() / "outside.save"),
              Value(Dictionary{{"p0", entry(2, 1, 1, 1, -1)}}));
}

// An absolute name matters because joining a directory with an absolute path drops the directory.
// "../outside" would reach the planted files from either directory of the store. The zero
// character would end the path early in calls that take C strings, so "easy" and its suffix would
// no longer be one name.
INSTANTIATE_TEST_SUITE_P(
    Names, UnusableCollectionName,
    ::testing::Values(
        UnusableNameCase{"Empty", ""}, UnusableNameCase{"Dot", "."},
        UnusableNameCase{"DotDot", ".."}, UnusableNameCase{"Parent", "../outside"},
        UnusableNameCase{"Absolute", (std::filesystem::temp_directory_path() / "outside").string()},
        UnusableNameCase{"Subdirectory", "sub/easy"},
        UnusableNameCase{"Nul", std::string("easy\0", 5)}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Two stores ---

// Each store keeps to its own two directories: what one saves, the other never sees.
TEST(TwoStores, EachReadsAndWritesOnlyItsOwnDirectories) {
    TemporaryStore first;
    TemporaryStore second;
    // Both stores have a collection of the same name but of different size, so data taken from the
    // wrong store shows in the counts.
    writeValue(first.bundle() / "easy.plist", collectionOf(3));
    writeValue(second.bundle() / "easy.plist", collectionOf(2));

    ASSERT_EQ(first.loader().loadProblemCollection("easy").problems().size(), 3u);
    ASSERT_EQ(second.loader().loadProblemCollection("easy").problems().size(), 2u);
    // The collection is a temporary that is gone after this statement, so p has to be a copy of
    // the pointer and not a reference into its list.
    auto p = first.loader().loadProblemCollection("easy").problems()[1];
    EXPECT_TRUE(
        first.loader().saveDataBoard(*p, *savedHistory("easy", 1, true, 7, "0,1,0,5").array(),
                                     *savedHistory("easy", 1, false, 7, std::nullopt).array()));
    EXPECT_FALSE(second.loader().startProblem("easy", 0));

    EXPECT_TRUE(first.loader().hasResumeData());
    EXPECT_FALSE(second.loader().hasResumeData());
    // Saving a game does not record it as last played, so the first store has no such file. Only
    // the second one started a problem.
    EXPECT_FALSE(first.loader().lastProblem());
    ASSERT_TRUE(second.loader().lastProblem());
    EXPECT_EQ(second.loader().lastProblem()->cono(), 0);
    EXPECT_EQ(first.loader().loadProblemCollection("easy").totyu(), 1);
    EXPECT_EQ(second.loader().loadProblemCollection("easy").totyu(), 0);
    EXPECT_EQ(listDirectory(first.documents()),
              (std::set<std::string>{"ResumeData", "easy.save", "easy.save.1"}));
    EXPECT_EQ(listDirectory(second.documents()), std::set<std::string>{"LastPlayData"});
}

// --- No documents directory ---

TEST(NoDocumentsDirectory, ReadsNothingAndWritesNothing) {
    TemporaryStore store;
    writeValue(store.bundle() / "easy.plist", collectionOf(2));
    // The bundle is valid, and the documents path is empty. Joining an empty path with a file name
    // would give a path relative to the working directory, so the store has to report that there
    // is no path at all.
    const ProblemInfoLoader loader(StoreDirectories{.bundle = store.bundle(), .documents = {}});

    EXPECT_FALSE(Access::resumePath(loader));
    EXPECT_FALSE(Access::statusPath(loader, "easy"));
    EXPECT_FALSE(Access::historyPath(loader, "easy", 0));
    const ProblemCollection c = loader.loadProblemCollection("easy");
    ASSERT_EQ(c.problems().size(), 2u);
    EXPECT_EQ(c.mada(), 2);
    loader.startProblem("easy", 0);
    // The writing calls report failure to the caller, while the reading calls below simply find
    // nothing.
    EXPECT_FALSE(loader.saveDataBoard(*c.problems()[0],
                                      *savedHistory("easy", 0, true, 1, "0,1,0,1").array(),
                                      *savedHistory("easy", 0, false, 1, std::nullopt).array()));
    EXPECT_FALSE(loader.updateComplete(*c.problems()[0]));
    EXPECT_FALSE(loader.hasResumeData());
    EXPECT_FALSE(loader.loadResumeProblemAndHistory());
    EXPECT_FALSE(loader.lastProblem());
    // The temporary store has a documents directory of its own, which this loader was never told
    // about, so it must still be empty.
    EXPECT_TRUE(listDirectory(store.documents()).empty());
}

}  // namespace
}  // namespace lumisk
