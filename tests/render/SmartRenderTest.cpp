// Smart pre-render and smart render around the framework's render: the
// input checked out for the host's request, the rectangles the effect
// reports, the host's errors returned unchanged, and checkouts that give no
// pixels ending the command quietly.
#include "HostRecords.hpp"
#include "PassThroughSupport.hpp"

#include "framework/plugin/ResultRect.hpp"

namespace Orvyn::Testing {
namespace {

using Host::CommandRecord;
using Host::PixelValue;
using Host::CommandTime;
using Host::World;

// A host side of its own for the smart pre-render, sent raw: what the
// plug-in asked for, and checkout results the reference host would never
// give (inverted and apart rectangles).
struct FakeCheckouts {
    static inline PF_CheckoutResult result{};
    static inline PF_Err error = PF_Err_NONE;
    static inline int calls = 0;
    static inline PF_ParamIndex index = -1;
    static inline A_long checkoutId = -1;
    static inline PF_RenderRequest request{};
    static inline CommandTime time{};

    static PF_Err checkoutLayer(PF_ProgPtr, PF_ParamIndex i, A_long id, const PF_RenderRequest *req, A_long t,
                                A_long step, A_u_long scale, PF_CheckoutResult *out)
    {
        ++calls;
        index = i;
        checkoutId = id;
        request = *req;
        time = CommandTime{t, step, scale};
        if (error == PF_Err_NONE)
            *out = result;
        return error;
    }
};

class SmartRender : public ::testing::Test {
protected:
    SmartRender() { FakeCheckouts::calls = 0; }

    // SMART_PRE_RENDER with the fake checkout; the output rectangles start
    // as given.
    CommandRecord preRender(const PF_LRect &result, const PF_LRect &maxResult)
    {
        preInput.output_request = PF_RenderRequest{{1, 2, 30, 40}, 0xF, 0};
        preOutput = PF_PreRenderOutput{};
        preOutput.result_rect = result;
        preOutput.max_result_rect = maxResult;
        PF_PreRenderExtra extra{&preInput, &preOutput, &preCallbacks};
        return fx->send(PF_Cmd_SMART_PRE_RENDER, &extra);
    }

    std::unique_ptr<Host::Effect> fx = setUpPassThrough(Variant::Smart);
    PF_PreRenderInput preInput{};
    PF_PreRenderOutput preOutput{};
    PF_PreRenderCallbacks preCallbacks{FakeCheckouts::checkoutLayer};
};

TEST_F(SmartRender, PreRenderChecksOutTheInputForTheHostsRequest)
{
    fx->setTime(CommandTime{48, 2, 24});
    FakeCheckouts::error = PF_Err_NONE;
    FakeCheckouts::result = PF_CheckoutResult{{1, 2, 20, 30}, {0, 0, 20, 30}, 20, 30};
    EXPECT_RENDER(preRender({}, {}), PF_Err_NONE);
    EXPECT_EQ(FakeCheckouts::calls, 1);
    EXPECT_EQ(FakeCheckouts::index, 0);
    EXPECT_EQ(FakeCheckouts::checkoutId, 0);
    EXPECT_EQ(FakeCheckouts::request.rect, (PF_LRect{1, 2, 30, 40}));
    EXPECT_EQ(FakeCheckouts::request.channel_mask, 0xF);
    EXPECT_EQ(FakeCheckouts::time.time, 48);
    EXPECT_EQ(FakeCheckouts::time.step, 2);
    EXPECT_EQ(FakeCheckouts::time.scale, 24u);
}

// The rule for both rectangles, each joined with its checked-out one.
TEST_F(SmartRender, PreRenderJoinsTheRectangles)
{
    struct Case {
        const char *what;
        PF_LRect before, checkedOut, after;
    } cases[] = {
        {"empty takes the checkout's", {0, 0, 0, 0}, {2, 3, 10, 12}, {2, 3, 10, 12}},
        {"empty takes even an empty one", {0, 0, 0, 0}, {5, 1, 5, 9}, {5, 1, 5, 9}},
        {"zero width counts as empty", {4, 0, 4, 50}, {2, 3, 10, 12}, {2, 3, 10, 12}},
        {"zero height counts as empty", {0, 7, 50, 7}, {2, 3, 10, 12}, {2, 3, 10, 12}},
        {"an empty checkout changes nothing", {1, 1, 8, 8}, {0, 0, 0, 0}, {1, 1, 8, 8}},
        {"inverted checkout changes nothing", {1, 1, 8, 8}, {9, 9, 3, 3}, {1, 1, 8, 8}},
        {"overlapping ones join", {1, 1, 8, 8}, {4, -2, 12, 6}, {1, -2, 12, 8}},
        {"apart ones join", {0, 0, 2, 2}, {10, 20, 11, 21}, {0, 0, 11, 21}},
        {"one inside the other", {0, 0, 100, 100}, {10, 10, 20, 20}, {0, 0, 100, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The result rectangle and the maximum one follow the same rule,
        // each with its own checked-out rectangle.
        FakeCheckouts::error = PF_Err_NONE;
        FakeCheckouts::result = PF_CheckoutResult{c.checkedOut, {0, 0, 1, 1}, 0, 0};
        EXPECT_RENDER(preRender(c.before, {0, 0, 0, 0}), PF_Err_NONE);
        EXPECT_EQ(preOutput.result_rect, c.after);
        EXPECT_EQ(preOutput.max_result_rect, (PF_LRect{0, 0, 1, 1}));

        FakeCheckouts::result = PF_CheckoutResult{{0, 0, 1, 1}, c.checkedOut, 0, 0};
        EXPECT_RENDER(preRender({0, 0, 0, 0}, c.before), PF_Err_NONE);
        EXPECT_EQ(preOutput.result_rect, (PF_LRect{0, 0, 1, 1}));
        EXPECT_EQ(preOutput.max_result_rect, c.after);

        PF_LRect joined = c.before;
        joinResultRect(joined, c.checkedOut);
        EXPECT_EQ(joined, c.after);
    }
}

// The host refuses each checkout in turn with an error of its own; the
// command returns it unchanged, before any pass.
TEST_F(SmartRender, ACheckoutErrorIsReturnedUnchanged)
{
    World input(6, 4, PF_PixelFormat_ARGB32);
    World output(6, 4, PF_PixelFormat_ARGB32);
    fx->injection().failCall("checkout_layer", 1234);
    EXPECT_RENDER(fx->smartPreRender(input), 1234);
    fx->injection().clear();
    ASSERT_EQ(fx->smartPreRender(input).returnCode, PF_Err_NONE);

    struct Case {
        const char *function;
        PF_Err error;
    } cases[] = {{"checkout_layer_pixels", 4321}, {"checkout_output", 999}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.function);
        fx->injection().failCall(c.function, c.error);
        const CommandRecord record = fx->smartRender(input, output);
        EXPECT_RENDER(record, c.error);
        EXPECT_EQ(record.countCalls("AcquireSuite"), 0u) << describe(record);
        fx->injection().clear();
    }
    EXPECT_EQ(report(*fx).passes, 0);
}

// Through the reference host: it fills the checkout from the input's bounds
// and the request.
TEST_F(SmartRender, PreRenderThroughTheHost)
{
    World input(20, 10, PF_PixelFormat_ARGB32);
    const PF_RenderRequest request{{5, 2, 40, 8}, 0xF, 0};
    EXPECT_RENDER(fx->smartPreRender(input, &request), PF_Err_NONE);
    EXPECT_EQ(fx->lastPreRenderOutput().result_rect, (PF_LRect{5, 2, 20, 8}));
    EXPECT_EQ(fx->lastPreRenderOutput().max_result_rect, (PF_LRect{0, 0, 20, 10}));
    ASSERT_EQ(fx->layerCheckouts().count(0), 1u);
    EXPECT_EQ(fx->layerCheckouts().at(0).index, 0);
    EXPECT_EQ(fx->layerCheckouts().at(0).request.rect, request.rect);
}

// A checkout that succeeds but hands out no world, or one without pixels.
TEST_F(SmartRender, NoWorldToRenderFromOrIntoRendersNothing)
{
    const PixelValue marker{9, 8, 7, 6};
    struct Case {
        const char *what;
        bool nullInput, nullOutput;
        int inWidth, outWidth;
    } cases[] = {
        {"no input world", true, false, 6, 6},
        {"no output world", false, true, 6, 6},
        {"neither", true, true, 6, 6},
        {"an input of zero width", false, false, 0, 6},
        {"an output of zero width", false, false, 6, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        World input(c.inWidth, 4, PF_PixelFormat_ARGB32);
        World output(c.outWidth, 4, PF_PixelFormat_ARGB32);
        fillTestImage(input);
        output.fill(marker);
        fx->injection().nullLayerPixels(c.nullInput);
        fx->injection().nullOutputWorld(c.nullOutput);
        EXPECT_RENDER(fx->smartPreRender(input), PF_Err_NONE);
        const CommandRecord rendered = fx->smartRender(input, output);
        EXPECT_RENDER(rendered, PF_Err_NONE);
        EXPECT_EQ(rendered.countCalls("AcquireSuite"), 0u) << Host::describe(rendered);
        for (int y = 0; y < output.height(); ++y)
            for (int x = 0; x < output.width(); ++x)
                ASSERT_EQ(output.pixel(x, y), marker);
    }
    EXPECT_EQ(report(*fx).passes, 0);

    fx->injection().clear();
    World input(6, 4, PF_PixelFormat_ARGB32);
    World output(6, 4, PF_PixelFormat_ARGB32);
    fillTestImage(input);
    EXPECT_RENDER(renderThrough(*fx, input, output), PF_Err_NONE);
    EXPECT_TRUE(matchesModel(input, output));
}

} // namespace
} // namespace Orvyn::Testing
