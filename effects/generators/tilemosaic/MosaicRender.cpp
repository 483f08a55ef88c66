#include "effects/generators/tilemosaic/MosaicRender.hpp"

#include "effects/common/LinearTransition.hpp"
#include "effects/common/ParamLoop.hpp"
#include "effects/generators/tilemosaic/MosaicParams.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>
#include <cmath>

using namespace gl;

namespace Orvyn::TileMosaic {

namespace {

double fixedToDouble(PF_Fixed value)
{
    return static_cast<double>(value) / 65536.0;
}

// A fixed slider in percent, as a fraction.
float fraction(const PF_ParamDef &def)
{
    return static_cast<float>(fixedToDouble(def.u.fd.value) / 100.0);
}

} // namespace

MosaicRender::~MosaicRender()
{
    quad_.release();
    programs_.clear();
}

void MosaicRender::render(const RenderFrame &frame)
{
    // A parameter the host would not hand out does not stop the frame; the
    // host learns nothing of it, as it asked for a picture and gets one.
    (void)readParams(frame.inData);
    draw(frame.width, frame.height, frame.inputTexture, frame.multiplier16bit());
}

PF_Err MosaicRender::readParams(PF_InData &in_data)
{
    MosaicSettings &s = settings_;
    const float divisor = static_cast<float>(downsampleDivisor(in_data));
    s.divisor = divisor;
    // By index, in this order ("Dissolve Random Seed" before "Dissolve",
    // "Direction" before "Feather"): a checkout the host refuses leaves
    // everything after it as it was, and saved projects render as they
    // always have.
    ParamLoop params(in_data);
    params.read(kShapeTypeParam, [&](const PF_ParamDef &def) { s.key.shapeType = def.u.pd.value - 1; });
    params.read(kSizeParam, [&](const PF_ParamDef &def) {
        // Tiles are cut at full size. One smaller than a render pixel could
        // not show, and a size of 0 would leave every cell computation
        // dividing by it: one render pixel is the smallest tile.
        s.blockSize = std::max(divisor, static_cast<float>(def.u.sd.value));
    });
    params.read(kRatioParam, [&](const PF_ParamDef &def) { s.ratio = static_cast<float>(def.u.fs_d.value); });
    params.read(kSizeRandomParam, [&](const PF_ParamDef &def) { s.sizeRandom = fraction(def); });
    params.read(kSizeLevelParam, [&](const PF_ParamDef &def) { s.sizeLevel = def.u.sd.value; });
    params.read(kSizeRandomSeedParam, [&](const PF_ParamDef &def) { s.sizeRandomSeed = def.u.sd.value; });
    params.read(kDissolveRandomSeedParam,
                [&](const PF_ParamDef &def) { s.dissolveRandomSeed = def.u.sd.value; });
    params.read(kDissolveParam, [&](const PF_ParamDef &def) { s.dissolve = fraction(def); });
    params.read(kTransitionTypeParam, [&](const PF_ParamDef &def) { s.key.transitionType = def.u.pd.value; });
    params.read(kTransitionProgressParam, [&](const PF_ParamDef &def) { s.transitionProgress = fraction(def); });
    params.read(kDirectionParam,
                [&](const PF_ParamDef &def) { s.direction = static_cast<float>(fixedToDouble(def.u.ad.value)); });
    params.read(kFeatherParam,
                [&](const PF_ParamDef &def) { s.feather = std::max(0.0f, static_cast<float>(def.u.sd.value)); });
    // Feathered forms divide the band into random delays: less than a
    // render pixel of band is no band.
    s.key.feathered = s.feather / divisor >= 1.0f;
    params.read(kUseAlphaParam, [&](const PF_ParamDef &def) { s.useAlpha = def.u.bd.value != 0; });
    return params.firstError();
}

OpenglShader &MosaicRender::program()
{
    const auto cached = std::find_if(programs_.begin(), programs_.end(),
                                     [this](const auto &entry) { return entry.first == settings_.key; });
    if (cached != programs_.end())
        return *cached->second;
    programs_.emplace_back(settings_.key, buildMosaicProgram(settings_.key));
    return *programs_.back().second;
}

void MosaicRender::draw(int width, int height, GLuint inputTexture, float multiplier16bit)
{
    OpenglShader &shader = program();
    if (!quad_.begin(shader))
        return; // the build failed and said why; the layer stays transparent
    setUniforms(shader, width, height, inputTexture, multiplier16bit);
    quad_.draw();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void MosaicRender::setUniforms(OpenglShader &shader, int width, int height, GLuint inputTexture,
                               float multiplier16bit) const
{
    const MosaicSettings &s = settings_;
    // Tiles, sweeps and their random picks are worked out at full size (the
    // layer as handed over, times the divisor).
    const double fullWidth = double(width) * s.divisor;
    const double fullHeight = double(height) * s.divisor;
    const float w = static_cast<float>(fullWidth);
    const float h = static_cast<float>(fullHeight);
    shader.setTexture("videoTexture", inputTexture, 0);
    shader.setUniform1f("multiplier16bit", multiplier16bit);
    shader.setUniform1f("fadePercent", s.dissolve);
    shader.setUniform1f("sizeRandomSeed", static_cast<float>(s.sizeRandomSeed));
    shader.setUniform1f("dissolveRandomSeed", static_cast<float>(s.dissolveRandomSeed));
    setLinearTransitionUniforms(shader, {s.direction, s.transitionProgress, s.feather}, w, h);
    // Half the layer's diagonal: the radial sweeps' extent from its centre.
    shader.setUniform1f("maxSideLength", static_cast<float>(std::hypot(0.5 * fullWidth, 0.5 * fullHeight)));
    shader.setUniform1f("sizeLevel", static_cast<float>(s.sizeLevel));
    shader.setUniform1f("sizeRandomLimit", s.sizeRandom);
    shader.setUniform1f("useAlpha", s.useAlpha ? 1.0f : 0.0f);
    shader.setUniform2f("normalBlockSize", s.blockSize * s.ratio, s.blockSize);
    const double largest = std::pow(2.0, s.sizeLevel);
    shader.setUniform2f("maxBlockSize", static_cast<float>(double(s.blockSize) * s.ratio * largest),
                        static_cast<float>(double(s.blockSize) * largest));
    shader.setUniform2f("texSize", static_cast<float>(width), static_cast<float>(height));
    shader.setUniform2f("fullSize", w, h);
    shader.setUniform1f("previewDivisor", s.divisor);
}

} // namespace Orvyn::TileMosaic
