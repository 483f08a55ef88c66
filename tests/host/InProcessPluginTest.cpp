// Entry points of the host's own executable registered as plug-ins: they
// are driven like loaded plug-ins, with the same life cycle and accounting.
#include "InProcessSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvyn::Host {
namespace {

using ::testing::HasSubstr;
using Testing::InProcessPlugin;
using Testing::RawCall;

TEST(InProcessPlugin, AnEntryPointOfTheTestRunsAsAPluginWithItsAccounting)
{
    using Plugin = InProcessPlugin<1>;
    auto library = Plugin::library("QX_InProcess_Accounting");
    EXPECT_TRUE(library->inProcess());
    EXPECT_EQ(library->pipl().matchName, "QX_InProcess_Accounting");
    EXPECT_EQ(library->path().string(), "in-process/QX_InProcess_Accounting");

    PF_ParamDef slider{};
    // Default and current value are both 5, the number the handler looks for in its checkout.
    slider.param_type = PF_Param_SLIDER;
    slider.uu.id = 1;
    slider.u.sd.value = slider.u.sd.default_value = 5;
    // The entry point reads this list during parameter set-up, so it must be filled before
    // paramsSetup().
    Plugin::parameters = {slider};
    // The render leaves a checkout and a suite behind.
    Plugin::handler = [](const RawCall &call) {
        // Global and parameter set-up are answered by the entry point itself; other commands reach
        // this handler and must pass untouched.
        if (call.cmd != PF_Cmd_RENDER)
            return PF_Err_NONE;
        PF_ParamDef def{};
        PF_InData &in = *call.in_data;
        // Index 1 is the slider, since the input layer takes index 0. The copy is never checked
        // in, which gives the first expected imbalance.
        in.inter.checkout_param(in.effect_ref, 1, in.current_time, in.time_step, in.time_scale, &def);
        const void *suite = nullptr;
        // Acquired without a release, for the second imbalance.
        in.pica_basicP->AcquireSuite(kPFWorldSuite, kPFWorldSuiteVersion2, &suite);
        // The return code carries the checked-out value to the test: PF_Err_NONE below also proves
        // that the slider read 5.
        return def.u.sd.value == 5 ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM;
    };

    Effect effect(library);
    const CommandRecord setup = effect.globalSetup();
    EXPECT_EQ(setup.returnCode, PF_Err_NONE);
    EXPECT_TRUE(setup.clean()) << describe(setup);
    const CommandRecord params = effect.paramsSetup();
    EXPECT_TRUE(params.clean()) << describe(params);
    // One slider plus the input layer: the entry point reports parameters.size() + 1.
    EXPECT_EQ(effect.params().size(), 2u);

    World input(2, 2, PF_PixelFormat_ARGB32);
    World output(2, 2, PF_PixelFormat_ARGB32);
    const CommandRecord render = effect.render(input, output);
    EXPECT_EQ(render.returnCode, PF_Err_NONE);
    EXPECT_THAT(render.imbalances,
                ::testing::UnorderedElementsAre(HasSubstr("PF World Suite"), HasSubstr("not checked in")));
    // The handler is static and would otherwise outlive this test.
    Plugin::handler = nullptr;

    // Set up once per process, as any plug-in.
    Effect second(library);
    EXPECT_THROW(second.globalSetup(), HostError);
}

TEST(InProcessPlugin, OneRegistrationPerMatchName)
{
    // The slot builds its PiPL on first use, so both calls register the same record and entry
    // point and get the same library back.
    auto first = InProcessPlugin<2>::library("QX_InProcess_Once");
    EXPECT_EQ(InProcessPlugin<2>::library("QX_InProcess_Once"), first);
    // Another entry point under the same match name is not the same plug-in.
    EXPECT_THROW(InProcessPlugin<3>::library("QX_InProcess_Once"), HostError);
}

TEST(InProcessPlugin, BadRegistrationsAreRefused)
{
    static const PF_PiPL good = Testing::testPiPL("QX_InProcess_Refused");
    // The record is well formed, leaving the null entry point as the reason for the refusal.
    EXPECT_THROW(registerInProcessPlugin(good, nullptr), HostError);

    static PF_PiPL shortRecord = Testing::testPiPL("QX_InProcess_Short");
    // testPiPL sets the size to sizeof the record; four bytes less no longer matches. The message
    // is checked so that a refusal for another reason does not pass.
    shortRecord.record_size -= 4;
    try {
        registerInProcessPlugin(shortRecord, InProcessPlugin<4>::entry);
        FAIL() << "a malformed PiPL was taken";
    } catch (const HostError &error) {
        EXPECT_THAT(error.what(), HasSubstr("record size"));
    }

    static PF_PiPL noKind = Testing::testPiPL("QX_InProcess_NoKind");
    noKind.kind[0] = 'x';
    EXPECT_THROW(registerInProcessPlugin(noKind, InProcessPlugin<4>::entry), HostError);
}

} // namespace
} // namespace Orvyn::Host
