// The save store: collection and menu files from the bundle merged with the player's
// progress, history, resume and last-played files in the documents directory.
#include "storage/problem_info_loader.h"

#include <string>
#include <system_error>

#include "storage/property_list.h"
#include "storage/resource_utility.h"

namespace lumisk {

namespace {

// Every path built here from a collection name depends on this test, directly or through the two
// path helpers at the end. A new use of a name in a file name must go through it as well, because
// the callers take a null path or an empty array as the sign of a refused name.
bool usableCollection(std::string_view collection) {
    return ResourceUtility::isPlainFileName(collection);
}

// What each file may hold, well above what the game ships or writes (a problem is some
// 300 bytes of XML, a status entry 250, a move 8 to 17: 2 MiB hold 120,000 moves or more)
// and far below what would cost memory (a replayed move takes some 80 bytes).
constexpr PropertyListLimits kCollectionFile{8u << 20, true};
// The `true` lets these bundle files be reached through a symbolic link; the player's status file
// is read with `false` in saveProblemCollectionStatus().
constexpr PropertyListLimits kMenuFile{1u << 20, true};
// Handed to the reads and to the write of a status file alike. Lowering it makes a larger file
// from an earlier save count as unreadable, so the next save moves it aside and starts an empty
// one.
constexpr std::size_t kMaxStatusBytes = 4u << 20;
constexpr std::size_t kMaxHistoryBytes = 2u << 20;  // history and resume files
// 64 KiB for an array of two elements, a name and a number.
constexpr std::size_t kMaxLastPlayedBytes = 64u << 10;

// The bundle file at `path` as an array; null when it is missing, unreadable or of another
// kind. The bundle is not the player's: nothing there is moved.
std::optional<Value::Array> readBundleArray(const std::optional<std::filesystem::path>& path,
                                            const PropertyListLimits& limits) {
    if (!path) {
        return std::nullopt;
    }
    std::optional<Value> root = readPropertyList(*path, limits);
    if (!root || !root->isArray()) {
        return std::nullopt;
    }
    // The array lives inside the local `root`, so it is moved out; returning it plainly would copy
    // the whole tree.
    return std::move(*root->array());
}

// The documents file at `path` as an array (see ResourceUtility::readDocumentsArray).
std::optional<Value::Array> readDocumentsArray(const std::optional<std::filesystem::path>& path,
                                               std::size_t maxBytes) {
    return path ? ResourceUtility::readDocumentsArray(*path, maxBytes) : std::nullopt;
}

// The collection file of a usable collection name; empty when it has none.
Value::Array collectionFile(const ResourceUtility& resources, std::string_view collection) {
    if (!usableCollection(collection)) {
        return {};
    }
    // An empty array stands for every failure, so callers need no case of their own: the
    // collection has no problems and each number is out of range.
    return readBundleArray(resources.pathForResource(collection, "plist"), kCollectionFile)
        .value_or(Value::Array{});
}

// Applies the progress of `problem` from `status` (a status dictionary value, or null). An
// entry that is not a dictionary counts as no entry, as if the problem was never played.
void applyProgress(Problem& problem, const Value* status) {
    const Value* entry =
        status != nullptr && problem.name() ? status->find(*problem.name()) : nullptr;
    // applyStatus() gets the whole status dictionary, not the entry; the lookup above only decides
    // between that and null. With {"p1": 3} and a problem named p1 the entry is an integer, so
    // null is passed.
    problem.applyStatus(entry != nullptr && entry->isDictionary() ? status : nullptr);
}

bool pathExists(const std::filesystem::path& path) {
    std::error_code error;
    // The link itself is examined, so a dangling link counts as present. An error other than "not
    // found" gives another type and counts as present too, which makes
    // saveProblemCollectionStatus() read or move the file before it writes.
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

ProblemInfoLoader::ProblemInfoLoader(StoreDirectories directories)
    : resources_(std::move(directories)) {}

// --- The bundle ---

std::optional<Value::Array> ProblemInfoLoader::loadCollectionArray() const {
    return readBundleArray(resources_.pathForResource("collections", "plist"), kMenuFile);
}

ProblemCollection ProblemInfoLoader::loadProblemCollection(std::string_view collection) const {
    const Value::Array file = collectionFile(resources_, collection);
    std::optional<Value::Dictionary> statusDictionary = loadCollectionStatusDictinary(collection);
    // Wrapped in a Value once, before the loop, because applyProgress() looks names up through
    // Value::find(). A missing status file leaves this null and each problem without progress.
    const std::optional<Value> status =
        statusDictionary ? std::optional<Value>(Value(std::move(*statusDictionary))) : std::nullopt;
    const std::string name(collection);
    std::vector<std::shared_ptr<Problem>> problems;
    problems.reserve(file.size());
    for (std::size_t i = 0; i < file.size(); ++i) {
        // The position in the file becomes the problem's number, so no element may be skipped
        // here: dropping number 2 would shift 3 to 2 and detach its history file. The result is
        // used at once, so parseProblem() has to return an object for any kind of element.
        std::shared_ptr<Problem> p = Problem::parseProblem(file[i], name, static_cast<int>(i));
        applyProgress(*p, status ? &*status : nullptr);
        problems.push_back(std::move(p));
    }
    return ProblemCollection(name, std::move(problems));
}

std::optional<std::string> ProblemInfoLoader::findCollectionName(
    std::string_view collection) const {
    const std::optional<Value::Array> menu = loadCollectionArray();
    if (!menu) {
        return std::nullopt;
    }
    for (const Value& item : *menu) {
        const Value* type = item.find("type");
        const Value* key = item.find("key");
        if (type == nullptr || type->string() == nullptr || *type->string() != "pl" ||
            key == nullptr || key->string() == nullptr || *key->string() != collection) {
            continue;
        }
        const Value* title = item.find(ResourceUtility::currentLang());
        // The first item that matches decides. If it has no title in the current language the
        // search ends with null, even when a later item has the same key.
        if (title == nullptr || title->string() == nullptr) {
            return std::nullopt;
        }
        return *title->string();
    }
    return std::nullopt;
}

std::shared_ptr<Problem> ProblemInfoLoader::loadProblem(std::string_view collection,
                                                        int cono) const {
    const Value::Array file = collectionFile(resources_, collection);
    // With 30 problems the numbers 0 to 29 pass. A refused name or a missing file gives size 0, so
    // this test turns those cases into null as well.
    if (cono < 0 || static_cast<std::size_t>(cono) >= file.size()) {
        return nullptr;
    }
    std::shared_ptr<Problem> p =
        Problem::parseProblem(file[static_cast<std::size_t>(cono)], std::string(collection), cono);
    std::optional<Value::Dictionary> status = loadCollectionStatusDictinary(collection);
    const std::optional<Value> statusValue =
        status ? std::optional<Value>(Value(std::move(*status))) : std::nullopt;
    applyProgress(*p, statusValue ? &*statusValue : nullptr);
    return p;
}

// --- Progress and history ---

std::optional<Value::Dictionary> ProblemInfoLoader::loadCollectionStatusDictinary(
    std::string_view collection) const {
    // Null for a refused name and also when there is no documents directory; either way the
    // collection reads as never played.
    const std::optional<std::filesystem::path> path = problemCollectionStatusPath(collection);
    if (!path) {
        return std::nullopt;
    }
    return ResourceUtility::readDocumentsDictionary(*path, kMaxStatusBytes);
}

std::optional<Value::Array> ProblemInfoLoader::startProblem(std::string_view collection, int cono,
                                                            WriteResult* written) const {
    // Both calls are arguments, so both run even if one fails, and C++ leaves open which runs
    // first: neither may come to depend on the other. The order of the arguments only settles
    // which failure is reported.
    WriteResult result =
        WriteResult::firstFailure(deleteResumeFile(), makeLastProblemFile(collection, cono));
    if (written != nullptr) {
        *written = std::move(result);
    }
    return std::nullopt;
}

std::optional<Value::Array> ProblemInfoLoader::loadHistory(std::string_view collection, int cono,
                                                           WriteResult* written) const {
    // Called for its effects on the files; its null result is dropped. The history is read even
    // when those writes failed, and the failure shows only in `written`.
    startProblem(collection, cono, written);
    return readHistoryFile(collection, cono);
}

std::optional<Value::Array> ProblemInfoLoader::readHistoryFile(std::string_view collection,
                                                               int cono) const {
    return readDocumentsArray(historyPathCollection(collection, cono), kMaxHistoryBytes);
}

WriteResult ProblemInfoLoader::saveProblemCollectionStatus(const Problem& problem) const {
    if (!problem.collection() || !problem.name()) {
        return WriteResult::success();
    }
    const std::optional<std::filesystem::path> path =
        problemCollectionStatusPath(*problem.collection());
    if (!path) {
        return resources_.noPath(*problem.collection() + ".save");
    }
    Value::Dictionary dictionary;
    // Presence is tested separately because readPropertyList() gives null for a missing file and
    // for an unreadable one. A missing file goes straight on with an empty dictionary; an
    // unreadable one has to be out of the way before the write below replaces it.
    if (pathExists(*path)) {
        std::optional<Value> root = readPropertyList(*path, {kMaxStatusBytes, false});
        if (root && root->isDictionary()) {
            dictionary = std::move(*root->dictionary());
        } else if (!moveAside(*path)) {
            // Writing now would destroy the unreadable file's progress.
            return WriteResult::failure(path->filename().string() +
                                        ": unreadable and cannot be moved aside");
        }
    }
    // Creates the entry when the name is new. An existing dictionary is updated in place, so keys
    // that updateDictinary() does not touch survive. The reference points into `dictionary` and
    // must not be used after the move below.
    Value& entry = dictionary[*problem.name()];
    if (!entry.isDictionary()) {
        entry = Value(Value::Dictionary{});
    }
    problem.updateDictinary(*entry.dictionary());
    return resources_.writeDocument(*path, Value(std::move(dictionary)), kMaxStatusBytes);
}

WriteResult ProblemInfoLoader::saveDataBoard(Problem& problem,
                                             const std::optional<Value::Array>& history,
                                             const std::optional<Value::Array>& resume) const {
    // A null or empty history leaves an existing history file as it is; it does not clear it.
    if (problem.collection() && history && !history->empty()) {
        const std::optional<std::filesystem::path> path =
            historyPathCollection(*problem.collection(), problem.cono());
        if (!path) {
            return resources_.noPath(*problem.collection() + ".save." +
                                     std::to_string(problem.cono()));
        }
        if (WriteResult written =
                resources_.writeDocument(*path, Value(*history), kMaxHistoryBytes);
            !written) {
            return written;
        }
    }
    if (WriteResult written = saveResumeDataBoard(resume); !written) {
        return written;
    }
    // The problem is changed only once both files are written, so an earlier failure leaves it as
    // it was. If the status write below fails, it is already marked unfinished in memory.
    problem.setStatus(kStatusUnfinished);
    if (problem.completeCount() < 0) {
        problem.setCompleteCount(0);
    }
    return saveProblemCollectionStatus(problem);
}

WriteResult ProblemInfoLoader::saveResumeDataBoard(
    const std::optional<Value::Array>& resume) const {
    // Nothing to save leaves an older resume file in place; removing it is the job of
    // discardResumeData().
    if (!resume || resume->empty()) {
        return WriteResult::success();
    }
    const std::optional<std::filesystem::path> path = resumePath();
    if (!path) {
        return resources_.noPath("ResumeData");
    }
    return resources_.writeDocument(*path, Value(*resume), kMaxHistoryBytes);
}

WriteResult ProblemInfoLoader::discardResumeData() const {
    return deleteResumeFile();
}

WriteResult ProblemInfoLoader::setAsideResumeData() const {
    const std::optional<std::filesystem::path> path = resumePath();
    // Evaluated left to right: the move is tried only for a file that exists, and having nothing
    // to move is a success.
    if (!path || !pathExists(*path) || moveAside(*path)) {
        return WriteResult::success();
    }
    return WriteResult::failure("ResumeData: cannot be moved aside");
}

WriteResult ProblemInfoLoader::updateComplete(const Problem& problem) const {
    // The problem is const, so the caller must have set its solved state before this call; what it
    // holds now is what is stored.
    if (WriteResult stored = saveProblemCollectionStatus(problem); !stored) {
        return stored;
    }
    // Stays a success when the problem has no collection or its name is refused. A failed removal
    // of the history file does not stop the removal of the resume file; it is only reported first.
    WriteResult removed = WriteResult::success();
    if (problem.collection()) {
        if (const auto path = historyPathCollection(*problem.collection(), problem.cono())) {
            removed = removeFile(*path);
        }
    }
    return WriteResult::firstFailure(std::move(removed), deleteResumeFile());
}

// --- Resume and last problem ---

bool ProblemInfoLoader::hasResumeData() const {
    // The content is not parsed, so true does not promise that loadResumeProblemAndHistory()
    // returns a game.
    return ResourceUtility::readableFile(resumePath());
}

std::optional<ProblemAndHistory> ProblemInfoLoader::loadResumeProblemAndHistory(
    WriteResult* written) const {
    const std::optional<std::filesystem::path> path = resumePath();
    if (!path) {
        return std::nullopt;
    }
    auto unusable = [&]() -> std::optional<ProblemAndHistory> {
        moveAside(*path);
        return std::nullopt;
    };
    // Null when missing or unreadable; what is unusable is moved aside there already.
    std::optional<Value::Array> saved = readDocumentsArray(path, kMaxHistoryBytes);
    if (!saved) {
        return std::nullopt;
    }
    // Must come before the access to element 0 below.
    if (saved->empty()) {
        return unusable();
    }
    const Value::Array* header = (*saved)[0].array();
    if (header == nullptr || header->size() < 4) {
        return unusable();
    }
    // The header is read by position: collection name, problem number, flag, clock, as in ["a", 3,
    // true, 120]. Further elements are ignored.
    const std::string* collection = (*header)[0].string();
    const std::optional<int> cono = (*header)[1].integer();
    const Value& flag = (*header)[2];
    const std::optional<int> clock = (*header)[3].integer();
    if (collection == nullptr || !cono || !(flag.isBool() || flag.isInteger()) || !clock) {
        return unusable();
    }
    // Copied: `saved` may be replaced by the history file below.
    const std::string name = *collection;
    // Also the range check for the number: -1 passes the type test above and is turned away here,
    // as is a number past the end of the collection.
    std::shared_ptr<Problem> problem = loadProblem(name, *cono);
    if (!problem) {
        return unusable();
    }
    // Called directly because startProblem() would delete the resume file being opened. A failure
    // is only reported; the game still loads.
    WriteResult marked = makeLastProblemFile(name, *cono);
    if (written != nullptr) {
        *written = std::move(marked);
    }
    // `flag` points into `saved`, so it has to be read before `saved` is assigned. When it is
    // true, the array returned is the whole resume file with the header still as element 0.
    if (!flag.boolean()) {
        // loadHistory() would not do here: it runs startProblem(), which removes the resume file.
        saved = readHistoryFile(name, *cono);
    }
    // Set after loadProblem() has applied the stored progress, so the clock of the resumed game
    // has the last word.
    problem->setSaveTimerCount(clampProgressCount(*clock));
    return ProblemAndHistory(std::move(problem), std::move(saved));
}

std::optional<BaseProblem> ProblemInfoLoader::lastProblem() const {
    const std::optional<Value::Array> last =
        readDocumentsArray(lastProblemPath(), kMaxLastPlayedBytes);
    if (!last || last->size() < 2) {
        return std::nullopt;
    }
    const std::string* collection = (*last)[0].string();
    const std::optional<int> cono = (*last)[1].integer();
    // Only the form is checked: ["a", 5] is returned even if the collection has no problem 5.
    // Unlike the resume file, an array with wrong elements is not moved aside from here.
    if (collection == nullptr || !usableCollection(*collection) || !cono || *cono < 0) {
        return std::nullopt;
    }
    return BaseProblem(*collection, *cono);
}

// --- PrivateDelegateHandler ---

WriteResult ProblemInfoLoader::deleteResumeFile() const {
    const std::optional<std::filesystem::path> path = resumePath();
    // Without a documents directory there is nothing to delete, hence a success, whereas
    // makeLastProblemFile() fails in that case because its data is not stored.
    return path ? removeFile(*path) : WriteResult::success();
}

WriteResult ProblemInfoLoader::makeLastProblemFile(std::string_view collection, int cono) const {
    const std::optional<std::filesystem::path> path = lastProblemPath();
    if (!path) {
        return resources_.noPath("LastPlayData");
    }
    if (!usableCollection(collection)) {
        return WriteResult::success();  // nothing that could be played again
    }
    // Name first, then number: lastProblem() reads the two by position.
    return resources_.writeDocument(
        *path, Value(Value::Array{Value(std::string(collection)), Value(cono)}),
        kMaxLastPlayedBytes);
}

bool ProblemInfoLoader::moveAside(const std::filesystem::path& path) {
    return ResourceUtility::moveAside(path);
}

std::optional<std::filesystem::path> ProblemInfoLoader::resumePath() const {
    return resources_.userDomainPath("ResumeData");
}

std::optional<std::filesystem::path> ProblemInfoLoader::lastProblemPath() const {
    return resources_.userDomainPath("LastPlayData");
}

std::optional<std::filesystem::path> ProblemInfoLoader::problemCollectionStatusPath(
    std::string_view collection) const {
    if (!usableCollection(collection)) {
        return std::nullopt;
    }
    return resources_.userDomainPath(std::string(collection) + ".save");
}

std::optional<std::filesystem::path> ProblemInfoLoader::historyPathCollection(
    std::string_view collection, int cono) const {
    if (!usableCollection(collection)) {
        return std::nullopt;
    }
    // For collection "a" and number 12 this is "a.save.12", beside the status file "a.save". The
    // number is the index in the collection file, so reordering that file would pair histories
    // with other problems.
    return resources_.userDomainPath(std::string(collection) + ".save." + std::to_string(cono));
}

}  // namespace lumisk
