// Declarations of an effect's parameters as data: each effect lists its
// parameters once, in index order, and the framework adds them to the host
// at parameter set-up.
#pragma once

#include "hostapi/hostapi.h"

#include <span>
#include <string_view>

namespace Orvyn {

struct ValueRange {
    double min = 0.0;
    double max = 0.0;
};

// One parameter as the host receives it. Fields a type does not use stay 0,
// as they would on a cleared host record.
struct ParamDeclaration {
    PF_ParamType type = PF_Param_RESERVED;
    A_long id = 0;
    const char *name = "";
    PF_ParamFlags flags = PF_ParamFlag_NONE;
    PF_ParamUIFlags uiFlags = PF_PUI_NONE;
    A_short uiWidth = 0;
    A_short uiHeight = 0;

    // Sliders (integer, fixed and float) and angles; a fixed slider's and an
    // angle's values are converted to 16.16 when added.
    ValueRange valid{};
    ValueRange slider{};
    double defaultValue = 0.0;
    A_short precision = 0;
    PF_ValueDisplayFlags displayFlags = PF_ValueDisplayFlag_NONE;
    float curveTolerance = 0.0f;

    // Points: the default in percent of the layer's width and height.
    double defaultX = 0.0;
    double defaultY = 0.0;
    bool restrictBounds = false;

    // Pop-ups ("|"-separated names, 1-based default) and check boxes.
    A_short numChoices = 0;
    const char *names = nullptr;
    const char *label = nullptr;

    PF_Pixel defaultColor{};
    A_long defaultLayer = PF_LayerDefault_NONE;

    constexpr ParamDeclaration withFlags(PF_ParamFlags f) const
    {
        ParamDeclaration copy = *this;
        copy.flags = f;
        return copy;
    }
    constexpr ParamDeclaration withUIFlags(PF_ParamUIFlags f) const
    {
        ParamDeclaration copy = *this;
        copy.uiFlags = f;
        return copy;
    }
};

namespace param_detail {
// The host keeps at most 31 characters of a name. Checked when an effect's
// list is evaluated at compile time: a longer name does not build.
constexpr const char *checkedName(const char *name)
{
    if (std::string_view(name).size() > PF_MAX_PARAM_NAME_LEN)
        throw "parameter name longer than the host keeps";
    return name;
}

// The fields every kind of parameter has.
constexpr ParamDeclaration declared(PF_ParamType type, A_long id, const char *name)
{
    ParamDeclaration p;
    p.type = type;
    p.id = id;
    p.name = checkedName(name);
    return p;
}
} // namespace param_detail

// Curve tolerance of every float slider in the suite.
inline constexpr float kFloatSliderCurveTolerance = 0.05f;

constexpr ParamDeclaration sliderParam(A_long id, const char *name, ValueRange valid, ValueRange slider,
                                A_long defaultValue)
{
    ParamDeclaration p = param_detail::declared(PF_Param_SLIDER, id, name);
    p.valid = valid;
    p.slider = slider;
    p.defaultValue = defaultValue;
    return p;
}

constexpr ParamDeclaration fixedSliderParam(A_long id, const char *name, ValueRange valid,
                                     ValueRange slider, double defaultValue, A_short precision,
                                     PF_ValueDisplayFlags display = PF_ValueDisplayFlag_NONE)
{
    ParamDeclaration p = param_detail::declared(PF_Param_FIX_SLIDER, id, name);
    p.valid = valid;
    p.slider = slider;
    p.defaultValue = defaultValue;
    p.precision = precision;
    p.displayFlags = display;
    return p;
}

constexpr ParamDeclaration floatSliderParam(A_long id, const char *name, ValueRange valid,
                                     ValueRange slider, double defaultValue, A_short precision,
                                     PF_ValueDisplayFlags display = PF_ValueDisplayFlag_NONE)
{
    ParamDeclaration p = fixedSliderParam(id, name, valid, slider, defaultValue, precision, display);
    p.type = PF_Param_FLOAT_SLIDER;
    p.curveTolerance = kFloatSliderCurveTolerance;
    return p;
}

constexpr ParamDeclaration angleParam(A_long id, const char *name, double defaultDegrees)
{
    ParamDeclaration p = param_detail::declared(PF_Param_ANGLE, id, name);
    p.defaultValue = defaultDegrees;
    return p;
}

constexpr ParamDeclaration checkboxParam(A_long id, const char *name, const char *label, bool on)
{
    ParamDeclaration p = param_detail::declared(PF_Param_CHECKBOX, id, name);
    p.label = label;
    p.defaultValue = on ? 1.0 : 0.0;
    return p;
}

constexpr ParamDeclaration colorParam(A_long id, const char *name, PF_Pixel defaultColor)
{
    ParamDeclaration p = param_detail::declared(PF_Param_COLOR, id, name);
    p.defaultColor = defaultColor;
    return p;
}

constexpr ParamDeclaration pointParam(A_long id, const char *name, double xPercent, double yPercent,
                               bool restrictBounds = false)
{
    ParamDeclaration p = param_detail::declared(PF_Param_POINT, id, name);
    p.defaultX = xPercent;
    p.defaultY = yPercent;
    p.restrictBounds = restrictBounds;
    return p;
}

// `defaultChoice` is 1-based, as the host counts.
constexpr ParamDeclaration popupParam(A_long id, const char *name, A_short numChoices,
                               A_short defaultChoice, const char *names)
{
    ParamDeclaration p = param_detail::declared(PF_Param_POPUP, id, name);
    p.numChoices = numChoices;
    p.defaultValue = defaultChoice;
    p.names = names;
    return p;
}

constexpr ParamDeclaration layerParam(A_long id, const char *name,
                               A_long defaultLayer = PF_LayerDefault_MYSELF)
{
    ParamDeclaration p = param_detail::declared(PF_Param_LAYER, id, name);
    p.defaultLayer = defaultLayer;
    return p;
}

constexpr ParamDeclaration groupStartParam(A_long id, const char *name)
{
    return param_detail::declared(PF_Param_GROUP_START, id, name);
}

constexpr ParamDeclaration groupEndParam(A_long id)
{
    return param_detail::declared(PF_Param_GROUP_END, id, "");
}

// A parameter with no value whose control the effect draws itself.
constexpr ParamDeclaration customControlParam(A_long id, const char *name, A_short width, A_short height,
                                       PF_ParamFlags flags)
{
    ParamDeclaration p = param_detail::declared(PF_Param_NO_DATA, id, name);
    p.uiFlags = PF_PUI_CONTROL;
    p.uiWidth = width;
    p.uiHeight = height;
    p.flags = flags;
    return p;
}

// Fills a cleared host record from a declaration; the name is copied with
// the host's own strcpy, as the host expects.
void fillParamDef(const PF_InData &in_data, const ParamDeclaration &declaration, PF_ParamDef &def);

// Parameter set-up: `num_params` becomes the list's size plus the input
// layer, then each parameter is added in order. The first error the host
// returns ends the set-up and is returned unchanged.
PF_Err addParameters(PF_InData &in_data, PF_OutData &out_data, std::span<const ParamDeclaration> declarations);

} // namespace Orvyn
