// The distance map of the input layer's shape, made on the graphics card by
// jump flooding at a reduced resolution.
//
// A run marks seed pixels by their alpha, spreads the nearest seed's
// coordinate to every pixel in a few passes of halving step width, turns
// the coordinate into a normalised distance and, when asked, smooths the
// result with the framework's separable Gaussian. Two forms:
//
//   Height (QX 3D Bevel): seeds are the transparent pixels (alpha below
//     0.01), and in a preview that asks for it the end of a ramp of alpha
//     down to the layer's border as well (SeedRead); the result is the
//     distance to the nearest one divided by the distance limit and times
//     the pixel's alpha, in red, green and blue: 0 outside the shape,
//     rising inwards. Smoothed, it stays in red, green
//     and blue (the blur writes its raw sum).
//   Neon (QX Neon): seeds are the pixels on the other side of alpha 0.9
//     from where the distance is measured (inside the shape for Inner
//     Neon, outside it for Outer Neon); the normalised distance d is
//     encoded as e = pow(d, 1 / 2.2). Smoothed, the blur's converting
//     ending turns (e, e, e, 1) into (s^2, s^2, s, s) for the blurred
//     value s; unsmoothed, the result is (e^2, e^2, e, e). Either way red
//     holds the square of the encoded distance, so the law that places
//     Neon's bands is the same whether or not the field is smoothed.
//
// Distances are measured between pixel centres of the map, whose size is
// the view's divided by the downscale and rounded up. A seed farther than
// about 1000 map pixels is never found, and a pixel that meets no seed (a
// shape without any, such as a layer opaque to its edges) gets a huge
// distance. The layer's border is no boundary: reads beyond the map take
// its edge pixels.
//
// The seed and step passes ping-pong between two textures that hold the
// seed coordinates alone; the finishing pass writes the field into a
// texture of its own, which the blur, when asked, smooths in place. The
// object keeps these three (and the blur its texture between passes) from
// run to run and makes them again when the map size changes; every pass
// draws over every texel of the map, so none is cleared first. Its
// programs are made on first use, and its vertex array once per context
// that runs it (so a run on another host thread's context works as well).
// Preconditions of a run: the thread's context is current, the render
// target has a layer bound (each pass returns to it, viewport and all),
// and blending is off.
#pragma once

#include "effects/looks/distancefield/JumpFloodLevels.hpp"
#include "effects/looks/distancefield/JumpFloodShaders.hpp"
#include "framework/blur/SeparableGaussianBlur.hpp"
#include "framework/gl/GlObject.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/math/PixelSize.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/render/KeptTexture.hpp"

#include <glbinding/gl/types.h>

#include <array>
#include <memory>

namespace Orvyn {

// QX Neon's choice of where distances are measured.
enum class NeonType {
    Inner = 0, // inside the shape, from its edge inwards
    Outer = 1, // outside the shape, from its edge outwards
};

template <DistanceFieldForm Form>
class JumpFloodDistanceField {
public:
    // No GL call; programs and objects are made by the first run.
    JumpFloodDistanceField();
    // Deletes the textures, programs and buffer (in the current context;
    // vertex arrays of other contexts go with their contexts).
    ~JumpFloodDistanceField();

    JumpFloodDistanceField(const JumpFloodDistanceField &) = delete;
    JumpFloodDistanceField &operator=(const JumpFloodDistanceField &) = delete;

    // inputTexture: the uploaded input layer (host channel order, alpha
    // first), viewSize its width and height. downscale: view pixels per
    // map pixel, not necessarily whole (a preview's share of the quality,
    // DistanceMapScale.hpp); the map is ceil(viewSize / downscale) (a
    // downscale below 1 is taken as 1). levelCount: from
    // jumpFloodLevelCount for the longest distance wanted, in map pixels
    // (kept within 1..11); it runs levelCount + 1 jump passes. distLimit:
    // the distance in view pixels that maps to 1 (a limit of 0 or less is
    // taken as a millionth of a pixel, so the field stays finite). smooth:
    // the blur's sigma in pixels of the full render's map; below 1 nothing
    // is blurred. smoothScale: those pixels' width in pixels of this map,
    // below 1 where a preview's map is coarser than the full render's
    // (DistanceMapScale::sigmaScale); the blur is then as wide and reaches
    // as far in layer pixels as the full render's (SeparableGaussianBlur::
    // setScaledSigma). seedRead: how the seed pass reads the layer; the
    // ramp at the border is read only on a map of the view's own size (a
    // downscale of 1), and at pixels otherwise.
    void run(gl::GLuint inputTexture, const Vector2d &viewSize, double downscale, int levelCount, double distLimit,
             double smooth, double smoothScale = 1.0, SeedRead seedRead = SeedRead::AtPixels)
        requires(Form == DistanceFieldForm::Height);

    // The same for Neon, measuring on the side `neonType` names (0 Inner,
    // 1 Outer; anything else counts as Outer).
    void run(gl::GLuint inputTexture, const Vector2d &viewSize, double downscale, int levelCount, int neonType,
             double distLimit, double smooth, double smoothScale = 1.0)
        requires(Form == DistanceFieldForm::Neon);

    // The field the last run made, mapSize() texels of 32-bit float (red
    // alone for the Height form, RGBA for Neon's), linear filtering,
    // clamped edges. It stays valid until the next run;
    // the caller samples it and does not delete it. 0 before the first run.
    gl::GLuint resultTexture() const { return field_.texture.name(); }
    // The two textures the seed and step passes ping-pong between (0
    // before the first run), and the blur's texture between its passes (0
    // before a run that blurs).
    std::array<gl::GLuint, 2> seedTextures() const { return {seeds_[0].texture.name(), seeds_[1].texture.name()}; }
    gl::GLuint blurIntermediateTexture() const { return blur_.intermediateTexture(); }

    double downscale() const { return downscale_; }
    const PixelSize &mapSize() const { return mapSize_; }
    // The distance, in map pixels, that maps to 1 in the last run.
    double distLimit() const { return distLimit_; }

private:
    void runPasses(gl::GLuint inputTexture, const Vector2d &viewSize, double downscale, int levelCount, float inner,
                   double distLimit, double smooth, double smoothScale, SeedRead seedRead);
    // The seed pair and the field at `size`, their storage kept while the
    // size stays.
    void keepTextures(const PixelSize &size);
    // Draws one pass of `program` reading `source` into `destination`;
    // `setUniforms` sets the pass's own uniforms.
    template <class SetUniforms>
    void drawPass(OpenglShader &program, gl::GLuint destination, gl::GLuint source, SetUniforms &&setUniforms);
    // Draws a seed or step pass into seeds_[current_], reading the other,
    // and flips current_.
    template <class SetUniforms>
    void drawSeedPass(OpenglShader &program, gl::GLuint source, SetUniforms &&setUniforms);

    // The quad every pass draws (its program slot stays empty: the passes
    // have programs of their own).
    QuadObjects quad_;
    std::unique_ptr<OpenglShader> seedProgram_;
    // The Height form's seed pass that also seeds the end of a ramp past
    // the border (built on its first use; null for Neon).
    std::unique_ptr<OpenglShader> borderRampSeedProgram_;
    std::unique_ptr<OpenglShader> jumpProgram_;
    std::unique_ptr<OpenglShader> finishProgram_;
    SeparableGaussianBlur blur_;
    double downscale_ = 1.0;
    PixelSize mapSize_;
    double distLimit_ = 0.0;
    std::array<KeptTexture, 2> seeds_;
    int current_ = 0; // the seed texture the next seed or step pass writes
    KeptTexture field_;
};

extern template class JumpFloodDistanceField<DistanceFieldForm::Height>;
extern template class JumpFloodDistanceField<DistanceFieldForm::Neon>;

} // namespace Orvyn
