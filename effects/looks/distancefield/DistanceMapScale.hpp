// How much smaller than the render the distance map is made, for a
// "Quality" that makes each map pixel `quality` layer pixels wide.
//
// A full render reduces the map by `quality`. A preview's render pixels are
// already `divisor` layer pixels wide, so its map is reduced by what is
// left, quality / divisor render pixels, and never below one: the map
// keeps the full render's resolution wherever the divisor allows and the
// preview shows the shape the full render shows, made smaller, with its
// "Smooth" blur as wide in layer pixels. Beyond the quality the map is the
// render's own size.
#pragma once

#include <algorithm>

namespace Orvyn {

struct DistanceMapScale {
    // Render pixels per map pixel: the downscale of the field's run.
    double reduction = 1.0;
    // A blur the full render applies with a sigma of s map pixels is as
    // wide in layer pixels as one of s x sigmaScale map pixels here: 1
    // unless the map is at the render's own size.
    double sigmaScale = 1.0;
    // A preview whose pixels, each the mean of its block of layer pixels,
    // hide a line the full render's map shows: one layer pixel wide, such
    // as the transparent end of a ramp of alpha fading out to the layer's
    // border, which the blocks average with the ramp or, where the divisor
    // does not divide the layer's size, leave out. So where the preview's
    // pixels are wider than the full render's map pixels and the full
    // render reads every layer pixel into its map: one a map pixel at a
    // quality of 1, the mean of two by two at 2 (its read at a map pixel's
    // centre falls between them). At 3 and more the full render's map takes
    // the texels at its pixels' centres alone and misses such a line as
    // often as not. (The Height form's seed pass then reads the ramp at the
    // border, SeedRead::BorderRampEnds.)
    bool thinLinesAveragedAway = false;
};

inline DistanceMapScale distanceMapScale(int quality, int divisor)
{
    const double q = std::max(quality, 1);
    const double d = std::max(divisor, 1);
    const double reduction = std::max(1.0, q / d);
    return {reduction, q / (reduction * d), d > q && q <= 2};
}

} // namespace Orvyn
