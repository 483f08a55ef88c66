#include "effects/filters/lookupimage/LookUpShaders.hpp"

#include "effects/common/EffectQuad2D.hpp"


namespace Orvyn::GaussianBlur {

namespace {

struct TableLayout {
    int tilesPerRow;
    int tileSize; // pixels
    constexpr int levels() const { return tilesPerRow * tilesPerRow - 1; }
    constexpr int imageSize() const { return tilesPerRow * tileSize; }
};

constexpr TableLayout kLayout8x8{8, 64}; // 512 x 512
constexpr TableLayout kLayout4x4{4, 16}; // 64 x 64

constexpr const char *kHeader = R"(
in vec2 uv;
uniform sampler2D videoTexture;
uniform sampler2D lookUpTexture;
uniform float multiplier16bit;
uniform float intensity;
out vec4 colourOut;
)";

// Where tile `tile` is read at red and green `redGreen`: half a texel in
// from the tile's edges, so the linear filter never reaches into the next
// tile, and texel centres exactly at the levels 0 and 1.
constexpr const char *kTableLookUp = R"(
vec2 tablePosition(float tile, vec2 redGreen)
{
    float row = floor(tile / kTilesPerRow);
    vec2 corner = vec2(tile - row * kTilesPerRow, row) / kTilesPerRow;
    return corner + 0.5 / kImageSize + (1.0 / kTilesPerRow - 1.0 / kImageSize) * redGreen;
}

// The table's colour for straight `c`, mixed into it by `intensity`; the
// input's alpha stays (the table's is not used).
vec4 lookUp(vec4 c)
{
    float blue = c.b * kLevels;
    vec4 below = texture(lookUpTexture, tablePosition(floor(blue), c.rg));
    vec4 above = texture(lookUpTexture, tablePosition(ceil(blue), c.rg));
    vec3 table = swapChannel(mix(below, above, fract(blue))).rgb;
    return vec4(mix(c.rgb, table, intensity), c.a);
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
    return constant("kTilesPerRow", layout.tilesPerRow) + constant("kLevels", layout.levels()) +
           constant("kImageSize", layout.imageSize()) + kTableLookUp;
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
        source += tableLookUp(kLayout8x8);
        break;
    case LookUpTable::Tiles4x4:
        source += tableLookUp(kLayout4x4);
        break;
    case LookUpTable::None:
        source += kPassThrough;
        break;
    }
    return source + kMain;
}

} // namespace Orvyn::GaussianBlur
