/*
 * Function suites, acquired by name and version through `pica_basicP`.
 *
 * Names and versions are fixed by the effects' contract. Each suite is a
 * struct of function pointers; the order of the functions is ours, except
 * that the custom-UI and application suites' first function is the one the
 * effects call.
 */
#ifndef QX_HOSTAPI_PF_SUITES_H
#define QX_HOSTAPI_PF_SUITES_H

#include "hostapi/pf_effect.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The suite broker. Acquire returns A_Err_MISSING_SUITE for a name and
 * version it does not serve. Acquisitions nest: every acquire is matched by
 * one release. */
typedef struct PF_PicaBasicSuite {
    A_Err (*AcquireSuite)(const A_char *name, A_long version, const void **suite);
    A_Err (*ReleaseSuite)(const A_char *name, A_long version);
} PF_PicaBasicSuite;

/* ---- "PF ANSI Suite" 1 ---- */
#define kPFANSISuite "PF ANSI Suite"
#define kPFANSISuiteVersion1 1
typedef struct PF_ANSICallbacksSuite1 {
    int (*sprintf)(A_char *buffer, const A_char *format, ...);
    A_char *(*strcpy)(A_char *dest, const A_char *src);
} PF_ANSICallbacksSuite1;

/* ---- "PF Handle Suite" 2 ---- */
#define kPFHandleSuite "PF Handle Suite"
#define kPFHandleSuiteVersion2 2
typedef struct PF_HandleSuite2 {
    PF_Handle (*host_new_handle)(A_u_longlong size); /* null when out of memory */
    void *(*host_lock_handle)(PF_Handle handle);
    void (*host_unlock_handle)(PF_Handle handle);
    void (*host_dispose_handle)(PF_Handle handle);
    A_u_longlong (*host_get_handle_size)(PF_Handle handle);
} PF_HandleSuite2;

/* ---- "PF iterateFloat Suite" 1 ---- */
#define kPFIterateFloatSuite "PF iterateFloat Suite"
#define kPFIterateFloatSuiteVersion1 1
typedef PF_Err (*PF_IteratePixelFloatFunc)(void *refcon, A_long x, A_long y, PF_PixelFloat *in,
                                           PF_PixelFloat *out);
typedef struct PF_iterateFloatSuite1 {
    /* Calls pix_fn for every pixel of dst (of area, when given) that also
     * lies in src; dst may be src. Stops at and returns the first non-zero
     * result. */
    PF_Err (*iterate)(PF_InData *in_data, A_long progress_base, A_long progress_final,
                      PF_EffectWorld *src, const PF_LRect *area, void *refcon,
                      PF_IteratePixelFloatFunc pix_fn, PF_EffectWorld *dst);
} PF_iterateFloatSuite1;

/* ---- "PF World Suite" 2 ---- */
#define kPFWorldSuite "PF World Suite"
#define kPFWorldSuiteVersion2 2
typedef struct PF_WorldSuite2 {
    PF_Err (*PF_GetPixelFormat)(const PF_EffectWorld *world, PF_PixelFormat *pixel_format);
} PF_WorldSuite2;

/* ---- "PF Param Utils Suite" 3 ---- */
#define kPFParamUtilsSuite "PF Param Utils Suite"
#define kPFParamUtilsSuiteVersion3 3
typedef struct PF_ParamUtilsSuite3 {
    PF_Err (*PF_UpdateParamUI)(PF_ProgPtr effect_ref, PF_ParamIndex index, const PF_ParamDef *def);
} PF_ParamUtilsSuite3;

/* ---- "PF Effect Custom UI Suite" 1 ---- */
typedef struct DRAWBOT_OpaqueDrawRef *DRAWBOT_DrawRef;
#define kPFEffectCustomUISuite "PF Effect Custom UI Suite"
#define kPFEffectCustomUISuiteVersion1 1
typedef struct PF_EffectCustomUISuite1 {
    PF_Err (*PF_GetDrawingReference)(PF_ContextH context, DRAWBOT_DrawRef *drawing_ref);
} PF_EffectCustomUISuite1;

/* ---- "PF AE App Suite" 6 ---- */
#define kPFAppSuite "PF AE App Suite"
#define kPFAppSuiteVersion6 6
typedef struct PF_App_Color {
    A_u_short red;
    A_u_short green;
    A_u_short blue;
} PF_App_Color;
typedef struct PF_AppSuite6 {
    PF_Err (*PF_AppGetBgColor)(PF_App_Color *bg_color);
} PF_AppSuite6;

#ifdef __cplusplus
}
#endif

#endif
