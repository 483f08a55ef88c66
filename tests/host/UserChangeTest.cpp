// What the host does when the user changes a parameter, and what it keeps
// from one command to the next: USER_CHANGED_PARAM for supervised
// parameters only, and the hidden flag of each parameter's stream.
#include "InProcessSupport.hpp"
#include "ProbeSupport.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Orvyn::Host {
namespace {

using Testing::InProcessPlugin;
using Testing::Op;
using Testing::RawCall;

TEST(UserChange, ASupervisedParameterChangedByTheUserIsSentWithItsIndex)
{
    using Plugin = InProcessPlugin<69>;
    PF_ParamDef supervised{};
    supervised.param_type = PF_Param_POPUP;
    supervised.uu.id = 1;
    supervised.flags = PF_ParamFlag_SUPERVISE;
    supervised.u.pd = PF_PopupDef{1, 3, 1, "One|Two|Three"};
    PF_ParamDef plain{};
    plain.param_type = PF_Param_SLIDER;
    plain.uu.id = 2;
    plain.u.sd = PF_SliderDef{5, 0, 10, 0, 10, 5};
    Plugin::parameters = {supervised, plain};

    std::vector<PF_ParamIndex> changed;
    A_long popupSeen = 0;
    Plugin::handler = [&](const RawCall &call) {
        if (call.cmd == PF_Cmd_USER_CHANGED_PARAM) {
            changed.push_back(static_cast<PF_UserChangedParamExtra *>(call.extra)->param_index);
            popupSeen = call.params[1]->u.pd.value;
        }
        return PF_Err_NONE;
    };

    Effect effect(Plugin::library("QX_UserChange"));
    ASSERT_EQ(effect.globalSetup().returnCode, PF_Err_NONE);
    ASSERT_EQ(effect.paramsSetup().returnCode, PF_Err_NONE);
    const std::size_t before = effect.history().size();

    // The plain setters are silent.
    effect.params().setPopup(1, 2);
    effect.params().setSlider(2, 7);
    EXPECT_EQ(effect.history().size(), before);

    // The user's change of the supervised pop-up is sent, with the new value
    // already in the parameter array.
    const auto sent = effect.userChanges(1, [](ParamModel &params) { params.setPopup(1, 3); });
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->command, PF_Cmd_USER_CHANGED_PARAM);
    EXPECT_EQ(sent->returnCode, PF_Err_NONE);
    EXPECT_EQ(popupSeen, 3);

    // The slider is not supervised: its change is kept, nothing is sent.
    EXPECT_FALSE(effect.userChanges(2, [](ParamModel &params) { params.setSlider(2, 9); }).has_value());
    EXPECT_EQ(effect.params().valueAt(2, effect.time()).u.sd.value, 9);

    EXPECT_EQ(changed, std::vector<PF_ParamIndex>{1});
    EXPECT_THROW(effect.userChanges(3, nullptr), HostError);
    Plugin::handler = nullptr;
}

TEST(UserChange, TheHiddenFlagOfAParameterLastsFromOneCommandToTheNext)
{
    auto probe = Testing::setUpProbe();
    std::vector<ProbeOp> hide = {
        Op(PROBE_NEW_EFFECT).slot(0),
        Op(PROBE_NEW_STREAM).index(PROBE_P_AMOUNT).slot(1).other(0),
        Op(PROBE_SET_STREAM_HIDDEN).slot(1).set(true),
        Op(PROBE_DISPOSE_STREAM).slot(1),
        Op(PROBE_DISPOSE_EFFECT).slot(0),
    };
    EXPECT_TRUE(Testing::runScript(*probe, hide).clean());
    // A command in between that touches no flag.
    probe->updateParamsUI();

    std::vector<ProbeOp> read = {
        Op(PROBE_NEW_EFFECT).slot(0),
        Op(PROBE_NEW_STREAM).index(PROBE_P_AMOUNT).slot(1).other(0),
        Op(PROBE_GET_STREAM_FLAGS).slot(1),
        Op(PROBE_NEW_STREAM).index(PROBE_P_GAIN).slot(2).other(0),
        Op(PROBE_GET_STREAM_FLAGS).slot(2),
        Op(PROBE_DISPOSE_STREAM).slot(1),
        Op(PROBE_DISPOSE_STREAM).slot(2),
        Op(PROBE_DISPOSE_EFFECT).slot(0),
    };
    EXPECT_TRUE(Testing::runScript(*probe, read).clean());
    EXPECT_EQ(read[2].value, AEGP_DynStreamFlag_HIDDEN);
    EXPECT_EQ(read[4].value, 0);
    EXPECT_TRUE(probe->params().at(PROBE_P_AMOUNT).hidden());
}

} // namespace
} // namespace Orvyn::Host
