// Every context test starts with no contexts and no switches on, and ends
// with the registry shut down and none of ours left alive or current.
#pragma once

#include "framework/gl/ContextRegistry.hpp"
#include "platform/qxgl.h"
#include "platform/qxgl_testing.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>

namespace Orvyn::testing {

class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qxglTestingReset();
        ASSERT_EQ(qxglTestingLiveContexts(), 0);
    }

    void TearDown() override
    {
        ContextRegistry::shutdown();
        qxglMakeCurrent(nullptr, nullptr);
        qxglTestingReset();
        EXPECT_EQ(qxglTestingLiveContexts(), 0);
    }

    // Runs fn on a thread of its own, as a host render thread would.
    template <class Fn>
    static void onRenderThread(Fn &&fn)
    {
        std::thread thread(std::forward<Fn>(fn));
        thread.join();
    }
};

} // namespace Orvyn::testing
