// The worker thread of BackgroundWriter: one job at a time, newest waiting job wins.
#include "storage/background_writer.h"

namespace lumisk {

BackgroundWriter::BackgroundWriter(Finished finished) : finished_(std::move(finished)) {}

// A job still waiting is written before the thread ends, so destruction can block for the running
// job and one more.
BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

// While A runs, submitting B and then C drops B; C runs after A. The first call starts the thread.
void BackgroundWriter::submit(Job job) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(job);
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { run(); });
        }
    }
    changed_.notify_all();
}

// Must not be called from a job or the finished callback: busy_ stays true until both return, so
// the wait would never end.
void BackgroundWriter::cancel() {
    std::unique_lock lock(mutex_);
    waiting_ = nullptr;
    changed_.wait(lock, [this] { return !busy_; });
}

void BackgroundWriter::flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_ && !waiting_; });
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || waiting_; });
        if (!waiting_) {
            return;  // stopping with nothing left to write
        }
        Job job = std::move(waiting_);
        // A moved-from std::function has an unspecified state, and the waits test this one.
        waiting_ = nullptr;
        busy_ = true;
        // Unlocked so that submit() need not wait for the write.
        lock.unlock();
        const WriteResult result = job();
        if (finished_) {
            finished_(result);
        }
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace lumisk
