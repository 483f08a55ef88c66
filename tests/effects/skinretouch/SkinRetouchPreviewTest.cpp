// "QX Skin Retouch" in a preview: the blur reaches as far and weighs its
// neighbours as the full render does, in full-size pixels, so a preview
// looks as smooth as the final render made smaller.
#include "EffectSession.hpp"
#include "SkinRetouchModel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

constexpr PF_PixelFormat k8Bit = PF_PixelFormat_ARGB32;

// How far a vertical line's colour spreads in a render at 1/`divisor`:
// the root mean square distance, in full-size pixels, of the render's
// pixels from the line's centre, each weighed by how far its colour lies
// from the background's (the first pixel of its row).
double lineSpread(const World &render, int divisor, double lineCentre)
{
    double weight = 0, moment = 0;
    for (int y = 0; y < render.height(); ++y) {
        const PixelValue background = render.pixel(0, y);
        for (int x = 0; x < render.width(); ++x) {
            const PixelValue p = render.pixel(x, y);
            const double r = p.red - background.red, g = p.green - background.green, b = p.blue - background.blue;
            const double away = std::sqrt(r * r + g * g + b * b);
            const double distance = (x + 0.5) * divisor - lineCentre;
            weight += away;
            moment += away * distance * distance;
        }
    }
    return std::sqrt(moment / weight);
}

// A skin tone crossed by a darker line 8 pixels wide, on whole blocks of 2
// and 4 pixels: the full render spreads it over about 4.1 pixels (2.3
// unblurred). A blur counted in preview pixels spread it over 7.6, 11.9
// and 16.6 full-size pixels at 1/2, 1/3 and 1/4. A correct preview comes
// within 0.6 of the full render: at 1/3 the line's edges cut blocks, and a
// block partly of the line lies nearer the skin in colour, so the range
// weight lets it spread a little farther. A full-size pixel leaves room
// for that and is far below the fault.
TEST(SkinRetouchPreview, ALineSpreadsInAPreviewAsFarAsInTheFullRender)
{
    EffectSession session("QX Skin Retouch");
    World input(96, 24, k8Bit);
    const int lineStart = 48, lineWidth = 8;
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x)
            input.setPixel(x, y, x >= lineStart && x < lineStart + lineWidth ? PixelValue{255, 200, 150, 122}
                                                                            : PixelValue{255, 224, 172, 140});
    applySettings(session.params(), {20, 1.0, 0, 0, 0});
    const double centre = lineStart + lineWidth / 2.0;
    const double full = lineSpread(*renderClean(session, input), 1, centre);
    ASSERT_GT(full, 3.5) << "the full render blurs the line";
    for (int divisor : {2, 3, 4}) {
        const double spread = lineSpread(*renderPreview(session, input, divisor), divisor, centre);
        std::cout << "line spread at 1/" << divisor << ": " << spread << " full-size pixels, " << full
                  << " at full size\n";
        EXPECT_NEAR(spread, full, 1.0) << "at 1/" << divisor << ", against " << full << " at full size";
    }
}

// A preview blurs the frame made smaller as the model says at its
// divisor: taps within the full render's reach, weighed at their full-size
// distance. A border 12 pixels wide of a second skin colour, near enough
// to be mixed in, lies at every distance from the pixels inside it: near
// the corners it fills the far taps on two sides, where a Gaussian of
// sigma 10 preview pixels would weigh it up to 2 levels more. Blur 9 at
// 1/2 to 1/4 leaves a reach that does not divide. Each divisor in turn
// needs its own program.
TEST(SkinRetouchPreview, APreviewBlursAsTheModelSaysOfTheFrameMadeSmaller)
{
    EffectSession session("QX Skin Retouch");
    World input(60, 60, k8Bit);
    const int border = 12;
    for (int y = 0; y < input.height(); ++y)
        for (int x = 0; x < input.width(); ++x) {
            const int last = input.width() - 1;
            const bool inBorder = std::min({x, y, last - x, last - y}) < border;
            input.setPixel(x, y, inBorder ? PixelValue{255, 200, 140, 136} : PixelValue{255, 200, 140, 110});
        }
    for (double blur : {30.0, 20.0, 9.0}) {
        const SkinRetouchSettings s{blur, 0.15, 0, 0, 0};
        applySettings(session.params(), s);
        for (int divisor : {2, 3, 4}) {
            SCOPED_TRACE(::testing::Message() << "blur " << blur << " at 1/" << divisor);
            const auto smaller = shrinkForPreview(input, divisor);
            const auto preview = renderPreview(session, input, divisor);
            const World &frame = *smaller;
            EXPECT_TRUE(matchesModel(frame, *preview,
                                     [&frame, s, divisor](const StraightColour &, int x, int y) {
                                         return skinRetouchModel(frame, s, x, y, divisor);
                                     }));
        }
    }
}

} // namespace
} // namespace Orvyn::Testing
