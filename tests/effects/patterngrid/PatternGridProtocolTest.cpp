// QX Pattern Grid's commands through the reference host: about, the
// parameters saved projects know, a failed parameter add, the three
// show-and-hide rules step by step, refused suites and handles, commands
// outside the effect's set, refused checkouts at the first render, and a
// context that cannot be made.
#include "PatternGridFixture.hpp"

#include "DeclaredParams.hpp"
#include "ImageCompare.hpp"
#include "UICallLog.hpp"

#include "platform/qxgl_testing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using namespace PatternGrid;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Host::World;

TEST_F(PatternGridTest, AboutAndGlobalSetUpNameTheEffect)
{
    const Host::CommandRecord about = effect().about();
    EXPECT_COMMAND(about, PF_Err_NONE);
    EXPECT_EQ(about.returnMessage, "QX Pattern Grid v1.0\rQX Pattern Grid");

    const Host::PiPLInfo &pipl = effect().pipl();
    EXPECT_EQ(pipl.name, "QX Pattern Grid");
    EXPECT_EQ(pipl.matchName, "QX_Pattern_Grid");
    EXPECT_EQ(pipl.version, 0x80001u);
    EXPECT_EQ(pipl.outFlags, 0);
    EXPECT_EQ(pipl.outFlags2, 0);
    ASSERT_FALSE(effect().history().empty());
    EXPECT_EQ(effect().history().front().command, PF_Cmd_GLOBAL_SETUP);
    EXPECT_TRUE(effect().history().front().clean()) << Host::describe(effect().history().front());
}

// One row per parameter, as saved projects hold them.
std::vector<DeclaredParam> declaredTable()
{
    using namespace declared;
    constexpr auto S = PF_Param_SLIDER;
    constexpr auto F = PF_Param_FLOAT_SLIDER;
    constexpr PF_ParamFlags kSupervised = PF_ParamFlag_SUPERVISE;
    const auto group = [](PF_ParamIndex i, const char *name) { return plain(i, i, PF_Param_GROUP_START, name); };
    const auto end = [](PF_ParamIndex i) { return plain(i, i, PF_Param_GROUP_END, ""); };
    const auto percent = [](PF_ParamIndex i, const char *name, double min, double value) {
        return slider(i, i, F, name, min, 100, min, 100, value, 1, true);
    };
    const auto seed = [](PF_ParamIndex i) { return slider(i, i, S, "Random Seed", 1, 5000, 1, 5000, 1); };
    DeclaredParam layer = plain(5, 5, PF_Param_LAYER, "Content Layer");
    layer.defaultLayer = PF_LayerDefault_MYSELF;
    layer.uiFlags = PF_PUI_INVISIBLE;
    return {
        slider(1, 1, S, "Column Count", 2, 80, 5, 30, 10),
        slider(2, 2, S, "Row Count", 2, 80, 5, 30, 10),
        popup(3, 3, "Content Type", 11,
              "Circle|Ring|Heart|Cross|Triangle|Rectangle|Hexagon|Octagon|T Shape|Chevron|Custom Layer",
              kSupervised),
        colour(4, 4, "Content Color", 200, 200, 0),
        layer,
        popup(6, 6, "Content Mode", 4, "Fit Small|Fit Big|Stretch|Sample Map", kSupervised),
        checkbox(7, 7, "Clip Content", ""),
        popup(8, 8, "Mirror", 4, "None|Mirror H|Mirror V|Mirror Both"),
        group(9, "Offset"),
        popup(10, 10, "Affect Mode", 2, "Linear|Random", kSupervised),
        plain(11, 11, PF_Param_ANGLE, "Affect Angle"),
        percent(12, "Affect Range", 0, 50),
        slider(13, 13, F, "Affect Feather", 0, 1000, 0, 500, 250, 1),
        invisible(slider(14, 14, S, "Affect Random Seed", 1, 5000, 1, 5000, 1)),
        group(15, "Position"),
        slider(16, 16, F, "Offset X", -1000, 1000, -200, 200, 0, 1),
        slider(17, 17, F, "Offset Y", -1000, 1000, -200, 200, 0, 1),
        percent(18, "Offset Random", 0, 0),
        checkbox(19, 19, "Random Direction", ""),
        seed(20),
        end(21),
        group(22, "Rotation"),
        plain(23, 23, PF_Param_ANGLE, "Rotation"),
        percent(24, "Rotation Random", 0, 0),
        seed(25),
        end(26),
        group(27, "Scale"),
        percent(28, "Scale", -100, 0),
        percent(29, "Scale Random", 0, 0),
        seed(30),
        end(31),
        group(32, "Opacity"),
        percent(33, "Opacity", 0, 0),
        percent(34, "Opacity Random", 0, 0),
        seed(35),
        end(36),
        end(37),
        group(38, "Grid"),
        popup(39, 39, "Grid Offset Mode", 2, "By Row|By Column"),
        slider(40, 40, F, "Grid Offset", -10000, 10000, -3000, 3000, 0, 1),
        group(41, ""),
        end(42),
        popup(43, 43, "Grid X Overlap Mode", 2, "Left On Top|Right On Top"),
        popup(44, 44, "Grid Y Overlap Mode", 2, "Top On Top|Bottom On Top"),
        slider(45, 45, F, "Grid Space X", -1000, 1000, -300, 300, 0, 1),
        slider(46, 46, F, "Grid Space Y", -1000, 1000, -300, 300, 0, 1),
        end(47),
    };
}

TEST_F(PatternGridTest, DeclaresTheParametersSavedProjectsKnow)
{
    const std::vector<DeclaredParam> table = declaredTable();
    ASSERT_EQ(params().size(), table.size() + 1);
    EXPECT_EQ(effect().lastOutData().num_params, 48);
    for (const DeclaredParam &want : table)
        expectDeclared(params().at(want.index), want);
}

TEST_F(PatternGridTest, ParameterSetUpStopsAtAFailedAdd)
{
    effect().injection().failAddParamAt(20, PF_Err_INVALID_INDEX);
    const Host::CommandRecord failed = effect().paramsSetup();
    EXPECT_EQ(failed.returnCode, PF_Err_INVALID_INDEX);
    EXPECT_EQ(failed.countCalls("add_param"), 20u);
    effect().injection().clear();
    EXPECT_COMMAND(effect().paramsSetup(), PF_Err_NONE);
}

// Commands the effect does not take return 0 and write nothing.
TEST_F(PatternGridTest, OtherCommandsReturnAtOnce)
{
    for (const PF_Cmd command : {2, 5, 6, 7, 8, 9, 10, 12, 15, 23, 24, 99}) {
        SCOPED_TRACE(command);
        const Host::CommandRecord record = effect().send(command);
        EXPECT_COMMAND(record, PF_Err_NONE);
        EXPECT_FALSE(record.outDataWritten);
        EXPECT_THAT(record.calls, IsEmpty());
    }
}

// The parameters the rules show and hide.
constexpr PF_ParamIndex kRuled[] = {kContentColorParam, kContentLayerParam, kClipContentParam,
                                    kAffectAngleParam, kAffectFeatherParam, kAffectRandomSeedParam};

class PatternGridVisibilityTest : public PatternGridTest {
protected:
    std::set<PF_ParamIndex> hidden()
    {
        std::set<PF_ParamIndex> indices;
        for (PF_ParamIndex i : kRuled)
            if (params().at(i).hidden())
                indices.insert(i);
        return indices;
    }

    UICallLog log_{effect()};
};

struct VisibilityStep {
    std::string what;
    std::function<Host::CommandRecord(Host::Effect &)> command;
    std::set<PF_ParamIndex> hidden;      // after the step
    std::vector<PF_ParamIndex> refreshed; // in order
};

Host::CommandRecord userSets(Host::Effect &effect, PF_ParamIndex index, A_long value)
{
    auto record = effect.userChanges(index, [=](Host::ParamModel &p) { p.setPopup(index, value); });
    EXPECT_TRUE(record.has_value()) << index << " is supervised";
    return record ? *record : Host::CommandRecord{};
}

// From a fresh instance: the first UI update, then each supervised control
// through its choices, then a change no rule reads.
TEST_F(PatternGridVisibilityTest, EachRuleShowsWhatItsControlAsks)
{
    // At creation "Clip Content" shows although the mode is "Fit Small";
    // the first update hides it.
    EXPECT_EQ(hidden(), (std::set<PF_ParamIndex>{5, 14}));
    const std::vector<VisibilityStep> steps = {
        {"update", [](Host::Effect &e) { return e.updateParamsUI(); }, {5, 7, 14}, {4, 5, 11, 13, 14, 7}},
        {"Custom Layer", [](Host::Effect &e) { return userSets(e, 3, 11); }, {4, 7, 14}, {4, 5}},
        {"Sample Map", [](Host::Effect &e) { return userSets(e, 6, 4); }, {4, 14}, {7}},
        {"Random", [](Host::Effect &e) { return userSets(e, 10, 2); }, {4, 11, 13}, {11, 13, 14}},
        {"update again", [](Host::Effect &e) { return e.updateParamsUI(); }, {4, 11, 13}, {4, 5, 11, 13, 14, 7}},
        {"Linear", [](Host::Effect &e) { return userSets(e, 10, 1); }, {4, 14}, {11, 13, 14}},
        {"Heart", [](Host::Effect &e) { return userSets(e, 3, 3); }, {5, 14}, {4, 5}},
        {"Stretch", [](Host::Effect &e) { return userSets(e, 6, 3); }, {5, 7, 14}, {7}},
        {"unsupervised", [](Host::Effect &e) { return e.userChangedParam(kOffsetXParam); }, {5, 7, 14}, {}},
    };
    for (const VisibilityStep &step : steps) {
        SCOPED_TRACE(step.what);
        log_.mark();
        const Host::CommandRecord record = step.command(effect());
        EXPECT_COMMAND(record, PF_Err_NONE);
        EXPECT_EQ(hidden(), step.hidden);
        EXPECT_THAT(log_.refreshed(), ElementsAreArray(step.refreshed));
        for (const Host::StreamFlagCall &call : log_.flagCalls()) {
            EXPECT_EQ(call.flag, AEGP_DynStreamFlag_HIDDEN);
            EXPECT_FALSE(call.undoable);
        }
        const std::size_t handles = step.refreshed.empty() ? 0u : 1u;
        EXPECT_EQ(record.countCalls("AEGP_GetNewEffectForEffect"), handles);
        EXPECT_EQ(record.countCalls("AEGP_DisposeEffect"), handles);
        if (step.refreshed.empty()) {
            EXPECT_EQ(record.countCalls("AcquireSuite"), 0u);
        }
    }
}

// Each suite refused in turn: the command fails with 516, gives back
// whatever it took (the effect's handle included) and changes nothing.
TEST_F(PatternGridVisibilityTest, ARefusedSuiteChangesNothing)
{
    for (const char *suite : kShowAndHideSuites) {
        SCOPED_TRACE(suite);
        effect().injection().refuseSuite(suite);
        log_.mark();
        for (const Host::CommandRecord &record : {effect().updateParamsUI(), effect().userChangedParam(3)}) {
            EXPECT_COMMAND(record, PF_Err_BAD_CALLBACK_PARAM);
            EXPECT_EQ(record.countCalls("AEGP_GetNewEffectForEffect"), record.countCalls("AEGP_DisposeEffect"));
        }
        EXPECT_THAT(log_.flagCalls(), IsEmpty());
        EXPECT_EQ(hidden(), (std::set<PF_ParamIndex>{5, 14}));
        effect().injection().allowSuite(suite);
    }
}

// Counts the host will not hand out at the very first render leave the
// default grid of 10 x 10, not whatever the fields held.
TEST_F(PatternGridTest, RefusedCheckoutsAtTheFirstRenderKeepTheDefaults)
{
    auto input = gradientWorld(40, 20);
    for (const PF_ParamIndex index : {kColumnCountParam, kRowCountParam, kContentTypeParam, kContentModeParam})
        effect().injection().failCheckout(index);
    params().setSlider(kColumnCountParam, 2);
    params().setPopup(kContentTypeParam, 6);
    World output(40, 20, k8Bit);
    const Host::CommandRecord refused = renderRecord(*input, output);
    EXPECT_COMMAND(refused, PF_Err_NONE);
    effect().injection().clear();

    params().setSlider(kColumnCountParam, 10);
    params().setPopup(kContentTypeParam, 1);
    EXPECT_TRUE(sameImage(output, *render(*input)));
    // And the parameters are read again once handed out.
    params().setSlider(kColumnCountParam, 2);
    EXPECT_FALSE(sameImage(output, *render(*input)));
}

// Layer pixels the host will not hand over end a "Custom Layer" render with
// 516, everything given back, and the next render is whole; the shapes
// never ask for the layer.
TEST_F(PatternGridTest, RefusedLayerPixelsEndOnlyACustomLayerRender)
{
    auto input = gradientWorld(24, 16);
    effect().injection().refuseLayerPixels(kContentLayerParam, PF_Err_OUT_OF_MEMORY);
    World output(24, 16, k8Bit);
    EXPECT_COMMAND(renderRecord(*input, output), PF_Err_NONE);

    params().setPopup(kContentTypeParam, kCustomLayerChoice);
    EXPECT_COMMAND(renderRecord(*input, output), PF_Err_BAD_CALLBACK_PARAM);
    effect().injection().clear();
    auto whole = render(*input);
    // The default grid of 10 x 10 is too fine for this layer's pixels to
    // be compared; that the content shows is enough here.
    EXPECT_GT(premultipliedAt(*whole, 1, 0).a, 0.0);
}

// A context that cannot be made fails that render with 516, and the host's
// own context is current again afterwards.
TEST_F(PatternGridTest, AContextThatCannotBeMadeFailsTheRender)
{
    effect().setHostContextMode(Host::HostContextMode::Own);
    auto input = gradientWorld(16, 8);
    World output(16, 8, k8Bit);
    qxglTestingFailNextAttribsContext();
    const Host::CommandRecord failed = renderRecord(*input, output);
    EXPECT_COMMAND(failed, PF_Err_BAD_CALLBACK_PARAM);
    ASSERT_TRUE(failed.hostContext.has_value());
    EXPECT_TRUE(failed.hostContext->restored());
    EXPECT_COMMAND(renderRecord(*input, output), PF_Err_NONE);
}

} // namespace
} // namespace Orvyn::Testing
