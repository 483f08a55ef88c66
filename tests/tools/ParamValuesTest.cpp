// Parameters found by name and set from the text a person types, checked
// in the host's parameter model: what the effect will be handed.
#include "host/HostError.hpp"
#include "host/ParamModel.hpp"
#include "tools/qxrender/ParamValues.hpp"
#include "tools/qxrender/ToolError.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace Orvyn::Tools {
namespace {

using ::testing::HasSubstr;

// Indices of the parameters below.
enum {
    // Counting starts at 1 because index 0 is the input layer. The order must match the add()
    // calls in model(), and the tests also spell some indices out as text, such as "#14" for
    // kCount2, so a new entry belongs at the end.
    kCount = 1, // slider -50..100
    kScale,     // fixed slider 0..200, percent
    kFeather,   // fixed slider -10..10.5
    kMix,       // float slider 0..100, percent
    kGain,      // float slider -2..4
    kAngle,
    kInvert,    // check box
    kTint,      // colour
    kCentre,    // point
    kMode,      // pop-up: 3 choices of 4 names ("Screen", "2", "Multiply", "Hidden")
    kMatte,     // layer
    kGroup,     // group start "Advanced"
    kLogo,      // no data
    kCount2,    // slider named "Count" again
    kUnnamed,   // check box without a name
    kBlend,     // pop-up "Over", "over", "Add"
    kTone,      // float slider 0.1..2.3: limits a float holds only roughly
};

PF_ParamDef named(PF_ParamType type, const char *name)
{
    PF_ParamDef def{};
    def.param_type = type;
    // The definition starts out zeroed and the last byte is never copied into, so a name that is
    // too long is cut but still terminated.
    std::strncpy(def.name, name, sizeof def.name - 1);
    return def;
}

Host::ParamModel model()
{
    Host::ParamModel params;
    PF_ParamDef def = named(PF_Param_SLIDER, "Count");
    // The range the tests hold text to is the first pair, -50 to 100, and not the narrower 0 to
    // 100 after it: "-50" must be accepted.
    def.u.sd = PF_SliderDef{0, -50, 100, 0, 100, 10};
    params.add(def);
    def = named(PF_Param_FIX_SLIDER, "Scale");
    def.u.fd = PF_FixedSliderDef{0, 0, 200 << 16, 0, 100 << 16, 100 << 16, 1, PF_ValueDisplayFlag_PERCENT};
    params.add(def);
    def = named(PF_Param_FIX_SLIDER, "Feather");
    // Fixed point with 16 fraction bits: the upper limit is 655360 + 32768 = 688128, which is
    // 10.5.
    def.u.fd = PF_FixedSliderDef{0, -10 << 16, (10 << 16) + (1 << 15), 0, 10 << 16, 0, 2, PF_ValueDisplayFlag_NONE};
    params.add(def);
    def = named(PF_Param_FLOAT_SLIDER, "Mix");
    def.u.fs_d = PF_FloatSliderDef{0, 0, 100, 0, 100, 50, 1, PF_ValueDisplayFlag_PERCENT, 0, 0};
    params.add(def);
    def = named(PF_Param_FLOAT_SLIDER, "Gain");
    def.u.fs_d = PF_FloatSliderDef{0, -2, 4, 0, 2, 1, 2, PF_ValueDisplayFlag_NONE, 0, 0};
    params.add(def);
    params.add(named(PF_Param_ANGLE, "Angle"));
    params.add(named(PF_Param_CHECKBOX, "Invert"));
    params.add(named(PF_Param_COLOR, "Tint"));
    def = named(PF_Param_POINT, "Centre");
    def.u.td = PF_PointDef{0, 0, 50 << 16, 50 << 16, 0};
    params.add(def);
    def = named(PF_Param_POPUP, "Mode");
    // The choice count is 3 although the string has four names, so "Hidden" must not be
    // selectable. The item called "2" sits at position 2, so its text and its number lead to the
    // same value.
    def.u.pd = PF_PopupDef{1, 3, 1, "Screen|2|Multiply|Hidden"};
    params.add(def);
    params.add(named(PF_Param_LAYER, "Matte"));
    params.add(named(PF_Param_GROUP_START, "Advanced"));
    params.add(named(PF_Param_NO_DATA, "Logo"));
    // Shares its name with the first slider but has another range and default, so a lookup by name
    // has two candidates and only "#14" reaches this one.
    def = named(PF_Param_SLIDER, "Count");
    def.u.sd = PF_SliderDef{0, 0, 10, 0, 10, 3};
    params.add(def);
    params.add(named(PF_Param_CHECKBOX, ""));
    def = named(PF_Param_POPUP, "Blend");
    // Two items differ only in case, which makes a match that ignores case ambiguous.
    def.u.pd = PF_PopupDef{1, 3, 1, "Over|over|Add"};
    params.add(def);
    def = named(PF_Param_FLOAT_SLIDER, "Tone");
    // As a float, 0.1 lies slightly above the decimal 0.1, and 2.3 slightly below the decimal 2.3.
    // Comparing the typed numbers with these limits in double would refuse both ends of the range.
    def.u.fs_d = PF_FloatSliderDef{0, 0.1f, 2.3f, 0.1f, 2.3f, 1, 2, PF_ValueDisplayFlag_NONE, 0, 0};
    params.add(def);
    return params;
}

// The value the effect would be handed, as one number per coordinate:
// sliders, pop-ups and check boxes as they are, fixed point as 16.16, float
// sliders x 1000, colours packed a, r, g, b from the high byte down.
std::pair<long long, long long> handed(const Host::ParamModel &params, PF_ParamIndex index)
{
    const PF_ParamDef def = params.valueAt(index, Host::CommandTime{});
    switch (def.param_type) {
    case PF_Param_SLIDER:
        return {def.u.sd.value, 0};
    case PF_Param_FIX_SLIDER:
        return {def.u.fd.value, 0};
    case PF_Param_FLOAT_SLIDER:
        // Scaling and rounding to whole thousandths lets the cases compare integers: 33.3 is
        // checked as 33300, whatever its last binary digits.
        return {std::llround(def.u.fs_d.value * 1000), 0};
    case PF_Param_ANGLE:
        return {def.u.ad.value, 0};
    case PF_Param_CHECKBOX:
        return {def.u.bd.value, 0};
    case PF_Param_COLOR: {
        const PF_Pixel p = def.u.cd.value;
        // Alpha is widened before the shift because 255 << 24 does not fit a positive 32-bit int;
        // the result has to equal constants such as 0xFF102030.
        return {(static_cast<long long>(p.alpha) << 24) | (p.red << 16) | (p.green << 8) | p.blue, 0};
    }
    case PF_Param_POINT:
        return {def.u.td.x_value, def.u.td.y_value};
    case PF_Param_POPUP:
        return {def.u.pd.value, 0};
    default:
        // Layers, groups and parameters without data have no number to hand over, so they all read
        // as a pair of zeros.
        return {0, 0};
    }
}

struct Accepted {
    PF_ParamIndex index;
    const char *text;
    long long value;
    // Left at 0 for everything but points, and still compared, since handed() gives 0 there for
    // the other types.
    long long second = 0; // a point's y
};

TEST(ParamValues, TextInUserUnitsBecomesTheHostValue)
{
    // Expected values are in the units of handed(). "12.5%" is 12 * 65536 + 32768 = 819200, and
    // "-2.25" is the negative of 131072 + 16384, so -147456. A colour is typed with its alpha last
    // but packed with it first: "#10203080" becomes 0x80102030.
    const Accepted cases[] = {
        {kCount, "42", 42},
        {kCount, "-50", -50},
        {kCount, "+100", 100},
        {kCount, " 7 ", 7},
        {kCount, "12.0", 12},
        {kScale, "75", 75 << 16},           // percent sliders hold the percentage
        {kScale, "75%", 75 << 16},
        {kScale, "12.5%", (12 << 16) + (1 << 15)},
        {kScale, "200", 200 << 16},         // the top of the range is in it
        {kFeather, "-2.25", -((2 << 16) + (1 << 14))},
        {kFeather, "10.5", (10 << 16) + (1 << 15)},
        {kMix, "60", 60000},
        {kMix, "33.3%", 33300},
        {kGain, "-1.25", -1250},
        {kGain, "1e-3", 1},
        {kAngle, "-90.5", -((90 << 16) + (1 << 15))},
        {kAngle, "45\xC2\xB0", 45 << 16},
        {kAngle, "720deg", 720 << 16},      // turns are kept, not wrapped
        {kInvert, "on", 1},
        {kInvert, "OFF", 0},
        {kInvert, "true", 1},
        {kInvert, "no", 0},
        {kInvert, "1", 1},
        {kInvert, "0", 0},
        {kTint, "#102030", 0xFF102030},
        {kTint, "#A0b0C0", 0xFFA0B0C0},
        {kTint, "#10203080", 0x80102030},
        {kTint, "16, 32, 48", 0xFF102030},
        {kTint, "255,0,0,0", 0x00FF0000},
        {kCentre, "12.5,3", (12 << 16) + (1 << 15), 3 << 16},
        {kCentre, "-20, 1000.25", -(20 << 16), (1000 << 16) + (1 << 14)},
        {kMode, "Screen", 1},
        {kMode, "2", 2},                    // an item's own text wins over a number
        {kMode, "multiply", 3},             // case does not matter when only one item matches
        {kMode, "3", 3},
        {kBlend, "over", 2},                // the exact text first
        {kBlend, "Add", 3},
        {kTone, "0.1", 100},                // the stated limits are in the range, as typed
        {kTone, "2.3", 2300},
    };
    for (const Accepted &c : cases) {
        // A new model for each case, so that no value set earlier can make a later case pass.
        Host::ParamModel params = model();
        // A refusal ends the whole test here, because reading the value back afterwards would only
        // add a misleading second failure.
        ASSERT_NO_THROW(setParamFromText(params, c.index, c.text)) << c.text;
        const auto [value, second] = handed(params, c.index);
        EXPECT_EQ(value, c.value) << describeParam(params, c.index) << " from \"" << c.text << "\"";
        EXPECT_EQ(second, c.second) << describeParam(params, c.index) << " from \"" << c.text << "\"";
    }
}

struct Refused {
    PF_ParamIndex index;
    const char *text;
    // Only a part of the message: some cases give it nearly whole, others just the words that tell
    // a malformed text from one out of range.
    const char *message;
};

TEST(ParamValues, MalformedAndOutOfRangeTextIsRefusedWithWhatTheParameterTakes)
{
    // The cases separate text that is no number from numbers that do not fit: "1e12" is read and
    // found out of range, while "nan" and "inf" are not accepted as numbers at all. Angles and
    // points stop at what 16.16 can hold, just under 32768, so 40000 is refused although no limit
    // is declared for them.
    const Refused cases[] = {
        {kCount, "abc", "\"Count\" (slider) takes a whole number from -50 to 100; \"abc\" is not one"},
        {kCount, "4.5", "takes a whole number"},
        {kCount, "", "takes a whole number"},
        {kCount, "101", "\"Count\" (slider): 101 is out of range (-50 to 100)"},
        {kCount, "-51", "out of range (-50 to 100)"},
        {kCount, "1e12", "out of range"},
        {kCount, "nan", "takes a whole number"},
        {kCount, "inf", "takes a whole number"},
        {kCount, "5%", "takes a whole number"},
        {kScale, "200.01", "out of range (0% to 200%)"},
        {kScale, "-1%", "out of range (0% to 200%)"},
        {kScale, "half", "takes a percentage from 0% to 200%"},
        {kFeather, "3%", "takes a number from -10 to 10.5"}, // not a percent slider
        {kFeather, "10.51", "out of range (-10 to 10.5)"},
        {kFeather, "99999", "out of range"},                  // beyond 16.16 as well
        {kMix, "100.5", "out of range (0% to 100%)"},
        {kGain, "4.01", "out of range (-2 to 4)"},
        {kTone, "0.0999", "out of range (0.1 to 2.3)"},
        {kTone, "2.3001", "out of range (0.1 to 2.3)"},
        {kGain, "1,5", "takes a number"},
        {kAngle, "right", "takes an angle in degrees"},
        {kAngle, "40000", "out of range"},
        {kInvert, "maybe", "takes on or off"},
        {kTint, "#12345", "takes a colour as #rrggbb or r,g,b"},
        {kTint, "#GG0000", "takes a colour"},
        {kTint, "#-10000", "takes a colour"},
        {kTint, "red", "takes a colour"},
        {kTint, "1,2", "takes a colour"},
        {kTint, "1,2,3,4,5", "takes a colour"},
        {kTint, "256,0,0", "takes a colour"},
        {kTint, "1.5,0,0", "takes a colour"},
        {kCentre, "10", "takes a point as x,y"},
        {kCentre, "1,2,3", "takes a point as x,y"},
        {kCentre, "a,b", "takes a point as x,y"},
        {kCentre, "1,40000", "out of range"},
        {kMode, "Hidden", "1 \"Screen\", 2 \"2\", 3 \"Multiply\""}, // past the choice count
        {kMode, "4", "takes one of its items"},
        {kMode, "0", "takes one of its items"},
        {kBlend, "OVER", "takes one of its items"},                // two items match without case
        {kMatte, "x.png", "\"Matte\" (layer) is set with --layer"},
        {kGroup, "1", "\"Advanced\" (group start) has no value to set"},
        {kLogo, "1", "has no value to set"},
    };
    for (const Refused &c : cases) {
        Host::ParamModel params = model();
        // Taken before the attempt, so that the check at the end of the loop catches a setter that
        // writes first and validates later.
        const auto before = handed(params, c.index);
        try {
            setParamFromText(params, c.index, c.text);
            // Reached only if the call did not throw.
            ADD_FAILURE() << describeParam(params, c.index) << " took \"" << c.text << "\"";
        } catch (const ToolError &error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << "from \"" << c.text << "\"";
        }
        // Runs after the catch, so it checks the parameter whether the text was refused or taken.
        EXPECT_EQ(handed(params, c.index), before) << "a refused value changed " << describeParam(params, c.index);
    }
}

TEST(ParamValues, NamesAreExactTheFirstOfTwoAndIndicesReachAny)
{
    const Host::ParamModel params = model();
    // Two sliders have this name, and the one with the lower index wins.
    EXPECT_EQ(findParam(params, "Count"), kCount);
    EXPECT_EQ(findParam(params, "#14"), kCount2);
    EXPECT_EQ(findParam(params, "Mode"), kMode);
    EXPECT_EQ(findParam(params, ""), kUnnamed);
    EXPECT_EQ(findParam(params, "#15"), kUnnamed);
    // With no name to quote, the description falls back to the index.
    EXPECT_EQ(describeParam(params, kUnnamed), "#15 (check box)");
}

TEST(ParamValues, AnUnknownNameListsEveryParameter)
{
    const Host::ParamModel params = model();
    // These cover a wrong case, a trailing space, a name nobody has, an index past the last
    // parameter, and a "#" followed by nothing, a negative number or trailing letters. None may be
    // trimmed or partly parsed into a match: "#1x" must not find parameter 1.
    for (const char *name : {"count", "Count ", "Amount", "#99", "#", "#-1", "#1x"}) {
        try {
            findParam(params, name);
            ADD_FAILURE() << "\"" << name << "\" was found";
        } catch (const ToolError &error) {
            const std::string message = error.what();
            // The name is quoted as typed, so a stray space stays visible to the person reading
            // the message.
            EXPECT_THAT(message, HasSubstr(std::string("no parameter \"") + name + "\"; the parameters are:"));
            EXPECT_THAT(message, HasSubstr("\n  #1 \"Count\" (slider)"));
            EXPECT_THAT(message, HasSubstr("\n  #10 \"Mode\" (pop-up)"));
            // Each entry is the index followed by the parameter's description, and for an unnamed
            // parameter the description is itself the index, hence "#15" twice.
            EXPECT_THAT(message, HasSubstr("\n  #15 #15 (check box)"));
            // The list leaves out the input layer, since it cannot be set this way.
            EXPECT_THAT(message, ::testing::Not(HasSubstr("\"Input\"")));
        }
    }
}

TEST(ParamValues, TheInputLayerIsNotAParameterToSet)
{
    const Host::ParamModel params = model();
    // Both spellings lead to index 0, and each must get a message pointing to -i instead of the
    // list for unknown names.
    for (const char *name : {"Input", "#0"}) {
        try {
            findParam(params, name);
            ADD_FAILURE() << name;
        } catch (const ToolError &error) {
            EXPECT_THAT(error.what(), HasSubstr("is the input layer, the image given with -i"));
        }
    }
}

} // namespace
} // namespace Orvyn::Tools
