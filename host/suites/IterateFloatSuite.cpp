// "PF iterateFloat Suite" 1: calls the plug-in's function for every pixel
// of the destination (or of `area` within it) that also lies in the source.
// Source and destination may be the same world. Both must be float worlds.
#include "host/Application.hpp"
#include "host/CallbackGuard.hpp"
#include "host/CommandFrame.hpp"
#include "host/Effect.hpp"
#include "host/World.hpp"
#include "host/suites/HostSuites.hpp"

#include <algorithm>

namespace Orvyn::Host {

namespace {

PF_PixelFloat *pixelAt(const PF_EffectWorld *world, A_long x, A_long y)
{
    // Rows are stepped in bytes, since rowbytes may exceed width times pixel size. Widening y
    // first keeps the product out of 32 bits: row 20000 at 128000 bytes per row is 2560000000,
    // beyond the range of A_long.
    auto *row = static_cast<unsigned char *>(world->data) + static_cast<std::ptrdiff_t>(y) * world->rowbytes;
    return reinterpret_cast<PF_PixelFloat *>(row) + x;
}

// Pixels are visited row by row on the calling thread; the first three arguments are ignored.
PF_Err iterate(PF_InData *, A_long, A_long, PF_EffectWorld *src, const PF_LRect *area, void *refcon,
               PF_IteratePixelFloatFunc function, PF_EffectWorld *dst)
{
    return guardCallback("iterate", [&]() -> PF_Err {
        logHostCall("iterate");
        if (auto failure = injectedFailure("iterate"))
            return *failure;
        if (src == nullptr || dst == nullptr || function == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        if (formatOfWorld(src) != PF_PixelFormat_ARGB128 || formatOfWorld(dst) != PF_PixelFormat_ARGB128) {
            reportViolation("iterateFloat on a world that is not float");
            return PF_Err_WRONG_PIXEL_DEPTH;
        }
        std::optional<PF_Err> injected;
        long failAfter = 0;
        // This injection fails part-way through the pixels, unlike the one above, which fails
        // before any work. Without a current effect it stays off.
        if (CommandFrame *frame = CommandFrame::current(); frame != nullptr && frame->effect() != nullptr) {
            injected = frame->effect()->injection().iterateError();
            failAfter = frame->effect()->injection().iterateFailsAfter();
        }

        // A destination of 100 x 80, an area of {10, 10, 200, 50} and a source of 60 x 60 give
        // {10, 10, 60, 50}, or 2000 calls. Left and top start at 0 and can only grow, so the
        // source needs to cut only right and bottom.
        PF_LRect rect{0, 0, dst->width, dst->height};
        if (area != nullptr)
            rect = {std::max(rect.left, area->left), std::max(rect.top, area->top),
                    std::min(rect.right, area->right), std::min(rect.bottom, area->bottom)};
        rect.right = std::min(rect.right, src->width);
        rect.bottom = std::min(rect.bottom, src->height);
        // Without pixel data the rectangle is emptied and the loops do not run.
        if (src->data == nullptr || dst->data == nullptr)
            rect = {0, 0, 0, 0};

        long visited = 0;
        for (A_long y = rect.top; y < rect.bottom; ++y) {
            for (A_long x = rect.left; x < rect.right; ++x) {
                // Tested before the call, so a count of 3 lets three pixels through and fails in
                // place of the fourth.
                if (injected && visited == failAfter)
                    return *injected;
                // The first error from the plug-in ends the walk; pixels already written stay
                // written.
                if (const PF_Err err = function(refcon, x, y, pixelAt(src, x, y), pixelAt(dst, x, y)))
                    return err;
                ++visited;
            }
        }
        // Catches a count equal to the number of pixels, which the loop ends too early to see:
        // with 6 pixels, 6 fails here and 7 succeeds.
        return injected && visited == failAfter ? *injected : PF_Err_NONE;
    });
}

} // namespace

const PF_iterateFloatSuite1 *iterateFloatSuite()
{
    static const PF_iterateFloatSuite1 suite{iterate};
    return &suite;
}

} // namespace Orvyn::Host
