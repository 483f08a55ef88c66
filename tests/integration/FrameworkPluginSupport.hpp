// Loading the framework's test plug-ins through the reference host.
#pragma once

#include "host/Host.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvyn::Testing {

inline std::shared_ptr<Host::PluginLibrary> frameworkProbe(const std::string &name = "QX_Framework_Probe")
{
    return Host::PluginCatalog::scan(QX_TEST_PLUGIN_DIR).require(name);
}

// A command that returned `expected` with every suite, checkout and handle
// given back and no contract broken.
#define EXPECT_COMMAND(record, expected)                                                           \
    do {                                                                                           \
        const ::Orvyn::Host::CommandRecord &r_ = (record);                                         \
        EXPECT_EQ(r_.returnCode, (expected)) << ::Orvyn::Host::describe(r_);                       \
        EXPECT_TRUE(r_.clean()) << ::Orvyn::Host::describe(r_);                                    \
    } while (false)

} // namespace Orvyn::Testing
