// One call into the custom-UI, application or drawing suites as the host
// saw it, with its arguments in a form tests can compare: paths as their
// segments, brushes as their colours, fonts as their sizes, strings as
// UTF-8 text.
#pragma once

#include "hostapi/hostapi.h"

#include <string>
#include <vector>

namespace Orvyn::Host {

struct DrawbotSegment {
    enum class Kind { MoveTo, LineTo, BezierTo, Rect, Close };
    Kind kind = Kind::MoveTo;
    // MoveTo and LineTo: the point; BezierTo: both control points, then the end.
    std::vector<DRAWBOT_PointF32> points;
    DRAWBOT_RectF32 rect{}; // Rect
};

struct DrawbotCall {
    // The suite function by its name: "NewBrush", "FillPath",
    // "PF_GetDrawingReference", "PF_AppGetBgColor", ...
    std::string function;
    PF_Err result = PF_Err_NONE;
    // The object made (New*), released (ReleaseObject) or added to (path
    // functions); 0 when none. Objects are numbered from 1 in the order the
    // host made them.
    unsigned object = 0;
    // NewBrush: the colour asked for; FillPath and DrawString: the brush's.
    DRAWBOT_ColorRGBA colour{};
    // NewDefaultFont: the size asked for; GetDefaultFontSize: the size
    // answered; DrawString: the font's.
    float fontSize = 0.0f;
    // Path functions: the segment added; FillPath: the whole path filled.
    std::vector<DrawbotSegment> path;
    DRAWBOT_FillType fillType = 0;
    // DrawString.
    std::string text;
    DRAWBOT_PointF32 origin{};
    DRAWBOT_TextAlignment alignment = 0;
    DRAWBOT_TextTruncation truncation = 0;
    float truncationWidth = 0.0f;
    // PF_AppGetBgColor: the colour answered.
    PF_App_Color appColor{};
};

// One line for the command's call log, e.g. `FillPath(brush 2 (0.2, 0.2,
// 0.2, 1), path 1 [rect 0 0 200 50], 1) = 0`.
std::string describe(const DrawbotCall &call);

// UTF-16 text up to its terminating 0 as UTF-8, reading at most `limit`
// units; an unpaired surrogate becomes U+FFFD. `terminated` tells whether
// the 0 was found within the limit.
std::string utf8FromUtf16(const DRAWBOT_UTF16Char *text, std::size_t limit, bool *terminated = nullptr);

} // namespace Orvyn::Host
