// Benchmarks of the save store: opening a collection list (the collection file merged with
// its status file), storing one problem's progress into a full status file, and reading
// the worst files we could make (time, and the peak memory above normal use).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board_data.h"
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
        loader_.emplace(
            lumisk::StoreDirectories{.bundle = root_ / "bundle", .documents = documents()});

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
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    bool ok() const { return ok_; }
    std::filesystem::path documents() const { return root_ / "documents"; }
    // The save store of the two directories; made once they exist.
    const ProblemInfoLoader& loader() const { return *loader_; }

private:
    std::filesystem::path root_;
    std::optional<ProblemInfoLoader> loader_;
    bool ok_ = false;
};

void BM_LoadProblemCollection(benchmark::State& state) {
    const BenchStore store;
    if (!store.ok()) {
        state.SkipWithError("could not write the bench files");
        return;
    }
    for (auto _ : state) {
        const lumisk::ProblemCollection c = store.loader().loadProblemCollection("bench");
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
    const lumisk::ProblemCollection c = store.loader().loadProblemCollection("bench");
    int round = 0;
    for (auto _ : state) {
        auto& p = *c.problems()[static_cast<std::size_t>(round++ % kProblems)];
        p.setBestTime(p.bestTime() + 1);
        store.loader().saveProblemCollectionStatus(p);
    }
}
BENCHMARK(BM_SaveProblemCollectionStatus)->Unit(benchmark::kMillisecond);

// --- The worst files ---

// A "Vm...:" field of /proc/self/status, in KiB; -1 when it cannot be read.
long procStatusKiB(std::string_view field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(field)) {
            return std::atol(line.c_str() + field.size());
        }
    }
    return -1;
}

// The peak resident memory, in bytes, that `work` adds above what the process holds before
// it. Measured in a child process that first hands its free heap back to the system and
// resets its high-water mark (/proc/self/clear_refs), so memory freed earlier, which the
// work would reuse unseen, does not hide its cost. Negative when it cannot be measured.
double addedPeakMemory(const std::function<void()>& work) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        ::close(channel[0]);
        ::malloc_trim(0);
        long added = -1;
        if (std::ofstream("/proc/self/clear_refs") << "5") {
            const long before = procStatusKiB("VmRSS:");
            work();
            const long peak = procStatusKiB("VmHWM:");
            added = before < 0 || peak < 0 ? -1 : peak - before;
        }
        [[maybe_unused]] const ssize_t n = ::write(channel[1], &added, sizeof added);
        ::_exit(0);
    }
    ::close(channel[1]);
    long added = -1;
    if (::read(channel[0], &added, sizeof added) != static_cast<ssize_t>(sizeof added)) {
        added = -1;
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return added < 0 ? -1 : static_cast<double>(added) * 1024.0;
}

std::string bigEndian(std::uint64_t v, int width) {
    std::string out;
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
    return out;
}

// A binary property list of the given objects (the first is the top) with 4-byte offsets
// and references of `refSize` bytes.
std::string binaryList(const std::vector<std::string>& objects, int refSize) {
    std::string out = "bplist00";
    std::string table;
    for (const std::string& object : objects) {
        table += bigEndian(out.size(), 4);
        out += object;
    }
    const std::size_t tableAt = out.size();
    out += table;
    out += std::string(6, '\0');
    out.push_back(4);
    out.push_back(static_cast<char>(refSize));
    out += bigEndian(objects.size(), 8) + bigEndian(0, 8) + bigEndian(tableAt, 8);
    return out;
}

// A marker with a length: the low nibble, or 0xF and an 8-byte integer.
std::string marker(unsigned kind, std::uint64_t length) {
    if (length < 15) {
        return std::string(1, static_cast<char>((kind << 4) | length));
    }
    return std::string(1, static_cast<char>((kind << 4) | 0xF)) + std::string(1, '\x13') +
           bigEndian(length, 8);
}

std::string xmlArray(std::string_view element, std::uint64_t count) {
    std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>";
    for (std::uint64_t i = 0; i < count; ++i) {
        text += element;
    }
    return text + "</array></plist>";
}

// The costliest files still read, one per way of costing: many nodes, long text, shared
// references; and the costliest refused ones. Sizes are picked just inside (or outside)
// the reader's bounds.
struct WorstFile {
    const char* name;
    std::function<std::string()> bytes;
};

const std::vector<WorstFile>& worstFiles() {
    constexpr std::uint64_t kNodes =
        lumisk::kMaxPropertyListParseMemory / lumisk::kPropertyListNodeCost;
    static const std::vector<WorstFile> files = {
        // Read: the most nodes the memory bound lets through, at 7 bytes each.
        {"XmlNodesAtTheBound", [] { return xmlArray("<true/>", kNodes * 9 / 10); }},
        // Read: status-file-like entries, the most the bound lets through.
        {"XmlStatusEntriesAtTheBound",
         [] {
             std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
             for (std::uint64_t i = 0; i < kNodes * 8 / 10 / 12; ++i) {
                 text += "<key>p" + std::to_string(i) + "</key><dict>";
                 for (const char* key : {"bestStep", "bestTime", "completeCount", "completeStatus",
                                         "saveTimerCount"}) {
                     text += std::string("<key>") + key + "</key><integer>1</integer>";
                 }
                 text += "</dict>";
             }
             return text + "</dict></plist>";
         }},
        // Read: the longest text, one string as in a history file.
        {"XmlLongestText",
         [] {
             return "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>" +
                    std::string(lumisk::kMaxPropertyListParseMemory / 2 - (64u << 10), 'a') +
                    "</string></array></plist>";
         }},
        // Read: one 64 KiB string referenced 250 times (16 MB of copies from 65 KB).
        {"BinarySharedString",
         [] {
             constexpr int kRefs = 250;
             std::string top = marker(0xA, kRefs) + std::string(kRefs, '\x01');
             std::string text = marker(0x5, 64u << 10) + std::string(64u << 10, 'a');
             return binaryList({top, text}, 1);
         }},
        // Read: the most references the bound lets through, one byte each, to one value.
        {"BinarySharedLeafAtTheBound",
         [] {
             const std::uint64_t refs = kNodes * 9 / 10;
             std::string top = marker(0xA, refs) + std::string(refs, '\x01');
             return binaryList({top, std::string(1, '\x09')}, 1);
         }},
        // Read: a dictionary whose every key is the same one string.
        {"BinaryDictionaryOfOneKeyAtTheBound",
         [] {
             const std::uint64_t entries = kNodes * 9 / 10 / 2;
             std::string top =
                 marker(0xD, entries) + std::string(entries, '\x01') + std::string(entries, '\x02');
             return binaryList({top, marker(0x5, 1) + "k", std::string(1, '\x09')}, 1);
         }},
        // Read: a dictionary of distinct keys, the most the bound lets through.
        {"BinaryDictionaryOfDistinctKeysAtTheBound",
         [] {
             const std::uint64_t entries = kNodes * 9 / 10 / 2;
             std::vector<std::string> objects(1);
             std::string keys;
             std::string values;
             for (std::uint64_t i = 0; i < entries; ++i) {
                 const std::string key = "p" + std::to_string(i);
                 objects.push_back(marker(0x5, key.size()) + key);
                 keys += bigEndian(i + 1, 4);
                 values += bigEndian(entries + 1, 4);
             }
             objects.push_back(std::string(1, '\x09'));
             objects[0] = marker(0xD, entries) + keys + values;
             return binaryList(objects, 4);
         }},
        // Refused: 2^40 nodes from some 600 bytes.
        {"BinaryExpansionBombRefused",
         [] {
             std::vector<std::string> objects;
             for (int i = 0; i < 40; ++i) {
                 objects.push_back(i + 1 < 40 ? marker(0xA, 2) + std::string(1, char(i + 1)) +
                                                    std::string(1, char(i + 1))
                                              : marker(0xA, 0));
             }
             return binaryList(objects, 1);
         }},
        // Refused by the scan after reading every byte: 16 MB of elements.
        {"XmlLargestRefused",
         [] { return xmlArray("<true/>", (lumisk::kMaxPropertyListBytes - 100) / 7); }},
    };
    return files;
}

void BM_ReadWorstFile(benchmark::State& state) {
    const WorstFile& worst = worstFiles()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(worst.name);
    const BenchStore store;
    const std::filesystem::path path = store.documents() / "worst";
    const std::string bytes = worst.bytes();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const lumisk::PropertyListLimits limits{lumisk::kMaxPropertyListBytes, false};
    bool read = false;
    for (auto _ : state) {
        const std::optional<Value> value = lumisk::readPropertyList(path, limits);
        read = value.has_value();
        benchmark::DoNotOptimize(value);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.counters["read"] = read ? 1 : 0;
    state.counters["peak_added_MB"] =
        addedPeakMemory([&] { benchmark::DoNotOptimize(lumisk::readPropertyList(path, limits)); }) /
        (1 << 20);
}
BENCHMARK(BM_ReadWorstFile)
    ->DenseRange(0, static_cast<int>(worstFiles().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The largest history file the store reads (just under its 2 MiB limit), of the shortest
// moves that replay on a 100 x 100 board, read and replayed as opening the problem does.
void BM_ReplayLargestHistory(benchmark::State& state) {
    const BenchStore store;
    std::string text;
    constexpr std::size_t kLimit = (2u << 20) - 512;
    for (int i = 0; text.size() + 16 < kLimit; ++i) {
        text += std::to_string(i % 10000) + ",0,1,0@";
    }
    const Value saved(Value::Array{Value(Value::Array{"bench", 0, true, 0}), Value(text)});
    const std::filesystem::path path = store.documents() / "bench.save.0";
    if (!lumisk::writePropertyList(path, saved)) {
        state.SkipWithError("could not write the history file");
        return;
    }
    auto problem = std::make_shared<lumisk::Problem>(0, "bench", 0, 100, 100, 1, "n", std::nullopt,
                                                     std::nullopt, std::nullopt, std::nullopt);
    auto replay = [&] {
        lumisk::BoardData board;
        const int clock = board.loadProblem(problem, store.loader().loadHistory("bench", 0));
        benchmark::DoNotOptimize(clock);
        return board.operationStatus().size();
    };
    std::size_t moves = 0;
    for (auto _ : state) {
        moves = replay();
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["peak_added_MB"] = addedPeakMemory([&] { replay(); }) / (1 << 20);
}
BENCHMARK(BM_ReplayLargestHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
