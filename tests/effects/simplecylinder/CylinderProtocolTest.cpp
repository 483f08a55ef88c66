// QX Simple Cylinder's commands: its identity, about text and the parameters
// saved projects hold, "Height Segments" with its default below its range.
#include "PlacementParams.hpp"

#include "EffectSession.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Orvyn::Testing {
namespace {

TEST(SimpleCylinderProtocol, AnswersWithItsIdentity)
{
    EffectSession session("QX Simple Cylinder");
    expectMeshEffectIdentity(session.effect(), "QX Simple Cylinder", "QX_Simple_Cylinder", 0x90001,
                             "QX Simple Cylinder v1.2\rQX Simple Cylinder");
}

TEST(SimpleCylinderProtocol, DeclaresTheParametersSavedProjectsKnow)
{
    using namespace declared;
    constexpr auto F = PF_Param_FLOAT_SLIDER;
    EffectSession session("QX Simple Cylinder");
    DeclaredParam texture = plain(1, 1, PF_Param_LAYER, "Texture");
    texture.defaultLayer = PF_LayerDefault_MYSELF;
    std::vector<DeclaredParam> table{
        texture,
        slider(2, 2, F, "Top Radius", 0, 4000, 10, 2000, 200, 0),
        slider(3, 3, F, "Bottom Radius", 0, 4000, 10, 2000, 200, 0),
        slider(4, 4, PF_Param_SLIDER, "Radial Segments", 3, 60, 3, 60, 10),
        // Declared, and handed out, exactly so: a default below the valid
        // range and a slider beyond it.
        slider(5, 5, PF_Param_SLIDER, "Height Segments", 3, 30, 3, 60, 1),
        slider(6, 6, F, "Progress Start", 0, 100, 0, 100, 0, 1, true),
        slider(7, 7, F, "Progress End", 0, 100, 0, 100, 100, 1, true),
    };
    for (const DeclaredParam &row : placementRows(8))
        table.push_back(row);

    ASSERT_EQ(session.params().size(), table.size() + 1);
    EXPECT_EQ(session.effect().lastOutData().num_params, 29);
    for (const DeclaredParam &want : table)
        expectDeclared(session.params().at(want.index), want);
}

} // namespace
} // namespace Orvyn::Testing
