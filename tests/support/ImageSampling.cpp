/*
 * Gives effect models straight-colour images and texture-like reads on the CPU. A host world is
 * scaled to 0..1 first, then sampled by blending neighbours or wrapped as a model for whole-image
 * comparison.
 */
#include "ImageSampling.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {

RgbaImage straightImage(const Host::World &world)
{
    const double scale = hostScale(world.format());
    RgbaImage image(world.width(), world.height());
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            const Host::PixelValue p = world.pixel(x, y);
            image.at(x, y) = {p.red / scale, p.green / scale, p.blue / scale, p.alpha / scale};
        }
    }
    return image;
}

Rgba mix(const Rgba &p, const Rgba &q, double t)
{
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

Rgba bilinear(const RgbaImage &image, double u, double v)
{
    const double u0 = std::floor(u);
    const double v0 = std::floor(v);
    // Only the texel indices are clamped; the blend weights come from the unclamped floor. At u =
    // -0.5 both columns become 0, so the edge pixel comes back unchanged, while u = 2.25 blends
    // columns 2 and 3 with weight 0.25.
    const auto clampX = [&](double x) { return std::clamp(static_cast<int>(x), 0, image.width - 1); };
    const auto clampY = [&](double y) { return std::clamp(static_cast<int>(y), 0, image.height - 1); };
    const Rgba top = mix(image.at(clampX(u0), clampY(v0)), image.at(clampX(u0 + 1), clampY(v0)), u - u0);
    const Rgba bottom = mix(image.at(clampX(u0), clampY(v0 + 1)), image.at(clampX(u0 + 1), clampY(v0 + 1)), u - u0);
    return mix(top, bottom, v - v0);
}

PixelModel pixelsOf(const RgbaImage &straight)
{
    // The incoming colour is ignored, since the position alone picks the result.
    return [&straight](const StraightColour &, int x, int y) {
        const Rgba &p = straight.at(x, y);
        return StraightColour{p.r, p.g, p.b, p.a};
    };
}

} // namespace Orvyn::Testing
