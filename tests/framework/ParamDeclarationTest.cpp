// Parameter declarations turned into host records: the conversions each type
// needs, and the set-up loop's handling of the host's answers.
#include "framework/plugin/ParamDeclaration.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvyn {
namespace {

struct FakeHost {
    std::vector<PF_ParamDef> added;
    int failAtCall = 0; // 1-based; 0: never
    PF_Err failure = PF_Err_OUT_OF_MEMORY;
};

// addParam ignores its first argument and finds the current test's host here. The fixture sets the
// pointer before each test and clears it after.
FakeHost *g_host = nullptr;

PF_Err addParam(PF_ProgPtr, PF_ParamIndex index, PF_ParamDefPtr def)
{
    EXPECT_EQ(index, -1);
    // The records stored so far plus one give the 1-based number of this call, so a failAtCall of
    // 0 never matches. A refused call stores nothing.
    if (static_cast<int>(g_host->added.size()) + 1 == g_host->failAtCall)
        return g_host->failure;
    // The record is copied, so a test can look at it after the set-up loop has gone on to the next
    // one.
    g_host->added.push_back(*def);
    return PF_Err_NONE;
}

A_char *hostStrcpy(A_char *dest, const A_char *src)
{
    return std::strcpy(dest, src);
}

class ParamDeclarationTest : public ::testing::Test {
protected:
    // Only the two host callbacks these tests provide are wired up, strcpy and add_param; the rest
    // of `utils` and `in` stays zero. Code under test that starts to use another callback needs it
    // set here first.
    ParamDeclarationTest()
    {
        g_host = &host;
        utils.ansi.strcpy = hostStrcpy;
        in.utils = &utils;
        in.inter.add_param = addParam;
    }
    ~ParamDeclarationTest() override { g_host = nullptr; }

    PF_ParamDef fill(const ParamDeclaration &declaration)
    {
        PF_ParamDef def;
        std::memset(&def, 0xA5, sizeof def); // must come back cleared
        fillParamDef(in, declaration, def);
        return def;
    }

    FakeHost host;
    PF_UtilCallbacks utils{};
    PF_InData in{};
    PF_OutData out{};
};

TEST_F(ParamDeclarationTest, CommonFieldsAndClearedRest)
{
    const PF_ParamDef def = fill(floatSliderParam(3, "Intensity", {0, 300}, {0, 200}, 50, 1,
                                                  PF_ValueDisplayFlag_PERCENT)
                                     .withFlags(PF_ParamFlag_SUPERVISE)
                                     .withUIFlags(PF_PUI_INVISIBLE));
    EXPECT_EQ(def.param_type, PF_Param_FLOAT_SLIDER);
    EXPECT_STREQ(def.name, "Intensity");
    EXPECT_EQ(def.uu.id, 3);
    EXPECT_EQ(def.flags, PF_ParamFlag_SUPERVISE);
    EXPECT_EQ(def.ui_flags, PF_PUI_INVISIBLE);
    EXPECT_EQ(def.ui_width, 0);
    EXPECT_EQ(def.ui_height, 0);
    // Every byte of the name after its end is cleared.
    for (std::size_t i = std::strlen(def.name); i < sizeof def.name; ++i)
        EXPECT_EQ(def.name[i], '\0');
}

TEST_F(ParamDeclarationTest, FloatSlider)
{
    // The valid and slider ranges differ at both ends, so swapping them would show. The default of
    // 80 lies above the slider's 50 but within the valid 100, and must come through unclamped.
    const PF_FloatSliderDef s =
        fill(floatSliderParam(1, "Threshold", {-10, 100}, {0, 50}, 80, 1, PF_ValueDisplayFlag_PERCENT))
            .u.fs_d;
    EXPECT_EQ(s.valid_min, -10.0f);
    EXPECT_EQ(s.valid_max, 100.0f);
    EXPECT_EQ(s.slider_min, 0.0f);
    EXPECT_EQ(s.slider_max, 50.0f);
    EXPECT_EQ(s.value, 80.0);
    EXPECT_EQ(s.default_value, 80.0);
    EXPECT_EQ(s.precision, 1);
    EXPECT_EQ(s.display_flags, PF_ValueDisplayFlag_PERCENT);
    EXPECT_EQ(s.slider_flags, 0u);
    // The declaration gives no tolerance, so this is a value fillParamDef supplies. 0.05 has no
    // exact binary form, hence the approximate comparison.
    EXPECT_FLOAT_EQ(s.curve_tolerance, 0.05f);
}

TEST_F(ParamDeclarationTest, IntegerAndFixedSliders)
{
    const PF_SliderDef s = fill(sliderParam(2, "Size", {0, 2000}, {0, 500}, 300)).u.sd;
    EXPECT_EQ(s.valid_min, 0);
    EXPECT_EQ(s.valid_max, 2000);
    EXPECT_EQ(s.slider_max, 500);
    EXPECT_EQ(s.value, 300);
    EXPECT_EQ(s.default_value, 300);

    // Fixed fields hold the number times 65536, fractions and sign included: 12.75 * 65536 =
    // 835584. As above, the default exceeds the slider range of 10 and must not be clamped to it.
    const PF_FixedSliderDef f =
        fill(fixedSliderParam(4, "Amount", {-1.5, 100}, {0, 10}, 12.75, 2, PF_ValueDisplayFlag_PERCENT))
            .u.fd;
    EXPECT_EQ(f.valid_min, -98304); // -1.5 in 16.16
    EXPECT_EQ(f.valid_max, 100 * 65536);
    EXPECT_EQ(f.value, 835584); // 12.75 in 16.16
    EXPECT_EQ(f.default_value, 835584);
    EXPECT_EQ(f.precision, 2);
    EXPECT_EQ(f.display_flags, PF_ValueDisplayFlag_PERCENT);
}

TEST_F(ParamDeclarationTest, AngleColorCheckboxPoint)
{
    // -45.5 * 65536 is exactly -2981888, so comparing the integer field with a double loses
    // nothing.
    EXPECT_EQ(fill(angleParam(5, "Rotation", -45.5)).u.ad.value, -45.5 * 65536);
    EXPECT_EQ(fill(angleParam(5, "Rotation", -45.5)).u.ad.default_value, -45.5 * 65536);

    // PF_Pixel lists alpha first. Four different values make any exchange of channels visible.
    const PF_ColorDef c = fill(colorParam(6, "Color", PF_Pixel{255, 10, 20, 30})).u.cd;
    EXPECT_EQ(c.value.alpha, 255);
    EXPECT_EQ(c.value.red, 10);
    EXPECT_EQ(c.value.green, 20);
    EXPECT_EQ(c.value.blue, 30);
    EXPECT_EQ(std::memcmp(&c.value, &c.default_value, sizeof(PF_Pixel)), 0);

    // A checkbox has two texts: the parameter name, which may be empty, and the label in the
    // union. The bool true must arrive as 1 in both the value and the default.
    const PF_ParamDef box = fill(checkboxParam(7, "", "Use Alpha", true));
    EXPECT_STREQ(box.name, "");
    EXPECT_STREQ(box.u.bd.label, "Use Alpha");
    EXPECT_EQ(box.u.bd.value, 1);
    EXPECT_EQ(box.u.bd.default_value, 1);

    // x and y differ so that an exchange would show; 12.5 becomes 819200 in 16.16.
    const PF_PointDef p = fill(pointParam(8, "Center", 50, 12.5)).u.td;
    EXPECT_EQ(p.x_value, 50 * 65536);
    EXPECT_EQ(p.y_value, 12.5 * 65536);
    EXPECT_EQ(p.x_default, p.x_value);
    EXPECT_EQ(p.y_default, p.y_value);
    EXPECT_EQ(p.restrict_bounds, 0);
}

TEST_F(ParamDeclarationTest, PopupLayerGroupsAndCustomControl)
{
    // The count must agree with the number of names between the bars, here five. Choices count
    // from 1, so the default 2 selects "Add".
    const PF_PopupDef pop = fill(popupParam(4, "Blend Mode", 5, 2, "Multiply|Add|Lighten|Screen|Overlay")).u.pd;
    EXPECT_EQ(pop.num_choices, 5);
    EXPECT_EQ(pop.default_value, 2);
    EXPECT_EQ(pop.value, 2);
    EXPECT_STREQ(pop.names, "Multiply|Add|Lighten|Screen|Overlay");

    // Without a second argument a layer parameter defaults to PF_LayerDefault_MYSELF; the next
    // line passes the other choice explicitly.
    EXPECT_EQ(fill(layerParam(5, "Content Layer")).u.ld.default_layer, PF_LayerDefault_MYSELF);
    EXPECT_EQ(fill(layerParam(5, "Map", PF_LayerDefault_NONE)).u.ld.default_layer, PF_LayerDefault_NONE);

    EXPECT_EQ(fill(groupStartParam(8, "Edge")).param_type, PF_Param_GROUP_START);
    const PF_ParamDef end = fill(groupEndParam(16));
    EXPECT_EQ(end.param_type, PF_Param_GROUP_END);
    EXPECT_STREQ(end.name, "");
    EXPECT_EQ(end.uu.id, 16);

    const PF_ParamDef control = fill(customControlParam(
        10000, "example.com", 200, 50,
        PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_CANNOT_INTERP | PF_ParamFlag_SUPERVISE));
    EXPECT_EQ(control.param_type, PF_Param_NO_DATA);
    EXPECT_EQ(control.ui_flags, PF_PUI_CONTROL);
    EXPECT_EQ(control.ui_width, 200);
    EXPECT_EQ(control.ui_height, 50);
    // The three flags are bits 1, 2 and 6: 0x02 + 0x04 + 0x40 = 0x46.
    EXPECT_EQ(control.flags, 0x46);
}

// Ids run from 1 in array order, which lets the order test compare each stored id with its index
// plus one.
constexpr ParamDeclaration kThree[] = {
    sliderParam(1, "A", {0, 10}, {0, 10}, 1),
    sliderParam(2, "B", {0, 10}, {0, 10}, 2),
    sliderParam(3, "C", {0, 10}, {0, 10}, 3),
};

TEST_F(ParamDeclarationTest, SetupCountsTheInputLayerAndAddsInOrder)
{
    EXPECT_EQ(addParameters(in, out, kThree), PF_Err_NONE);
    // Three declared parameters plus the input layer, which the host supplies itself and which is
    // never passed to add_param.
    EXPECT_EQ(out.num_params, 4);
    ASSERT_EQ(host.added.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(host.added[i].uu.id, i + 1);
}

TEST_F(ParamDeclarationTest, SetupStopsAtTheFirstRefusalAndReturnsIt)
{
    for (int k = 1; k <= 3; ++k) {
        // Assigning over `host` empties the records of the previous round while g_host still
        // points at the same object.
        host = FakeHost{};
        host.failAtCall = k;
        // A different code for each round shows that the host's own answer is returned, not a
        // general error. With k = 2 the first record is stored, the second call is refused and
        // 1002 comes back.
        host.failure = 1000 + k;
        EXPECT_EQ(addParameters(in, out, kThree), 1000 + k) << "refused at call " << k;
        EXPECT_EQ(host.added.size(), static_cast<std::size_t>(k - 1));
    }
}

} // namespace
} // namespace Orvyn
