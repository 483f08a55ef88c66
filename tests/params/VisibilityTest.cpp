// Showing and hiding parameters through the reference host's stream flags,
// and the effect handle the callers hold for it.
#include "ReaderPlugin.hpp"
#include "framework/params/AegpEffectHandle.hpp"
#include "framework/params/ParamVisibility.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Orvyn::ParamsTesting {
namespace {

using ::testing::ElementsAreArray;

// Expected log entries. They are compared as whole strings with record.calls, so the suite name,
// the version number and the punctuation all take part in the match.
const std::string kEffectSuite = R"(AcquireSuite("AEGP Effect Suite", 2))";
const std::string kInterface = R"(AcquireSuite("AEGP PF Interface Suite", 1))";
const std::string kParamUtils = R"(AcquireSuite("PF Param Utils Suite", 3))";
const std::string kDynamic = R"(AcquireSuite("AEGP Dynamic Stream Suite", 2))";
const std::string kStreams = R"(AcquireSuite("AEGP Stream Suite", 7))";

// Swaps the leading "Acquire" for "Release" and keeps the rest, so AcquireSuite("X", 2) becomes
// ReleaseSuite("X", 2). The argument has to start with "Acquire"; its first seven characters are
// dropped unchecked.
std::string released(const std::string &acquired)
{
    return "Release" + acquired.substr(std::string("Acquire").size());
}

// The index is part of the log entry, so a test can tell which parameter's stream was asked for: 4
// gives AEGP_GetNewEffectStreamByIndex(4).
std::string streamOf(PF_ParamIndex index)
{
    return "AEGP_GetNewEffectStreamByIndex(" + std::to_string(index) + ")";
}

std::string refreshOf(PF_ParamIndex index)
{
    return "PF_UpdateParamUI(" + std::to_string(index) + ")";
}

// What a UI command of an effect does: hold the effect handle, then show
// and hide.
Body showAndHide(std::vector<PF_ParamIndex> indices, std::vector<bool> visible)
{
    // Both lists are captured by copy because the body runs after this function has returned. The
    // handle is a local of the body, so it outlives setParamsVisible and its disposal comes after
    // that call's own releases.
    return [indices, visible](const CommandContext &ctx) {
        AegpEffectHandle effect(*ctx.in_data);
        setParamsVisible(*ctx.in_data, effect.get(), ctx.params, indices, visible);
    };
}

// The calls made since `from` entries of a growing list.
template <class T>
std::vector<T> since(const std::vector<T> &all, std::size_t from)
{
    // `from` must not exceed all.size(); when they are equal the result is empty. The result is a
    // copy, so it stays valid while the host's list goes on growing.
    return std::vector<T>(all.begin() + std::ptrdiff_t(from), all.end());
}

// Keeps order and repeats, so a parameter refreshed twice appears twice.
std::vector<PF_ParamIndex> indicesOf(const std::vector<Host::UpdateParamUICall> &calls)
{
    std::vector<PF_ParamIndex> indices;
    for (const auto &call : calls)
        indices.push_back(call.index);
    return indices;
}

// The host's call lists only grow, so the fixture notes their lengths in SetUp and its accessors
// return what came later. A test that runs several rounds calls SetUp again to move the starting
// point.
class Visibility : public ReaderPluginTest {
protected:
    void SetUp() override
    {
        // The base goes first, so that calls made during its setup fall before the noted lengths
        // and are not counted as the test's own.
        ReaderPluginTest::SetUp();
        refreshesBefore_ = effect().updateParamUICalls().size();
        flagsBefore_ = effect().streamFlagCalls().size();
    }
    std::vector<Host::UpdateParamUICall> refreshes() const
    {
        return since(readerEffect().updateParamUICalls(), refreshesBefore_);
    }
    std::vector<Host::StreamFlagCall> flagChanges() const
    {
        return since(readerEffect().streamFlagCalls(), flagsBefore_);
    }

private:
    std::size_t refreshesBefore_ = 0;
    std::size_t flagsBefore_ = 0;
};

// The five parameters cover shown to hidden, shown to shown, hidden to shown and hidden to hidden.
// Only kSlider and kHiddenSlider differ from what is asked, which gives two flag writes against
// five refreshes.
TEST_F(Visibility, FlagsChangeOnlyWhereTheyDifferAndEveryParameterIsRefreshed)
{
    // Hidden beforehand, so that asking to hide it again is a request without a change.
    params().setHidden(kAngle, true);
    ASSERT_TRUE(params().at(kHiddenSlider).hidden()); // declared invisible

    const Host::CommandRecord record = userChanged(showAndHide(
        {kSlider, kFixedSlider, kHiddenSlider, kAngle, kColor}, {false, true, true, false, true}));
    EXPECT_COMMAND(record, PF_Err_NONE);

    EXPECT_TRUE(params().at(kSlider).hidden());
    EXPECT_FALSE(params().at(kFixedSlider).hidden());
    EXPECT_FALSE(params().at(kHiddenSlider).hidden());
    EXPECT_TRUE(params().at(kAngle).hidden());
    EXPECT_FALSE(params().at(kColor).hidden());

    const std::vector<Host::StreamFlagCall> changes = flagChanges();
    // Stops the test here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].index, kSlider);
    EXPECT_EQ(changes[0].flag, AEGP_DynStreamFlag_HIDDEN);
    // The flag is written with undo switched off, so showing or hiding is not an undo step for the
    // user.
    EXPECT_FALSE(changes[0].undoable);
    // The flag means hidden, so its sense is the reverse of the request: visible false sets it,
    // visible true clears it.
    EXPECT_TRUE(changes[0].set);
    EXPECT_EQ(changes[1].index, kHiddenSlider);
    EXPECT_FALSE(changes[1].undoable);
    EXPECT_FALSE(changes[1].set);

    // Every index is refreshed, with the command's own definition (its UI
    // flags show which one went).
    const std::vector<Host::UpdateParamUICall> ui = refreshes();
    // Refreshes follow the order of the index list given to setParamsVisible, including the
    // parameters whose flag was left alone.
    EXPECT_THAT(indicesOf(ui), ElementsAreArray({kSlider, kFixedSlider, kHiddenSlider, kAngle, kColor}));
    for (const auto &call : ui)
        EXPECT_EQ(call.uiFlags, params().at(call.index).declared().ui_flags) << call.index;
}

// Pins the whole call sequence. The interface suite appears twice because the effect handle and
// setParamsVisible each acquire it, and each releases its own. kSlider is visible already, so its
// flags are only read; kColor is hidden, so they are read and then written. Each stream is
// disposed before its parameter is refreshed, and suites are released in reverse order of
// acquisition.
TEST_F(Visibility, TheHostSeesSuitesStreamsAndRefreshesInOrder)
{
    params().setHidden(kColor, true);
    const Host::CommandRecord record = userChanged(showAndHide({kSlider, kColor}, {true, true}));
    EXPECT_COMMAND(record, PF_Err_NONE);
    const std::vector<std::string> expected = {
        kEffectSuite,
        kInterface,
        "AEGP_GetNewEffectForEffect",
        kParamUtils,
        kInterface,
        kDynamic,
        kStreams,
        streamOf(kSlider),
        "AEGP_GetDynamicStreamFlags",
        "AEGP_DisposeStream",
        refreshOf(kSlider),
        streamOf(kColor),
        "AEGP_GetDynamicStreamFlags",
        "AEGP_SetDynamicStreamFlag",
        "AEGP_DisposeStream",
        refreshOf(kColor),
        released(kStreams),
        released(kDynamic),
        released(kInterface),
        released(kParamUtils),
        "AEGP_DisposeEffect",
        released(kInterface),
        released(kEffectSuite),
    };
    // Length and order both have to match, so one extra or missing host call fails the test.
    EXPECT_THAT(record.calls, ElementsAreArray(expected));
}

TEST_F(Visibility, AStreamTheHostDoesNotHandOutIsSkippedButStillRefreshed)
{
    // Only this index fails. It sits between two good ones, so the test also shows that the loop
    // carries on after a failure.
    effect().injection().failStreamLookup(kFixedSlider);
    const Host::CommandRecord record =
        userChanged(showAndHide({kSlider, kFixedSlider, kColor}, {false, false, false}));
    EXPECT_COMMAND(record, PF_Err_NONE); // nothing disposed twice or left over
    EXPECT_TRUE(params().at(kSlider).hidden());
    EXPECT_FALSE(params().at(kFixedSlider).hidden());
    EXPECT_TRUE(params().at(kColor).hidden());
    EXPECT_EQ(record.countCalls("AEGP_GetNewEffectStreamByIndex"), 3u);
    EXPECT_EQ(record.countCalls("AEGP_GetDynamicStreamFlags"), 2u);
    EXPECT_EQ(record.countCalls("AEGP_SetDynamicStreamFlag"), 2u);
    // Two and not three: the failed lookup gave no stream, so there is nothing to dispose for
    // kFixedSlider.
    EXPECT_EQ(record.countCalls("AEGP_DisposeStream"), 2u);
    EXPECT_THAT(indicesOf(refreshes()), ElementsAreArray({kSlider, kFixedSlider, kColor}));

    // The failed lookup is followed directly by its refresh.
    const auto failed = std::find(record.calls.begin(), record.calls.end(), streamOf(kFixedSlider));
    // These two checks guard the dereference below, which would be invalid at the end of the list.
    ASSERT_NE(failed, record.calls.end());
    ASSERT_NE(std::next(failed), record.calls.end());
    EXPECT_EQ(*std::next(failed), refreshOf(kFixedSlider));
}

// Refuses each suite in turn. With the third one missing, the log is three acquires, the last of
// them refused, then the releases of the second and the first. The refused suite is never
// released, and no stream is touched.
TEST_F(Visibility, AMissingSuiteRaises13WithTheOthersReleased)
{
    // In the order they are acquired.
    const std::string suites[] = {"PF Param Utils Suite", "AEGP PF Interface Suite", "AEGP Dynamic Stream Suite",
                                  "AEGP Stream Suite"};
    const std::string acquires[] = {kParamUtils, kInterface, kDynamic, kStreams};
    for (std::size_t missing = 0; missing < std::size(suites); ++missing) {
        SCOPED_TRACE(suites[missing]);
        // Starts each round afresh. Round 1 expects the first suite to be granted again, so the
        // refusal from round 0 must not carry over.
        SetUp();
        effect().injection().refuseSuite(suites[missing]);
        // Empty means nothing was raised, which stays distinct from a raised 0.
        std::optional<int> raised;
        const Host::CommandRecord record = userChanged([&](const CommandContext &ctx) {
            // The code is caught inside the body, so the command itself still ends with
            // PF_Err_NONE.
            try {
                // No effect handle: nothing may get as far as using one.
                setParamsVisible(*ctx.in_data, nullptr, ctx.params, {kSlider}, {false});
            } catch (int code) {
                raised = code;
            }
        });
        EXPECT_COMMAND(record, PF_Err_NONE);
        EXPECT_EQ(raised, A_Err_MISSING_SUITE);
        // The refused acquire is logged too, hence missing + 1 entries.
        std::vector<std::string> expected(acquires, acquires + missing + 1);
        // Counts down from missing - 1 to 0 without the unsigned index wrapping; for missing = 0
        // the loop does not run.
        for (std::size_t k = missing; k-- > 0;)
            expected.push_back(released(acquires[k]));
        EXPECT_THAT(record.calls, ElementsAreArray(expected));
        EXPECT_FALSE(params().at(kSlider).hidden());
        EXPECT_TRUE(refreshes().empty());
    }
}

// Two indices against one visibility value must raise before any suite is acquired or any
// parameter refreshed.
TEST_F(Visibility, ListsOfDifferentLengthsAreRefusedBeforeAnythingIsAcquired)
{
    std::optional<int> raised;
    const Host::CommandRecord record = userChanged([&](const CommandContext &ctx) {
        AegpEffectHandle effect(*ctx.in_data);
        try {
            setParamsVisible(*ctx.in_data, effect.get(), ctx.params, {kSlider, kColor}, {false});
        } catch (int code) {
            raised = code;
        }
    });
    EXPECT_COMMAND(record, PF_Err_NONE);
    EXPECT_EQ(raised, PF_Err_BAD_CALLBACK_PARAM);
    // kParamUtils is the suite to count, because the effect handle does not acquire it. The
    // interface suite would show up here through the handle alone.
    EXPECT_EQ(record.countCalls(kParamUtils), 0u);
    EXPECT_EQ(record.countCalls("AEGP_GetNewEffectStreamByIndex"), 0u);
    EXPECT_TRUE(refreshes().empty());
}

// kControl is hidden and then shown again, so its final state equals its first one. Only the
// recorded flag changes prove that both writes took place.
TEST_F(Visibility, OneParameterAtATime)
{
    const Host::CommandRecord record = userChanged([](const CommandContext &ctx) {
        AegpEffectHandle effect(*ctx.in_data);
        setParamVisible(*ctx.in_data, effect.get(), ctx.params, kHiddenSlider, false); // hidden already
        setParamVisible(*ctx.in_data, effect.get(), ctx.params, kControl, false);
        setParamVisible(*ctx.in_data, effect.get(), ctx.params, kControl, true);
    });
    EXPECT_COMMAND(record, PF_Err_NONE);
    EXPECT_TRUE(params().at(kHiddenSlider).hidden());
    EXPECT_FALSE(params().at(kControl).hidden());
    const std::vector<Host::StreamFlagCall> changes = flagChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].index, kControl);
    EXPECT_TRUE(changes[0].set);
    EXPECT_EQ(changes[1].index, kControl);
    EXPECT_FALSE(changes[1].set);
    EXPECT_THAT(indicesOf(refreshes()), ElementsAreArray({kHiddenSlider, kControl, kControl}));
    EXPECT_EQ(record.countCalls(kParamUtils), 3u); // each call acquires its suites
}

// One row of the table below: what the host refuses, and what must follow. A null suite with an
// empty handleError is the plain successful run.
struct HandleFailure {
    const char *name;
    const char *refusedSuite; // or null
    std::optional<PF_Err> handleError;
    // 0 stands for no exception.
    int expectedRaise;
    std::vector<std::string> expectedCalls;
};

// When the constructor throws, the destructor of AegpEffectHandle does not run, so suites acquired
// up to then must be released some other way. The rows check that: a failed handle gives both
// suites back but is not itself disposed.
TEST_F(Visibility, TheEffectHandleIsDisposedAndItsSuitesReleasedOnEveryPath)
{
    const HandleFailure cases[] = {
        {"held and let go", nullptr, std::nullopt, 0,
         {kEffectSuite, kInterface, "AEGP_GetNewEffectForEffect", "AEGP_DisposeEffect", released(kInterface),
          released(kEffectSuite)}},
        {"no effect suite", "AEGP Effect Suite", std::nullopt, A_Err_MISSING_SUITE, {kEffectSuite}},
        {"no interface suite", "AEGP PF Interface Suite", std::nullopt, A_Err_MISSING_SUITE,
         {kEffectSuite, kInterface, released(kEffectSuite)}},
        {"no handle", nullptr, PF_Err_OUT_OF_MEMORY, PF_Err_OUT_OF_MEMORY,
         {kEffectSuite, kInterface, "AEGP_GetNewEffectForEffect", released(kInterface), released(kEffectSuite)}},
    };
    for (const HandleFailure &c : cases) {
        SCOPED_TRACE(c.name);
        // Begins each row with a new setup, so that a refusal from the row before does not spoil
        // this one.
        SetUp();
        if (c.refusedSuite != nullptr)
            effect().injection().refuseSuite(c.refusedSuite);
        if (c.handleError)
            effect().injection().failEffectHandle(*c.handleError);
        int raised = 0;
        bool held = false;
        const Host::CommandRecord record = userChanged([&](const CommandContext &ctx) {
            try {
                AegpEffectHandle effect(*ctx.in_data);
                // Read while the handle is alive. If the constructor throws, this line is not
                // reached and held stays false.
                held = effect.get() != nullptr;
            } catch (int code) {
                raised = code;
            }
        });
        EXPECT_COMMAND(record, PF_Err_NONE);
        EXPECT_EQ(raised, c.expectedRaise);
        // A handle is held exactly when no error is expected.
        EXPECT_EQ(held, c.expectedRaise == 0);
        EXPECT_THAT(record.calls, ElementsAreArray(c.expectedCalls));
    }
}

} // namespace
} // namespace Orvyn::ParamsTesting
