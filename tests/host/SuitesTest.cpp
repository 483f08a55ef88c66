// The suites and utility callbacks the host serves, each through the probe.
#include "ProbeSupport.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvyn::Host {
namespace {

using Testing::Op;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::runScript;
using Testing::setUpProbe;

struct Served {
    const char *name;
    A_long version;
};

TEST(Suites, EverySuiteIsServedByNameAndVersionOnly)
{
    auto probe = setUpProbe();
    const Served served[] = {
        {"PF ANSI Suite", 1},        {"PF Handle Suite", 2},         {"PF iterateFloat Suite", 1},
        {"PF World Suite", 2},       {"PF Param Utils Suite", 3},    {"AEGP PF Interface Suite", 1},
        {"AEGP Effect Suite", 2},    {"AEGP Stream Suite", 7},       {"AEGP Dynamic Stream Suite", 2},
        {"AEGP Utility Suite", 13},
    };
    std::vector<ProbeOp> ops;
    // Three ops per suite, so suite i owns ops 3i to 3i + 2. For "PF Handle Suite", i is 1: op 3
    // acquires version 2, op 4 releases it and op 5 asks for version 3. The failed request
    // acquires nothing and so has no release.
    for (const Served &s : served) {
        ops.push_back(Op(PROBE_ACQUIRE_SUITE).name(s.name).version(s.version));
        ops.push_back(Op(PROBE_RELEASE_SUITE).name(s.name).version(s.version));
        ops.push_back(Op(PROBE_ACQUIRE_SUITE).name(s.name).version(s.version + 1));
    }
    // Must stay the last op, as its result is read through back().
    ops.push_back(Op(PROBE_ACQUIRE_SUITE).name("pf ansi suite").version(1));
    const CommandRecord record = runScript(*probe, ops);
    // A suite that is not served is an ordinary answer, not a violation, so the record stays clean
    // despite the refusals.
    EXPECT_TRUE(record.clean()) << describe(record);
    for (std::size_t i = 0; i < std::size(served); ++i) {
        EXPECT_EQ(ops[3 * i].result, PF_Err_NONE) << served[i].name;
        EXPECT_EQ(ops[3 * i].value, 1) << served[i].name;
        EXPECT_EQ(ops[3 * i + 2].result, A_Err_MISSING_SUITE) << served[i].name << " at another version";
    }
    EXPECT_EQ(ops.back().result, A_Err_MISSING_SUITE); // names are exact
}

// The result expected from the 8-bit and the 16-bit pixel request on a world of this format.
struct PixelAccess {
    PF_PixelFormat format;
    PF_Err err8;
    PF_Err err16;
};

TEST(Suites, PixelDataIsHandedOutOnlyForTheWorldsOwnDepth)
{
    auto probe = setUpProbe();
    // A float world refuses both requests, as neither matches its depth.
    const PixelAccess cases[] = {
        {PF_PixelFormat_ARGB32, PF_Err_NONE, PF_Err_WRONG_PIXEL_DEPTH},
        {PF_PixelFormat_ARGB64, PF_Err_WRONG_PIXEL_DEPTH, PF_Err_NONE},
        {PF_PixelFormat_ARGB128, PF_Err_WRONG_PIXEL_DEPTH, PF_Err_WRONG_PIXEL_DEPTH},
    };
    for (const PixelAccess &c : cases) {
        World world(3, 2, c.format);
        std::vector<ProbeOp> ops = {Op(PROBE_GET_PIXEL8), Op(PROBE_GET_PIXEL16),
                                    Op(PROBE_GET_PIXEL_FORMAT)};
        const CommandRecord record = runScript(*probe, ops, world.def());
        EXPECT_EQ(ops[0].result, c.err8) << formatName(c.format);
        EXPECT_EQ(ops[0].value, c.err8 == PF_Err_NONE) << "a refused depth hands out null";
        EXPECT_EQ(ops[1].result, c.err16) << formatName(c.format);
        EXPECT_EQ(ops[1].value, c.err16 == PF_Err_NONE);
        EXPECT_EQ(ops[2].result, PF_Err_NONE);
        EXPECT_EQ(ops[2].value, c.format);
        // Asking for the wrong depth is a plug-in fault worth seeing.
        const std::size_t refused = (c.err8 != PF_Err_NONE) + (c.err16 != PF_Err_NONE);
        // One violation for each refusal: 1 for the 8-bit world, 1 for the 16-bit world and 2 for
        // the float world.
        EXPECT_EQ(record.violations.size(), refused) << describe(record);
    }
}

TEST(Suites, AWorldTheHostDidNotMakeHasNoFormat)
{
    auto probe = setUpProbe();
    // The fields describe a plausible 1 x 1 world with room for one float pixel, so the refusal
    // comes from the host not knowing the world and not from missing data.
    PF_EffectWorld foreign{};
    unsigned char pixels[16] = {};
    foreign.data = pixels;
    foreign.width = 1;
    foreign.height = 1;
    foreign.rowbytes = 16;
    std::vector<ProbeOp> ops = {Op(PROBE_GET_PIXEL_FORMAT), Op(PROBE_GET_PIXEL8)};
    runScript(*probe, ops, &foreign);
    EXPECT_EQ(ops[0].result, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(ops[0].value, PF_PixelFormat_INVALID);
    // Which error comes back is left open here; what matters is that no pointer is handed out.
    EXPECT_NE(ops[1].result, PF_Err_NONE);
    EXPECT_EQ(ops[1].value, 0);
}

TEST(Suites, IterateFloatVisitsEveryPixelAndWritesThrough)
{
    auto probe = setUpProbe();
    World world(5, 3, PF_PixelFormat_ARGB128, WorldOptions{2, 64});
    std::vector<ProbeOp> ops = {Op(PROBE_ITERATE_FLOAT)};
    const CommandRecord record = runScript(*probe, ops, world.def());
    EXPECT_EQ(ops[0].result, PF_Err_NONE);
    // 5 x 3 pixels; the padding at the end of the rows is not visited.
    EXPECT_EQ(ops[0].value, 15);
    // The last pixel of the last row, which goes wrong first if the row length is miscounted. The
    // integrity check then shows that nothing outside the pixels was touched.
    EXPECT_EQ(world.pixel(4, 2).alpha, 1.0f);
    EXPECT_TRUE(world.integrityProblems().empty());
    EXPECT_TRUE(record.clean()) << describe(record);

    World narrow(5, 3, PF_PixelFormat_ARGB32);
    // The same op is run again and its earlier results are overwritten.
    runScript(*probe, ops, narrow.def());
    EXPECT_EQ(ops[0].result, PF_Err_WRONG_PIXEL_DEPTH);
}

TEST(Suites, AnInjectedIterateErrorStopsTheIteration)
{
    auto probe = setUpProbe();
    World world(4, 4, PF_PixelFormat_ARGB128);
    probe->injection().failIterate(PF_Err_OUT_OF_MEMORY, 5);
    std::vector<ProbeOp> ops = {Op(PROBE_ITERATE_FLOAT)};
    runScript(*probe, ops, world.def());
    EXPECT_EQ(ops[0].result, PF_Err_OUT_OF_MEMORY);
    // The iteration ends after 5 of the 16 pixels, and the injected error is what the plug-in gets
    // back.
    EXPECT_EQ(ops[0].value, 5);
}

TEST(Suites, StreamsReadAndSetTheHiddenFlagOfAParameter)
{
    auto probe = setUpProbe();
    // Order matters: the effect must exist before its streams, and other(0) names the slot that
    // holds it. Effects and streams have separate slots, so both can use 0. The stream for slot 2
    // is refused, so there is nothing to dispose of there.
    std::vector<ProbeOp> ops = {
        Op(PROBE_NEW_EFFECT).slot(0),
        Op(PROBE_NEW_STREAM).index(PROBE_P_SECRET).slot(0).other(0),
        Op(PROBE_NEW_STREAM).index(PROBE_P_AMOUNT).slot(1).other(0),
        Op(PROBE_GET_STREAM_FLAGS).slot(0),
        Op(PROBE_GET_STREAM_FLAGS).slot(1),
        Op(PROBE_SET_STREAM_HIDDEN).slot(0).set(false),
        Op(PROBE_SET_STREAM_HIDDEN).slot(1).set(true),
        Op(PROBE_GET_STREAM_FLAGS).slot(1),
        Op(PROBE_NEW_STREAM).index(PROBE_PARAM_COUNT).slot(2).other(0),
        Op(PROBE_DISPOSE_STREAM).slot(0),
        Op(PROBE_DISPOSE_STREAM).slot(1),
        Op(PROBE_DISPOSE_EFFECT).slot(0),
    };
    const CommandRecord record = runScript(*probe, ops);
    EXPECT_TRUE(record.clean()) << describe(record);
    // The secret parameter starts hidden and the amount does not; the two set ops then swap them.
    EXPECT_EQ(ops[3].value, AEGP_DynStreamFlag_HIDDEN);
    EXPECT_EQ(ops[4].value, 0);
    EXPECT_EQ(ops[7].value, AEGP_DynStreamFlag_HIDDEN);
    EXPECT_EQ(ops[8].result, PF_Err_INVALID_INDEX); // no such parameter: no stream
    EXPECT_FALSE(probe->params().at(PROBE_P_SECRET).hidden());
    EXPECT_TRUE(probe->params().at(PROBE_P_AMOUNT).hidden());
    // Only the two set ops are logged, not the reads, so entry 1 is the hiding of the amount.
    ASSERT_EQ(probe->streamFlagCalls().size(), 2u);
    EXPECT_EQ(probe->streamFlagCalls()[1].index, PROBE_P_AMOUNT);
    EXPECT_TRUE(probe->streamFlagCalls()[1].set);
    EXPECT_FALSE(probe->streamFlagCalls()[1].undoable);
}

TEST(Suites, UpdateParamUIIsRecorded)
{
    auto probe = setUpProbe();
    std::vector<ProbeOp> ops = {Op(PROBE_UPDATE_PARAM_UI).index(PROBE_P_MODE),
                                Op(PROBE_UPDATE_PARAM_UI).index(99)};
    runScript(*probe, ops);
    EXPECT_EQ(ops[0].result, PF_Err_NONE);
    EXPECT_EQ(ops[1].result, PF_Err_INVALID_INDEX);
    // The refused index 99 leaves no entry.
    ASSERT_EQ(probe->updateParamUICalls().size(), 1u);
    EXPECT_EQ(probe->updateParamUICalls()[0].index, PROBE_P_MODE);
    EXPECT_EQ(probe->updateParamUICalls()[0].uiFlags, PF_PUI_INVISIBLE);
}

TEST(Suites, RegistrationWithTheHostRecordsTheName)
{
    ProbeConfig config{};
    config.registerName = "Probe Registration";
    auto probe = setUpProbe(config);
    EXPECT_THAT(probe->registeredNames(), ElementsAre("Probe Registration"));
    // Record 0 is the configure command sent before set-up, so record 1 is global set-up.
    EXPECT_EQ(probe->history()[1].countCalls("AEGP_RegisterWithAEGP(\"Probe Registration\")"), 1u);
    const auto names = Application::instance().registeredNames();
    // The application is shared by the tests in this process, so its list may hold earlier names
    // and just the last one is checked.
    EXPECT_EQ(names.back(), "Probe Registration");
}

TEST(Suites, TheCameraIsTheDefaultForTheLayerOrTheOneATestSet)
{
    auto probe = setUpProbe();
    // This test calls the suite directly instead of through a script, so it has to balance the
    // acquire with the release at the end itself.
    const AEGP_PFInterfaceSuite1 *suite = nullptr;
    const PF_PicaBasicSuite *pica = Application::instance().picaBasic();
    ASSERT_EQ(pica->AcquireSuite("AEGP PF Interface Suite", 1, reinterpret_cast<const void **>(&suite)),
              PF_Err_NONE);
    A_Matrix4 matrix{};
    A_FpLong distance = 0;
    A_short width = 0;
    A_short height = 0;
    A_Time time{0, 24};
    // Without one set, the default camera for the layer's size.
    probe->setLayerSize(720, 400);
    EXPECT_EQ(suite->AEGP_GetEffectCameraMatrix(probe->effectRef(), &time, &matrix, &distance, &width, &height),
              PF_Err_NONE);
    // The default camera is unrotated and centred on the layer: 720 / 2 = 360 and 400 / 2 = 200.
    // The translation sits in row 3, and the camera stands back from the layer by its distance to
    // the image plane.
    EXPECT_EQ(matrix.mat[0][0], 1.0);
    EXPECT_EQ(matrix.mat[1][1], 1.0);
    EXPECT_EQ(matrix.mat[2][2], 1.0);
    EXPECT_EQ(matrix.mat[3][0], 360.0);
    EXPECT_EQ(matrix.mat[3][1], 200.0);
    EXPECT_EQ(matrix.mat[3][2], -distance);
    EXPECT_DOUBLE_EQ(distance, 1000.0);
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 400);
    HostCamera camera;
    camera.matrix.mat[3][2] = -1000.0;
    camera.distanceToImagePlane = 1000.0;
    // A plane unlike the 720 x 400 layer, so the results show which camera was used.
    camera.planeWidth = 640;
    camera.planeHeight = 480;
    probe->setCamera(camera);
    EXPECT_EQ(suite->AEGP_GetEffectCameraMatrix(probe->effectRef(), &time, &matrix, &distance, &width, &height),
              PF_Err_NONE);
    EXPECT_EQ(matrix.mat[3][2], -1000.0);
    EXPECT_EQ(distance, 1000.0);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    A_Time compTime{};
    EXPECT_EQ(suite->AEGP_ConvertEffectToCompTime(probe->effectRef(), 30, 24, &compTime), PF_Err_NONE);
    // Without a layer start the time passes through unchanged: 30 / 24 is 1.25 s in both.
    EXPECT_EQ(compTime.value, 30);
    EXPECT_EQ(compTime.scale, 24u);
    // A layer starting 2 s into its composition.
    probe->setLayerStart(2.0);
    EXPECT_EQ(suite->AEGP_ConvertEffectToCompTime(probe->effectRef(), 30, 24, &compTime), PF_Err_NONE);
    // The start of 2 s is 48 units at 24 per second, and 30 + 48 = 78.
    EXPECT_EQ(compTime.value, 78);
    // The injected error wins even though a camera has been set.
    probe->injection().failCameraQuery(PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(suite->AEGP_GetEffectCameraMatrix(probe->effectRef(), &time, &matrix, &distance, &width, &height),
              PF_Err_OUT_OF_MEMORY);
    pica->ReleaseSuite("AEGP PF Interface Suite", 1);
}

TEST(Suites, AnUnknownEffectRefIsRefused)
{
    const PF_InteractCallbacks &inter = Application::instance().interact();
    PF_ParamDef def{};
    // A valid, non-null address that is no effect, so the host has to recognise its own references
    // rather than just test for null.
    auto *bogus = reinterpret_cast<PF_ProgPtr>(&def);
    EXPECT_EQ(inter.checkout_param(bogus, 0, 0, 1, 24, &def), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(inter.add_param(bogus, -1, &def), PF_Err_BAD_CALLBACK_PARAM);
    // With no effect to charge them to, such calls are noted by the application.
    EXPECT_THAT(Application::instance().unattributedCalls().back(), HasSubstr("unknown effect_ref"));
}

} // namespace
} // namespace Orvyn::Host
