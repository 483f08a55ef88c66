/*
 * The host's 2-D drawing suites, used by effects that draw their own
 * control in the effect controls panel.
 */
#ifndef QX_HOSTAPI_DRAWBOT_SUITES_H
#define QX_HOSTAPI_DRAWBOT_SUITES_H

#include "hostapi/pf_suites.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Separate incomplete struct types let the compiler reject a surface passed where a supplier is
   expected. */
typedef struct DRAWBOT_OpaqueObject *DRAWBOT_ObjectRef;
typedef struct DRAWBOT_OpaqueSupplier *DRAWBOT_SupplierRef;
typedef struct DRAWBOT_OpaqueSurface *DRAWBOT_SurfaceRef;
/* Brushes, fonts and paths are aliases of one object type, so a single ReleaseObject accepts them
   all. The price is that the compiler cannot notice a font passed as a brush. */
typedef DRAWBOT_ObjectRef DRAWBOT_BrushRef;
typedef DRAWBOT_ObjectRef DRAWBOT_FontRef;
typedef DRAWBOT_ObjectRef DRAWBOT_PathRef;
/* One UTF-16 code unit, not one character: characters beyond U+FFFF take two. */
typedef uint16_t DRAWBOT_UTF16Char;

/* Red comes first and alpha last, whereas PF_Pixel starts with alpha, so a parameter colour must
   be converted field by field. */
typedef struct DRAWBOT_ColorRGBA {
    float red;
    float green;
    float blue;
    float alpha;
} DRAWBOT_ColorRGBA;

typedef struct DRAWBOT_PointF32 {
    float x;
    float y;
} DRAWBOT_PointF32;

/* Holds a size, not the far corner that PF_LRect holds: {10, 20, 110, 50} there becomes {10, 20,
   100, 30} here. */
typedef struct DRAWBOT_RectF32 {
    float left;
    float top;
    float width;
    float height;
} DRAWBOT_RectF32;

/* The rules differ where outlines overlap: for a rectangle inside another drawn in the same
   direction, even-odd leaves a hole and winding fills it. */
typedef A_long DRAWBOT_FillType;
enum {
    DRAWBOT_FillType_EvenOdd = 0,
    DRAWBOT_FillType_Winding = 1
};

typedef A_long DRAWBOT_TextAlignment;
enum {
    DRAWBOT_TextAlignment_Left = 0,
    DRAWBOT_TextAlignment_Center = 1,
    DRAWBOT_TextAlignment_Right = 2
};

typedef A_long DRAWBOT_TextTruncation;
enum {
    DRAWBOT_TextTruncation_None = 0,
    DRAWBOT_TextTruncation_End = 1,
    DRAWBOT_TextTruncation_EndEllipsis = 2
};

/* ---- "DRAWBOT Draw Suite" 1 ---- */
#define kDRAWBOT_DrawSuite "DRAWBOT Draw Suite"
#define kDRAWBOT_DrawSuiteVersion1 1
/* Drawing starts here: one drawing reference yields both the supplier, which makes objects, and
   the surface, which uses them. */
typedef struct DRAWBOT_DrawbotSuite1 {
    A_Err (*GetSupplier)(DRAWBOT_DrawRef drawing_ref, DRAWBOT_SupplierRef *supplier);
    A_Err (*GetSurface)(DRAWBOT_DrawRef drawing_ref, DRAWBOT_SurfaceRef *surface);
} DRAWBOT_DrawbotSuite1;

/* ---- "DRAWBOT Supplier Suite" 1 ---- */
#define kDRAWBOT_SupplierSuite "DRAWBOT Supplier Suite"
#define kDRAWBOT_SupplierSuiteVersion1 1
/* The New functions hand back their object through the last argument. */
typedef struct DRAWBOT_SupplierSuite1 {
    A_Err (*NewBrush)(DRAWBOT_SupplierRef supplier, const DRAWBOT_ColorRGBA *color,
                      DRAWBOT_BrushRef *brush);
    A_Err (*NewDefaultFont)(DRAWBOT_SupplierRef supplier, float font_size, DRAWBOT_FontRef *font);
    A_Err (*GetDefaultFontSize)(DRAWBOT_SupplierRef supplier, float *font_size);
    A_Err (*NewPath)(DRAWBOT_SupplierRef supplier, DRAWBOT_PathRef *path);
    /* Takes no supplier, only the object. */
    A_Err (*ReleaseObject)(DRAWBOT_ObjectRef object);
} DRAWBOT_SupplierSuite1;

/* ---- "DRAWBOT Surface Suite" 2 ---- */
#define kDRAWBOT_SurfaceSuite "DRAWBOT Surface Suite"
#define kDRAWBOT_SurfaceSuiteVersion2 2
typedef struct DRAWBOT_SurfaceSuite2 {
    A_Err (*FillPath)(DRAWBOT_SurfaceRef surface, DRAWBOT_BrushRef brush, DRAWBOT_PathRef path,
                      DRAWBOT_FillType fill_type);
    /* No text length is passed, so the text itself has to show where it ends. */
    A_Err (*DrawString)(DRAWBOT_SurfaceRef surface, DRAWBOT_BrushRef brush, DRAWBOT_FontRef font,
                        const DRAWBOT_UTF16Char *text, const DRAWBOT_PointF32 *origin,
                        DRAWBOT_TextAlignment alignment, DRAWBOT_TextTruncation truncation,
                        float truncation_width);
} DRAWBOT_SurfaceSuite2;

/* ---- "DRAWBOT Path Suite" 1 ---- */
#define kDRAWBOT_PathSuite "DRAWBOT Path Suite"
#define kDRAWBOT_PathSuiteVersion1 1
/* These functions work on a path obtained from NewPath, which FillPath then takes together with a
   brush. */
typedef struct DRAWBOT_PathSuite1 {
    A_Err (*MoveTo)(DRAWBOT_PathRef path, float x, float y);
    A_Err (*LineTo)(DRAWBOT_PathRef path, float x, float y);
    /* A cubic curve has two control points, followed by its end point x3, y3; the start is the
       path's current point. */
    A_Err (*BezierTo)(DRAWBOT_PathRef path, float x1, float y1, float x2, float y2, float x3,
                      float y3);
    A_Err (*AddRect)(DRAWBOT_PathRef path, const DRAWBOT_RectF32 *rect);
    A_Err (*Close)(DRAWBOT_PathRef path);
} DRAWBOT_PathSuite1;

#ifdef __cplusplus
}
#endif

#endif
