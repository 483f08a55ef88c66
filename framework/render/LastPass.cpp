/*
 * Supplies a last pass with its shader text, its destination and the uniform that must match that
 * destination.
 */
#include "framework/render/LastPass.hpp"

#include "framework/gl/OpenglShader.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "framework/render/ShaderConventions.hpp"

namespace Orvyn {

std::string lastPassOutputGlsl()
{
    return std::string(kStoredAsUnorm8Glsl) + kHostPixelGlsl + kLayerOrHostPixelGlsl;
}

bool beginLastPass(LastPass lastPass)
{
    // For Layer the render target is not asked, so composite still draws the output quad.
    return lastPass == LastPass::HostOutputWhereAllowed && OpenglRenderTarget::instance().beginHostOutputPass();
}

void setHostOutput(OpenglShader &program, bool hostOutput)
{
    program.setUniform1i("hostOutput", hostOutput ? 1 : 0);
}

} // namespace Orvyn
