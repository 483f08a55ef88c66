/*
 * Converts the host's parameter values into plain numbers, colours and points. Each public reader
 * hands readParam the parameter types it accepts and a lambda that converts the definition into
 * the caller's variable, and returns readParam's result unchanged. The three slider readers share
 * one type list and differ in whether they go through sliderValue or sliderInt.
 */
#include "framework/params/ParamReaders.hpp"

#include "framework/params/ReadParam.hpp"

#include <cmath>
#include <limits>

namespace Orvyn {

namespace {

using params_detail::kSliderTypes;
using params_detail::readParam;

// 1.0 in 16.16 fixed point; a raw angle of 5898240 divided by it is 90 degrees.
constexpr double kFixedOne = 65536.0;

constexpr PF_ParamType kAngleTypes[] = {PF_Param_ANGLE};
constexpr PF_ParamType kColorTypes[] = {PF_Param_COLOR};
constexpr PF_ParamType kPopupTypes[] = {PF_Param_POPUP};
constexpr PF_ParamType kPointTypes[] = {PF_Param_POINT};
constexpr PF_ParamType kCheckboxTypes[] = {PF_Param_CHECKBOX};

// The integer part of a 16.16 value, toward minus infinity: an arithmetic
// shift, which is what saved projects were rendered with.
constexpr A_long integerPart(PF_Fixed value)
{
    // 98304 (1.5) gives 1, but -98304 (-1.5) gives -2; a division by 65536 would give -1.
    return value >> 16;
}

// A float slider's value truncated toward zero. Values beyond int saturate
// and NaN gives 0: the plain conversion is undefined for them.
int truncatedToInt(double value)
{
    // NaN must be caught first: it fails both range comparisons below and would reach the cast.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A fixed slider loses its fraction even though the result is a double: 2.75 reads as 2.0. A float
// slider keeps it.
double sliderValue(const PF_ParamDef &def)
{
    switch (def.param_type) {
    case PF_Param_SLIDER:
        return def.u.sd.value;
    case PF_Param_FIX_SLIDER:
        return integerPart(def.u.fd.value);
    default:
        return def.u.fs_d.value;
    }
}

// Negative fractions differ by slider type: -1.5 becomes -2 from a fixed slider, but -1 from a
// float slider.
int sliderInt(const PF_ParamDef &def)
{
    switch (def.param_type) {
    case PF_Param_SLIDER:
        return def.u.sd.value;
    case PF_Param_FIX_SLIDER:
        return integerPart(def.u.fd.value);
    // Any type without a case is read as a float slider, so a type added to kSliderTypes with
    // other storage needs a case here and in sliderValue.
    default:
        return truncatedToInt(def.u.fs_d.value);
    }
}

} // namespace

bool readAngleParam(PF_InData &in_data, PF_OutData &, PF_ParamIndex index, double &degrees)
{
    return readParam(in_data, index, kAngleTypes,
                     [&](const PF_ParamDef &def) { degrees = def.u.ad.value / kFixedOne; });
}

bool readColorParam(PF_InData &in_data, PF_OutData &, PF_ParamIndex index, Color4 &color)
{
    return readParam(in_data, index, kColorTypes, [&](const PF_ParamDef &def) {
        const PF_Pixel &pixel = def.u.cd.value;
        // Dividing by 255 rather than 256 makes a full channel exactly 1.0.
        color.set(pixel.red / 255.0, pixel.green / 255.0, pixel.blue / 255.0, pixel.alpha / 255.0);
    });
}

bool readSliderParam(PF_InData &in_data, PF_OutData &, PF_ParamIndex index, double &value)
{
    return readParam(in_data, index, kSliderTypes, [&](const PF_ParamDef &def) { value = sliderValue(def); });
}

bool readIntParam(PF_InData &in_data, PF_OutData &, PF_ParamIndex index, int &value)
{
    return readParam(in_data, index, kSliderTypes, [&](const PF_ParamDef &def) { value = sliderInt(def); });
}

// There is no clamping: 150 gives 1.5. A fixed slider at 12.5 gives 0.12, as sliderValue has
// already dropped the fraction.
bool readPercentParam(PF_InData &in_data, PF_OutData &, PF_ParamIndex index, double &fraction)
{
    return readParam(in_data, index, kSliderTypes,
                     [&](const PF_ParamDef &def) { fraction = sliderValue(def) / 100.0; });
}

bool readPopupParam(PF_InData &in_data, PF_OutData &, PF_ParamIndex index, int &choice)
{
    // A saved project may hold any 32-bit choice; the smallest has no
    // zero-based value below it, so it stays the smallest rather than wrap.
    return readParam(in_data, index, kPopupTypes, [&](const PF_ParamDef &def) {
        // The third entry, 3, becomes 2; a stored 0 becomes -1, so callers using the choice as an
        // index must check its range.
        choice = def.u.pd.value > std::numeric_limits<int>::min() ? def.u.pd.value - 1 : def.u.pd.value;
    });
}

bool readPointParam(PF_InData &in_data, PF_OutData &, PF_ParamIndex index, Vector2d &point)
{
    return readParam(in_data, index, kPointTypes, [&](const PF_ParamDef &def) {
        // Fractions of a pixel survive: a raw 98304 is 1.5.
        point.set(def.u.td.x_value / kFixedOne, def.u.td.y_value / kFixedOne);
    });
}

bool readCheckboxParam(PF_InData &in_data, PF_OutData &, PF_ParamIndex index, bool &on)
{
    return readParam(in_data, index, kCheckboxTypes, [&](const PF_ParamDef &def) { on = def.u.bd.value != 0; });
}

} // namespace Orvyn
