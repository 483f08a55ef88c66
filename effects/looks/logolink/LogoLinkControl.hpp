// The small control QX 3D Bevel and QX Neon draw at the top of their
// parameters in the effect controls panel: a logo and a line of link text
// on the panel's background colour. A click opens the link's web address in
// the user's browser.
//
// An effect puts `LogoLinkControl::parameter` first in its parameter list
// (so it is parameter 1), sets its parameters up with
// `LogoLinkControl::setupParameters`, which registers the custom UI after
// the last one, and answers the EVENT command with `handleEvent`. Events
// touch no render state.
//
// The link text and address are settings of the build (QX_LOGO_LINK_TEXT,
// QX_LOGO_LINK_ADDRESS in CMake).
#pragma once

#include "DrawbotSuites.hpp"

#include "framework/plugin/ParamDeclaration.hpp"
#include "hostapi/hostapi.h"

#include <array>
#include <span>
#include <string_view>

#if !defined(QX_LOGO_LINK_TEXT) || !defined(QX_LOGO_LINK_ADDRESS)
#error "the link settings come with qx_effect_logolink: link the plug-in against it"
#endif

namespace Orvyn {

class LogoLinkControl {
public:
    static constexpr A_long kParamId = 10000;
    static constexpr A_short kWidth = 200;
    static constexpr A_short kHeight = 50;

    // Shown in the control, and the control parameter's name.
    static constexpr const char *kLinkText = QX_LOGO_LINK_TEXT;
    static constexpr std::u16string_view kLinkText16 = u"" QX_LOGO_LINK_TEXT;
    // What a click opens.
    static constexpr const char *kLinkAddress = QX_LOGO_LINK_ADDRESS;

    // No data; the effect draws the control itself in a 200 x 50 area. A
    // name longer than the host keeps does not build.
    static constexpr ParamDeclaration parameter =
        customControlParam(kParamId, kLinkText, kWidth, kHeight,
                           PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_CANNOT_INTERP | PF_ParamFlag_SUPERVISE);

    // The background (the host's panel colour) and the accent (logo and
    // text), red, green, blue, alpha in 0..1.
    using Colors = std::array<DRAWBOT_ColorRGBA, 2>;
    static constexpr DRAWBOT_ColorRGBA kAccent{0.435f, 0.286f, 0.87f, 1.0f};

    // Registers the custom UI: events of the composition, layer and effect
    // windows; no composition, layer or preview UI of its own.
    static PF_Err registerUI(PF_InData &in_data);
    // Parameter set-up of an effect that shows the control: adds `specs`
    // (the control first) and then registers the custom UI. The first
    // error the host returns ends it and is returned.
    static PF_Err setupParameters(PF_InData &in_data, PF_OutData &out_data, std::span<const ParamDeclaration> specs);

    // The EVENT command. Only events of the effect controls window are
    // answered: a click opens the link's address (anywhere in the control,
    // and not marked as handled), a draw draws the control, a cursor
    // adjustment asks for the pointing hand. Everything else returns 0.
    static PF_Err handleEvent(PF_InData *in_data, PF_OutData *out_data, PF_ParamDef *params[], PF_LayerDef *output,
                              PF_EventExtra *event);

    // Draws the control into the event's drawing when the event is for the
    // control area; marks the event handled once the drawing was tried.
    static PF_Err draw(PF_InData *in_data, PF_OutData *out_data, PF_EventExtra *event);

    // Draws `text` in `colour` with the supplier's default font (at its
    // default size when `fontSize` is 0), left-aligned on a baseline
    // centred in `box` and cut at the box's right edge. Returns the first
    // error met.
    static PF_Err drawText(DRAWBOT_DrawRef drawing, const DrawbotSuites &suites, const DRAWBOT_ColorRGBA &colour,
                           const PF_LRect &box, float fontSize, std::u16string_view text);

    // The colour pair, made at the first call for the whole process from
    // "PF AE App Suite" 6. Raises the host's error (13 for a missing suite)
    // and stays unmade when that fails, so a later call tries again.
    static const Colors &colors(const PF_InData &in_data);
};

} // namespace Orvyn
