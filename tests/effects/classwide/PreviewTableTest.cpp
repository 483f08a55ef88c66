// Every plug-in, at its defaults and at two settings that move geometry,
// renders a preview at 1/2 (and at the further divisors its row names) as
// its full render made smaller: the frame is handed over made smaller as
// the host makes it (each pixel the mean of its block in premultiplied
// colour), layers likewise, points stay in full-size pixels. The preview is
// measured against the full render box-scaled by the divisor.
#include "ClassImages.hpp"
#include "ClassRender.hpp"
#include "ImageCompare.hpp"

#include <gtest/gtest.h>

#include <iostream>

namespace Orvyn::Testing {
namespace {

using Host::World;

class PreviewTable : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewTable, APreviewIsTheFullRenderMadeSmaller)
{
    const PreviewCase &c = GetParam();
    const EffectRow &row = *c.rowSetting.row;
    const Setting &setting = *c.rowSetting.setting;
    const auto frame = setting.previewInput == PreviewInput::FadingToBorder ? frameFadingToItsBorder(128, 96)
                                                                             : previewFrame(128, 96);
    const auto lined = linedLayer(90, 70);
    const auto smooth = smoothLayer(100, 76);
    const auto table = complementTable();
    const auto framed = framedLayer();
    const LayerWorld layerWorld = [&](LayerImage image) -> World & {
        switch (image) {
        case LayerImage::Table:
            return *table;
        case LayerImage::Smooth:
            return *smooth;
        case LayerImage::Framed:
            return *framed;
        default:
            return *lined;
        }
    };

    EffectSession session = rowSession(row);
    applySetting(session, row, setting, layerWorld);
    const auto full = renderClean(session, *frame);
    const auto preview = renderPreview(session, *frame, c.divisor);
    ASSERT_EQ(preview->width(), 128 / c.divisor);
    ASSERT_EQ(preview->height(), 96 / c.divisor);

    const double difference = previewDifference(*full, *preview, c.divisor);
    std::cout << row.plugin << ", " << setting.name << ", 1/" << c.divisor << ": mean difference " << difference
              << " levels\n";
    EXPECT_LE(difference, c.tolerance)
        << row.plugin << ", " << setting.name << ", 1/" << c.divisor
        << ": the preview is not the full render made smaller"
        << (c.reason.empty() ? "" : " (tolerance: " + c.reason + ")");
}

INSTANTIATE_TEST_SUITE_P(EveryPlugin, PreviewTable, ::testing::ValuesIn(everyPreviewCase()),
                         [](const auto &info) { return caseName(info.param); });

} // namespace
} // namespace Orvyn::Testing
