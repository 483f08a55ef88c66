#include "effects/filters/linearwipe/LinearWipeRender.hpp"

#include "effects/common/SweepGeometry.hpp"
#include "effects/filters/linearwipe/LinearWipeShaders.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>

using namespace gl;

namespace Orvyn::LinearWipe {

void LinearWipeRender::render(const RenderFrame &frame)
{
    readParams(frame.inData);
    draw(frame.inputTexture, frame.size());
}

void LinearWipeRender::readParams(PF_InData &in_data)
{
    PF_OutData unused{};
    readPercentParam(in_data, unused, kProgress, completion_);
    readAngleParam(in_data, unused, kAngle, angle_);
    // Full-size pixels: a preview feathers over as much of its smaller
    // picture. Divided only when read, or a kept value would shrink again
    // on every failed read.
    const double divisor = static_cast<double>(downsampleDivisor(in_data));
    if (double pixels = 0; readSliderParam(in_data, unused, kFeather, pixels))
        feather_ = pixels / divisor;
    if (double pixels = 0; readSliderParam(in_data, unused, kShapeSize, pixels))
        featherSize_ = pixels / divisor;
    if (int choice = 0; readPopupParam(in_data, unused, kFeatherType, choice)) {
        // A choice beyond the list (a newer project, a damaged one) is the
        // nearest type there is.
        const auto type = static_cast<FeatherType>(std::clamp(choice, 0, 3));
        if (type != featherType_) {
            featherType_ = type;
            quad_.program.reset();
        }
    }
}

void LinearWipeRender::draw(GLuint inputTexture, const Vector2d &viewSize)
{
    if (!quad_.program)
        quad_.program = makeFullFrameQuadProgram(linearWipeFragmentSource(featherType_));
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program;
    setSweepUniforms(program, angle_, viewSize);
    program.setUniform2f("viewSize", viewSize);
    program.setTexture("t0", inputTexture, 0);
    program.setUniform1f("completion", static_cast<float>(completion_));
    program.setUniform1f("feather", static_cast<float>(feather_));
    program.setUniform1f("featherSize", static_cast<float>(featherSize_));
    quad_.draw();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::LinearWipe
