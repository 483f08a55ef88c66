/*
 * Double-precision reference arithmetic that the render tests compare frames against. A pixel
 * centre becomes a gradient parameter t in linearT, radialT or sweepT; stopColour turns t into a
 * straight colour; blendOnto puts that colour on the layer pixel. focalPoint comes before radialT,
 * which takes its result as the focal argument. The functions share no state.
 */
#include "FillModel.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvyn::Testing {
namespace {

double smoothstep(double e0, double e1, double x)
{
    // The edges must differ, or this divides by zero; stopColour ensures it by merging stops at
    // equal positions first.
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

StraightColour mix(const StraightColour &a, const StraightColour &b, double w)
{
    return {a.red + (b.red - a.red) * w, a.green + (b.green - a.green) * w, a.blue + (b.blue - a.blue) * w,
            a.alpha + (b.alpha - a.alpha) * w};
}

double blendChannel(double base, double blend, ModelBlend mode)
{
    switch (mode) {
    case ModelBlend::Multiply:
        return base * blend;
    case ModelBlend::Add:
        return std::min(base + blend, 1.0);
    case ModelBlend::Screen:
        return 1.0 - (1.0 - base) * (1.0 - blend);
    case ModelBlend::Overlay:
        return base < 0.5 ? 2.0 * base * blend : 1.0 - 2.0 * (1.0 - base) * (1.0 - blend);
    case ModelBlend::Normal:
    case ModelBlend::Replace:
        break;
    }
    return blend;
}

} // namespace

double linearT(Point2 start, Point2 end, Point2 p)
{
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    // Start and end must differ. From (0, 0) to (40, 0), a pixel at x = 10.5 gives 420 / 1600 =
    // 0.2625.
    return ((p.x - start.x) * dx + (p.y - start.y) * dy) / (dx * dx + dy * dy);
}

double radialT(Point2 centre, Point2 focal, double radius, Point2 p)
{
    const double dx = p.x - focal.x;
    const double dy = p.y - focal.y;
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return 0.0;
    // Where the ray from the focal point through p meets the circle:
    // |focal + s u - centre| = radius for the positive root s.
    const double ux = dx / length;
    const double uy = dy / length;
    const double fx = focal.x - centre.x;
    const double fy = focal.y - centre.y;
    const double b = fx * ux + fy * uy;
    // A focal point inside the circle makes the root exceed |b|, so s is positive in every
    // direction.
    const double s = -b + std::sqrt(b * b - (fx * fx + fy * fy) + radius * radius);
    return std::min(1.0, length / s);
}

double sweepT(Point2 centre, Point2 p)
{
    if (p.x == centre.x && p.y == centre.y)
        return 0.0;
    // atan2 is negative for half the circle: -0.25 turns becomes 0.75.
    double turns = std::atan2(p.y - centre.y, p.x - centre.x) / (2.0 * std::numbers::pi);
    if (turns < 0.0)
        turns += 1.0;
    return turns;
}

Point2 focalPoint(Point2 centre, double radius, double degrees, double distance)
{
    double e = radius * distance;
    // Ending on the circle itself would let s reach zero in radialT; a radius of 14 gives 13.
    if (distance == 1.0)
        e -= 1.0;
    const double a = degrees * std::numbers::pi / 180.0;
    return {centre.x + e * std::cos(a), centre.y + e * std::sin(a)};
}

StraightColour stopColour(std::vector<ModelStop> stops, double t)
{
    // Later stops at a shared position win: keep the last of each run.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const ModelStop &a, const ModelStop &b) { return a.position < b.position; });
    std::vector<ModelStop> unique;
    for (const ModelStop &s : stops) {
        if (!unique.empty() && unique.back().position == s.position)
            unique.back() = s;
        else
            unique.push_back(s);
    }
    StraightColour colour = unique.front().colour;
    // Segments already passed have weight 1 and those ahead 0, so at most one mixes. With stops at
    // 0.2, 0.5 and 0.9, t = 0.35 gives weights 0.5 and 0. The list must not be empty.
    for (std::size_t i = 1; i < unique.size(); ++i)
        colour = mix(colour, unique[i].colour, smoothstep(unique[i - 1].position, unique[i].position, t));
    return colour;
}

StraightColour blendOnto(const StraightColour &layer, const StraightColour &fill, ModelBlend mode)
{
    if (mode == ModelBlend::Replace)
        return {fill.red, fill.green, fill.blue, fill.alpha * layer.alpha};
    if (layer.alpha == 0.0)
        return {};
    auto channel = [&](double base, double blend) {
        // Multiply with base 0.5, blend 0.2 and opacity 0.6 gives 0.5 + (0.1 - 0.5) * 0.6 = 0.26.
        return base + (blendChannel(base, blend, mode) - base) * fill.alpha;
    };
    return {channel(layer.red, fill.red), channel(layer.green, fill.green), channel(layer.blue, fill.blue),
            layer.alpha};
}

} // namespace Orvyn::Testing
