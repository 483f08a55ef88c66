/*
 * How tests talk to the probe plug-in beyond the host's own commands.
 *
 * PROBE_CMD_SCRIPT runs the script its extra points to, right away.
 * PROBE_CMD_CONFIGURE sets what the probe does in the commands that follow
 * (its extra points to a ProbeConfig, copied; scripts it names must outlive
 * the commands they run in). Both are private command numbers no host uses.
 */
#ifndef QX_TESTS_HOST_PROBE_PROTOCOL_H
#define QX_TESTS_HOST_PROBE_PROTOCOL_H

#include "hostapi/hostapi.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    PROBE_CMD_SCRIPT = 1000,
    PROBE_CMD_CONFIGURE = 1001
};

/* Slots hold what an op made (a suite, handle, checkout, effect handle or
 * stream) for later ops of any script; a slot that is never given back is
 * a deliberate leak. */
#define PROBE_SLOTS 16

typedef enum ProbeOpCode {
    PROBE_ACQUIRE_SUITE,      /* name, version                          */
    PROBE_RELEASE_SUITE,      /* name, version                          */
    PROBE_NEW_HANDLE,         /* size -> slot                           */
    PROBE_LOCK_HANDLE,        /* slot; value = 1 when a pointer came    */
    PROBE_UNLOCK_HANDLE,      /* slot                                   */
    PROBE_DISPOSE_HANDLE,     /* slot, through "PF Handle Suite"        */
    PROBE_DISPOSE_HANDLE_UTILS, /* slot, through utils->host_dispose_handle */
    PROBE_CHECKOUT,           /* index -> slot; value = the param type  */
    PROBE_CHECKIN,            /* slot                                   */
    PROBE_GET_PIXEL8,         /* the script's world; value = 1 for a pointer */
    PROBE_GET_PIXEL16,        /* the same at 16 bits                    */
    PROBE_GET_PIXEL_FORMAT,   /* the script's world; value = the format */
    PROBE_WRITE_BYTE,         /* offset (bytes from data, may be < 0)   */
    PROBE_NEW_EFFECT,         /* -> slot                                */
    PROBE_DISPOSE_EFFECT,     /* slot                                   */
    PROBE_NEW_STREAM,         /* other = effect slot, index -> slot     */
    PROBE_DISPOSE_STREAM,     /* slot                                   */
    PROBE_GET_STREAM_FLAGS,   /* slot; value = the flags                */
    PROBE_SET_STREAM_HIDDEN,  /* slot, set                              */
    PROBE_UPDATE_PARAM_UI,    /* index                                  */
    PROBE_ITERATE_FLOAT,      /* the script's world (src = dst); value = pixels visited */
    PROBE_REGISTER,           /* name                                   */
    PROBE_GL_SET_CLEAR_COLOR, /* glClearColor(1, 0, 1, 1) on whatever context is current */
    PROBE_GL_RELEASE_CURRENT, /* makes no context current               */
    PROBE_GL_MAKE_OWN_CURRENT, /* makes a context of the probe's own current and leaves it */
    PROBE_ENTER_EXCLUSIVE,    /* value = 1 when another call was inside the probe meanwhile */
    PROBE_READ_IN_DATA,       /* value = in_data field number `index`: PROBE_IN_* */
    PROBE_CHECKIN_MOVED,      /* copies checkout `slot` to slot `other` and checks that copy in */
    PROBE_CHECKIN_LAYER_PIXELS /* index = checkout id; only in a smart render's script */
} ProbeOpCode;

enum {
    PROBE_IN_WIDTH,
    PROBE_IN_HEIGHT,
    PROBE_IN_DOWNSAMPLE_X_NUM,
    PROBE_IN_DOWNSAMPLE_X_DEN,
    PROBE_IN_DOWNSAMPLE_Y_NUM,
    PROBE_IN_DOWNSAMPLE_Y_DEN,
    PROBE_IN_TIME,
    PROBE_IN_TIME_STEP,
    PROBE_IN_TIME_SCALE
};

typedef struct ProbeOp {
    ProbeOpCode code;
    const char *name;
    A_long version;
    A_long index;
    A_long slot;
    A_long other;
    A_long set;
    long long offset;  /* byte offset of PROBE_WRITE_BYTE; size of PROBE_NEW_HANDLE */
    PF_Err result;     /* written by the probe: the host's answer */
    A_long value;      /* written by the probe */
    /* PROBE_CHECKOUT: the value checked out. Sliders, angles, check boxes,
     * pop-ups: the value; fixed sliders and points: 16.16 (x, y); float
     * sliders: the value times 1000, rounded; colours: a, r, g, b packed
     * from the high byte down; layers: whether the world has pixels, and
     * its width. */
    long long first;
    long long second;
} ProbeOp;

typedef struct ProbeScript {
    ProbeOp *ops;
    int count;
    /* The world pixel ops use; null means the command's output world. */
    PF_EffectWorld *world;
    /* Stop at the first non-zero result and return it from the command. */
    int stopAtError;
} ProbeScript;

typedef enum ProbeParams {
    PROBE_PARAMS_EVERY_TYPE = 0, /* the thirteen parameters of the probe */
    PROBE_PARAMS_NONE = 1
} ProbeParams;

typedef struct ProbeConfig {
    /* Global set-up writes this version and these flags when `lie` is set. */
    int lie;
    A_u_long version;
    PF_OutFlags outFlags;
    PF_OutFlags2 outFlags2;
    /* Registers with AEGP_RegisterWithAEGP in global set-up when set. */
    const char *registerName;
    ProbeParams params;
    /* Added to num_params, to report a count that disagrees. */
    A_long numParamsDelta;
    /* Scripts run at the end of these commands, when set. */
    ProbeScript *setupScript;   /* global set-up   */
    ProbeScript *renderScript;  /* render          */
    ProbeScript *changedScript; /* user changed    */
    ProbeScript *updateScript;  /* update UI       */
    ProbeScript *setdownScript; /* global set-down */
} ProbeConfig;

/* The parameters of PROBE_PARAMS_EVERY_TYPE, by index. */
enum {
    PROBE_P_AMOUNT = 1,   /* slider, default 150 outside valid -100..100 */
    PROBE_P_RADIUS,       /* fixed slider 12.75, percent display       */
    PROBE_P_GAIN,         /* float slider 0.5                          */
    PROBE_P_ANGLE,        /* angle -90.5                               */
    PROBE_P_ENABLE,       /* check box with an empty name and a label  */
    PROBE_P_TINT,         /* colour (255, 255, 128, 0)                 */
    PROBE_P_CENTRE,       /* point, default (50%, 25%)                 */
    PROBE_P_MODE,         /* pop-up: 3 choices, 4 names, default 2     */
    PROBE_P_MATTE,        /* layer, default none                       */
    PROBE_P_ADVANCED,     /* group start                               */
    PROBE_P_LOGO,         /* no data, custom control 200 x 50          */
    PROBE_P_SECRET,       /* slider, invisible, id duplicating LOGO's  */
    PROBE_P_END,          /* group end with an empty name              */
    PROBE_PARAM_COUNT     /* num_params, with the input layer          */
};

#ifdef __cplusplus
}
#endif

#endif
