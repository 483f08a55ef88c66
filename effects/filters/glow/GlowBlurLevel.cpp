#include "effects/filters/glow/GlowBlurLevel.hpp"

#include "effects/filters/glow/GlowBlurSource.hpp"
#include "framework/blur/GaussianKernel.hpp"
#include "framework/render/OpenglRenderTarget.hpp"

using namespace gl;

namespace Orvyn::Glow {
namespace {

// The second pass of a threshold level reads with this threshold, below
// any luma: what the first pass kept is blurred on whole.
constexpr float kPassEverything = -1.0f;

} // namespace

GlowBlurLevel::GlowBlurLevel(bool thresholdPass) : thresholdPass_(thresholdPass) {}

// The program, then the intermediate texture.
GlowBlurLevel::~GlowBlurLevel() = default;

void GlowBlurLevel::setSigma(double sigma, double previewScale)
{
    if (sigma_.setScaled(sigma, previewScale))
        rebuild_ = true;
}

void GlowBlurLevel::render(EffectQuad2D &quad, const Vector2d &size, GLuint source, GLuint destination,
                           double threshold)
{
    if (!(size.x >= 1.0 && size.y >= 1.0))
        return;
    OpenglRenderTarget &target = OpenglRenderTarget::instance();

    viewSize_ = size;
    const GLuint between = target.keepTexture(tempTexture_, size, OpenglRenderTarget::TextureStorage::Unorm8);

    if (rebuild_) {
        const GaussianKernel kernel = glowBlurKernel(sigma_.rule());
        // The quad's own vertex shader passes texture coordinates only; the
        // blur's also computes the sample coordinates.
        const auto makeProgram = [&kernel](LevelRead read) {
            auto program = std::make_unique<OpenglShader>(glowBlurVertexSource(kernel),
                                                          glowBlurFragmentSource(kernel, read));
            program->addAttribute("position", kEffectQuad2DPositionLocation);
            program->addAttribute("input_uv", kEffectQuad2DUvLocation);
            return program;
        };
        firstProgram_.reset();
        secondProgram_.reset();
        firstProgram_ = makeProgram(thresholdPass_ ? LevelRead::ThresholdedInput : LevelRead::HalvedLevel);
        secondProgram_ = makeProgram(LevelRead::SameSize);
        rebuild_ = false;
    }

    // Down the columns, keeping only what passes the threshold. Each pass
    // writes every texel, so neither texture is cleared first.
    target.beginRenderToTexture(between, viewSize_, 0, OpenglRenderTarget::contentsBefore(*firstProgram_));
    drawPass(quad, *firstProgram_, source, 0.0f, 1.0f, static_cast<float>(1.0 - threshold));
    target.endRenderToTexture();

    // Along the rows, everything.
    target.beginRenderToTexture(destination, viewSize_, 0, OpenglRenderTarget::contentsBefore(*secondProgram_));
    drawPass(quad, *secondProgram_, between, 1.0f, 0.0f, kPassEverything);
    target.endRenderToTexture();
}

void GlowBlurLevel::drawPass(EffectQuad2D &quad, OpenglShader &program, GLuint source, float texelX, float texelY,
                             float threshold)
{
    // A program that cannot be built has raised already, in
    // OpenglRenderTarget::contentsBefore, before the pass bound anything.
    if (!quad.begin(program))
        return;
    program.setUniform2f("viewSize", viewSize_);
    program.setUniform2f("texelOffset", texelX, texelY);
    program.setUniform1f("threshold", threshold);
    program.setTexture("videoTexture", source, 0);
    quad.draw();
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::Glow
