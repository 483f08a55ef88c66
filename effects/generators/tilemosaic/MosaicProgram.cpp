#include "effects/generators/tilemosaic/MosaicProgram.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "effects/common/FullSizePositionGlsl.hpp"
#include "effects/common/LinearTransitionGlsl.hpp"
#include "framework/render/ShaderConventions.hpp"

namespace Orvyn::TileMosaic {

namespace {

// Tiles are laid out in full-size pixels: x across the layer, y down its
// rows, both from 0 at the top-left corner. texSize is the layer's W x H as
// rendered; fullSize is that times the preview's divisor, and a preview
// pixel stands for the full-size pixel in the middle of those it covers
// (fullSizePosition).
// So a preview cuts the same tiles, picks the same ones at random and
// sweeps them away at the same progress as the full render, only smaller.
constexpr const char *kHead = R"(
in vec2 uv;
uniform sampler2D videoTexture;
uniform float multiplier16bit;
uniform float fadePercent;
uniform float sizeRandomSeed;
uniform float dissolveRandomSeed;
uniform float maxSideLength;
uniform float sizeLevel;
uniform float sizeRandomLimit;
uniform float useAlpha;
uniform vec2 normalBlockSize;
uniform vec2 maxBlockSize;
uniform vec2 texSize;
uniform vec2 fullSize;
out vec4 colourOut;

struct MosicSample {
    vec2 texCoords;
    vec2 colorCoords;
    vec2 grid;
    vec4 color;
    vec2 center;
    vec2 realUnitSize;
};
)";

// A tile's centre is held a pixel inside the layer, so that no tile lies on
// a sweep's start line. A layer one pixel across has no such range: its
// tiles are centred on the pixel.
constexpr const char *kSampleFunctions = R"(
vec2 restrainPosition(vec2 p)
{
    vec2 middle = fullSize * 0.5;
    return clamp(p, min(vec2(1.0), middle), max(fullSize - 1.0, middle));
}

// The tile's colour, premultiplied: the input at the tile's colour point,
// filtered on premultiplied colour, so that what lies under transparent
// pixels never tints a tile.
vec4 uniformColor(MosicSample s)
{
    return premultipliedBilinear(videoTexture, s.colorCoords / fullSize, multiplier16bit);
}

void mosaicColor(inout MosicSample s)
{
    s.color = uniformColor(s);
}

// The cell of pixel p whose colour point is sampleLoc.
MosicSample cellWithColourPoint(vec2 p, vec2 sampleLoc, vec2 block)
{
    MosicSample s;
    s.texCoords = p;
    s.colorCoords = sampleLoc;
    s.grid = vec2(0.0);
    s.color = vec4(0.0);
    s.center = restrainPosition(sampleLoc);
    s.realUnitSize = block;
    return s;
}
)";

// A tile's colour (premultiplied) falls to 0 when it is taken away.
// Distances are measured from the tile's centre, so a tile goes whole. The
// plain forms cut at the sweep's edge; the feathered ones let each tile
// wait a random share of the feather band, so the edge breaks up.
constexpr const char *kPlainTransitions = R"(
void dissolveTransitionLinear(inout MosicSample s)
{
    float t = linearSweepDistance(s.center) / linearSweepExtent();
    s.color *= fastPercentFilter(dissolveTransitionPercent, t);
}

void dissolveTransitionRadioOut(inout MosicSample s)
{
    float t = distance(s.center, fullSize * 0.5) / maxSideLength;
    s.color *= fastPercentFilter(dissolveTransitionPercent, t);
}

void dissolveTransitionRadioIn(inout MosicSample s)
{
    float q = 1.0 - dissolveTransitionPercent;
    float t = distance(s.center, fullSize * 0.5) / maxSideLength;
    s.color *= 1.0 - fastPercentFilter(q, t);
}
)";

constexpr const char *kFeatheredTransitions = R"(
void dissolveTransitionLinear(inout MosicSample s)
{
    float span = linearSweepExtent() + dissolveFeather;
    float f = dissolveFeather / span;
    float t = linearSweepDistance(s.center) / span;
    s.color *= 1.0 - fastPercentFilter(rand2(s.center) * f, dissolveTransitionPercent - t);
}

void dissolveTransitionRadioOut(inout MosicSample s)
{
    float span = maxSideLength + dissolveFeather;
    float f = dissolveFeather / span;
    float t = distance(s.center, fullSize * 0.5) / span;
    s.color *= 1.0 - fastPercentFilter(rand2(s.center) * f, dissolveTransitionPercent - t);
}

void dissolveTransitionRadioIn(inout MosicSample s)
{
    float q = 1.0 - dissolveTransitionPercent;
    float span = maxSideLength + dissolveFeather;
    float f = dissolveFeather / span;
    float t = distance(s.center, fullSize * 0.5) / span;
    s.color *= fastPercentFilter(rand2(s.center) * f, q - t);
}
)";

// The random dissolve takes a tile when its hash falls below "Dissolve".
constexpr const char *kDissolveOpen = R"(
void dissolve(inout MosicSample s)
{
    s.color *= 1.0 - fastPercentFilter(rand2(s.center), fadePercent);
)";

const char *transitionCall(int transitionType)
{
    switch (transitionType) {
    case 1:
        return "    dissolveTransitionLinear(s);\n";
    case 2:
        return "    dissolveTransitionRadioIn(s);\n";
    case 3:
        return "    dissolveTransitionRadioOut(s);\n";
    default:
        return "";
    }
}

// The tile choice: the largest tile of the sizeLevel hierarchy when the
// hash of its cell falls below "Size Random" and above one half; then each
// smaller level with an even chance; else the normal tile. Grid indices are
// scaled by 10^level so that cells of different levels hash apart.
constexpr const char *kTileChoice = R"(
vec2 cellGrid(vec2 loc, vec2 block, float level)
{
    return floor(loc / block) * pow(10.0, level);
}

MosicSample chooseTile(vec2 p, vec2 normal, vec2 maxSize, vec2 texCoords)
{
    MosicSample s = cellSample(p, normal);
    s.grid = cellGrid(p, normal, sizeLevel);
    s.texCoords = texCoords;
    float r = rand(cellGrid(p, maxSize, sizeLevel));
    if (sizeRandomLimit > 0.0 && r < sizeRandomLimit) {
        for (float level = sizeLevel; level > 0.0; level -= 1.0) {
            vec2 unit = maxSize / pow(2.0, sizeLevel - level);
            vec2 grid = cellGrid(p, unit, level);
            if (rand(grid) >= 0.5) {
                s = cellSample(p, unit);
                s.grid = grid;
                s.texCoords = texCoords;
                break;
            }
        }
    }
    return s;
}
)";

// Squares: the cell's colour point is its centre.
constexpr const char *kSquareCells = R"(
MosicSample cellSample(vec2 p, vec2 block)
{
    vec2 offset = mod(p, block);
    return cellWithColourPoint(p, p - offset + 0.5 * block, block);
}
)";

constexpr const char *kSquareTile = R"(
MosicSample getComplexSquareMosaicSample(vec2 p, vec2 normal, vec2 maxSize)
{
    return chooseTile(p, normal, maxSize, p);
}

MosicSample tileSample(vec2 p)
{
    return getComplexSquareMosaicSample(p, normalBlockSize, maxBlockSize);
}
)";

// Triangles: the layer is sheared by half a tile width per tile height, so
// that each sheared rectangular cell splits along its diagonal into two
// triangles, with rows of triangles pointing alternately up and down, each
// row half a base along from the next. The side of the diagonal is found by
// cross-multiplying: offset.y is 0 on the first row of every cell.
constexpr const char *kTriangleCells = R"(
mat2 triangleMat(vec2 s)
{
    return mat2(1.0, 0.0, (s.x * 0.5) / s.y, 1.0);
}

mat2 inverseTriangleMat(vec2 s)
{
    return mat2(1.0, 0.0, -(s.x * 0.5) / s.y, 1.0);
}

MosicSample cellSample(vec2 p, vec2 block)
{
    vec2 offset = mod(p, block);
    float pastDiagonal = step(block.x * offset.y, offset.x * block.y);
    vec2 centre = mix(vec2(0.32 * block.x, 0.625 * block.y), vec2(0.675 * block.x, 0.375 * block.y), pastDiagonal);
    return cellWithColourPoint(p, inverseTriangleMat(block) * (p - offset + centre), block);
}
)";

constexpr const char *kTriangleTile = R"(
MosicSample getComplexTriangleMosaicSample(vec2 p, vec2 normal, vec2 maxSize)
{
    return chooseTile(triangleMat(maxSize) * p, normal, maxSize, p);
}

MosicSample tileSample(vec2 p)
{
    return getComplexTriangleMosaicSample(p, normalBlockSize, maxBlockSize);
}
)";

// The tile (premultiplied) goes over the background (the input, or nothing
// with "Use Alpha"), written premultiplied: a tile of half-transparent
// white over nothing stays white at alpha 0.5.
constexpr const char *kMain = R"(
vec4 tileColor(vec2 p)
{
    MosicSample s = tileSample(p);
    mosaicColor(s);
    dissolve(s);
    return s.color;
}

void main()
{
    vec2 texCoords = floor(uv * texSize);
    vec4 texColor = swapChannel(texelAtFragment(videoTexture)) * multiplier16bit;
    vec4 background = mix(texColor, vec4(0.0), useAlpha);
    vec4 tile = tileColor(floor(fullSizePosition(texCoords + 0.5)));
    float behind = background.a * (1.0 - tile.a);
    float alpha = tile.a + behind;
    colourOut = vec4(tile.rgb + background.rgb * behind, alpha);
}
)";

} // namespace

std::string mosaicFragmentSource(const MosaicProgramKey &key)
{
    std::string source = kHead;
    source += kPremultipliedReadGlsl;
    source += kFullSizePositionGlsl;
    source += kLinearTransitionUniformsGlsl;
    source += kRotateGlsl;
    source += pointToLineGlsl("projectLength");
    source += linearSweepGlsl("projectLength");
    source += kTransitionHashGlsl;
    source += seededRandomGlsl("rand", "0.12", "sizeRandomSeed");
    source += seededRandomGlsl("rand2", "0.34", "dissolveRandomSeed");
    source += kFastPercentFilterGlsl;
    source += kSampleFunctions;
    source += key.feathered ? kFeatheredTransitions : kPlainTransitions;
    source += kDissolveOpen;
    source += transitionCall(key.transitionType);
    source += "}\n";
    const bool squares = key.shapeType == 0;
    source += squares ? kSquareCells : kTriangleCells;
    source += kTileChoice;
    source += squares ? kSquareTile : kTriangleTile;
    source += kMain;
    return effectFragmentSource(source);
}

std::unique_ptr<OpenglShader> buildMosaicProgram(const MosaicProgramKey &key)
{
    return makeEffectQuad2DProgram(mosaicFragmentSource(key));
}

} // namespace Orvyn::TileMosaic
