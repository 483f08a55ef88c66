// The nine shape distance functions: the CPU model against geometric facts
// (where each shape's corners and sides lie), then each GLSL text compiled
// on its own and evaluated on a grid of points for several size pairs,
// against the model.
#include "ShapeModel.hpp"

#include "effects/generators/shapes/ShapeFunctions.hpp"
#include "framework/gl/GlObject.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "tests/gl/GlTestSupport.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace gl;

namespace Orvyn::Testing {
namespace {

// Distances are signed: negative inside the shape, 0 on its outline, positive outside.
struct Fact {
    int shape;
    double size1, size2;
    Point offset; // from the origin, in the image's frame (+y down)
    double distance;
    const char *what;
};

// The sizes the host's menu and the effect's drawings promise.
TEST(ShapeDistanceModel, PutsCornersAndSidesWhereTheShapesHaveThem)
{
    const double r2 = std::sqrt(2.0);
    // What size1 means differs by shape: a radius for the circle, half the width for the
    // rectangle, the apothem for the regular polygons. The triangle's corner therefore lies 10 /
    // cos(60 degrees) = 20 above the centre, while its flat side lies only 10 below.
    const Fact facts[] = {
        {1, 10, 0, {10, 0}, 0, "circle: on the rim"},
        {1, 10, 0, {0, 0}, -10, "circle: the centre"},
        {1, 0, 0, {0, 3}, 3, "circle of radius 0: a point"},
        {2, 10, 4, {0, 7}, -3, "ring: midway between the radii"},
        {2, 10, 4, {0, 0}, 4, "ring: the hole"},
        {2, 4, 10, {0, 7}, 3, "ring with inner above outer: nothing inside"},
        {3, 20, 4, {0, 0}, -6, "cross: half a bar's width deep at the centre"},
        {3, 20, 4, {-10 / r2, 10 / r2}, 0, "cross: a bar's end, down-left"},
        {3, 20, 4, {10, 0}, 10 / r2 - 6, "cross: between the bars, beside the centre"},
        {3, 20, 10, {0, 0}, 0, "cross with size2 at size1 / 2: no area"},
        {4, 10, 0, {0, -20}, 0, "triangle: the corner points up"},
        {4, 10, 0, {0, 10}, 0, "triangle: the side below the centre"},
        {4, 10, 0, {0, 0}, -10, "triangle: the centre is an apothem inside"},
        {5, 10, 4, {10, 0}, 0, "rectangle: the right side"},
        {5, 10, 4, {13, 8}, 5, "rectangle: beyond a corner"},
        {5, 10, 4, {0, 0}, -4, "rectangle: the centre"},
        {5, 10, 0, {0, 0}, 0, "rectangle of no height: no area"},
        {6, 10, 0, {10, 0}, 0, "hexagon: a side faces right"},
        {6, 10, 0, {0, 10 / std::cos(std::numbers::pi / 6)}, 0, "hexagon: a corner below"},
        {7, 10, 0, {10 / std::cos(std::numbers::pi / 8), 0}, 0, "octagon: a corner on the axis"},
        {7, -5, 0, {0, 0}, 5, "octagon of negative size: nothing inside"},
        {8, 20, 4, {9, 5}, -1, "T: the bar lies along the bottom"},
        {8, 20, 4, {9, -6}, 3, "T: beside the stem, above the bar"},
        {8, 20, 4, {0, -9}, -1, "T: the stem reaches the top"},
        {9, 10, 0, {10 * r2, 0}, 0, "chevron: the tip points right"},
        {9, 10, 0, {-10 * r2, 0}, 10, "chevron: the cut-away quarter on the left"},
    };
    for (const Fact &f : facts) {
        SCOPED_TRACE(f.what);
        const Point origin{7.25, -3.5};
        const Point p{origin.x + f.offset.x, origin.y + f.offset.y};
        EXPECT_NEAR(shapeDistance(f.shape, p, origin, f.size1, f.size2), f.distance, 1e-9);
    }
}

TEST(ShapeDistanceModel, CoverageEdgeAndMirror)
{
    EXPECT_EQ(coverageOf(0.0), 0.0);
    EXPECT_EQ(coverageOf(1.0), 1.0);
    EXPECT_DOUBLE_EQ(coverageOf(0.5), 0.5);
    EXPECT_EQ(edgeOf(1.0, 10, true), 0.0);
    EXPECT_NEAR(edgeOf(0.999, 10, true), 1.0, 1e-4);
    // The edge is measured from d = 1, so -9 is 10 pixels in and a shadow 10 wide has just faded
    // out. The next line has width 0, which must give no shadow rather than a division by zero.
    EXPECT_EQ(edgeOf(-9.0, 10, true), 0.0);
    EXPECT_EQ(edgeOf(-3.0, 0, true), 0.0);
    // A stroke of 4 is still at full strength 4 pixels in, then falls off over one more pixel: at
    // -3.5 the depth is 4.5, halfway down that ramp, hence 0.5.
    EXPECT_EQ(edgeOf(-3.0, 4, false), 1.0);
    EXPECT_DOUBLE_EQ(edgeOf(-3.5, 4, false), 0.5);
    // Each pair is an input and its folded value. 1.25 lies a quarter into an odd period, which
    // runs backwards, so it gives 0.75; 1.0 stays 1.0 instead of wrapping to 0.
    const double cases[][2] = {{1.25, 0.75}, {-0.25, 0.25}, {2.25, 0.25}, {1.0, 1.0}, {0.4, 0.4}, {-1.5, 0.5}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(mirrored(c[0]), c[1]) << c[0];
}

// Evaluates one shape's GLSL text on a grid of points into a float target.
class ShapeHarness {
public:
    static constexpr int kColumns = 20;
    static constexpr int kRows = 10;

    // Needs a current GL context and a non-null shapeText, since the text is appended to a
    // std::string. The text must define shapeFunc, which the main below calls with point, origin,
    // size1 and size2.
    explicit ShapeHarness(const char *shapeText)
    {
        // GLSL accepts only comments and white space before #version, so this stays first.
        std::string fragment = "#version 330\n";
        fragment += Shapes::kShapeConstantsGlsl;
        fragment += shapeText;
        // gl_FragCoord lies at pixel centres, so floor turns (3.5, 2.5) into column 3, row 2, and
        // that pixel holds the distance at firstPoint + (3, 2) * spacing.
        fragment += R"(
uniform vec2 origin;
uniform float size1;
uniform float size2;
uniform vec2 firstPoint;
uniform vec2 spacing;
out vec4 colourOut;
void main()
{
    colourOut = vec4(shapeFunc(firstPoint + floor(gl_FragCoord.xy) * spacing, origin, size1, size2), 0.0, 0.0, 1.0);
}
)";
        quad_.program = makeFullFrameQuadProgram(fragment);
        target_ = GlTexture::create();
        glBindTexture(GL_TEXTURE_2D, target_.name());
        // A 32-bit float format keeps negative distances and those above 1; a normalised format
        // would clamp them to the range 0 to 1.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_RGBA32F), kColumns, kRows, 0, GL_RGBA, GL_FLOAT,
                     nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        framebuffer_ = GlFramebuffer::create();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_.name(), 0);
    }

    bool built()
    {
        quad_.program->build();
        return quad_.program->program() != 0;
    }

    // Distances at firstPoint + (column, row) * spacing, row by row.
    std::vector<float> evaluate(Point origin, double size1, double size2, Point firstPoint, Point spacing)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
        glViewport(0, 0, kColumns, kRows);
        // An ASSERT macro returns without a value, so it cannot be used in this function; a failed
        // begin is recorded and the code carries on.
        EXPECT_TRUE(quad_.begin());
        OpenglShader &program = *quad_.program;
        program.setUniform2f("origin", static_cast<float>(origin.x), static_cast<float>(origin.y));
        program.setUniform1f("size1", static_cast<float>(size1));
        program.setUniform1f("size2", static_cast<float>(size2));
        program.setUniform2f("firstPoint", static_cast<float>(firstPoint.x), static_cast<float>(firstPoint.y));
        program.setUniform2f("spacing", static_cast<float>(spacing.x), static_cast<float>(spacing.y));
        quad_.draw();
        std::vector<float> rgba(static_cast<std::size_t>(kColumns) * kRows * 4);
        // Row 0 of the readback is the row where gl_FragCoord.y is 0.5, so the values arrive in
        // the same order as the grid, with no vertical flip.
        glReadPixels(0, 0, kColumns, kRows, GL_RGBA, GL_FLOAT, rgba.data());
        std::vector<float> distances;
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            distances.push_back(rgba[i]);
        return distances;
    }

private:
    QuadObjects quad_;
    GlTexture target_;
    GlFramebuffer framebuffer_;
};

using ShapeFunctionsGlTest = testing::GlFixture;

TEST_F(ShapeFunctionsGlTest, EachTextCompilesAloneAndMatchesTheModel)
{
    struct Sizes {
        double size1, size2;
    };
    // Ordinary sizes, size2 at and beyond size1 / 2 and size1, zero and
    // negative sizes (later instances reach them through the size steps),
    // and a large shape.
    const Sizes sizes[] = {{30, 6}, {30, 15}, {30, 20}, {10, 25}, {12, 0}, {0, 5}, {-8, 3}, {900, 120}};
    for (int shape = Shapes::kFirstShape; shape <= Shapes::kLastShape; ++shape) {
        SCOPED_TRACE("shape " + std::to_string(shape));
        // A fresh harness per shape keeps the other shapes' texts out of the program, so a helper
        // borrowed from one of them would fail to compile.
        ShapeHarness harness(Shapes::shapeFunctionGlsl(shape));
        ASSERT_TRUE(harness.built());
        for (const Sizes &s : sizes) {
            SCOPED_TRACE("sizes " + std::to_string(s.size1) + ", " + std::to_string(s.size2));
            // A grid reaching well beyond the shape, off the origin's axes.
            const double extent = 2.5 * std::max({std::abs(s.size1), std::abs(s.size2), 4.0});
            const Point origin{41.25, -17.5};
            const Point first{origin.x - extent + 0.137, origin.y - extent + 0.291};
            // Dividing by the count less one puts the last column on the far end: for sizes 30 and
            // 6 the extent is 75, and 19 steps of 150 / 19 span all 150 units.
            const Point spacing{2 * extent / (ShapeHarness::kColumns - 1), 2 * extent / (ShapeHarness::kRows - 1)};
            const std::vector<float> gpu = harness.evaluate(origin, s.size1, s.size2, first, spacing);
            // Float rounding grows with the coordinates, so the allowance grows with size1: 0.03
            // for 30, 0.9 for 900, and never below 0.001.
            const double tolerance = 1e-3 * std::max(1.0, std::abs(s.size1));
            int mismatches = 0;
            for (int row = 0; row < ShapeHarness::kRows; ++row) {
                for (int column = 0; column < ShapeHarness::kColumns; ++column) {
                    const Point p{first.x + column * spacing.x, first.y + row * spacing.y};
                    const double want = shapeDistance(shape, p, origin, s.size1, s.size2);
                    const double got = gpu[static_cast<std::size_t>(row * ShapeHarness::kColumns + column)];
                    // The count goes up only past the tolerance, because && stops early, and it
                    // keeps rising after the third message, so the output stays short while the
                    // final check still sees the total.
                    if (std::abs(got - want) > tolerance && ++mismatches <= 3)
                        ADD_FAILURE() << "at (" << p.x << ", " << p.y << "): " << got << ", want " << want;
                }
            }
            EXPECT_EQ(mismatches, 0);
        }
    }
    EXPECT_EQ(Shapes::shapeFunctionGlsl(0), nullptr);
    EXPECT_EQ(Shapes::shapeFunctionGlsl(10), nullptr);
}

} // namespace
} // namespace Orvyn::Testing
