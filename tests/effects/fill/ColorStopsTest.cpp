// The stop list: sorted by position whatever the order the stops come in,
// one stop per position with the colour of the one added last.
#include "effects/generators/fill/ColorStops.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvyn::Fill {
namespace {

using ::testing::ElementsAre;

const Color4 kRed(1, 0, 0, 1);
const Color4 kGreen(0, 1, 0, 0.5);
const Color4 kBlue(0, 0, 1, 0.25);

TEST(ColorStops, ComeOutSortedByPosition)
{
    ColorStops stops;
    stops.add(0.5f, kRed);
    stops.add(0.2f, kGreen);
    stops.add(0.8f, kBlue);
    EXPECT_THAT(stops.positions(), ElementsAre(0.2f, 0.5f, 0.8f));
    EXPECT_THAT(stops.colours(), ElementsAre(0, 1, 0, 0.5f, 1, 0, 0, 1, 0, 0, 1, 0.25f));
}

TEST(ColorStops, ASharedPositionKeepsTheLastColour)
{
    ColorStops stops;
    stops.add(0.5f, kRed);
    stops.add(0.1f, kGreen);
    stops.add(0.5f, kBlue);
    EXPECT_EQ(stops.size(), 2u);
    EXPECT_THAT(stops.positions(), ElementsAre(0.1f, 0.5f));
    EXPECT_THAT(stops.colours(), ElementsAre(0, 1, 0, 0.5f, 0, 0, 1, 0.25f));
}

TEST(ColorStops, AllAtOnePositionGiveOneStop)
{
    ColorStops stops;
    for (const Color4 &c : {kRed, kGreen, kBlue})
        stops.add(0.3f, c);
    EXPECT_THAT(stops.positions(), ElementsAre(0.3f));
    EXPECT_THAT(stops.colours(), ElementsAre(0, 0, 1, 0.25f));

    stops.clear();
    EXPECT_TRUE(stops.empty());
    stops.add(0.7f, kRed);
    EXPECT_THAT(stops.colours(), ElementsAre(1, 0, 0, 1));
}

} // namespace
} // namespace Orvyn::Fill
