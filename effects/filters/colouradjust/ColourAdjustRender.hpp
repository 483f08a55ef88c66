// What Gamma, Contrast and Hue And Saturation share: one renderer of one
// full-frame pass that changes the colour of every pixel by itself, and the
// smart render's parameter loop in front of it. Each effect supplies its
// float sliders (index and setter, in index order), the GLSL of its
// uniforms and colour step, and the uniforms' values:
//
//   class GammaRender : public ColourAdjustRender<GammaRender> {
//       static constexpr SliderSetter<GammaRender> kSliders[] = {{1, &GammaRender::setGamma}};
//       static std::string colourStepGlsl();        // uniforms and colourStep
//       void setUniforms(OpenglShader &program) const;
//   };
//
// The colour step is a GLSL function `vec3 colourStep(vec4 c)`: it is given
// straight red, green, blue and alpha and returns the new red, green and
// blue; alpha stays as it was. Nothing clamps: the 8-bit layer does.
#pragma once

#include "effects/common/EffectQuad2D.hpp"
#include "effects/common/ParamLoop.hpp"
#include "framework/gl/OpenglShader.hpp"
#include "framework/plugin/RenderFrame.hpp"

#include <glbinding/gl/types.h>

#include <string>

namespace Orvyn::GaussianBlur {

// A float slider the effect reads at every render, and the setter its
// value (converted to float) goes to.
template <class Render>
struct SliderSetter {
    PF_ParamIndex index;
    void (Render::*set)(float);
};

// The fragment program around a colour step: sample, reorder the host's
// alpha-first channels to red, green, blue, alpha, apply the step, scale
// all four by `multiplier16bit`, write premultiplied `colourOut`.
std::string colourAdjustFragmentSource(const std::string &colourStepGlsl);

// Binds `inputTexture` to `videoTexture` on unit 0 and sets
// `multiplier16bit`, with `program` current.
void setInputUniforms(OpenglShader &program, gl::GLuint inputTexture, float multiplier16bit);

// Leaves texture unit 0 as the pass found it: nothing bound.
void unbindInputTexture();

template <class Render>
class ColourAdjustRender {
public:
    ColourAdjustRender(const ColourAdjustRender &) = delete;
    ColourAdjustRender &operator=(const ColourAdjustRender &) = delete;

    // The smart render's part (the framework has uploaded the input and
    // bound the layer): the sliders are read in index order, the pass is
    // drawn whatever came of that, and the first non-zero answer of the
    // host to the parameter calls is returned, for the command to return
    // once the output is written.
    PF_Err render(const RenderFrame &frame)
    {
        ParamLoop params(frame.inData);
        for (const SliderSetter<Render> &slider : Render::kSliders)
            params.read(slider.index, [this, &slider](const PF_ParamDef &def) {
                (self().*slider.set)(static_cast<float>(def.u.fs_d.value));
            });
        render(frame.inputTexture, frame.multiplier16bit());
        return params.firstError();
    }

    // The pass, into whatever framebuffer is bound: `inputTexture` as the
    // upload made it (host channel order), `multiplier16bit` as it
    // returned. A program that could not be built draws nothing, leaving
    // the layer transparent.
    void render(gl::GLuint inputTexture, float multiplier16bit)
    {
        if (!quad_.begin())
            return;
        OpenglShader &program = *quad_.program();
        setInputUniforms(program, inputTexture, multiplier16bit);
        self().setUniforms(program);
        quad_.draw();
        unbindInputTexture();
    }

protected:
    // No GL call: the program is built, and the quad made, on the first
    // render.
    ColourAdjustRender() : quad_(colourAdjustFragmentSource(Render::colourStepGlsl())) {}
    ~ColourAdjustRender() = default;

private:
    Render &self() { return static_cast<Render &>(*this); }

    EffectQuad2D quad_;
};

} // namespace Orvyn::GaussianBlur
