// QX 3D Bevel's renderer: a height map from the input layer's alpha by the
// jump-flood distance field, then one lighting pass that shades it as a
// relief into the render target's layer.
//
// The input contributes its shape only: its colour is never read. The
// relief rises from 0 at the shape's transparent edge to full height at
// "Bevel End" from it ("Bevel Start" is where it begins to rise), at a map
// resolution that "Quality" reduces. Its colour comes from the map: a solid
// colour, a chosen layer or a procedural pattern. A feathered edge keeps
// the relief's colour at its alpha. The lighting pass applies no 16-bit
// factor: the plug-in renders 8-bit only.
//
// Distances and the light points arrive in full-resolution layer pixels
// and are divided by the preview's downsample divisor into render pixels;
// heights and percentages are not. A preview keeps what is measured in
// layer pixels: the map's resolution as far as it can (DistanceMapScale),
// the width of the "Smooth" blur and the slope of the relief.
#pragma once

#include "effects/looks/bevel/BevelParams.hpp"
#include "effects/looks/bevel/BevelShaders.hpp"
#include "effects/looks/distancefield/DistanceMapScale.hpp"
#include "effects/looks/distancefield/JumpFloodDistanceField.hpp"
#include "framework/gl/QuadObjects.hpp"
#include "framework/math/Color4.hpp"
#include "framework/math/Vector2d.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "framework/render/KeptTexture.hpp"
#include "framework/render/LastPass.hpp"

#include <glbinding/gl/types.h>

#include <array>
#include <optional>

namespace Orvyn::Bevel {

// One light as the renderer holds it.
struct BevelLight {
    int type = 0;          // 0 point light, 1 parallel light
    Vector2d position;     // render pixels
    double height = 0.0;   // "L1 Height" / 100
    Vector2d target;       // render pixels
    Color4 color;
    double intensity = 1.0;
};

class BevelRender {
public:
    // Every value starts at its parameter's default; no GL call.
    BevelRender();
    ~BevelRender();

    BevelRender(const BevelRender &) = delete;
    BevelRender &operator=(const BevelRender &) = delete;

    // One frame: the parameters, then the passes.
    void render(const RenderFrame &frame);

    // Reads every parameter at in_data's current time. A parameter the host
    // does not hand out keeps the value it had (its default before the
    // first read). A change of "Map Type" drops the lighting program.
    void readParams(PF_InData &in_data);

    // Draws into the render target's current layer, the lighting as the
    // host's pixels where `lastPass` asks and the target allows it
    // (LastPass.hpp). `inputTexture` is the uploaded input (host order),
    // `viewSize` its width and height.
    void render(gl::GLuint inputTexture, const Vector2d &viewSize, LastPass lastPass = LastPass::Layer);

    // Makes the lighting program for the current map type when none is held.
    // The lighting program for the map type and for how the height map is
    // read, made again when either changes.
    void buildLightingProgram(HeightRead heightRead);
    // Sets every uniform of the lighting program and draws it.
    void drawLighting(gl::GLuint heightTexture, const Vector2d &viewSize, LastPass lastPass = LastPass::Layer);

    // The map of the next render: reduced by "Quality" + 1 at full size, by
    // what the preview's divisor leaves of that in a preview.
    DistanceMapScale mapScale() const { return distanceMapScale(quality_ + 1, static_cast<int>(divisor_)); }
    double downscale() const { return mapScale().reduction; }
    // The level count of the next render's distance field.
    int levelCount() const;

private:
    // Reads one light's parameters, from `first` ("L1 Type") on.
    void readLight(PF_InData &in_data, PF_ParamIndex first, BevelLight &light, std::optional<Vector2d> &position,
                   std::optional<Vector2d> &target, const Vector2d &defaultPosition, double divisor);
    // "Bevel End" in render pixels as the passes use it: never 0 or below.
    double usableEndDistance() const;

    // The lighting program and the quad it draws.
    QuadObjects lighting_;
    JumpFloodDistanceField<DistanceFieldForm::Height> distanceField_;

    double startDistance_ = kDefaultBevelStart;
    double endDistance_ = kDefaultBevelEnd;
    double bevelHeight_ = kDefaultBevelHeight / 100.0;
    double gamma_ = kDefaultGamma;
    double edgeClip_ = kDefaultEdgeClip / 100.0;
    double edgeFeather_ = kDefaultEdgeFeather / 100.0;
    int mapType_ = kMapColor - 1;
    HeightRead heightRead_ = HeightRead::Filtered;
    Color4 solidColor_;
    KeptTexture mapTexture_; // the "Map Layer", kept while its size stays
    double mapSize_ = kDefaultMapSize / 100.0;
    double mapEvolution_ = kDefaultMapEvolution;
    double metallic_ = kDefaultMetallic / 100.0;
    double roughness_ = kDefaultRoughness / 100.0;
    double ambient_ = kDefaultAmbient / 100.0;
    int quality_ = 0;
    std::array<BevelLight, 2> lights_;
    // Layer pixels per render pixel: the preview's divisor.
    double divisor_ = 1.0;

    // The distances as last read, in layer pixels: the render-pixel values
    // come from them and the divisor of each render.
    double bevelStartRead_ = kDefaultBevelStart;
    double bevelEndRead_ = kDefaultBevelEnd;
    double smoothRead_ = kDefaultSmooth;
    // The light points as last read, in layer pixels; nothing until a read
    // succeeds (their defaults are fractions of the layer).
    std::array<std::optional<Vector2d>, 2> positionsRead_;
    std::array<std::optional<Vector2d>, 2> targetsRead_;
};

} // namespace Orvyn::Bevel
