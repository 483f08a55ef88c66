// "QX Gamma": red, green and blue raised to the power "Gamma Value".
#pragma once

#include "effects/filters/colouradjust/ColourAdjustRender.hpp"

#include <string>

namespace Orvyn::GaussianBlur {

class GammaRender : public ColourAdjustRender<GammaRender> {
public:
    GammaRender() = default;

    void setGamma(float gamma) { gamma_ = gamma; }

private:
    friend class ColourAdjustRender<GammaRender>;
    static constexpr SliderSetter<GammaRender> kSliders[] = {{1, &GammaRender::setGamma}};
    static std::string colourStepGlsl();
    void setUniforms(OpenglShader &program) const;

    float gamma_ = 1.0f;
};

} // namespace Orvyn::GaussianBlur
