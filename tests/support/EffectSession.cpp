/*
 * Loads one effect and drives it through set-up and rendering for the tests. The constructor must
 * finish both set-up commands before parameters are looked up or frames rendered. Rendering
 * follows the path the effect's flags declare, and the preview helper chains shrinking, a
 * downsampled render and the return to full size on one session.
 */
#include "EffectSession.hpp"

namespace Orvyn::Testing {

using Host::CommandRecord;

std::string EffectSession::defaultFolder()
{
    return QX_PLUGIN_DIR;
}

EffectSession::EffectSession(const std::string &name, const std::string &folder)
    : effect_(std::make_unique<Host::Effect>(Host::PluginCatalog::scan(folder).require(name)))
{
    // These checks are non-fatal, so after a failed set-up the constructor still completes and the
    // test goes on with the failure recorded.
    EXPECT_COMMAND(effect_->globalSetup(), PF_Err_NONE);
    EXPECT_COMMAND(effect_->paramsSetup(), PF_Err_NONE);
}

bool EffectSession::rendersSmart() const
{
    return (effect_->pipl().outFlags2 & PF_OutFlag2_SUPPORTS_SMART_RENDER) != 0;
}

PF_ParamIndex EffectSession::indexOf(const std::string &name) const
{
    const Host::ParamModel &params = effect_->params();
    // The search starts at 1 because index 0 is the layer the effect is applied to.
    for (PF_ParamIndex i = 1; static_cast<std::size_t>(i) < params.size(); ++i)
        if (params.at(i).name() == name)
            return i;
    ADD_FAILURE() << "no parameter named \"" << name << "\"";
    return -1;
}

CommandRecord EffectSession::render(Host::World &input, Host::World &output)
{
    if (!rendersSmart())
        return effect_->render(input, output);
    const CommandRecord pre = effect_->smartPreRender(input);
    if (pre.returnCode != PF_Err_NONE)
        return pre;
    return effect_->smartRender(input, output);
}

std::unique_ptr<Host::World> renderClean(EffectSession &session, Host::World &input)
{
    auto output = std::make_unique<Host::World>(input.width(), input.height(), input.format());
    EXPECT_COMMAND(session.render(input, *output), PF_Err_NONE);
    return output;
}

std::unique_ptr<Host::World> shrinkForPreview(const Host::World &world, int divisor, PreviewShrink shrink)
{
    const PF_RationalScale scale{1, static_cast<A_u_long>(divisor)};
    if (shrink == PreviewShrink::HostAverage)
        return Host::downsampledCopy(world, scale, scale, world.format());
    auto shrunk = std::make_unique<Host::World>(Host::downsampledSize(world.width(), scale),
                                                Host::downsampledSize(world.height(), scale), world.format());
    // With divisor 4, preview pixel 3 takes full-size pixel 3 * 4 + 2 = 14.
    for (int y = 0; y < shrunk->height(); ++y)
        for (int x = 0; x < shrunk->width(); ++x)
            shrunk->setPixel(x, y, world.pixel(x * divisor + divisor / 2, y * divisor + divisor / 2));
    return shrunk;
}

std::unique_ptr<Host::World> renderPreview(EffectSession &session, const Host::World &input, int divisor,
                                           PreviewShrink shrink)
{
    const PF_RationalScale scale{1, static_cast<A_u_long>(divisor)};
    auto shrunk = shrinkForPreview(input, divisor, shrink);
    session.effect().setDownsample(scale, scale);
    auto output = renderClean(session, *shrunk);
    // The session outlives this call, so without the reset its next full-size render would still
    // run at the preview's downsample.
    session.effect().setDownsample({1, 1}, {1, 1});
    return output;
}

} // namespace Orvyn::Testing
