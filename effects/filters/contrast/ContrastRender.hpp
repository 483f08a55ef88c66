// "QX Contrast": red, green and blue scaled about mid-grey by "Contrast
// Value", then offset by "Brightness Value" / 100.
#pragma once

#include "effects/filters/colouradjust/ColourAdjustRender.hpp"

#include <string>

namespace Orvyn::GaussianBlur {

class ContrastRender : public ColourAdjustRender<ContrastRender> {
public:
    ContrastRender() = default;

    void setContrast(float contrast) { contrast_ = contrast; }
    // As entered, -100 to 100.
    void setBrightness(float brightness) { brightness_ = brightness; }

private:
    friend class ColourAdjustRender<ContrastRender>;
    static constexpr SliderSetter<ContrastRender> kSliders[] = {
        {1, &ContrastRender::setContrast},
        {2, &ContrastRender::setBrightness},
    };
    static std::string colourStepGlsl();
    void setUniforms(OpenglShader &program) const;

    float contrast_ = 1.0f;
    float brightness_ = 0.0f;
};

} // namespace Orvyn::GaussianBlur
