/*
 * Computes a trail of shape-cut copies of an image, with no state kept between calls. For each
 * output pixel and instance, renderTrail maps the position back to the layer, takes the shape's
 * signed distance there, and turns it into a coverage and an edge strength. The coverage cuts a
 * mirrored, bilinear sample of the layer, and the cuts are composited from the last instance to
 * the first. Colours stay premultiplied from sampling through to the result.
 */
#include "ShapeModel.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvyn::Testing {
namespace {

constexpr double kPi = std::numbers::pi;

// size1 is the apothem. The angle is taken from straight up and shifted by half a sector, k picks
// the side, and the cosine projects the point onto that side's normal. For a triangle of size 10
// and a point 20 above the centre, a = 60 degrees, w = 120 and k = 1, so cos(60) * 20 - 10 = 0.
// Beyond a corner this is the distance to the side's line, not to the corner.
double regularPolygon(int sides, double qx, double qy, double size1)
{
    const double a = std::atan2(qx, qy) + kPi / sides;
    const double w = 2.0 * kPi / sides;
    const double k = std::floor(0.5 + a / w);
    return std::cos(k * w - a) * std::hypot(qx, qy) - size1;
}

// The cross's and the T's construction: bands of half-width size1/2 - size2
// inside the square of half-side size1/2, in a turned frame.
double bars(double r1, double r2, double x, double y, double size1)
{
    return std::max(std::min(r1, r2), std::max(std::abs(x), std::abs(y))) - size1 / 2.0;
}

Rgba premultiplied(const Rgba &c)
{
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

Rgba scaled(const Rgba &c, double k)
{
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

Rgba over(const Rgba &destination, const Rgba &source)
{
    const double k = 1.0 - source.a;
    return {source.r + destination.r * k, source.g + destination.g * k, source.b + destination.b * k,
            source.a + destination.a * k};
}

Rgba lerp(const Rgba &a, const Rgba &b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Bilinear on premultiplied texels, edge texels repeated beyond the image.
Rgba sampleBilinear(const RgbaImage &image, double u, double v)
{
    // Texel centres lie at half-integers, so u = 0.375 in an image 4 wide gives px = 1, exactly
    // texel 1. Floor rather than truncation keeps the fraction within 0 to 1 at the left and top
    // borders, where px can be -0.5.
    const double px = u * image.width - 0.5;
    const double py = v * image.height - 0.5;
    const double fx0 = std::floor(px);
    const double fy0 = std::floor(py);
    const auto texel = [&image](int x, int y) {
        return premultiplied(image.at(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1)));
    };
    const int x0 = static_cast<int>(fx0);
    const int y0 = static_cast<int>(fy0);
    const double fx = px - fx0;
    const double fy = py - fy0;
    return lerp(lerp(texel(x0, y0), texel(x0 + 1, y0), fx), lerp(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), fx),
                fy);
}

Point apply(const std::array<double, 6> &m, Point p)
{
    return {m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]};
}

Point rotatedAbout(Point p, Point c, double degrees)
{
    const double r = degrees * kPi / 180.0;
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    return {std::cos(r) * dx - std::sin(r) * dy + c.x, std::sin(r) * dx + std::cos(r) * dy + c.y};
}

} // namespace

double shapeDistance(int shape, Point p, Point o, double s1, double s2)
{
    const double qx = o.x - p.x;
    const double qy = o.y - p.y;
    const double len = std::hypot(qx, qy);
    switch (shape) {
    case 1:
        return len - s1;
    case 2:
        return std::max(len - s1, s2 - len);
    case 3: {
        const double x = (qx - qy) / std::sqrt(2.0);
        const double y = (qx + qy) / std::sqrt(2.0);
        return bars(std::max(std::abs(x - s2), std::abs(x + s2)), std::max(std::abs(y - s2), std::abs(y + s2)), x,
                    y, s1);
    }
    case 4:
        return regularPolygon(3, qx, qy, s1);
    case 5: {
        const double ex = std::max(o.x - s1 - p.x, p.x - o.x - s1);
        const double ey = std::max(o.y - s2 - p.y, p.y - o.y - s2);
        // Outside, the positive excesses form the distance to the side or corner: (13, 8) against
        // 10 by 4 gives 3 and 4, so 5. Inside, the second term gives the negative depth to the
        // nearest side.
        return std::hypot(std::max(ex, 0.0), std::max(ey, 0.0)) + std::min(0.0, std::max(ex, ey));
    }
    case 6:
        return regularPolygon(6, qx, qy, s1);
    case 7:
        return regularPolygon(8, qx, qy, s1);
    case 8: {
        const double x = -qy;
        const double y = qx;
        // The larger of |x| and |x - 2 s2| equals |x - s2| + s2, a band centred at s2 rather than
        // 0, which pushes the bar against the bottom of the square.
        return bars(std::max(std::abs(x), std::abs(x - 2.0 * s2)), std::max(std::abs(y - s2), std::abs(y + s2)),
                    x, y, s1);
    }
    case 9: {
        const double x = (qx - qy) / std::sqrt(2.0);
        const double y = (qx + qy) / std::sqrt(2.0);
        const double square = std::max(std::abs(x), std::abs(y)) - s1;
        const double bite = std::max(std::abs(x - s1), std::abs(y - s1)) - s1;
        // The bite is the same square moved by s1 along both turned axes, covering the quarter on
        // the left; max with its negated distance subtracts it.
        return std::max(square, -bite);
    }
    default:
        return NAN;
    }
}

double smoothStep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double coverageOf(double d)
{
    return smoothStep(0.0, 1.0, d);
}

double edgeOf(double d, double w, bool shadow)
{
    const double e = d - 1.0;
    if (e >= 0.0)
        return 0.0;
    if (shadow)
        return w > 0.0 ? 1.0 - smoothStep(0.0, w, std::abs(e)) : 0.0;
    return 1.0 - smoothStep(w, w + 1.0, std::abs(e));
}

double mirrored(double t)
{
    const double a = std::abs(t);
    const double f = a - std::floor(a);
    return std::fmod(std::floor(a), 2.0) == 0.0 ? f : 1.0 - f;
}

std::array<double, 6> instanceInverse(const TrailModel &m, int i)
{
    // The placement x -> R(r) diag(sx, sy) (x - c) + c - i step.
    const double r = static_cast<double>(static_cast<float>(i) * static_cast<float>(m.rotationStep)) * kPi / 180.0;
    const double sx = 1.0 - m.scaleStep.x * i;
    const double sy = 1.0 - m.scaleStep.y * i;
    const double a = std::cos(r) * sx, b = -std::sin(r) * sy;
    const double c = std::sin(r) * sx, d = std::cos(r) * sy;
    const double det = a * d - b * c;
    // The determinant is sx * sy, so a scale step of 0.5 on either axis makes instance 2 singular.
    // It then gets the identity map and is drawn in place.
    if (std::abs(det) < 1e-6)
        return {1, 0, 0, 0, 1, 0};
    const Point t{m.center.x - m.positionStep.x * i, m.center.y - m.positionStep.y * i};
    // x = A^-1 (y - t) + c
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, m.center.x - ia * t.x - ib * t.y, ic, id, m.center.y - ic * t.x - id * t.y};
}

namespace {

// Instance i at output position pos: how much of the layer its shape
// keeps there, the layer so cut (premultiplied), and the cut's edge, before
// the instance is faded.
struct InstancePixel {
    double coverage;
    Rgba layer;
    Rgba edge;
};

InstancePixel instanceAt(const RgbaImage &input, const TrailModel &m, int i, Point pos)
{
    const Point p = apply(instanceInverse(m, i), pos);
    // The sign makes the shown side positive, which coverageOf expects.
    const double alphaFactor = m.fillOutside ? 1.0 : -1.0;
    // Rotating the sample point turns the shape by the same angle the opposite way.
    const double d = alphaFactor * shapeDistance(m.shape, rotatedAbout(p, m.center, m.rotation), m.center,
                                                 m.size1 + m.size1Step * i, m.size2 + m.size2Step * i);
    const double coverage = coverageOf(d);
    const double edge = edgeOf(d, m.edgeSize, m.shadow);
    const double edgeAlpha = m.edgeColour.a * edge * edge * m.edgeOpacity;
    return {coverage,
            scaled(sampleBilinear(input, mirrored(p.x / input.width), mirrored(p.y / input.height)), coverage),
            {m.edgeColour.r * edgeAlpha, m.edgeColour.g * edgeAlpha, m.edgeColour.b * edgeAlpha, edgeAlpha}};
}

// The background is the layer, and instance 0, in place, shows that same
// layer cut to `coverage`: the parts in front and behind make the layer up
// once, so only 1 - coverage of it lies behind. Laid "over" it, the cut
// passes 1 - alpha * coverage of what is under it; the background enters
// at the share that leaves that rest (none where the cut is opaque).
double backgroundShare(double layerAlpha, double coverage)
{
    // With alpha 0.5 and coverage 0.5 the cut passes 0.75, the share is 0.5 / 0.75 = 2/3, and the
    // result has alpha 0.25 + 0.5 * 2/3 * 0.75 = 0.5, the layer's own. When the cut is opaque,
    // passed is 0 and the guard avoids dividing by it.
    const double passed = 1.0 - layerAlpha * coverage;
    return passed > 0.0 ? (1.0 - coverage) / passed : 0.0;
}

} // namespace

RgbaImage renderTrail(const RgbaImage &input, const TrailModel &m)
{
    RgbaImage out(input.width, input.height);
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            const Point pos{x + 0.5, y + 0.5};
            const Rgba layer = premultiplied(input.at(x, y));
            double share = m.transparentBackground ? 0.0 : 1.0;
            if (m.instances > 0)
                share *= backgroundShare(layer.a, instanceAt(input, m, 0, pos).coverage);
            Rgba colour = scaled(layer, share);
            for (int i = m.instances - 1; i >= 0; --i) {
                const InstancePixel instance = instanceAt(input, m, i, pos);
                // A step of 0.3 leaves instance 3 at 0.1 and instance 4 at 0 instead of -0.2.
                // Instance 0 is never faded, which backgroundShare relies on.
                const double fade = std::clamp(1.0 - m.opacityStep * i, 0.0, 1.0);
                // The edge is the destination here, so it lies under its own layer, and the two
                // fade as one.
                colour = over(colour, scaled(over(instance.edge, instance.layer), fade));
            }
            out.at(x, y) = colour;
        }
    }
    return out;
}

} // namespace Orvyn::Testing
