// The wiggle of "QX Transition Pack": values that change smoothly with
// time, drawn from the digits of pi. Each whole step of time x rate has its
// values; between steps they are interpolated linearly.
#pragma once

#include <array>
#include <cstdint>

namespace Orvyn::TransitionPack {

// The digit count the noise takes: 0 is taken as 1, beyond 9 as 9.
int clampDigitCount(int n);

// `digitCount` consecutive digits of the table from index `seed`, read as a
// decimal number; from index 0 when they would run past the table's end.
// A digit count of 0, or longer than the table, gives 0.
std::uint32_t digitNoise(std::uint32_t seed, int digitCount);

// The `count` (1 or 2) values of whole step `index`, each within
// [-amplitude, amplitude].
std::array<double, 2> wiggleValues(std::uint32_t index, int count, double amplitude);

// The `count` values at `time` (seconds) for `rate` steps a second. Times
// before 0 step backwards as after it: the step is floor(time x rate) and
// the fraction between steps time x rate minus that, in 0..1.
std::array<double, 2> wiggle(double time, int count, double amplitude, double rate);

} // namespace Orvyn::TransitionPack
