// Every genre's generator against problems recorded from it: the shipped collections are
// made by `lumisk-tool generate`, so a change in any draw of a generator's random source
// (or in what a generator does with it) would change problems that players already have.
// The requests are the generate command's own: problem 1 of seed S is made from
// mixSeed(S, 0).
#include <gtest/gtest.h>

#include <string>

#include "genres/genre_solver.h"
#include "genres/toolkit/random.h"

namespace lumisk::solver {
namespace {

// One recorded problem: the settings given to a genre's generator and the exact text it made from
// them. The test feeds the first five fields to the generator and compares its answer with the
// last. The text has the genre's own form: one character per cell for ids 11 and 14, numbers
// between spaces for 12, 15 and 17, and groups of numbers between commas for 13.
struct Recorded {
    int puzzleId;
    int width;
    int height;
    int level;
    // This is S itself, before mixing. The test passes it through mixSeed, so an already mixed
    // value here would be mixed twice and give another problem.
    std::uint64_t seed;
    // Compared as a whole, spaces included. Where a row is split over several literals they join
    // with nothing between them, so the space that ends a piece, as in "1 0 2 " before "0 0",
    // belongs to the question.
    const char* question;
};

// Small boards of the first levels of each genre, so that the table runs in moments.
const Recorded kRecorded[] = {
    {11, 5, 5, 1, 1, "1923231992222321993101093"},
    {11, 5, 5, 2, 77, "2931999999239209999991193"},
    {11, 5, 5, 3, 4242, "9921929299119109919092099"},
    {11, 6, 8, 2, 1, "999099123900919399929911209929991929209313991999"},
    {11, 8, 8, 1, 77, "1990013229211193311129939921199999932399199101031931009322221993"},
    {12, 5, 5, 1, 1, "0 0 0 0 0 1 0 1 0 1 0 0 0 0 0 1 0 1 0 1 0 0 0 0 0"},
    {12, 5, 5, 2, 77, "3 0 1 0 0 0 0 0 0 0 0 0 0 3 0 0 0 0 0 0 0 0 2 0 1"},
    {12, 5, 5, 3, 4242, "0 0 0 0 0 0 1 0 0 0 5 0 0 0 5 0 0 0 1 0 0 0 0 0 0"},
    {12, 6, 8, 2, 1,
     "0 0 2 0 1 0 0 0 0 0 0 0 0 1 0 2 0 0 3 0 0 0 0 0 0 0 0 0 0 3 0 0 2 0 1 0 0 0 0 0 0 0 0 1 0 2 "
     "0 0"},
    {12, 8, 8, 1, 77,
     "0 2 0 1 0 0 0 0 0 0 0 0 0 1 0 2 0 0 3 0 0 0 0 0 0 0 0 0 0 2 0 1 1 0 2 0 0 0 0 0 0 0 0 0 0 3 "
     "0 0 2 0 1 0 0 0 0 0 0 0 0 0 1 0 2 0"},
    {13, 5, 5, 1, 1,
     "0 0 2 1 0,2 0 3 2 2,0 1 1 2 1,1 1 1 2 1,2 2 2 1 0,4 2 1 2 0,0 3 2 1 0,2 3 2 1 1,0 4 2 1 1,2 "
     "4 2 1 1,4 4 1 1 0"},
    {13, 5, 5, 2, 77,
     "0 0 1 2 1,1 0 2 2 1,3 0 1 2 0,4 0 1 3 1,0 2 1 3 1,1 2 1 2,2 2 2 1,2 3 1 2 1,3 3 2 1 0,1 4 1 "
     "1 1,3 4 2 1 1"},
    {13, 5, 5, 3, 4242,
     "0 0 3 1,3 0 2 3 2,0 1 1 2 0,1 1 1 2 1,2 1 1 3,0 3 1 2 1,1 3 1 2 0,3 3 2 1 0,2 4 3 1"},
    {13, 6, 8, 2, 1,
     "0 0 1 1,1 0 2 1 0,3 0 1 3 1,4 0 2 1,0 1 1 2,1 1 1 3 0,2 1 1 3,4 1 2 2 1,0 3 1 2 0,3 3 1 3,4 "
     "3 2 1,1 4 1 2,2 4 1 2,4 4 2 1 1,0 5 1 3 0,4 5 1 2 0,5 5 1 3,1 6 2 1 0,3 6 1 2,1 7 2 1,4 7 1 "
     "1 1"},
    {13, 8, 8, 1, 77,
     "0 0 3 1 1,3 0 1 3 1,4 0 1 3,5 0 2 3 1,7 0 1 3 2,0 1 2 3 1,2 1 1 2 0,2 3 2 1 0,4 3 1 2 1,5 3 "
     "2 2 1,7 3 1 2 0,0 4 2 3 2,2 4 2 2 2,4 5 2 2 1,6 5 2 2 1,2 6 1 2 0,3 6 1 2,0 7 2 1 1,4 7 2 1 "
     "0,6 7 2 1 1"},
    {14, 5, 5, 1, 1, "9919999595999991929999099"},
    {14, 5, 5, 2, 77, "5091995999399959995995955"},
    {14, 5, 5, 3, 4242, "5999999995099911999999990"},
    {14, 6, 8, 2, 1, "995999999299999591519295595950591999995999999299"},
    {14, 8, 8, 1, 77, "5999999599959999552592919995995995995999593951159999099959999995"},
    {15, 5, 5, 1, 1, "5 2 5 4 3 5 5 4 2 2 3 5 2 5 5 2 3 5 1 4 5 4 2 5 4"},
    {15, 5, 5, 2, 77, "3 2 1 1 4 2 3 2 4 2 4 1 5 5 2 2 4 3 2 3 2 5 2 3 1"},
    {15, 5, 5, 3, 4242, "5 4 3 2 4 1 4 2 5 5 3 5 3 3 1 4 4 1 5 2 2 1 4 4 3"},
    {15, 6, 8, 2, 1,
     "6 7 5 2 1 8 8 3 1 4 4 5 4 2 6 4 8 4 5 7 7 8 2 4 1 6 3 6 1 8 8 6 7 5 7 7 4 1 7 6 3 6 3 7 2 1 "
     "5 5"},
    {15, 8, 8, 1, 77,
     "3 2 4 6 7 1 7 4 6 1 7 2 1 3 6 8 8 7 6 4 4 5 3 7 6 7 3 1 5 7 8 7 6 5 8 4 6 2 4 6 2 3 5 7 8 4 "
     "4 1 5 6 4 8 1 7 2 3 3 3 3 4 1 1 7 7"},
    {17, 5, 5, 1, 1, "0 0 0 0 0 0 3 0 4 5 0 0 1 0 0 5 4 0 3 0 0 0 0 0 0"},
    {17, 5, 5, 2, 77, "0 0 6 0 0 0 0 0 0 4 0 2 1 2 0 4 0 0 0 0 0 0 6 0 0"},
    {17, 5, 5, 3, 4242, "0 0 0 2 0 0 4 0 0 3 0 2 3 2 0 3 0 0 4 0 0 2 0 0 0"},
    {17, 6, 8, 2, 1,
     "3 0 0 0 0 3 0 0 3 1 2 0 0 0 0 3 0 0 0 0 3 0 0 6 6 0 0 3 0 0 0 0 3 0 0 0 0 2 1 3 0 0 3 0 0 0 "
     "0 3"},
    {17, 8, 8, 1, 77,
     "0 4 0 0 0 0 0 6 0 0 0 0 3 0 0 0 0 2 0 0 2 0 0 3 0 2 0 0 0 8 2 0 0 2 8 0 0 0 2 0 3 0 0 2 0 0 "
     "2 0 0 0 0 3 0 0 0 0 6 0 0 0 0 0 4 0"},
};

// All rows run in one test. A missing genre, a missing generator or an empty answer stops it
// there, while a differing question is only noted and the next rows still run, so one run can show
// how many recordings a change touches.
TEST(GeneratorGoldenTest, MakesTheRecordedProblems) {
    for (const Recorded& r : kRecorded) {
        const GenreSolver* genre = findGenreSolver(r.puzzleId);
        ASSERT_NE(genre, nullptr) << r.puzzleId;
        // The generator is a pointer held by the genre's entry, so it is checked before the call
        // below goes through it.
        ASSERT_NE(genre->generate, nullptr) << r.puzzleId;
        GenerateRequest request;
        request.width = r.width;
        request.height = r.height;
        request.level = r.level;
        // The second argument is the index of the problem within its seed, counted from 0, so the
        // rows cover the first problem of a seed and not the later ones.
        request.seed = toolkit::mixSeed(r.seed, 0);
        const auto question = genre->generate(request);
        // The generator may return no question. This has to stop the test, because the comparison
        // below dereferences the result.
        ASSERT_TRUE(question.has_value()) << r.puzzleId << " seed " << r.seed;
        EXPECT_EQ(*question, r.question)
            << "puzzle id " << r.puzzleId << ", " << r.width << " x " << r.height << ", level "
            << r.level << ", seed " << r.seed;
    }
}

}  // namespace
}  // namespace lumisk::solver
