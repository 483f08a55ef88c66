// Every plug-in, at its defaults and at two settings that move geometry,
// renders a preview at 1/2 as its full render made smaller: the frame is
// handed over made smaller as the host makes it (each pixel the mean of
// its block in premultiplied colour), layers likewise, points stay in
// full-size pixels. The preview is measured against the full render
// box-scaled by 2.
#include "ClassImages.hpp"
#include "ClassRender.hpp"
#include "host/WorldResample.hpp"

#include <gtest/gtest.h>

#include <iostream>

namespace Orvyn::Testing {
namespace {

using Host::World;

class PreviewTable : public ::testing::TestWithParam<RowSetting> {};

TEST_P(PreviewTable, APreviewIsTheFullRenderMadeSmaller)
{
    const EffectRow &row = *GetParam().row;
    const Setting &setting = *GetParam().setting;
    const auto frame = previewFrame(128, 96);
    const auto lined = linedLayer(90, 70);
    const auto smooth = smoothLayer(100, 76);
    const auto table = complementTable();
    const LayerWorld layerWorld = [&](LayerImage image) -> World & {
        return image == LayerImage::Table ? *table : image == LayerImage::Smooth ? *smooth : *lined;
    };

    EffectSession session(row.plugin);
    session.effect().setTime(Host::CommandTime{24, 1, 24});
    applySetting(session, row, setting, layerWorld);
    const auto full = renderClean(session, *frame);

    session.effect().setDownsample({1, 2}, {1, 2});
    const auto smaller = Host::downsampledCopy(*frame, {1, 2}, {1, 2}, frame->format());
    const auto preview = renderClean(session, *smaller);
    ASSERT_EQ(preview->width(), 64);
    ASSERT_EQ(preview->height(), 48);

    const double difference = meanPreviewDifference(*full, *preview, 2);
    std::cout << row.plugin << ", " << setting.name << ": mean difference " << difference << " levels\n";
    const std::string &reason = toleranceReason(GetParam());
    EXPECT_LE(difference, previewTolerance(GetParam()))
        << row.plugin << ", " << setting.name << ": the preview is not the full render made smaller"
        << (reason.empty() ? "" : " (tolerance: " + reason + ")");
}

INSTANTIATE_TEST_SUITE_P(EveryPlugin, PreviewTable, ::testing::ValuesIn(everyRowSetting()),
                         [](const auto &info) { return caseName(info.param); });

} // namespace
} // namespace Orvyn::Testing
