/*
 * Each accessor builds its description once, as a function-local static, and returns that same
 * object on every call. Tests can therefore tell plug-ins apart by address, and the models from
 * pixelModel, which capture the description's pointer, do not dangle when the accessor returns.
 */
#include "ColourPlugins.hpp"

#include <algorithm>

namespace Orvyn::Testing {

const ColourPlugin &gammaPlugin()
{
    static const ColourPlugin plugin{
        "QX Gamma",
        {"Gamma Value"},
        {1.0},
        {2.2},
        {0.45},
        [](const StraightColour &in, const Settings &v) { return gammaModel(in, v[0]); },
        1.0,
    };
    return plugin;
}

const ColourPlugin &contrastPlugin()
{
    // Slider names, the three settings and v[] share one order: v[0] is contrast, v[1] brightness.
    static const ColourPlugin plugin{
        "QX Contrast",
        {"Contrast Value", "Brightness Value"},
        {1.0, 0.0},
        {2.0, -20.0},
        {0.5, 30.0},
        [](const StraightColour &in, const Settings &v) { return contrastModel(in, v[0], v[1]); },
        1.0,
    };
    return plugin;
}

const ColourPlugin &hueSaturationPlugin()
{
    static const ColourPlugin plugin{
        "QX Hue And Saturation",
        {"Hue Value", "Saturation"},
        {0.0, 1.0},
        {90.0, 1.5},
        {200.0, 0.5},
        [](const StraightColour &in, const Settings &v) { return hueSaturationModel(in, v[0], v[1]); },
        2.0,
    };
    return plugin;
}

std::vector<const ColourPlugin *> colourPlugins()
{
    return {&gammaPlugin(), &contrastPlugin(), &hueSaturationPlugin()};
}

void PrintTo(const ColourPlugin *plugin, std::ostream *out)
{
    *out << '"' << plugin->name << '"';
}

std::string testName(const ColourPlugin &plugin)
{
    std::string name = plugin.name;
    // GoogleTest does not allow spaces in parameter names.
    std::erase(name, ' ');
    return name;
}

void applySettings(EffectSession &session, const ColourPlugin &plugin, const Settings &values)
{
    // Fewer values than sliders leave the later sliders as they were; an extra value makes at()
    // throw after the earlier ones are set.
    for (std::size_t i = 0; i < values.size(); ++i)
        session.params().setFloatSlider(session.indexOf(plugin.sliders.at(i)), values[i]);
}

} // namespace Orvyn::Testing
