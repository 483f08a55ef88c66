// Images for the tool tests: every sample different from its neighbours
// and from its mirror images, the full range of each channel reached.
#pragma once

#include "tools/pngio/PngImage.hpp"

#include <filesystem>

namespace Orvyn::ToolTests {

// A pattern that is not symmetric in x or y and varies every channel,
// alpha included (with fully transparent and fully opaque pixels), at the
// bit depth and channels asked for.
Png::PngImage patternImage(int width, int height, int bitDepth, Png::Channels channels);

// A sample of an image in RGBA order whatever its channels: grey gives
// red = green = blue, no alpha gives full alpha.
std::uint16_t rgbaSample(const Png::PngImage &image, int x, int y, int channel);

// A fresh, empty folder for one test, removed by the destructor.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;
    const std::filesystem::path &path() const { return path_; }
    std::filesystem::path operator/(const std::string &name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace Orvyn::ToolTests
