// Problem records and collections: one puzzle with the player's progress on it, the
// summary of a collection, and the two small carriers the save store hands out.
// Reading files is storage/'s job; this works on values already read.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"

namespace lumisk {

// Problem statuses, stored as "completeStatus".
enum ProblemStatus : int { kStatusUntouched = 0, kStatusUnfinished = 1, kStatusSolved = 2 };

// The largest count (seconds, steps, solves) taken from a file: more than any play
// reaches (some 31 years of seconds), and far enough from the int range that a tick, a
// solve or the sum over a collection stays defined. Counts read from files are clamped to
// -1 (the absent marker, which every negative count already meant) .. this.
inline constexpr int kMaxProgressCount = 1'000'000'000;
int clampProgressCount(int count);

// One puzzle. Problems are shared: the collection list, the game screen and the board
// data refer to the same record, and progress written by one is seen by all.
class Problem {
public:
    Problem(int puzzle, std::optional<std::string> collection, int cono, int width, int height,
            int level, std::optional<std::string> name, std::optional<std::string> jaAuthor,
            std::optional<std::string> enAuthor, std::optional<std::string> standardTime,
            std::optional<std::string> question);

    // Builds a record from a problem dictionary. Missing integer keys read 0, missing
    // string keys null; integer keys may also hold decimal strings. A `dictionary` that
    // is not a dictionary reads as an empty one. Progress fields start at 0.
    static std::shared_ptr<Problem> parseProblem(const Value& dictionary,
                                                 const std::optional<std::string>& collection,
                                                 int cono);

    // Loads the five progress fields from the entry under this problem's name in a
    // collection status dictionary; no entry (or a null dictionary or name) gives -1 for
    // the four counters and status 0. Missing keys of an entry read 0; the four counters
    // are clamped with clampProgressCount().
    void applyStatus(const Value* statusDictionary);
    // Writes the five progress fields into a status entry, keeping its other keys.
    void updateDictinary(Value::Dictionary& entry) const;

    int puzzle() const { return puzzle_; }
    const std::optional<std::string>& collection() const { return collection_; }
    int cono() const { return cono_; }
    const std::optional<std::string>& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int level() const { return level_; }
    const std::optional<std::string>& jaAuthor() const { return jaAuthor_; }
    const std::optional<std::string>& enAuthor() const { return enAuthor_; }
    const std::optional<std::string>& question() const { return question_; }
    const std::optional<std::string>& standardTime() const { return standardTime_; }

    int status() const { return status_; }
    int bestTime() const { return bestTime_; }
    int bestStep() const { return bestStep_; }
    int completeCount() const { return completeCount_; }
    int saveTimerCount() const { return saveTimerCount_; }
    void setStatus(int v) { status_ = v; }
    void setBestTime(int v) { bestTime_ = v; }
    void setBestStep(int v) { bestStep_ = v; }
    void setCompleteCount(int v) { completeCount_ = v; }
    void setSaveTimerCount(int v) { saveTimerCount_ = v; }

private:
    int puzzle_;
    std::optional<std::string> collection_;
    int cono_;
    std::optional<std::string> name_;
    int width_;
    int height_;
    int level_;
    std::optional<std::string> jaAuthor_;
    std::optional<std::string> enAuthor_;
    std::optional<std::string> question_;
    std::optional<std::string> standardTime_;
    int status_ = 0;
    int bestTime_ = 0;
    int bestStep_ = 0;
    int completeCount_ = 0;
    int saveTimerCount_ = 0;
};

// A snapshot summary of one collection: its problems and how many are in each status.
class ProblemCollection {
public:
    ProblemCollection(std::string name, std::vector<std::shared_ptr<Problem>> problems);

    // True when every problem is solved (so also for an empty collection).
    bool isAllComplete() const { return owari_ == static_cast<int>(problems_.size()); }

    const std::vector<std::shared_ptr<Problem>>& problems() const { return problems_; }
    const std::string& collectionName() const { return collectionName_; }
    int owari() const { return owari_; }  // solved
    int totyu() const { return totyu_; }  // unfinished
    int mada() const { return mada_; }    // untouched
    // Sum of the best times of the solved problems, held to the int range.
    int times() const { return times_; }

private:
    std::vector<std::shared_ptr<Problem>> problems_;
    std::string collectionName_;
    int owari_ = 0;
    int totyu_ = 0;
    int mada_ = 0;
    int times_ = 0;
};

// Names a problem without loading it (the last-played problem).
class BaseProblem {
public:
    BaseProblem(std::string collection, int cono)
        : collection_(std::move(collection)), cono_(cono) {}
    const std::string& collection() const { return collection_; }
    int cono() const { return cono_; }

private:
    std::string collection_;
    int cono_;
};

// A problem to resume with its saved history array (null when it has none).
class ProblemAndHistory {
public:
    ProblemAndHistory(std::shared_ptr<Problem> problem, std::optional<Value::Array> history)
        : problem_(std::move(problem)), history_(std::move(history)) {}
    const std::shared_ptr<Problem>& problem() const { return problem_; }
    const std::optional<Value::Array>& history() const { return history_; }

private:
    std::shared_ptr<Problem> problem_;
    std::optional<Value::Array> history_;
};

}  // namespace lumisk
