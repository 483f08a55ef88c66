// QX Frame Fit loaded through the reference host, with its frame and
// content layers given as images.
#pragma once

#include "EffectSession.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace Orvyn::Testing {

// These indices must match the effect's own parameter order, because the setters below address
// parameters by number alone.
inline constexpr PF_ParamIndex kFrameScale = 1;
inline constexpr PF_ParamIndex kFrameLayer = 2;
inline constexpr PF_ParamIndex kContentLayer = 3;
inline constexpr PF_ParamIndex kMarginTop = 5; // then bottom, left, right
inline constexpr PF_ParamIndex kContentScale = 10;
inline constexpr PF_ParamIndex kInsetTop = 12; // then bottom, left, right
inline constexpr PF_ParamIndex kContentOrder = 17;

using Pixel = Host::PixelValue; // alpha, red, green, blue in 0..255

inline constexpr Pixel kClear{0, 0, 0, 0};
inline constexpr Pixel kRed{255, 255, 0, 0};
inline constexpr Pixel kGreen{255, 0, 255, 0};
inline constexpr Pixel kBlue{255, 0, 0, 255};
inline constexpr Pixel kYellow{255, 255, 255, 0};
inline constexpr Pixel kGrey{255, 128, 128, 128};
inline constexpr Pixel kDark{255, 30, 30, 30};

// An 8-bit image, pixel by pixel.
inline std::unique_ptr<Host::World> image(int width, int height, const std::function<Pixel(int, int)> &pixel)
{
    // One spare pixel at the end of each row makes the row stride longer than the visible width,
    // so reading rows as if they were packed would slant the picture.
    auto world = std::make_unique<Host::World>(width, height, PF_PixelFormat_ARGB32,
                                               Host::WorldOptions{.rowPaddingPixels = 1});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            world->setPixel(x, y, pixel(x, y));
    return world;
}

inline std::unique_ptr<Host::World> transparent(int width, int height)
{
    return image(width, height, [](int, int) { return kClear; });
}

// Drives one loaded effect per test. GoogleTest builds a new fixture for each test, so settings
// don't carry over from one to the next. Within a test, set the parameters, layers and
// downsampling before rendering, since they all go to the same session that renders.
class FrameFitTest : public ::testing::Test {
protected:
    Host::ParamModel &params() { return session_.params(); }
    Host::Effect &effect() { return session_.effect(); }

    void setMargins(A_long top, A_long bottom, A_long left, A_long right)
    {
        // The list order must match the parameter order: top goes to index 5, bottom to 6, left to
        // 7 and right to 8.
        for (A_long k = 0; const A_long v : {top, bottom, left, right})
            params().setSlider(kMarginTop + k++, v);
    }
    void setInsets(A_long top, A_long bottom, A_long left, A_long right)
    {
        // Counts up from 12 in the same way, so right lands on index 15.
        for (A_long k = 0; const A_long v : {top, bottom, left, right})
            params().setSlider(kInsetTop + k++, v);
    }
    // Both layers; the images must outlive the renders.
    void setLayers(Host::World &frame, Host::World &content)
    {
        params().setLayerImage(kFrameLayer, frame);
        params().setLayerImage(kContentLayer, content);
    }

    // A frame of the view's size rendered into an output that starts
    // holding `sentinel` everywhere.
    Host::CommandRecord renderInto(Host::World &output, Pixel sentinel = Pixel{77, 1, 2, 3})
    {
        // Filling comes before the render, so a pixel the effect never writes keeps the sentinel
        // instead of passing for transparent.
        output.fill(sentinel);
        // The input takes the output's size, and the member keeps it alive after this call until
        // the next render replaces it.
        input_ = std::make_unique<Host::World>(output.width(), output.height(), PF_PixelFormat_ARGB32);
        input_->fill(kBlue);
        return session_.render(*input_, output);
    }

    // The size is that of the output itself, so a preview passes its already divided size: 588 by
    // 324 at a third is 196 by 108.
    std::unique_ptr<Host::World> render(int width, int height)
    {
        auto output = std::make_unique<Host::World>(width, height, PF_PixelFormat_ARGB32);
        const Host::CommandRecord record = renderInto(*output);
        // A failed command is recorded without stopping the test, and the output is still
        // returned. An ASSERT form can't be used in a function that returns a value.
        EXPECT_COMMAND(record, PF_Err_NONE);
        return output;
    }

    EffectSession session_{"QX Frame Fit"};
    std::unique_ptr<Host::World> input_;
};

// The pixel within one 8-bit step in every channel.
inline ::testing::AssertionResult pixelIs(const Host::World &w, int x, int y, const Pixel &want)
{
    const Pixel got = w.pixel(x, y);
    // A difference of exactly 1 passes: 254 matches 255, but 253 doesn't. The first channel that
    // is too far off ends the check, and the message gives all four.
    for (const auto &[g, e] : {std::pair{got.alpha, want.alpha}, std::pair{got.red, want.red},
                              std::pair{got.green, want.green}, std::pair{got.blue, want.blue}})
        if (std::abs(g - e) > 1.0f)
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is (" << got.alpha << ", " << got.red << ", " << got.green
                   << ", " << got.blue << "), expected (" << want.alpha << ", " << want.red << ", " << want.green
                   << ", " << want.blue << ")";
    return ::testing::AssertionSuccess();
}

} // namespace Orvyn::Testing
