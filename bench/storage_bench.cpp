// Benchmarks of the save store: opening a collection list (the collection file merged with
// its status file) and storing one problem's progress into a full status file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "storage/problem_info_loader.h"
#include "storage/property_list.h"
#include "storage/resource_utility.h"

namespace {

using lumisk::ProblemInfoLoader;
using lumisk::Value;

constexpr int kProblems = 1000;

// A bundle with a collection "bench" of kProblems 10 x 10 problems and a documents
// directory whose status file has an entry for every one of them.
class BenchStore {
public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumisk-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        root_ = pattern;
        std::filesystem::create_directories(root_ / "bundle");
        std::filesystem::create_directories(root_ / "documents");
        lumisk::ResourceUtility::setBundleDirectory(root_ / "bundle");
        lumisk::ResourceUtility::setDocumentsDirectory(root_ / "documents");

        Value::Array problems;
        Value::Dictionary status;
        for (int i = 0; i < kProblems; ++i) {
            const std::string name = "bench-" + std::to_string(i);
            problems.emplace_back(Value::Dictionary{{"puzzleid", 14},
                                                    {"width", 10},
                                                    {"height", 10},
                                                    {"level", 1 + i % 5},
                                                    {"name", name},
                                                    {"jaAuthor", "作者"},
                                                    {"enAuthor", "Author"},
                                                    {"standardTime", "10-15"},
                                                    {"question", std::string(100, '.')}});
            status.emplace(name, Value::Dictionary{{"bestStep", 40 + i % 7},
                                                   {"bestTime", 300 + i},
                                                   {"completeCount", 1},
                                                   {"completeStatus", i % 3},
                                                   {"saveTimerCount", -1}});
        }
        ok_ = lumisk::writePropertyList(root_ / "bundle" / "bench.plist", Value(problems)) &&
              lumisk::writePropertyList(root_ / "documents" / "bench.save", Value(status));
    }
    ~BenchStore() {
        lumisk::ResourceUtility::setBundleDirectory({});
        lumisk::ResourceUtility::setDocumentsDirectory({});
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    bool ok() const { return ok_; }

private:
    std::filesystem::path root_;
    bool ok_ = false;
};

void BM_LoadProblemCollection(benchmark::State& state) {
    const BenchStore store;
    if (!store.ok()) {
        state.SkipWithError("could not write the bench files");
        return;
    }
    for (auto _ : state) {
        const lumisk::ProblemCollection c = ProblemInfoLoader::loadProblemCollection("bench");
        if (c.problems().size() != kProblems) {
            state.SkipWithError("collection did not load");
            break;
        }
        benchmark::DoNotOptimize(c.owari());
    }
}
BENCHMARK(BM_LoadProblemCollection)->Unit(benchmark::kMillisecond);

// Reading, merging and atomically rewriting (with fsync) the 1,000-entry status file.
void BM_SaveProblemCollectionStatus(benchmark::State& state) {
    const BenchStore store;
    if (!store.ok()) {
        state.SkipWithError("could not write the bench files");
        return;
    }
    const lumisk::ProblemCollection c = ProblemInfoLoader::loadProblemCollection("bench");
    int round = 0;
    for (auto _ : state) {
        auto& p = *c.problems()[static_cast<std::size_t>(round++ % kProblems)];
        p.setBestTime(p.bestTime() + 1);
        ProblemInfoLoader::saveProblemCollectionStatus(p);
    }
}
BENCHMARK(BM_SaveProblemCollectionStatus)->Unit(benchmark::kMillisecond);

}  // namespace
