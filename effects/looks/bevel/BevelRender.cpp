#include "effects/looks/bevel/BevelRender.hpp"

#include "effects/looks/bevel/BevelShaders.hpp"
#include "effects/looks/distancefield/JumpFloodLevels.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace gl;

namespace Orvyn::Bevel {
namespace {

// "Bevel End" 0 leaves no distance to rise over. Taken as this instead
// (render pixels), the relief becomes a step at the shape's edge: every
// pixel inside is at full height, and the shape shows flat.
constexpr double kSmallestEndDistance = 1e-6;
// Far beyond any bevel a layer can hold, and well inside int.
constexpr double kLongestEndDistance = 1e6;

constexpr Color4 colorOf(const PF_Pixel &pixel)
{
    return {pixel.red / 255.0, pixel.green / 255.0, pixel.blue / 255.0, pixel.alpha / 255.0};
}

BevelLight defaultLight(const PF_Pixel &color, double heightPercent)
{
    BevelLight light;
    light.type = kPointLight - 1;
    light.height = heightPercent / 100.0;
    light.color = colorOf(color);
    light.intensity = kDefaultIntensity / 100.0;
    return light;
}

// A point of the parameters' defaults: a percentage of the layer, which the
// render pixels of in_data's width and height measure.
Vector2d defaultPoint(const PF_InData &in_data, double xPercent, double yPercent)
{
    return {xPercent / 100.0 * in_data.width, yPercent / 100.0 * in_data.height};
}

} // namespace

BevelRender::BevelRender()
    : solidColor_(colorOf(kDefaultColor)),
      lights_{defaultLight(kDefaultLight1Color, kDefaultLight1Height),
              defaultLight(kDefaultLight2Color, kDefaultLight2Height)}
{
}

// The lighting program and the quad, then the distance field (members in
// reverse order).
BevelRender::~BevelRender() = default;

void BevelRender::render(const RenderFrame &frame)
{
    readParams(frame.inData);
    render(frame.inputTexture, frame.size(), LastPass::HostOutputWhereAllowed);
}

void BevelRender::readParams(PF_InData &in_data)
{
    PF_OutData unused{};
    divisor_ = static_cast<double>(downsampleDivisor(in_data));

    readSliderParam(in_data, unused, kBevelStartParam, bevelStartRead_);
    readSliderParam(in_data, unused, kBevelEndParam, bevelEndRead_);
    // Either order is accepted: the smaller is the start.
    startDistance_ = std::min(bevelStartRead_, bevelEndRead_) / divisor_;
    endDistance_ = std::max(bevelStartRead_, bevelEndRead_) / divisor_;
    readPercentParam(in_data, unused, kBevelHeightParam, bevelHeight_);
    readSliderParam(in_data, unused, kGammaParam, gamma_);
    readSliderParam(in_data, unused, kSmoothParam, smoothRead_);
    readPercentParam(in_data, unused, kEdgeClipParam, edgeClip_);
    readPercentParam(in_data, unused, kEdgeFeatherParam, edgeFeather_);

    // The map is part of the program's text: a new one needs a new program.
    int mapType = mapType_;
    if (readPopupParam(in_data, unused, kMapTypeParam, mapType)) {
        mapType = std::clamp(mapType, 0, kMapCount - 1);
        if (mapType != mapType_)
            lighting_.program.reset();
        mapType_ = mapType;
    }
    readColorParam(in_data, unused, kColorParam, solidColor_);
    // Checked out only for the map that shows it: a layer the host would
    // render for nothing otherwise. Its texture is kept from render to
    // render while its size stays. Read only with texel fetches
    // (sampleStraight): 8-bit storage gives the float upload's values. A
    // layer that cannot be read shows none, never the last render's.
    Vector2d layerSize;
    float layerMultiplier = 1.0f;
    if (mapType_ != static_cast<int>(MapType::CustomLayer) ||
        !readLayerParam(in_data, unused, kMapLayerParam, mapTexture_, UploadFormat::Exact, layerSize, layerMultiplier))
        mapTexture_ = KeptTexture();
    readPercentParam(in_data, unused, kMapSizeParam, mapSize_);
    readAngleParam(in_data, unused, kMapEvolutionParam, mapEvolution_);
    readPercentParam(in_data, unused, kMetallicParam, metallic_);
    readPercentParam(in_data, unused, kRoughnessParam, roughness_);
    readPercentParam(in_data, unused, kAmbientParam, ambient_);
    int quality = quality_;
    readPopupParam(in_data, unused, kQualityParam, quality);
    quality_ = std::clamp(quality, 0, kQualityCount - 1);

    readLight(in_data, kLight1TypeParam, lights_[0], positionsRead_[0], targetsRead_[0],
              defaultPoint(in_data, kDefaultLight1X, kDefaultLight1Y), divisor_);
    readLight(in_data, kLight2TypeParam, lights_[1], positionsRead_[1], targetsRead_[1],
              defaultPoint(in_data, kDefaultLight2X, kDefaultLight2Y), divisor_);
}

void BevelRender::readLight(PF_InData &in_data, PF_ParamIndex first, BevelLight &light,
                            std::optional<Vector2d> &position, std::optional<Vector2d> &target,
                            const Vector2d &defaultPosition, double divisor)
{
    PF_OutData unused{};
    int type = light.type;
    readPopupParam(in_data, unused, first, type);
    light.type = std::clamp(type, 0, kLightTypeCount - 1);

    Vector2d point;
    if (readPointParam(in_data, unused, first + 1, point))
        position = point;
    light.position = position ? *position * (1.0 / divisor) : defaultPosition;
    readPercentParam(in_data, unused, first + 2, light.height);
    if (readPointParam(in_data, unused, first + 3, point))
        target = point;
    light.target = target ? *target * (1.0 / divisor) : defaultPoint(in_data, kDefaultTargetX, kDefaultTargetY);
    readColorParam(in_data, unused, first + 4, light.color);
    readPercentParam(in_data, unused, first + 5, light.intensity);
}

double BevelRender::usableEndDistance() const
{
    if (!(endDistance_ > kSmallestEndDistance))
        return kSmallestEndDistance;
    return std::min(endDistance_, kLongestEndDistance);
}

int BevelRender::levelCount() const
{
    // The longest distance wanted, in whole render pixels, then in map
    // pixels rounded up.
    const double endPixels = std::ceil(usableEndDistance());
    const double maxDistance = std::ceil(endPixels / downscale());
    return jumpFloodLevelCount(static_cast<int>(maxDistance));
}

void BevelRender::render(GLuint inputTexture, const Vector2d &viewSize, LastPass lastPass)
{
    glDisable(GL_BLEND);
    // "Smooth" is a sigma in map pixels of the full render; a preview's
    // blur is as wide in layer pixels. A preview whose pixels average away
    // the transparent line at the end of a ramp down to the layer's border
    // seeds that ramp's end, as the full render's map seeds the line.
    const DistanceMapScale scale = mapScale();
    distanceField_.run(inputTexture, viewSize, scale.reduction, levelCount(), usableEndDistance(), smoothRead_,
                       scale.sigmaScale, scale.thinLinesAveragedAway ? SeedRead::BorderRampEnds : SeedRead::AtPixels);

    const PixelSize map = distanceField_.mapSize();
    buildLightingProgram(map.width == std::lround(viewSize.x) && map.height == std::lround(viewSize.y)
                             ? HeightRead::MapAtPixels
                             : HeightRead::Filtered);
    drawLighting(distanceField_.resultTexture(), viewSize, lastPass);
}

void BevelRender::buildLightingProgram(HeightRead heightRead)
{
    if (heightRead != heightRead_)
        lighting_.program.reset();
    heightRead_ = heightRead;
    if (lighting_.program)
        return;
    lighting_.program =
        std::make_unique<OpenglShader>(kLightingVertexShader, lightingFragmentSource(mapType_, heightRead_));
    lighting_.program->addAttribute("position", 0);
    lighting_.program->addAttribute("input_uv", 1);
}

void BevelRender::drawLighting(GLuint heightTexture, const Vector2d &viewSize, LastPass lastPass)
{
    if (!lighting_.begin())
        return;
    OpenglShader &program = *lighting_.program;

    // Light positions in units of the view, the light above the surface at
    // negative z.
    const char *const names[2][5] = {{"lt1", "lp1", "ltarget1", "specColor1", "specStrength1"},
                                     {"lt2", "lp2", "ltarget2", "specColor2", "specStrength2"}};
    for (std::size_t i = 0; i < lights_.size(); ++i) {
        const BevelLight &light = lights_[i];
        program.setUniform1f(names[i][0], static_cast<float>(light.type));
        program.setUniform3f(names[i][1], static_cast<float>(light.position.x / viewSize.x),
                             static_cast<float>(light.position.y / viewSize.y), static_cast<float>(-light.height));
        program.setUniform3f(names[i][2], static_cast<float>(light.target.x / viewSize.x),
                             static_cast<float>(light.target.y / viewSize.y), 0.0f);
        program.setUniform4f(names[i][3], light.color);
        program.setUniform1f(names[i][4], static_cast<float>(light.intensity));
    }
    program.setUniform4f("solidColor", solidColor_);
    program.setUniform1f("ambientStrength", static_cast<float>(ambient_));
    program.setUniform1f("startClip", static_cast<float>(startDistance_ / usableEndDistance()));
    // Held to the parameters' valid ranges: a gamma of 0 divides by zero, a
    // roughness of 0 makes the specular term 0 / 0, and a map size far
    // below its range makes the pattern loops run without end.
    program.setUniform1f("gamma", static_cast<float>(1.0 / std::clamp(gamma_, kGammaRange.min, kGammaRange.max)));
    program.setUniform1f("mapSize", static_cast<float>(std::clamp(mapSize_, kMapSizeRange.min / 100.0,
                                                                  kMapSizeRange.max / 100.0)));
    program.setUniform1f("mapEvolution", static_cast<float>(mapEvolution_ * 0.1));
    program.setUniform1f("roughness", static_cast<float>(std::clamp(roughness_, kRoughnessRange.min / 100.0,
                                                                    kRoughnessRange.max / 100.0)));
    program.setUniform1f("metallic", static_cast<float>(metallic_));
    program.setUniform2f("viewSize", viewSize);
    program.setUniform1f("renderPixel", static_cast<float>(divisor_));
    program.setUniform1f("bevelHeight", static_cast<float>(bevelHeight_));
    program.setUniform1f("edgeClip", static_cast<float>(edgeClip_));
    program.setUniform1f("edgeFeather", static_cast<float>(edgeFeather_ * 0.1));
    program.setTexture("heightMap", heightTexture, 0);
    // With no layer chosen this is texture 0, whose texels read (0, 0, 0, 1):
    // alpha 0 in host order, so the map is black.
    program.setTexture("colorMap", mapTexture_.texture.name(), 1);
    setHostOutput(program, beginLastPass(lastPass));

    lighting_.draw();

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::Bevel
