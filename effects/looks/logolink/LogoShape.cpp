#include "LogoShape.hpp"

#include <array>

namespace Orvyn {

namespace {

struct LogoSegment {
    enum class Kind { MoveTo, LineTo, BezierTo, Close };
    Kind kind;
    // MoveTo, LineTo: the point; BezierTo: both control points, then the
    // end; Close: none. Relative to the frame's top-left corner.
    std::array<DRAWBOT_PointF32, 3> points;
};

using Kind = LogoSegment::Kind;

// A quarter circle of radius r is a cubic whose control points lie
// kappa * r along the tangents at its ends.
constexpr float kKappa = 0.5522847f;

constexpr LogoSegment move(float x, float y)
{
    return {Kind::MoveTo, {{{x, y}, {}, {}}}};
}

constexpr LogoSegment line(float x, float y)
{
    return {Kind::LineTo, {{{x, y}, {}, {}}}};
}

constexpr LogoSegment curve(float x1, float y1, float x2, float y2, float x3, float y3)
{
    return {Kind::BezierTo, {{{x1, y1}, {x2, y2}, {x3, y3}}}};
}

constexpr LogoSegment close()
{
    return {Kind::Close, {}};
}

// The ring: centre (15, 23), outer radius 15 clockwise (on screen, y
// down), inner radius 7 counter-clockwise.
constexpr float kCx = 15.0f;
constexpr float kCy = 23.0f;
constexpr float kOuter = 15.0f;
constexpr float kInner = 7.0f;
constexpr float kO = kKappa * kOuter;
constexpr float kI = kKappa * kInner;

constexpr LogoSegment kLogo[] = {
    // Outer circle: right, bottom, left, top, right.
    move(kCx + kOuter, kCy),
    curve(kCx + kOuter, kCy + kO, kCx + kO, kCy + kOuter, kCx, kCy + kOuter),
    curve(kCx - kO, kCy + kOuter, kCx - kOuter, kCy + kO, kCx - kOuter, kCy),
    curve(kCx - kOuter, kCy - kO, kCx - kO, kCy - kOuter, kCx, kCy - kOuter),
    curve(kCx + kO, kCy - kOuter, kCx + kOuter, kCy - kO, kCx + kOuter, kCy),
    close(),
    // Inner circle, the other way round: right, top, left, bottom, right.
    move(kCx + kInner, kCy),
    curve(kCx + kInner, kCy - kI, kCx + kI, kCy - kInner, kCx, kCy - kInner),
    curve(kCx - kI, kCy - kInner, kCx - kInner, kCy - kI, kCx - kInner, kCy),
    curve(kCx - kInner, kCy + kI, kCx - kI, kCy + kInner, kCx, kCy + kInner),
    curve(kCx + kI, kCy + kInner, kCx + kInner, kCy + kI, kCx + kInner, kCy),
    close(),
    // The chevron, notched on its left.
    move(36.0f, 8.0f),
    line(51.0f, 8.0f),
    line(67.0f, 23.0f),
    line(51.0f, 38.0f),
    line(36.0f, 38.0f),
    line(52.0f, 23.0f),
    close(),
};

} // namespace

PF_Err addLogo(const DRAWBOT_PathSuite1 &pathSuite, DRAWBOT_PathRef path, float left, float top)
{
    for (const LogoSegment &segment : kLogo) {
        const auto &p = segment.points;
        PF_Err err = PF_Err_NONE;
        switch (segment.kind) {
        case Kind::MoveTo:
            err = pathSuite.MoveTo(path, left + p[0].x, top + p[0].y);
            break;
        case Kind::LineTo:
            err = pathSuite.LineTo(path, left + p[0].x, top + p[0].y);
            break;
        case Kind::BezierTo:
            err = pathSuite.BezierTo(path, left + p[0].x, top + p[0].y, left + p[1].x, top + p[1].y, left + p[2].x,
                                     top + p[2].y);
            break;
        case Kind::Close:
            err = pathSuite.Close(path);
            break;
        }
        if (err != PF_Err_NONE)
            return err;
    }
    return PF_Err_NONE;
}

} // namespace Orvyn
