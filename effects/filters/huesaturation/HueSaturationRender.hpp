// "QX Hue And Saturation": the hue turned in the YIQ colour plane by "Hue
// Value" degrees (a positive value turns the angle the negative way), then
// the colour pushed from or pulled towards its luminance by "Saturation".
#pragma once

#include "effects/filters/colouradjust/ColourAdjustRender.hpp"

#include <string>

namespace Orvyn::GaussianBlur {

class HueSaturationRender : public ColourAdjustRender<HueSaturationRender> {
public:
    HueSaturationRender() = default;

    // Degrees as entered, 0 to 360.
    void setHue(float hue) { hue_ = hue; }
    void setSaturation(float saturation) { saturation_ = saturation; }

private:
    friend class ColourAdjustRender<HueSaturationRender>;
    static constexpr SliderSetter<HueSaturationRender> kSliders[] = {
        {1, &HueSaturationRender::setHue},
        {2, &HueSaturationRender::setSaturation},
    };
    static std::string colourStepGlsl();
    void setUniforms(OpenglShader &program) const;

    float hue_ = 0.0f;
    float saturation_ = 1.0f;
};

} // namespace Orvyn::GaussianBlur
