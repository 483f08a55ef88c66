/* What the echo plug-in declares and where its render writes each value:
 * pixel ECHO_* of the output's top row holds that value as a 32-bit number,
 * alpha the highest byte, blue the lowest. */
#ifndef QX_TESTS_TOOLS_ECHO_PROTOCOL_H
#define QX_TESTS_TOOLS_ECHO_PROTOCOL_H

#include "hostapi/hostapi.h"

/* Parameters by index. */
enum {
    ECHO_P_COUNT = 1,  /* slider 0..100, default 10                    */
    ECHO_P_STRENGTH,   /* fixed slider 0..200 percent, default 50        */
    ECHO_P_GAIN,       /* float slider -2..4, default 1                  */
    ECHO_P_ANGLE,      /* angle                                          */
    ECHO_P_INVERT,     /* check box                                      */
    ECHO_P_TINT,       /* colour, default red                            */
    ECHO_P_CENTRE,     /* point, default the middle                      */
    ECHO_P_MODE,       /* pop-up Add | Multiply | Screen                 */
    ECHO_P_MATTE,      /* layer, default none                            */
    ECHO_P_COUNT_2,    /* slider 0..100, default 20, also named "Count"  */
    ECHO_P_MIX,        /* float slider 0..100 percent, default 25        */
    ECHO_P_GROUP,      /* group start "Advanced"                         */
    ECHO_P_GROUP_END,
    ECHO_PARAM_COUNT
};

/* Output pixels of the top row. */
enum {
    ECHO_COUNT,
    ECHO_STRENGTH,      /* 16.16 */
    ECHO_GAIN_MILLI,    /* value x 1000, rounded */
    ECHO_ANGLE,         /* 16.16 degrees */
    ECHO_INVERT,
    ECHO_TINT,          /* a, r, g, b from the highest byte down */
    ECHO_CENTRE_X,      /* 16.16 */
    ECHO_CENTRE_Y,
    ECHO_MODE,          /* 1-based */
    ECHO_MATTE_WIDTH,   /* -1 for no layer */
    ECHO_MATTE_HEIGHT,
    ECHO_MATTE_FIRST,   /* its top-left pixel, packed as the tint */
    ECHO_COUNT_2,
    ECHO_MIX_MILLI,
    ECHO_TIME,
    ECHO_TIME_STEP,
    ECHO_TIME_SCALE,
    ECHO_DOWNSAMPLE_X_NUM,
    ECHO_DOWNSAMPLE_X_DEN,
    ECHO_DOWNSAMPLE_Y_NUM,
    ECHO_DOWNSAMPLE_Y_DEN,
    ECHO_INPUT_WIDTH,
    ECHO_INPUT_HEIGHT,
    ECHO_SLOT_COUNT
};

#endif
