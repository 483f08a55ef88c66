// QX Shape Trail's commands through the reference host: about and global
// set-up, the parameters saved projects know, the edge parameters shown and
// hidden as "Edge Type" says, commands outside the effect's set, refused
// suites, streams and handles, and a context that cannot be made.
#include "ShapeTrailFixture.hpp"

#include "DeclaredParams.hpp"
#include "UICallLog.hpp"

#include "platform/qxgl_testing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr PF_ParamIndex kEdgeType = 9;
constexpr PF_ParamIndex kEdgeParams[] = {10, 11, 12, 13, 14, 15};

TEST_F(ShapeTrailTest, AboutAndGlobalSetUpNameTheEffect)
{
    const Host::CommandRecord about = effect().about();
    EXPECT_COMMAND(about, PF_Err_NONE);
    EXPECT_EQ(about.returnMessage, "QX Shape Trail v1.0\rQX Shape Trail");

    const Host::PiPLInfo &pipl = effect().pipl();
    EXPECT_EQ(pipl.name, "QX Shape Trail");
    EXPECT_EQ(pipl.category, "QX");
    EXPECT_EQ(pipl.matchName, "QX_Shape_Trail");
    EXPECT_EQ(pipl.version, 0x80001u);
    EXPECT_EQ(pipl.outFlags, 0);
    EXPECT_EQ(pipl.outFlags2, 0);
    ASSERT_FALSE(effect().history().empty());
    EXPECT_EQ(effect().history().front().command, PF_Cmd_GLOBAL_SETUP);
    EXPECT_TRUE(effect().history().front().clean()) << Host::describe(effect().history().front());
}

// One row per parameter, as saved projects hold them: the ids of the echo
// offsets repeat, and 19 and 20 are never used.
std::vector<DeclaredParam> declaredTable()
{
    using namespace declared;
    constexpr auto S = PF_Param_SLIDER;
    constexpr auto F = PF_Param_FLOAT_SLIDER;
    constexpr PF_ParamFlags kSupervised = PF_ParamFlag_SUPERVISE;
    return {
        popup(1, 1, "Shape Type", 8, "Circle|Ring|Cross|Triangle|Rectangle|Hexagon|Octagon|T Shape|Chevron",
              kSupervised),
        slider(2, 2, S, "Shape Size 1", 0, 2000, 0, 2000, 300),
        slider(3, 3, S, "Shape Size 2", 0, 2000, 0, 2000, 50),
        point(4, 4, "Shape Center", 50, 50),
        plain(5, 5, PF_Param_ANGLE, "Shape Rotation"),
        popup(6, 6, "Fill Type", 2, "Fill Outside|Fill Inside", kSupervised),
        checkbox(7, 7, "Transparent Background", ""),
        plain(8, 8, PF_Param_GROUP_START, "Edge"),
        popup(9, 9, "Edge Type", 2, "Shadow|Stroke", kSupervised),
        slider(10, 10, S, "Shadow Size", 0, 1000, 0, 500, 100),
        colour(11, 11, "Shadow Color", 0, 0, 0),
        slider(12, 12, F, "Shadow Opacity", 0, 100, 0, 100, 40, 0, true),
        invisible(slider(13, 13, S, "Stroke Size", 0, 60, 0, 30, 10)),
        invisible(colour(14, 14, "Stroke Color", 0, 0, 0)),
        slider(15, 15, F, "Stroke Opacity", 0, 100, 0, 100, 100, 0, true),
        plain(16, 16, PF_Param_GROUP_END, ""),
        plain(17, 17, PF_Param_GROUP_START, "Echo"),
        slider(18, 18, S, "Instances", 1, 20, 1, 10, 5),
        slider(19, 21, F, "Shape Size 1 Offset", -1000, 1000, -300, 300, 0, 1),
        slider(20, 22, F, "Shape Size 2 Offset", -1000, 1000, -300, 300, 0, 1),
        slider(21, 21, F, "Position X Offset", -2000, 2000, -300, 300, 0, 1),
        slider(22, 22, F, "Position Y Offset", -2000, 2000, -300, 300, 0, 1),
        slider(23, 23, F, "Scale X Offset", -200, 200, -100, 100, 10, 1, true),
        slider(24, 24, F, "Scale Y Offset", -200, 200, -100, 100, 10, 1, true),
        slider(25, 25, F, "Rotation Offset", -360, 360, -360, 360, 0, 1),
        slider(26, 26, F, "Opacity Offset", 0, 100, 0, 100, 0, 1, true),
        plain(27, 27, PF_Param_GROUP_END, ""),
    };
}

TEST_F(ShapeTrailTest, DeclaresTheParametersSavedProjectsKnow)
{
    const std::vector<DeclaredParam> table = declaredTable();
    ASSERT_EQ(params().size(), table.size() + 1);
    EXPECT_EQ(effect().lastOutData().num_params, 28);
    for (const DeclaredParam &want : table)
        expectDeclared(params().at(want.index), want);
}

TEST_F(ShapeTrailTest, ParameterSetUpStopsAtAFailedAdd)
{
    effect().injection().failAddParamAt(12, PF_Err_INVALID_INDEX);
    const Host::CommandRecord failed = effect().paramsSetup();
    EXPECT_EQ(failed.returnCode, PF_Err_INVALID_INDEX);
    EXPECT_EQ(failed.countCalls("add_param"), 12u);
    effect().injection().clear();
    EXPECT_COMMAND(effect().paramsSetup(), PF_Err_NONE);
}

// Commands the effect does not take return 0 and write nothing.
TEST_F(ShapeTrailTest, OtherCommandsReturnAtOnce)
{
    for (const PF_Cmd command : {2, 5, 6, 7, 8, 9, 10, 12, 15, 99}) {
        SCOPED_TRACE(command);
        const Host::CommandRecord record = effect().send(command);
        EXPECT_COMMAND(record, PF_Err_NONE);
        EXPECT_FALSE(record.outDataWritten);
        EXPECT_THAT(record.calls, IsEmpty());
    }
}

class ShapeTrailVisibilityTest : public ShapeTrailTest {
protected:
    // The hidden flags of parameters 10 to 15.
    std::vector<bool> hidden()
    {
        std::vector<bool> flags;
        for (PF_ParamIndex i : kEdgeParams)
            flags.push_back(params().at(i).hidden());
        return flags;
    }
    void mark() { log_.mark(); }
    std::vector<PF_ParamIndex> refreshed() const { return log_.refreshed(); }
    // The parameters whose flag was written, with what was written.
    std::vector<std::pair<PF_ParamIndex, bool>> flagWrites() const
    {
        std::vector<std::pair<PF_ParamIndex, bool>> writes;
        for (const Host::StreamFlagCall &call : log_.flagCalls()) {
            EXPECT_EQ(call.flag, AEGP_DynStreamFlag_HIDDEN);
            EXPECT_FALSE(call.undoable);
            writes.emplace_back(call.index, call.set);
        }
        return writes;
    }

    UICallLog log_{effect()};
};

using Writes = std::vector<std::pair<PF_ParamIndex, bool>>;
const std::vector<bool> kShadowShown{false, false, false, true, true, true};
const std::vector<bool> kStrokeShown{true, true, true, false, false, false};

// A fresh instance, its first UI update, a switch to "Stroke" and back:
// each step writes only the flags that change, refreshes all six, and
// takes and gives back the effect's handle once.
TEST_F(ShapeTrailVisibilityTest, EdgeTypeShowsItsOwnParameters)
{
    // As declared: "Stroke Opacity" alone is not hidden among the stroke's.
    EXPECT_EQ(hidden(), (std::vector<bool>{false, false, false, true, true, false}));

    mark();
    const Host::CommandRecord update = effect().updateParamsUI();
    EXPECT_COMMAND(update, PF_Err_NONE);
    EXPECT_EQ(hidden(), kShadowShown);
    EXPECT_EQ(flagWrites(), (Writes{{15, true}}));
    EXPECT_THAT(refreshed(), ElementsAre(10, 11, 12, 13, 14, 15));
    EXPECT_EQ(update.countCalls("AEGP_GetNewEffectForEffect"), 1u);
    EXPECT_EQ(update.countCalls("AEGP_DisposeEffect"), 1u);

    mark();
    auto toStroke = effect().userChanges(kEdgeType, [](Host::ParamModel &p) { p.setPopup(kEdgeType, 2); });
    ASSERT_TRUE(toStroke.has_value()) << "\"Edge Type\" is supervised";
    EXPECT_COMMAND(*toStroke, PF_Err_NONE);
    EXPECT_EQ(hidden(), kStrokeShown);
    EXPECT_EQ(flagWrites(), (Writes{{10, true}, {11, true}, {12, true}, {13, false}, {14, false}, {15, false}}));
    EXPECT_THAT(refreshed(), ElementsAre(10, 11, 12, 13, 14, 15));

    // The other supervised pop-ups change nothing shown and take no suite.
    for (const PF_ParamIndex other : {1, 6}) {
        mark();
        auto changed = effect().userChanges(other, [other](Host::ParamModel &p) { p.setPopup(other, 2); });
        ASSERT_TRUE(changed.has_value());
        EXPECT_COMMAND(*changed, PF_Err_NONE);
        EXPECT_EQ(changed->countCalls("AcquireSuite"), 0u);
        EXPECT_THAT(refreshed(), IsEmpty());
        EXPECT_EQ(hidden(), kStrokeShown);
    }

    mark();
    auto toShadow = effect().userChanges(kEdgeType, [](Host::ParamModel &p) { p.setPopup(kEdgeType, 1); });
    ASSERT_TRUE(toShadow.has_value());
    EXPECT_COMMAND(*toShadow, PF_Err_NONE);
    EXPECT_EQ(hidden(), kShadowShown);
    EXPECT_EQ(flagWrites(), (Writes{{10, false}, {11, false}, {12, false}, {13, true}, {14, true}, {15, true}}));

    // Asked again with nothing to change: no flag written, every UI refreshed.
    mark();
    EXPECT_COMMAND(effect().updateParamsUI(), PF_Err_NONE);
    EXPECT_THAT(flagWrites(), IsEmpty());
    EXPECT_THAT(refreshed(), ElementsAre(10, 11, 12, 13, 14, 15));
}

// Each of the five suites refused in turn: the command fails with 516,
// gives back whatever it took, and changes nothing.
TEST_F(ShapeTrailVisibilityTest, ARefusedSuiteChangesNothing)
{
    params().setPopup(kEdgeType, 2);
    for (const char *suite : kShowAndHideSuites) {
        SCOPED_TRACE(suite);
        effect().injection().refuseSuite(suite);
        mark();
        EXPECT_COMMAND(effect().updateParamsUI(), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_COMMAND(effect().userChangedParam(kEdgeType), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_THAT(flagWrites(), IsEmpty());
        EXPECT_THAT(refreshed(), IsEmpty());
        EXPECT_EQ(hidden(), (std::vector<bool>{false, false, false, true, true, false}));
        effect().injection().allowSuite(suite);
    }
}

// A stream the host will not hand out leaves that parameter's flag alone
// (there is nothing to read, set or dispose) but still refreshes its UI; a
// handle the host will not give fails the command and disposes of nothing.
TEST_F(ShapeTrailVisibilityTest, RefusedStreamsAndHandlesAreSkipped)
{
    effect().injection().failStreamLookup(14);
    mark();
    const Host::CommandRecord update = effect().updateParamsUI();
    EXPECT_COMMAND(update, PF_Err_NONE);
    EXPECT_EQ(flagWrites(), (Writes{{15, true}}));
    EXPECT_THAT(refreshed(), ElementsAre(10, 11, 12, 13, 14, 15));
    params().setPopup(kEdgeType, 2);
    mark();
    EXPECT_COMMAND(effect().updateParamsUI(), PF_Err_NONE);
    EXPECT_EQ(flagWrites(), (Writes{{10, true}, {11, true}, {12, true}, {13, false}, {15, false}}));
    EXPECT_EQ(hidden(), (std::vector<bool>{true, true, true, false, true, false}));

    effect().injection().failEffectHandle(PF_Err_OUT_OF_MEMORY);
    params().setPopup(kEdgeType, 1);
    mark();
    const Host::CommandRecord noHandle = effect().updateParamsUI();
    EXPECT_COMMAND(noHandle, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(noHandle.countCalls("AEGP_DisposeEffect"), 0u);
    EXPECT_THAT(flagWrites(), IsEmpty());
}

// A context that cannot be made fails that render with 516, and the host's
// own context is current again afterwards.
TEST_F(ShapeTrailTest, AContextThatCannotBeMadeFailsTheRender)
{
    effect().setHostContextMode(Host::HostContextMode::Own);
    auto input = gradientWorld(16, 8);
    Host::World output(16, 8, k8Bit);
    qxglTestingFailNextAttribsContext();
    const Host::CommandRecord failed = renderRecord(*input, output);
    EXPECT_COMMAND(failed, PF_Err_BAD_CALLBACK_PARAM);
    ASSERT_TRUE(failed.hostContext.has_value());
    EXPECT_TRUE(failed.hostContext->restored());
    // The next render makes its context and succeeds.
    EXPECT_COMMAND(renderRecord(*input, output), PF_Err_NONE);
}

} // namespace
} // namespace Orvyn::Testing
