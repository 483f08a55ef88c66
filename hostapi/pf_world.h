/*
 * Worlds: the host's images, and the pixel-format codes.
 */
#ifndef QX_HOSTAPI_PF_WORLD_H
#define QX_HOSTAPI_PF_WORLD_H

#include "hostapi/pf_basic.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Four characters, the first in the lowest byte. These three are fixed. */
typedef A_long PF_PixelFormat;
enum {
    PF_PixelFormat_ARGB32 = 0x62677261,  /* "argb": 8 bits per channel   */
    PF_PixelFormat_ARGB64 = 0x36316561,  /* "ae16": 16 bits, max 32768   */
    PF_PixelFormat_ARGB128 = 0x32336561, /* "ae32": 32-bit float         */
    PF_PixelFormat_INVALID = 0
};

/* What a layer parameter holds by default (our own values). */
enum {
    PF_LayerDefault_NONE = 0,
    PF_LayerDefault_MYSELF = -1
};

/*
 * One image. A layer parameter's definition is a world too, so the record
 * carries the layer default. `data` is null for a layer parameter set to
 * none. `rowbytes` is positive and a multiple of the pixel size; rows may
 * be padded beyond width pixels.
 */
typedef struct PF_LayerDef {
    void *host_ref;          /* the host's own record of this world; opaque */
    void *data;              /* first pixel of row 0, the top row           */
    A_long rowbytes;
    A_long width;
    A_long height;
    PF_LRect extent_hint;    /* the part of the world that holds the image  */
    A_long default_layer;    /* PF_LayerDefault_*, for layer parameters    */
} PF_LayerDef;

typedef PF_LayerDef PF_EffectWorld;

#ifdef __cplusplus
}
#endif

#endif
