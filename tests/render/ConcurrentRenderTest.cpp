// One effect instance rendered from several threads at once, as a host's
// render threads do: each thread has its own input (its own size and
// depth) and renders at its own time, at which the parameters differ. Every
// output must be the bytes a render of the same frame alone gives, and
// every command balanced. The plug-ins share one render target and one
// renderer; their render lock is what keeps the frames apart.
#include "EffectSession.hpp"
#include "PassThroughSupport.hpp"
#include "TestImages.hpp"
#include "host/Host.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Orvyn::Testing {
namespace {

using Host::CommandRecord;
using Host::CommandTime;
using Host::World;

// One thread's frame: its input and the time it renders at.
struct Frame {
    int width, height;
    PF_PixelFormat format;
    CommandTime time;
};

// Renders `frame` through `effect` into a new world, as the plug-in renders
// (smart or not), at the frame's own time.
std::unique_ptr<World> renderFrame(Host::Effect &effect, const Frame &frame, unsigned seed, CommandRecord &record)
{
    World input(frame.width, frame.height, frame.format);
    fillTestImage(input, seed);
    auto output = std::make_unique<World>(frame.width, frame.height, frame.format);
    if ((effect.pipl().outFlags2 & PF_OutFlag2_SUPPORTS_SMART_RENDER) == 0) {
        record = effect.render(input, *output, frame.time);
    } else {
        record = effect.smartPreRender(input, frame.time);
        if (record.returnCode == PF_Err_NONE)
            record = effect.smartRender(input, *output, frame.time);
    }
    return output;
}

// Renders every frame alone, then all of them at once on one thread each,
// `rounds` times over, and compares the bytes.
void expectConcurrentRendersMatchSerial(Host::Effect &effect, const std::vector<Frame> &frames, int rounds = 5)
{
    std::vector<std::unique_ptr<World>> serial;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        CommandRecord record;
        serial.push_back(renderFrame(effect, frames[i], static_cast<unsigned>(i + 1), record));
        ASSERT_EQ(record.returnCode, PF_Err_NONE) << describe(record);
    }

    const std::size_t threadCount = frames.size();
    std::vector<std::vector<std::unique_ptr<World>>> outputs(threadCount);
    std::vector<std::vector<CommandRecord>> records(threadCount);
    std::latch start(static_cast<std::ptrdiff_t>(threadCount));
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < rounds; ++round) {
                CommandRecord record;
                outputs[t].push_back(renderFrame(effect, frames[t], static_cast<unsigned>(t + 1), record));
                records[t].push_back(std::move(record));
            }
        });
    }
    for (auto &thread : threads)
        thread.join();

    for (std::size_t t = 0; t < threadCount; ++t) {
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(testing::Message() << "thread " << t << ", round " << round);
            const CommandRecord &record = records[t][round];
            EXPECT_EQ(record.returnCode, PF_Err_NONE) << describe(record);
            EXPECT_TRUE(record.clean()) << describe(record);
            const auto difference = Host::compareWorlds(*serial[t], *outputs[t][round]);
            EXPECT_TRUE(difference.within(0)) << "differs by " << difference.maxDifference << " first at "
                                              << difference.firstX << ", " << difference.firstY;
        }
    }
    EXPECT_EQ(effect.outstandingCheckouts(), 0u);
}

// Each thread's frame differs in size, and in depth where the plug-in
// takes more than 8 bits.
std::vector<Frame> framesFor(int threads, bool deep, bool floating)
{
    const PF_PixelFormat formats[] = {PF_PixelFormat_ARGB32,
                                      deep ? PF_PixelFormat_ARGB64 : PF_PixelFormat_ARGB32,
                                      floating ? PF_PixelFormat_ARGB128 : PF_PixelFormat_ARGB32,
                                      PF_PixelFormat_ARGB32};
    std::vector<Frame> frames;
    for (int t = 0; t < threads; ++t)
        frames.push_back(Frame{23 + 9 * t, 31 - 5 * t, formats[t % 4], CommandTime{t * 1000, 1000, 24000}});
    return frames;
}

// A slider of any kind set to `value`.
void setSlider(PF_ParamDef &def, double value)
{
    switch (def.param_type) {
    case PF_Param_FLOAT_SLIDER:
        def.u.fs_d.value = value;
        break;
    case PF_Param_FIX_SLIDER:
        def.u.fd.value = static_cast<PF_Fixed>(value * 65536.0);
        break;
    default:
        def.u.sd.value = static_cast<A_long>(value);
        break;
    }
}

class ConcurrentRenders : public ::testing::TestWithParam<int> {};

TEST_P(ConcurrentRenders, OfThePassThroughGiveEachThreadItsOwnFrame)
{
    for (Variant variant : {Variant::Deep, Variant::Smart}) {
        SCOPED_TRACE(matchName(variant));
        auto effect = setUpPassThrough(variant);
        expectConcurrentRendersMatchSerial(*effect, framesFor(GetParam(), true, variant == Variant::Smart));
    }
}

// A real effect with its parameter a function of time: each thread's frame
// is rendered with its own value.
struct AnimatedEffect {
    const char *name;
    const char *param;
    std::function<double(double seconds)> valueAt;
};

TEST_P(ConcurrentRenders, OfEffectsGiveEachThreadItsOwnParameters)
{
    const AnimatedEffect effects[] = {
        {"QX Gamma", "Gamma Value", [](double s) { return 0.4 + s * 4.0; }},  // smart render
        {"QX Fast Blur", "Blur Amount", [](double s) { return 2 + s * 120; }}, // render
    };
    for (const AnimatedEffect &animated : effects) {
        SCOPED_TRACE(animated.name);
        EffectSession session(animated.name);
        const PF_ParamIndex index = session.indexOf(animated.param);
        ASSERT_GT(index, 0);
        session.params().setValueAtTime(index, [valueAt = animated.valueAt](PF_ParamDef &def, const CommandTime &t) {
            setSlider(def, valueAt(static_cast<double>(t.time) / t.scale));
        });
        expectConcurrentRendersMatchSerial(session.effect(), framesFor(GetParam(), false, false));
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, ConcurrentRenders, ::testing::Values(2, 4),
                         [](const auto &info) { return std::to_string(info.param) + "Threads"; });

} // namespace
} // namespace Orvyn::Testing
