// An integer width and height in pixels.
#pragma once

#include <cstdint>

namespace Orvyn {

struct PixelSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    constexpr PixelSize() = default;
    constexpr PixelSize(std::int32_t w, std::int32_t h) : width(w), height(h) {}

    friend constexpr bool operator==(const PixelSize &, const PixelSize &) = default;
    // Written out by hand, unlike the defaulted ==, so a member added to the struct has to be
    // compared here as well.
    constexpr bool operator!=(const PixelSize &other) const
    {
        return width != other.width || height != other.height;
    }
};

} // namespace Orvyn
