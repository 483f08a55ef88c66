// Where a render's last pass writes, and what such a pass needs to write
// the host's pixels itself.
//
// A last pass that covers the whole frame with blending off may skip the
// layer: over a single-sample 8-bit layer it writes the host's pixels
// (OpenglRenderTarget::beginHostOutputPass), the bytes the composite would
// have made, and the output quad's full-frame pass is saved. Its shader
// ends with layerOrHostPixel (lastPassOutputGlsl), the `hostOutput` uniform
// saying which it writes. Renderers draw into the layer unless asked (the
// GL-level tests read the layer); the plug-in's render asks.
#pragma once

#include <string>

namespace Orvyn {

class OpenglShader;

enum class LastPass {
    // The render target's current layer.
    Layer,
    // The host's pixels, where the render target allows it; the layer
    // otherwise.
    HostOutputWhereAllowed,
};

// `vec4 layerOrHostPixel(vec4 premultiplied)` with what it needs
// (storedAsUnorm8, hostPixel and the `hostOutput` uniform), to paste into a
// last pass's fragment shader.
std::string lastPassOutputGlsl();

// For the last pass, after every pass before it has drawn (each returns to
// the layer): asks the render target for a host output pass when
// `lastPass` wants one. True when the pass then writes the host's pixels,
// with the base colour buffer bound; false leaves the layer bound.
bool beginLastPass(LastPass lastPass);

// Sets `program`'s `hostOutput` uniform (the program current); a program
// without it is left as it is.
void setHostOutput(OpenglShader &program, bool hostOutput);

} // namespace Orvyn
