// QX Fill's commands through the reference host: about and identity, the
// 67 parameters saved projects know, the type controls and stop groups
// shown and hidden, refused suites and handles, a context that cannot be
// made.
#include "FillFixture.hpp"

#include "DeclaredParams.hpp"
#include "UICallLog.hpp"

#include "platform/qxgl_testing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

TEST_F(FillTest, AboutAndIdentityNameTheEffect)
{
    const Host::CommandRecord about = effect().about();
    EXPECT_COMMAND(about, PF_Err_NONE);
    EXPECT_EQ(about.returnMessage, "QX Fill v1.0\rQX Fill");

    const Host::PiPLInfo &pipl = effect().pipl();
    EXPECT_EQ(pipl.name, "QX Fill");
    EXPECT_EQ(pipl.matchName, "QX_Fill");
    EXPECT_EQ(pipl.version, 0x80001u);
    EXPECT_EQ(pipl.outFlags, 0);
    EXPECT_EQ(pipl.outFlags2, PF_OutFlag2_PARAM_GROUP_START_COLLAPSED_FLAG);
}

// Builds the expected rows in index order: 11 fixed controls, then 11 groups of five rows, 11 + 55
// = 66. The rows hold bare pointers into a static name list that each call refills, so a table is
// valid only until the next call.
std::vector<DeclaredParam> declaredTable()
{
    using namespace declared;
    constexpr auto F = PF_Param_FLOAT_SLIDER;
    DeclaredParam angle = invisible(plain(7, 7, PF_Param_ANGLE, "Focal Offset Angle"));
    angle.flags = PF_ParamFlag_COLLAPSE_TWIRLY;
    std::vector<DeclaredParam> table = {
        popup(1, 1, "Fill Type", 4, "Solid Color|Linear Gradient|Radial Gradient|Sweep Gradient",
              PF_ParamFlag_SUPERVISE),
        colour(2, 2, "Solid Color", 255, 0, 0),
        point(3, 3, "Gradient Start", 0, 50, PF_PUI_INVISIBLE),
        point(4, 4, "Gradient End", 100, 50, PF_PUI_INVISIBLE),
        slider(5, 5, F, "Radial Radius", 0, 30000, 0, 3000, 300, 0),
        point(6, 6, "Radial Center", 50, 50, PF_PUI_INVISIBLE),
        angle,
        slider(8, 8, F, "Focal Offset Distance", 0, 100, 0, 100, 0, 1, true),
        point(9, 9, "Sweep Center", 50, 50, PF_PUI_INVISIBLE),
        popup(10, 10, "Blend Mode", 6, "Normal|Multiply|Add|Screen|Overlay|Replace"),
        invisible(popup(11, 11, "Color Stop Amount", 10, "2|3|4|5|6|7|8|9|10|11", PF_ParamFlag_SUPERVISE)),
    };
    // The names must outlive the table's rows, which point at them.
    static std::vector<std::string> names;
    // Clearing ends the life of the strings an earlier table points at. The new pointers are taken
    // in the second loop, after all 33 names are in place, because a growing vector could move its
    // strings.
    names.clear();
    names.reserve(33);
    for (int k = 0; k < 11; ++k) {
        const std::string n = std::to_string(k + 1);
        names.push_back("Color " + n);
        names.push_back("Opacity " + n);
        names.push_back("Stop " + n);
    }
    for (int k = 0; k < 11; ++k) {
        // Groups start at 12, 17, 22 and so on; the last starts at 62 and its end row is 66, the
        // highest index.
        const PF_ParamIndex g = stopGroup(k);
        const char *color = names[3 * k].c_str();
        table.push_back(invisible(plain(g, g, PF_Param_GROUP_START, color)));
        table.push_back(invisible(colour(g + 1, g + 1, color, 255, 0, 0)));
        table.push_back(invisible(slider(g + 2, g + 2, F, names[3 * k + 1].c_str(), 0, 100, 0, 100, 100, 1, true)));
        // The default positions are spread evenly over the slider: group 1 at 0, group 2 at 10,
        // group 11 at 100.
        table.push_back(invisible(slider(g + 3, g + 3, F, names[3 * k + 2].c_str(), 0, 100, 0, 100, 10.0 * k, 1, true)));
        table.push_back(invisible(plain(g + 4, g + 4, PF_Param_GROUP_END, "")));
    }
    return table;
}

TEST_F(FillTest, DeclaresTheParametersSavedProjectsKnow)
{
    const std::vector<DeclaredParam> table = declaredTable();
    ASSERT_EQ(table.size(), 66u);
    // The extra entry is index 0, the input layer, which the effect does not declare itself; that
    // is why the count reported below is 67.
    ASSERT_EQ(params().size(), table.size() + 1);
    EXPECT_EQ(effect().lastOutData().num_params, 67);
    for (const DeclaredParam &want : table)
        expectDeclared(params().at(want.index), want);
}

TEST_F(FillTest, ParameterSetUpStopsAtAFailedAdd)
{
    // Index 40 lies inside a stop group, well past the fixed controls. Exactly 40 add_param calls
    // show that the failed one was the last, and the second set-up on the same instance must
    // succeed once the injection is cleared.
    effect().injection().failAddParamAt(40, PF_Err_INVALID_INDEX);
    const Host::CommandRecord failed = effect().paramsSetup();
    EXPECT_EQ(failed.returnCode, PF_Err_INVALID_INDEX);
    EXPECT_EQ(failed.countCalls("add_param"), 40u);
    effect().injection().clear();
    EXPECT_COMMAND(effect().paramsSetup(), PF_Err_NONE);
}

// The parameters shown, as a set of indices 1 to 66.
std::set<PF_ParamIndex> shownIn(Host::ParamModel &params)
{
    std::set<PF_ParamIndex> shown;
    for (PF_ParamIndex i = 1; i <= 66; ++i)
        if (!params.at(i).hidden())
            shown.insert(i);
    return shown;
}

// The fixed controls shown plus groups 1 to `groups`.
std::set<PF_ParamIndex> shown(std::initializer_list<PF_ParamIndex> fixed, int groups)
{
    // Each group adds five consecutive indices, its start and end rows included: two groups add 12
    // to 21.
    std::set<PF_ParamIndex> s(fixed);
    for (int k = 0; k < groups; ++k)
        for (PF_ParamIndex i = stopGroup(k); i < stopGroup(k) + 5; ++i)
            s.insert(i);
    return s;
}

// A user session step by step: what each command leaves shown.
TEST_F(FillTest, ShowAndHideFollowTypeAndStopAmount)
{
    // A fresh instance: the type, the solid colour, the radius, the focal
    // distance and the blend mode.
    EXPECT_EQ(shownIn(params()), shown({1, 2, 5, 8, 10}, 0));

    struct Step {
        const char *what;
        std::function<Host::CommandRecord(FillTest &)> command;
        std::set<PF_ParamIndex> want;
    };
    // Returns a command to run later, so index and value are captured by copy. Values are the
    // pop-up's 1-based choices; for the stop amount, choice 4 means 5 stops. An empty record means
    // the host sent no command for the change: that fails the expectation, and the default record
    // keeps the step from reading an empty optional.
    auto userSets = [](PF_ParamIndex index, A_long value) {
        return [index, value](FillTest &t) {
            auto record = t.effect().userChanges(index, [&](Host::ParamModel &p) { p.setPopup(index, value); });
            EXPECT_TRUE(record.has_value()) << "supervised";
            return record.value_or(Host::CommandRecord{});
        };
    };
    auto update = [](FillTest &t) { return t.effect().updateParamsUI(); };
    // The steps build on one another, so their order matters. A change of type alters only the
    // fixed controls, a change of stop amount only the groups, and an update sets both. That is
    // why 11 groups can be showing under Solid Color until an update hides them.
    const Step steps[] = {
        {"update under Solid Color hides radius and distance", update, shown({1, 2, 10}, 0)},
        {"user picks Linear: its controls, no group yet", userSets(1, 2), shown({1, 3, 4, 10, 11}, 0)},
        {"user picks 5 stops", userSets(11, 4), shown({1, 3, 4, 10, 11}, 5)},
        {"user picks Radial: groups stay", userSets(1, 3), shown({1, 5, 6, 7, 8, 10, 11}, 5)},
        {"user picks 3 stops", userSets(11, 2), shown({1, 5, 6, 7, 8, 10, 11}, 3)},
        {"user picks Solid: groups stay", userSets(1, 1), shown({1, 2, 10}, 3)},
        {"update under Solid hides every group", update, shown({1, 2, 10}, 0)},
        {"user picks 11 stops under Solid", userSets(11, 10), shown({1, 2, 10}, 11)},
        {"user picks Sweep", userSets(1, 4), shown({1, 9, 10, 11}, 11)},
        {"update under Sweep with 11", update, shown({1, 9, 10, 11}, 11)},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        const Host::CommandRecord record = step.command(*this);
        EXPECT_COMMAND(record, PF_Err_NONE);
        EXPECT_EQ(shownIn(params()), step.want);
    }
}

// Each stop group is shown or hidden by one call, in group order.
TEST_F(FillTest, UpdateRefreshesTypeControlsThenEachGroup)
{
    UICallLog log(effect());
    params().setPopup(kFillType, 3);
    params().setPopup(kStopAmount, 3);
    log.mark();
    const Host::CommandRecord record = effect().updateParamsUI();
    EXPECT_COMMAND(record, PF_Err_NONE);
    // Indices 1 and 10 are missing because the type and the blend mode are shown under every type.
    // All 55 group rows are expected although choice 3 means 4 stops, so groups that stay hidden
    // are refreshed too.
    std::vector<PF_ParamIndex> want = {2, 3, 4, 5, 6, 7, 8, 9, 11};
    for (PF_ParamIndex i = 12; i <= 66; ++i)
        want.push_back(i);
    EXPECT_EQ(log.refreshed(), want);
    // One handle taken and one disposed of: the pair must balance on every path through the
    // command.
    EXPECT_EQ(record.countCalls("AEGP_GetNewEffectForEffect"), 1u);
    EXPECT_EQ(record.countCalls("AEGP_DisposeEffect"), 1u);

    // Another parameter changes nothing shown but takes and gives back the
    // handle.
    log.mark();
    // Blend Mode is declared without the supervise flag, so the command is sent directly here.
    const Host::CommandRecord other = effect().userChangedParam(kBlendMode);
    EXPECT_COMMAND(other, PF_Err_NONE);
    EXPECT_TRUE(log.refreshed().empty());
    EXPECT_EQ(other.countCalls("AEGP_DisposeEffect"), 1u);
}

// A refused suite fails the command with 516 and gives back everything,
// the effect's handle included; a refused handle disposes of nothing.
TEST_F(FillTest, RefusedSuitesAndHandlesChangeNothing)
{
    // The type is set without an update, so the visible controls are still those of a fresh
    // instance. A command that worked would hide 2, 5 and 8 and show 3, 4 and 11, which makes an
    // unchanged set proof that nothing was done.
    params().setPopup(kFillType, 2);
    const auto before = shownIn(params());
    UICallLog log(effect());
    // Refuses one suite at a time and allows it again at the end of the pass, so each failure
    // comes from the named suite alone.
    for (const char *suite : kShowAndHideSuites) {
        SCOPED_TRACE(suite);
        effect().injection().refuseSuite(suite);
        log.mark();
        EXPECT_COMMAND(effect().updateParamsUI(), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_COMMAND(effect().userChangedParam(kFillType), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_COMMAND(effect().userChangedParam(kStopAmount), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_TRUE(log.flagCalls().empty());
        EXPECT_EQ(shownIn(params()), before);
        effect().injection().allowSuite(suite);
    }
    // The injected error is not passed on: the command reports PF_Err_BAD_CALLBACK_PARAM, as it
    // does for a refused suite.
    effect().injection().failEffectHandle(PF_Err_OUT_OF_MEMORY);
    const Host::CommandRecord noHandle = effect().updateParamsUI();
    EXPECT_COMMAND(noHandle, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(noHandle.countCalls("AEGP_DisposeEffect"), 0u);
}

// A context that cannot be made fails that render with 516 and restores
// the host's; the next render succeeds.
TEST_F(FillTest, AContextThatCannotBeMadeFailsTheRender)
{
    effect().setHostContextMode(Host::HostContextMode::Own);
    Host::World input(8, 8, PF_PixelFormat_ARGB32);
    Host::World output(8, 8, PF_PixelFormat_ARGB32);
    // The failure applies to one context only, so the second render needs no reset before it.
    qxglTestingFailNextAttribsContext();
    const Host::CommandRecord failed = session_.render(input, output);
    EXPECT_COMMAND(failed, PF_Err_BAD_CALLBACK_PARAM);
    // Must be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(failed.hostContext.has_value());
    EXPECT_TRUE(failed.hostContext->restored());
    // Uses the same session and worlds, so a failed attempt must leave nothing behind that blocks
    // a new one.
    const Host::CommandRecord ok = session_.render(input, output);
    EXPECT_COMMAND(ok, PF_Err_NONE);
}

} // namespace
} // namespace Orvyn::Testing
