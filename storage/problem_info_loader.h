// The save store: where problems and the player's progress live. Reads the menu file and
// the collection files from the bundle, and reads and writes the collection status files,
// history files, the resume file and the last-played file in the documents directory.
// An object made with its two directories; apart from them it keeps nothing in memory, the
// files are the state. Its preferences and resources are its ResourceUtility's.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/problem.h"
#include "core/value.h"
#include "storage/atomic_write.h"
#include "storage/resource_utility.h"

namespace lumisk {

// A collection name is used in a file name only when ResourceUtility::isPlainFileName()
// accepts it; any other name, wherever it comes from, is a collection that does not exist
// (empty collection, null path, null problem, no resume). Every write says whether it
// succeeded (WriteResult, with the system's reason); a write that has no documents
// directory to go to fails with that reason. A failed write never removes what was saved
// before it.
// The player's files are read without following symbolic links and within size limits
// that fit what they hold; one that is there but cannot be used (not a regular file, a
// link, too large, malformed or of the wrong kind) reads as missing and is moved aside as
// "<name>.corrupt" when it is found, never deleted.
// The store's operations only read its directories, so one store may be used from the
// user-interface thread and the autosave worker at once.
class ProblemInfoLoader {
public:
    explicit ProblemInfoLoader(StoreDirectories directories);
    ProblemInfoLoader(const ProblemInfoLoader&) = delete;
    ProblemInfoLoader& operator=(const ProblemInfoLoader&) = delete;

    // The resources and preferences of the same two directories (and the write fault set
    // for testing, which every write of the store meets).
    ResourceUtility& resources() { return resources_; }
    const ResourceUtility& resources() const { return resources_; }

    // --- The bundle ---

    // The menu file "collections.plist"; null when missing or not an array.
    std::optional<Value::Array> loadCollectionArray() const;
    // Every problem of the collection file with its progress applied. A missing or
    // malformed file gives an empty collection; elements that are not dictionaries read as
    // empty problem dictionaries, so numbers stay the file's indices.
    ProblemCollection loadProblemCollection(std::string_view collection) const;
    // The collection's title in the current language from the first menu item whose "type"
    // is "pl" and whose "key" is `collection`; null when there is none or it is no string.
    std::optional<std::string> findCollectionName(std::string_view collection) const;

    // --- Progress and history ---

    // Opening a problem: deletes the resume file and writes the last-played file. Always
    // null, which serves the caller as "no history". `written`, when given, receives the
    // outcome of both.
    std::optional<Value::Array> startProblem(std::string_view collection, int cono,
                                             WriteResult* written = nullptr) const;
    // startProblem(), then the problem's history file; null when there is none or it is not
    // an array.
    std::optional<Value::Array> loadHistory(std::string_view collection, int cono,
                                            WriteResult* written = nullptr) const;
    // Stores the problem's progress under its name in its collection status file, keeping
    // the other entries. A status file that exists but cannot be read as a dictionary is
    // first moved aside (see moveAside) so no progress is destroyed; when it cannot be
    // moved, nothing is written and the result is a failure. Skipped (a success) when the
    // problem has no name or no collection, a failure when the collection is unusable.
    WriteResult saveProblemCollectionStatus(const Problem& problem) const;
    // Quit and save, in this order, each step only when the one before succeeded: the
    // history file = `history` (when not null or empty), the resume file = `resume`, then
    // the problem becomes unfinished (a negative completeCount becomes 0) and its status is
    // stored. The result is the first failure.
    WriteResult saveDataBoard(Problem& problem, const std::optional<Value::Array>& history,
                              const std::optional<Value::Array>& resume) const;
    // Writes the resume file when `resume` is neither null nor empty (nothing to write is a
    // success). Safe to call from a worker thread.
    WriteResult saveResumeDataBoard(const std::optional<Value::Array>& resume) const;
    // Removes the resume file (the game shown is left without saving); a missing file is
    // no failure.
    WriteResult discardResumeData() const;
    // Moves the resume file aside (as <name>.corrupt, see moveAside) when the game it holds
    // cannot be played here, so the menu stops offering it and nothing is deleted.
    WriteResult setAsideResumeData() const;
    // A solve: stores the status; only when that succeeded, removes the problem's history
    // file and the resume file (the solved game is no game to resume). When the status could
    // not be stored both stay, so the game can still be resumed and solved.
    WriteResult updateComplete(const Problem& problem) const;

    // --- Resume and last problem ---

    // The resume file exists and is readable.
    bool hasResumeData() const;
    // The game saved in the resume file, with its clock value in the problem's
    // saveTimerCount and its saved history (from the resume file, or from the history file
    // when the resume file holds the header alone; null when that file is missing). Opening
    // it writes the last-played file (outcome in `written` when given) and keeps the resume
    // file: the game screen replaces it with its own save, so a kill right after resuming
    // loses nothing. Null when there is no resume file or it cannot be read; a resume file
    // that cannot be resumed (not a regular file, malformed, not an array, a header of fewer
    // than 4 elements or of wrong types, an unknown collection, a number outside the
    // collection) is moved aside so the menu stops offering it, and gives null as well.
    std::optional<ProblemAndHistory> loadResumeProblemAndHistory(
        WriteResult* written = nullptr) const;
    // The last-played problem; null when the file is missing, holds fewer than 2 elements,
    // or its elements are not a usable collection name and a problem number (an integer
    // of 0 or more).
    std::optional<BaseProblem> lastProblem() const;

private:
    friend struct ProblemInfoLoaderTestAccess;

    // --- PrivateDelegateHandler ---

    // One problem of the collection file with its progress applied; null when the
    // collection does not exist or `cono` is outside it.
    std::shared_ptr<Problem> loadProblem(std::string_view collection, int cono) const;
    // The collection status file as a dictionary; null when missing or unreadable.
    std::optional<Value::Dictionary> loadCollectionStatusDictinary(
        std::string_view collection) const;
    WriteResult deleteResumeFile() const;
    WriteResult makeLastProblemFile(std::string_view collection, int cono) const;
    // The problem's history file; null when there is none or it is not an array.
    std::optional<Value::Array> readHistoryFile(std::string_view collection, int cono) const;
    // ResourceUtility::moveAside(): renames an unreadable file to `path` + ".corrupt"
    // (+ "-<n>" when that exists). False when it could not be moved.
    static bool moveAside(const std::filesystem::path& path);

    std::optional<std::filesystem::path> resumePath() const;
    std::optional<std::filesystem::path> lastProblemPath() const;
    std::optional<std::filesystem::path> problemCollectionStatusPath(
        std::string_view collection) const;
    std::optional<std::filesystem::path> historyPathCollection(std::string_view collection,
                                                               int cono) const;

    ResourceUtility resources_;
};

}  // namespace lumisk
