#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "pictures/PrepareAhead.h"

namespace vesk {
namespace {

// Results come out in submission order, a task's exception at its own place, and no more
// than `ahead` tasks are ever started beyond the results taken.
TEST(PrepareAhead, KeepsOrderBoundsTheWorkAheadAndThrowsInPlace) {
    struct Case {
        unsigned workers;
        std::size_t ahead;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 3}, Case{4, 2}, Case{3, 8}}) {
        SCOPED_TRACE("workers " + std::to_string(c.workers) + ", ahead " + std::to_string(c.ahead));
        constexpr int kTasks = 200;
        constexpr int kFailing = 137;
        std::atomic<int> started{0};
        PrepareAhead<std::vector<int>> queue(c.workers, c.ahead);
        for (int i = 0; i < kTasks; ++i) {
            queue.submit([i, &started] {
                ++started;
                if (i == kFailing) throw std::runtime_error("task " + std::to_string(i));
                return std::vector<int>(static_cast<std::size_t>(i % 17 + 1), i);
            });
        }
        int taken = 0;
        for (; taken < kFailing; ++taken) {
            const std::vector<int> result = queue.take();
            ASSERT_EQ(result, std::vector<int>(static_cast<std::size_t>(taken % 17 + 1), taken));
            // Every started task beyond the taken ones waits or is in the making.
            EXPECT_LE(started.load(), taken + 1 + static_cast<int>(c.workers ? c.ahead : 0));
        }
        try {
            queue.take();
            ADD_FAILURE() << "no exception at the failing task";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "task 137");
        }
        // The tasks after the failure may still be taken, in order.
        EXPECT_EQ(queue.take().front(), kFailing + 1);
        EXPECT_FALSE(queue.empty());
        // The queue is dropped with tasks left: the rest are never started.
    }
}

} // namespace
} // namespace vesk
