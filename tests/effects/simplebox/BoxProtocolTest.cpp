// QX Simple Box's commands: its identity, about text and the parameters
// saved projects hold.
#include "PlacementParams.hpp"

#include "EffectSession.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Orvyn::Testing {
namespace {

TEST(SimpleBoxProtocol, AnswersWithItsIdentity)
{
    EffectSession session("QX Simple Box");
    expectMeshEffectIdentity(session.effect(), "QX Simple Box", "QX_Simple_Box", 0x80001,
                             "QX Simple Box v1.0\rQX Simple Box");
}

TEST(SimpleBoxProtocol, DeclaresTheParametersSavedProjectsKnow)
{
    using namespace declared;
    EffectSession session("QX Simple Box");
    std::vector<DeclaredParam> table{plain(1, 1, PF_Param_GROUP_START, "Faces")};
    // The order is part of what is checked: a face's place in this list sets its parameter
    // indices.
    const char *const faces[] = {"Front", "Back", "Top", "Bottom", "Left", "Right"};
    for (int k = 0; k < 6; ++k) {
        // Each face takes five indices, group start to group end: Front (k = 0) has 2 to 6, Right
        // (k = 5) has 27 to 31.
        const PF_ParamIndex group = 2 + 5 * k;
        table.push_back(plain(group, group, PF_Param_GROUP_START, faces[k]));
        table.push_back(checkbox(group + 1, group + 1, "Visible", "", true));
        DeclaredParam layer = plain(group + 2, group + 2, PF_Param_LAYER, "Layer");
        layer.defaultLayer = PF_LayerDefault_MYSELF;
        table.push_back(layer);
        // Fold counts down as the face opens: 100 is closed and 0 lies flat, the reverse of the
        // mesh's own folds, where 1 is open.
        table.push_back(slider(group + 3, group + 3, PF_Param_FLOAT_SLIDER, "Fold", 0, 100, 0, 100, 100, 1, true));
        table.push_back(plain(group + 4, group + 4, PF_Param_GROUP_END, ""));
    }
    table.push_back(plain(32, 32, PF_Param_GROUP_END, ""));
    for (const DeclaredParam &row : placementRows(33))
        table.push_back(row);

    // The extra one is index 0, the effect's input layer, which the table leaves out. A wrong
    // count stops the test here, before the lookups by index below.
    ASSERT_EQ(session.params().size(), table.size() + 1);
    EXPECT_EQ(session.effect().lastOutData().num_params, 54);
    for (const DeclaredParam &want : table)
        expectDeclared(session.params().at(want.index), want);
}

} // namespace
} // namespace Orvyn::Testing
