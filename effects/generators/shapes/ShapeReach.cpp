#include "effects/generators/shapes/ShapeReach.hpp"

#include "effects/generators/shapes/ShapeFunctions.hpp"

#include <cmath>
#include <limits>
#include <numbers>

namespace Orvyn::Shapes {
namespace {

// A regular polygon's distance is cos(angle to the nearest side's normal)
// times the radius less the apothem, and that angle is at most pi / sides.
double polygonReach(int sides, double apothem, double distance)
{
    return (distance + apothem) / std::cos(std::numbers::pi / sides);
}

} // namespace

double reachRadius(int shapeType, double size1, double size2, double distance)
{
    const double a = std::abs(size1);
    const double b = std::abs(size2);
    constexpr double sqrt2 = std::numbers::sqrt2;
    switch (static_cast<ShapeType>(shapeType)) {
    case ShapeType::Circle: // length - size1
    case ShapeType::Ring:   // at least length - size1
        return distance + a;
    case ShapeType::Cross:  // at least max(|x|, |y|) - size1 / 2 in a turned frame,
    case ShapeType::TShape: // and max(|x|, |y|) is at least length / sqrt 2
        return sqrt2 * (distance + a / 2.0);
    case ShapeType::Triangle:
        return polygonReach(3, a, distance);
    case ShapeType::Rectangle: // exact: |x| - size1 and |y| - size2 both below distance
        return std::hypot(distance + a, distance + b);
    case ShapeType::Hexagon:
        return polygonReach(6, a, distance);
    case ShapeType::Octagon:
        return polygonReach(8, a, distance);
    case ShapeType::Chevron: // at least max(|x|, |y|) - size1 in a turned frame
        return sqrt2 * (distance + a);
    }
    return std::numeric_limits<double>::infinity();
}

} // namespace Orvyn::Shapes
