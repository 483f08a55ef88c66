/*
 * Works out in plain arithmetic the colours and alpha values that a rendered bevel is compared
 * with. flatInteriorColour starts from the ambient share and adds one lightTerm for each light;
 * the map functions give colours that can serve as its albedo, two of them by tinting the same
 * swirl. edgeAlpha handles the border separately. Colours are left unclamped until toByte, so
 * values below 0 or above 1 on the way are normal. Nothing is stored between calls, so their order
 * is free.
 */
#include "BevelModel.hpp"

#include <algorithm>
#include <cmath>

namespace Orvyn::Testing {
namespace {

constexpr double kPi = 3.14159265359;

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(Vec3 a) { return std::sqrt(dot(a, a)); }
// The vector must not have zero length, as the division would give infinities and NaN.
Vec3 normalised(Vec3 a) { return a * (1.0 / length(a)); }

// The two edges must differ, or the division has a zero below it; edgeAlpha takes another branch
// in those cases. A quarter of the way along, t = 0.25 gives 0.0625 x 2.5 = 0.156.
double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Cook-Torrance with the GGX distribution, Schlick-GGX geometry and
// Schlick's Fresnel; the radiance falls with the cube of the distance and
// scales with the albedo's luma.
Vec3 lightTerm(const LightModel &light, Vec3 point, Vec3 n, Vec3 view, Vec3 f0, const SurfaceModel &surface)
{
    // A point light is measured from the pixel. A parallel one uses position minus target, so its
    // direction and its distance, and with them the falloff, are the same at each pixel.
    const Vec3 toLight = light.type == 0 ? light.position - point : light.position - light.target;
    const double dist = length(toLight);
    // A light on the pixel itself, or a parallel light whose position equals its target, has no
    // direction and adds nothing.
    if (dist < 1e-6)
        return {};
    const Vec3 l = toLight * (1.0 / dist);
    const Vec3 h = normalised(view + l);
    const Vec3 albedo = surface.albedo;
    const double luma = 0.2125 * albedo.x + 0.7154 * albedo.y + 0.0721 * albedo.z;
    // Twice the distance leaves an eighth of the light. As luma scales the whole radiance, a black
    // albedo removes the highlight too.
    const Vec3 radiance = light.colour * (luma * light.strength / (dist * dist * dist));

    const double a = surface.roughness * surface.roughness;
    const double a2 = a * a;
    const double nh = std::max(dot(n, h), 0.0);
    // With n and h aligned this equals a2, so the distribution peaks at 1 / (pi x a2): roughness
    // 0.45 gives a2 = 0.041 and a peak of about 7.8.
    const double denominator = nh * nh * (a2 - 1.0) + 1.0;
    const double distribution = a2 / (kPi * denominator * denominator);
    const double k = (surface.roughness + 1.0) * (surface.roughness + 1.0) / 8.0;
    // Runs from 0 at c = 0 to 1 at c = 1; k is above 0, so the divisor never reaches zero in that
    // range.
    const auto schlick = [k](double c) { return c / (c * (1.0 - k) + k); };
    const double nv = std::max(dot(n, view), 0.0);
    const double nl = std::max(dot(n, l), 0.0);
    const double geometry = schlick(nv) * schlick(nl);
    const double hv = std::max(dot(h, view), 0.0);
    // Rounding can put hv slightly above 1, and the inner max keeps the base of the power from
    // going negative.
    const double fresnelWeight = std::pow(std::max(1.0 - hv, 0.0), 5.0);
    const Vec3 fresnel = f0 + (Vec3{1, 1, 1} - f0) * fresnelWeight;
    // The 0.001 keeps the division finite when nv or nl is 0.
    const Vec3 specular = fresnel * (distribution * geometry / (4.0 * nv * nl + 0.001));
    // At metallic 1 this is zero, and the light adds its specular part alone.
    const Vec3 diffuseShare = (Vec3{1, 1, 1} - fresnel) * (1.0 - surface.metallic);
    return (diffuseShare * albedo * (1.0 / kPi) + specular) * radiance * nl;
}

// The swirl shared by Golden and Cyber Punk.
double swirl(double u, double v, double mapSize, double evolution)
{
    // Moves the centre of the layer to 0 and spreads it over -3.5 to 3.5.
    double qx = 7.0 * (u - 0.5);
    double qy = 7.0 * (v - 0.5);
    // A larger map size means fewer passes. As i grows by a tenth each time, size 0 (limit 44.4)
    // gives 40 passes and size 1 (limit 40.4) gives 39.
    const float limit = 44.4f - 4.0f * static_cast<float>(mapSize);
    for (float i = 1.0f; i < limit; i *= 1.1f) {
        // Both new coordinates are worked out from the old pair before either is stored; writing
        // qx early would change oy and the whole pattern.
        const double ox = qx + (0.5 / i) * std::cos(i * qy + 0.297 * evolution + 0.03 * i) + 1.3;
        const double oy = qy + (0.5 / i) * std::cos(i * qx + 0.414 * evolution + 0.03 * (i + 10.0)) + 1.9;
        qx = ox;
        qy = oy;
    }
    const double r = 0.5 * std::sin(3.0 * qx) + 0.5;
    const double g = 0.5 * std::sin(3.0 * qy) + 0.5;
    // Unlike r and g this is not shifted into 0..1, so the result runs from -0.43 to 1.29.
    const double b = std::sin(1.3 * qx + 1.7 * qy);
    return 0.43 * (r + g + b);
}

} // namespace

Vec3 flatInteriorColour(double u, double v, const SurfaceModel &surface, const std::array<LightModel, 2> &lights)
{
    const Vec3 point{u, v, 0.0};
    const Vec3 normal{0.0, 0.0, -1.0};
    // From the pixel towards a camera at (0.5, 0.5, -1). Its length is at least 1, so normalising
    // it is well defined.
    const Vec3 view = normalised(Vec3{0.5, 0.5, -1.0} - point);
    // The effect's own mix: F0 runs from 0.04 to 1 with the metallic share,
    // whatever the albedo (not the usual mix towards the albedo).
    const double f = 0.04 + (1.0 - 0.04) * surface.metallic;
    const Vec3 f0{f, f, f};
    Vec3 colour = surface.albedo * surface.ambient;
    for (const LightModel &light : lights)
        colour = colour + lightTerm(light, point, normal, view, f0, surface);
    return colour;
}

Vec3 goldenMap(double u, double v, double mapSize, double evolution)
{
    const double f = swirl(u, v, mapSize, evolution);
    // For example, f = 0.4 gives (1.0, 0.5, 0.2); a larger f takes red past 1.
    return {f + 0.6, 0.2 + 0.75 * f, 0.2};
}

Vec3 cyberPunkMap(double u, double v, double mapSize, double evolution)
{
    const double f = swirl(u, v, mapSize, evolution);
    return {0.35 * f + 0.4, 0.25 * f, 0.5};
}

Vec3 rainbowMap(double u, double v, double mapSize, double evolution)
{
    double px = 2.0 * u - 1.0;
    double py = 2.0 * v - 1.0;
    // The cast drops the fraction, so the limit moves in whole steps: sizes below 0.25 keep 44,
    // 0.25 gives 43 and 1 gives 40.
    const int limit = 44 - static_cast<int>(4.0f * static_cast<float>(mapSize));
    for (int i = 1; i < limit; ++i) {
        const double x = px + (0.5 / i) * std::cos(i * py + evolution * 11.0 / 37.0 + 0.03 * i) + 1.3;
        const double y = py + (0.5 / i) * std::cos(i * px + evolution * 17.0 / 41.0 + 0.03 * (i + 10.0)) + 1.9;
        px = x;
        py = y;
    }
    // Blue can be as low as -1, which toByte turns into 0.
    return {0.5 * std::sin(3.0 * px) + 0.5, 0.5 * std::sin(3.0 * py) + 0.5, std::sin(1.3 * px + 1.7 * py)};
}

double edgeAlpha(double h, double startClip, double gamma, double edgeClip, double edgeFeather)
{
    // At a start clip of 1 smoothstep would have equal edges, so a hard step takes over; h = 1
    // with a clip of 1 then gives 0, as the comparison is strict.
    const double shaped = startClip >= 1.0 ? (h > startClip ? 1.0 : 0.0) : smoothstep(startClip, 1.0, h);
    // Gamma must be above 0. A gamma of 2 takes the square root, lifting 0.25 to 0.5.
    const double w = std::pow(shaped, 1.0 / gamma);
    // The ramp is at most a tenth of the room left above the clip: a clip of 0.5 with feather 0.2
    // gives 0.5 x 0.2 x 0.1 = 0.01, so alpha rises between 0.50 and 0.51.
    const double feather = (1.0 - edgeClip) * edgeFeather * 0.1;
    // No feather, or a clip of 1, leaves no width for a ramp and would make smoothstep divide by
    // zero.
    if (feather <= 0.0)
        return w > edgeClip ? 1.0 : 0.0;
    return smoothstep(edgeClip, edgeClip + feather, w);
}

int toByte(double value)
{
    // Clamps before scaling, then rounds halves up: 0.5 becomes 127.5 and so 128.
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

} // namespace Orvyn::Testing
