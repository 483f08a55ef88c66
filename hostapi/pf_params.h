/*
 * Effect parameters: their types, flags and definitions.
 *
 * Fixed by the effects' contract: PF_PUI_CONTROL (2), PF_PUI_INVISIBLE
 * (0x200), and that CANNOT_TIME_VARY + CANNOT_INTERP + SUPERVISE sum to
 * 0x46. The type codes, the split of that sum, the other flags and the
 * record layouts are our own.
 */
#ifndef QX_HOSTAPI_PF_PARAMS_H
#define QX_HOSTAPI_PF_PARAMS_H

#include "hostapi/pf_world.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A parameter name holds at most 31 characters. */
#define PF_MAX_PARAM_NAME_LEN 31

typedef A_long PF_ParamType;
enum {
    PF_Param_RESERVED = -1,
    PF_Param_LAYER = 0,
    PF_Param_SLIDER = 1,
    PF_Param_FIX_SLIDER = 2,
    PF_Param_ANGLE = 3,
    PF_Param_CHECKBOX = 4,
    PF_Param_COLOR = 5,
    PF_Param_POINT = 6,
    PF_Param_POPUP = 7,
    PF_Param_NO_DATA = 8,
    PF_Param_FLOAT_SLIDER = 9,
    PF_Param_GROUP_START = 10,
    PF_Param_GROUP_END = 11
};

typedef A_long PF_ParamFlags;
enum {
    PF_ParamFlag_NONE = 0,
    PF_ParamFlag_CANNOT_TIME_VARY = 0x2,
    PF_ParamFlag_CANNOT_INTERP = 0x4,
    PF_ParamFlag_COLLAPSE_TWIRLY = 0x8,
    PF_ParamFlag_SUPERVISE = 0x40
};

typedef A_long PF_ParamUIFlags;
enum {
    PF_PUI_NONE = 0,
    PF_PUI_CONTROL = 0x2,     /* the effect draws the control itself */
    PF_PUI_INVISIBLE = 0x200  /* hidden when the parameter is created */
};

typedef A_short PF_ValueDisplayFlags;
enum {
    PF_ValueDisplayFlag_NONE = 0,
    PF_ValueDisplayFlag_PERCENT = 1
};

/* PF_Param_SLIDER: integers. */
typedef struct PF_SliderDef {
    A_long value;
    A_long valid_min;
    A_long valid_max;
    A_long slider_min;
    A_long slider_max;
    A_long default_value;
} PF_SliderDef;

/* PF_Param_FIX_SLIDER: 16.16 fixed point. */
typedef struct PF_FixedSliderDef {
    PF_Fixed value;
    PF_Fixed valid_min;
    PF_Fixed valid_max;
    PF_Fixed slider_min;
    PF_Fixed slider_max;
    PF_Fixed default_value;
    A_short precision;
    PF_ValueDisplayFlags display_flags;
} PF_FixedSliderDef;

/* PF_Param_FLOAT_SLIDER: a double value; float ranges. */
typedef struct PF_FloatSliderDef {
    PF_FpLong value;
    PF_FpShort valid_min;
    PF_FpShort valid_max;
    PF_FpShort slider_min;
    PF_FpShort slider_max;
    PF_FpLong default_value;
    A_short precision;
    PF_ValueDisplayFlags display_flags;
    A_u_long slider_flags;
    PF_FpShort curve_tolerance;
} PF_FloatSliderDef;

/* PF_Param_ANGLE: 16.16 fixed-point degrees. */
typedef struct PF_AngleDef {
    PF_Fixed value;
    PF_Fixed default_value;
} PF_AngleDef;

/* PF_Param_CHECKBOX. The label is copied by the host when added. */
typedef struct PF_CheckBoxDef {
    A_long value;
    A_long default_value;
    const A_char *label;
} PF_CheckBoxDef;

/* PF_Param_COLOR: 8-bit pixels, alpha first. */
typedef struct PF_ColorDef {
    PF_Pixel value;
    PF_Pixel default_value;
} PF_ColorDef;

/*
 * PF_Param_POINT: 16.16 fixed point. The defaults are percentages of the
 * layer's width and height; the value the host hands out is in
 * full-resolution layer pixels.
 */
typedef struct PF_PointDef {
    PF_Fixed x_value;
    PF_Fixed y_value;
    PF_Fixed x_default;
    PF_Fixed y_default;
    A_long restrict_bounds;
} PF_PointDef;

/* PF_Param_POPUP: 1-based value; names separated by '|'. The host copies
 * the names when the parameter is added. */
typedef struct PF_PopupDef {
    A_long value;
    A_short num_choices;
    A_short default_value;
    const A_char *names;
} PF_PopupDef;

typedef union PF_ParamDefUnion {
    PF_LayerDef ld;
    PF_SliderDef sd;
    PF_FixedSliderDef fd;
    PF_FloatSliderDef fs_d;
    PF_AngleDef ad;
    PF_CheckBoxDef bd;
    PF_ColorDef cd;
    PF_PointDef td;
    PF_PopupDef pd;
} PF_ParamDefUnion;

typedef struct PF_ParamDef {
    PF_ParamType param_type;
    A_char name[PF_MAX_PARAM_NAME_LEN + 1];
    PF_ParamFlags flags;
    PF_ParamUIFlags ui_flags;
    A_short ui_width;
    A_short ui_height;
    union {
        A_long id;
    } uu;
    PF_ParamDefUnion u;
} PF_ParamDef;

typedef PF_ParamDef *PF_ParamDefPtr;
/* The command's parameter array: params[0] is the input layer. */
typedef PF_ParamDef **PF_ParamList;

#ifdef __cplusplus
}
#endif

#endif
