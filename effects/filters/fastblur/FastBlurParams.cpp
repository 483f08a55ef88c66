#include "effects/filters/fastblur/FastBlurParams.hpp"

#include "framework/params/ParamReaders.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Orvyn::FastBlur {
namespace {

// Far beyond any sigma or factor the blur can use, and well inside int.
constexpr float kLargestScaledAmount = 1e6f;

int factorOf(long long factor)
{
    return static_cast<int>(std::clamp<long long>(factor, 1, INT_MAX));
}

} // namespace

BlurSize correctForPreview(int strengthChoice, int amount, const PF_RationalScale &downsampleX)
{
    // A host always sends a positive denominator; without one the preview
    // is taken at full size rather than divided by zero.
    const float scale = downsampleX.den > 0 ? static_cast<float>(downsampleX.num) / static_cast<float>(downsampleX.den)
                                            : 1.0f;
    const float scaled = std::clamp(scale * static_cast<float>(amount), -kLargestScaledAmount, kLargestScaledAmount);
    const int scaledAmount = static_cast<int>(std::trunc(scaled));

    BlurSize size;
    if (amount > 0 && scaledAmount == 0 && strengthChoice > 0) {
        size.amount = 1;
        size.factor = factorOf(static_cast<long long>(std::round((static_cast<double>(strengthChoice) + 1.0) * 0.5)));
    } else {
        size.amount = scaledAmount;
        size.factor = factorOf(static_cast<long long>(strengthChoice) + 1);
    }
    return size;
}

BlurSize readBlurSize(PF_InData &in_data)
{
    PF_OutData unused{};
    int strengthChoice = kDefaultStrengthChoice;
    int amount = kDefaultAmount;
    readPopupParam(in_data, unused, kStrengthParam, strengthChoice);
    readIntParam(in_data, unused, kAmountParam, amount);
    return correctForPreview(strengthChoice, amount, in_data.downsample_x);
}

} // namespace Orvyn::FastBlur
