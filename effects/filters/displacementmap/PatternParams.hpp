// The parameters of the pattern map of "QX Displacement Map": smooth random
// cells whose count, offset, rotation, jitter and softness are set.
#pragma once

#include "framework/math/Vector2d.hpp"

namespace Orvyn::DisplacementMap {

struct PatternParams {
    int columns = 30;
    int rows = 30;
    Vector2d offset;       // fractions of the view
    double rotation = 0;   // degrees
    double blur = 0;       // 0 to 1
    Vector2d random;       // 0 to 1 each
    int positionSeed = 0;
    int colorSeed = 0;
};

} // namespace Orvyn::DisplacementMap
