/*
 * The host's application-level ("AEGP") suites that the effects use: effect
 * and stream handles for showing and hiding parameters, the composition
 * camera, and registration.
 */
#ifndef QX_HOSTAPI_AEGP_SUITES_H
#define QX_HOSTAPI_AEGP_SUITES_H

#include "hostapi/pf_suites.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef A_long AEGP_PluginID;
typedef void *AEGP_GlobalRefcon;
typedef struct AEGP_OpaqueEffectRef *AEGP_EffectRefH;
typedef struct AEGP_OpaqueStreamRef *AEGP_StreamRefH;

/* A time as value / scale. */
typedef struct A_Time {
    A_long value;
    A_u_long scale;
} A_Time;

/* 16 doubles, row-major, for row vectors: the translation is in row 4. */
typedef struct A_Matrix4 {
    A_FpLong mat[4][4];
} A_Matrix4;

typedef A_long AEGP_DynStreamFlags;
enum {
    AEGP_DynStreamFlag_NONE = 0,
    AEGP_DynStreamFlag_ACTIVE_EYEBALL = 0x1,
    AEGP_DynStreamFlag_HIDDEN = 0x2,
    AEGP_DynStreamFlag_DISABLED = 0x4
};

/* ---- "AEGP PF Interface Suite" 1 ---- */
#define kAEGPPFInterfaceSuite "AEGP PF Interface Suite"
#define kAEGPPFInterfaceSuiteVersion1 1
typedef struct AEGP_PFInterfaceSuite1 {
    /* A new effect handle, released with AEGP_DisposeEffect. */
    A_Err (*AEGP_GetNewEffectForEffect)(AEGP_PluginID plugin_id, PF_ProgPtr effect_ref,
                                        AEGP_EffectRefH *effect);
    A_Err (*AEGP_ConvertEffectToCompTime)(PF_ProgPtr effect_ref, A_long what_time,
                                          A_u_long time_scale, A_Time *comp_time);
    A_Err (*AEGP_GetEffectCameraMatrix)(PF_ProgPtr effect_ref, const A_Time *comp_time,
                                        A_Matrix4 *camera_matrix, A_FpLong *dist_to_image_plane,
                                        A_short *image_plane_width, A_short *image_plane_height);
} AEGP_PFInterfaceSuite1;

/* ---- "AEGP Effect Suite" 2 ---- */
#define kAEGPEffectSuite "AEGP Effect Suite"
#define kAEGPEffectSuiteVersion2 2
typedef struct AEGP_EffectSuite2 {
    A_Err (*AEGP_DisposeEffect)(AEGP_EffectRefH effect);
} AEGP_EffectSuite2;

/* ---- "AEGP Stream Suite" 7 ---- */
#define kAEGPStreamSuite "AEGP Stream Suite"
#define kAEGPStreamSuiteVersion7 7
typedef struct AEGP_StreamSuite7 {
    A_Err (*AEGP_GetNewEffectStreamByIndex)(AEGP_PluginID plugin_id, AEGP_EffectRefH effect,
                                            PF_ParamIndex index, AEGP_StreamRefH *stream);
    A_Err (*AEGP_DisposeStream)(AEGP_StreamRefH stream);
} AEGP_StreamSuite7;

/* ---- "AEGP Dynamic Stream Suite" 2 ---- */
#define kAEGPDynamicStreamSuite "AEGP Dynamic Stream Suite"
#define kAEGPDynamicStreamSuiteVersion2 2
typedef struct AEGP_DynamicStreamSuite2 {
    A_Err (*AEGP_GetDynamicStreamFlags)(AEGP_StreamRefH stream, AEGP_DynStreamFlags *flags);
    A_Err (*AEGP_SetDynamicStreamFlag)(AEGP_StreamRefH stream, AEGP_DynStreamFlags one_flag,
                                       A_Boolean undoable, A_Boolean set);
} AEGP_DynamicStreamSuite2;

/* ---- "AEGP Utility Suite" 13 ---- */
#define kAEGPUtilitySuite "AEGP Utility Suite"
#define kAEGPUtilitySuiteVersion13 13
typedef struct AEGP_UtilitySuite13 {
    A_Err (*AEGP_RegisterWithAEGP)(AEGP_GlobalRefcon global_refcon, const A_char *plugin_name,
                                   AEGP_PluginID *plugin_id);
} AEGP_UtilitySuite13;

#ifdef __cplusplus
}
#endif

#endif
