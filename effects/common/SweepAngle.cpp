#include "effects/common/SweepAngle.hpp"

#include <cmath>

namespace Orvyn {

float reduceDegrees(double degrees)
{
    float reduced = static_cast<float>(std::fmod(degrees, 360.0));
    if (reduced < 0.0f)
        reduced = static_cast<float>(static_cast<double>(reduced) + 360.0);
    // Also what a NaN leaves: neither comparison holds for it.
    if (!(reduced >= 0.0f && reduced < 360.0f))
        return 0.0f;
    return reduced;
}

int quarterTurnOf(float reducedDegrees)
{
    if (reducedDegrees < 90.0f)
        return 0;
    if (reducedDegrees < 180.0f)
        return 1;
    if (reducedDegrees < 270.0f)
        return 2;
    return 3;
}

} // namespace Orvyn
