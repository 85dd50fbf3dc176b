// The worker that writes the game in progress: a job handed over while another is written
// waits, a newer one replaces it, cancel() drops it, flush() and the destructor see every job
// through, and each result reaches the callback.
#include "storage/background_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lumisk {
namespace {

// Jobs that record that they ran; the first one can be held until the test lets it go, so
// the others are handed over while it is being "written".
class Jobs {
public:
    BackgroundWriter::Job held(std::string name) {
        return [this, name] {
            started_.set_value();
            release_.get_future().wait();
            record(name);
            return WriteResult::success();
        };
    }
    BackgroundWriter::Job quick(std::string name, WriteResult result = WriteResult::success()) {
        return [this, name, result] {
            record(name);
            return result;
        };
    }
    void waitUntilHeldStarted() { started_.get_future().wait(); }
    void release() { release_.set_value(); }
    std::vector<std::string> ran() {
        const std::lock_guard lock(mutex_);
        return ran_;
    }

private:
    void record(const std::string& name) {
        const std::lock_guard lock(mutex_);
        ran_.push_back(name);
    }
    std::promise<void> started_;
    std::promise<void> release_;
    std::mutex mutex_;
    std::vector<std::string> ran_;
};

TEST(BackgroundWriter, ANewerJobReplacesTheWaitingOne) {
    Jobs jobs;
    BackgroundWriter writer;
    writer.submit(jobs.held("first"));
    jobs.waitUntilHeldStarted();
    writer.submit(jobs.quick("second"));
    writer.submit(jobs.quick("third"));
    jobs.release();
    writer.flush();
    EXPECT_EQ(jobs.ran(), (std::vector<std::string>{"first", "third"}));
}

TEST(BackgroundWriter, CancelDropsTheWaitingJobAndWaitsForTheRunningOne) {
    Jobs jobs;
    BackgroundWriter writer;
    writer.submit(jobs.held("first"));
    jobs.waitUntilHeldStarted();
    writer.submit(jobs.quick("second"));
    std::thread releaser([&jobs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        jobs.release();
    });
    writer.cancel();
    EXPECT_EQ(jobs.ran(), std::vector<std::string>{"first"});  // finished before cancel returned
    releaser.join();
    writer.flush();
    EXPECT_EQ(jobs.ran(), std::vector<std::string>{"first"});
}

TEST(BackgroundWriter, TheDestructorWritesWhatWasHandedOver) {
    Jobs jobs;
    {
        BackgroundWriter writer;
        writer.submit(jobs.held("first"));
        jobs.waitUntilHeldStarted();
        writer.submit(jobs.quick("second"));
        jobs.release();
    }
    EXPECT_EQ(jobs.ran(), (std::vector<std::string>{"first", "second"}));
}

TEST(BackgroundWriter, EveryResultReachesTheCallbackOffTheCallersThread) {
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::string> results;
    std::atomic<bool> onCaller = false;
    Jobs jobs;
    BackgroundWriter writer([&](const WriteResult& result) {
        onCaller = onCaller || std::this_thread::get_id() == caller;
        const std::lock_guard lock(mutex);
        results.push_back(result.error);
    });
    writer.submit(jobs.quick("ok"));
    writer.flush();
    writer.submit(jobs.quick("full", WriteResult::failure("ResumeData: No space left on device")));
    writer.flush();
    EXPECT_FALSE(onCaller);
    EXPECT_EQ(results, (std::vector<std::string>{"", "ResumeData: No space left on device"}));
}

TEST(BackgroundWriter, NothingHandedOverStartsNoThreadAndFlushReturns) {
    BackgroundWriter writer;
    writer.flush();
    writer.cancel();
}

}  // namespace
}  // namespace lumisk
