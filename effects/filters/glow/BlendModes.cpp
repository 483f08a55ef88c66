/*
 * Holds a constant table that pairs each blend mode with its GLSL function name and the snippet
 * defining it. Lookups clamp the mode first, so any int yields a valid row, and the returned span
 * and reference point at static data that callers may keep.
 */
#include "effects/filters/glow/BlendModes.hpp"

#include <algorithm>
#include <array>

namespace Orvyn::Glow {
namespace {

constexpr std::string_view kMultiply = R"(
vec3 BlendMultiply(vec3 base, vec3 blend)
{
    return base * blend;
}
)";

constexpr std::string_view kAdd = R"(
vec3 BlendAdd(vec3 base, vec3 blend)
{
    return min(base + blend, vec3(1.0));
}
)";

constexpr std::string_view kLighten = R"(
float BlendLightenf(float base, float blend)
{
    return max(blend, base);
}
vec3 BlendLighten(vec3 base, vec3 blend)
{
    return vec3(BlendLightenf(base.r, blend.r), BlendLightenf(base.g, blend.g), BlendLightenf(base.b, blend.b));
}
)";

constexpr std::string_view kScreen = R"(
float BlendScreenf(float base, float blend)
{
    return 1.0 - ((1.0 - base) * (1.0 - blend));
}
vec3 BlendScreen(vec3 base, vec3 blend)
{
    return vec3(BlendScreenf(base.r, blend.r), BlendScreenf(base.g, blend.g), BlendScreenf(base.b, blend.b));
}
)";

// The two branches meet at base 0.5, where both give blend. With blend 0.25, base 0.25 darkens to
// 0.125 and base 0.75 gives 1 - 2 * 0.25 * 0.75 = 0.625.
constexpr std::string_view kOverlay = R"(
float BlendOverlayf(float base, float blend)
{
    return base < 0.5 ? (2.0 * base * blend) : (1.0 - 2.0 * (1.0 - base) * (1.0 - blend));
}
vec3 BlendOverlay(vec3 base, vec3 blend)
{
    return vec3(BlendOverlayf(base.r, blend.r), BlendOverlayf(base.g, blend.g), BlendOverlayf(base.b, blend.b));
}
)";

// blendMode indexes by position, so each row's id must equal its place here, and its name must
// match the function its snippet defines.
constexpr std::array<BlendMode, kBlendModeCount> kModes = {{
    {0, "BlendMultiply", kMultiply},
    {1, "BlendAdd", kAdd},
    {2, "BlendLighten", kLighten},
    {3, "BlendScreen", kScreen},
    {4, "BlendOverlay", kOverlay},
}};

} // namespace

std::span<const BlendMode> blendModes()
{
    return kModes;
}

int clampBlendMode(int mode)
{
    // For example, -1 becomes 0 and 9 becomes 4.
    return std::clamp(mode, 0, kBlendModeCount - 1);
}

const BlendMode &blendMode(int mode)
{
    return kModes[static_cast<std::size_t>(clampBlendMode(mode))];
}

} // namespace Orvyn::Glow
