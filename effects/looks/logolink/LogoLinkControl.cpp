#include "LogoLinkControl.hpp"

#include "DrawbotObject.hpp"
#include "LogoShape.hpp"

#include "hostapi/suite_holder.hpp"
#include "platform/qxurl.h"

#include <vector>

namespace Orvyn {

namespace {

// The host's 16-bit colour components to 0..1.
constexpr double kAppColorScale = 1.5259e-5;

// Where the text goes, relative to the control frame's top-left corner.
constexpr PF_LRect kTextBox{120, 30, 200, 45};

LogoLinkControl::Colors makeColors(const PF_InData &in_data)
{
    SuiteHolder<PF_AppSuite6> app(in_data.pica_basicP);
    PF_App_Color background{};
    if (const PF_Err err = app->PF_AppGetBgColor(&background))
        throw static_cast<int>(err);
    auto channel = [](A_u_short value) { return static_cast<float>(value * kAppColorScale); };
    return {DRAWBOT_ColorRGBA{channel(background.red), channel(background.green), channel(background.blue), 1.0f},
            LogoLinkControl::kAccent};
}

// Fills the whole frame with `colour`.
PF_Err fillBackground(const DrawbotSuites &suites, DRAWBOT_SupplierRef supplier, DRAWBOT_SurfaceRef surface,
                      const DRAWBOT_ColorRGBA &colour, const PF_LRect &frame)
{
    PF_Err err = PF_Err_NONE;
    {
        DrawbotPath path(*suites.supplier.get(), err);
        DrawbotBrush brush(*suites.supplier.get(), err);
        err = path.make(supplier);
        if (err == PF_Err_NONE) {
            const DRAWBOT_RectF32 rect{static_cast<float>(frame.left), static_cast<float>(frame.top),
                                       static_cast<float>(frame.right - frame.left),
                                       static_cast<float>(frame.bottom - frame.top)};
            err = suites.path->AddRect(path.get(), &rect);
        }
        if (err == PF_Err_NONE)
            err = brush.make(supplier, colour);
        if (err == PF_Err_NONE)
            err = suites.surface->FillPath(surface, brush.get(), path.get(), DRAWBOT_FillType_Winding);
    } // the brush, then the path
    return err;
}

// Fills the logo into `logo`, a path the caller keeps until the drawing
// ends.
PF_Err fillLogo(const DrawbotSuites &suites, DRAWBOT_SupplierRef supplier, DRAWBOT_SurfaceRef surface,
                const DRAWBOT_ColorRGBA &colour, const PF_LRect &frame, DrawbotPath &logo)
{
    PF_Err err = PF_Err_NONE;
    {
        DrawbotBrush brush(*suites.supplier.get(), err);
        err = logo.make(supplier);
        if (err == PF_Err_NONE)
            err = addLogo(*suites.path.get(), logo.get(), static_cast<float>(frame.left),
                          static_cast<float>(frame.top));
        if (err == PF_Err_NONE)
            err = brush.make(supplier, colour);
        if (err == PF_Err_NONE)
            err = suites.surface->FillPath(surface, brush.get(), logo.get(), DRAWBOT_FillType_Winding);
    } // the brush
    return err;
}

} // namespace

PF_Err LogoLinkControl::registerUI(PF_InData &in_data)
{
    PF_CustomUIInfo info{};
    info.events = PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER | PF_CustomEFlag_EFFECT;
    return in_data.inter.register_ui(in_data.effect_ref, &info);
}

PF_Err LogoLinkControl::setupParameters(PF_InData &in_data, PF_OutData &out_data, std::span<const ParamDeclaration> specs)
{
    if (const PF_Err err = addParameters(in_data, out_data, specs))
        return err;
    return registerUI(in_data);
}

PF_Err LogoLinkControl::handleEvent(PF_InData *in_data, PF_OutData *out_data, PF_ParamDef *[], PF_LayerDef *,
                                    PF_EventExtra *event)
{
    // An event without its extra or context is none the control can read.
    if (event == nullptr || event->contextH == nullptr)
        return PF_Err_BAD_CALLBACK_PARAM;
    if (event->contextH->w_type != PF_Window_EFFECT)
        return PF_Err_NONE;
    switch (event->e_type) {
    case PF_Event_DO_CLICK:
        // Whether the browser came up is the desktop's business: the
        // control has nothing to report either way.
        qxurlOpen(kLinkAddress);
        return PF_Err_NONE;
    case PF_Event_DRAW:
        return draw(in_data, out_data, event);
    case PF_Event_ADJUST_CURSOR:
        event->u.adjust_cursor.set_cursor = PF_Cursor_HAND_POINTER;
        return PF_Err_NONE;
    default:
        return PF_Err_NONE;
    }
}

PF_Err LogoLinkControl::draw(PF_InData *in_data, PF_OutData *, PF_EventExtra *event)
{
    if (event->effect_win.area != PF_EA_CONTROL)
        return PF_Err_NONE;

    // The suites outlive every drawing object made through them.
    DrawbotSuites suites;
    if (const PF_Err err = suites.acquire(in_data->pica_basicP))
        return err;
    SuiteHolder<PF_EffectCustomUISuite1> customUI(in_data->pica_basicP);
    const Colors &palette = colors(*in_data);

    // Each step runs only while everything before it succeeded; the first
    // error, a failed release included, is the result.
    PF_Err err = PF_Err_NONE;
    {
        const PF_LRect &frame = event->effect_win.current_frame;
        DRAWBOT_DrawRef drawing = nullptr;
        DRAWBOT_SurfaceRef surface = nullptr;
        DRAWBOT_SupplierRef supplier = nullptr;
        DrawbotPath logo(*suites.supplier.get(), err);

        err = customUI->PF_GetDrawingReference(event->contextH, &drawing);
        if (err == PF_Err_NONE)
            err = suites.draw->GetSurface(drawing, &surface);
        if (err == PF_Err_NONE)
            err = suites.draw->GetSupplier(drawing, &supplier);
        if (err == PF_Err_NONE)
            err = fillBackground(suites, supplier, surface, palette[0], frame);
        if (err == PF_Err_NONE)
            err = fillLogo(suites, supplier, surface, palette[1], frame, logo);
        if (err == PF_Err_NONE) {
            const PF_LRect box{frame.left + kTextBox.left, frame.top + kTextBox.top, frame.left + kTextBox.right,
                               frame.top + kTextBox.bottom};
            err = drawText(drawing, suites, palette[1], box, 0.0f, kLinkText16);
        }
    } // the logo path, before the suites
    event->evt_out_flags = PF_EO_HANDLED_EVENT;
    return err;
}

PF_Err LogoLinkControl::drawText(DRAWBOT_DrawRef drawing, const DrawbotSuites &suites,
                                 const DRAWBOT_ColorRGBA &colour, const PF_LRect &box, float fontSize,
                                 std::u16string_view text)
{
    PF_Err err = PF_Err_NONE;
    {
        DRAWBOT_SurfaceRef surface = nullptr;
        DRAWBOT_SupplierRef supplier = nullptr;
        DrawbotBrush brush(*suites.supplier.get(), err);
        DrawbotFont font(*suites.supplier.get(), err);

        err = suites.draw->GetSurface(drawing, &surface);
        if (err == PF_Err_NONE)
            err = suites.draw->GetSupplier(drawing, &supplier);
        if (err == PF_Err_NONE)
            err = brush.make(supplier, colour);
        float size = fontSize;
        if (err == PF_Err_NONE && size == 0.0f)
            err = suites.supplier->GetDefaultFontSize(supplier, &size);
        if (err == PF_Err_NONE)
            err = font.make(supplier, size);
        if (err == PF_Err_NONE) {
            // The baseline sits in the middle of the box's height.
            const double baseline = box.top + size + (box.bottom - box.top - size) * 0.5;
            const DRAWBOT_PointF32 origin{static_cast<float>(box.left), static_cast<float>(baseline)};
            // The host reads a terminated string of 16-bit units.
            std::vector<DRAWBOT_UTF16Char> units(text.begin(), text.end());
            units.push_back(0);
            err = suites.surface->DrawString(surface, brush.get(), font.get(), units.data(), &origin,
                                             DRAWBOT_TextAlignment_Left, DRAWBOT_TextTruncation_End,
                                             static_cast<float>(box.right - box.left));
        }
    } // the font, then the brush
    return err;
}

const LogoLinkControl::Colors &LogoLinkControl::colors(const PF_InData &in_data)
{
    // A function-local static is made once, thread-safely; when making it
    // throws, it stays unmade and the next call tries again.
    static const Colors pair = makeColors(in_data);
    return pair;
}

} // namespace Orvyn
