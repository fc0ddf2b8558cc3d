/*
 * Runs a job on a second thread while the caller waits in short turns and pumps the status sink;
 * errors of either side come out on the calling thread.
 */
#include "common/BackgroundWork.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace vesk {

BackgroundWork::BackgroundWork(const StopToken& stop) : stop_(stop) {}

void BackgroundWork::poll() const {
    // Asked first, so the run's own stop reason wins when both tokens are set.
    stop_.throwIfRequested();
    abandoned_.throwIfRequested();
}

void BackgroundWork::run(StatusSink& status, const std::function<void()>& work, const std::function<void()>& shown) {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Notified under the lock: the waiting thread may return, and its condition go, at once.
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        ended.notify_one();
    });
    const auto pump = [&] {
        if (shown) shown();
        status.eventPump();
    };
    try {
        while (true) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                if (ended.wait_for(lock, kPumpInterval, [&] { return done; })) break;
            }
            pump();
        }
    } catch (...) {
        abandoned_.request(StopReason::StopButton);
        // The worker uses this function's locals by reference, so it must end before the error
        // leaves.
        worker.join();
        throw;
    }
    worker.join();
    // Ahead of the last pump, so a failed job gets no final progress call.
    if (failure) std::rethrow_exception(failure);
    pump();
}

} // namespace vesk
