#include "effects/generators/fill/FillRender.hpp"

#include "effects/generators/fill/FillParams.hpp"
#include "framework/params/ParamReaders.hpp"
#include "framework/params/PreviewDownsample.hpp"

#include <glbinding/gl/enum.h>
#include <glbinding/gl/functions.h>

#include <algorithm>

using namespace gl;

namespace Orvyn::Fill {
namespace {

// A pop-up's 0-based choice as an enumerator; values outside the menu keep
// what was there.
template <class Enum>
void readChoice(PF_InData &in_data, PF_OutData &out_data, PF_ParamIndex index, int count, Enum &value)
{
    int choice = 0;
    if (readPopupParam(in_data, out_data, index, choice) && choice >= 0 && choice < count)
        value = static_cast<Enum>(choice);
}

} // namespace

void FillRender::render(const RenderFrame &frame)
{
    readParams(frame.inData);
    draw(frame.inputTexture, frame.multiplier16bit());
}

void FillRender::readParams(PF_InData &in_data)
{
    PF_OutData out_data{}; // the readers do not write it
    FillSettings &s = settings_;
    s.stops.clear();
    s.divisor = static_cast<double>(downsampleDivisor(in_data));
    readChoice(in_data, out_data, kFillTypeParam, kFillTypeCount, s.type);
    readChoice(in_data, out_data, kBlendModeParam, kBlendModeCount, s.blend);

    if (s.type == FillType::Solid) {
        Color4 colour(1.0, 0.0, 0.0, 1.0);
        readColorParam(in_data, out_data, kSolidColorParam, colour);
        s.stops.add(0.0f, colour);
        return;
    }

    switch (s.type) {
    case FillType::Linear:
        readPointParam(in_data, out_data, kGradientStartParam, s.complexPoint);
        readPointParam(in_data, out_data, kGradientEndParam, s.extent);
        break;
    case FillType::Radial: {
        Vector2d centre = s.complexPoint;
        double degrees = 0.0;
        double distance = 0.0;
        double radius = kDefaultRadius;
        readPointParam(in_data, out_data, kRadialCenterParam, centre);
        readAngleParam(in_data, out_data, kFocalAngleParam, degrees);
        readPercentParam(in_data, out_data, kFocalDistanceParam, distance);
        readSliderParam(in_data, out_data, kRadialRadiusParam, radius);
        s.complexPoint = centre;
        s.radius = radius;
        // At 100 % the focal point would sit on the circle, where every ray
        // ends at once: it moves one full-size pixel inside.
        double e = s.radius * distance;
        if (e == s.radius)
            e -= 1.0;
        Vector2d focal(centre.x + e, centre.y);
        focal.rotateAround(degrees, centre);
        s.extent = focal;
        break;
    }
    case FillType::Sweep:
        readPointParam(in_data, out_data, kSweepCenterParam, s.complexPoint);
        break;
    case FillType::Solid:
        break;
    }

    // The host does not hold a saved value to the menu: one beyond it reads
    // as the nearer end, clamped before the count is formed so that no
    // value can overflow it.
    int amount = 0; // "2"
    readPopupParam(in_data, out_data, kStopAmountParam, amount);
    const int count = std::clamp(amount, 0, kMaxStops - kMinGradientStops) + kMinGradientStops;
    for (int k = 0; k < count; ++k) {
        Color4 colour(1.0, 0.0, 0.0, 1.0);
        double opacity = 1.0;
        double position = 0.1 * k;
        readColorParam(in_data, out_data, stopColorParam(k), colour);
        readPercentParam(in_data, out_data, stopOpacityParam(k), opacity);
        readPercentParam(in_data, out_data, stopPositionParam(k), position);
        // The stop's opacity stands in for the colour's own alpha.
        s.stops.add(static_cast<float>(position), Color4(colour.r, colour.g, colour.b, opacity));
    }
}

void FillRender::buildProgram()
{
    const int type = static_cast<int>(settings_.type);
    const int blend = static_cast<int>(settings_.blend);
    // The type and the mode are part of the program's text.
    if (quad_.program && type == programType_ && blend == programBlend_)
        return;
    quad_.program = makeFullFrameQuadProgram(fillFragmentSource(settings_.type, settings_.blend));
    programType_ = type;
    programBlend_ = blend;
}

void FillRender::draw(GLuint inputTexture, float multiplier16bit)
{
    buildProgram();
    // A program that could not be built leaves the layer as it was cleared.
    if (!quad_.begin())
        return;
    OpenglShader &program = *quad_.program;
    const FillSettings &s = settings_;
    program.setTexture("videoTexture", inputTexture, 0);
    program.setUniform1f("multiplier16bit", multiplier16bit);
    const int count = static_cast<int>(s.stops.size());
    program.setUniform1i("numColors", count);
    if (count > 0) {
        program.setUniform4fv("ucolors", s.stops.colours().data(), count);
        program.setUniform1fv("ucolorStops", s.stops.positions().data(), count);
    }
    // Render pixels: a preview draws the full frame made smaller.
    const double scale = 1.0 / s.divisor;
    program.setUniform2f("complexPoint", s.complexPoint * scale);
    program.setUniform2f("extent", s.extent * scale);
    program.setUniform1f("radius", static_cast<float>(s.radius * scale));
    quad_.draw();
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace Orvyn::Fill
