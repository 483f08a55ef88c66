/*
 * Spells out the parameter block and the identity that the mesh effects' tests expect. The block
 * is 21 consecutive rows starting at the caller's uv index; setTurnAndScale writes values by the
 * same offsets that placementRows lays out, so the two must change together.
 * expectMeshEffectIdentity instead compares an effect's PiPL data and its reply to the about
 * command.
 */
#include "PlacementParams.hpp"

#include <gtest/gtest.h>

namespace Orvyn::Testing {

std::vector<DeclaredParam> placementRows(PF_ParamIndex uv)
{
    using namespace declared;
    constexpr auto F = PF_Param_FLOAT_SLIDER;
    // UV fills six rows and each later group five, its start and end rows included: with uv = 4
    // the groups start at 4, 10, 15 and 20, and the last row is 24.
    const PF_ParamIndex position = uv + 6;
    const PF_ParamIndex rotation = uv + 11;
    const PF_ParamIndex scale = uv + 16;
    return {
        plain(uv, uv, PF_Param_GROUP_START, "UV"),
        slider(uv + 1, uv + 1, F, "UV Offset X", -3000, 3000, -100, 100, 0, 1, true),
        slider(uv + 2, uv + 2, F, "UV Offset Y", -3000, 3000, -100, 100, 0, 1, true),
        slider(uv + 3, uv + 3, F, "UV Scale X", 1, 3000, 1, 300, 100, 1, true),
        slider(uv + 4, uv + 4, F, "UV Scale Y", 1, 3000, 1, 300, 100, 1, true),
        plain(uv + 5, uv + 5, PF_Param_GROUP_END, ""),
        plain(position, position, PF_Param_GROUP_START, "Position"),
        slider(position + 1, position + 1, F, "Position X", -30000, 30000, -800, 800, 0, 1),
        slider(position + 2, position + 2, F, "Position Y", -30000, 30000, -800, 800, 0, 1),
        slider(position + 3, position + 3, F, "Position Z", -30000, 30000, -800, 800, 0, 1),
        plain(position + 4, position + 4, PF_Param_GROUP_END, ""),
        plain(rotation, rotation, PF_Param_GROUP_START, "Rotation"),
        plain(rotation + 1, rotation + 1, PF_Param_ANGLE, "Rotation X"),
        plain(rotation + 2, rotation + 2, PF_Param_ANGLE, "Rotation Y"),
        plain(rotation + 3, rotation + 3, PF_Param_ANGLE, "Rotation Z"),
        plain(rotation + 4, rotation + 4, PF_Param_GROUP_END, ""),
        plain(scale, scale, PF_Param_GROUP_START, "Scale"),
        slider(scale + 1, scale + 1, F, "Scale X", 0, 3000, 0, 300, 100, 1, true),
        slider(scale + 2, scale + 2, F, "Scale Y", 0, 3000, 0, 300, 100, 1, true),
        slider(scale + 3, scale + 3, F, "Scale Z", 0, 3000, 0, 300, 100, 1, true),
        plain(scale + 4, scale + 4, PF_Param_GROUP_END, ""),
    };
}

void setTurnAndScale(Host::ParamModel &params, PF_ParamIndex uv, double degrees, double percent)
{
    // Counts from 1 because offset 0 is the group's start row.
    for (PF_ParamIndex axis = 1; axis <= 3; ++axis) {
        // Angles are 16.16 fixed point: 45 degrees becomes 2949120, and the 32-bit value overflows
        // from 32768 degrees.
        params.setAngle(uv + 11 + axis, static_cast<PF_Fixed>(degrees * 65536.0));
        params.setFloatSlider(uv + 16 + axis, percent);
    }
}

void expectMeshEffectIdentity(Host::Effect &effect, const char *name, const char *matchName, A_u_long version,
                              const char *about)
{
    const Host::PiPLInfo &pipl = effect.pipl();
    EXPECT_EQ(pipl.name, name);
    EXPECT_EQ(pipl.category, "QX");
    EXPECT_EQ(pipl.matchName, matchName);
    EXPECT_EQ(pipl.version, version);
    EXPECT_EQ(pipl.outFlags, 0);
    // Compared whole, so a further flag fails the check just as a missing one does.
    EXPECT_EQ(pipl.outFlags2, PF_OutFlag2_I_USE_3D_CAMERA);
    const Host::CommandRecord record = effect.about();
    EXPECT_EQ(record.returnCode, PF_Err_NONE);
    EXPECT_EQ(record.returnMessage, about);
}

} // namespace Orvyn::Testing
