// Writes files on a worker thread so the user-interface thread never waits on the disk:
// the game screen hands over a job that writes a snapshot it has already taken (the game in
// progress as resume data) and goes on. A job not yet started is replaced by a newer one,
// so the disk sees at most one write in progress and one waiting, however fast the player
// moves. Not for writes whose order against other files matters: those are made on the
// user-interface thread after cancel() or flush().
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "storage/atomic_write.h"

namespace lumisk {

// How long the game screen gathers changes of the board before it hands the game to the
// writer: a change is on disk at most this long (plus the write itself) after it was made.
inline constexpr int kAutosaveDelayMs = 500;

class BackgroundWriter {
public:
    using Job = std::function<WriteResult()>;
    // Called on the worker thread with each job's result, after the job.
    using Finished = std::function<void(const WriteResult&)>;

    explicit BackgroundWriter(Finished finished = {});
    // Finishes the job in progress and the waiting one, so nothing handed over is lost.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Hands over `job`; a waiting job that has not started is dropped for it. The worker
    // thread starts with the first job.
    void submit(Job job);
    // Drops the waiting job and waits until the one in progress (if any) has finished.
    void cancel();
    // Waits until every job handed over has finished.
    void flush();

private:
    void run();

    Finished finished_;
    std::mutex mutex_;
    std::condition_variable changed_;
    Job waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace lumisk
