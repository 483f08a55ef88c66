// Rendering a row of the class-wide tables: a session with a setting
// applied, and the measures the tables compare by.
#pragma once

#include "ClassRows.hpp"
#include "EffectSession.hpp"

#include <functional>
#include <memory>

namespace Orvyn::Testing {

// The image a layer parameter is set to.
using LayerWorld = std::function<Host::World &(LayerImage)>;

// A row's plug-in as every table renders it: at frame 24 of 24 a second,
// nothing set yet.
EffectSession rowSession(const EffectRow &row);

// Sets every value of `setting` as qxrender's --set would, and, when the
// setting uses layers, the row's layer parameters to their images.
void applySetting(EffectSession &session, const EffectRow &row, const Setting &setting, const LayerWorld &layerWorld);

// A row's session with `setting` applied and its layer parameters on the
// complement table and a layer of lines on transparency, which live as
// long as the session.
class SettingSession {
public:
    SettingSession(const EffectRow &row, const Setting &setting);
    EffectSession &session() { return session_; }

private:
    std::unique_ptr<Host::World> table_;
    std::unique_ptr<Host::World> layer_;
    EffectSession session_;
};

// `world` at another depth (the host's conversion through full scale).
std::unique_ptr<Host::World> atDepth(const Host::World &world, PF_PixelFormat format);

// How many bytes of the two images' pixels differ (padding left out).
std::size_t differingBytes(const Host::World &a, const Host::World &b);

// The largest difference of premultiplied colour or alpha, in steps of
// the images' depth (1/255, 1/32768, and 1/65536 for float).
double largestPremultipliedSteps(const Host::World &a, const Host::World &b);

// The most alpha, in steps of the images' depth, that `whole` lacks
// against `part` at any pixel (0 when it lacks none).
double largestAlphaLoss(const Host::World &whole, const Host::World &part);

// The soft logo (TestImages), the colour under its alpha 0 drawn from
// `hiddenSeed` (black for 0); with `oneColour` every pixel that shows has
// the colour kOneColour.
std::unique_ptr<Host::World> softLogo(int width, int height, PF_PixelFormat format, unsigned hiddenSeed,
                                      bool oneColour = false);

// The largest difference, in steps of the image's depth, between its
// premultiplied colour and kOneColour at its alpha.
double largestStepsFromOneColour(const Host::World &world);

} // namespace Orvyn::Testing
