/*
 * Builds rows that describe the parameters a plug-in should declare, and checks the host's entries
 * against them. The builders in the declared namespace start from one common row and add what
 * their type needs. The check then compares one row with one entry: first the fields that all
 * types share, then the union member for the row's type. Rows hold ordinary numbers, and scaling
 * to 16.16 happens only in the comparison. Mismatches are reported through GoogleTest, so the
 * check belongs inside a running test.
 */
#include "DeclaredParams.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace Orvyn::Testing {
namespace {

// Converts to 16.16 fixed point: 1.5 becomes 98304. The cast drops the fraction instead of
// rounding, so 0.1 (6553.6) becomes 6553. The value has to stay within the range of a signed
// 16-bit whole part.
PF_Fixed fixed(double value)
{
    return static_cast<PF_Fixed>(value * 65536);
}

// Compares all four channels, alpha included.
bool samePixel(const PF_Pixel &a, const PF_Pixel &b)
{
    return std::memcmp(&a, &b, sizeof(PF_Pixel)) == 0;
}

} // namespace

// A string with n bars gives n + 1 items: "A||B" gives "A", an empty item and "B", and an empty
// string gives one empty item.
std::vector<std::string> splitChoices(const std::string &names)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    for (std::size_t bar; (bar = names.find('|', start)) != std::string::npos; start = bar + 1)
        items.push_back(names.substr(start, bar - start));
    // The last item has no bar after it, so the loop leaves it for here.
    items.push_back(names.substr(start));
    return items;
}

// Nearly all checks are EXPECTs, so one run lists every field that differs instead of stopping at
// the first.
void expectDeclared(const Host::ParamEntry &entry, const DeclaredParam &want)
{
    SCOPED_TRACE(std::to_string(want.index) + " " + want.name);
    const PF_ParamDef &def = entry.declared();
    EXPECT_EQ(entry.type(), want.type);
    EXPECT_EQ(entry.id(), want.id);
    EXPECT_EQ(entry.name(), want.name);
    EXPECT_EQ(def.flags, want.flags);
    EXPECT_EQ(def.ui_flags, want.uiFlags);
    EXPECT_EQ(def.ui_width, want.uiWidth);
    EXPECT_EQ(def.ui_height, want.uiHeight);
    // The row's type, not the entry's, picks the union member to read.
    switch (want.type) {
    case PF_Param_SLIDER:
        EXPECT_EQ(def.u.sd.valid_min, want.validMin);
        EXPECT_EQ(def.u.sd.valid_max, want.validMax);
        EXPECT_EQ(def.u.sd.slider_min, want.sliderMin);
        EXPECT_EQ(def.u.sd.slider_max, want.sliderMax);
        EXPECT_EQ(def.u.sd.default_value, want.defaultValue);
        // The current value must start out equal to the default; the other types that carry both
        // are held to the same rule.
        EXPECT_EQ(def.u.sd.value, want.defaultValue);
        break;
    case PF_Param_FIX_SLIDER: {
        const PF_FixedSliderDef &s = def.u.fd;
        EXPECT_EQ(s.valid_min, fixed(want.validMin));
        EXPECT_EQ(s.valid_max, fixed(want.validMax));
        EXPECT_EQ(s.slider_min, fixed(want.sliderMin));
        EXPECT_EQ(s.slider_max, fixed(want.sliderMax));
        EXPECT_EQ(s.default_value, fixed(want.defaultValue));
        EXPECT_EQ(s.value, fixed(want.defaultValue));
        EXPECT_EQ(s.precision, want.precision);
        EXPECT_EQ(s.display_flags, want.percent ? PF_ValueDisplayFlag_PERCENT : PF_ValueDisplayFlag_NONE);
        break;
    }
    case PF_Param_FLOAT_SLIDER: {
        const PF_FloatSliderDef &s = def.u.fs_d;
        // Range ends are compared as floats, the default and the value as doubles.
        EXPECT_FLOAT_EQ(s.valid_min, want.validMin);
        EXPECT_FLOAT_EQ(s.valid_max, want.validMax);
        EXPECT_FLOAT_EQ(s.slider_min, want.sliderMin);
        EXPECT_FLOAT_EQ(s.slider_max, want.sliderMax);
        EXPECT_DOUBLE_EQ(s.default_value, want.defaultValue);
        EXPECT_DOUBLE_EQ(s.value, want.defaultValue);
        EXPECT_EQ(s.precision, want.precision);
        EXPECT_EQ(s.display_flags, want.percent ? PF_ValueDisplayFlag_PERCENT : PF_ValueDisplayFlag_NONE);
        // The tolerance and the slider flags are not part of a row: every float slider is held to
        // these same two values.
        EXPECT_FLOAT_EQ(s.curve_tolerance, 0.05f);
        EXPECT_EQ(s.slider_flags, 0u);
        break;
    }
    case PF_Param_POPUP:
        EXPECT_EQ(def.u.pd.num_choices, want.choices);
        EXPECT_EQ(def.u.pd.default_value, want.defaultValue);
        EXPECT_EQ(def.u.pd.value, want.defaultValue);
        EXPECT_EQ(entry.popupItems(), splitChoices(want.names));
        break;
    case PF_Param_COLOR:
        EXPECT_TRUE(samePixel(def.u.cd.default_value, want.colour));
        EXPECT_TRUE(samePixel(def.u.cd.value, want.colour));
        break;
    // A row's 50 is expected as 50 x 65536 = 3276800.
    case PF_Param_POINT:
        // Percent of the layer, in 16.16; anywhere, not only on it.
        EXPECT_EQ(def.u.td.x_default, fixed(want.pointX));
        EXPECT_EQ(def.u.td.y_default, fixed(want.pointY));
        EXPECT_EQ(def.u.td.restrict_bounds, 0);
        break;
    case PF_Param_ANGLE:
        EXPECT_EQ(def.u.ad.default_value, fixed(want.defaultValue));
        EXPECT_EQ(def.u.ad.value, fixed(want.defaultValue));
        break;
    case PF_Param_CHECKBOX:
        EXPECT_EQ(def.u.bd.default_value, want.defaultValue);
        EXPECT_EQ(def.u.bd.value, want.defaultValue);
        // This one has to be an ASSERT, because the next line dereferences the optional. It leaves
        // only this function; the calling test goes on.
        ASSERT_TRUE(entry.checkboxLabel().has_value());
        EXPECT_EQ(*entry.checkboxLabel(), want.label);
        break;
    case PF_Param_LAYER:
        EXPECT_EQ(def.u.ld.default_layer, want.defaultLayer);
        break;
    default:
        break;
    }
}

namespace declared {

DeclaredParam plain(PF_ParamIndex index, A_long id, PF_ParamType type, const char *name)
{
    DeclaredParam d;
    d.index = index;
    d.id = id;
    d.type = type;
    d.name = name;
    return d;
}

// Serves the whole-number, fixed and float sliders alike. Limits are given unscaled for each, and
// precision and percent are compared only for the fixed and float types.
DeclaredParam slider(PF_ParamIndex index, A_long id, PF_ParamType type, const char *name, double validMin,
                     double validMax, double sliderMin, double sliderMax, double value, A_short precision,
                     bool percent)
{
    DeclaredParam d = plain(index, id, type, name);
    d.validMin = validMin;
    d.validMax = validMax;
    d.sliderMin = sliderMin;
    d.sliderMax = sliderMax;
    d.defaultValue = value;
    d.precision = precision;
    d.percent = percent;
    return d;
}

// Choices count from 1, so a default of 2 means the second name. The number of choices is passed
// separately and is not derived from the names.
DeclaredParam popup(PF_ParamIndex index, A_long id, const char *name, A_short choices, const char *names,
                    PF_ParamFlags flags, A_long defaultChoice)
{
    DeclaredParam d = plain(index, id, PF_Param_POPUP, name);
    d.choices = choices;
    d.names = names;
    d.defaultValue = defaultChoice;
    d.flags = flags;
    return d;
}

// The expected colour is opaque: alpha, the first channel of the pixel, is set to 255.
DeclaredParam colour(PF_ParamIndex index, A_long id, const char *name, A_u_char r, A_u_char g, A_u_char b)
{
    DeclaredParam d = plain(index, id, PF_Param_COLOR, name);
    d.colour = PF_Pixel{255, r, g, b};
    return d;
}

DeclaredParam point(PF_ParamIndex index, A_long id, const char *name, double x, double y, PF_ParamUIFlags ui)
{
    DeclaredParam d = plain(index, id, PF_Param_POINT, name);
    d.pointX = x;
    d.pointY = y;
    d.uiFlags = ui;
    return d;
}

DeclaredParam checkbox(PF_ParamIndex index, A_long id, const char *name, const char *label, bool on)
{
    DeclaredParam d = plain(index, id, PF_Param_CHECKBOX, name);
    d.label = label;
    d.defaultValue = on ? 1 : 0;
    return d;
}

// Replaces the row's UI flags instead of adding to them, so flags given to point() are lost. The
// row is taken by value, which leaves the caller's copy as it was.
DeclaredParam invisible(DeclaredParam row)
{
    row.uiFlags = PF_PUI_INVISIBLE;
    return row;
}

} // namespace declared

} // namespace Orvyn::Testing
