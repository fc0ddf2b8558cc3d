#pragma once
// Pictures prepared in submission order. The job submits the preparation of every picture
// it will convert (decode, pad, downscale: pure work on its own files) and takes the results
// one by one in the same order on its own thread, which alone gives out palette indices and
// writes files. This implementation prepares each picture when it is taken; one that runs
// the tasks ahead on worker threads can take its place without changing the job's output:
// a task's exception comes out of take() at the task's place in the order.
#include <deque>
#include <functional>
#include <utility>

namespace vesk {

template <class T>
class PrepareAhead {
public:
    using Task = std::function<T()>;

    void submit(Task task) { pending_.push_back(std::move(task)); }
    bool empty() const { return pending_.empty(); }

    // The result of the oldest submitted task.
    T take() {
        Task task = std::move(pending_.front());
        pending_.pop_front();
        return task();
    }

private:
    std::deque<Task> pending_;
};

} // namespace vesk
