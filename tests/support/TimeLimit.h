#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace testing_support
{
/** Runs `work` on its own thread and waits at most `limit` for it. Returns
    normally when it finished in time. When it did not, the hung thread cannot
    be recovered: the failure is reported and the process ends at once, so a
    hang fails the suite instead of blocking it. */
inline void runWithinTimeLimit (std::chrono::seconds limit, const char* what, std::function<void()> work)
{
    auto finished = std::make_shared<std::promise<void>>();
    auto done = finished->get_future();

    std::thread runner ([finished, work = std::move (work)] {
        work();
        finished->set_value();
    });

    if (done.wait_for (limit) != std::future_status::ready)
    {
        ADD_FAILURE() << what << " did not finish within " << limit.count() << " s (hung)";
        std::fflush (stdout);
        std::fflush (stderr);
        std::_Exit (EXIT_FAILURE);
    }

    runner.join();
}
} // namespace testing_support
