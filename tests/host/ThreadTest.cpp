// Commands may come from any thread, but never two at once into one plug-in.
#include "ProbeSupport.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace Orvyn::Host {
namespace {

using Testing::Op;

TEST(Threads, CommandsFromManyThreadsNeverOverlapInOnePlugin)
{
    auto probe = Testing::setUpProbe();
    constexpr int kThreads = 6;
    constexpr int kCommands = 20;
    // Sized before the threads start, so the outer vector never moves and each thread appends to
    // its own entry without a lock.
    std::vector<std::vector<ProbeOp>> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied because the loop goes on changing it; the rest is shared by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCommands; ++i) {
                // Each thread has its own handle slot, so no thread can dispose of another's
                // handle.
                std::vector<ProbeOp> ops = {Op(PROBE_ENTER_EXCLUSIVE),
                                            Op(PROBE_NEW_HANDLE).slot(t).offset(64),
                                            Op(PROBE_DISPOSE_HANDLE).slot(t)};
                Testing::runScript(*probe, ops);
                results[t].push_back(ops[0]);
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    for (const auto &perThread : results)
        for (const ProbeOp &op : perThread)
            EXPECT_EQ(op.value, 0) << "two calls were inside the plug-in at once";
    // Every command was recorded, each on its own account.
    const auto &history = probe->history();
    // The configure command and the two set-up commands come first, then 6 x 20 scripts: 123
    // records. The loop below starts at 3 to skip those first three.
    ASSERT_EQ(history.size(), std::size_t(2 + 1 + kThreads * kCommands));
    for (std::size_t i = 3; i < history.size(); ++i)
        EXPECT_TRUE(history[i].clean()) << describe(history[i]);
    // This count is for the whole application, so a handle left over from another test would show
    // here too.
    EXPECT_EQ(Application::instance().handles().liveCount(), 0u);
}

TEST(Threads, TwoPluginsRunSideBySide)
{
    auto probe = Testing::setUpProbe();
    Effect lite(Testing::liteProbeLibrary());
    lite.globalSetup();
    lite.paramsSetup();
    std::thread other([&] {
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(lite.about().returnMessage, "QX Probe Lite v1.0\rQX Probe Lite");
    });
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(probe->about().returnMessage, "QX Probe v1.2\rQX Probe");
    // The thread uses the lite effect by reference, so it must finish before that effect is
    // destroyed.
    other.join();
}

} // namespace
} // namespace Orvyn::Host
