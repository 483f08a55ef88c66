// Renders of one plug-in on two host threads, taking turns, each thread
// with its own size and depth: every render resizes the shared target and
// runs in the other thread's context than the last, and every output must
// still be right.
#include "PassThroughSupport.hpp"

#include "platform/qxgl_testing.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Orvyn::Testing {
namespace {

using Host::World;

TEST(RenderThreads, AlternatingRendersWithTwoSizesAreAllRight)
{
    auto fx = setUpPassThrough(Variant::Deep);
    checkLayerCleared(*fx);
    constexpr int kRounds = 4;

    struct Turns {
        std::mutex mutex;
        std::condition_variable changed;
        int next = 0; // the thread whose turn it is
    } turns;

    struct Lane {
        int width, height;
        PF_PixelFormat format;
        int rendered = 0;
        int right = 0;
        unsigned startStateFaults = 0;
    } lanes[2] = {{13, 7, PF_PixelFormat_ARGB32}, {6, 11, PF_PixelFormat_ARGB64}};

    auto work = [&](int me) {
        Lane &lane = lanes[me];
        for (int round = 0; round < kRounds; ++round) {
            std::unique_lock lock(turns.mutex);
            turns.changed.wait(lock, [&] { return turns.next == me; });
            World input(lane.width, lane.height, lane.format);
            World output(lane.width, lane.height, lane.format);
            fillTestImage(input, static_cast<unsigned>(100 * me + round));
            EXPECT_RENDER(renderThrough(*fx, input, output), PF_Err_NONE);
            ++lane.rendered;
            lane.right += matchesModel(input, output) ? 1 : 0;
            EXPECT_TRUE(matchesModel(input, output)) << "thread " << me << ", round " << round;
            lane.startStateFaults |= report(*fx).startStateFaults;
            turns.next = 1 - me;
            turns.changed.notify_all();
        }
    };
    std::thread first(work, 0);
    std::thread second(work, 1);
    first.join();
    second.join();

    for (const Lane &lane : lanes) {
        EXPECT_EQ(lane.rendered, kRounds);
        EXPECT_EQ(lane.right, kRounds);
        EXPECT_EQ(lane.startStateFaults, 0u);
    }
    EXPECT_EQ(qxglTestingLiveContexts(), 3); // the root and one per thread
    EXPECT_EQ(report(*fx).layerCount, 0u);
}

} // namespace
} // namespace Orvyn::Testing
