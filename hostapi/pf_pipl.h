/*
 * The PiPL: what the host reads of a plug-in before it calls anything.
 *
 * A plug-in exports one constant record of this type under the symbol
 * PF_PIPL_SYMBOL, beside its entry point. The field values are fixed per
 * plug-in; the record's layout is ours.
 */
#ifndef QX_HOSTAPI_PF_PIPL_H
#define QX_HOSTAPI_PF_PIPL_H

#include "hostapi/pf_effect.h"

#ifdef __cplusplus
extern "C" {
#endif

#define PF_PIPL_SYMBOL "PiPLResource"
#define PF_ENTRY_POINT_SYMBOL "EntryPointFunc"
#define PF_PIPL_KIND_EFFECT "eFKT"

typedef struct PF_PiPL {
    A_u_long record_size;           /* sizeof(PF_PiPL), checked by the host */
    A_char kind[8];                 /* "eFKT": an effect                     */
    A_char name[48];                /* display name, e.g. "QX Glow"          */
    A_char category[32];            /* "QX"                                  */
    A_char match_name[48];          /* e.g. "QX_Glow"                        */
    A_char entry_point[32];         /* "EntryPointFunc"                      */
    A_u_short pipl_version[2];      /* major, minor: 2, 0                    */
    A_u_short spec_version[2];      /* major first: 13, 14 or 13, 15         */
    A_u_long version;               /* the version word, as my_version       */
    A_u_long info_flags;
    PF_OutFlags out_flags;          /* equal to global set-up's out_flags    */
    PF_OutFlags2 out_flags2;
    A_u_long reserved_info;         /* 8                                     */
} PF_PiPL;

/* The version word: major in bits 19 and up, minor 15..18, fix 11..14,
 * stage 9..10, build 0..8. */
#define PF_VERSION_WORD(major, minor, fix, stage, build)                                       \
    ((A_u_long)(((major) << 19) | ((minor) << 15) | ((fix) << 11) | ((stage) << 9) | (build)))
#define PF_VERSION_MAJOR(word) ((A_u_long)(word) >> 19)
#define PF_VERSION_MINOR(word) (((A_u_long)(word) >> 15) & 0xF)
#define PF_VERSION_FIX(word) (((A_u_long)(word) >> 11) & 0xF)
#define PF_VERSION_STAGE(word) (((A_u_long)(word) >> 9) & 0x3)
#define PF_VERSION_BUILD(word) ((A_u_long)(word) & 0x1FF)

#ifdef __cplusplus
}
#endif

#endif
