/*
 * Works out on the CPU where mesh points should land on screen and judges rendered pictures
 * against that. A point passes through place and then project; convexHull turns projected points
 * into an outline with the positive turns that insideDistance needs. coverageIs and interiorIs
 * measure pixel centres against such an outline, while isEmpty and keepsCovered look at pixels
 * alone. Nothing is kept between calls.
 */
#include "MeshViewModel.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace Orvyn::Testing {
namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// A positive quarter turn takes +y to +z here, +z to +x in rotateY and +x to +y in rotateZ.
Point3 rotateX(const Point3 &p, double a)
{
    return {p.x, p.y * std::cos(a) - p.z * std::sin(a), p.y * std::sin(a) + p.z * std::cos(a)};
}
Point3 rotateY(const Point3 &p, double a)
{
    return {p.x * std::cos(a) + p.z * std::sin(a), p.y, -p.x * std::sin(a) + p.z * std::cos(a)};
}
Point3 rotateZ(const Point3 &p, double a)
{
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a), p.z};
}

// Positive when o, a, b turn from +x towards +y, zero when they lie in line: (0, 0), (1, 0), (0,
// 1) gives 1.
double cross(const ScreenPoint &o, const ScreenPoint &a, const ScreenPoint &b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Positive inside a convex polygon listed with positive turns, the distance
// to the nearest edge line; negative outside (a lower bound of the distance
// there, which is all the margin test needs).
double insideDistance(const std::vector<ScreenPoint> &polygon, double x, double y)
{
    double distance = 1e300;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ScreenPoint &a = polygon[i];
        const ScreenPoint &b = polygon[(i + 1) % polygon.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length == 0.0)
            continue;
        // The cross product over the edge's length is the height above its line: for the edge (0,
        // 0) to (10, 0) and the point (5, 3), 30 / 10 = 3.
        distance = std::min(distance, cross(a, b, {x, y}) / length);
    }
    return distance;
}

} // namespace

Point3 place(const Placement &placement, const Point3 &p)
{
    Point3 q{p.x * placement.scale.x, p.y * placement.scale.y, p.z * placement.scale.z};
    // Turns do not commute: with 90 degrees about both z and x, (1, 0, 0) goes to (0, 1, 0) and on
    // to (0, 0, 1); x first would end at (0, 1, 0).
    q = rotateZ(q, radians(placement.rotationDegrees.z));
    q = rotateY(q, radians(placement.rotationDegrees.y));
    q = rotateX(q, radians(placement.rotationDegrees.x));
    return {q.x + placement.position.x, q.y + placement.position.y, q.z + placement.position.z};
}

ScreenPoint project(const Host::HostCamera &camera, int width, int height, const Point3 &meshPoint)
{
    // For 320 x 200, mesh (10, 20, 30) becomes composition (170, 80, -30).
    const double comp[3] = {meshPoint.x + width / 2.0, height / 2.0 - meshPoint.y, -meshPoint.z};
    double offset[3];
    for (int i = 0; i < 3; ++i)
        offset[i] = comp[i] - camera.matrix.mat[3][i];
    double local[3];
    // Dot products with the rows give the coordinates along the camera's axes without inverting
    // the matrix, which holds only while the rows are perpendicular unit vectors.
    for (int axis = 0; axis < 3; ++axis)
        local[axis] = offset[0] * camera.matrix.mat[axis][0] + offset[1] * camera.matrix.mat[axis][1] +
                      offset[2] * camera.matrix.mat[axis][2];
    const double zoom = camera.distanceToImagePlane;
    // The depth must not be zero. At zoom 300, an offset of 20 at depth 600 lands 10 pixels from
    // the centre.
    return {camera.planeWidth / 2.0 + zoom * local[0] / local[2], camera.planeHeight / 2.0 + zoom * local[1] / local[2]};
}

std::vector<ScreenPoint> wholePicture(int width, int height)
{
    const double margin = 10.0;
    return convexHull({{-margin, -margin}, {width + margin, -margin}, {width + margin, height + margin},
                       {-margin, height + margin}});
}

// Walks the sorted points forwards for one side of the hull and backwards for the other: the unit
// square's corners come out as (0, 0), (1, 0), (1, 1), (0, 1).
std::vector<ScreenPoint> convexHull(std::vector<ScreenPoint> points)
{
    // Points a rounding error apart (sin(pi) is not quite 0) would make the
    // turns between them noise: snapped to a billionth of a pixel first.
    for (ScreenPoint &p : points)
        p = {std::round(p.x * 1e9) / 1e9, std::round(p.y * 1e9) / 1e9};
    std::sort(points.begin(), points.end(),
              [](const ScreenPoint &a, const ScreenPoint &b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3)
        return points;
    std::vector<ScreenPoint> hull(2 * points.size());
    std::size_t k = 0;
    for (const ScreenPoint &p : points) {
        // Zero counts as a wrong turn too, which drops repeated points and points along an edge.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0)
            --k;
        hull[k++] = p;
    }
    // Keeps the second pass from popping the far end of the first, which it starts from.
    const std::size_t lower = k + 1;
    for (auto it = points.rbegin() + 1; it != points.rend(); ++it) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], *it) <= 0.0)
            --k;
        hull[k++] = *it;
    }
    // The second pass ends on the first point again, so that copy goes.
    hull.resize(k - 1);
    return hull;
}

::testing::AssertionResult coverageIs(const Host::World &picture, const std::vector<ScreenPoint> &polygon,
                                      double margin)
{
    int wrong = 0;
    int inside = 0;
    std::ostringstream first;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const double d = insideDistance(polygon, x + 0.5, y + 0.5);
            const float alpha = picture.pixel(x, y).alpha;
            // Between -margin and margin any alpha passes; at the default 1.5, a depth of 2
            // demands 255 and -2 demands 0.
            const bool bad = (d > margin && alpha != 255.0f) || (d < -margin && alpha != 0.0f);
            inside += d > margin ? 1 : 0;
            if (bad && wrong++ < 5)
                first << " (" << x << ", " << y << ") alpha " << alpha << " at " << d << " px inside;";
        }
    }
    // An outline beside the picture or too thin would otherwise pass with no pixel required to be
    // opaque.
    if (inside == 0)
        return ::testing::AssertionFailure() << "the outline covers no pixel centre";
    if (wrong != 0)
        return ::testing::AssertionFailure() << wrong << " pixels off the outline:" << first.str();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult interiorIs(const Host::World &picture, const std::vector<ScreenPoint> &polygon,
                                      const Host::PixelValue &colour, double margin)
{
    int wrong = 0;
    int inside = 0;
    std::ostringstream first;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (insideDistance(polygon, x + 0.5, y + 0.5) <= margin)
                continue;
            ++inside;
            const Host::PixelValue got = picture.pixel(x, y);
            if (!(got == colour) && wrong++ < 5)
                first << " (" << x << ", " << y << ") is (" << got.alpha << ", " << got.red << ", " << got.green
                      << ", " << got.blue << ");";
        }
    }
    if (inside == 0)
        return ::testing::AssertionFailure() << "the outline covers no pixel centre";
    if (wrong != 0)
        return ::testing::AssertionFailure() << wrong << " of " << inside << " pixels inside are another colour:"
                                             << first.str();
    return ::testing::AssertionSuccess();
}


::testing::AssertionResult isEmpty(const Host::World &picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!(picture.pixel(x, y) == Host::PixelValue{}))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is not transparent";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult keepsCovered(const Host::World &whole, const Host::World &part, int atLeast)
{
    int covered = 0;
    int lost = 0;
    std::ostringstream first;
    // Both pictures are read at the part's coordinates, so whole must be at least as large.
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            if (part.pixel(x, y).alpha != 255.0f)
                continue;
            ++covered;
            if (whole.pixel(x, y).alpha != 255.0f && lost++ < 5)
                first << " (" << x << ", " << y << ") alpha " << whole.pixel(x, y).alpha << ";";
        }
    // Checked first, so that a blank part fails rather than passing for want of pixels to lose.
    if (covered < atLeast)
        return ::testing::AssertionFailure() << "the part covers only " << covered << " pixels";
    if (lost != 0)
        return ::testing::AssertionFailure() << lost << " of " << covered << " pixels of the part are lost:" << first.str();
    return ::testing::AssertionSuccess();
}

} // namespace Orvyn::Testing
