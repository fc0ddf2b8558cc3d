#pragma once
// Pictures prepared ahead, taken in submission order. The job submits the preparation of
// every picture it will convert (decode, pad, downscale: pure work on its own files) and
// takes the results one by one in the same order on its own thread, which alone gives out
// palette indices, writes files and reports. Worker threads run the tasks ahead, at most
// `ahead` results waiting or in the making at a time, which bounds the memory held. A
// task's exception comes out of take() at the task's place in the order, so the job ends
// there after every earlier picture was written. With no workers each task runs on the
// taking thread when it is taken.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace vesk {

template <class T>
class PrepareAhead {
public:
    using Task = std::function<T()>;

    explicit PrepareAhead(unsigned workers, std::size_t ahead = 1) : ahead_(ahead < 1 ? 1 : ahead) {
        for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
    }

    // Tasks not started are dropped; running ones are waited for.
    ~PrepareAhead() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        startable_.notify_all();
        for (std::thread& t : workers_) t.join();
    }

    PrepareAhead(const PrepareAhead&) = delete;
    PrepareAhead& operator=(const PrepareAhead&) = delete;

    void submit(Task task) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            slots_.emplace_back();
            slots_.back().task = std::move(task);
        }
        startable_.notify_one();
    }

    bool empty() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return slots_.empty();
    }

    // The result of the oldest submitted task not taken yet (its exception, if it threw).
    T take() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (workers_.empty()) {
            Task task = std::move(slots_.front().task);
            slots_.pop_front();
            lock.unlock();
            return task();
        }
        finished_.wait(lock, [this] { return slots_.front().done; });
        Slot slot = std::move(slots_.front());
        slots_.pop_front();
        --started_;
        lock.unlock();
        startable_.notify_one();  // room for one more task ahead
        if (slot.error) std::rethrow_exception(slot.error);
        return std::move(*slot.result);
    }

private:
    struct Slot {
        Task task;
        std::optional<T> result;
        std::exception_ptr error;
        bool done = false;
    };

    // Starts the oldest task not started, whenever fewer than ahead_ results wait.
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            startable_.wait(lock, [this] { return stopping_ || (started_ < slots_.size() && started_ < ahead_); });
            if (stopping_) return;
            // Slots stay where they are in the deque until taken, and a slot is only taken
            // once done, so the reference outlives the unlocked run of the task.
            Slot& slot = slots_[started_++];
            Task task = std::move(slot.task);
            lock.unlock();
            std::optional<T> result;
            std::exception_ptr error;
            try {
                result.emplace(task());
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            slot.result = std::move(result);
            slot.error = error;
            slot.done = true;
            finished_.notify_all();
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable startable_;  // a task may start, or the queue stops
    std::condition_variable finished_;   // a task finished
    std::deque<Slot> slots_;             // submitted and not taken, oldest first
    std::size_t started_ = 0;            // the first started_ slots have been started
    const std::size_t ahead_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace vesk
