/*
 * What the pass-through test plug-ins tell the tests beyond their output,
 * through a private command the host never sends. The extra of that command
 * is a PassThroughProbe; the tests send it with the host's raw `send`.
 */
#ifndef QX_TESTS_PASS_THROUGH_PROTOCOL_H
#define QX_TESTS_PASS_THROUGH_PROTOCOL_H

#include "hostapi/hostapi.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QX_PASS_THROUGH_PROBE_CMD 40

typedef enum PassThroughRequest {
    /* Fill the report fields below. */
    kPassThroughReport = 1,
    /* The next render's pass pushes a second layer, makes a texture of its
     * own and then raises PF_Err_OUT_OF_MEMORY, as an effect that fails
     * half-way does. */
    kPassThroughFailNextPass = 2,
    /* The next render's pass copies its input texture, as GL holds it (four
     * floats a texel, rows from the first), into `capture`; nothing is
     * copied when it needs more than `captureFloats` floats. */
    kPassThroughCaptureInput = 3,
    /* The next render's pass draws as usual and then gives `passResult` as
     * its result, as an effect does that could not read a parameter but
     * renders all the same. */
    kPassThroughResultNextPass = 4,
    /* Every render's pass from now on also reads its layer back to check
     * that it starts transparent black (kStartLayerNotCleared). A read-back
     * of the whole layer: for tests, never for a timed render. */
    kPassThroughCheckLayerCleared = 5
} PassThroughRequest;

/* Conditions of the GL state when a pass begins that did not hold, as bits
 * of PassThroughProbe.startStateFaults. */
enum {
    kStartViewport = 1 << 0,        /* viewport other than (0, 0, width, height) */
    kStartBlend = 1 << 1,           /* blending enabled */
    kStartMultisample = 1 << 2,     /* multisampling disabled */
    kStartVertexArray = 1 << 3,     /* a vertex array bound */
    kStartArrayBuffer = 1 << 4,     /* an array buffer bound */
    kStartTextureUnit = 1 << 5,     /* active unit other than 0 */
    kStartTextureBound = 1 << 6,    /* a texture bound on unit 0 */
    kStartUnpackRowLength = 1 << 7, /* unpack row length other than 0 */
    kStartLayerCount = 1 << 8,      /* not exactly one layer on the render target */
    kStartLayerNotCleared = 1 << 9  /* a single-sample layer holding anything but transparent black */
};

typedef struct PassThroughProbe {
    int request; /* a PassThroughRequest */

    /* kPassThroughCaptureInput */
    float *capture;
    size_t captureFloats;

    /* kPassThroughResultNextPass */
    PF_Err passResult;

    /* kPassThroughReport: the render target now ... */
    size_t layerCount;
    int targetWidth;
    int targetHeight;
    /* ... and the last render's pass, if any. */
    int passes;                  /* passes drawn since global set-up */
    int inputTextureLive;        /* the last pass's input texture still exists */
    unsigned inputTexture;       /* its name */
    int depthAttached;           /* its layer had a depth buffer */
    int layerSamples;            /* and this many samples (0: single-sample) */
    unsigned startStateFaults;   /* bits above */
    PF_PixelFormat format;       /* the input's pixel format */
    size_t bytesPerPixel;
    float multiplier16bit;
    int capturedWidth;           /* size of the last capture, 0 when none */
    int capturedHeight;
} PassThroughProbe;

#ifdef __cplusplus
}
#endif

#endif
