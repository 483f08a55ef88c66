// Layer parameters set to no layer, the effect's own layer or another image:
// the worlds a checkout hands out, at the preview downsample and the
// render's depth, and the failures a test can inject into them.
#include "InProcessSupport.hpp"
#include "host/WorldResample.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Orvyn::Host {
namespace {

using Testing::InProcessPlugin;
using Testing::RawCall;

// Index 0 of the parameter array is the effect's own input layer, so the one parameter the plug-in
// adds comes at 1.
constexpr PF_ParamIndex kLayer = 1;

// What the plug-in saw of the layer parameter in one render.
struct SeenLayer {
    // The start values are ones a completed look replaces, so a render that never reached the
    // handler fails the checks. A width of -1 also stays distinct from the 0 that "no layer"
    // reports.
    PF_Err checkout = -1;
    bool hasPixels = false;
    int width = -1;
    int height = -1;
    void *data = nullptr;
    // Stays -1 when the world has no pixels, because look() returns before asking for them.
    PF_Err pixelsError = -1;          // get_pixel_data8 or 16, by the render's depth
    // Values are not normalised: full scale is 255 at 8 bits and 32768 at 16 bits. Empty when the
    // pixels were refused.
    std::vector<PixelValue> pixels;   // row by row, in the world's channel scale
    int arrayWidth = -1;              // params[kLayer] of the command
    void *inputData = nullptr;        // params[0]
};

// Reads the layer at the command's time the way an effect would.
SeenLayer look(const RawCall &call, bool deep)
{
    SeenLayer seen;
    PF_InData &in = *call.in_data;
    PF_ParamDef def{};
    seen.checkout = in.inter.checkout_param(in.effect_ref, kLayer, in.current_time, in.time_step, in.time_scale, &def);
    // Both array fields are read before the checkout result is judged, so they are recorded even
    // when the checkout fails.
    seen.arrayWidth = call.params[kLayer]->u.ld.width;
    seen.inputData = call.params[0]->u.ld.data;
    // A failed checkout handed nothing out, so there is nothing to check in on this path.
    if (seen.checkout != PF_Err_NONE)
        return seen;
    PF_LayerDef &world = def.u.ld;
    seen.hasPixels = world.data != nullptr;
    seen.width = world.width;
    seen.height = world.height;
    seen.data = world.data;
    // "No layer" arrives as a successful checkout with null data. It still has to be paired with a
    // checkin before the early return.
    if (world.data == nullptr) {
        in.inter.checkin_param(in.effect_ref, &def);
        return seen;
    }
    const unsigned char *first = nullptr;
    // The accessor follows the plug-in's declared depth, not the world's format. A test must
    // therefore render a deep-colour plug-in with 16-bit worlds and a plain one with 8-bit worlds.
    if (deep) {
        PF_Pixel16 *pixels = nullptr;
        seen.pixelsError = in.utils->get_pixel_data16(&world, nullptr, &pixels);
        first = reinterpret_cast<const unsigned char *>(pixels);
    } else {
        PF_Pixel8 *pixels = nullptr;
        seen.pixelsError = in.utils->get_pixel_data8(&world, nullptr, &pixels);
        first = reinterpret_cast<const unsigned char *>(pixels);
    }
    // On a refusal the pixel list stays empty and pixelsError keeps the code, so a test can tell a
    // refused layer from one that was read.
    if (seen.pixelsError == PF_Err_NONE && first != nullptr) {
        for (int y = 0; y < world.height; ++y) {
            for (int x = 0; x < world.width; ++x) {
                // Rows start rowbytes apart, which may be more than the width times the pixel
                // size. The row step is therefore taken in bytes, and only then is x counted in
                // pixels.
                const unsigned char *at = first + std::size_t(y) * world.rowbytes;
                if (deep) {
                    const auto *p = reinterpret_cast<const PF_Pixel16 *>(at) + x;
                    seen.pixels.push_back({float(p->alpha), float(p->red), float(p->green), float(p->blue)});
                } else {
                    const auto *p = reinterpret_cast<const PF_Pixel8 *>(at) + x;
                    seen.pixels.push_back({float(p->alpha), float(p->red), float(p->green), float(p->blue)});
                }
            }
        }
    }
    // The pixels were copied above because the world is on loan until this checkin. After it,
    // seen.data serves for comparing addresses, not for reading.
    in.inter.checkin_param(in.effect_ref, &def);
    return seen;
}

// Fills the world with a pattern in which each channel depends on the position in its own way, so
// swapped channels, rows or columns change the result. The scale is the value of a full channel:
// with 255, pixel (2, 1) gets alpha 231, red 35, green 26 and blue 10.
void paint(World &world, float scale)
{
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x)
            world.setPixel(x, y,
                           PixelValue{scale * float(250 - 9 * x - y) / 255.0f, scale * float(x * 17 + y) / 255.0f,
                                      scale * float(y * 23 + 3) / 255.0f, scale * float((x * y * 5) % 256) / 255.0f});
}

// A plug-in with one layer parameter whose render looks at it.
template <int Tag>
std::unique_ptr<Effect> layerPlugin(const char *matchName, SeenLayer &seen, PF_OutFlags outFlags = 0)
{
    using Plugin = InProcessPlugin<Tag>;
    // The parameters and the handler are static members, one set per Tag. Each test uses its own
    // tag, so that two plug-ins alive at once, as in the depth test, do not overwrite each
    // other's.
    Plugin::parameters = {Testing::layerParamDef(1, "Other Layer")};
    const bool deep = (outFlags & PF_OutFlag_DEEP_COLOR_AWARE) != 0;
    // The handler keeps a reference to seen, so the caller's SeenLayer must outlive the effect;
    // the tests declare it first for that. Each render replaces the whole struct, and the command
    // returns no error even if the look failed, so failures show in seen and not in the return
    // code.
    Plugin::handler = [&seen, deep](const RawCall &call) {
        if (call.cmd == PF_Cmd_RENDER)
            seen = look(call, deep);
        return PF_Err_NONE;
    };
    auto effect = std::make_unique<Effect>(Plugin::library(matchName, outFlags));
    // These are EXPECT and not ASSERT because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(effect->globalSetup().clean());
    EXPECT_TRUE(effect->paramsSetup().clean());
    return effect;
}

// One pair of scales with the size the 9 x 7 image should arrive at. Sizes round down: 7 rows at
// 2/3 are 4.67 and give 4, and 7 at 1/3 give 2.
struct Downsample {
    PF_RationalScale x;
    PF_RationalScale y;
    int width;
    int height;
};

TEST(LayerWorld, AnImageArrivesAtThePreviewDownsample)
{
    SeenLayer seen;
    auto effect = layerPlugin<20>("QX_Layer_Downsample", seen);
    // Odd sides make the halves come out uneven, so the rounding of the size is tested too.
    World image(9, 7, PF_PixelFormat_ARGB32);
    paint(image, 255.0f);
    effect->params().setLayerImage(kLayer, image);
    const Downsample cases[] = {
        {{1, 1}, {1, 1}, 9, 7}, {{1, 2}, {1, 2}, 4, 3}, {{1, 2}, {1, 3}, 4, 2}, {{2, 3}, {2, 3}, 6, 4},
        {{1, 16}, {1, 16}, 1, 1}, // never smaller than one pixel
    };
    for (const Downsample &d : cases) {
        SCOPED_TRACE(std::to_string(d.x.num) + "/" + std::to_string(d.x.den) + " by " + std::to_string(d.y.num) +
                     "/" + std::to_string(d.y.den));
        // The effect and its image are kept while the scale changes, so a smaller copy left over
        // from the previous case would show up as a wrong size.
        effect->setDownsample(d.x, d.y);
        // The input is the render's layer at that downsample; its size is not the image's.
        World input(5, 5, PF_PixelFormat_ARGB32);
        World output(5, 5, PF_PixelFormat_ARGB32);
        const CommandRecord record = effect->render(input, output);
        EXPECT_EQ(record.returnCode, PF_Err_NONE);
        EXPECT_TRUE(record.clean()) << describe(record);
        ASSERT_EQ(seen.checkout, PF_Err_NONE);
        EXPECT_EQ(seen.width, d.width);
        EXPECT_EQ(seen.height, d.height);
        EXPECT_EQ(seen.arrayWidth, d.width); // the parameter array agrees
        // The image made smaller as WorldResample does it (its own tests
        // hold the averaging), byte for byte.
        const auto smaller = downsampledCopy(image, d.x, d.y, PF_PixelFormat_ARGB32);
        // The count must be right before the loops below index into the list.
        ASSERT_EQ(seen.pixels.size(), std::size_t(d.width) * d.height);
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                ASSERT_EQ(seen.pixels[std::size_t(y) * d.width + x], smaller->pixel(x, y))
                    << "pixel (" << x << ", " << y << ")";
    }
}

TEST(LayerWorld, NoLayerHasNoPixelsAndTheOwnLayerIsTheInput)
{
    SeenLayer seen;
    auto effect = layerPlugin<21>("QX_Layer_Choices", seen);
    // The half scale is set on purpose. If the host scaled the input again, the own layer would
    // arrive as 3 x 2 instead of the 6 x 4 expected below.
    effect->setDownsample({1, 2}, {1, 2});
    World input(6, 4, PF_PixelFormat_ARGB32);
    World output(6, 4, PF_PixelFormat_ARGB32);

    effect->params().setLayer(kLayer, LayerChoice::None);
    EXPECT_TRUE(effect->render(input, output).clean());
    EXPECT_EQ(seen.checkout, PF_Err_NONE);
    EXPECT_FALSE(seen.hasPixels);
    // Zero and not -1 shows that the handler ran and read the size from the checked-out world.
    EXPECT_EQ(seen.width, 0);
    EXPECT_EQ(seen.height, 0);

    effect->params().setLayer(kLayer, LayerChoice::Input);
    EXPECT_TRUE(effect->render(input, output).clean());
    EXPECT_EQ(seen.data, input.def()->data); // already at the downsample: no copy
    EXPECT_EQ(seen.width, 6);
    EXPECT_EQ(seen.height, 4);

    // A choice of Image without an image has nothing to hand out, so it is refused;
    // setLayerImage() is the way to set one.
    EXPECT_THROW(effect->params().setLayer(kLayer, LayerChoice::Image), HostError);
}

TEST(LayerWorld, AnImageTakesTheDepthOfTheRender)
{
    struct Depths {
        const char *name;
        PF_PixelFormat image;
        PF_PixelFormat render;
        PixelValue imagePixel;
        PixelValue expected;
    };
    // Values are rescaled between full scales and rounded to the nearest step. From 8 to 16 bits,
    // 128 * 32768 / 255 = 16448.25 gives 16448 and 1 gives 128.5, so 129. From 16 to 8 bits, 16384
    // gives 127.5, so 128. Float values are clamped first: 1.5 becomes 255 and -0.25 becomes 0.
    const Depths cases[] = {
        {"8-bit image, 16-bit render", PF_PixelFormat_ARGB32, PF_PixelFormat_ARGB64, {255, 128, 1, 0},
         {32768, 16448, 129, 0}},
        {"16-bit image, 8-bit render", PF_PixelFormat_ARGB64, PF_PixelFormat_ARGB32, {32768, 16384, 100, 0},
         {255, 128, 1, 0}},
        {"float image, 8-bit render", PF_PixelFormat_ARGB128, PF_PixelFormat_ARGB32, {1.5f, 0.2f, -0.25f, 0.5f},
         {255, 51, 0, 128}},
    };
    SeenLayer seen8;
    SeenLayer seen16;
    // The deep-colour flag is fixed when the library is made, so each render depth needs its own
    // plug-in.
    auto plain = layerPlugin<22>("QX_Layer_Depth8", seen8);
    auto deep = layerPlugin<23>("QX_Layer_Depth16", seen16, PF_OutFlag_DEEP_COLOR_AWARE);
    for (const Depths &c : cases) {
        SCOPED_TRACE(c.name);
        const bool deepRender = c.render == PF_PixelFormat_ARGB64;
        Effect &effect = deepRender ? *deep : *plain;
        SeenLayer &seen = deepRender ? seen16 : seen8;
        World image(3, 2, c.image);
        image.fill(c.imagePixel);
        effect.params().setLayerImage(kLayer, image);
        World input(2, 2, c.render);
        World output(2, 2, c.render);
        const CommandRecord record = effect.render(input, output);
        EXPECT_TRUE(record.clean()) << describe(record);
        ASSERT_EQ(seen.pixelsError, PF_Err_NONE);
        // Six pixels are the image's own 3 x 2, not the 2 x 2 of the input. The fill is uniform,
        // so checking the last pixel also shows that the conversion reached the end.
        ASSERT_EQ(seen.pixels.size(), 6u);
        EXPECT_EQ(seen.pixels[5], c.expected);
    }
}

TEST(LayerWorld, RefusedLayerPixelsLeaveTheInputAlone)
{
    SeenLayer seen;
    auto effect = layerPlugin<24>("QX_Layer_Refused", seen);
    World input(4, 3, PF_PixelFormat_ARGB32);
    World output(4, 3, PF_PixelFormat_ARGB32);
    World image(5, 5, PF_PixelFormat_ARGB32);
    // The own layer is the harder case: the parameter and the input show the same image, yet the
    // refusal must hit the parameter alone.
    for (const LayerChoice choice : {LayerChoice::Input, LayerChoice::Image}) {
        if (choice == LayerChoice::Image)
            effect->params().setLayerImage(kLayer, image);
        else
            effect->params().setLayer(kLayer, choice);
        effect->injection().refuseLayerPixels(kLayer, PF_Err_OUT_OF_MEMORY);
        const CommandRecord record = effect->render(input, output);
        EXPECT_TRUE(record.clean()) << describe(record); // a refusal is the host's right, not a violation
        EXPECT_EQ(seen.checkout, PF_Err_NONE);
        EXPECT_TRUE(seen.hasPixels);
        // The refusal comes from the pixel accessor. The checkout itself succeeds and the world
        // still has a data pointer.
        EXPECT_EQ(seen.pixelsError, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(seen.inputData, input.def()->data);
        PF_Pixel8 *inputPixels = nullptr;
        // The refusal is still in force here, and the input's own world gives its pixels all the
        // same.
        EXPECT_EQ(Application::instance().utils()->get_pixel_data8(input.def(), nullptr, &inputPixels), PF_Err_NONE);

        // Lifting the refusal must bring the pixels back in the next render, without setting the
        // layer again.
        effect->injection().allowLayerPixels(kLayer);
        EXPECT_TRUE(effect->render(input, output).clean());
        EXPECT_EQ(seen.pixelsError, PF_Err_NONE);
    }
}

} // namespace
} // namespace Orvyn::Host
