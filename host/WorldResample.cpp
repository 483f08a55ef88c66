#include "host/WorldResample.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Orvyn::Host {

namespace {

bool usable(const PF_RationalScale &scale)
{
    return scale.num > 0 && scale.den != 0;
}

bool identity(const PF_RationalScale &scale)
{
    return !usable(scale) || static_cast<long long>(scale.num) == static_cast<long long>(scale.den);
}

float fullScale(PF_PixelFormat format)
{
    switch (format) {
    case PF_PixelFormat_ARGB32:
        return float(PF_MAX_CHAN8);
    case PF_PixelFormat_ARGB64:
        return float(PF_MAX_CHAN16);
    default:
        return 1.0f;
    }
}

// One source pixel's share of a destination pixel.
struct Share {
    int index;
    long long weight;
};

// For each destination index along one axis, the source indices its box
// covers and how much of each. Destination pixel i covers the source span
// [i x den / num, (i + 1) x den / num); measured in units of 1 / num of a
// source pixel every overlap is a whole number, so no share is rounded.
// The span is cut at the source's end (a size kept at one pixel can reach
// past it).
std::vector<std::vector<Share>> boxShares(int size, int sourceSize, const PF_RationalScale &scale)
{
    const long long num = scale.num;
    const long long den = scale.den;
    const long long end = static_cast<long long>(sourceSize) * num;
    std::vector<std::vector<Share>> shares(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        const long long from = i * den;
        const long long to = std::min((i + 1) * den, end);
        for (long long s = from / num; s < sourceSize && s * num < to; ++s) {
            const long long overlap = std::min(to, (s + 1) * num) - std::max(from, s * num);
            if (overlap > 0)
                shares[std::size_t(i)].push_back(Share{static_cast<int>(s), overlap});
        }
    }
    return shares;
}

// The converter from a channel in the source's scale to the copy's.
struct DepthConversion {
    PF_PixelFormat format;
    float factor;

    float operator()(double channel) const
    {
        const float scaled = static_cast<float>(channel * factor);
        return format == PF_PixelFormat_ARGB128 ? scaled : std::clamp(scaled, 0.0f, fullScale(format));
    }
};

// The same size: each pixel as it is, at the copy's depth.
void copyPixels(const World &source, World &copy, const DepthConversion &convert)
{
    const bool sameDepth = copy.format() == source.format();
    for (int row = 0; row < copy.height(); ++row) {
        if (sameDepth) {
            std::memcpy(copy.row(row), source.row(row), source.pixelBytes() * std::size_t(copy.width()));
            continue;
        }
        for (int column = 0; column < copy.width(); ++column) {
            const PixelValue p = source.pixel(column, row);
            copy.setPixel(column, row, PixelValue{convert(p.alpha), convert(p.red), convert(p.green), convert(p.blue)});
        }
    }
}

// A smaller (or larger) size: each pixel the area-weighted mean of the
// source pixels under it, in premultiplied colour, so that what lies under
// alpha 0 never shows and a thin line keeps its share of the block; the
// mean is stored straight again.
void averageBoxes(const World &source, World &copy, PF_RationalScale x, PF_RationalScale y,
                  const DepthConversion &convert)
{
    const auto columns = boxShares(copy.width(), source.width(), x);
    const auto rows = boxShares(copy.height(), source.height(), y);
    for (int row = 0; row < copy.height(); ++row) {
        for (int column = 0; column < copy.width(); ++column) {
            double weights = 0, alpha = 0, red = 0, green = 0, blue = 0;
            for (const Share &r : rows[std::size_t(row)]) {
                for (const Share &c : columns[std::size_t(column)]) {
                    const PixelValue p = source.pixel(c.index, r.index);
                    const double w = double(r.weight) * double(c.weight);
                    weights += w;
                    alpha += w * p.alpha;
                    red += w * p.alpha * p.red;
                    green += w * p.alpha * p.green;
                    blue += w * p.alpha * p.blue;
                }
            }
            PixelValue mean{};
            if (weights > 0 && alpha > 0)
                mean = PixelValue{convert(alpha / weights), convert(red / alpha), convert(green / alpha),
                                  convert(blue / alpha)};
            copy.setPixel(column, row, mean);
        }
    }
}

} // namespace

int downsampledSize(int size, const PF_RationalScale &scale)
{
    if (!usable(scale) || size <= 0)
        return size;
    const long long scaled = static_cast<long long>(size) * scale.num / static_cast<long long>(scale.den);
    return static_cast<int>(scaled > 0 ? scaled : 1);
}

std::unique_ptr<World> downsampledCopy(const World &source, PF_RationalScale x, PF_RationalScale y,
                                       PF_PixelFormat format)
{
    auto copy = std::make_unique<World>(downsampledSize(source.width(), x), downsampledSize(source.height(), y),
                                        format);
    const DepthConversion convert{format, fullScale(format) / fullScale(source.format())};
    if (identity(x) && identity(y))
        copyPixels(source, *copy, convert);
    else
        averageBoxes(source, *copy, identity(x) ? PF_RationalScale{1, 1} : x, identity(y) ? PF_RationalScale{1, 1} : y,
                     convert);
    return copy;
}

} // namespace Orvyn::Host
