// The lighting pass of QX 3D Bevel: one full-frame program that shades the
// height map as a relief lit by two lights, with a physically based
// (Cook-Torrance, GGX) specular term, its colour taken from a map.
#pragma once

#include <string>

namespace Orvyn::Bevel {

// The five maps, 0-based as the renderer holds "Map Type".
enum class MapType {
    Color = 0,       // the "Color" parameter
    CustomLayer = 1, // the "Map Layer", mirrored-repeated over the layer
    Golden = 2,      // procedural swirls in gold
    CyberPunk = 3,   // the same swirls in violet
    Rainbow = 4,     // procedural bands of colour
};
inline constexpr int kMapCount = 5;

// Passes `uv` on and the step to the neighbouring pixel, (-1 / viewSize.x,
// -1 / viewSize.y), as `step`.
extern const char *const kLightingVertexShader;

// How the lighting reads the height map.
enum class HeightRead {
    // A map smaller than the view: filtered between its texels.
    Filtered,
    // A map of the view's own size, read at texel centres only: one fetch.
    MapAtPixels,
};

// The lighting program's fragment source with the map of `mapType` (taken
// within 0..4).
std::string lightingFragmentSource(int mapType, HeightRead heightRead);

} // namespace Orvyn::Bevel
