#include "framework/plugin/ParamDeclaration.hpp"

#include <cmath>

namespace Orvyn {

namespace {

PF_Fixed toFixed(double value)
{
    return static_cast<PF_Fixed>(std::lround(value * PF_FIXED_ONE));
}

A_long toLong(double value)
{
    return static_cast<A_long>(std::lround(value));
}

} // namespace

void fillParamDef(const PF_InData &in_data, const ParamDeclaration &spec, PF_ParamDef &def)
{
    def = PF_ParamDef{};
    def.param_type = spec.type;
    in_data.utils->ansi.strcpy(def.name, spec.name);
    def.uu.id = spec.id;
    def.flags = spec.flags;
    def.ui_flags = spec.uiFlags;
    def.ui_width = spec.uiWidth;
    def.ui_height = spec.uiHeight;

    switch (spec.type) {
    case PF_Param_SLIDER: {
        PF_SliderDef &s = def.u.sd;
        s.valid_min = toLong(spec.valid.min);
        s.valid_max = toLong(spec.valid.max);
        s.slider_min = toLong(spec.slider.min);
        s.slider_max = toLong(spec.slider.max);
        s.value = s.default_value = toLong(spec.defaultValue);
        break;
    }
    case PF_Param_FIX_SLIDER: {
        PF_FixedSliderDef &s = def.u.fd;
        s.valid_min = toFixed(spec.valid.min);
        s.valid_max = toFixed(spec.valid.max);
        s.slider_min = toFixed(spec.slider.min);
        s.slider_max = toFixed(spec.slider.max);
        s.value = s.default_value = toFixed(spec.defaultValue);
        s.precision = spec.precision;
        s.display_flags = spec.displayFlags;
        break;
    }
    case PF_Param_FLOAT_SLIDER: {
        PF_FloatSliderDef &s = def.u.fs_d;
        s.valid_min = static_cast<PF_FpShort>(spec.valid.min);
        s.valid_max = static_cast<PF_FpShort>(spec.valid.max);
        s.slider_min = static_cast<PF_FpShort>(spec.slider.min);
        s.slider_max = static_cast<PF_FpShort>(spec.slider.max);
        s.value = s.default_value = spec.defaultValue;
        s.precision = spec.precision;
        s.display_flags = spec.displayFlags;
        s.curve_tolerance = spec.curveTolerance;
        break;
    }
    case PF_Param_ANGLE:
        def.u.ad.value = def.u.ad.default_value = toFixed(spec.defaultValue);
        break;
    case PF_Param_CHECKBOX:
        def.u.bd.value = def.u.bd.default_value = spec.defaultValue != 0.0 ? 1 : 0;
        def.u.bd.label = spec.label;
        break;
    case PF_Param_COLOR:
        def.u.cd.value = def.u.cd.default_value = spec.defaultColor;
        break;
    case PF_Param_POINT:
        def.u.td.x_value = def.u.td.x_default = toFixed(spec.defaultX);
        def.u.td.y_value = def.u.td.y_default = toFixed(spec.defaultY);
        def.u.td.restrict_bounds = spec.restrictBounds ? 1 : 0;
        break;
    case PF_Param_POPUP:
        def.u.pd.num_choices = spec.numChoices;
        def.u.pd.default_value = static_cast<A_short>(spec.defaultValue);
        def.u.pd.value = def.u.pd.default_value;
        def.u.pd.names = spec.names;
        break;
    case PF_Param_LAYER:
        def.u.ld.default_layer = spec.defaultLayer;
        break;
    default: // no data, group start and end: nothing beyond the common fields
        break;
    }
}

PF_Err addParameters(PF_InData &in_data, PF_OutData &out_data, std::span<const ParamDeclaration> specs)
{
    out_data.num_params = static_cast<A_long>(specs.size()) + 1;
    for (const ParamDeclaration &spec : specs) {
        PF_ParamDef def;
        fillParamDef(in_data, spec, def);
        if (const PF_Err err = in_data.inter.add_param(in_data.effect_ref, -1, &def))
            return err;
    }
    return PF_Err_NONE;
}

} // namespace Orvyn
