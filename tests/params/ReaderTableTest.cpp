// Every reader against every parameter type, through the reference host: the
// types a reader takes convert as the readers promise, every other type is
// refused with the output untouched and the parameter checked in again, and
// a checkout the host refuses is neither converted nor checked in.
#include "ReaderAdapters.hpp"
#include "ReaderPlugin.hpp"
#include "framework/params/ParamReaders.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace Orvyn::ParamsTesting {
namespace {

// Converts to 16.16: 12.75 becomes 835584. The cast drops what lies below 1/65536, so the tests
// use values that are exact at that step. Values from 32768 up do not fit.
constexpr PF_Fixed fixed(double value)
{
    return static_cast<PF_Fixed>(value * 65536.0);
}

// One reading expected to succeed; every (reader, parameter) pair not
// listed is expected to be refused.
struct Accepted {
    Reader reader;
    PF_ParamIndex index;
    // In the component order of Reading::values, and of the same length.
    std::vector<double> values;
};

// The values a case sets before its render.
using Setup = void (*)(Host::ParamModel &);

struct TableCase {
    const char *name;
    Setup setup;
    std::vector<Accepted> accepted;
};

// Both cases accept the same 19 pairs. The parameters that a setup changes get other values in the
// second case, so a reader with a constant answer cannot pass both.
std::vector<TableCase> tableCases()
{
    return {
        {"edge values",
         [](Host::ParamModel &p) {
             // Percent divides by 100, so -7 is expected as -0.07.
             p.setSlider(kSlider, -7);
             p.setFixedSlider(kFixedSlider, fixed(12.75));
             // Each reader treats the fraction in its own way: the slider reader keeps -2.7, the
             // int reader gives -2, and percent gives -0.027, which shows that it does not cut to
             // a whole number first.
             p.setFloatSlider(kFloatSlider, -2.7);
             p.setAngle(kAngle, fixed(-90.5));
             p.setCheckbox(kCheckbox, true);
             // The pixel stores alpha first but the reader returns it last: 128 is expected as the
             // fourth component, 128/255.
             p.setColor(kColor, PF_Pixel{128, 255, 0, 64}); // alpha, red, green, blue
             p.setPoint(kPoint, fixed(100.5), fixed(20.25));
             // The stored choice counts from 1 and the reader's answer from 0.
             p.setPopup(kPopup, 1);
             p.setLayer(kLayer, Host::LayerChoice::None);
         },
         {
             {Reader::Angle, kAngle, {-90.5}},
             {Reader::Color, kColor, {1.0, 0.0, 64.0 / 255.0, 128.0 / 255.0}},
             {Reader::Slider, kSlider, {-7.0}},
             {Reader::Slider, kFixedSlider, {12.0}}, // the integer part, not 12.75
             {Reader::Slider, kFloatSlider, {-2.7}},
             {Reader::Slider, kHiddenSlider, {3.0}},
             {Reader::Int, kSlider, {-7.0}},
             {Reader::Int, kFixedSlider, {12.0}},
             {Reader::Int, kFloatSlider, {-2.0}}, // toward zero
             {Reader::Int, kHiddenSlider, {3.0}},
             {Reader::Percent, kSlider, {-0.07}},
             {Reader::Percent, kFixedSlider, {0.12}},
             {Reader::Percent, kFloatSlider, {-0.027}},
             {Reader::Percent, kHiddenSlider, {0.03}},
             {Reader::Popup, kPopup, {0.0}}, // the first choice
             {Reader::Point, kPoint, {100.5, 20.25}},
             {Reader::Checkbox, kCheckbox, {1.0}},
             {Reader::Layer, kInput, {1.0, 4.0, 3.0, 1.0}},
             {Reader::Layer, kLayer, {0.0, 0.0, 0.0, 1.0}}, // none: no texture, still true
         }},
        {"other values",
         [](Host::ParamModel &p) {
             p.setSlider(kSlider, 1000);
             // Stored as -32768, whose whole part rounds down to -1. Slider and int therefore
             // expect -1 and percent -0.01, where cutting toward zero would give 0.
             p.setFixedSlider(kFixedSlider, fixed(-0.5));
             p.setFloatSlider(kFloatSlider, 2.9);
             // More than a full turn, to show that the angle is not wrapped to 10.25.
             p.setAngle(kAngle, fixed(370.25));
             p.setCheckbox(kCheckbox, false);
             p.setColor(kColor, PF_Pixel{255, 0, 255, 1});
             // The y value is passed raw, without fixed(), so the reader must return 1/65536.
             p.setPoint(kPoint, fixed(-3.5), 1); // one 16.16 step
             p.setPopup(kPopup, 3);
             p.setLayer(kLayer, Host::LayerChoice::Input);
         },
         {
             {Reader::Angle, kAngle, {370.25}},
             {Reader::Color, kColor, {0.0, 1.0, 1.0 / 255.0, 1.0}},
             {Reader::Slider, kSlider, {1000.0}},
             {Reader::Slider, kFixedSlider, {-1.0}}, // toward minus infinity
             {Reader::Slider, kFloatSlider, {2.9}},
             {Reader::Slider, kHiddenSlider, {3.0}},
             {Reader::Int, kSlider, {1000.0}},
             {Reader::Int, kFixedSlider, {-1.0}},
             {Reader::Int, kFloatSlider, {2.0}},
             {Reader::Int, kHiddenSlider, {3.0}},
             {Reader::Percent, kSlider, {10.0}},
             {Reader::Percent, kFixedSlider, {-0.01}},
             {Reader::Percent, kFloatSlider, {0.029}},
             {Reader::Percent, kHiddenSlider, {0.03}},
             {Reader::Popup, kPopup, {2.0}},
             {Reader::Point, kPoint, {-3.5, 1.0 / 65536.0}},
             {Reader::Checkbox, kCheckbox, {0.0}},
             {Reader::Layer, kInput, {1.0, 4.0, 3.0, 1.0}},
             {Reader::Layer, kLayer, {1.0, 4.0, 3.0, 1.0}}, // the effect's own layer
         }},
    };
}

using Readings = std::map<std::pair<Reader, PF_ParamIndex>, Reading>;

// The returned body keeps a reference to the map, so the map must outlive the render. It visits
// each reader with each index, the input layer and the group markers included, which makes 9 * 14
// = 126 entries.
Body readEverything(Readings &readings)
{
    return [&readings](const CommandContext &ctx) {
        for (Reader reader : kAllReaders)
            for (PF_ParamIndex index = 0; index < kParamCount; ++index)
                readings[{reader, index}] = readWith(reader, *ctx.in_data, *ctx.out_data, index);
    };
}

// Refused types count as well, because the tests expect a checkout for every pair: (9 + 1) * 14 =
// 140.
std::size_t checkoutsPerReadingRound()
{
    // The check box reader runs twice per parameter (see ReaderAdapters).
    return (std::size(kAllReaders) + 1) * std::size_t(kParamCount);
}

class ReaderTable : public ReaderPluginTest {};

// Runs all pairs in one render per case, then compares them with the short list of accepted ones.
// With 19 accepted, the other 107 must be refused without a write.
TEST_F(ReaderTable, EveryReaderAgainstEveryParameterType)
{
    for (const TableCase &c : tableCases()) {
        SCOPED_TRACE(c.name);
        SetUp(); // fresh parameters for each case
        c.setup(params());
        Readings readings;
        const Host::CommandRecord record = render(readEverything(readings));
        EXPECT_COMMAND(record, PF_Err_NONE);
        // Equal counts show that a refused parameter is handed back just like a converted one.
        EXPECT_EQ(record.countCalls("checkout_param"), checkoutsPerReadingRound());
        EXPECT_EQ(record.countCalls("checkin_param"), checkoutsPerReadingRound());

        // Holds pointers into the case's own list, which lives as long as the loop over the cases.
        std::map<std::pair<Reader, PF_ParamIndex>, const Accepted *> expected;
        for (const Accepted &a : c.accepted)
            expected[{a.reader, a.index}] = &a;
        // Going through the readings rather than the expectations is what catches a reader that
        // accepts a type it should refuse.
        for (const auto &[key, reading] : readings) {
            const auto &[reader, index] = key;
            SCOPED_TRACE(std::string(readerName(reader)) + " of parameter " + std::to_string(index) + " (" +
                         Host::paramTypeName(params().at(index).type()) + ")");
            const auto found = expected.find(key);
            if (found == expected.end()) {
                EXPECT_FALSE(reading.ok);
                EXPECT_TRUE(reading.untouched);
                continue;
            }
            EXPECT_TRUE(reading.ok);
            // Must stop the test on a mismatch, since the loop below indexes both lists by the
            // first one's length.
            ASSERT_EQ(reading.values.size(), found->second->values.size());
            for (std::size_t i = 0; i < reading.values.size(); ++i)
                EXPECT_NEAR(reading.values[i], found->second->values[i], 1e-12) << "component " << i;
        }
    }
}

// A saved project may hold any 32-bit choice: the smallest has no
// zero-based value below it and stays the smallest instead of wrapping
// round to the largest.
TEST_F(ReaderTable, APopupSavedAtTheSmallestChoiceStaysTheSmallest)
{
    params().setPopup(kPopup, std::numeric_limits<A_long>::min());
    Readings readings;
    EXPECT_COMMAND(render(readEverything(readings)), PF_Err_NONE);
    // If the pair were absent, this lookup would add a default Reading with ok false, and the next
    // check would fail.
    const Reading &popup = readings[{Reader::Popup, kPopup}];
    ASSERT_TRUE(popup.ok);
    ASSERT_EQ(popup.values.size(), 1u);
    EXPECT_EQ(popup.values[0], double(std::numeric_limits<A_long>::min()));
}

TEST_F(ReaderTable, AFailedCheckoutIsNeitherConvertedNorCheckedIn)
{
    // Covers every index, so that no reading in the round can succeed, not even that of the input
    // layer.
    for (PF_ParamIndex index = 0; index < kParamCount; ++index)
        effect().injection().failCheckout(index, PF_Err_OUT_OF_MEMORY);
    Readings readings;
    const Host::CommandRecord record = render(readEverything(readings));
    EXPECT_COMMAND(record, PF_Err_NONE); // a refused checkout does not end the render
    // The host logs a refused checkout too, so the count is still 140, while nothing may be
    // checked in.
    EXPECT_EQ(record.countCalls("checkout_param"), checkoutsPerReadingRound());
    EXPECT_EQ(record.countCalls("checkin_param"), 0u);
    for (const auto &[key, reading] : readings) {
        SCOPED_TRACE(std::string(readerName(key.first)) + " of parameter " + std::to_string(key.second));
        EXPECT_FALSE(reading.ok);
        EXPECT_TRUE(reading.untouched);
    }
}

TEST_F(ReaderTable, ReadersCheckOutAtTheCommandsTime)
{
    std::vector<Host::CommandTime> seen;
    // The callback stands in for an animated value and notes the time it was asked for. It refers
    // to a local of this test, so it must not be called after the test ends; the next SetUp builds
    // a fresh parameter list.
    params().setValueAtTime(kAngle, [&seen](PF_ParamDef &def, const Host::CommandTime &time) {
        seen.push_back(time);
        // Starting with 15.0 keeps the whole expression in double. At time 12 and scale 48 it
        // gives 180 / 48 = 3.75 degrees; an integer 12 / 48 would give 0.
        def.u.ad.value = fixed(15.0 * time.time / time.scale);
    });
    params().setValueAtTime(kPoint, [](PF_ParamDef &def, const Host::CommandTime &time) {
        def.u.td.x_value = fixed(time.time);
        def.u.td.y_value = fixed(-time.time / 2.0);
    });
    struct Frame {
        A_long time;
        double degrees;
    };
    for (const Frame frame : {Frame{0, 0.0}, Frame{12, 3.75}, Frame{50, 15.625}}) {
        SCOPED_TRACE(frame.time);
        const Host::CommandTime time{frame.time, 2, 48};
        effect().setTime(time);
        // Drops the times of the previous frame, so that the count of two below belongs to this
        // render alone.
        seen.clear();
        double degrees = 0;
        Vector2d point;
        const Host::CommandRecord record = render([&](const CommandContext &ctx) {
            // Only the angle's callback records times, so reading the point as well does not
            // change the count.
            readAngleParam(*ctx.in_data, *ctx.out_data, kAngle, degrees);
            readPointParam(*ctx.in_data, *ctx.out_data, kPoint, point);
        });
        EXPECT_COMMAND(record, PF_Err_NONE);
        EXPECT_DOUBLE_EQ(degrees, frame.degrees);
        EXPECT_DOUBLE_EQ(point.x, frame.time);
        EXPECT_DOUBLE_EQ(point.y, -frame.time / 2.0);
        // The command's parameter array and the reader's checkout.
        ASSERT_EQ(seen.size(), 2u);
        for (const Host::CommandTime &at : seen) {
            EXPECT_EQ(at.time, time.time);
            EXPECT_EQ(at.step, time.step);
            EXPECT_EQ(at.scale, time.scale);
        }
    }
}

TEST_F(ReaderTable, PointsStayInFullResolutionLayerPixelsAtADownsample)
{
    // The default (25%, 75%) of a 20 x 16 layer is (5, 12), whether the
    // render gets the layer whole or at half size.
    struct Preview {
        PF_RationalScale scale;
        int inputWidth;
        int inputHeight;
    };
    for (const Preview preview : {Preview{{1, 1}, 20, 16}, Preview{{1, 2}, 10, 8}}) {
        SCOPED_TRACE(preview.scale.den);
        effect().setDownsample(preview.scale, preview.scale);
        // At half size the input is 10 by 8, where 25% and 75% are (2.5, 6). A reader that
        // answered in preview pixels would return that instead of (5, 12).
        Host::World input(preview.inputWidth, preview.inputHeight, PF_PixelFormat_ARGB32);
        Host::World output(preview.inputWidth, preview.inputHeight, PF_PixelFormat_ARGB32);
        Vector2d byDefault;
        Vector2d set;
        const Host::CommandRecord first = render(input, output, [&](const CommandContext &ctx) {
            EXPECT_TRUE(readPointParam(*ctx.in_data, *ctx.out_data, kPoint, byDefault));
        });
        EXPECT_COMMAND(first, PF_Err_NONE);
        // Set in full-size pixels and expected back unchanged at both scales, which shows that a
        // set point is treated like the default one.
        params().setPoint(kPoint, fixed(100.5), fixed(20.25));
        const Host::CommandRecord second = render(input, output, [&](const CommandContext &ctx) {
            EXPECT_TRUE(readPointParam(*ctx.in_data, *ctx.out_data, kPoint, set));
        });
        EXPECT_COMMAND(second, PF_Err_NONE);
        EXPECT_DOUBLE_EQ(byDefault.x, 5.0);
        EXPECT_DOUBLE_EQ(byDefault.y, 12.0);
        EXPECT_DOUBLE_EQ(set.x, 100.5);
        EXPECT_DOUBLE_EQ(set.y, 20.25);
        // This also clears the downsample, which the next round sets again before it renders.
        SetUp(); // the point back to its default
    }
}

// Converting an out-of-range or NaN double straight to int is undefined in C++, so the reader has
// to settle these cases itself: the nearest int limit for large values and 0 for NaN.
TEST_F(ReaderTable, FloatSlidersBeyondIntSaturateInReadInt)
{
    struct Extreme {
        double value;
        int expected;
    };
    // The last two entries check the cut toward zero: -0.999 gives 0, and 2147483646.9 stays one
    // below the limit instead of rounding up to it. The smallest int is written as a subtraction
    // because 2147483648 does not fit an int literal.
    const Extreme extremes[] = {
        {3.0e9, 2147483647}, {-3.0e9, -2147483647 - 1}, {std::nan(""), 0}, {-0.999, 0}, {2147483646.9, 2147483646}};
    for (const Extreme &e : extremes) {
        SCOPED_TRACE(e.value);
        // These values lie far outside the slider's declared -100 to 100, so the test relies on
        // the host's parameter model storing them unclamped.
        params().setFloatSlider(kFloatSlider, e.value);
        // None of the expected results is 7, so a reader that returned true without writing would
        // fail.
        int value = 7;
        const Host::CommandRecord record = render([&](const CommandContext &ctx) {
            EXPECT_TRUE(readIntParam(*ctx.in_data, *ctx.out_data, kFloatSlider, value));
        });
        EXPECT_COMMAND(record, PF_Err_NONE);
        EXPECT_EQ(value, e.expected);
    }
}

} // namespace
} // namespace Orvyn::ParamsTesting
