// "QX Chroma Key" through the host's commands: what it declares, about, and
// parameters the host will not hand out.
#include "ChromaKeyModel.hpp"
#include "EffectSession.hpp"
#include "ImageSampling.hpp"
#include "ReadBackWithoutHostMemory.hpp"
#include "TestImages.hpp"

#include <set>
#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using Host::CommandRecord;
using Host::World;

TEST(ChromaKeyProtocol, AboutNamesTheEffect)
{
    EffectSession session("QX Chroma Key");
    const CommandRecord about = session.effect().about();
    EXPECT_COMMAND(about, PF_Err_NONE);
    EXPECT_EQ(about.returnMessage, "QX Chroma Key v1.0\rQX Chroma Key");
    EXPECT_EQ(session.effect().pipl().matchName, "QX_Chroma_Key");
    EXPECT_EQ(session.effect().pipl().version, 0x80001u);
}

TEST(ChromaKeyProtocol, DeclaresTheParametersSavedProjectsKnow)
{
    EffectSession session("QX Chroma Key");
    const Host::ParamModel &params = session.params();
    ASSERT_EQ(params.size(), 5u);
    EXPECT_EQ(session.effect().lastOutData().num_params, 5);

    const Host::ParamEntry &key = params.at(1);
    EXPECT_EQ(key.name(), "Key Color");
    ASSERT_EQ(key.type(), PF_Param_COLOR);
    EXPECT_EQ(key.id(), 1);
    const PF_Pixel green{255, 0, 255, 0};
    for (const PF_Pixel &p : {key.declared().u.cd.value, key.declared().u.cd.default_value}) {
        EXPECT_EQ(p.alpha, green.alpha);
        EXPECT_EQ(p.red, green.red);
        EXPECT_EQ(p.green, green.green);
        EXPECT_EQ(p.blue, green.blue);
    }

    const struct {
        const char *name;
        double defaultValue;
    } sliders[] = {{"Similarity", 80}, {"Smoothness", 70}, {"Spill", 100}};
    for (PF_ParamIndex i = 2; i <= 4; ++i) {
        const Host::ParamEntry &entry = params.at(i);
        SCOPED_TRACE(entry.name());
        EXPECT_EQ(entry.name(), sliders[i - 2].name);
        ASSERT_EQ(entry.type(), PF_Param_FLOAT_SLIDER);
        EXPECT_EQ(entry.id(), i);
        EXPECT_EQ(entry.declared().flags, PF_ParamFlag_NONE);
        EXPECT_EQ(entry.declared().ui_flags, PF_PUI_NONE);
        const PF_FloatSliderDef &s = entry.declared().u.fs_d;
        EXPECT_EQ(s.valid_min, 0);
        EXPECT_EQ(s.valid_max, 1000);
        EXPECT_EQ(s.slider_min, 0);
        EXPECT_EQ(s.slider_max, 1000);
        EXPECT_EQ(s.default_value, sliders[i - 2].defaultValue);
        EXPECT_EQ(s.value, sliders[i - 2].defaultValue);
        EXPECT_EQ(s.precision, 0);
        EXPECT_EQ(s.display_flags, PF_ValueDisplayFlag_NONE);
        EXPECT_FLOAT_EQ(s.curve_tolerance, 0.05f);
    }
}

// A host with no memory to give for the read-back still gets the whole
// frame: 8-bit pixels go straight into the output world.
TEST(ChromaKeyProtocol, TheReadBackNeedsNoHostMemory)
{
    EffectSession session("QX Chroma Key");
    World input(16, 17, PF_PixelFormat_ARGB32);
    fillColourRamp(input);
    const RgbaImage expected = keyImage(input, KeySettings{});
    expectReadBackWithoutHostMemory(session, input, pixelsOf(expected), 2.0);
}

// Parameters the host will not hand out on the first render do not stop
// it: the frame is written with what the renderer starts with for them (the
// sliders' defaults; a white key) and the command returns 0, with nothing
// checked in that was not checked out. Each case is its own test, so that
// its plug-in has never read a parameter.
struct NeverReadCase {
    std::string name;
    std::set<PF_ParamIndex> refused;
    KeySettings held;     // what the host holds
    KeySettings rendered; // what the render should use
};

void PrintTo(const NeverReadCase &c, std::ostream *out)
{
    *out << c.name;
}

class ChromaKeyNeverRead : public ::testing::TestWithParam<NeverReadCase> {};

TEST_P(ChromaKeyNeverRead, StartsAtTheDefaults)
{
    const NeverReadCase &c = GetParam();
    EffectSession session("QX Chroma Key");
    session.params().setColor(1, c.held.key);
    session.params().setFloatSlider(2, c.held.similarity);
    session.params().setFloatSlider(3, c.held.smoothness);
    session.params().setFloatSlider(4, c.held.spill);
    for (PF_ParamIndex index : c.refused)
        session.effect().injection().failCheckout(index, PF_Err_OUT_OF_MEMORY);

    World input(16, 17, PF_PixelFormat_ARGB32);
    fillColourRamp(input);
    World output(16, 17, PF_PixelFormat_ARGB32);
    const CommandRecord record = session.render(input, output);
    EXPECT_COMMAND(record, PF_Err_NONE);
    EXPECT_EQ(record.countCalls("checkout_param"), 4u) << Host::describe(record);
    EXPECT_EQ(record.countCalls("checkin_param"), 4u - c.refused.size()) << Host::describe(record);
    const RgbaImage expected = keyImage(input, c.rendered);
    EXPECT_TRUE(matchesModel(input, output, pixelsOf(expected), 2.0));
}

INSTANTIATE_TEST_SUITE_P(
    Refused, ChromaKeyNeverRead,
    ::testing::Values(NeverReadCase{"EverySlider", {2, 3, 4}, {PF_Pixel{255, 0, 255, 0}, 400, 10, 5}, {}},
                      NeverReadCase{"SmoothnessAndSpill",
                                    {3, 4},
                                    {PF_Pixel{255, 0, 0, 255}, 150, 10, 5},
                                    {PF_Pixel{255, 0, 0, 255}, 150, 70, 100}},
                      NeverReadCase{"TheKey",
                                    {1},
                                    {PF_Pixel{255, 0, 0, 255}, 100, 150, 200},
                                    {PF_Pixel{255, 255, 255, 255}, 100, 150, 200}}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace Orvyn::Testing
