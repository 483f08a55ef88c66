// Extension lists are read by whole names, whatever the spacing.
#include "platform/ExtensionList.hpp"

#include <gtest/gtest.h>

namespace Orvyn::platform {
namespace {

TEST(ExtensionList, NamesMatchWholeOnly)
{
    struct Case {
        const char *list;
        const char *name;
        bool found;
    };
    const Case cases[] = {
        {"EGL_KHR_no_config_context", "EGL_KHR_no_config_context", true},
        {"EGL_A EGL_KHR_no_config_context EGL_B", "EGL_KHR_no_config_context", true},
        {"  EGL_A   EGL_KHR_no_config_context  ", "EGL_KHR_no_config_context", true},
        // A longer name that starts with the one asked for is another one.
        {"EGL_KHR_no_config_context_extra", "EGL_KHR_no_config_context", false},
        {"EGL_KHR_create_context_no_error", "EGL_KHR_create_context", false},
        {"EGL_MESA_EGL_KHR_create_context", "EGL_KHR_create_context", false},
        {"EGL_KHR_create", "EGL_KHR_create_context", false},
        {"", "EGL_KHR_create_context", false},
        {nullptr, "EGL_KHR_create_context", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hasExtension(c.list, c.name), c.found) << '"' << (c.list ? c.list : "(null)") << '"';
}

TEST(ExtensionList, WithoutRemovesOnlyTheWholeName)
{
    EXPECT_EQ(withoutExtension("  A B_long  B C ", "B"), "A B_long C");
    EXPECT_EQ(withoutExtension("B", "B"), "");
    EXPECT_EQ(withoutExtension("", "B"), "");
}

} // namespace
} // namespace Orvyn::platform
