// QX Neon's renderer: a distance map of the input layer's shape, inside or
// outside it, by the jump-flood distance field, then one stroke pass that
// lays coloured bands with glows along the outline.
//
// The bands sit at fixed fractions of the map's encoded distance (see the
// distance field's Neon form): the first at "Start Distance", the last at
// "End Distance", the rest evenly between, so in layer pixels they crowd
// towards the shape a little. The map is made at a resolution "Quality"
// reduces. "Neon And Origin" blends the strokes over the input in
// premultiplied colour, so a partly transparent input pixel keeps its
// colour. The pass applies no 16-bit factor: the plug-in renders 8-bit
// only.
//
// Distances arrive in full-resolution layer pixels and are divided by the
// preview's downsample divisor into render pixels; percentages and seeds
// are not. A preview keeps the map's resolution as far as it can
// (DistanceMapScale), and the width of the "Smooth" blur and of the bands'
// soft edges in layer pixels.
#pragma once

#include "effects/looks/distancefield/DistanceMapScale.hpp"
#include "effects/looks/distancefield/JumpFloodDistanceField.hpp"
#include "effects/looks/neon/NeonParams.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/math/Color4.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "framework/render/LastPass.hpp"

#include <glbinding/gl/types.h>

#include <array>

namespace Orvyn::Neon {

class NeonRender {
public:
    // Every value starts at its parameter's default; no GL call.
    NeonRender();
    ~NeonRender();

    NeonRender(const NeonRender &) = delete;
    NeonRender &operator=(const NeonRender &) = delete;

    // One frame: the parameters, then the passes.
    void render(const RenderFrame &frame);

    // Reads every parameter at in_data's current time. A parameter the host
    // does not hand out keeps the value it had (its default before the
    // first read). Counts and choices are held to their ranges; the colours
    // beyond "Color Count" are not read and keep their values.
    void readParams(PF_InData &in_data);

    // Draws into the render target's current layer, the strokes as the
    // host's pixels where `lastPass` asks and the target allows it
    // (LastPass.hpp). `inputTexture` is the uploaded input (host order),
    // `viewSize` its width and height.
    void render(gl::GLuint inputTexture, const Vector2d &viewSize, LastPass lastPass = LastPass::Layer);

    // The map of the next render: reduced by "Quality" + 1 at full size, by
    // what the preview's divisor leaves of that in a preview.
    DistanceMapScale mapScale() const { return distanceMapScale(quality_ + 1, static_cast<int>(divisor_)); }
    double downscale() const { return mapScale().reduction; }
    // The level count of the next render's distance field: enough for the
    // farthest glow.
    int levelCount() const;

private:
    // "End Distance" in render pixels as the pass divides by it: never 0.
    double usableEndDistance() const;
    void setUniforms(OpenglShader &program, const Vector2d &viewSize);

    QuadObjects strokes_;
    JumpFloodDistanceField<DistanceFieldForm::Neon> distanceField_;

    int neonType_ = kOuterNeon - 1;
    int strokeCount_ = kDefaultStrokeCount;
    int direction_ = kInnerToOuter - 1;
    double visibility_ = kDefaultVisibility / 100.0;
    int visibilitySeed_ = 0;
    int colorType_ = kLoopColors - 1;
    int colorCount_ = kDefaultColorCount;
    std::array<Color4, kMaxColors> colors_;
    int randomSeed_ = 0;
    double glowOpacity_ = kDefaultGlowOpacity / 100.0;
    double glowRandom_ = kDefaultGlowRandom / 100.0;
    int glowSeed_ = 0;
    int composite_ = kOnlyNeon - 1;
    int quality_ = kLow - 1;

    // The distances as last read, in layer pixels; render pixels come from
    // them and the divisor of each render.
    double startRead_ = kDefaultStartDistance;
    double endRead_ = kDefaultEndDistance;
    double strokeWidthRead_ = kDefaultStrokeWidth;
    double glowSizeRead_ = kDefaultGlowSize;
    double smoothRead_ = kDefaultSmooth;
    double divisor_ = 1.0;
};

} // namespace Orvyn::Neon
