// QX Tile Mosaic's previews: a render at a downsample is the full render
// made smaller. Each preview pixel shows the tile that the full render
// shows at the full-size pixel in the middle of those it covers, and the
// random picks (the dissolve, the feathered sweeps, the tile sizes) take
// the same tiles as at full size, at both depths.
#include "MosaicFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Orvyn::Testing {
namespace {

using Host::World;

struct PreviewCase {
    const char *name;
    int shape; // 1-based
    int size;
    double sizeRandom, dissolve; // percent
    int transition;              // 1-based
    double progress;             // percent
    int feather;                 // full-size pixels
};

// Whether a pixel is transparent: over an opaque input with "Use Alpha",
// a tile taken away and nothing else.
bool gone(const World &world, int x, int y)
{
    return world.pixel(x, y).alpha == 0;
}

TEST_F(MosaicTest, APreviewTakesTheTilesTheFullRenderTakes)
{
    // Divisible by 2 and 3, so that the preview covers the layer exactly.
    constexpr int kWidth = 72, kHeight = 48;
    const PreviewCase cases[] = {
        {"dissolve", 1, 6, 0, 40, 1, 0, 0},
        {"feathered linear sweep", 1, 6, 0, 0, 1, 50, 60},
        {"feathered radial out sweep", 1, 6, 0, 0, 3, 50, 60},
        {"feathered radial in sweep", 1, 5, 0, 0, 2, 45, 60},
        {"triangles of random sizes dissolving", 2, 6, 60, 30, 1, 0, 0},
        {"odd squares dissolving", 1, 7, 0, 50, 1, 0, 0},
    };
    World opaque(kWidth, kHeight, k8Bit);
    fillRandom(opaque, 17);
    for (const PF_PixelFormat format : {k8Bit, k16Bit}) {
        const auto deep = deepCopy(opaque);
        World &full = format == k8Bit ? opaque : *deep;
        for (const PreviewCase &c : cases) {
            plainTiles(c.size);
            params().setPopup(kShapeTypeParam, c.shape);
            setPercent(kSizeRandomParam, c.sizeRandom);
            params().setSlider(kSizeRandomSeedParam, 3);
            setPercent(kDissolveParam, c.dissolve);
            params().setSlider(kDissolveRandomSeedParam, 5);
            params().setPopup(kTransitionTypeParam, c.transition);
            setPercent(kTransitionProgressParam, c.progress);
            params().setSlider(kFeatherParam, c.feather);
            setDirection(30);
            params().setCheckbox(kUseAlphaParam, true);
            effect().setDownsample({1, 1}, {1, 1});
            const auto fullRender = render(full);
            int fullGone = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    fullGone += gone(*fullRender, x, y);
            ASSERT_GT(fullGone, kWidth * kHeight / 10) << c.name;
            ASSERT_LT(fullGone, kWidth * kHeight * 9 / 10) << c.name;

            for (const unsigned divisor : {2u, 3u}) {
                SCOPED_TRACE(std::string(c.name) + ", 1/" + std::to_string(divisor) +
                             (format == k8Bit ? ", 8 bits" : ", 16 bits"));
                const PF_RationalScale scale{1, divisor};
                const auto small = Host::downsampledCopy(full, scale, scale, format);
                effect().setDownsample(scale, scale);
                const auto preview = render(*small);
                const int d = static_cast<int>(divisor);
                int wrong = 0;
                for (int y = 0; y < small->height(); ++y) {
                    for (int x = 0; x < small->width(); ++x) {
                        const int fx = x * d + d / 2, fy = y * d + d / 2;
                        if (gone(*preview, x, y) != gone(*fullRender, fx, fy) && ++wrong <= 3)
                            ADD_FAILURE() << "(" << x << ", " << y << ") is " << (gone(*preview, x, y) ? "" : "not ")
                                          << "taken; at full size (" << fx << ", " << fy << ") it is "
                                          << (gone(*fullRender, fx, fy) ? "" : "not ");
                    }
                }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

} // namespace
} // namespace Orvyn::Testing
