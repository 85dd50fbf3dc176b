// The base board state: loading, the move primitive, undo, restart, the history text.
#include "core/board_data.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "core/application_badge.h"

namespace lumisk {

// Keeps a board's answer together with the list of moves that produced it, so moves can be
// replayed, undone and saved. Loading parses the question, fills the answer with empty values and
// may then replay saved text. Later moves are first recorded as a line and then applied through
// stateUpdateByHistoryLine(), the hook that replay, undo and redo share, before the change
// listener is told. The solve check builds its counters on demand from the finished answer, and
// statusUpdate() keeps them current, so code that writes the answer directly must reset them.
std::string HistoryLine::description() const {
    return std::to_string(position_) + "[" + std::to_string(time_) + "]: " + oldStatus_.text() +
           "->" + newStatus_.text();
}

// Virtual calls made during construction reach the base hooks even for a derived object, so this
// yields 100 integer zeros and no parsed board.
BoardData::BoardData() {
    loadProblem(nullptr);
}

std::shared_ptr<Problem> BoardData::defaultProblem() {
    return std::make_shared<Problem>(0, std::nullopt, 0, 10, 10, 1, std::nullopt, std::nullopt,
                                     std::nullopt, std::nullopt, std::nullopt);
}

bool BoardData::canLoad(const Problem& problem) {
    return problem.width() >= 0 && problem.width() <= kMaxBoardSide && problem.height() >= 0 &&
           problem.height() <= kMaxBoardSide;
}

bool BoardData::loadProblem(std::shared_ptr<Problem> problem) {
    const bool accepted = problem == nullptr || canLoad(*problem);
    // Null and refused problems both end in the default one; only the refused case returns false.
    loadState(accepted && problem ? std::move(problem) : defaultProblem());
    return accepted;
}

void BoardData::loadState(std::shared_ptr<Problem> problem) {
    // The counters describe the old answer, so they go before it is replaced. Clearing the flag
    // lets the next check ask the genre for a tracker again.
    tracker_.reset();
    trackerMissing_ = false;
    problem_ = std::move(problem);
    auto parsed = parseQuestion(*problem_);
    hasBoard_ = parsed.has_value();
    board_ = parsed ? std::move(*parsed) : std::vector<std::int64_t>();
    // A genre's hook may return a negative size, which reserve() would turn into a huge unsigned
    // number.
    const int size = std::max(0, answerSize(*problem_));
    status_.clear();
    status_.reserve(size);
    for (int i = 0; i < size; ++i) {
        status_.push_back(emptyStatus());
    }
    operationStatus_.clear();
    redoLines_.clear();
}

int BoardData::loadProblem(std::shared_ptr<Problem> problem,
                           const std::optional<Value::Array>& history) {
    // Read before the move below, which leaves `problem` null.
    const bool withHistory = problem != nullptr && history.has_value();
    if (!loadProblem(std::move(problem)) || !withHistory) {
        return 0;
    }
    loadHistory(*history);
    return problem_->saveTimerCount();
}

int BoardData::loadHistory(const Value::Array& history) {
    // An array saved without history holds only the header, so it replays nothing.
    if (history.size() < 2 || history[1].string() == nullptr) {
        return 0;
    }
    const std::string& text = *history[1].string();
    int lastTime = 0;
    for (std::string_view piece : splitText(text, '@')) {
        if (piece.empty()) {
            continue;
        }
        auto line = parseHistoryLine(piece);
        if (!line || !canReplay(*line)) {
            continue;
        }
        lastTime = line->time();
        // The old value is stored as the text gives it, not compared with the board; undoing this
        // line later writes that recorded value back.
        addHistory(*line);
        stateUpdateByHistoryLine(operationStatus_.back(), false);
    }
    return std::max(lastTime, 0);
}

std::optional<std::vector<std::int64_t>> BoardData::parseQuestion(const Problem&) {
    return std::nullopt;
}

int BoardData::answerSize(const Problem& problem) {
    return problem.width() * problem.height();
}

CellStatus BoardData::emptyStatus() {
    return CellStatus::integer(0);
}

CompletionResult BoardData::compleateCheck() {
    // Position 0 is reported as offending whatever the answer holds, so a genre that overrides
    // neither this nor the tracker never counts as solved.
    return std::vector<CheckElement>{0};
}

// "12,0,1,35" becomes position 12 going from 0 to 1 at time 35. Fields after the fourth are
// ignored.
std::optional<HistoryLine> BoardData::parseHistoryLine(std::string_view text) {
    const auto fields = splitText(text, ',');
    if (fields.size() < 4) {
        return std::nullopt;
    }
    const auto position = parseStrictInteger(fields[0]);
    const auto oldValue = parseStrictInteger(fields[1]);
    const auto newValue = parseStrictInteger(fields[2]);
    const auto time = parseStrictInteger(fields[3]);
    if (!position || !oldValue || !newValue || !time) {
        return std::nullopt;
    }
    return HistoryLine(*position, CellStatus::integer(*oldValue), CellStatus::integer(*newValue),
                       *time);
}

std::string BoardData::packHistoryLine(const HistoryLine& line) {
    std::string out = std::to_string(line.position());
    out += ',';
    out += line.oldStatus().text();
    out += ',';
    out += line.newStatus().text();
    out += ',';
    out += std::to_string(line.time());
    return out;
}

void BoardData::stateUpdateByHistoryLine(const HistoryLine& line, bool undo) {
    assert(line.position() >= 0 && line.position() < static_cast<int>(status_.size()));
    statusUpdate(undo ? line.oldStatus() : line.newStatus(), line.position());
}

bool BoardData::canReplay(const HistoryLine& line) {
    return line.position() >= 0 && line.position() < static_cast<int>(status_.size());
}

bool BoardData::updateStatus(CellStatus value, int time, int position) {
    // The line must be built before the answer changes, because it captures the current value as
    // the one undo restores.
    addHistory(HistoryLine(position, answerPos(position), std::move(value), time));
    stateUpdateByHistoryLine(operationStatus_.back(), false);
    boardChanged();
    return true;
}

void BoardData::addHistory(HistoryLine line) {
    redoLines_.clear();
    operationStatus_.push_back(std::move(line));
}

std::optional<HistoryLine> BoardData::popHistory() {
    if (operationStatus_.empty()) {
        return std::nullopt;
    }
    HistoryLine line = std::move(operationStatus_.back());
    operationStatus_.pop_back();
    return line;
}

bool BoardData::undoStatus() {
    auto line = popHistory();
    if (!line) {
        return false;
    }
    stateUpdateByHistoryLine(*line, true);
    // Works as a stack: after moves A, B, C and two undos it holds C, B, so redo takes B first.
    redoLines_.push_back(std::move(*line));
    boardChanged();
    return true;
}

bool BoardData::redoStatus() {
    if (redoLines_.empty()) {
        return false;
    }
    // Not through addHistory(), which would drop the other lines to redo.
    operationStatus_.push_back(std::move(redoLines_.back()));
    redoLines_.pop_back();
    stateUpdateByHistoryLine(operationStatus_.back(), false);
    boardChanged();
    return true;
}

bool BoardData::clearStatus() {
    for (auto& value : status_) {
        value = emptyStatus();
    }
    // The loop above writes past statusUpdate(), so the counters are rebuilt from the emptied
    // answer.
    if (tracker_) {
        tracker_->reset(*this);
    }
    operationStatus_.clear();
    redoLines_.clear();
    boardChanged();
    return true;
}

std::string BoardData::historyText() {
    std::string text;
    for (std::size_t i = 0; i < operationStatus_.size(); ++i) {
        if (i > 0) {
            text += '@';
        }
        text += packHistoryLine(operationStatus_[i]);
    }
    return text;
}

Value::Array BoardData::saveHistory(bool withHistory) {
    Value::Array header{Value(problem_->collection().value_or(std::string())),
                        Value(problem_->cono()), Value(withHistory),
                        Value(problem_->saveTimerCount())};
    Value::Array result{Value(std::move(header))};
    if (withHistory) {
        result.emplace_back(historyText());
    }
    return result;
}

void BoardData::updateComplete(int time) {
    Problem& p = *problem_;
    // Tested before the status is set, so solving the same problem again does not lower the badge
    // twice.
    if (p.status() != kStatusSolved) {
        ApplicationBadge::setNumber(ApplicationBadge::number() - 1);
    }
    p.setStatus(kStatusSolved);
    // Moves taken back by undo have left this list and do not count as steps.
    const int steps = static_cast<int>(operationStatus_.size());
    // A negative best means no record yet: -1 with 40 steps gives 40, and a later solve in 52
    // keeps 40.
    p.setBestStep(p.bestStep() < 0 ? steps : std::min(p.bestStep(), steps));
    p.setBestTime(p.bestTime() < 0 ? time : std::min(p.bestTime(), time));
    const int solves = p.completeCount();
    // Stops at the largest int instead of overflowing; -1 becomes 1 and 3 becomes 4.
    p.setCompleteCount(solves < 0 ? 1 : solves + (solves < std::numeric_limits<int>::max()));
    p.setSaveTimerCount(-1);
}

CheckTracker* BoardData::tracker() {
    if (!tracker_ && !trackerMissing_) {
        tracker_ = makeCheckTracker();
        // Remembers that the genre has no tracker, so later checks do not ask for one each time.
        trackerMissing_ = tracker_ == nullptr;
        if (tracker_) {
            tracker_->reset(*this);
        }
    }
    return tracker_.get();
}

bool BoardData::checkSolved() {
    CheckTracker* t = tracker();
    return t != nullptr ? t->solved(*this) : isSolved(compleateCheck());
}

int BoardData::checkBrokenCount() {
    CheckTracker* t = tracker();
    if (t != nullptr) {
        return t->brokenCount();
    }
    return isSolved(compleateCheck()) ? 0 : 1;
}

// {false, true, true} gives 1.
int BoardData::scanBoolArray(const std::vector<bool>& flags) {
    const auto it = std::find(flags.begin(), flags.end(), true);
    return it == flags.end() ? -1 : static_cast<int>(it - flags.begin());
}

}  // namespace lumisk
