// The preview correction on its own: the amount scaled by the horizontal
// downsample in single precision and truncated, the small blur kept when
// that truncates to nothing, and a factor of at least 1 whatever the
// pop-up held.
#include "effects/filters/fastblur/FastBlurParams.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace Orvyn::FastBlur {
namespace {

struct CorrectionRow {
    int choice; // zero-based
    int amount;
    PF_RationalScale downsample;
    int factor;
    int correctedAmount;
};

const CorrectionRow kRows[] = {
    {1, 8, {1, 1}, 2, 8},
    {0, 60, {1, 1}, 1, 60},
    {1, 8, {1, 2}, 2, 4},
    {3, 9, {1, 2}, 4, 4},   // 4.5 truncated
    {2, 2, {1, 4}, 2, 1},   // truncates to 0: sigma 1 at "3x" halved, rounded up
    {3, 2, {1, 4}, 2, 1},   // "4x" halved
    {1, 2, {1, 4}, 1, 1},   // "2x" halved
    {0, 2, {1, 4}, 1, 0},   // "1x": no shrink to halve, nothing to blur
    {2, 0, {1, 4}, 3, 0},   // no amount to begin with
    {1, 4, {3, 4}, 2, 3},   // the numerator counts
    {1, 8, {2, 4}, 2, 4},
    {2, 3, {1, 3}, 3, 1},   // 3 x (1/3 in float) truncates to 1, not to 0
    {1, -4, {1, 1}, 2, -4}, // below the range: nothing to blur
    // Choices the pop-up never offers: the factor stays at least 1.
    {-1, 5, {1, 1}, 1, 5},
    {INT_MIN, 5, {1, 1}, 1, 5},
    {INT_MAX, 5, {1, 1}, INT_MAX, 5},
    {7, 5, {1, 1}, 8, 5},
    // No denominator: taken as full size.
    {1, 8, {1, 0}, 2, 8},
    {1, INT_MAX, {1, 1}, 2, 1000000},
};

TEST(FastBlurPreviewTest, CorrectsTheAmountAndTheFactor)
{
    for (const CorrectionRow &row : kRows) {
        const BlurSize got = correctForPreview(row.choice, row.amount, row.downsample);
        EXPECT_EQ(got.factor, row.factor) << "choice " << row.choice << ", amount " << row.amount << ", downsample "
                                          << row.downsample.num << "/" << row.downsample.den;
        EXPECT_EQ(got.amount, row.correctedAmount) << "choice " << row.choice << ", amount " << row.amount
                                                   << ", downsample " << row.downsample.num << "/"
                                                   << row.downsample.den;
    }
}

TEST(FastBlurPreviewTest, StartsFromTheDefaults)
{
    const BlurSize size;
    EXPECT_EQ(size.factor, 2);
    EXPECT_EQ(size.amount, 8);
    EXPECT_EQ(kParameters[0].defaultValue, kDefaultStrengthChoice + 1);
    EXPECT_EQ(kParameters[1].defaultValue, kDefaultAmount);
}

} // namespace
} // namespace Orvyn::FastBlur
