// The three colour plug-ins as the tests see them: their sliders in index
// order, their defaults, two other settings each, and the CPU model of
// their colour step for any setting.
#pragma once

#include "ColourFormulas.hpp"
#include "EffectSession.hpp"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Orvyn::Testing {

// Slider values in index order (index 1 first).
using Settings = std::vector<double>;

struct ColourPlugin {
    const char *name;                 // display name
    std::vector<const char *> sliders; // names, index order
    Settings defaults;
    Settings first;  // two settings far from the defaults and from each other
    Settings second;
    std::function<StraightColour(const StraightColour &, const Settings &)> model;
    double steps; // tolerance in output steps: float trigonometry costs hue one more

    PixelModel pixelModel(const Settings &values) const
    {
        return [this, values](const StraightColour &in, int, int) { return model(in, values); };
    }
};

// Test names and messages show the plug-in's name.
void PrintTo(const ColourPlugin *plugin, std::ostream *out);

const ColourPlugin &gammaPlugin();
const ColourPlugin &contrastPlugin();
const ColourPlugin &hueSaturationPlugin();
std::vector<const ColourPlugin *> colourPlugins();

// For test names: the display name without spaces.
std::string testName(const ColourPlugin &plugin);

// Sets the plug-in's sliders, by name, to `values`.
void applySettings(EffectSession &session, const ColourPlugin &plugin, const Settings &values);

} // namespace Orvyn::Testing
