// Problem records: reading a problem dictionary and exchanging progress with a status
// entry; the collection summary.
#include "core/problem.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lumisk {

namespace {

int integerKey(const Value& dictionary, const char* key) {
    const Value* v = dictionary.find(key);
    return v == nullptr ? 0 : v->integerOr(0);
}

// A value of another kind counts as absent. A number stored under "name" thus leaves the problem
// without a name, and applyStatus() then finds no entry for it.
std::optional<std::string> stringKey(const Value& dictionary, const char* key) {
    const Value* v = dictionary.find(key);
    if (v == nullptr || v->string() == nullptr) {
        return std::nullopt;
    }
    return *v->string();
}

}  // namespace

// For example, -7 becomes -1 and 2'000'000'000 becomes 1'000'000'000, while 0 stays 0 and remains
// distinct from the absent marker.
int clampProgressCount(int count) {
    return std::clamp(count, -1, kMaxProgressCount);
}

// The parameters do not follow the member order: standardTime comes before question. Both have the
// same type, so swapped arguments would compile without complaint.
Problem::Problem(int puzzle, std::optional<std::string> collection, int cono, int width, int height,
                 int level, std::optional<std::string> name, std::optional<std::string> jaAuthor,
                 std::optional<std::string> enAuthor, std::optional<std::string> standardTime,
                 std::optional<std::string> question)
    : puzzle_(puzzle),
      collection_(std::move(collection)),
      cono_(cono),
      name_(std::move(name)),
      width_(width),
      height_(height),
      level_(level),
      jaAuthor_(std::move(jaAuthor)),
      enAuthor_(std::move(enAuthor)),
      question_(std::move(question)),
      standardTime_(std::move(standardTime)) {}

// The collection and cono come from the caller, not from the dictionary. Progress stays at the
// members' initial 0 until applyStatus() runs, which differs from the -1 that applyStatus() sets
// when there is no entry.
std::shared_ptr<Problem> Problem::parseProblem(const Value& d,
                                               const std::optional<std::string>& collection,
                                               int cono) {
    return std::make_shared<Problem>(integerKey(d, "puzzleid"), collection, cono,
                                     integerKey(d, "width"), integerKey(d, "height"),
                                     integerKey(d, "level"), stringKey(d, "name"),
                                     stringKey(d, "jaAuthor"), stringKey(d, "enAuthor"),
                                     stringKey(d, "standardTime"), stringKey(d, "question"));
}

// Both paths assign all five progress fields, so nothing from an earlier status dictionary
// survives a second call.
void Problem::applyStatus(const Value* statusDictionary) {
    const Value* entry = nullptr;
    if (statusDictionary != nullptr && name_) {
        entry = statusDictionary->find(*name_);
    }
    if (entry == nullptr) {
        bestStep_ = -1;
        bestTime_ = -1;
        completeCount_ = -1;
        saveTimerCount_ = -1;
        status_ = kStatusUntouched;
        return;
    }
    bestStep_ = clampProgressCount(integerKey(*entry, "bestStep"));
    bestTime_ = clampProgressCount(integerKey(*entry, "bestTime"));
    completeCount_ = clampProgressCount(integerKey(*entry, "completeCount"));
    // Taken as stored, without clamping, so a value outside ProblemStatus is kept and written back
    // unchanged by updateDictinary().
    status_ = integerKey(*entry, "completeStatus");
    saveTimerCount_ = clampProgressCount(integerKey(*entry, "saveTimerCount"));
}

// An absent marker is written as a plain -1. applyStatus() reads it back as -1, so the counters
// survive a save and load.
void Problem::updateDictinary(Value::Dictionary& entry) const {
    entry["bestStep"] = bestStep_;
    entry["bestTime"] = bestTime_;
    entry["completeCount"] = completeCount_;
    entry["completeStatus"] = status_;
    entry["saveTimerCount"] = saveTimerCount_;
}

// Reads each problem's status once, here, so later progress on a shared problem does not move
// these counts. Every pointer in the list must be non-null.
ProblemCollection::ProblemCollection(std::string name,
                                     std::vector<std::shared_ptr<Problem>> problems)
    : problems_(std::move(problems)), collectionName_(std::move(name)) {
    // Summed in 64 bits, then held to the int range: records made by hand hold any int.
    std::int64_t times = 0;
    for (const auto& p : problems_) {
        switch (p->status()) {
            case kStatusUntouched:
                ++mada_;
                break;
            case kStatusUnfinished:
                ++totyu_;
                break;
            case kStatusSolved:
                ++owari_;
                times += p->bestTime();
                break;
            // An unknown status enters none of the three counts, but the problem still counts in
            // problems_.size(), so isAllComplete() stays false.
            default:
                break;
        }
    }
    // Three solved problems at 1'000'000'000 each sum to 3'000'000'000, which is held to
    // 2'147'483'647 where int has 32 bits. The clamp must come before the cast.
    times_ = static_cast<int>(std::clamp<std::int64_t>(times, std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max()));
}

}  // namespace lumisk
