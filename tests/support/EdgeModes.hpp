// What effects with an "Edge Type" pop-up (Normal, Repeat, Mirror, Clamp)
// read beyond the layer's edges, and the pictures they should give, for
// tests that move a layer by whole pixels.
#pragma once

#include "host/Host.hpp"

#include <functional>
#include <memory>
#include <utility>

namespace Orvyn::Testing {

// The pop-up's choices, counted from 1 as the host does.
enum EdgeType { EdgeNormal = 1, EdgeRepeat = 2, EdgeMirror = 3, EdgeClamp = 4 };

// The pixel column (or row) a read at `at` lands on in a layer `size`
// pixels across; -1 when nothing shows there (Normal). Mirror repeats the
// edge pixel: -1 reads 0.
inline int edgeSource(int at, int size, EdgeType edge)
{
    if (at >= 0 && at < size)
        return at;
    switch (edge) {
    case EdgeRepeat:
        return ((at % size) + size) % size;
    case EdgeMirror: {
        const int period = 2 * size;
        const int m = ((at % period) + period) % period;
        return m < size ? m : period - 1 - m;
    }
    case EdgeClamp:
        return at < 0 ? 0 : size - 1;
    default:
        return -1;
    }
}

// A picture of `input`'s size whose pixel (x, y) is input's pixel at
// source(x, y), or transparent where either coordinate is -1.
inline std::unique_ptr<Host::World> remappedImage(const Host::World &input,
                                                  const std::function<std::pair<int, int>(int, int)> &source)
{
    auto image = std::make_unique<Host::World>(input.width(), input.height(), input.format());
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x) {
            const auto [sx, sy] = source(x, y);
            image->setPixel(x, y, sx < 0 || sy < 0 ? Host::PixelValue{} : input.pixel(sx, sy));
        }
    return image;
}

// `input` moved by (dx, dy) pixels (host rows: dy > 0 is down), what comes
// in from beyond the edges as `edge` gives it.
inline std::unique_ptr<Host::World> movedImage(const Host::World &input, int dx, int dy, EdgeType edge)
{
    return remappedImage(input, [&](int x, int y) {
        return std::pair{edgeSource(x - dx, input.width(), edge), edgeSource(y - dy, input.height(), edge)};
    });
}

} // namespace Orvyn::Testing
