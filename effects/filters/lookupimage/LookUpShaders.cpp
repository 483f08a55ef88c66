#include "effects/filters/lookupimage/LookUpShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"
#include "framework/render/ShaderConventions.hpp"


namespace Orvyn::GaussianBlur {

namespace {

// The pixel size of a table is not part of its layout: a preview hands over
// the table layer made smaller with everything else.
struct TableLayout {
    int tilesPerRow;
    constexpr int levels() const { return tilesPerRow * tilesPerRow - 1; }
};

constexpr TableLayout kLayout8x8{8}; // 512 x 512 at full size
constexpr TableLayout kLayout4x4{4}; // 64 x 64 at full size

constexpr const char *kHeader = R"(
in vec2 uv;
uniform sampler2D videoTexture;
uniform sampler2D lookUpTexture;
uniform float multiplier16bit;
uniform float intensity;
uniform float previewDivisor;
out vec4 colourOut;
)";

// Where tile `tile` is read at red and green `redGreen`, in texture
// coordinates of the table as handed over, whatever its size. A preview
// hands it over made smaller, each texel the mean of previewDivisor x
// previewDivisor full-size pixels and the remainder of a side dropped (512
// pixels come as 170 at a third, standing for 510): the tiles' edges lie
// where the full-size table has them, its side taken as the whole number
// of tiles the handed-over texels reach into. Red and green 0 and 1 fall
// on the centres of the first and last texels that lie wholly inside the
// tile, so the linear filter never reaches into the next tile, and where
// the tiles are whole texels wide (512 / 8 or 256 / 8) the levels 0 and 1
// are exactly the tile's first and last texels. An edge falls on a texel
// border when it is a whole number of texels; the margin keeps a division
// rounded either way from taking the texel beyond.
constexpr const char *kTableLookUp = R"(
vec2 tablePosition(float tile, vec2 redGreen)
{
    vec2 size = vec2(textureSize(lookUpTexture, 0));
    vec2 fullSize = previewDivisor > 1.0 ? ceil(size * previewDivisor / kTilesPerRow) * kTilesPerRow : size;
    vec2 tileSize = fullSize / kTilesPerRow;
    float row = floor(tile / kTilesPerRow);
    vec2 cell = vec2(tile - row * kTilesPerRow, row);
    vec2 first = ceil(cell * tileSize / previewDivisor - 1e-3) + 0.5;
    vec2 last = floor((cell + 1.0) * tileSize / previewDivisor + 1e-3) - 0.5;
    return (first + (last - first) * redGreen) / size;
}

// The table's colour for straight `c`, mixed into it by `intensity`; the
// input's alpha stays (the table's only weighs its texels). The texels
// are mixed as premultiplied colour: what the table stores under alpha 0
// never shows, and a translucent texel keeps its colour.
vec4 lookUp(vec4 c)
{
    float blue = c.b * kLevels;
    vec4 below = premultipliedBilinear(lookUpTexture, tablePosition(floor(blue), c.rg), 1.0);
    vec4 above = premultipliedBilinear(lookUpTexture, tablePosition(ceil(blue), c.rg), 1.0);
    vec4 table = mix(below, above, fract(blue));
    vec3 colour = table.a > 0.0 ? table.rgb / table.a : vec3(0.0);
    return vec4(mix(c.rgb, colour, intensity), c.a);
}
)";

constexpr const char *kPassThrough = R"(
vec4 lookUp(vec4 c)
{
    return c;
}
)";

// The input is read at the pixel being written, exactly.
constexpr const char *kMain = R"(
void main()
{
    vec4 c = lookUp(swapChannel(texelAtFragment(videoTexture)));
    c *= multiplier16bit;
    colourOut = vec4(c.rgb * c.a, c.a);
}
)";

std::string tableLookUp(const TableLayout &layout)
{
    const auto constant = [](const char *name, int value) {
        return "const float " + std::string(name) + " = " + std::to_string(value) + ".0;\n";
    };
    return constant("kTilesPerRow", layout.tilesPerRow) + constant("kLevels", layout.levels()) + kTableLookUp;
}

} // namespace

LookUpTable lookUpTableFor(int lookUpType, bool layerPresent)
{
    if (!layerPresent)
        return LookUpTable::None;
    switch (lookUpType) {
    case 1:
        return LookUpTable::Tiles8x8;
    case 2:
        return LookUpTable::Tiles4x4;
    default:
        return LookUpTable::None;
    }
}

std::string lookUpFragmentSource(LookUpTable table)
{
    std::string source = effectFragmentSource(kHeader);
    switch (table) {
    case LookUpTable::Tiles8x8:
        source += kPremultipliedReadGlsl + tableLookUp(kLayout8x8);
        break;
    case LookUpTable::Tiles4x4:
        source += kPremultipliedReadGlsl + tableLookUp(kLayout4x4);
        break;
    case LookUpTable::None:
        source += kPassThrough;
        break;
    }
    return source + kMain;
}

} // namespace Orvyn::GaussianBlur
