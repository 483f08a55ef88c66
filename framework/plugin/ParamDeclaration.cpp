/*
 * Turns an effect's list of parameter declarations into host records and hands them to the host
 * one by one. addParameters walks the list in order; for each entry fillParamDef clears a record,
 * copies the common fields and then writes the one union member its type selects. Doubles become
 * 16.16 or whole numbers on the way, through toFixed and toLong. Nothing is kept from one entry to
 * the next, so list order alone decides parameter order.
 */
#include "framework/plugin/ParamDeclaration.hpp"

#include <cmath>

namespace Orvyn {

namespace {

// Rounds to the nearest 16.16 step, halves away from zero, where a bare cast would truncate: 0.1 *
// 65536 = 6553.6 gives 6554, not 6553. The value must stay from -32768 to just under 32768 to fit.
PF_Fixed toFixed(double value)
{
    return static_cast<PF_Fixed>(std::lround(value * PF_FIXED_ONE));
}

A_long toLong(double value)
{
    return static_cast<A_long>(std::lround(value));
}

} // namespace

void fillParamDef(const PF_InData &in_data, const ParamDeclaration &declaration, PF_ParamDef &def)
{
    // Must come before every other write: addParameters passes a record it has not initialised.
    def = PF_ParamDef{};
    def.param_type = declaration.type;
    // strcpy has no bound of its own; the length limit is held by checkedName, which the builder
    // functions go through.
    in_data.utils->ansi.strcpy(def.name, declaration.name);
    def.uu.id = declaration.id;
    def.flags = declaration.flags;
    def.ui_flags = declaration.uiFlags;
    def.ui_width = declaration.uiWidth;
    def.ui_height = declaration.uiHeight;

    switch (declaration.type) {
    case PF_Param_SLIDER: {
        PF_SliderDef &s = def.u.sd;
        s.valid_min = toLong(declaration.valid.min);
        s.valid_max = toLong(declaration.valid.max);
        s.slider_min = toLong(declaration.slider.min);
        s.slider_max = toLong(declaration.slider.max);
        s.value = s.default_value = toLong(declaration.defaultValue);
        break;
    }
    case PF_Param_FIX_SLIDER: {
        PF_FixedSliderDef &s = def.u.fd;
        s.valid_min = toFixed(declaration.valid.min);
        s.valid_max = toFixed(declaration.valid.max);
        s.slider_min = toFixed(declaration.slider.min);
        s.slider_max = toFixed(declaration.slider.max);
        s.value = s.default_value = toFixed(declaration.defaultValue);
        s.precision = declaration.precision;
        s.display_flags = declaration.displayFlags;
        break;
    }
    case PF_Param_FLOAT_SLIDER: {
        PF_FloatSliderDef &s = def.u.fs_d;
        s.valid_min = static_cast<PF_FpShort>(declaration.valid.min);
        s.valid_max = static_cast<PF_FpShort>(declaration.valid.max);
        s.slider_min = static_cast<PF_FpShort>(declaration.slider.min);
        s.slider_max = static_cast<PF_FpShort>(declaration.slider.max);
        s.value = s.default_value = declaration.defaultValue;
        s.precision = declaration.precision;
        s.display_flags = declaration.displayFlags;
        s.curve_tolerance = declaration.curveTolerance;
        break;
    }
    case PF_Param_ANGLE:
        def.u.ad.value = def.u.ad.default_value = toFixed(declaration.defaultValue);
        break;
    case PF_Param_CHECKBOX:
        def.u.bd.value = def.u.bd.default_value = declaration.defaultValue != 0.0 ? 1 : 0;
        // Only the pointer is stored, so the text must still be alive when the host reads the
        // record.
        def.u.bd.label = declaration.label;
        break;
    case PF_Param_COLOR:
        def.u.cd.value = def.u.cd.default_value = declaration.defaultColor;
        break;
    case PF_Param_POINT:
        // Percentages go in as 16.16 percent, not as fractions: 50.0 becomes 50 * 65536 = 3276800.
        def.u.td.x_value = def.u.td.x_default = toFixed(declaration.defaultX);
        def.u.td.y_value = def.u.td.y_default = toFixed(declaration.defaultY);
        def.u.td.restrict_bounds = declaration.restrictBounds ? 1 : 0;
        break;
    case PF_Param_POPUP:
        def.u.pd.num_choices = declaration.numChoices;
        def.u.pd.default_value = static_cast<A_short>(declaration.defaultValue);
        // Copied from the narrowed default, so both fields agree; the 1-based choice is passed on
        // unshifted.
        def.u.pd.value = def.u.pd.default_value;
        def.u.pd.names = declaration.names;
        break;
    case PF_Param_LAYER:
        def.u.ld.default_layer = declaration.defaultLayer;
        break;
    default: // no data, group start and end: nothing beyond the common fields
        break;
    }
}

PF_Err addParameters(PF_InData &in_data, PF_OutData &out_data, std::span<const ParamDeclaration> declarations)
{
    // Set before the loop, so it holds even when an add fails; five declarations give 6, an empty
    // list gives 1.
    out_data.num_params = static_cast<A_long>(declarations.size()) + 1;
    for (const ParamDeclaration &declaration : declarations) {
        PF_ParamDef def;
        fillParamDef(in_data, declaration, def);
        // The index -1 makes the host append, so the first declaration becomes parameter 1, after
        // the input layer at 0.
        if (const PF_Err err = in_data.inter.add_param(in_data.effect_ref, -1, &def))
            return err;
    }
    return PF_Err_NONE;
}

} // namespace Orvyn
