// How many jump-flood levels a distance needs.
#pragma once

namespace Orvyn {

// The most levels a run takes: the rule below stops at 11, which gives a
// first step of 2048 map pixels.
inline constexpr int kMaxJumpFloodLevels = 11;

// The smallest n whose power of two reaches `maxDistance` (in map pixels),
// at least 1: ceil(log2(maxDistance)), and 11 for anything beyond 1024.
// The doubling starts from 1 and stops as soon as it reaches the distance,
// so 0, 1 and 2 all give 1, 1024 gives 10 and 1025 gives 11.
constexpr int jumpFloodLevelCount(int maxDistance)
{
    int levels = 1;
    long long reach = 1;
    while (true) {
        reach *= 2;
        if (reach >= maxDistance)
            break;
        ++levels;
        if (levels > 10)
            break;
    }
    return levels;
}

} // namespace Orvyn
