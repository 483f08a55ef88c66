// The render command sequence around an effect's passes: the state a pass
// starts with, the render target following the input's size, and renders
// that fail anywhere leaving the host's context current, the layer stack
// empty, no texture of theirs behind, every suite and handle given back, and
// the next render correct.
#include "PassThroughSupport.hpp"

#include "platform/qxgl_testing.h"

#include <gmock/gmock.h>

#include <utility>

namespace Orvyn::Testing {
namespace {

using Host::CommandRecord;
using Host::HostContextMode;
using Host::PixelValue;
using Host::World;

// A render of a fresh test image that must come out right.
void expectCorrectRender(Host::Effect &fx, int width, int height, PF_PixelFormat format, unsigned seed)
{
    World input(width, height, format);
    World output(width, height, format);
    fillTestImage(input, seed);
    EXPECT_RENDER(renderThrough(fx, input, output), PF_Err_NONE);
    EXPECT_TRUE(matchesModel(input, output));
}

TEST(RenderSequence, EveryPassStartsFromTheStatePromisedAndLeavesNoLayer)
{
    auto fx = setUpPassThrough(Variant::Plain);
    checkLayerCleared(*fx);
    unsigned firstInput = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("render " + std::to_string(i));
        expectCorrectRender(*fx, 10, 6, PF_PixelFormat_ARGB32, i + 1);
        const PassThroughProbe seen = report(*fx);
        EXPECT_EQ(seen.passes, i + 1);
        EXPECT_EQ(seen.startStateFaults, 0u);
        EXPECT_EQ(seen.layerCount, 0u);
        // One input texture serves every render at this size.
        EXPECT_EQ(seen.inputTextureLive, 1);
        if (i > 0) {
            EXPECT_EQ(seen.inputTexture, firstInput);
        }
        firstInput = seen.inputTexture;
    }
}

// A depth buffer and samples only for the effects that ask for them: a
// pass covering the layer with one quad gains nothing from samples, and
// either way the image is the same.
TEST(RenderSequence, ADepthBufferAndSamplesOnlyForTheEffectsThatAskForThem)
{
    for (Variant variant : {Variant::Plain, Variant::Depth}) {
        auto fx = setUpPassThrough(variant);
        expectCorrectRender(*fx, 6, 4, PF_PixelFormat_ARGB32, 2);
        const PassThroughProbe seen = report(*fx);
        const bool asks = variant == Variant::Depth;
        EXPECT_EQ(seen.depthAttached, asks ? 1 : 0) << matchName(variant);
        if (asks)
            EXPECT_GT(seen.layerSamples, 1) << matchName(variant);
        else
            EXPECT_EQ(seen.layerSamples, 0) << matchName(variant);
    }
}

TEST(RenderSequence, TheTargetFollowsTheInputSizeThroughResizes)
{
    auto fx = setUpPassThrough(Variant::Plain);
    struct Size {
        int width, height;
    } sizes[] = {{13, 7}, {4, 19}, {13, 7}, {1, 1}, {13, 7}};
    unsigned seed = 10;
    for (const Size &size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        expectCorrectRender(*fx, size.width, size.height, PF_PixelFormat_ARGB32, seed++);
        const PassThroughProbe seen = report(*fx);
        EXPECT_EQ(seen.targetWidth, size.width);
        EXPECT_EQ(seen.targetHeight, size.height);
        EXPECT_EQ(seen.layerCount, 0u);
    }
}

// How a render is made to fail, and through which plug-in and depth.
struct FailureCase {
    const char *name;
    Variant variant;
    PF_PixelFormat format;
    void (*inject)(Host::Effect &);
};

void PrintTo(const FailureCase &c, std::ostream *out)
{
    *out << c.name;
}

const FailureCase kFailureCases[] = {
    // No memory for the float read-back (8- and 16-bit ones need none).
    {"ReadBackHandleFloat", Variant::Smart, PF_PixelFormat_ARGB128,
     [](Host::Effect &fx) { fx.injection().failHandleAllocationAt(1); }},
    // Suites the host does not give.
    {"NoHandleSuiteFloat", Variant::Smart, PF_PixelFormat_ARGB128,
     [](Host::Effect &fx) { fx.injection().refuseSuite("PF Handle Suite"); }},
    {"NoWorldSuite", Variant::Deep, PF_PixelFormat_ARGB64,
     [](Host::Effect &fx) { fx.injection().refuseSuite("PF World Suite"); }},
    {"NoWorldSuiteSmart", Variant::Smart, PF_PixelFormat_ARGB32,
     [](Host::Effect &fx) { fx.injection().refuseSuite("PF World Suite"); }},
    {"NoIterateSuite", Variant::Smart, PF_PixelFormat_ARGB128,
     [](Host::Effect &fx) { fx.injection().refuseSuite("PF iterateFloat Suite"); }},
    // The host's iterate call failing at once and part-way.
    {"IterateFailsAtOnce", Variant::Smart, PF_PixelFormat_ARGB128,
     [](Host::Effect &fx) { fx.injection().failIterate(PF_Err_OUT_OF_MEMORY, 0); }},
    {"IterateFailsPartWay", Variant::Smart, PF_PixelFormat_ARGB128,
     [](Host::Effect &fx) { fx.injection().failIterate(1234, 17); }},
    // The effect failing between pushing a layer of its own and returning.
    {"EffectFailsHalfWay", Variant::Plain, PF_PixelFormat_ARGB32, failNextPass},
    {"EffectFailsHalfWaySmartFloat", Variant::Smart, PF_PixelFormat_ARGB128, failNextPass},
};

class FailedRender : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailedRender, Returns516AndLeavesNothingBehind)
{
    const FailureCase &c = GetParam();
    auto fx = setUpPassThrough(c.variant);
    fx->setHostContextMode(HostContextMode::Own);
    // A first render makes the context, the target and the programs.
    expectCorrectRender(*fx, 9, 5, c.format, 1);

    World input(12, 8, c.format);
    World output(12, 8, c.format);
    fillTestImage(input, 2);
    c.inject(*fx);
    const CommandRecord failed = renderThrough(*fx, input, output);
    EXPECT_EQ(failed.returnCode, PF_Err_BAD_CALLBACK_PARAM) << Host::describe(failed);
    EXPECT_TRUE(failed.clean()) << Host::describe(failed); // suites and handles balanced
    ASSERT_TRUE(failed.hostContext.has_value());
    EXPECT_TRUE(failed.hostContext->restored());
    fx->injection().clear();

    const PassThroughProbe seen = report(*fx);
    EXPECT_EQ(seen.layerCount, 0u);
    EXPECT_EQ(qxglTestingLiveContexts(), 2); // the root and this thread's, none lost or leaked

    // The next render, at the failed size, is right, on a cleared layer.
    checkLayerCleared(*fx);
    const CommandRecord next = renderThrough(*fx, input, output);
    EXPECT_RENDER(next, PF_Err_NONE);
    EXPECT_TRUE(next.hostContext->restored());
    EXPECT_TRUE(matchesModel(input, output));
    EXPECT_EQ(report(*fx).startStateFaults, 0u);
}

INSTANTIATE_TEST_SUITE_P(When, FailedRender, ::testing::ValuesIn(kFailureCases),
                         [](const auto &info) { return std::string(info.param.name); });

// An image larger than the GL's render target can hold is refused, not
// drawn as a blank success: the command returns the out-of-memory code with
// a message naming the size and the limit, the output world is untouched,
// nothing is left behind and the next render is right.
TEST(RenderSequence, AnImageBeyondTheGlsLimitsIsRefusedAsOutOfMemory)
{
    for (const auto &[variant, format] : {std::pair{Variant::Plain, PF_PixelFormat_ARGB32},
                                          std::pair{Variant::Smart, PF_PixelFormat_ARGB128}}) {
        SCOPED_TRACE(describe(format));
        auto fx = setUpPassThrough(variant);
        fx->setHostContextMode(HostContextMode::Own);
        expectCorrectRender(*fx, 9, 5, format, 1);

        World input(17000, 1, format);
        World output(17000, 1, format);
        fillTestImage(input, 3);
        const PixelValue marker = format == PF_PixelFormat_ARGB128 ? PixelValue{0.5f, 0.25f, 0.125f, 0.75f}
                                                                   : PixelValue{7, 11, 13, 17};
        output.fill(marker);
        const CommandRecord refused = renderThrough(*fx, input, output);
        EXPECT_EQ(refused.returnCode, PF_Err_OUT_OF_MEMORY) << Host::describe(refused);
        EXPECT_THAT(refused.returnMessage, ::testing::HasSubstr("17000 x 1 pixels"));
        EXPECT_THAT(refused.returnMessage, ::testing::ContainsRegex("\\([0-9]+ pixels a side\\)"));
        EXPECT_TRUE(refused.clean()) << Host::describe(refused);
        ASSERT_TRUE(refused.hostContext.has_value());
        EXPECT_TRUE(refused.hostContext->restored());
        EXPECT_EQ(output.pixel(0, 0), marker);
        EXPECT_EQ(output.pixel(16999, 0), marker);
        EXPECT_EQ(report(*fx).layerCount, 0u);
        EXPECT_EQ(qxglTestingLiveContexts(), 2);

        expectCorrectRender(*fx, 9, 5, format, 4);
    }
}

// An effect's own result (a parameter it could not read) does not stop the
// render: the frame is written whole, and then the command returns it.
TEST(RenderSequence, ThePassesResultIsReturnedOnceTheFrameIsWritten)
{
    for (Variant variant : {Variant::Plain, Variant::Smart}) {
        SCOPED_TRACE(matchName(variant));
        auto fx = setUpPassThrough(variant);
        fx->setHostContextMode(HostContextMode::Own);
        World input(12, 8, PF_PixelFormat_ARGB32);
        World output(12, 8, PF_PixelFormat_ARGB32);
        fillTestImage(input, 5);
        resultOfNextPass(*fx, PF_Err_OUT_OF_MEMORY);
        const CommandRecord record = renderThrough(*fx, input, output);
        EXPECT_RENDER(record, PF_Err_OUT_OF_MEMORY);
        ASSERT_TRUE(record.hostContext.has_value());
        EXPECT_TRUE(record.hostContext->restored());
        EXPECT_TRUE(matchesModel(input, output));
        EXPECT_EQ(report(*fx).layerCount, 0u);

        // The result was that render's alone.
        EXPECT_RENDER(renderThrough(*fx, input, output), PF_Err_NONE);
    }
}

// Nothing to render from or into: the command succeeds and draws nothing.
TEST(RenderSequence, AnEmptyInputOrOutputRendersNothing)
{
    auto fx = setUpPassThrough(Variant::Plain);
    const PixelValue marker{1, 2, 3, 4};
    struct Case {
        int inWidth, inHeight, outWidth, outHeight;
    } cases[] = {{0, 5, 4, 4}, {6, 0, 4, 4}, {6, 5, 0, 4}, {6, 5, 4, 0}};
    for (const Case &c : cases) {
        World input(c.inWidth, c.inHeight, PF_PixelFormat_ARGB32);
        World output(c.outWidth, c.outHeight, PF_PixelFormat_ARGB32);
        fillTestImage(input);
        output.fill(marker);
        const CommandRecord record = renderThrough(*fx, input, output);
        EXPECT_RENDER(record, PF_Err_NONE);
        EXPECT_EQ(record.countCalls("AcquireSuite"), 0u) << Host::describe(record);
        for (int y = 0; y < output.height(); ++y)
            for (int x = 0; x < output.width(); ++x)
                EXPECT_EQ(output.pixel(x, y), marker);
    }
    EXPECT_EQ(report(*fx).passes, 0);
    expectCorrectRender(*fx, 6, 5, PF_PixelFormat_ARGB32, 4);
}

// Without the worlds a render needs, the command is refused rather than
// dereferencing nothing.
TEST(RenderSequence, RenderCommandsWithoutTheirWorldsFail)
{
    auto plain = setUpPassThrough(Variant::Plain);
    // The host's raw send passes no output world.
    EXPECT_RENDER(plain->send(PF_Cmd_RENDER), PF_Err_BAD_CALLBACK_PARAM);
    auto smart = setUpPassThrough(Variant::Smart);
    EXPECT_RENDER(smart->send(PF_Cmd_SMART_PRE_RENDER), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_RENDER(smart->send(PF_Cmd_SMART_RENDER), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(report(*plain).passes, 0);
    EXPECT_EQ(report(*smart).passes, 0);
}

} // namespace
} // namespace Orvyn::Testing
