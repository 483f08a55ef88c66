#include "effects/generators/shapes/ShapeFunctions.hpp"

namespace Orvyn::Shapes {

// Below, q = origin - uv: the angles and turned frames are measured from
// the point toward the origin, which is what turns the triangle's corner
// and the T's bar the way the menus show them.

const char *const kCircleGlsl = R"(
float shapeFunc(vec2 uv, vec2 origin, float size1, float size2)
{
    return length(uv - origin) - size1;
}
)";

const char *const kRingGlsl = R"(
float shapeFunc(vec2 uv, vec2 origin, float size1, float size2)
{
    float r = length(origin - uv);
    return max(r - size1, size2 - r);
}
)";

// Two bars along the diagonals: q turned by 45 degrees, then the union of
// the bands |x| <= size1/2 - size2 and |y| <= size1/2 - size2 within the
// square max(|x|, |y|) <= size1 / 2.
const char *const kCrossGlsl = R"(
float shapeFunc(vec2 uv, vec2 origin, float size1, float size2)
{
    vec2 q = origin - uv;
    float x = (SQRT_2 / 2.0) * (q.x - q.y);
    float y = (SQRT_2 / 2.0) * (q.x + q.y);
    float r1 = max(abs(x - size2), abs(x + size2));
    float r2 = max(abs(y - size2), abs(y + size2));
    float r3 = max(abs(x), abs(y));
    return max(min(r1, r2), r3) - size1 / 2.0;
}
)";

// A regular polygon of apothem size1: the angle of q from +y picks the
// nearest side, whose line lies size1 from the origin. Exact inside; outside
// it is the distance to that side's line, short of the true one beyond the
// corners. GLSL leaves atan(0, 0) open; at the origin the distance is
// -size1 whatever the side.
#define QX_REGULAR_POLYGON_GLSL(HALF_SECTOR, SECTOR)                                              \
    "\nfloat shapeFunc(vec2 uv, vec2 origin, float size1, float size2)\n"                          \
    "{\n"                                                                                          \
    "    vec2 q = origin - uv;\n"                                                                  \
    "    float r = length(q);\n"                                                                   \
    "    if (r == 0.0)\n"                                                                          \
    "        return -size1;\n"                                                                     \
    "    float a = atan(q.x, q.y) + " HALF_SECTOR ";\n"                                            \
    "    float w = " SECTOR ";\n"                                                                  \
    "    float k = floor(0.5 + a / w);\n"                                                          \
    "    return cos(k * w - a) * r - size1;\n"                                                     \
    "}\n"

const char *const kTriangleGlsl = QX_REGULAR_POLYGON_GLSL("1.0471975511965976", "2.0943951023931953");
const char *const kHexagonGlsl = QX_REGULAR_POLYGON_GLSL("0.5235987755982988", "1.0471975511965976");
const char *const kOctagonGlsl = QX_REGULAR_POLYGON_GLSL("0.39269908169872414", "0.7853981633974483");

#undef QX_REGULAR_POLYGON_GLSL

// Exact: half-width size1, half-height size2.
const char *const kRectangleGlsl = R"(
float shapeFunc(vec2 uv, vec2 origin, float size1, float size2)
{
    vec2 tl = origin - vec2(size1, size2);
    vec2 br = origin + vec2(size1, size2);
    vec2 e = max(tl - uv, uv - br);
    return length(max(e, vec2(0.0))) + min(0.0, max(e.x, e.y));
}
)";

// The cross's construction with q turned by 90 degrees and one band moved
// to the square's edge: the bar runs across the +y side, the stem along x.
const char *const kTShapeGlsl = R"(
float shapeFunc(vec2 uv, vec2 origin, float size1, float size2)
{
    vec2 q = origin - uv;
    float x = -q.y;
    float y = q.x;
    float r1 = max(abs(x - size2 + size2), abs(x - size2 - size2));
    float r2 = max(abs(y - size2), abs(y + size2));
    float r3 = max(abs(x), abs(y));
    return max(min(r1, r2), r3) - size1 / 2.0;
}
)";

// A square of half-diagonal size1 turned by 45 degrees, less the same
// square moved by (size1, size1) in the turned frame.
const char *const kChevronGlsl = R"(
float shapeFunc(vec2 uv, vec2 origin, float size1, float size2)
{
    vec2 q = origin - uv;
    float x = (1.0 / SQRT_2) * (q.x - q.y);
    float y = (1.0 / SQRT_2) * (q.x + q.y);
    float r1 = max(abs(x), abs(y)) - size1;
    float r2 = max(abs(x - size1), abs(y - size1)) - size1;
    return max(r1, -r2);
}
)";

const char *shapeFunctionGlsl(int shapeType)
{
    switch (static_cast<ShapeType>(shapeType)) {
    case ShapeType::Circle:
        return kCircleGlsl;
    case ShapeType::Ring:
        return kRingGlsl;
    case ShapeType::Cross:
        return kCrossGlsl;
    case ShapeType::Triangle:
        return kTriangleGlsl;
    case ShapeType::Rectangle:
        return kRectangleGlsl;
    case ShapeType::Hexagon:
        return kHexagonGlsl;
    case ShapeType::Octagon:
        return kOctagonGlsl;
    case ShapeType::TShape:
        return kTShapeGlsl;
    case ShapeType::Chevron:
        return kChevronGlsl;
    }
    return nullptr;
}

} // namespace Orvyn::Shapes
