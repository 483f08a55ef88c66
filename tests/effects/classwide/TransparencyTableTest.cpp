// Every plug-in, at its defaults and at two settings, at every depth it
// takes: an input and a copy that differs only in the colour under alpha 0
// (and layers that differ so) give the same bytes; where a setting leaves
// the picture as it is, a translucent input comes back within one stored
// step, its own colour on its translucent pixels kept; what lies behind a
// part's transparent pixels shows through them; and a plug-in that takes
// several depths renders bright translucent pixels alike at each.
#include "ClassImages.hpp"
#include "ClassRender.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <iostream>

namespace Orvyn::Testing {
namespace {

using Host::World;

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

    EffectSession session = rowSession(row);
    for (PF_PixelFormat format : row.depths) {
        SCOPED_TRACE(Host::formatName(format));
        const auto clean = softLogo(96, 64, format, 0);
        const auto hidden = softLogo(96, 64, format, 11);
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

// The rows that name a setting in `member`, with that setting.
std::vector<RowSetting> rowsWith(std::optional<Setting> EffectRow::*member)
{
    std::vector<RowSetting> cases;
    for (const EffectRow &row : effectRows())
        if (row.*member)
            cases.push_back({&row, &*(row.*member)});
    return cases;
}

// The row's plug-in with the setting applied and its layers set to
// `layer` (tables to the look-up table) renders the soft logo, its colour
// one colour or its own, at every depth it takes; `measure` gives each
// result's distance in stored steps, which must stay within `steps`.
void expectAtEveryDepth(const RowSetting &c, bool oneColour, double steps, const char *what,
                        const std::function<double(const World &input, const World &output)> &measure)
{
    const EffectRow &row = *c.row;
    const auto table = complementTable();
    const auto layer = softLogo(80, 60, PF_PixelFormat_ARGB32, 23, oneColour);
    EffectSession session = rowSession(row);
    applySetting(session, row, *c.setting,
                 [&](LayerImage image) -> World & { return image == LayerImage::Table ? *table : *layer; });
    for (PF_PixelFormat format : row.depths) {
        SCOPED_TRACE(Host::formatName(format));
        const auto input = softLogo(96, 64, format, 11, oneColour);
        const auto output = renderClean(session, *input);
        const double measured = measure(*input, *output);
        std::cout << row.plugin << ", " << what << ", " << Host::formatName(format) << ": " << measured << " steps\n";
        EXPECT_LE(measured, steps) << row.plugin << ", " << c.setting->name << ": " << what;
    }
}

class NeutralTable : public ::testing::TestWithParam<RowSetting> {};

TEST_P(NeutralTable, ATranslucentInputComesBackWithinAStep)
{
    expectAtEveryDepth(GetParam(), GetParam().row->neutralInOneColour, 1.0, "neutral", largestPremultipliedSteps);
}

INSTANTIATE_TEST_SUITE_P(EveryPlugin, NeutralTable, ::testing::ValuesIn(rowsWith(&EffectRow::neutral)),
                         [](const auto &info) { return caseName(info.param); });

class OneColourTable : public ::testing::TestWithParam<RowSetting> {};

// Layers moved, faded, mixed or laid over one another in premultiplied
// colour keep the one colour they all have, on translucent pixels too.
// Drawn pixels round twice: the 8-bit samples of the layer hold colour and
// alpha each to half a step, and the result is rounded again when stored;
// two steps bound both.
TEST_P(OneColourTable, LayersOfOneColourKeepIt)
{
    expectAtEveryDepth(GetParam(), true, 2.0, "one colour",
                       [](const World &, const World &output) { return largestStepsFromOneColour(output); });
}

INSTANTIATE_TEST_SUITE_P(EveryPlugin, OneColourTable, ::testing::ValuesIn(rowsWith(&EffectRow::oneColour)),
                         [](const auto &info) { return caseName(info.param); });

// Every view of the rows whose parts lie over one another in depth.
std::vector<RowSetting> everySeeThroughView()
{
    std::vector<RowSetting> cases;
    for (const EffectRow &row : effectRows())
        if (row.seeThrough)
            for (const Setting &view : row.seeThrough->views)
                cases.push_back({&row, &view});
    return cases;
}

class SeeThroughTable : public ::testing::TestWithParam<RowSetting> {};

// In 8-bit steps of alpha. What a correct render cannot help: a triangle's
// picture is read at the centre of the samples of a pixel it keeps, and
// where a nearer opaque surface takes some of them that point moves by up
// to half a pixel, onto another alpha of the soft logo's 4-pixel edges
// shrunk several-fold (up to 9 steps in these views, none when read at the
// pixel's centre). A surface hidden behind transparent pixels loses all of
// it: 255.
constexpr double kSeeThroughSteps = 12.0;

// The soft logo on every part, the views keeping the layers' defaults (the
// effect's own layer): wherever a part alone is drawn, the whole, with the
// other parts in front of it and behind, is at least as opaque.
TEST_P(SeeThroughTable, WhatLiesBehindTransparentPixelsShowsThroughThem)
{
    const EffectRow &row = *GetParam().row;
    const Setting &view = *GetParam().setting;
    const auto input = softLogo(96, 64, row.depths.front(), 0);
    EffectSession session = rowSession(row);
    const LayerWorld noLayers = [](LayerImage) -> World & { throw std::logic_error("a view sets no layers"); };
    applySetting(session, row, view, noLayers);
    const auto whole = renderClean(session, *input);
    for (const Setting &part : row.seeThrough->partsAlone) {
        SCOPED_TRACE(part.name);
        applySetting(session, row, view, noLayers);
        applySetting(session, row, part, noLayers);
        const double lost = largestAlphaLoss(*whole, *renderClean(session, *input));
        std::cout << row.plugin << ", " << view.name << ", " << part.name << ": " << lost << " steps of alpha lost\n";
        EXPECT_LE(lost, kSeeThroughSteps) << row.plugin << ", " << view.name << ": the whole hides some of "
                                          << part.name << " behind what is transparent in front of it";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlugin, SeeThroughTable, ::testing::ValuesIn(everySeeThroughView()),
                         [](const auto &info) { return caseName(info.param); });

// Every setting of the rows that take more than one depth.
std::vector<RowSetting> settingsAtSeveralDepths()
{
    std::vector<RowSetting> cases;
    for (const RowSetting &c : everyRowSetting())
        if (c.row->depths.size() > 1)
            cases.push_back(c);
    return cases;
}

class DepthTable : public ::testing::TestWithParam<RowSetting> {};

// In 8-bit steps. Every depth is drawn into the same 8-bit layers, so the
// renders part only where they are stored and where their inputs differ:
// the 8-bit output stores straight colour rounded to a step, half a step of
// premultiplied colour at most; and a 16-bit input, rounded to 1/32768, may
// tip the layer's rounding of a value by one step.
constexpr double kDepthSteps = 1.5;

// The soft logo, full red on every translucent pixel of its edges, renders
// alike at every depth the plug-in takes: a deeper render holds nothing the
// first (8-bit) one cannot store, such as straight colour above 1 where
// brightened colour is held premultiplied.
TEST_P(DepthTable, EveryDepthRendersAlike)
{
    const EffectRow &row = *GetParam().row;
    const Setting &setting = *GetParam().setting;
    SettingSession rendered(row, setting);
    EffectSession &session = rendered.session();
    const auto first = renderClean(session, *softLogo(96, 64, row.depths.front(), 0));
    for (std::size_t i = 1; i < row.depths.size(); ++i) {
        const PF_PixelFormat format = row.depths[i];
        SCOPED_TRACE(Host::formatName(format));
        const auto deeper = renderClean(session, *softLogo(96, 64, format, 0));
        const double steps = largestPremultipliedSteps(*first, *deeper);
        std::cout << row.plugin << ", " << setting.name << ", " << Host::formatName(format) << ": " << steps
                  << " steps of " << Host::formatName(row.depths.front()) << " apart\n";
        EXPECT_LE(steps, kDepthSteps) << row.plugin << ", " << setting.name << ": " << Host::formatName(format)
                                      << " renders otherwise than " << Host::formatName(row.depths.front());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlugin, DepthTable, ::testing::ValuesIn(settingsAtSeveralDepths()),
                         [](const auto &info) { return caseName(info.param); });

} // namespace
} // namespace Orvyn::Testing
