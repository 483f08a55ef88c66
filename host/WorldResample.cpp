#include "host/WorldResample.hpp"

#include <algorithm>
#include <cstring>

namespace Orvyn::Host {

namespace {

bool usable(const PF_RationalScale &scale)
{
    return scale.num > 0 && scale.den != 0;
}

// The source index under the centre of destination index i.
int sourceIndex(int i, int sourceSize, const PF_RationalScale &scale)
{
    if (!usable(scale))
        return std::min(i, sourceSize - 1);
    const long long centre2 = 2LL * i + 1; // twice the centre, to stay in integers
    const long long source = centre2 * static_cast<long long>(scale.den) / (2LL * scale.num);
    return static_cast<int>(std::min<long long>(source, sourceSize - 1));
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
    const bool sameDepth = format == source.format();
    const float factor = fullScale(format) / fullScale(source.format());
    for (int row = 0; row < copy->height(); ++row) {
        const int sourceRow = sourceIndex(row, source.height(), y);
        for (int column = 0; column < copy->width(); ++column) {
            const int sourceColumn = sourceIndex(column, source.width(), x);
            if (sameDepth) {
                std::memcpy(copy->row(row) + copy->pixelBytes() * column,
                            source.row(sourceRow) + source.pixelBytes() * sourceColumn, source.pixelBytes());
                continue;
            }
            const PixelValue p = source.pixel(sourceColumn, sourceRow);
            auto convert = [&](float channel) {
                const float scaled = channel * factor;
                return format == PF_PixelFormat_ARGB128 ? scaled : std::clamp(scaled, 0.0f, fullScale(format));
            };
            copy->setPixel(column, row,
                           PixelValue{convert(p.alpha), convert(p.red), convert(p.green), convert(p.blue)});
        }
    }
    return copy;
}

} // namespace Orvyn::Host
