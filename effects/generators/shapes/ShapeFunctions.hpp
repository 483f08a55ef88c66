// The nine shape distance functions, each a GLSL text that defines
//
//   float shapeFunc(vec2 uv, vec2 origin, float size1, float size2)
//
// giving the signed distance of point `uv` to the shape placed at `origin`:
// negative inside, 0 on the outline, positive outside, in the units of the
// point (pixels, or a grid cell's unit square). A program pastes exactly one
// of them after kShapeConstantsGlsl; each compiles on its own that way, so
// a program picks its shape by its text rather than by a branch per pixel.
//
// The frame is the image's: +y runs down the host's rows, so the triangle's
// corner points up the picture, the T's bar lies at its bottom and the
// chevron points right.
#pragma once

namespace Orvyn::Shapes {

// The shapes by the 1-based value of the effects' "Shape Type" menus.
enum class ShapeType : int {
    Circle = 1,    // a disc of radius size1
    Ring = 2,      // between radius size2 (inner) and size1 (outer)
    Cross = 3,     // two diagonal bars size1 long and size1 - 2 size2 wide
    Triangle = 4,  // regular, apothem size1
    Rectangle = 5, // half-width size1, half-height size2
    Hexagon = 6,   // regular, apothem size1
    Octagon = 7,   // regular, apothem size1
    TShape = 8,    // a T in the square of side size1, bar and stem size1 - 2 size2 wide
    Chevron = 9,   // an arrow head: a square of half-side size1 turned by 45 degrees, one quarter cut away
};

inline constexpr int kFirstShape = 1;
inline constexpr int kLastShape = 9;

// What the shape texts use, to paste before one of them.
inline constexpr const char *kShapeConstantsGlsl = R"(
const float SQRT_2 = 1.4142135623730951;
)";

// The declaration, for programs that call shapeFunc before its text.
inline constexpr const char *kShapeFunctionDeclaration = R"(
float shapeFunc(vec2 uv, vec2 origin, float size1, float size2);
)";

extern const char *const kCircleGlsl;
extern const char *const kRingGlsl;
extern const char *const kCrossGlsl;
extern const char *const kTriangleGlsl;
extern const char *const kRectangleGlsl;
extern const char *const kHexagonGlsl;
extern const char *const kOctagonGlsl;
extern const char *const kTShapeGlsl;
extern const char *const kChevronGlsl;

// The text for a 1-based shape value; null for any value outside 1 to 9.
const char *shapeFunctionGlsl(int shapeType);

} // namespace Orvyn::Shapes
