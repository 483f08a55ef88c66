/*
 * Recomputes on the CPU, texel by texel, what the distance field's passes should draw, so that the
 * tests can compare a GPU result with it. A layer's alpha becomes a seed map, jump passes spread
 * the nearest seed's coordinate over that map, and a last step turns coordinates into heights or
 * encoded distances. The stages share one texel layout: seed position in the first two channels,
 * alpha in the fourth. Separately, a brute-force search over the same seed map gives true
 * distances, to bound the error of jump flooding itself.
 */
#include "JumpFloodReplica.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvyn::testing {
namespace {

// Clamp-to-edge bilinear read of channel 0 at texture coordinates (u, v),
// with the weights held to 1/256.
double bilinearAlpha(const FloatImage &image, double u, double v)
{
    // Texel centres lie at half coordinates, so texel 0 of 97 has x = 0. For the first of 33 map
    // pixels u is 0.5 / 33, giving x = 0.9697 and a weight of 248 / 256.
    const double x = u * image.width - 0.5;
    const double y = v * image.height - 0.5;
    const double x0 = std::floor(x);
    const double y0 = std::floor(y);
    const double fx = std::round((x - x0) * 256.0) / 256.0;
    const double fy = std::round((y - y0) * 256.0) / 256.0;
    const auto at = [&](double px, double py) {
        const int ix = std::clamp(static_cast<int>(px), 0, image.width - 1);
        const int iy = std::clamp(static_cast<int>(py), 0, image.height - 1);
        return static_cast<double>(image.at(ix, iy)[0]);
    };
    const double top = at(x0, y0) * (1.0 - fx) + at(x0 + 1, y0) * fx;
    const double bottom = at(x0, y0 + 1) * (1.0 - fx) + at(x0 + 1, y0 + 1) * fx;
    return top * (1.0 - fy) + bottom * fy;
}

int mapExtent(int extent, double downscale)
{
    // Rounds up, so a partial last pixel still gets a map texel: 97 at downscale 3 makes 33.
    return static_cast<int>(std::ceil(extent / downscale));
}

const std::array<float, 4> &clampedTexel(const FloatImage &image, int x, int y)
{
    return image.at(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
}

} // namespace

SeedMap replicaSeeds(const FloatImage &input, const ReplicaRun &run)
{
    const int width = mapExtent(input.width, run.downscale);
    const int height = mapExtent(input.height, run.downscale);
    SeedMap seeds{FloatImage(width, height), 1.0};
    const double threshold = run.form == DistanceFieldForm::Height ? 0.01 : 0.9;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const double a = bilinearAlpha(input, (i + 0.5) / width, (j + 0.5) / height);
            // Tracks the smallest gap to the threshold, so a caller can reject inputs where GPU
            // rounding could flip a seed.
            seeds.closestToThreshold = std::min(seeds.closestToThreshold, std::fabs(a - threshold));
            const float cx = static_cast<float>(i) + 0.5f;
            const float cy = static_cast<float>(j) + 0.5f;
            bool seed = false;
            if (run.form == DistanceFieldForm::Height)
                seed = a < threshold;
            else
                seed = run.inner ? a < threshold : a >= threshold;
            const float alpha = run.form == DistanceFieldForm::Height ? static_cast<float>(a) : 0.0f;
            // Zero can mean "no seed" because a stored centre is at least 0.5, even in the first
            // row and column.
            seeds.texels.at(i, j) = seed ? std::array<float, 4>{cx, cy, 0.0f, alpha}
                                         : std::array<float, 4>{0.0f, 0.0f, 0.0f, alpha};
        }
    }
    return seeds;
}

FloatImage replicaJumps(const FloatImage &seeds, int levelCount, DistanceFieldForm form)
{
    FloatImage current = seeds;
    for (int level = 0; level <= levelCount; ++level) {
        // Steps halve down to 1: levelCount 5 runs six passes, at 32, 16, 8, 4, 2 and 1.
        const int step = 1 << (levelCount - level);
        FloatImage next(current.width, current.height);
        for (int j = 0; j < current.height; ++j) {
            for (int i = 0; i < current.width; ++i) {
                // Candidates are measured from (i + 1, j + 1); neighbour
                // (tx, ty) is stored in texel (tx - 1, ty - 1).
                const int tx = i + 1;
                const int ty = j + 1;
                // This bounds a squared distance, so a seed farther than the marker's square root
                // is not picked up. A texel left with the marker is not zero and is compared in
                // later passes, but lies too far away to win.
                float best = kNoSeedMarker;
                float bestX = kNoSeedMarker;
                float bestY = kNoSeedMarker;
                for (int y = -1; y <= 1; ++y) {
                    for (int x = -1; x <= 1; ++x) {
                        const auto &texel = clampedTexel(current, tx + x * step - 1, ty + y * step - 1);
                        if (texel[0] == 0.0f || texel[1] == 0.0f)
                            continue;
                        const float dx = texel[0] - static_cast<float>(tx);
                        const float dy = texel[1] - static_cast<float>(ty);
                        const float d = dx * dx + dy * dy;
                        // Strictly less, so a tie stays with the candidate visited first.
                        // Measuring from i + 1 also skews the choice: for i = 3, seeds at 1.5 and
                        // 5.5 in the same row are both 2 from the centre, yet compare as 6.25 and
                        // 2.25.
                        if (d < best) {
                            best = d;
                            bestX = texel[0];
                            bestY = texel[1];
                        }
                    }
                }
                // Alpha comes from the pixel's own texel, not from the winning neighbour, since it
                // later scales this pixel's height.
                const float alpha = form == DistanceFieldForm::Height ? current.at(i, j)[3] : 0.0f;
                next.at(i, j) = {bestX, bestY, 0.0f, alpha};
            }
        }
        current = std::move(next);
    }
    return current;
}

FloatImage replicaField(const FloatImage &input, const ReplicaRun &run, bool blurFollows)
{
    const FloatImage jumps = replicaJumps(replicaSeeds(input, run).texels, run.levelCount, run.form);
    // Stored coordinates are in map pixels, so the limit must be too: 20 at downscale 3 is 6.67.
    const double limit = run.distLimit / run.downscale;
    FloatImage field(jumps.width, jumps.height);
    for (int j = 0; j < jumps.height; ++j) {
        for (int i = 0; i < jumps.width; ++i) {
            const auto &texel = jumps.at(i, j);
            const double d = std::hypot(double(texel[0]) - (i + 0.5), double(texel[1]) - (j + 0.5)) / limit;
            if (run.form == DistanceFieldForm::Height) {
                const float h = static_cast<float>(d * texel[3]);
                field.at(i, j) = {h, h, h, 1.0f};
                continue;
            }
            const float e = static_cast<float>(std::pow(d, 1.0 / 2.2));
            // Without a blur the squares are written here; with one, the plain value is left for
            // the blur to average. At d = 0.5, e is 0.730 and its square 0.532.
            field.at(i, j) = blurFollows ? std::array<float, 4>{e, e, e, 1.0f} : std::array<float, 4>{e * e, e * e, e, e};
        }
    }
    return field;
}

// Needs the seed map from before the jumps, where zero still marks texels without a seed. Without
// any seed the distances stay infinite.
std::vector<double> exactSeedDistances(const FloatImage &seeds)
{
    std::vector<std::pair<double, double>> centres;
    for (const auto &texel : seeds.texels)
        if (texel[0] != 0.0f && texel[1] != 0.0f)
            centres.emplace_back(texel[0], texel[1]);
    std::vector<double> distances(seeds.texels.size(), std::numeric_limits<double>::infinity());
    for (int j = 0; j < seeds.height; ++j) {
        for (int i = 0; i < seeds.width; ++i) {
            double &nearest = distances[static_cast<std::size_t>(j) * seeds.width + i];
            for (const auto &[x, y] : centres)
                nearest = std::min(nearest, std::hypot(x - (i + 0.5), y - (j + 0.5)));
        }
    }
    return distances;
}

} // namespace Orvyn::testing
