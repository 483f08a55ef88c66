// qxrender with the table read from a PNG file, as a person would run it: a
// neutral table gives the sample image back, an inverting one its negative.
#include "ToolProcess.hpp"
#include "tools/pngio/PngImage.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Orvyn::ToolTests {
namespace {

namespace fs = std::filesystem;
using Png::Channels;
using Png::PngImage;

// An 8x8 table (512 x 512, tiles of 64) of `map` applied to each level.
template <class Map>
PngImage tableImage(Map map)
{
    PngImage table = PngImage::blank(512, 512, 8, Channels::Rgb);
    for (int n = 0; n < 64; ++n)
        for (int j = 0; j < 64; ++j)
            for (int i = 0; i < 64; ++i) {
                const int x = (n % 8) * 64 + i;
                const int y = (n / 8) * 64 + j;
                const int levels[3] = {i, j, n};
                for (int c = 0; c < 3; ++c)
                    table.at(x, y, c) = static_cast<std::uint16_t>(std::lround(255.0 * map(levels[c] / 63.0)));
            }
    return table;
}

class LookUpQxrender : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::path(::testing::TempDir()) / ("qx-lookup-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The sample through a table from a file, and the sample itself.
    void render(const PngImage &table, PngImage &output, PngImage &sample)
    {
        const fs::path tablePath = folder_ / "table.png";
        const fs::path outputPath = folder_ / "out.png";
        Png::writePng(tablePath, table);
        const ToolRun tool = run({"render", "QX Look Up Image", "-i", QX_SAMPLE_IMAGE, "-o", outputPath.string(),
                                  "--layer", "Look Up Layer=" + tablePath.string(), "--plugins", QX_PLUGIN_DIR});
        ASSERT_EQ(tool.status, 0) << tool.err;
        output = Png::readPng(outputPath);
        sample = Png::readPng(QX_SAMPLE_IMAGE);
        ASSERT_EQ(output.width, sample.width);
        ASSERT_EQ(output.height, sample.height);
        ASSERT_EQ(output.bitDepth, 8);
    }

    fs::path folder_;
};

TEST_F(LookUpQxrender, NeutralAndInvertingTablesFromFiles)
{
    struct Case {
        const char *what;
        double (*map)(double);
        int (*expected)(int);
    } cases[] = {
        {"neutral", [](double v) { return v; }, [](int v) { return v; }},
        {"inverting", [](double v) { return 1.0 - v; }, [](int v) { return 255 - v; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PngImage output, sample;
        render(tableImage(c.map), output, sample);
        if (HasFatalFailure())
            return;
        // The sample is RGBA: its opaque pixels are compared, every alpha kept.
        ASSERT_TRUE(sample.hasAlpha() && output.hasAlpha() && !output.isGrey());
        int worst = 0;
        int opaque = 0;
        for (int y = 0; y < sample.height; ++y)
            for (int x = 0; x < sample.width; ++x) {
                ASSERT_EQ(output.at(x, y, 3), sample.at(x, y, 3)) << x << ", " << y;
                if (sample.at(x, y, 3) != 255)
                    continue;
                ++opaque;
                for (int ch = 0; ch < 3; ++ch) {
                    const int in = sample.at(x, y, ch);
                    worst = std::max(worst, std::abs(output.at(x, y, ch) - c.expected(in)));
                }
            }
        EXPECT_GT(opaque, sample.width * sample.height / 2);
        EXPECT_LE(worst, 1);
    }
}

} // namespace
} // namespace Orvyn::ToolTests
