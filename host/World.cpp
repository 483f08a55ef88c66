/*
 * Builds host images in memory, reads and writes their pixels, checks them for stray writes and
 * compares two of them. The constructor fills one block with marker bytes and zeroes just the
 * pixels; integrityProblems later looks for guard and padding bytes that have changed. The
 * PF_EffectWorld record points into that block and, through host_ref, at the world's own tag, from
 * which formatOfWorld and pixelRefusalOfWorld answer for the record or a copy of it. Block and tag
 * belong to the World, so it must outlive such copies.
 */
#include "host/World.hpp"

#include "host/HostError.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvyn::Host {

PF_PixelFormat formatOfWorld(const PF_EffectWorld *world)
{
    if (world == nullptr || world->host_ref == nullptr)
        return PF_PixelFormat_INVALID;
    const auto *tag = static_cast<const WorldTag *>(world->host_ref);
    return tag->magic == WorldTag::kMagic ? tag->format : PF_PixelFormat_INVALID;
}

PF_Err pixelRefusalOfWorld(const PF_EffectWorld *world)
{
    if (world == nullptr || world->host_ref == nullptr)
        return PF_Err_NONE;
    const auto *tag = static_cast<const WorldTag *>(world->host_ref);
    return tag->magic == WorldTag::kMagic ? tag->pixelRefusal : PF_Err_NONE;
}

// The World constructor takes 0 as the sign of an unknown format, so a new format has to be added
// here before a world can have it.
std::size_t bytesPerPixel(PF_PixelFormat format)
{
    switch (format) {
    case PF_PixelFormat_ARGB32:
        return sizeof(PF_Pixel8);
    case PF_PixelFormat_ARGB64:
        return sizeof(PF_Pixel16);
    case PF_PixelFormat_ARGB128:
        return sizeof(PF_PixelFloat);
    default:
        return 0;
    }
}

const char *formatName(PF_PixelFormat format)
{
    switch (format) {
    case PF_PixelFormat_ARGB32:
        return "8-bit";
    case PF_PixelFormat_ARGB64:
        return "16-bit";
    case PF_PixelFormat_ARGB128:
        return "float";
    default:
        return "unknown";
    }
}

World::World(int width, int height, PF_PixelFormat format, WorldOptions options)
{
    const std::size_t bpp = bytesPerPixel(format);
    if (bpp == 0)
        throw HostError("unknown pixel format " + std::to_string(format));
    // Tested before the casts to size_t below, which would turn a negative number into a huge one.
    if (width < 0 || height < 0 || options.rowPaddingPixels < 0)
        throw HostError("negative world size");

    tag_.format = format;
    guard_ = options.guardBytes;
    // rowbytes stays positive even for an empty row.
    const std::size_t rowBytes =
        std::max<std::size_t>(bpp, (static_cast<std::size_t>(width) + options.rowPaddingPixels) * bpp);
    // With 4-byte pixels, width 3, height 2, two pixels of padding and 64-byte guards, a row takes
    // 20 bytes, the block 40 and the whole storage 168.
    blockBytes_ = rowBytes * static_cast<std::size_t>(height);
    const std::size_t total = guard_ + blockBytes_ + guard_;
    storage_ = std::make_unique<unsigned char[]>(total);
    std::memset(storage_.get(), kMarker, total);
    // Clears the pixels and not the padding: in that example the first 12 bytes of a row become
    // zero and the last 8 keep the marker.
    for (int y = 0; y < height; ++y)
        std::memset(storage_.get() + guard_ + rowBytes * y, 0, static_cast<std::size_t>(width) * bpp);

    def_.host_ref = &tag_;
    // An empty world offers plug-ins no address, though its storage still exists and its guards
    // are still checked.
    def_.data = (width > 0 && height > 0) ? storage_.get() + guard_ : nullptr;
    def_.rowbytes = static_cast<A_long>(rowBytes);
    def_.width = width;
    def_.height = height;
    def_.extent_hint = PF_LRect{0, 0, width, height};
    def_.default_layer = PF_LayerDefault_NONE;
}

// Starts from the storage because def_.data is null for an empty world. `y` is not checked here;
// pixel and setPixel check it before they call.
unsigned char *World::row(int y)
{
    return storage_.get() + guard_ + rowBytes() * static_cast<std::size_t>(y);
}

const unsigned char *World::row(int y) const
{
    return storage_.get() + guard_ + rowBytes() * static_cast<std::size_t>(y);
}

PixelValue World::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        throw HostError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside the world");
    const unsigned char *at = row(y) + pixelBytes() * static_cast<std::size_t>(x);
    switch (format()) {
    case PF_PixelFormat_ARGB32: {
        PF_Pixel8 p;
        std::memcpy(&p, at, sizeof p);
        return {float(p.alpha), float(p.red), float(p.green), float(p.blue)};
    }
    case PF_PixelFormat_ARGB64: {
        PF_Pixel16 p;
        std::memcpy(&p, at, sizeof p);
        return {float(p.alpha), float(p.red), float(p.green), float(p.blue)};
    }
    // The constructor refuses unknown formats, so what is left here is float.
    default: {
        PF_PixelFloat p;
        std::memcpy(&p, at, sizeof p);
        return {p.alpha, p.red, p.green, p.blue};
    }
    }
}

void World::setPixel(int x, int y, const PixelValue &v)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        throw HostError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside the world");
    unsigned char *at = row(y) + pixelBytes() * static_cast<std::size_t>(x);
    // Rounds to the nearest whole number, halves away from zero, and then clamps: 127.5 becomes
    // 128, 300 becomes 255 and -3 becomes 0.
    auto to8 = [](float c) { return static_cast<A_u_char>(std::clamp(std::lround(c), 0L, 255L)); };
    // The limit is the type's 65535 and not 32768, so 40000 is stored as it is and
    // integrityProblems can report it.
    auto to16 = [](float c) { return static_cast<A_u_short>(std::clamp(std::lround(c), 0L, 65535L)); };
    switch (format()) {
    case PF_PixelFormat_ARGB32: {
        const PF_Pixel8 p{to8(v.alpha), to8(v.red), to8(v.green), to8(v.blue)};
        std::memcpy(at, &p, sizeof p);
        break;
    }
    case PF_PixelFormat_ARGB64: {
        const PF_Pixel16 p{to16(v.alpha), to16(v.red), to16(v.green), to16(v.blue)};
        std::memcpy(at, &p, sizeof p);
        break;
    }
    default: {
        const PF_PixelFloat p{v.alpha, v.red, v.green, v.blue};
        std::memcpy(at, &p, sizeof p);
        break;
    }
    }
}

void World::fill(const PixelValue &value)
{
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            setPixel(x, y, value);
}

std::vector<std::string> World::integrityProblems() const
{
    std::vector<std::string> problems;
    const unsigned char *base = storage_.get();
    auto intact = [](const unsigned char *from, std::size_t count) {
        return std::all_of(from, from + count, [](unsigned char b) { return b == kMarker; });
    };
    if (!intact(base, guard_))
        problems.push_back("bytes before the pixel block were overwritten");
    if (!intact(base + guard_ + blockBytes_, guard_))
        problems.push_back("bytes after the pixel block were overwritten");

    const std::size_t used = pixelBytes() * static_cast<std::size_t>(width());
    for (int y = 0; y < height(); ++y) {
        if (!intact(row(y) + used, rowBytes() - used)) {
            problems.push_back("row padding was overwritten (first in row " + std::to_string(y) + ")");
            break;
        }
    }
    if (format() == PF_PixelFormat_ARGB64) {
        // Every frame checks every channel: the row's largest channel, in a
        // loop without early exit that the compiler vectorises, keeps that
        // cheap enough to stay on.
        for (int y = 0; y < height(); ++y) {
            const unsigned char *r = row(y);
            A_u_short highest = 0;
            // Covers the four channels of `width` pixels and stops before the padding, whose
            // marker bytes would read as 0xA5A5, or 42405, and be reported as too high.
            for (int i = 0; i < width() * 4; ++i) {
                A_u_short channel;
                std::memcpy(&channel, r + i * sizeof channel, sizeof channel);
                highest = std::max(highest, channel);
            }
            if (highest > PF_MAX_CHAN16) {
                problems.push_back("16-bit channel above 32768 (first in row " + std::to_string(y) + ")");
                break;
            }
        }
    }
    return problems;
}

// Worlds of different sizes are not compared: maxDifference stays 0, so sameSize has to be looked
// at too, as `within` does. Formats are not checked: a full 8-bit channel, 255, and a full 16-bit
// one, 32768, count as 32513 apart.
WorldDifference compareWorlds(const World &a, const World &b, double tolerance)
{
    WorldDifference result;
    result.sameSize = a.width() == b.width() && a.height() == b.height();
    if (!result.sameSize)
        return result;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const PixelValue p = a.pixel(x, y);
            const PixelValue q = b.pixel(x, y);
            double d = 0;
            // A NaN would slip through std::max unseen; infinity puts it above any finite
            // tolerance, and a later channel cannot lower it again.
            for (double c : {double(p.alpha) - q.alpha, double(p.red) - q.red, double(p.green) - q.green,
                             double(p.blue) - q.blue})
                d = std::isnan(c) ? INFINITY : std::max(d, std::fabs(c));
            // firstX is negative until the first hit, so the pixel kept is the leftmost one in the
            // topmost differing row.
            if (d > tolerance && result.firstX < 0) {
                result.firstX = x;
                result.firstY = y;
            }
            result.maxDifference = std::max(result.maxDifference, d);
        }
    }
    return result;
}

} // namespace Orvyn::Host
