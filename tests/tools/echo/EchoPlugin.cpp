// A plug-in that shows what it was given: its render writes the value of
// every parameter and the time and downsample of the render into the top
// row of the output, one 32-bit number per pixel, so that a test can read
// them back from the PNG that qxrender writes. Written on the host
// interface alone. 8-bit worlds only.
#include "EchoProtocol.h"
#include "hostapi/pipl_record.hpp"

#include <cmath>
#include <cstring>

namespace {

// Goes into both the record and the global setup reply, so the two agree.
constexpr A_u_long kVersion = PF_VERSION_WORD(1, 0, 0, 0, 1);

constexpr PF_PiPL makeRecord()
{
    return Orvyn::makePiPLRecord({"QX Echo", "QX_Echo", 13, 14, kVersion, PF_OutFlag_NONE, PF_OutFlag2_NONE});
}

// The caller fills in the type and its union member; this adds the id and name, then registers the
// parameter at the end of the list.
PF_Err add(PF_InData *in, PF_ParamDef &def, A_long id, const char *name)
{
    def.uu.id = id;
    std::strncpy(def.name, name, sizeof def.name - 1);
    const PF_Err err = in->inter.add_param(in->effect_ref, -1, &def);
    // Clearing def stops one parameter's settings leaking into the next. It also keeps the last
    // byte of name zero, so a name cut short by strncpy still ends properly.
    def = PF_ParamDef{};
    return err;
}

// Registers the parameters in the order in which render indexes them, so a new one must go in at
// the position its ECHO_P_ index gives. The first failure ends the setup and is returned to the
// host.
PF_Err paramsSetup(PF_InData *in, PF_OutData *out)
{
    out->num_params = ECHO_PARAM_COUNT;
    PF_ParamDef def{};
    PF_Err err = PF_Err_NONE;
#define ECHO_ADD(id, name)                                                                         \
    if ((err = add(in, def, id, name)) != PF_Err_NONE)                                             \
        return err;

    def.param_type = PF_Param_SLIDER;
    def.u.sd = PF_SliderDef{10, 0, 100, 0, 50, 10};
    ECHO_ADD(1, "Count");
    def.param_type = PF_Param_FIX_SLIDER;
    // These values are 16.16 fixed point: 50 percent is 50 << 16, or 3276800. Render passes that
    // raw number on unscaled.
    def.u.fd = PF_FixedSliderDef{0, 0, 200 << 16, 0, 100 << 16, 50 << 16, 1, PF_ValueDisplayFlag_PERCENT};
    ECHO_ADD(2, "Strength");
    def.param_type = PF_Param_FLOAT_SLIDER;
    def.u.fs_d = PF_FloatSliderDef{1.0, -2.0f, 4.0f, 0.0f, 2.0f, 1.0, 2, PF_ValueDisplayFlag_NONE, 0, 0.0f};
    ECHO_ADD(3, "Gain");
    // Only the type is set here, so the default angle is the zero left by the reset in add.
    def.param_type = PF_Param_ANGLE;
    ECHO_ADD(4, "Angle");
    def.param_type = PF_Param_CHECKBOX;
    def.u.bd = PF_CheckBoxDef{0, 0, "Invert the result"};
    ECHO_ADD(5, "Invert");
    def.param_type = PF_Param_COLOR;
    def.u.cd.default_value = PF_Pixel{255, 255, 0, 0}; // alpha first: opaque red
    ECHO_ADD(6, "Tint");
    def.param_type = PF_Param_POINT;
    def.u.td = PF_PointDef{0, 0, 50 << 16, 50 << 16, 0};
    ECHO_ADD(7, "Centre");
    def.param_type = PF_Param_POPUP;
    // The count of 3 must match the names between the bars. Choices are numbered from 1, so
    // Multiply is 2.
    def.u.pd = PF_PopupDef{1, 3, 1, "Add|Multiply|Screen"};
    ECHO_ADD(8, "Mode");
    def.param_type = PF_Param_LAYER;
    def.u.ld.default_layer = PF_LayerDefault_NONE;
    ECHO_ADD(9, "Matte");
    def.param_type = PF_Param_SLIDER;
    def.u.sd = PF_SliderDef{20, 0, 100, 0, 100, 20};
    ECHO_ADD(10, "Count"); // the same name again: only #10 reaches it
    def.param_type = PF_Param_FLOAT_SLIDER;
    def.u.fs_d = PF_FloatSliderDef{25.0, 0.0f, 100.0f, 0.0f, 100.0f, 25.0, 1, PF_ValueDisplayFlag_PERCENT, 0, 0.0f};
    ECHO_ADD(11, "Mix");
    def.param_type = PF_Param_GROUP_START;
    ECHO_ADD(12, "Advanced");
    def.param_type = PF_Param_GROUP_END;
    ECHO_ADD(13, "");
#undef ECHO_ADD
    return PF_Err_NONE;
}

// Alpha takes the top byte, so opaque red becomes 0xFFFF0000, which reads as -65536 once signed.
// Widening to unsigned first keeps the shift by 24 out of the sign bit.
A_long packed(const PF_Pixel &p)
{
    return static_cast<A_long>((A_u_long(p.alpha) << 24) | (A_u_long(p.red) << 16) | (A_u_long(p.green) << 8) |
                               A_u_long(p.blue));
}

// Gathers every value into slots, then writes them out in one pass. Entry 0 of params is the input
// layer; the plug-in's own parameters follow it.
PF_Err render(PF_InData *in, PF_ParamDef *params[], PF_LayerDef *output)
{
    // Each slot needs its own pixel in the first row, so a narrower output is refused before
    // anything is written.
    if (output == nullptr || output->data == nullptr || output->width < ECHO_SLOT_COUNT)
        return PF_Err_BAD_CALLBACK_PARAM;
    const PF_LayerDef &input = params[0]->u.ld;
    const PF_LayerDef &matte = params[ECHO_P_MATTE]->u.ld;
    A_long slots[ECHO_SLOT_COUNT] = {};
    slots[ECHO_COUNT] = params[ECHO_P_COUNT]->u.sd.value;
    slots[ECHO_STRENGTH] = params[ECHO_P_STRENGTH]->u.fd.value;
    // Sent in thousandths because a slot holds a whole number. Rounding matters: 1.2346 becomes
    // 1235, where a plain cast would give 1234.
    slots[ECHO_GAIN_MILLI] = static_cast<A_long>(std::lround(params[ECHO_P_GAIN]->u.fs_d.value * 1000));
    slots[ECHO_ANGLE] = params[ECHO_P_ANGLE]->u.ad.value;
    slots[ECHO_INVERT] = params[ECHO_P_INVERT]->u.bd.value;
    slots[ECHO_TINT] = packed(params[ECHO_P_TINT]->u.cd.value);
    slots[ECHO_CENTRE_X] = params[ECHO_P_CENTRE]->u.td.x_value;
    slots[ECHO_CENTRE_Y] = params[ECHO_P_CENTRE]->u.td.y_value;
    slots[ECHO_MODE] = params[ECHO_P_MODE]->u.pd.value;
    // With no matte chosen there is no data, and -1 marks that. The first-pixel slot is then 0,
    // which a transparent black pixel also gives, so a reader should look at the width first.
    slots[ECHO_MATTE_WIDTH] = matte.data != nullptr ? matte.width : -1;
    slots[ECHO_MATTE_HEIGHT] = matte.data != nullptr ? matte.height : -1;
    slots[ECHO_MATTE_FIRST] = matte.data != nullptr ? packed(*static_cast<const PF_Pixel *>(matte.data)) : 0;
    slots[ECHO_COUNT_2] = params[ECHO_P_COUNT_2]->u.sd.value;
    slots[ECHO_MIX_MILLI] = static_cast<A_long>(std::lround(params[ECHO_P_MIX]->u.fs_d.value * 1000));
    // Time is left in the host's units; dividing by the scale slot gives seconds.
    slots[ECHO_TIME] = in->current_time;
    slots[ECHO_TIME_STEP] = in->time_step;
    slots[ECHO_TIME_SCALE] = static_cast<A_long>(in->time_scale);
    slots[ECHO_DOWNSAMPLE_X_NUM] = in->downsample_x.num;
    slots[ECHO_DOWNSAMPLE_X_DEN] = static_cast<A_long>(in->downsample_x.den);
    slots[ECHO_DOWNSAMPLE_Y_NUM] = in->downsample_y.num;
    slots[ECHO_DOWNSAMPLE_Y_DEN] = static_cast<A_long>(in->downsample_y.den);
    slots[ECHO_INPUT_WIDTH] = input.width;
    slots[ECHO_INPUT_HEIGHT] = input.height;

    auto *row = static_cast<PF_Pixel *>(output->data);
    for (int i = 0; i < ECHO_SLOT_COUNT; ++i) {
        const A_u_long v = static_cast<A_u_long>(slots[i]);
        // The top byte goes to alpha, then red, green and blue. A count of 10 becomes (0, 0, 0,
        // 10) and -1 becomes four 255s. Alpha is often 0 while the colours carry data, so
        // premultiplying on the way to the PNG would destroy the number.
        row[i] = PF_Pixel{A_u_char(v >> 24), A_u_char(v >> 16), A_u_char(v >> 8), A_u_char(v)};
    }
    return PF_Err_NONE;
}

} // namespace

extern "C" {

// A const object at namespace scope is private to its source file in C++, so this extern
// declaration is needed to export the record by name.
__attribute__((visibility("default"))) extern const PF_PiPL PiPLResource;
const PF_PiPL PiPLResource = makeRecord();

// The host calls this once per command, and which pointers matter depends on cmd: setup fills out,
// while render uses params and output.
__attribute__((visibility("default"))) PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData *in, PF_OutData *out,
                                                             PF_ParamDef *params[], PF_LayerDef *output, void *)
{
    switch (cmd) {
    case PF_Cmd_ABOUT:
        std::strcpy(out->return_msg, "QX Echo v1.0\rQX Echo");
        return PF_Err_NONE;
    case PF_Cmd_GLOBAL_SETUP:
        out->my_version = kVersion;
        out->out_flags = 0;
        out->out_flags2 = 0;
        return PF_Err_NONE;
    case PF_Cmd_PARAMS_SETUP:
        return paramsSetup(in, out);
    case PF_Cmd_RENDER:
        return render(in, params, output);
    // Commands not handled here report success, so the host carries on.
    default:
        return PF_Err_NONE;
    }
}

} // extern "C"
