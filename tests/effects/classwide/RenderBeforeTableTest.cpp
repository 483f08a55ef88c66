// Every plug-in, at its defaults and at two settings, at every depth it
// takes: a render gives the same bytes after another render of bright noise
// as it gave before it. A render's layer takes the storage of the one
// before; effects whose last pass writes every pixel leave it uncleared,
// and any pixel they failed to write, or blended over, would show the noise.
#include "ClassImages.hpp"
#include "ClassRender.hpp"
#include "TestImages.hpp"

#include <gtest/gtest.h>

namespace Orvyn::Testing {
namespace {

using Host::World;

// Opaque random colour, 8-bit, at `format`.
std::unique_ptr<World> brightNoise(int width, int height, PF_PixelFormat format)
{
    World noise(width, height, PF_PixelFormat_ARGB32);
    fillOpaqueNoise(noise, 29);
    return atDepth(noise, format);
}

class RenderBeforeTable : public ::testing::TestWithParam<RowSetting> {};

TEST_P(RenderBeforeTable, TheRenderBeforeNeverShows)
{
    const EffectRow &row = *GetParam().row;
    const Setting &setting = *GetParam().setting;
    SettingSession rendered(row, setting);
    EffectSession &session = rendered.session();
    for (PF_PixelFormat format : row.depths) {
        SCOPED_TRACE(Host::formatName(format));
        // The soft logo: opaque, translucent and transparent pixels.
        const auto input = softLogo(96, 64, format, 0);
        const auto first = renderClean(session, *input);
        const auto noise = brightNoise(96, 64, format);
        renderClean(session, *noise);
        const auto again = renderClean(session, *input);
        EXPECT_EQ(differingBytes(*first, *again), 0u)
            << row.plugin << ", " << setting.name << ": the render before shows through";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlugin, RenderBeforeTable, ::testing::ValuesIn(everyRowSetting()),
                         [](const auto &info) { return caseName(info.param); });

} // namespace
} // namespace Orvyn::Testing
