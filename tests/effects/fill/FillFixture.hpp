// QX Fill loaded through the reference host, with helpers that set its
// parameters in the units a user sees.
#pragma once

#include "EffectSession.hpp"
#include "FillModel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Orvyn::Testing {

// Parameter indices of the effect.
inline constexpr PF_ParamIndex kFillType = 1;
inline constexpr PF_ParamIndex kSolidColor = 2;
inline constexpr PF_ParamIndex kGradientStart = 3;
inline constexpr PF_ParamIndex kGradientEnd = 4;
inline constexpr PF_ParamIndex kRadialRadius = 5;
inline constexpr PF_ParamIndex kRadialCenter = 6;
inline constexpr PF_ParamIndex kFocalAngle = 7;
inline constexpr PF_ParamIndex kFocalDistance = 8;
inline constexpr PF_ParamIndex kSweepCenter = 9;
inline constexpr PF_ParamIndex kBlendMode = 10;
inline constexpr PF_ParamIndex kStopAmount = 11;
constexpr PF_ParamIndex stopGroup(int k) { return 12 + 5 * k; }

class FillTest : public ::testing::Test {
public:
    Host::ParamModel &params() { return session_.params(); }
    Host::Effect &effect() { return session_.effect(); }

    static PF_Fixed fixed(double v) { return static_cast<PF_Fixed>(std::lround(v * 65536.0)); }
    static PF_Pixel pixelOf(const StraightColour &c)
    {
        auto byte = [](double v) { return static_cast<A_u_char>(std::lround(v * 255.0)); };
        return PF_Pixel{byte(c.alpha), byte(c.red), byte(c.green), byte(c.blue)};
    }

    void setPoint(PF_ParamIndex index, Point2 p) { params().setPoint(index, fixed(p.x), fixed(p.y)); }

    // The stops in parameter order: colour (its alpha is the opacity) and
    // position; "Color Stop Amount" follows their number.
    void setStops(const std::vector<ModelStop> &stops)
    {
        params().setPopup(kStopAmount, static_cast<A_long>(stops.size()) - 1);
        for (std::size_t k = 0; k < stops.size(); ++k) {
            const PF_ParamIndex group = stopGroup(static_cast<int>(k));
            StraightColour opaque = stops[k].colour;
            opaque.alpha = 1.0;
            params().setColor(group + 1, pixelOf(opaque));
            params().setFloatSlider(group + 2, stops[k].colour.alpha * 100.0);
            params().setFloatSlider(group + 3, stops[k].position * 100.0);
        }
    }

    std::unique_ptr<Host::World> render(Host::World &input) { return renderClean(session_, input); }

    EffectSession session_{"QX Fill"};
};

} // namespace Orvyn::Testing
