/*
 * Runs pass-through plug-ins in the reference host and predicts the pixels they give. The effect
 * that setUpPassThrough returns goes to renderThrough for a frame, and to the probe functions
 * between frames, which prepare the next pass or read back what was seen. Those share one helper
 * that sends a zeroed probe with its request filled in. The model functions need no effect: they
 * work from host pixels alone.
 */
#include "PassThroughSupport.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

namespace Orvyn::Testing {

using Host::CommandRecord;
using Host::Effect;
using Host::PixelValue;
using Host::World;

const char *matchName(Variant variant)
{
    switch (variant) {
    case Variant::Plain:
        return "QX_Pass_Through";
    case Variant::Deep:
        return "QX_Pass_Through_Deep";
    case Variant::Smart:
        return "QX_Pass_Through_Smart";
    case Variant::Depth:
        return "QX_Pass_Through_Depth";
    }
    return "";
}

std::string describe(PF_PixelFormat format)
{
    return Host::formatName(format);
}

// A failed set-up command is recorded as a test failure but does not end the function, so the
// caller still gets an effect.
std::unique_ptr<Effect> setUpPassThrough(Variant variant)
{
    auto effect = std::make_unique<Effect>(Host::PluginCatalog::scan(QX_TEST_PLUGIN_DIR).require(matchName(variant)));
    const CommandRecord setup = effect->globalSetup();
    EXPECT_EQ(setup.returnCode, PF_Err_NONE) << Host::describe(setup);
    const CommandRecord params = effect->paramsSetup();
    EXPECT_EQ(params.returnCode, PF_Err_NONE) << Host::describe(params);
    return effect;
}

CommandRecord renderThrough(Effect &effect, World &input, World &output)
{
    if ((effect.pipl().outFlags2 & PF_OutFlag2_SUPPORTS_SMART_RENDER) == 0)
        return effect.render(input, output);
    const CommandRecord pre = effect.smartPreRender(input);
    if (pre.returnCode != PF_Err_NONE)
        return pre;
    return effect.smartRender(input, output);
}

namespace {

// The plug-in answers into this by-value copy, so the reply is the return value and the caller's
// probe stays as it was.
PassThroughProbe send(Effect &effect, PassThroughProbe probe)
{
    const CommandRecord record = effect.send(QX_PASS_THROUGH_PROBE_CMD, &probe);
    EXPECT_EQ(record.returnCode, PF_Err_NONE) << Host::describe(record);
    return probe;
}

} // namespace

PassThroughProbe report(Effect &effect)
{
    PassThroughProbe probe{};
    probe.request = kPassThroughReport;
    return send(effect, probe);
}

void failNextPass(Effect &effect)
{
    PassThroughProbe probe{};
    probe.request = kPassThroughFailNextPass;
    send(effect, probe);
}

void resultOfNextPass(Effect &effect, PF_Err result)
{
    PassThroughProbe probe{};
    probe.request = kPassThroughResultNextPass;
    probe.passResult = result;
    send(effect, probe);
}

void checkLayerCleared(Effect &effect)
{
    PassThroughProbe probe{};
    probe.request = kPassThroughCheckLayerCleared;
    send(effect, probe);
}

// The plug-in gets a bare pointer and a count of floats: size the vector first, and keep it alive
// and unresized until the capturing pass has run.
void captureNextInput(Effect &effect, std::vector<float> &texels)
{
    PassThroughProbe probe{};
    probe.request = kPassThroughCaptureInput;
    probe.capture = texels.data();
    probe.captureFloats = texels.size();
    send(effect, probe);
}

PixelValue expectedPixel(const PixelValue &in, PF_PixelFormat format)
{
    return hostFromStraight(straightFromHost(in, format), format);
}

::testing::AssertionResult matchesModel(const World &input, const World &output,
                                        const std::optional<PixelValue> &outside)
{
    // The model of a pass-through is the identity, whatever the position; 1.0 is the one step of
    // tolerance.
    return Testing::matchesModel(
        input, output, [](const StraightColour &in, int, int) { return in; }, 1.0, outside);
}

} // namespace Orvyn::Testing
