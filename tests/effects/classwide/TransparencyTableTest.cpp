// Every plug-in, at its defaults and at two settings, at every depth it
// takes: an input and a copy that differs only in the colour under alpha 0
// (and layers that differ so) give the same bytes; and where a setting
// leaves the picture as it is, a translucent input comes back within one
// stored step, its own colour on its translucent pixels kept.
#include "ClassImages.hpp"
#include "ClassRender.hpp"

#include <gtest/gtest.h>

#include <iostream>

namespace Orvyn::Testing {
namespace {

using Host::World;

std::unique_ptr<World> logo(int width, int height, PF_PixelFormat format, unsigned seed)
{
    return softLogo(width, height, format, seed);
}

class TransparencyTable : public ::testing::TestWithParam<RowSetting> {};

TEST_P(TransparencyTable, ColourUnderAlphaZeroNeverShows)
{
    const EffectRow &row = *GetParam().row;
    const Setting &setting = *GetParam().setting;
    const auto table = complementTable();
    // Layers of lines on transparency, which lie elsewhere than the logo.
    const auto cleanLayer = linedLayer(80, 60);
    const auto hiddenLayer = linedLayer(80, 60);
    hideColourUnderAlphaZero(*hiddenLayer, 23);

    EffectSession session(row.plugin);
    session.effect().setTime(Host::CommandTime{24, 1, 24});
    for (PF_PixelFormat format : row.depths) {
        SCOPED_TRACE(Host::formatName(format));
        const auto clean = logo(96, 64, format, 0);
        const auto hidden = logo(96, 64, format, 11);
        applySetting(session, row, setting,
                     [&](LayerImage image) -> World & { return image == LayerImage::Table ? *table : *cleanLayer; });
        const auto fromClean = renderClean(session, *clean);
        applySetting(session, row, setting,
                     [&](LayerImage image) -> World & { return image == LayerImage::Table ? *table : *hiddenLayer; });
        const auto fromHidden = renderClean(session, *hidden);
        const std::size_t differing = differingBytes(*fromClean, *fromHidden);
        std::cout << row.plugin << ", " << setting.name << ", " << Host::formatName(format) << ": " << differing
                  << " bytes differ\n";
        EXPECT_EQ(differing, 0u) << row.plugin << ", " << setting.name
                                 << ": colour under alpha 0 changed the result";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlugin, TransparencyTable, ::testing::ValuesIn(everyRowSetting()),
                         [](const auto &info) { return caseName(info.param); });

std::vector<RowSetting> neutralRows()
{
    std::vector<RowSetting> cases;
    for (const EffectRow &row : effectRows())
        if (row.neutral)
            cases.push_back({&row, &*row.neutral});
    return cases;
}

class NeutralTable : public ::testing::TestWithParam<RowSetting> {};

TEST_P(NeutralTable, ATranslucentInputComesBackWithinAStep)
{
    const EffectRow &row = *GetParam().row;
    const auto table = complementTable();
    const auto layer = logo(80, 60, PF_PixelFormat_ARGB32, 23);

    EffectSession session(row.plugin);
    session.effect().setTime(Host::CommandTime{24, 1, 24});
    applySetting(session, row, *GetParam().setting,
                 [&](LayerImage image) -> World & { return image == LayerImage::Table ? *table : *layer; });
    for (PF_PixelFormat format : row.depths) {
        SCOPED_TRACE(Host::formatName(format));
        const auto input = softLogo(96, 64, format, 11, row.neutralInOneColour);
        const auto output = renderClean(session, *input);
        const double steps = largestPremultipliedSteps(*input, *output);
        std::cout << row.plugin << ", neutral, " << Host::formatName(format) << ": " << steps << " steps\n";
        EXPECT_LE(steps, 1.0) << row.plugin << ": the neutral setting changes the picture";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlugin, NeutralTable, ::testing::ValuesIn(neutralRows()),
                         [](const auto &info) { return caseName(info.param); });

std::vector<RowSetting> oneColourRows()
{
    std::vector<RowSetting> cases;
    for (const EffectRow &row : effectRows())
        if (row.oneColour)
            cases.push_back({&row, &*row.oneColour});
    return cases;
}

class OneColourTable : public ::testing::TestWithParam<RowSetting> {};

// Layers moved, faded, mixed or laid over one another in premultiplied
// colour keep the one colour they all have, on translucent pixels too.
TEST_P(OneColourTable, LayersOfOneColourKeepIt)
{
    const EffectRow &row = *GetParam().row;
    const auto layer = softLogo(80, 60, PF_PixelFormat_ARGB32, 23, true);

    EffectSession session(row.plugin);
    session.effect().setTime(Host::CommandTime{24, 1, 24});
    applySetting(session, row, *GetParam().setting, [&](LayerImage) -> World & { return *layer; });
    for (PF_PixelFormat format : row.depths) {
        SCOPED_TRACE(Host::formatName(format));
        const auto input = softLogo(96, 64, format, 11, true);
        const auto output = renderClean(session, *input);
        const double steps = largestStepsFromOneColour(*output);
        std::cout << row.plugin << ", one colour, " << Host::formatName(format) << ": " << steps << " steps\n";
        // Drawn pixels round twice: the 8-bit samples of the layer hold
        // colour and alpha each to half a step, and the result is rounded
        // again when stored; two steps bound both.
        EXPECT_LE(steps, 2.0) << row.plugin << ": the one colour changed where layers meet transparency";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlugin, OneColourTable, ::testing::ValuesIn(oneColourRows()),
                         [](const auto &info) { return caseName(info.param); });

} // namespace
} // namespace Orvyn::Testing
