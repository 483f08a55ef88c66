// QX Pattern Grid's previews: a render at a downsample is the full render
// made smaller. The grid is laid out at full size, so the random pick and
// the sweep affect the cells the full render affects, and as far.
#include "PatternGridFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Orvyn::Testing {
namespace {

using namespace PatternGrid;
using Host::World;

struct AffectCase {
    const char *name;
    A_long mode; // 1-based "Affect Mode"
    double range; // percent
    double feather; // full-size pixels
};

TEST_F(PatternGridTest, APreviewAffectsTheCellsOfTheFullRender)
{
    // Cells of 12, 6 and 4 pixels at 1/1, 1/2 and 1/3; rectangles filling
    // them, faded out as far as they are affected.
    constexpr int kCells = 20, kCell = 12, kSide = kCells * kCell;
    params().setSlider(kColumnCountParam, kCells);
    params().setSlider(kRowCountParam, kCells);
    params().setPopup(kContentTypeParam, 6); // "Rectangle"
    params().setPopup(kContentModeParam, 3); // "Stretch"
    setPercent(kOpacityParam, 100);
    params().setSlider(kAffectRandomSeedParam, 7);
    setDegrees(kAffectAngleParam, 30);
    const AffectCase cases[] = {
        {"random pick", 2, 30, 0},
        {"hard sweep", 1, 45, 0},
        {"feathered sweep", 1, 60, 90},
    };
    for (const AffectCase &c : cases) {
        params().setPopup(kAffectModeParam, c.mode);
        setPercent(kAffectRangeParam, c.range);
        params().setFloatSlider(kAffectFeatherParam, c.feather);
        // The alpha at each cell's centre.
        const auto cellAlphas = [&](unsigned divisor) {
            effect().setDownsample({1, divisor}, {1, divisor});
            const auto output = renderSize(kSide / int(divisor), kSide / int(divisor));
            std::vector<double> alphas;
            for (int r = 0; r < kCells; ++r) {
                for (int col = 0; col < kCells; ++col) {
                    const int middle = kCell / int(divisor) / 2;
                    const int step = kCell / int(divisor);
                    alphas.push_back(premultipliedAt(*output, col * step + middle, r * step + middle).a);
                }
            }
            return alphas;
        };
        const std::vector<double> full = cellAlphas(1);
        int affected = 0;
        for (const double a : full)
            affected += a < 0.5;
        ASSERT_GT(affected, kCells * kCells / 10) << c.name;
        ASSERT_LT(affected, kCells * kCells * 9 / 10) << c.name;
        for (const unsigned divisor : {2u, 3u}) {
            SCOPED_TRACE(std::string(c.name) + ", 1/" + std::to_string(divisor));
            const std::vector<double> preview = cellAlphas(divisor);
            int wrong = 0;
            for (std::size_t i = 0; i < full.size(); ++i) {
                if (std::abs(preview[i] - full[i]) > 1.5 / 255.0 && ++wrong <= 3)
                    ADD_FAILURE() << "cell " << i % kCells << ", " << i / kCells << ": alpha " << preview[i]
                                  << ", at full size " << full[i];
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

} // namespace
} // namespace Orvyn::Testing
