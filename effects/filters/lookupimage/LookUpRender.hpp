// "QX Look Up Image": recolours the input through a table the user gives as
// another layer (LookUpShaders.hpp), mixed with the input by "Intensity".
// One full-frame pass on the 2-D effect quad.
#pragma once

#include "effects/common/EffectQuad2D.hpp"
#include "effects/filters/lookupimage/LookUpShaders.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/plugin/RenderFrame.hpp"
#include "framework/render/KeptTexture.hpp"

#include <glbinding/gl/types.h>

#include <array>
#include <memory>

namespace Orvyn::GaussianBlur {

// Parameter indices, as saved projects know them.
inline constexpr PF_ParamIndex kLookUpTypeParam = 1;
inline constexpr PF_ParamIndex kLookUpLayerParam = 2;
inline constexpr PF_ParamIndex kIntensityParam = 3;

class LookUpRender {
public:
    // No GL call: programs and the quad are made on first use.
    LookUpRender() = default;
    LookUpRender(const LookUpRender &) = delete;
    LookUpRender &operator=(const LookUpRender &) = delete;

    // "Intensity" as entered, 0 to 100.
    void setIntensity(float intensity) { intensity_ = intensity; }

    // The render command's part: the table layer, "Intensity" and "Look Up
    // Type" are checked out in that order (the table uploaded into the
    // texture kept for it while its pixels are checked out), the pass is
    // drawn whatever came of that, and the first non-zero answer of the
    // host to the parameter calls is returned. Parameters not read keep
    // what the renderer last had.
    PF_Err render(const RenderFrame &frame);

    // The pass, into whatever framebuffer is bound: `inputTexture` as the
    // upload made it, `lookUpTexture` the table in the same channel order
    // (0 when there is none), `lookUpType` the pop-up's one-based value, 0
    // when there is no table, `previewDivisor` the preview's (1 at full
    // size), by which the host shrank the table. A program that could not
    // be built draws nothing, leaving the layer transparent.
    void render(gl::GLuint inputTexture, float multiplier16bit, gl::GLuint lookUpTexture, int lookUpType,
                double previewDivisor);

private:
    // The program of `table`, made on its first use and kept: a change of
    // table switches programs without rebuilding one.
    OpenglShader &program(LookUpTable table);

    EffectQuad2D quad_;
    // The table layer, kept from render to render while its size stays; a
    // render that does not read it shows no table.
    KeptTexture table_;
    std::array<std::unique_ptr<OpenglShader>, 3> programs_;
    float intensity_ = 100.0f;
    // "Look Up Type" as stored, one-based: kept like "Intensity" when the
    // host will not hand it out.
    int lookUpType_ = 1;
};

} // namespace Orvyn::GaussianBlur
