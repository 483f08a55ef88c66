#include "effects/looks/distancefield/JumpFloodDistanceField.hpp"

#include "framework/render/OpenglRenderTarget.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

using namespace gl;

namespace Orvyn {
namespace {

// A limit of 0 would divide by zero; this one keeps every distance finite
// and makes any real one far larger than 1.
constexpr double kSmallestDistLimit = 1e-6;

// What the seed and step passes keep of a pixel: its seed's coordinate, two
// 32-bit floats, and nothing else (the Height form reads the layer's alpha
// again where it needs it). Half the bytes of RGBA32F a texel, and on
// llvmpipe some 10 to 15 % less time a step pass. Narrower storage of the
// seed's index (RG16UI, R32UI packed, RG16 normalised) saves no time
// there: its texels take slower paths to the shader than float ones. Float
// keeps every pixel centre of the largest map exactly, and the 999999
// marker of a pixel that has met no seed.
constexpr OpenglRenderTarget::TextureStorage kSeedStorage = OpenglRenderTarget::TextureStorage::Float32Rg;

constexpr BlurEnding blurEndingOf(DistanceFieldForm form)
{
    return form == DistanceFieldForm::Height ? BlurEnding::RawSum : BlurEnding::ConvertWhenMultiplierPositive;
}

// The field and the blur between its passes: the Height form's one value
// (its finishing pass writes it to all three colour channels; only red is
// kept, a quarter of the bytes for every read of the blur and the
// lighting), the Neon form's four.
constexpr OpenglRenderTarget::TextureStorage fieldStorageOf(DistanceFieldForm form)
{
    return form == DistanceFieldForm::Height ? OpenglRenderTarget::TextureStorage::Float32R
                                             : OpenglRenderTarget::TextureStorage::Float32;
}

// ceil(extent / downscale), within int; 0 for an empty or unusable extent.
int mapExtent(double extent, double downscale)
{
    const double reduced = std::ceil(extent / downscale);
    if (!(reduced >= 1.0))
        return 0;
    return static_cast<int>(std::min(reduced, static_cast<double>(INT_MAX)));
}

} // namespace

template <DistanceFieldForm Form>
JumpFloodDistanceField<Form>::JumpFloodDistanceField()
    : seedProgram_(makeFullFrameQuadProgram(jumpFloodSeedSource(Form))),
      borderRampSeedProgram_(Form == DistanceFieldForm::Height
                                 ? makeFullFrameQuadProgram(jumpFloodBorderRampSeedSource())
                                 : nullptr),
      jumpProgram_(makeFullFrameQuadProgram(jumpFloodStepSource())),
      finishProgram_(makeFullFrameQuadProgram(jumpFloodFinishSource(Form))), blur_(blurEndingOf(Form), SeparableGaussianBlur::VerticesAfterwards::LeftBound,
            SeparableGaussianBlur::HostOutput::Never, fieldStorageOf(Form))
{
}

template <DistanceFieldForm Form>
JumpFloodDistanceField<Form>::~JumpFloodDistanceField() = default;

template <DistanceFieldForm Form>
void JumpFloodDistanceField<Form>::run(GLuint inputTexture, const Vector2d &viewSize, double downscale, int levelCount,
                                       double distLimit, double smooth, double smoothScale, SeedRead seedRead)
    requires(Form == DistanceFieldForm::Height)
{
    runPasses(inputTexture, viewSize, downscale, levelCount, 0.0f, distLimit, smooth, smoothScale, seedRead);
}

template <DistanceFieldForm Form>
void JumpFloodDistanceField<Form>::run(GLuint inputTexture, const Vector2d &viewSize, double downscale, int levelCount,
                                       int neonType, double distLimit, double smooth, double smoothScale)
    requires(Form == DistanceFieldForm::Neon)
{
    const float inner = neonType == static_cast<int>(NeonType::Inner) ? 1.0f : 0.0f;
    runPasses(inputTexture, viewSize, downscale, levelCount, inner, distLimit, smooth, smoothScale,
              SeedRead::AtPixels);
}

template <DistanceFieldForm Form>
void JumpFloodDistanceField<Form>::keepTextures(const PixelSize &size)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    // Linear, clamped; nothing is filled, as the seed pass writes every
    // seed texel, and the finishing pass every field texel, before
    // anything reads one.
    const Vector2d extent(size.width, size.height);
    for (KeptTexture &texture : seeds_)
        target.keepTexture(texture, extent, kSeedStorage);
    target.keepTexture(field_, extent, fieldStorageOf(Form));
    mapSize_ = size;
}

template <DistanceFieldForm Form>
template <class SetUniforms>
void JumpFloodDistanceField<Form>::drawPass(OpenglShader &program, GLuint destination, GLuint source,
                                            SetUniforms &&setUniforms)
{
    OpenglRenderTarget &target = OpenglRenderTarget::instance();
    // The quad covers the whole map: what the texture held is drawn over.
    target.beginRenderToTexture(destination, Vector2d(mapSize_.width, mapSize_.height), 0,
                                OpenglRenderTarget::contentsBefore(program));
    // The blur points attribute 0 of this vertex array at two floats: every
    // pass sets both pointers again.
    glBindVertexArray(quad_.vertexArray.current());
    glBindBuffer(GL_ARRAY_BUFFER, quad_.vertexBuffer.name());
    program.setAttributePointer3(0, kQuadPositionOffset, kQuadVertexStride);
    program.setAttributePointer2(1, kQuadUvOffset, kQuadVertexStride);
    program.setTexture("t0", source, 0);
    setUniforms(program);
    glDrawArrays(GL_TRIANGLES, 0, kQuadVertexCount);
    program.disableAttribute(0);
    program.disableAttribute(1);
    target.endRenderToTexture();
}

template <DistanceFieldForm Form>
template <class SetUniforms>
void JumpFloodDistanceField<Form>::drawSeedPass(OpenglShader &program, GLuint source, SetUniforms &&setUniforms)
{
    drawPass(program, seeds_[current_].texture.name(), source, std::forward<SetUniforms>(setUniforms));
    current_ = 1 - current_;
}

template <DistanceFieldForm Form>
void JumpFloodDistanceField<Form>::runPasses(GLuint inputTexture, const Vector2d &viewSize, double downscale,
                                             int levelCount, float inner, double distLimit, double smooth,
                                             double smoothScale, SeedRead seedRead)
{
    downscale_ = downscale >= 1.0 ? downscale : 1.0;
    distLimit_ = distLimit / downscale_;
    if (!(distLimit_ >= kSmallestDistLimit))
        distLimit_ = kSmallestDistLimit;

    const PixelSize map(mapExtent(viewSize.x, downscale_), mapExtent(viewSize.y, downscale_));
    if (map.width == 0 || map.height == 0) {
        // Nothing to measure: no result either.
        for (KeptTexture &texture : seeds_)
            texture = KeptTexture();
        field_ = KeptTexture();
        mapSize_ = PixelSize();
        return;
    }
    keepTextures(map);

    // This context's vertex array, made on its first run here; the buffer
    // is made once for all of them.
    quad_.bindVertices(kFullFrameQuadVertices);
    const Vector2d mapVector(map.width, map.height);

    // The ramp at the border is read from the input's own pixels, which
    // only a map of their size seeds one by one.
    const bool borderRamps = borderRampSeedProgram_ && seedRead == SeedRead::BorderRampEnds && downscale_ == 1.0;
    current_ = 0;
    OpenglShader &seedProgram = borderRamps ? *borderRampSeedProgram_ : *seedProgram_;
    drawSeedPass(seedProgram, inputTexture, [inner](OpenglShader &program) {
        if constexpr (Form == DistanceFieldForm::Neon)
            program.setUniform1f("inner", inner);
        else
            (void)inner;
    });

    const int levels = std::clamp(levelCount, 1, kMaxJumpFloodLevels);
    for (int level = 0; level <= levels; ++level) {
        drawSeedPass(*jumpProgram_, seeds_[1 - current_].texture.name(), [&](OpenglShader &program) {
            program.setUniform1f("level", static_cast<float>(level));
            program.setUniform1f("maxLevel", static_cast<float>(levels));
            program.setUniform2f("viewSize", mapVector);
        });
    }

    const bool blurs = smooth >= 1.0;
    const GLuint field = field_.texture.name();
    drawPass(*finishProgram_, field, seeds_[1 - current_].texture.name(), [&](OpenglShader &program) {
        program.setUniform2f("mapSize", mapVector);
        program.setUniform1f("distLimit", static_cast<float>(distLimit_));
        if constexpr (Form == DistanceFieldForm::Neon) {
            program.setUniform1i("blurFollows", blurs ? 1 : 0);
        } else {
            program.setTexture("layer", inputTexture, 1);
            glActiveTexture(GL_TEXTURE0);
        }
    });
    if constexpr (Form == DistanceFieldForm::Height) {
        // The layer is not left bound where no pass of this run looks.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }

    // In place (only the blur's first pass reads the field): the three
    // textures take the bytes the two RGBA32F ones did.
    if (blurs) {
        blur_.setScaledSigma(smooth, smoothScale);
        blur_.render(quad_.vertexArray.current(), quad_.vertexBuffer.name(), mapVector, field, field, 1.0f);
    }

    glBindTexture(GL_TEXTURE_2D, 0);
    QuadObjects::unbind();
}

template class JumpFloodDistanceField<DistanceFieldForm::Height>;
template class JumpFloodDistanceField<DistanceFieldForm::Neon>;

} // namespace Orvyn
