// The lines every new context writes to standard output.
#include "framework/gl/ContextRegistry.hpp"
#include "framework/gl/SavedContextGuard.hpp"
#include "tests/contexts/RegistryFixture.hpp"
#include "tests/platform/RawGL.hpp"

#include <glbinding/Meta.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Orvyn::testing {
namespace {

using ContextBannerTest = RegistryFixture;

// Since getline drops the newline that ends a line, "a\n\n" gives "a" and "". A closing "" in the
// expected banner therefore means a blank line was really written.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        result.push_back(line);
    return result;
}

// The banner as the current context's own answers make it.
std::vector<std::string> expectedBanner()
{
    return {
        "",
        "OpenGL Version:  " + std::to_string(rawgl::majorVersion()) + "." +
            std::to_string(rawgl::minorVersion()),
        "OpenGL Vendor:   " + rawgl::vendor(),
        "OpenGL Renderer: " + rawgl::renderer(),
        "OpenGL Revision: " + std::to_string(glbinding::Meta::glRevision()) + " (gl.xml)",
        "",
    };
}

TEST_F(ContextBannerTest, EachNewContextWritesItsBannerOnce)
{
    ::testing::internal::CaptureStdout();
    ContextRegistry::startup(); // leaves the root current
    // Asks the current context for its strings, so it has to run while the root is still current.
    const std::vector<std::string> expectedRoot = expectedBanner();
    EXPECT_EQ(lines(::testing::internal::GetCapturedStdout()), expectedRoot);

    std::string threadOutput;
    std::vector<std::string> expectedThread;
    int major = 0;
    int minor = 0;
    onRenderThread([&] {
        SavedContextGuard hostContext;
        ::testing::internal::CaptureStdout();
        // Capture starts before this call, which makes the thread's context, so a banner repeated
        // by the second call would add lines and fail the comparison.
        ContextRegistry::threadContext()->makeCurrent();
        ContextRegistry::threadContext()->makeCurrent(); // no second banner
        threadOutput = ::testing::internal::GetCapturedStdout();
        // Read inside the guard's scope, while the thread's own context is current; its version
        // may differ from the root's.
        expectedThread = expectedBanner();
        major = rawgl::majorVersion();
        minor = rawgl::minorVersion();
    });
    EXPECT_EQ(lines(threadOutput), expectedThread);
    // Major and minor are weighed together: 3.3 gives 33 and 4.0 gives 40, so 4.0 passes although
    // its minor is below 3.
    EXPECT_GE(major * 10 + minor, 33) << "thread contexts are OpenGL 3.3 or later";
    // An empty vendor would match on both sides of the comparison above, so it needs its own
    // check; index 2 follows the blank line and the version.
    EXPECT_NE(expectedRoot[2], "OpenGL Vendor:   ") << "a vendor is named";
}

} // namespace
} // namespace Orvyn::testing
