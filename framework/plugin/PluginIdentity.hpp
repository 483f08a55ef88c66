// Who each plug-in of the suite is: the values of its PiPL, the flags global
// set-up writes, its about name and the commands it answers. One table for
// all twenty-six, so a plug-in target only names its row.
#pragma once

#include "hostapi/hostapi.h"
#include "hostapi/pipl_record.hpp"

#include <cstddef>
#include <iterator>
#include <cstdint>
#include <initializer_list>

namespace Orvyn {

// A set of commands, one bit per command number.
class CommandSet {
public:
    // Each command is ORed into the mask, so order and duplicates make no difference, and an empty
    // list gives a set that contains nothing.
    constexpr CommandSet(std::initializer_list<PF_Cmd> commands)
    {
        for (PF_Cmd cmd : commands)
            bits_ |= bit(cmd);
    }
    // A number outside 0 to 63 is tested against a zero mask, so the answer is false.
    constexpr bool contains(PF_Cmd cmd) const { return (bits_ & bit(cmd)) != 0; }
    // The raw mask: a set of commands 0, 1 and 3 gives 1 + 2 + 8 = 11.
    constexpr std::uint64_t bits() const { return bits_; }

private:
    static constexpr std::uint64_t bit(PF_Cmd cmd)
    {
        // The range is tested before the shift because shifting by a negative count or by 64 or
        // more is undefined. The 1 is 64 bits wide first, since an int could not reach the upper
        // bits: 3 gives 8, 63 gives the top bit, 64 and -1 give 0. A command above 63 therefore
        // cannot be held in a set.
        return cmd >= 0 && cmd < 64 ? std::uint64_t{1} << cmd : 0;
    }
    // Must start at 0, as the constructor only adds bits.
    std::uint64_t bits_ = 0;
};

// Filled by position from QX_ROW, so the member order here and the order in that macro must change
// together. The three names share one type, as do the two spec numbers, so swapping them would
// still compile. The about name is kept apart because it can differ from the display name:
// "Channel Shift" against "QX Channel Shift".
struct PluginIdentity {
    const char *displayName;   // PiPL name, e.g. "QX Glow"
    const char *matchName;     // e.g. "QX_Glow"
    const char *aboutName;     // the name in the about text
    A_u_short specMajor;
    A_u_short specMinor;
    A_u_long versionWord;
    PF_OutFlags outFlags;
    PF_OutFlags2 outFlags2;
    CommandSet commands;       // everything else returns 0 at once
};

// The enumerators carry no explicit values: they count from 0 and serve directly as indexes into
// kPluginIdentities, so Glow is 7 and finds the eighth row. Insert or move an enumerator and its
// row together, or each plug-in in between takes on another's identity.
enum class PluginId {
    ShapeTrail,
    Bevel3D,
    Neon,
    SimpleBox,
    PatternGrid,
    SimpleCylinder,
    Fill,
    Glow,
    FrameFit,
    TransitionPack,
    FastBlur,
    DisplacementMap,
    Slicer,
    ChannelShift,
    LinearWipe,
    SkinRetouch,
    HalfTone,
    ChromaKey,
    EngraveLines,
    SignalGlitch,
    LookUpImage,
    Brickwork,
    Contrast,
    HueAndSaturation,
    Gamma,
    TileMosaic,
};

namespace identity_detail {
// The major number sits at bit 19, the minor at bit 15 and the build at the bottom: 1.0 build 1 is
// 0x80000 + 1, and a minor of 1 adds 0x8000.
constexpr A_u_long v100 = PF_VERSION_WORD(1, 0, 0, 0, 1); // 0x80001
constexpr A_u_long v110 = PF_VERSION_WORD(1, 1, 0, 0, 1); // 0x88001
// A minor of 2 is 2 << 15 = 0x10000, hence 0x80000 + 0x10000 + 1.
constexpr A_u_long v120 = PF_VERSION_WORD(1, 2, 0, 0, 1); // 0x90001

// Tied to neither render path: one row that uses it pairs it with kSmartRender, the other with
// kRender.
constexpr PF_OutFlags kDeepCustomWide =
    PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_CUSTOM_UI | PF_OutFlag_WIDE_TIME_INPUT;
constexpr PF_OutFlags2 kCollapsed = PF_OutFlag2_PARAM_GROUP_START_COLLAPSED_FLAG;
// Goes with kSmartRender in each row that sets it. The flag makes the host send the smart
// commands, so with kRender they would be answered with 0 and nothing would be drawn.
constexpr PF_OutFlags2 kSmart = PF_OutFlag2_SUPPORTS_SMART_RENDER;

// The smallest set for a plug-in on the plain render path; kRenderUI and kRenderUIEvent repeat
// these five and add to them.
constexpr CommandSet kRender{PF_Cmd_ABOUT, PF_Cmd_GLOBAL_SETUP, PF_Cmd_GLOBAL_SETDOWN,
                             PF_Cmd_PARAMS_SETUP, PF_Cmd_RENDER};
// Adds the two commands about the parameter panel: a value the user changed, and a refresh of the
// controls.
constexpr CommandSet kRenderUI{PF_Cmd_ABOUT,  PF_Cmd_GLOBAL_SETUP,       PF_Cmd_GLOBAL_SETDOWN,
                               PF_Cmd_PARAMS_SETUP, PF_Cmd_RENDER, PF_Cmd_USER_CHANGED_PARAM,
                               PF_Cmd_UPDATE_PARAMS_UI};
// Adds PF_Cmd_EVENT to kRenderUI. The rows that use it also set PF_OutFlag_CUSTOM_UI, which is how
// the host learns that the effect has a custom interface to send events for.
constexpr CommandSet kRenderUIEvent{
    PF_Cmd_ABOUT,  PF_Cmd_GLOBAL_SETUP,       PF_Cmd_GLOBAL_SETDOWN,   PF_Cmd_PARAMS_SETUP,
    PF_Cmd_RENDER, PF_Cmd_USER_CHANGED_PARAM, PF_Cmd_UPDATE_PARAMS_UI, PF_Cmd_EVENT};
// PF_Cmd_RENDER is left out on purpose of the split: the pre-render command settles the areas and
// the smart render command draws, so the pair takes its place.
constexpr CommandSet kSmartRender{PF_Cmd_ABOUT,        PF_Cmd_GLOBAL_SETUP,
                                  PF_Cmd_GLOBAL_SETDOWN, PF_Cmd_PARAMS_SETUP,
                                  PF_Cmd_SMART_PRE_RENDER, PF_Cmd_SMART_RENDER};
} // namespace identity_detail

// In the order of PluginId.
inline constexpr PluginIdentity kPluginIdentities[] = {
#define QX_ROW(display, match, about, minor, word, flags, flags2, cmds)                            \
    PluginIdentity{display, match, about, 13, minor, word, flags, flags2, cmds}
    // clang-format off
    QX_ROW("QX Shape Trail", "QX_Shape_Trail", "QX Shape Trail", 15, identity_detail::v100, 0, 0, identity_detail::kRenderUI),
    QX_ROW("QX 3D Bevel", "QX_3D_Bevel", "QX 3D Bevel", 14, identity_detail::v100, PF_OutFlag_CUSTOM_UI, identity_detail::kCollapsed, identity_detail::kRenderUIEvent),
    QX_ROW("QX Neon", "QX_Neon", "QX Neon", 14, identity_detail::v100, PF_OutFlag_CUSTOM_UI, identity_detail::kCollapsed, identity_detail::kRenderUIEvent),
    QX_ROW("QX Simple Box", "QX_Simple_Box", "QX Simple Box", 14, identity_detail::v100, 0, PF_OutFlag2_I_USE_3D_CAMERA, identity_detail::kRender),
    QX_ROW("QX Pattern Grid", "QX_Pattern_Grid", "QX Pattern Grid", 14, identity_detail::v100, 0, 0, identity_detail::kRenderUI),
    QX_ROW("QX Simple Cylinder", "QX_Simple_Cylinder", "QX Simple Cylinder", 14, identity_detail::v120, 0, PF_OutFlag2_I_USE_3D_CAMERA, identity_detail::kRender),
    QX_ROW("QX Fill", "QX_Fill", "QX Fill", 14, identity_detail::v100, 0, identity_detail::kCollapsed, identity_detail::kRenderUI),
    QX_ROW("QX Glow", "QX_Glow", "QX Glow", 14, identity_detail::v110, 0, identity_detail::kCollapsed, identity_detail::kRender),
    QX_ROW("QX Frame Fit", "QX_Frame_Fit", "QX Frame Fit", 14, identity_detail::v110, 0, 0, identity_detail::kRender),
    QX_ROW("QX Transition Pack", "QX_Transition_Pack", "QX Transition Pack", 14, identity_detail::v110, 0, 0, identity_detail::kRender),
    QX_ROW("QX Fast Blur", "QX_Fast_Blur", "QX Fast Blur", 14, identity_detail::v110, 0, identity_detail::kCollapsed, identity_detail::kRender),
    QX_ROW("QX Displacement Map", "QX_Displacement_Map", "QX Displacement Map", 14, identity_detail::v100, 0, 0, identity_detail::kRender),
    QX_ROW("QX Slicer", "QX_Slicer", "QX Slicer", 14, identity_detail::v110, 0, identity_detail::kCollapsed, identity_detail::kRender),
    QX_ROW("QX Channel Shift", "QX_Channel_Shift", "Channel Shift", 14, identity_detail::v100, 0, 0, identity_detail::kRender),
    QX_ROW("QX Linear Wipe", "QX_Linear_Wipe", "QX Linear Wipe", 14, identity_detail::v100, 0, identity_detail::kCollapsed, identity_detail::kRender),
    QX_ROW("QX Skin Retouch", "QX_Skin_Retouch", "Skin Retouch", 14, identity_detail::v100, 0, identity_detail::kSmart, identity_detail::kSmartRender),
    QX_ROW("QX Half Tone", "QX_Half_Tone", "QX Half Tone", 14, identity_detail::v100, 0, 0, identity_detail::kRender),
    QX_ROW("QX Chroma Key", "QX_Chroma_Key", "QX Chroma Key", 14, identity_detail::v100, 0, 0, identity_detail::kRender),
    QX_ROW("QX Engrave Lines", "QX_Engrave_Lines", "QX Engrave Lines", 14, identity_detail::v100, 0, 0, identity_detail::kRender),
    QX_ROW("QX Signal Glitch", "QX_Signal_Glitch", "Signal Glitch", 14, identity_detail::v100, identity_detail::kDeepCustomWide, identity_detail::kSmart | PF_OutFlag2_FLOAT_COLOR_AWARE, identity_detail::kSmartRender),
    QX_ROW("QX Look Up Image", "QX_Look_Up_Image", "QX Look Up Image", 14, identity_detail::v100, 0, 0, identity_detail::kRender),
    QX_ROW("QX Brickwork", "QX_Brickwork", "QX Brickwork", 14, identity_detail::v100, 0, 0, identity_detail::kRender),
    QX_ROW("QX Contrast", "QX_Contrast", "QX Contrast", 14, identity_detail::v100, 0, identity_detail::kSmart, identity_detail::kSmartRender),
    QX_ROW("QX Hue And Saturation", "QX_Hue_And_Saturation", "QX Hue And Saturation", 14, identity_detail::v100, 0, identity_detail::kSmart, identity_detail::kSmartRender),
    QX_ROW("QX Gamma", "QX_Gamma", "QX Gamma", 14, identity_detail::v100, 0, identity_detail::kSmart, identity_detail::kSmartRender),
    QX_ROW("QX Tile Mosaic", "QX_Tile_Mosaic", "Tile Mosaic", 15, identity_detail::v100, identity_detail::kDeepCustomWide, 0, identity_detail::kRender),
    // clang-format on
#undef QX_ROW
};

inline constexpr std::size_t kPluginCount = std::size(kPluginIdentities);
// Stops the build when a row is added or dropped without changing the number. It counts rows only
// and cannot see two rows in the wrong order.
static_assert(kPluginCount == 26);

// Returns a reference into the table, which lives as long as the program, so callers may keep it;
// it also works in constant expressions.
constexpr const PluginIdentity &identityOf(PluginId id)
{
    // The id must be one of the enumerators, as the cast value is used as the index unchanged.
    return kPluginIdentities[static_cast<std::size_t>(id)];
}

// The PiPL record of a plug-in, built at compile time from its identity.
constexpr PF_PiPL makePiPL(const PluginIdentity &id)
{
    // Passed by position, in the order the record builder takes them. The about name and the
    // command set stay behind, as they are not part of the PiPL.
    return makePiPLRecord({id.displayName, id.matchName, id.specMajor, id.specMinor, id.versionWord,
                           id.outFlags, id.outFlags2});
}

} // namespace Orvyn
