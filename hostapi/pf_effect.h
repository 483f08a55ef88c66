/*
 * Commands, in-data and out-data, the command extras and the entry point.
 *
 * Fixed by the effects' contract: the command numbers, the out-flag values
 * below (and the sums they form), the event, window, area and out-flag codes
 * of custom-UI events, and the custom-UI event mask 7. The split of the flag
 * sums the contract only gives as sums, and all record layouts, are ours.
 */
#ifndef QX_HOSTAPI_PF_EFFECT_H
#define QX_HOSTAPI_PF_EFFECT_H

#include "hostapi/pf_params.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef A_long PF_Cmd;
enum {
    PF_Cmd_ABOUT = 0,
    PF_Cmd_GLOBAL_SETUP = 1,
    PF_Cmd_GLOBAL_SETDOWN = 3,
    PF_Cmd_PARAMS_SETUP = 4,
    PF_Cmd_RENDER = 11,
    PF_Cmd_USER_CHANGED_PARAM = 13,
    PF_Cmd_UPDATE_PARAMS_UI = 14,
    PF_Cmd_EVENT = 15,
    PF_Cmd_SMART_PRE_RENDER = 23,
    PF_Cmd_SMART_RENDER = 24
};

typedef A_long PF_OutFlags;
enum {
    PF_OutFlag_NONE = 0,
    /* Only their sum 0x2000002 is fixed; which bit is which is ours. */
    PF_OutFlag_WIDE_TIME_INPUT = 0x2,
    PF_OutFlag_DEEP_COLOR_AWARE = 0x2000000,
    PF_OutFlag_CUSTOM_UI = 0x8000
};

typedef A_long PF_OutFlags2;
enum {
    PF_OutFlag2_NONE = 0,
    PF_OutFlag2_I_USE_3D_CAMERA = 0x2,
    PF_OutFlag2_PARAM_GROUP_START_COLLAPSED_FLAG = 0x8,
    PF_OutFlag2_SUPPORTS_SMART_RENDER = 0x400,
    PF_OutFlag2_FLOAT_COLOR_AWARE = 0x1000
};

/* ---- Custom user interface ------------------------------------------------ */

typedef A_long PF_CustomEventFlags;
enum {
    PF_CustomEFlag_NONE = 0,
    PF_CustomEFlag_COMP = 0x1,
    PF_CustomEFlag_LAYER = 0x2,
    PF_CustomEFlag_EFFECT = 0x4
};

/* What an effect registers with `register_ui` (every size 0 = none). */
typedef struct PF_CustomUIInfo {
    PF_CustomEventFlags events;
    A_short comp_ui_width;
    A_short comp_ui_height;
    A_long comp_ui_alignment;
    A_short layer_ui_width;
    A_short layer_ui_height;
    A_long layer_ui_alignment;
    A_short preview_ui_width;
    A_short preview_ui_height;
    A_long preview_ui_alignment;
} PF_CustomUIInfo;

typedef A_long PF_WindowType;
enum {
    PF_Window_COMP = 0,
    PF_Window_LAYER = 1,
    PF_Window_EFFECT = 2
};

/* The window an event comes from. */
typedef struct PF_ContextRecord {
    PF_WindowType w_type;
    void *host_ref; /* the host's own drawing context; opaque */
} PF_ContextRecord;
typedef PF_ContextRecord *PF_ContextH;

typedef A_long PF_EventType;
enum {
    PF_Event_DO_CLICK = 2,
    PF_Event_DRAW = 4,
    PF_Event_ADJUST_CURSOR = 9
};

typedef A_long PF_EffectArea;
enum {
    PF_EA_NONE = 0,
    PF_EA_PARAM_TITLE = 1,
    PF_EA_CONTROL = 2
};

typedef A_long PF_EventOutFlags;
enum {
    PF_EO_NONE = 0,
    PF_EO_HANDLED_EVENT = 1
};

typedef A_long PF_CursorType;
enum {
    PF_Cursor_NONE = 0,
    PF_Cursor_HAND_POINTER = 23 /* the pointing hand over a link */
};

typedef struct PF_EffectWindowInfo {
    PF_ParamIndex index;      /* the parameter whose control gets the event */
    PF_EffectArea area;
    PF_LRect current_frame;   /* left, top, right, bottom of the area */
} PF_EffectWindowInfo;

typedef struct PF_DoClickEventInfo {
    PF_Point screen_point;
    A_long modifiers;
} PF_DoClickEventInfo;

typedef struct PF_DrawEventInfo {
    PF_LRect update_rect;
} PF_DrawEventInfo;

typedef struct PF_AdjustCursorEventInfo {
    PF_Point screen_point;
    A_long modifiers;
    PF_CursorType set_cursor; /* written by the effect */
} PF_AdjustCursorEventInfo;

typedef struct PF_EventExtra {
    PF_ContextH contextH;
    PF_EventType e_type;
    union {
        PF_DoClickEventInfo do_click;
        PF_DrawEventInfo draw;
        PF_AdjustCursorEventInfo adjust_cursor;
    } u;
    PF_EffectWindowInfo effect_win;
    PF_EventOutFlags evt_out_flags; /* written by the effect */
} PF_EventExtra;

/* Extra of PF_Cmd_USER_CHANGED_PARAM. */
typedef struct PF_UserChangedParamExtra {
    PF_ParamIndex param_index;
} PF_UserChangedParamExtra;

/* ---- Smart render ---------------------------------------------------------- */

typedef struct PF_RenderRequest {
    PF_LRect rect;            /* the part of the output the host asks for */
    A_long channel_mask;
    PF_Boolean preserve_rgb_of_zero_alpha;
} PF_RenderRequest;

typedef struct PF_CheckoutResult {
    PF_LRect result_rect;
    PF_LRect max_result_rect;
    A_long ref_width;
    A_long ref_height;
} PF_CheckoutResult;

typedef struct PF_PreRenderInput {
    PF_RenderRequest output_request;
    A_short bitdepth;         /* 8, 16 or 32: the project's depth */
} PF_PreRenderInput;

typedef struct PF_PreRenderOutput {
    PF_LRect result_rect;     /* the host sets both empty before the call */
    PF_LRect max_result_rect;
    PF_Boolean solid;
    void *pre_render_data;
} PF_PreRenderOutput;

typedef struct PF_PreRenderCallbacks {
    PF_Err (*checkout_layer)(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long checkout_id,
                             const PF_RenderRequest *request, A_long what_time, A_long time_step,
                             A_u_long time_scale, PF_CheckoutResult *result);
} PF_PreRenderCallbacks;

typedef struct PF_PreRenderExtra {
    PF_PreRenderInput *input;
    PF_PreRenderOutput *output;
    PF_PreRenderCallbacks *cb;
} PF_PreRenderExtra;

typedef struct PF_SmartRenderInput {
    PF_RenderRequest output_request;
    A_short bitdepth;
    void *pre_render_data;
} PF_SmartRenderInput;

typedef struct PF_SmartRenderCallbacks {
    PF_Err (*checkout_layer_pixels)(PF_ProgPtr effect_ref, A_long checkout_id, PF_EffectWorld **pixels);
    PF_Err (*checkin_layer_pixels)(PF_ProgPtr effect_ref, A_long checkout_id);
    PF_Err (*checkout_output)(PF_ProgPtr effect_ref, PF_EffectWorld **output);
} PF_SmartRenderCallbacks;

typedef struct PF_SmartRenderExtra {
    PF_SmartRenderInput *input;
    PF_SmartRenderCallbacks *cb;
} PF_SmartRenderExtra;

/* ---- In-data and out-data -------------------------------------------------- */

struct PF_PicaBasicSuite;

typedef struct PF_InteractCallbacks {
    /* A copy of the parameter at the given time; valid until checked in. */
    PF_Err (*checkout_param)(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long what_time,
                             A_long time_step, A_u_long time_scale, PF_ParamDef *param);
    PF_Err (*checkin_param)(PF_ProgPtr effect_ref, PF_ParamDef *param);
    /* index -1 appends. The host copies every string of the definition. */
    PF_Err (*add_param)(PF_ProgPtr effect_ref, PF_ParamIndex index, PF_ParamDefPtr def);
    PF_Err (*register_ui)(PF_ProgPtr effect_ref, PF_CustomUIInfo *info);
} PF_InteractCallbacks;

typedef struct PF_ANSICallbacks {
    int (*sprintf)(A_char *buffer, const A_char *format, ...);
    A_char *(*strcpy)(A_char *dest, const A_char *src);
} PF_ANSICallbacks;

typedef struct PF_UtilCallbacks {
    /* The first pixel of a world; an error and null for a world of another depth. */
    PF_Err (*get_pixel_data8)(PF_EffectWorld *world, void *reserved, PF_Pixel8 **pixels);
    PF_Err (*get_pixel_data16)(PF_EffectWorld *world, void *reserved, PF_Pixel16 **pixels);
    void (*host_dispose_handle)(PF_Handle handle);
    PF_ANSICallbacks ansi;
} PF_UtilCallbacks;

typedef struct PF_InData {
    PF_InteractCallbacks inter;
    PF_UtilCallbacks *utils;
    PF_ProgPtr effect_ref;
    A_long current_time;
    A_long time_step;
    A_u_long time_scale;
    PF_RationalScale downsample_x;  /* e.g. {1, 2} for a half-resolution preview */
    PF_RationalScale downsample_y;
    A_long width;                   /* the input layer's size at this downsample */
    A_long height;
    const struct PF_PicaBasicSuite *pica_basicP;
} PF_InData;

#define PF_MAX_EFFECT_MSG_LEN 255

typedef struct PF_OutData {
    A_u_long my_version;
    A_long num_params;
    PF_OutFlags out_flags;
    PF_OutFlags2 out_flags2;
    A_char return_msg[PF_MAX_EFFECT_MSG_LEN + 1];
} PF_OutData;

/* Every plug-in exports this one function under the name "EntryPointFunc". */
typedef PF_Err (*PF_EntryPointFunc)(PF_Cmd cmd, PF_InData *in_data, PF_OutData *out_data,
                                    PF_ParamDef *params[], PF_LayerDef *output, void *extra);

#ifdef __cplusplus
}
#endif

#endif
