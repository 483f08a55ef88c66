/*
 * Predicts the host pixel that a pass's straight colour ends up as, and checks rendered images
 * against that prediction. Input pixels are scaled to 0..1, handed to the model, then taken
 * through the same storing, un-premultiplying and rescaling as a real render, so rounding losses
 * are part of the expected value. The comparison allows a tolerance counted in output steps of the
 * output's format.
 */
#include "OutputModel.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace Orvyn::Testing {

using Host::PixelValue;
using Host::World;

namespace {

// Maps full scale to the host's 16-bit maximum: 1.0 divided by this is 32768 / 65535, which a
// 16-bit normalised buffer stores as exactly 32768.
constexpr double kMultiplier16bit = 65535.0 / 32768.0;

// A value in 0..1 stored in an 8-bit buffer.
long unorm8(double v)
{
    return std::lround(std::clamp(v, 0.0, 1.0) * 255.0);
}

} // namespace

double hostScale(PF_PixelFormat format)
{
    return format == PF_PixelFormat_ARGB32 ? 255.0 : format == PF_PixelFormat_ARGB64 ? 32768.0 : 1.0;
}

StraightColour straightFromHost(const PixelValue &pixel, PF_PixelFormat format)
{
    // Host pixels already hold straight colour, so scaling is enough and nothing is divided by
    // alpha.
    const double scale = hostScale(format);
    return {pixel.red / scale, pixel.green / scale, pixel.blue / scale, pixel.alpha / scale};
}

PixelValue hostFromStraight(const StraightColour &colour, PF_PixelFormat format)
{
    // Float buffers keep what the pass wrote, brighter than 1 or finer than
    // any step; only alpha 0 carries no colour.
    if (format == PF_PixelFormat_ARGB128) {
        if (colour.alpha == 0.0)
            return PixelValue{};
        return PixelValue{static_cast<float>(colour.alpha), static_cast<float>(colour.red),
                          static_cast<float>(colour.green), static_cast<float>(colour.blue)};
    }
    // Normalised buffers as deep as the world hold premultiplied colour and
    // alpha, 8 or 16 bits.
    const double levels = format == PF_PixelFormat_ARGB32 ? 255.0 : 65535.0;
    auto stored = [&](double v) { return std::lround(std::clamp(v, 0.0, 1.0) * levels); };
    const long layerAlpha = stored(colour.alpha);
    // Tested after rounding: in 8 bits an alpha of 0.001 is stored as 0, so the whole pixel is
    // empty. It also keeps the division below from dividing by zero.
    if (layerAlpha == 0)
        return PixelValue{};
    // Low alpha loses colour precision here. In 8 bits, alpha 0.01 is stored as 3 and red 0.5 as
    // 1, so red comes back as 1/3 and leaves as 85, not 128. The min is for colour above 1, whose
    // stored product can exceed the stored alpha.
    auto unpremultiplied = [&](double c) {
        return std::min(1.0, static_cast<double>(stored(c * colour.alpha)) / layerAlpha);
    };
    // The output quad writes the value, divided by multiplier16bit, into the
    // base buffer, which the read-back returns in the host's scale.
    auto output = [&](double v) -> float {
        if (format == PF_PixelFormat_ARGB32)
            return static_cast<float>(unorm8(v));
        return static_cast<float>(std::min(32768L, std::lround(v / kMultiplier16bit * 65535.0)));
    };
    return PixelValue{output(layerAlpha / levels), output(unpremultiplied(colour.red)),
                      output(unpremultiplied(colour.green)), output(unpremultiplied(colour.blue))};
}

std::string describePixel(const PixelValue &p)
{
    std::ostringstream out;
    out << "(a " << p.alpha << ", r " << p.red << ", g " << p.green << ", b " << p.blue << ")";
    return out.str();
}

double outputStep(PF_PixelFormat format)
{
    switch (format) {
    case PF_PixelFormat_ARGB32:
    case PF_PixelFormat_ARGB64:
        return 1.0;
    default:
        // Float rounding of the premultiply and its undoing, on values of a
        // few units at most.
        return 1e-5;
    }
}

double largestDifference(const PixelValue &p, const PixelValue &q)
{
    double d = 0.0;
    // NaN needs its own test because std::max(d, NaN) returns d and would hide it. Once d is
    // infinite, later channels cannot lower it.
    for (double c : {double(p.alpha) - q.alpha, double(p.red) - q.red, double(p.green) - q.green,
                     double(p.blue) - q.blue})
        d = std::isnan(c) ? INFINITY : std::max(d, std::fabs(c));
    return d;
}

::testing::AssertionResult matchesModel(const World &input, const World &output, const PixelModel &model,
                                        double steps, const std::optional<PixelValue> &outside)
{
    const PF_PixelFormat format = output.format();
    const double tolerance = steps * outputStep(format);
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < output.height(); ++y) {
        for (int x = 0; x < output.width(); ++x) {
            const PixelValue got = output.pixel(x, y);
            // Only positions inside both images go through the model; where the input is larger
            // than the output, its surplus is not visited.
            if (x < input.width() && y < input.height()) {
                const PixelValue in = input.pixel(x, y);
                const PixelValue want =
                    hostFromStraight(model(straightFromHost(in, input.format()), x, y), format);
                if (largestDifference(got, want) <= tolerance)
                    continue;
                // Every wrong pixel is counted, but only the first is described, which keeps the
                // message short when a whole image is off.
                if (wrong++ == 0)
                    first << "pixel (" << x << ", " << y << ") of " << Host::formatName(format) << " input "
                          << describePixel(in) << ": got " << describePixel(got) << ", expected " << describePixel(want) << " within "
                          << tolerance;
            } else if (outside && !(got == *outside)) {
                if (wrong++ == 0)
                    first << "pixel (" << x << ", " << y << ") outside the input was written: " << describePixel(got)
                          << ", was " << describePixel(*outside);
            }
        }
    }
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixel(s) wrong; first " << first.str();
}

} // namespace Orvyn::Testing
