// PNG files in and out, through libpng, as plain arrays of samples.
//
// Every PNG a person is likely to have is read: grey, grey with alpha,
// colour, colour with alpha, palette images (expanded to colour, their
// transparency to alpha), 1- to 16-bit samples (below 8 bits widened to 8),
// interlaced or not. Samples keep the file's own bit depth, so a 16-bit
// image comes back exactly as written. Gamma and colour-space chunks are
// ignored: the numbers in the file are the numbers used.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orvyn::Png {

// A file that cannot be read or written, or is no PNG; the message names
// the file and says why.
class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Channels {
    Grey = 1,
    GreyAlpha = 2,
    Rgb = 3,
    Rgba = 4,
};

struct PngImage {
    int width = 0;
    int height = 0;
    int bitDepth = 8; // 8 or 16
    Channels channels = Channels::Rgba;
    // Row after row, pixel after pixel, channel after channel; each sample
    // is 0..255 at 8 bits and 0..65535 at 16.
    std::vector<std::uint16_t> samples;

    int channelCount() const { return static_cast<int>(channels); }
    bool hasAlpha() const { return channels == Channels::GreyAlpha || channels == Channels::Rgba; }
    bool isGrey() const { return channels == Channels::Grey || channels == Channels::GreyAlpha; }
    std::uint16_t maxValue() const { return bitDepth == 16 ? 65535 : 255; }

    // A zero-filled image; throws PngError for a bit depth other than 8 or
    // 16 or a size beyond kMaxSide.
    static PngImage blank(int width, int height, int bitDepth, Channels channels);

    std::uint16_t &at(int x, int y, int channel)
    {
        return samples[(static_cast<std::size_t>(y) * width + x) * channelCount() + channel];
    }
    std::uint16_t at(int x, int y, int channel) const
    {
        return samples[(static_cast<std::size_t>(y) * width + x) * channelCount() + channel];
    }
};

// Larger sides are refused: no host layer is bigger, and a corrupt header
// must not make us allocate gigabytes.
inline constexpr int kMaxSide = 30000;

// What a read may cost. An image larger than `maxSide` on a side is refused
// from its header, before any pixel memory is had. Of the rest, at most
// `upfrontBytes` of samples are sized from the header alone; beyond that
// the image grows row by row as its data is really read, so that a short
// file that claims a huge size fails early and cheaply. Interlaced images
// need their whole size at once and are read only within the budget.
struct ReadLimits {
    int maxSide = kMaxSide;
    std::size_t upfrontBytes = std::size_t{256} << 20;
};

// Throws PngError when the file cannot be opened, is not a PNG, is damaged
// (with libpng's reason) or is beyond the limits.
PngImage readPng(const std::filesystem::path &path, const ReadLimits &limits = {});

// Writes the whole file at `path` (replacing it). Throws PngError; a file
// that failed halfway may be left behind, see writePngReplacing.
void writePng(const std::filesystem::path &path, const PngImage &image);

// Writes into a temporary file beside `path` and renames it over `path`
// once it is complete, so that `path` holds either its old contents or the
// whole new image, never a part of it. A symbolic link is written through
// to the file it leads to (the link stays); a file replaced keeps its
// permissions (not its other hard links: the new file is a new one); a
// device or a pipe (/dev/stdout) is written in place. Throws PngError with
// the system's reason; the temporary file is removed on failure.
void writePngReplacing(const std::filesystem::path &path, const PngImage &image);

// Whether writePngReplacing could write `path`, tried before there is an
// image to write: the temporary file it would make beside the target is
// made and removed again (a device or a pipe must be open to writing).
// Throws PngError naming why not: a folder that takes no new file (a
// missing permission, a read-only file system, a folder such as /proc).
void requireReplaceable(const std::filesystem::path &path);

} // namespace Orvyn::Png
