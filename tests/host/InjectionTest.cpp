// One failure rule for every host function that answers with an error: the
// k-th call, or every call, of the function named answers the error chosen
// and does nothing else; whatever the plug-in holds stays counted.
#include "ProbeSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orvyn::Host {
namespace {

using Testing::Op;
using Testing::runScript;
using Testing::setUpProbe;

constexpr PF_Err kInjected = 1234;

struct RefusalCase {
    const char *function;
    std::vector<ProbeOp> ops;
    std::size_t refusedOp;       // the op whose call is refused
    PF_Err seen;                 // what that op reports
    PF_PixelFormat world;        // the script's world
    std::size_t imbalances;      // what the refusal leaves held
    std::vector<ProbeOp> giveBack = {}; // what a script that was served must give back
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.function;
}

std::vector<RefusalCase> refusalCases()
{
    const ProbeOp newEffect = Op(PROBE_NEW_EFFECT).slot(0);
    const ProbeOp newStream = Op(PROBE_NEW_STREAM).other(0).index(PROBE_P_AMOUNT).slot(0);
    const ProbeOp disposeStream = Op(PROBE_DISPOSE_STREAM).slot(0);
    const ProbeOp disposeEffect = Op(PROBE_DISPOSE_EFFECT).slot(0);
    const PF_PixelFormat rgba8 = PF_PixelFormat_ARGB32;
    return {
        {"checkout_param", {Op(PROBE_CHECKOUT).index(PROBE_P_AMOUNT).slot(0)}, 0, kInjected, rgba8, 0,
         {Op(PROBE_CHECKIN).slot(0)}},
        // A refused check-in leaves the copy checked out.
        {"checkin_param",
         {Op(PROBE_CHECKOUT).index(PROBE_P_AMOUNT).slot(0), Op(PROBE_CHECKIN).slot(0)}, 1, kInjected, rgba8, 1},
        {"get_pixel_data8", {Op(PROBE_GET_PIXEL8)}, 0, kInjected, rgba8, 0},
        {"get_pixel_data16", {Op(PROBE_GET_PIXEL16)}, 0, kInjected, PF_PixelFormat_ARGB64, 0},
        {"PF_GetPixelFormat", {Op(PROBE_GET_PIXEL_FORMAT)}, 0, kInjected, rgba8, 0},
        {"AcquireSuite", {Op(PROBE_ACQUIRE_SUITE).name("PF ANSI Suite").version(1)}, 0, kInjected, rgba8, 0,
         {Op(PROBE_RELEASE_SUITE).name("PF ANSI Suite").version(1)}},
        // A refused release leaves the suite held.
        {"ReleaseSuite",
         {Op(PROBE_ACQUIRE_SUITE).name("PF ANSI Suite").version(1),
          Op(PROBE_RELEASE_SUITE).name("PF ANSI Suite").version(1)},
         1, kInjected, rgba8, 1},
        // Null from the allocation, which the probe reports as out of memory.
        {"host_new_handle", {Op(PROBE_NEW_HANDLE).slot(0).offset(16)}, 0, PF_Err_OUT_OF_MEMORY, rgba8, 0,
         {Op(PROBE_DISPOSE_HANDLE).slot(0)}},
        {"AEGP_GetNewEffectForEffect", {newEffect}, 0, kInjected, rgba8, 0, {disposeEffect}},
        {"AEGP_GetNewEffectStreamByIndex", {newEffect, newStream, disposeEffect}, 1, kInjected, rgba8, 0,
         {disposeStream}},
        {"AEGP_GetDynamicStreamFlags",
         {newEffect, newStream, Op(PROBE_GET_STREAM_FLAGS).slot(0), disposeStream, disposeEffect}, 2, kInjected,
         rgba8, 0},
        {"AEGP_SetDynamicStreamFlag",
         {newEffect, newStream, Op(PROBE_SET_STREAM_HIDDEN).slot(0).set(true), disposeStream, disposeEffect}, 2,
         kInjected, rgba8, 0},
        {"AEGP_DisposeStream", {newEffect, newStream, disposeStream, disposeEffect}, 2, kInjected, rgba8, 1},
        {"AEGP_DisposeEffect", {newEffect, disposeEffect}, 1, kInjected, rgba8, 1},
        {"PF_UpdateParamUI", {Op(PROBE_UPDATE_PARAM_UI).index(PROBE_P_AMOUNT)}, 0, kInjected, rgba8, 0},
        {"iterate", {Op(PROBE_ITERATE_FLOAT)}, 0, kInjected, PF_PixelFormat_ARGB128, 0},
        {"AEGP_RegisterWithAEGP", {Op(PROBE_REGISTER).name("QX Injected")}, 0, kInjected, rgba8, 0},
    };
}

class EveryFunction : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(EveryFunction, CanBeRefusedWithTheErrorChosen)
{
    const RefusalCase &c = GetParam();
    auto probe = setUpProbe();
    World world(4, 3, c.world);

    probe->injection().failCall(c.function, kInjected);
    std::vector<ProbeOp> ops = c.ops;
    const CommandRecord refused = runScript(*probe, ops, world.def());
    EXPECT_EQ(ops[c.refusedOp].result, c.seen) << describe(refused);
    for (std::size_t i = 0; i < c.refusedOp; ++i)
        EXPECT_EQ(ops[i].result, PF_Err_NONE) << "op " << i << "\n" << describe(refused);
    EXPECT_EQ(refused.imbalances.size(), c.imbalances) << describe(refused);

    // Off again, the same script (with what it holds given back) runs
    // through and leaves nothing held.
    probe->injection().allowCall(c.function);
    ops = c.ops;
    ops.insert(ops.end(), c.giveBack.begin(), c.giveBack.end());
    const CommandRecord served = runScript(*probe, ops, world.def());
    for (std::size_t i = 0; i < ops.size(); ++i)
        EXPECT_EQ(ops[i].result, PF_Err_NONE) << "op " << i << "\n" << describe(served);
    EXPECT_TRUE(served.clean()) << describe(served);
}

INSTANTIATE_TEST_SUITE_P(Injection, EveryFunction, ::testing::ValuesIn(refusalCases()),
                         [](const auto &info) { return std::string(info.param.function); });

TEST(Injection, TheKthCallAloneIsRefused)
{
    auto probe = setUpProbe();
    probe->injection().failCall("checkout_param", PF_Err_OUT_OF_MEMORY, 2);
    std::vector<ProbeOp> ops = {Op(PROBE_CHECKOUT).index(PROBE_P_AMOUNT).slot(0),
                                Op(PROBE_CHECKOUT).index(PROBE_P_GAIN).slot(1),
                                Op(PROBE_CHECKOUT).index(PROBE_P_ANGLE).slot(2),
                                Op(PROBE_CHECKIN).slot(0),
                                Op(PROBE_CHECKIN).slot(2)};
    const CommandRecord record = runScript(*probe, ops);
    EXPECT_EQ(ops[0].result, PF_Err_NONE);
    EXPECT_EQ(ops[1].result, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(ops[2].result, PF_Err_NONE);
    EXPECT_TRUE(record.clean()) << describe(record);
}

TEST(Injection, ALockRefusedGivesNullAndAnUnlockedLockIsAnImbalance)
{
    auto probe = setUpProbe();
    std::vector<ProbeOp> ops = {Op(PROBE_NEW_HANDLE).slot(0).offset(8), Op(PROBE_LOCK_HANDLE).slot(0),
                                Op(PROBE_DISPOSE_HANDLE).slot(0)};
    probe->injection().failCall("host_lock_handle", PF_Err_OUT_OF_MEMORY);
    const CommandRecord refused = runScript(*probe, ops);
    EXPECT_EQ(ops[1].value, 0) << "a refused lock hands out no memory";
    EXPECT_TRUE(refused.clean()) << describe(refused);

    // A handle that outlives the command, locked in a later command and
    // never unlocked there.
    probe->injection().clear();
    std::vector<ProbeOp> keep = {Op(PROBE_NEW_HANDLE).slot(3).offset(8)};
    runScript(*probe, keep);
    std::vector<ProbeOp> lock = {Op(PROBE_LOCK_HANDLE).slot(3)};
    const CommandRecord locked = runScript(*probe, lock);
    EXPECT_EQ(lock[0].value, 1);
    ASSERT_EQ(locked.imbalances.size(), 1u) << describe(locked);
    EXPECT_NE(locked.imbalances[0].find("locked 1 more time(s) than unlocked"), std::string::npos);
    std::vector<ProbeOp> release = {Op(PROBE_UNLOCK_HANDLE).slot(3), Op(PROBE_DISPOSE_HANDLE).slot(3)};
    EXPECT_TRUE(runScript(*probe, release).clean());
}

// Two parameters may share an id (the probe's SECRET and LOGO do), so a
// copy is known only by where it was checked out: one moved elsewhere is
// not checked in, and the original still can be.
TEST(Injection, ACheckInIsMatchedByWhereTheCopyWasCheckedOut)
{
    auto probe = setUpProbe();
    std::vector<ProbeOp> ops = {Op(PROBE_CHECKOUT).index(PROBE_P_SECRET).slot(0),
                                Op(PROBE_CHECKIN_MOVED).slot(0).other(1), Op(PROBE_CHECKIN).slot(0)};
    const CommandRecord record = runScript(*probe, ops);
    EXPECT_EQ(ops[1].result, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(ops[2].result, PF_Err_NONE);
    EXPECT_TRUE(record.balanced()) << describe(record);
    ASSERT_EQ(record.violations.size(), 1u) << describe(record);
    EXPECT_EQ(record.violations[0], "check-in of a parameter that is not checked out");
}

// The smart render's layer pixels are counted: a check-in of pixels that
// are not out is a violation, and the check-in itself can be refused.
TEST(Injection, LayerPixelCheckInsAreCounted)
{
    std::vector<ProbeOp> ops = {Op(PROBE_CHECKIN_LAYER_PIXELS).index(0), Op(PROBE_CHECKIN_LAYER_PIXELS).index(0)};
    ProbeScript script{ops.data(), static_cast<int>(ops.size()), nullptr, 0};
    ProbeConfig config{};
    config.renderScript = &script;
    auto probe = setUpProbe(Testing::smartProbeLibrary(), config);
    World input(4, 4, PF_PixelFormat_ARGB32);
    World output(4, 4, PF_PixelFormat_ARGB32);

    ASSERT_EQ(probe->smartPreRender(input).returnCode, PF_Err_NONE);
    const CommandRecord twice = probe->smartRender(input, output);
    EXPECT_EQ(ops[0].result, PF_Err_NONE) << describe(twice);
    EXPECT_EQ(ops[1].result, PF_Err_BAD_CALLBACK_PARAM) << describe(twice);
    ASSERT_EQ(twice.violations.size(), 1u) << describe(twice);
    EXPECT_NE(twice.violations[0].find("which is not checked out"), std::string::npos);

    probe->injection().failCall("checkin_layer_pixels", kInjected, 1);
    probe->smartRender(input, output);
    EXPECT_EQ(ops[0].result, kInjected);
    EXPECT_EQ(ops[1].result, PF_Err_NONE); // still out after the refusal
}

// The output's pixels refused: through get_pixel_data, in both render
// commands, and the caller's world is left as it was.
TEST(Injection, RefusedOutputPixels)
{
    std::vector<ProbeOp> ops = {Op(PROBE_GET_PIXEL8)};
    ProbeScript script{ops.data(), 1, nullptr, 0};
    ProbeConfig config{};
    config.renderScript = &script;
    World input(4, 4, PF_PixelFormat_ARGB32);
    input.fill(PixelValue{255, 10, 20, 30});
    for (bool smart : {false, true}) {
        SCOPED_TRACE(smart ? "smart render" : "render");
        auto probe = smart ? setUpProbe(Testing::smartProbeLibrary(), config) : setUpProbe(config);
        World output(4, 4, PF_PixelFormat_ARGB32);
        probe->injection().refuseOutputPixels(kInjected);
        if (smart) {
            ASSERT_EQ(probe->smartPreRender(input).returnCode, PF_Err_NONE);
        }
        const CommandRecord record = smart ? probe->smartRender(input, output) : probe->render(input, output);
        EXPECT_EQ(ops[0].result, kInjected) << describe(record);
        EXPECT_EQ(ops[0].value, 0);
        EXPECT_EQ(output.pixel(0, 0), (PixelValue{0, 0, 0, 0}));
        EXPECT_TRUE(record.clean()) << describe(record);
    }
}

} // namespace
} // namespace Orvyn::Host

namespace Orvyn::Host {
namespace {

// What the host throws inside a callback stays in the host: the plug-in
// gets an error code (out of memory for a failed allocation) and the
// command a violation naming the callback.
TEST(Injection, AnExceptionInsideTheHostNeverReachesThePlugin)
{
    auto probe = setUpProbe();
    struct Case {
        std::function<void()> raise;
        PF_Err seen;
        const char *reported;
    } cases[] = {
        {[] { throw std::runtime_error("a test's value function failed"); }, PF_Err_BAD_CALLBACK_PARAM,
         "the host failed inside checkout_param: a test's value function failed"},
        {[] { throw std::bad_alloc(); }, PF_Err_OUT_OF_MEMORY, "the host failed inside checkout_param: out of memory"},
        {[] { throw 42; }, PF_Err_BAD_CALLBACK_PARAM, "the host failed inside checkout_param: an unknown exception"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reported);
        // The host asks first for the command's parameter array, outside any
        // callback; the second ask is the probe's checkout.
        int asked = 0;
        probe->params().setValueAtTime(PROBE_P_AMOUNT, [&](PF_ParamDef &, const CommandTime &) {
            if (++asked == 2)
                c.raise();
        });
        std::vector<ProbeOp> ops = {Op(PROBE_CHECKOUT).index(PROBE_P_AMOUNT).slot(0)};
        const CommandRecord record = runScript(*probe, ops);
        EXPECT_EQ(record.returnCode, PF_Err_NONE) << describe(record);
        EXPECT_EQ(ops[0].result, c.seen);
        ASSERT_EQ(record.violations.size(), 1u) << describe(record);
        EXPECT_EQ(record.violations[0], c.reported);
        EXPECT_TRUE(record.balanced()) << describe(record);
    }
}

} // namespace
} // namespace Orvyn::Host
