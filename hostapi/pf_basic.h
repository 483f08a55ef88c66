/*
 * Basic types, error codes and pixels of the host effect interface.
 *
 * These are the project's own declarations, shared by every plug-in and by
 * the reference host. Values the effects depend on (error codes, pixel
 * layouts) are fixed; every other value in this header set is our own choice
 * and only has to agree between plug-in and host, which it does because both
 * compile this one header set.
 */
#ifndef QX_HOSTAPI_PF_BASIC_H
#define QX_HOSTAPI_PF_BASIC_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t A_long;
typedef uint32_t A_u_long;
typedef int16_t A_short;
typedef uint16_t A_u_short;
typedef uint8_t A_u_char;
typedef char A_char;
typedef uint8_t A_Boolean;
typedef uint64_t A_u_longlong;
typedef double A_FpLong;
typedef float A_FpShort;
typedef int32_t A_Err;

typedef int32_t PF_Err;
typedef uint8_t PF_Boolean;
typedef double PF_FpLong;
typedef float PF_FpShort;
typedef A_long PF_ParamIndex;

/* Signed 16.16 fixed point: angles, points and fixed sliders. */
typedef int32_t PF_Fixed;
#define PF_FIXED_ONE 65536

/* Error codes. The first four are fixed by the effects' contract. */
enum {
    PF_Err_NONE = 0,
    PF_Err_OUT_OF_MEMORY = 4,
    A_Err_MISSING_SUITE = 13,
    PF_Err_BAD_CALLBACK_PARAM = 516
};

/* Host error codes of our own choosing, returned by the reference host for
 * requests the effects never make on purpose. */
enum {
    PF_Err_INVALID_INDEX = 517,   /* parameter or checkout index out of range */
    PF_Err_WRONG_PIXEL_DEPTH = 518 /* get_pixel_data8/16 on a world of another depth */
};

/* The instance handle the host passes to every callback. Opaque. */
typedef struct PF_ProgressInfo *PF_ProgPtr;

/* A rational number: the preview downsample factors, e.g. {1, 2}. */
typedef struct PF_RationalScale {
    A_long num;
    A_u_long den;
} PF_RationalScale;

/* A rectangle in layer pixels; empty when left >= right or top >= bottom. */
typedef struct PF_LRect {
    A_long left;
    A_long top;
    A_long right;
    A_long bottom;
} PF_LRect;

typedef struct PF_Point {
    A_long h;
    A_long v;
} PF_Point;

/* Host pixels: alpha, red, green, blue in memory. */
typedef struct PF_Pixel {
    A_u_char alpha;
    A_u_char red;
    A_u_char green;
    A_u_char blue;
} PF_Pixel;
typedef PF_Pixel PF_Pixel8;

/* 16-bit channels run from 0 to 32768 (PF_MAX_CHAN16). */
typedef struct PF_Pixel16 {
    A_u_short alpha;
    A_u_short red;
    A_u_short green;
    A_u_short blue;
} PF_Pixel16;
#define PF_MAX_CHAN8 255
#define PF_MAX_CHAN16 32768

typedef struct PF_PixelFloat {
    PF_FpShort alpha;
    PF_FpShort red;
    PF_FpShort green;
    PF_FpShort blue;
} PF_PixelFloat;

/* Opaque, host-owned memory block ("PF Handle Suite"). */
typedef struct PF_OpaqueHandle *PF_Handle;

#ifdef __cplusplus
}
#endif

#endif
