#include "effects/generators/patterngrid/PatternGridProgram.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/common/LayerSamplingGlsl.hpp"
#include "effects/common/LinearTransitionGlsl.hpp"
#include "effects/generators/shapes/ShapeFunctions.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/render/ShaderConventions.hpp"

#include <array>

namespace Orvyn::PatternGrid {
namespace {

// Pixels of the layer at full size map to the clip square: x from 0 to W,
// y from 0 on the layer's first row (the host's top row) to H. A cell's
// column, row and corner are the same on all its vertices, and pass on
// unblended.
constexpr const char *kVertexGlsl = R"(#version 330
in vec2 position;
in vec2 input_grid;
in vec2 input_origin;
flat out vec2 grid;
flat out vec2 origin;
uniform vec2 viewPort;
void main()
{
    grid = input_grid;
    origin = input_origin;
    gl_Position = vec4((position - viewPort / 2.0) / (viewPort / 2.0), 0.0, 1.0);
}
)";

constexpr const char *kHeadGlsl = R"(
flat in vec2 grid;
flat in vec2 origin;
out vec4 colourOut;

uniform sampler2D videoTexture;
uniform float downsample; // the preview's divisor: full-size pixels per render pixel
uniform vec2 viewPort;
uniform vec4 contentColor;
uniform vec2 contentSize; // pixels: the layer's, or a 100 x 100 square for the shapes
uniform float edgeSize;   // one full-size pixel in the content's units
uniform vec2 shapeSize;
uniform vec2 gridSpace;
uniform vec2 mirror;
uniform float affectRandomSeed;
uniform vec2 offsetTrans;
uniform float offsetRandom;
uniform float offsetDirection;
uniform float offsetRandomSeed;
uniform float opacity;
uniform float opacityRandom;
uniform float opacityRandomSeed;
uniform float scale;
uniform float scaleRandom;
uniform float scaleRandomSeed;
uniform float rotation;
uniform float rotationRandom;
uniform float rotationRandomSeed;

// Values of it are called shapeSample: from GLSL 4.00 on, `sample` is a
// qualifier.
struct ShapeSample {
    vec2 samplePos;
    vec2 sampleRectOrigin;
    vec2 grid;
    float edgeSize;
    vec2 renderPixel; // a render pixel in the content's uv, along its own x and y
    float opacity;
};
)";

// The four chosen pieces, declared before the fixed functions use them.
// The getUV text also gives contentPixel(): a full-size pixel in uv, along
// x and y.
constexpr const char *kChosenDeclarationsGlsl = R"(
vec2 getUV(ShapeSample shapeSample);
vec2 contentPixel();
vec4 readContentColor(vec2 uv, float edge, vec2 renderPixel);
float affectValue(vec2 center);
vec4 getColor(ShapeSample shapeSample);
)";

// Pixel positions are full-size: a cell's corner `origin` and its size
// `shapeSize`, and gl_FragCoord times the preview's divisor.
constexpr const char *kBodyGlsl = R"(
// The offset of a fully affected cell is turned back, per axis, for the
// cells the seeded pick chooses when "Random Direction" is on.
vec2 offsetSigns()
{
    float x = srand(grid * 0.298, offsetRandomSeed) >= 0.5 ? offsetDirection : 1.0;
    float y = srand(grid * 0.531, offsetRandomSeed) >= 0.5 ? offsetDirection : 1.0;
    return vec2(x, y);
}

// Where the content shown at pixel pixLoc lies before the cell's move, turn
// and scale; returns the scale, whose 0 leaves nothing to show.
float getRawSample(vec2 pixLoc, inout ShapeSample shapeSample)
{
    vec2 center = origin + shapeSize * 0.5;
    float f = affectValue(center);

    vec2 translate = f * offsetTrans;
    translate = translate - translate * (offsetRandom * srand(grid, offsetRandomSeed));
    translate *= offsetSigns();
    pixLoc = pixLoc - (center + translate);

    float rot = f * rotation;
    rot = rot - rot * rotationRandom * srand(grid * 3.0, rotationRandomSeed);
    float s = f * scale;
    s = s - s * scaleRandom * srand(grid * 3.0, scaleRandomSeed);
    s = s + 1.0;

    pixLoc = rotate(rot) * pixLoc * (1.0 / s) + center;
    shapeSample.edgeSize = edgeSize * abs(1.0 / s);
    shapeSample.renderPixel = contentPixel() * (downsample * abs(1.0 / s));
    float o = f * opacity;
    shapeSample.opacity = o - o * opacityRandom * srand(grid * 2.0, opacityRandomSeed);
    shapeSample.samplePos = pixLoc;
    shapeSample.sampleRectOrigin = origin;
    return s;
}

// 1 inside [0, 1) on both axes, else 0.
float pixelStrength(vec2 pos)
{
    vec2 inside = step(vec2(0.0), pos) * (1.0 - step(vec2(1.0), pos));
    return inside.x * inside.y;
}

// Odd columns mirrored left to right, odd rows top to bottom, each inside
// its own rectangle, as "Mirror" asks.
vec2 mirrorInRect(vec2 cell, vec2 inPos, vec2 rectOrigin, vec2 size)
{
    vec2 mirrored = rectOrigin + size - (inPos - rectOrigin);
    vec2 weight = mirror * mod(cell, 2.0);
    return mix(inPos, mirrored, weight);
}

// The sample's place in its own cell, 0 to 1.
vec2 getUVS(ShapeSample shapeSample)
{
    return (mirrorInRect(shapeSample.grid, shapeSample.samplePos, shapeSample.sampleRectOrigin, shapeSize) -
            shapeSample.sampleRectOrigin) / shapeSize;
}

void main()
{
    ShapeSample shapeSample;
    shapeSample.grid = grid;
    float s = getRawSample(gl_FragCoord.xy * downsample, shapeSample);
    // A cell scaled to nothing shows nothing.
    if (abs(s) < 1e-6) {
        colourOut = vec4(0.0);
        return;
    }
    vec4 c = getColor(shapeSample);
    colourOut = vec4(c.rgb * c.a, c.a);
}
)";

// "Fit Small" and "Fit Big": the content's square (or the layer's
// rectangle) fitted inside or around the cell, centred.
std::string fitUV(const char *pick)
{
    return std::string(R"(
vec2 getUV(ShapeSample shapeSample)
{
    vec2 m = mirrorInRect(shapeSample.grid, shapeSample.samplePos, shapeSample.sampleRectOrigin, shapeSize);
    vec2 o = shapeSample.sampleRectOrigin;
    vec2 ratio = shapeSize / contentSize;
    float k = )") + pick + R"((ratio.x, ratio.y);
    vec2 real = contentSize * k;
    return (m - (o + (shapeSize - real) * 0.5)) / real;
}

vec2 contentPixel()
{
    vec2 ratio = shapeSize / contentSize;
    return 1.0 / (contentSize * )" + pick + R"((ratio.x, ratio.y));
}
)";
}

constexpr const char *kStretchUVGlsl = R"(
vec2 getUV(ShapeSample shapeSample)
{
    vec2 m = mirrorInRect(shapeSample.grid, shapeSample.samplePos, shapeSample.sampleRectOrigin, shapeSize);
    return (m - shapeSample.sampleRectOrigin) / shapeSize;
}

vec2 contentPixel()
{
    return 1.0 / shapeSize;
}
)";

// One map over the whole layer with the spacing taken out: each cell shows
// its own part of it.
constexpr const char *kSampleMapUVGlsl = R"(
vec2 getUV(ShapeSample shapeSample)
{
    vec2 spacing = shapeSample.grid * gridSpace;
    vec2 rectOrigin = shapeSample.sampleRectOrigin - spacing;
    return mirrorInRect(shapeSample.grid, shapeSample.samplePos - spacing, rectOrigin, shapeSize) / viewPort;
}

vec2 contentPixel()
{
    return 1.0 / viewPort;
}
)";

std::string uvGlsl(int contentMode)
{
    switch (contentMode) {
    case 0:
        return fitUV("min");
    case 1:
        return fitUV("max");
    case 2:
        return kStretchUVGlsl;
    default:
        return kSampleMapUVGlsl;
    }
}

// The anti-aliased edge of the shapes. At full size a shape's coverage
// rises over one pixel inside its outline, smoothstep(-edge, 0, d) of the
// distance d (`edge` is a pixel in d's units). A preview pixel shows the
// mean of that ramp over the full-size pixels it stands for, spread along
// the slope of d across one render pixel: the full render's edge made
// smaller, centred where the full render's is, so a preview covers what
// the full render covers. (A ramp over one render pixel ending at the
// outline would move the outline inward by half a render pixel less half a
// full-size one.) The mean takes as many terms as the divisor, at most 16.
//
// The content text defines shapeDistance(uv), the d of its shape.
constexpr const char *kShapeEdgeGlsl = R"(
float shapeDistance(vec2 uv);

int edgeTerms()
{
    return clamp(int(downsample + 0.5), 1, 16);
}

// How far d changes over one render pixel, along the pixels' steepest
// direction; 0 at full size, where the ramp is the full render's own.
// renderPixel carries the content mode's scale along each axis of uv (a
// turn of the cell does not change the length). The slope is taken a small
// step either side in uv, the steeper side on each axis: d turns between
// the two outlines of a thin shape and where two sides of a corner meet,
// and a slope measured across the turn would flatten the edge there.
float renderPixelSpan(vec2 uv, float d, vec2 renderPixel)
{
    if (edgeTerms() == 1)
        return 0.0;
    const float nearby = 1.0 / 4096.0;
    vec2 across = vec2(nearby, 0.0);
    vec2 down = vec2(0.0, nearby);
    vec2 slope = vec2(max(abs(shapeDistance(uv + across) - d), abs(d - shapeDistance(uv - across))),
                      max(abs(shapeDistance(uv + down) - d), abs(d - shapeDistance(uv - down)))) / nearby;
    return length(slope * renderPixel);
}

float edgeRamp(float d, float edge, float span)
{
    int terms = edgeTerms();
    float sum = 0.0;
    for (int i = 0; i < terms; ++i)
        sum += smoothstep(-edge, 0.0, d + ((float(i) + 0.5) / float(terms) - 0.5) * span);
    return sum / float(terms);
}

// 1 inside the content's square, widened on every side by how far the
// mean reaches past the outline (0 at full size): the rectangle's outline
// is the square's, and a preview pixel whose centre lies just outside it
// still stands for full-size pixels inside.
float insideSquare(vec2 uv, float span)
{
    float reach = (0.5 - 0.5 / float(edgeTerms())) * span;
    vec2 inside = step(vec2(-reach), uv) * (1.0 - step(vec2(1.0 + reach), uv));
    return inside.x * inside.y;
}
)";

// A shape in the unit square of uv, centred, fading over `edge` inside its
// outline.
std::string shapeContentGlsl(Shapes::ShapeType shape, const char *size1, const char *size2)
{
    return std::string(Shapes::shapeFunctionGlsl(static_cast<int>(shape))) + kShapeEdgeGlsl + R"(
float shapeDistance(vec2 uv)
{
    return shapeFunc(uv, vec2(0.5), )" +
           size1 + ", " + size2 + R"();
}

vec4 readContentColor(vec2 uv, float edge, vec2 renderPixel)
{
    float d = shapeDistance(uv);
    float span = renderPixelSpan(uv, d, renderPixel);
    return vec4(contentColor.rgb, (1.0 - edgeRamp(d, edge, span)) * insideSquare(uv, span));
}
)";
}

// Solid up to its outline, fading over `edge` outside it: heart() is
// positive inside. Its units are larger than uv's, so the square widened by
// its reach holds all that a preview shows of it.
constexpr const char *kHeartGlsl = R"(
float heart(vec2 st)
{
    float ss = 1.0 + 0.47572011286185856 * sin(11.30958 + st.y * 0.5) * 0.09071795328941251;
    st = st * (vec2(0.5, 1.5) + ss * vec2(0.5, -0.5));
    st = st * 0.6;
    st.y = -0.1 - st.y * 1.2 + abs(st.x) * (1.0 - abs(st.x));
    return 0.5 - length(st);
}

float shapeDistance(vec2 uv)
{
    return heart(vec2(1.0) - uv * 2.0);
}

vec4 readContentColor(vec2 uv, float edge, vec2 renderPixel)
{
    float h = shapeDistance(uv);
    float span = renderPixelSpan(uv, h, renderPixel);
    return vec4(contentColor.rgb, edgeRamp(h, edge, span) * insideSquare(uv, span));
}
)";

// The content layer filtered on premultiplied colour (texels past its edge
// repeat the edge), returned straight: sampleStraight, as the layer is
// uploaded at 8 bits. It is cut hard at its own edge.
constexpr const char *kLayerContentGlsl = R"(
vec4 readContentColor(vec2 uv, float edge, vec2 renderPixel)
{
    vec4 c = sampleStraight(videoTexture, uv);
    c.a *= pixelStrength(uv);
    return c;
}
)";

// The shapes of the "Content Type" menu in their unit square; the heart
// (2) and the layer (10) have texts of their own.
struct ShapeContent {
    int contentType;
    Shapes::ShapeType shape;
    const char *size1;
    const char *size2;
};

constexpr ShapeContent kShapeContents[] = {
    {0, Shapes::ShapeType::Circle, "0.5", "0.0"},    {1, Shapes::ShapeType::Ring, "0.5", "0.3"},
    {3, Shapes::ShapeType::Cross, "0.8", "0.3"},     {4, Shapes::ShapeType::Triangle, "0.25", "0.0"},
    {5, Shapes::ShapeType::Rectangle, "0.5", "0.5"}, {6, Shapes::ShapeType::Hexagon, "0.4", "0.0"},
    {7, Shapes::ShapeType::Octagon, "0.4", "0.0"},   {8, Shapes::ShapeType::TShape, "0.6", "0.2"},
    {9, Shapes::ShapeType::Chevron, "0.3", "0.0"},
};

constexpr int kHeartContent = 2;

std::string contentGlsl(int contentType)
{
    if (contentType == kHeartContent)
        return std::string(kShapeEdgeGlsl) + kHeartGlsl;
    for (const ShapeContent &content : kShapeContents) {
        if (content.contentType == contentType)
            return shapeContentGlsl(content.shape, content.size1, content.size2);
    }
    return std::string(kPremultipliedReadGlsl) + kStraightSampleGlsl + kLayerContentGlsl;
}

// Content outside its own square (readContentColor cuts it), or whose
// sample left the cell, is cut.
constexpr const char *kClippedColorGlsl = R"(
vec4 getColor(ShapeSample shapeSample)
{
    vec2 uv = getUV(shapeSample);
    vec4 c = readContentColor(uv, shapeSample.edgeSize, shapeSample.renderPixel);
    c.a *= pixelStrength(getUVS(shapeSample)) * (1.0 - shapeSample.opacity);
    return c;
}
)";

// "Sample Map" without "Clip Content": the map repeats.
constexpr const char *kRepeatedColorGlsl = R"(
vec4 getColor(ShapeSample shapeSample)
{
    vec2 uv = fract(getUV(shapeSample));
    vec4 c = readContentColor(uv, shapeSample.edgeSize, shapeSample.renderPixel);
    c.a *= pixelStrength(uv) * (1.0 - shapeSample.opacity);
    return c;
}
)";

} // namespace

std::string gridVertexSource()
{
    return kVertexGlsl;
}

std::string gridFragmentSource(const GridProgramKey &key)
{
    std::string source = kHeadGlsl;
    source += kLinearTransitionUniformsGlsl;
    source += Shapes::kShapeConstantsGlsl;
    source += kTransitionHashGlsl;
    source += kRotateGlsl;
    source += pointToLineGlsl("pointToLineLength");
    source += kFastPercentFilterGlsl;
    source += linearSweepGlsl("pointToLineLength");
    source += seededRandomGlsl("affectRand", "0.12", "affectRandomSeed");
    source += seededRandomGlsl("srand", "3.1415");
    source += kChosenDeclarationsGlsl;
    source += kBodyGlsl;
    source += uvGlsl(key.contentMode);
    source += contentGlsl(key.contentType);
    source += key.affectMode == 0 ? kLinearAffectGlsl : kRandomAffectGlsl;
    source += key.clipContent ? kClippedColorGlsl : kRepeatedColorGlsl;
    return effectFragmentSource(source);
}

std::unique_ptr<OpenglShader> makeGridProgram(const GridProgramKey &key)
{
    auto program = std::make_unique<OpenglShader>(gridVertexSource(), gridFragmentSource(key));
    program->addAttribute("position", kPositionLocation);
    program->addAttribute("input_grid", kGridLocation);
    program->addAttribute("input_origin", kOriginLocation);
    return program;
}

} // namespace Orvyn::PatternGrid
