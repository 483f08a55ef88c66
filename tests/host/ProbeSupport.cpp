/*
 * Drives the probe plug-ins for the tests: a library is loaded from the test plug-in directory,
 * wrapped in an Effect and sent probe commands whose extra pointer carries a configuration or a
 * script. The configuration goes first, so it is in place when global set-up and then parameter
 * set-up run.
 */
#include "ProbeSupport.hpp"

#include <gtest/gtest.h>

namespace Orvyn::Host::Testing {

namespace {
std::shared_ptr<PluginLibrary> load(const char *file)
{
    return loadPluginLibrary(std::filesystem::path(QX_TEST_PLUGIN_DIR) / file);
}
} // namespace

std::shared_ptr<PluginLibrary> probeLibrary()
{
    return load("qx_host_probe.so");
}

std::shared_ptr<PluginLibrary> liteProbeLibrary()
{
    return load("qx_host_probe_lite.so");
}

std::shared_ptr<PluginLibrary> smartProbeLibrary()
{
    return load("qx_host_probe_smart.so");
}

CommandRecord configure(Effect &effect, const ProbeConfig &config)
{
    return effect.send(PROBE_CMD_CONFIGURE, const_cast<ProbeConfig *>(&config));
}

CommandRecord runScript(Effect &effect, std::vector<ProbeOp> &ops, PF_EffectWorld *world, bool stopAtError)
{
    // The script only points at the vector's storage, so results appear in the caller's ops.
    ProbeScript script{ops.data(), static_cast<int>(ops.size()), world, stopAtError ? 1 : 0};
    return effect.send(PROBE_CMD_SCRIPT, &script);
}

std::unique_ptr<Effect> setUpProbe(const ProbeConfig &config)
{
    return setUpProbe(probeLibrary(), config);
}

std::unique_ptr<Effect> setUpProbe(std::shared_ptr<PluginLibrary> library, const ProbeConfig &config)
{
    auto effect = std::make_unique<Effect>(std::move(library));
    configure(*effect, config);
    const CommandRecord setup = effect->globalSetup();
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void.
    EXPECT_EQ(setup.returnCode, PF_Err_NONE);
    EXPECT_TRUE(setup.clean()) << describe(setup);
    const CommandRecord params = effect->paramsSetup();
    EXPECT_EQ(params.returnCode, PF_Err_NONE);
    EXPECT_TRUE(params.clean()) << describe(params);
    return effect;
}

} // namespace Orvyn::Host::Testing
