// A host image (world) at 8 bits, 16 bits (0..32768) or float per channel.
//
// The pixel block sits between two guard regions, and rows may be padded
// beyond `width` pixels; guards and padding are filled with a marker byte so
// that `integrityProblems` can tell whether a plug-in wrote outside the
// image. The world's format travels with it through `host_ref`, where the
// host's callbacks (`get_pixel_data8/16`, `PF_GetPixelFormat`) find it, also
// in a copy of the PF_EffectWorld record.
#pragma once

#include "hostapi/hostapi.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Orvyn::Host {

// One pixel in the world's own channel scale (0..255, 0..32768 or float),
// in host order.
struct PixelValue {
    float alpha = 0;
    float red = 0;
    float green = 0;
    float blue = 0;
    friend bool operator==(const PixelValue &, const PixelValue &) = default;
};

struct WorldOptions {
    int rowPaddingPixels = 0; // spare pixels at the end of each row
    std::size_t guardBytes = 64; // marker bytes before and after the block
};

// The format tag a host world carries in `host_ref`.
struct WorldTag {
    static constexpr A_u_long kMagic = 0x51585754; // "QXWT"
    A_u_long magic = kMagic;
    PF_PixelFormat format = PF_PixelFormat_INVALID;
    // Non-zero: get_pixel_data8/16 answer this error for the world (a
    // failure a test injects).
    PF_Err pixelRefusal = PF_Err_NONE;
};

// The format of a world the host made; PF_PixelFormat_INVALID for any other.
PF_PixelFormat formatOfWorld(const PF_EffectWorld *world);
// The error the host answers when asked for the world's pixels; 0 when it
// hands them out (and for worlds the host did not make).
PF_Err pixelRefusalOfWorld(const PF_EffectWorld *world);

std::size_t bytesPerPixel(PF_PixelFormat format); // 0 for an unknown format
const char *formatName(PF_PixelFormat format);    // "8-bit", "16-bit", "float"

class World {
public:
    static constexpr unsigned char kMarker = 0xA5;

    // Throws HostError for an unknown format or a negative size. The pixels
    // start as zero (transparent black).
    World(int width, int height, PF_PixelFormat format, WorldOptions options = {});
    World(const World &) = delete;
    World &operator=(const World &) = delete;

    PF_EffectWorld *def() { return &def_; }
    const PF_EffectWorld *def() const { return &def_; }
    int width() const { return def_.width; }
    int height() const { return def_.height; }
    PF_PixelFormat format() const { return tag_.format; }
    std::size_t rowBytes() const { return static_cast<std::size_t>(def_.rowbytes); }
    std::size_t pixelBytes() const { return bytesPerPixel(tag_.format); }

    // From now on the host refuses this world's pixels with `error`
    // (0 hands them out again).
    void refusePixelData(PF_Err error) { tag_.pixelRefusal = error; }

    PixelValue pixel(int x, int y) const;
    void setPixel(int x, int y, const PixelValue &value);
    void fill(const PixelValue &value);

    // Raw rows, for tests that look at bytes.
    unsigned char *row(int y);
    const unsigned char *row(int y) const;

    // Marker bytes overwritten outside the image, or 16-bit channels above
    // 32768; empty when the world is sound. Each problem is described once
    // per region.
    std::vector<std::string> integrityProblems() const;

private:
    WorldTag tag_;
    PF_EffectWorld def_{};
    std::size_t guard_ = 0;
    std::size_t blockBytes_ = 0;
    std::unique_ptr<unsigned char[]> storage_;
};

// How two worlds of one size differ: the largest channel difference in the
// worlds' channel scale and the first pixel where it exceeds the tolerance.
struct WorldDifference {
    bool sameSize = false;
    double maxDifference = 0;
    int firstX = -1;
    int firstY = -1;
    bool within(double tolerance) const { return sameSize && maxDifference <= tolerance; }
};
WorldDifference compareWorlds(const World &a, const World &b, double tolerance = 0);

} // namespace Orvyn::Host
