// A plug-in for testing the reference host, written on the host interface
// alone. It answers the common commands plainly (about, global set-up and
// set-down, parameter set-up with one parameter of every type, a render that
// copies its input) and runs scripts of host calls that tests hand it, so
// that every balance the host keeps and every failure it injects can be
// provoked on purpose.
#include "ProbeProtocol.h"
#include "hostapi/pipl_record.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

// Keeps the symbol visible to the host's lookup even when the library is built with hidden
// visibility.
#define PROBE_EXPORT __attribute__((visibility("default")))

#ifndef PROBE_DISPLAY_NAME
// The guard tests the display name alone. A build that sets its own name therefore has to define
// the whole group, down to the default parameters.
#define PROBE_DISPLAY_NAME "QX Probe"
#define PROBE_MATCH_NAME "QX_Probe"
#define PROBE_VERSION PF_VERSION_WORD(1, 2, 0, 0, 1)
#define PROBE_OUT_FLAGS PF_OutFlag_DEEP_COLOR_AWARE
#define PROBE_OUT_FLAGS2 PF_OutFlag2_PARAM_GROUP_START_COLLAPSED_FLAG
#define PROBE_DEFAULT_PARAMS PROBE_PARAMS_EVERY_TYPE
#endif

namespace {

// Built from the same macros that globalSetup reports, so the record and the run-time answers
// agree unless a test sets config.lie.
constexpr PF_PiPL makeRecord()
{
    return Orvyn::makePiPLRecord({PROBE_DISPLAY_NAME, PROBE_MATCH_NAME, 13, 14, PROBE_VERSION, PROBE_OUT_FLAGS,
                                  PROBE_OUT_FLAGS2});
}

// Shared by all commands in the process. PROBE_CMD_CONFIGURE replaces the struct as a whole, so a
// test that changes one field must fill in the others too, params included.
ProbeConfig config = [] {
    ProbeConfig initial{};
    initial.params = PROBE_DEFAULT_PARAMS;
    return initial;
}();

// The smart render's callbacks while its script runs, for the ops that use
// them; null otherwise.
thread_local const PF_SmartRenderCallbacks *smartCallbacks = nullptr;

// What script ops obtain from the host, kept between ops and between scripts: a handle made in one
// command can be disposed of in a later one. The slots start zeroed and are shared by all threads,
// so scripts that run at the same time need slots of their own.
struct Slots {
    PF_Handle handles[PROBE_SLOTS];
    PF_ParamDef checkouts[PROBE_SLOTS];
    AEGP_EffectRefH effects[PROBE_SLOTS];
    AEGP_StreamRefH streams[PROBE_SLOTS];
} slots;

// A slot number out of range falls back to 0, so the arrays are never indexed outside their
// bounds.
A_long slotOf(const ProbeOp &op)
{
    return op.slot >= 0 && op.slot < PROBE_SLOTS ? op.slot : 0;
}

// Acquires a suite for one call and gives it back at scope end, so that
// only a script's explicit acquisitions are left for the host to count.
template <class Suite>
class Borrowed {
public:
    // Callers must look at error() before using the arrow, since a refused suite may leave a null
    // pointer behind.
    Borrowed(PF_InData *in, const char *name, A_long version) : in_(in), name_(name), version_(version)
    {
        const void *suite = nullptr;
        err_ = in->pica_basicP->AcquireSuite(name, version, &suite);
        suite_ = static_cast<const Suite *>(suite);
    }
    ~Borrowed()
    {
        // A refused acquisition is not released; doing so would upset the host's count of suites.
        if (err_ == PF_Err_NONE)
            in_->pica_basicP->ReleaseSuite(name_, version_);
    }
    PF_Err error() const { return err_; }
    const Suite *operator->() const { return suite_; }

private:
    PF_InData *in_;
    // The release names the suite again, and this pointer is not a copy of the text, so the name
    // must outlive the object.
    const char *name_;
    A_long version_;
    PF_Err err_;
    const Suite *suite_ = nullptr;
};

// Flattens a parameter's value into two integers that a test can compare exactly. Types without a
// case, such as groups, leave both at 0.
void readValue(const PF_ParamDef &def, ProbeOp &op)
{
    op.first = op.second = 0;
    switch (def.param_type) {
    case PF_Param_SLIDER:
        op.first = def.u.sd.value;
        break;
    case PF_Param_FIX_SLIDER:
        // The raw 16.16 number, not a rounded one: 12.75 comes out as 12 x 65536 + 49152 = 835584.
        // Angles and points are passed on in the same way.
        op.first = def.u.fd.value;
        break;
    case PF_Param_FLOAT_SLIDER:
        // Thousandths, rounded to the nearest, so a gain of 0.5 is reported as 500.
        op.first = std::llround(def.u.fs_d.value * 1000.0);
        break;
    case PF_Param_ANGLE:
        op.first = def.u.ad.value;
        break;
    case PF_Param_CHECKBOX:
        op.first = def.u.bd.value;
        break;
    case PF_Param_COLOR:
        // Packed as alpha, red, green, blue from the top byte down: opaque 255, 128, 0 gives
        // 0xFFFF8000. Alpha is widened first because 255 shifted by 24 does not fit a 32-bit int.
        op.first = (static_cast<long long>(def.u.cd.value.alpha) << 24) | (def.u.cd.value.red << 16) |
                   (def.u.cd.value.green << 8) | def.u.cd.value.blue;
        break;
    case PF_Param_POINT:
        op.first = def.u.td.x_value;
        op.second = def.u.td.y_value;
        break;
    case PF_Param_POPUP:
        op.first = def.u.pd.value;
        break;
    case PF_Param_LAYER:
        // For a layer, first tells whether it came with pixels and second gives its width.
        op.first = def.u.ld.data != nullptr;
        op.second = def.u.ld.width;
        break;
    default:
        break;
    }
}

// A context of the probe's own on the process's surfaceless display.
PF_Err makeOwnContextCurrent()
{
    // This is an extension function, so its address is looked up at run time and may be missing.
    auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getDisplay == nullptr)
        return PF_Err_BAD_CALLBACK_PARAM;
    EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    // EGL allows a display that is already initialised to be initialised again, so this works
    // whether or not the host has done so before.
    if (eglInitialize(display, &major, &minor) != EGL_TRUE)
        return PF_Err_BAD_CALLBACK_PARAM;
    // The bound API decides what kind of context eglCreateContext makes, and EGL starts out with
    // OpenGL ES, so this has to come first.
    eglBindAPI(EGL_OPENGL_API);
    // Created by the first call and reused afterwards; a failed creation is remembered as well.
    // EGL lets a context be current on one thread at a time, so a second thread cannot take it
    // while the first holds it.
    static EGLContext own = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
    if (own == EGL_NO_CONTEXT)
        return PF_Err_BAD_CALLBACK_PARAM;
    return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, own) == EGL_TRUE ? PF_Err_NONE
                                                                                      : PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err runOp(PF_InData *in, ProbeOp &op, PF_EffectWorld *world)
{
    const A_long slot = slotOf(op);
    op.value = 0;
    switch (op.code) {
    case PROBE_ACQUIRE_SUITE: {
        const void *suite = nullptr;
        // Not borrowed: the suite stays acquired until a PROBE_RELEASE_SUITE op, so a script can
        // leave the balance open. The value is kept apart from the error, so a test sees both what
        // was returned and whether a pointer came with it.
        PF_Err err = in->pica_basicP->AcquireSuite(op.name, op.version, &suite);
        op.value = suite != nullptr;
        return err;
    }
    case PROBE_RELEASE_SUITE:
        return in->pica_basicP->ReleaseSuite(op.name, op.version);
    case PROBE_NEW_HANDLE: {
        Borrowed<PF_HandleSuite2> suite(in, kPFHandleSuite, kPFHandleSuiteVersion2);
        if (suite.error())
            return suite.error();
        // For this op the offset field carries the size in bytes. A null handle becomes an
        // out-of-memory error, which makes a failed allocation visible in op.result.
        slots.handles[slot] = suite->host_new_handle(static_cast<A_u_longlong>(op.offset));
        return slots.handles[slot] != nullptr ? PF_Err_NONE : PF_Err_OUT_OF_MEMORY;
    }
    case PROBE_LOCK_HANDLE: {
        Borrowed<PF_HandleSuite2> suite(in, kPFHandleSuite, kPFHandleSuiteVersion2);
        if (suite.error())
            return suite.error();
        // Only whether a pointer came back is recorded. The lock itself stays until an unlock op
        // for the same slot.
        op.value = suite->host_lock_handle(slots.handles[slot]) != nullptr;
        return PF_Err_NONE;
    }
    case PROBE_UNLOCK_HANDLE: {
        Borrowed<PF_HandleSuite2> suite(in, kPFHandleSuite, kPFHandleSuiteVersion2);
        if (suite.error())
            return suite.error();
        suite->host_unlock_handle(slots.handles[slot]);
        return PF_Err_NONE;
    }
    case PROBE_DISPOSE_HANDLE: {
        Borrowed<PF_HandleSuite2> suite(in, kPFHandleSuite, kPFHandleSuiteVersion2);
        if (suite.error())
            return suite.error();
        // The slot keeps its old value, so repeating the op hands the host the same handle again.
        suite->host_dispose_handle(slots.handles[slot]);
        return PF_Err_NONE;
    }
    case PROBE_DISPOSE_HANDLE_UTILS:
        // Takes the route through the utility callbacks instead of the suite, on the same slots,
        // so a handle made through one can be given back through the other.
        in->utils->host_dispose_handle(slots.handles[slot]);
        return PF_Err_NONE;
    case PROBE_CHECKOUT: {
        PF_ParamDef &def = slots.checkouts[slot];
        // Cleared so that nothing from the slot's previous checkout can be mistaken for what the
        // host filled in now. The definition stays in the slot because the check-in needs it.
        std::memset(&def, 0, sizeof def);
        PF_Err err = in->inter.checkout_param(in->effect_ref, op.index, in->current_time, in->time_step,
                                              in->time_scale, &def);
        // A failed checkout gives -1, which keeps it apart from a parameter type of 0.
        op.value = err == PF_Err_NONE ? def.param_type : -1;
        if (err == PF_Err_NONE)
            readValue(def, op);
        return err;
    }
    case PROBE_CHECKIN:
        return in->inter.checkin_param(in->effect_ref, &slots.checkouts[slot]);
    case PROBE_GET_PIXEL8: {
        // Starts as a non-null dummy that is never dereferenced. The value is therefore 0 only if
        // the host itself wrote a null pointer, not if it left the variable alone.
        PF_Pixel8 *pixels = reinterpret_cast<PF_Pixel8 *>(1);
        PF_Err err = in->utils->get_pixel_data8(world, nullptr, &pixels);
        op.value = pixels != nullptr;
        return err;
    }
    case PROBE_GET_PIXEL16: {
        PF_Pixel16 *pixels = reinterpret_cast<PF_Pixel16 *>(1);
        PF_Err err = in->utils->get_pixel_data16(world, nullptr, &pixels);
        op.value = pixels != nullptr;
        return err;
    }
    case PROBE_GET_PIXEL_FORMAT: {
        Borrowed<PF_WorldSuite2> suite(in, kPFWorldSuite, kPFWorldSuiteVersion2);
        if (suite.error())
            return suite.error();
        PF_PixelFormat format = PF_PixelFormat_INVALID;
        PF_Err err = suite->PF_GetPixelFormat(world, &format);
        op.value = format;
        return err;
    }
    case PROBE_WRITE_BYTE:
        if (world == nullptr || world->data == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        // The offset counts bytes from the first pixel and is used as given, negative or past the
        // row, so a script can hit the markers around the image. The test must keep it within
        // memory the world owns.
        static_cast<unsigned char *>(world->data)[op.offset] = 0x5A;
        return PF_Err_NONE;
    case PROBE_NEW_EFFECT: {
        Borrowed<AEGP_PFInterfaceSuite1> suite(in, kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1);
        if (suite.error())
            return suite.error();
        return suite->AEGP_GetNewEffectForEffect(0, in->effect_ref, &slots.effects[slot]);
    }
    case PROBE_DISPOSE_EFFECT: {
        Borrowed<AEGP_EffectSuite2> suite(in, kAEGPEffectSuite, kAEGPEffectSuiteVersion2);
        if (suite.error())
            return suite.error();
        return suite->AEGP_DisposeEffect(slots.effects[slot]);
    }
    case PROBE_NEW_STREAM: {
        Borrowed<AEGP_StreamSuite7> suite(in, kAEGPStreamSuite, kAEGPStreamSuiteVersion7);
        if (suite.error())
            return suite.error();
        // Two slots are in play: other picks the effect to read from and slot receives the stream.
        // It falls back to 0 just as slotOf does.
        const A_long effectSlot = op.other >= 0 && op.other < PROBE_SLOTS ? op.other : 0;
        return suite->AEGP_GetNewEffectStreamByIndex(0, slots.effects[effectSlot], op.index, &slots.streams[slot]);
    }
    case PROBE_DISPOSE_STREAM: {
        Borrowed<AEGP_StreamSuite7> suite(in, kAEGPStreamSuite, kAEGPStreamSuiteVersion7);
        if (suite.error())
            return suite.error();
        return suite->AEGP_DisposeStream(slots.streams[slot]);
    }
    case PROBE_GET_STREAM_FLAGS: {
        Borrowed<AEGP_DynamicStreamSuite2> suite(in, kAEGPDynamicStreamSuite, kAEGPDynamicStreamSuiteVersion2);
        if (suite.error())
            return suite.error();
        AEGP_DynStreamFlags flags = 0;
        PF_Err err = suite->AEGP_GetDynamicStreamFlags(slots.streams[slot], &flags);
        op.value = flags;
        return err;
    }
    case PROBE_SET_STREAM_HIDDEN: {
        Borrowed<AEGP_DynamicStreamSuite2> suite(in, kAEGPDynamicStreamSuite, kAEGPDynamicStreamSuiteVersion2);
        if (suite.error())
            return suite.error();
        return suite->AEGP_SetDynamicStreamFlag(slots.streams[slot], AEGP_DynStreamFlag_HIDDEN, 0,
                                                op.set != 0);
    }
    case PROBE_UPDATE_PARAM_UI: {
        Borrowed<PF_ParamUtilsSuite3> suite(in, kPFParamUtilsSuite, kPFParamUtilsSuiteVersion3);
        if (suite.error())
            return suite.error();
        // Only the UI flags are filled in; the rest of the definition stays zero.
        PF_ParamDef def{};
        def.ui_flags = PF_PUI_INVISIBLE;
        return suite->PF_UpdateParamUI(in->effect_ref, op.index, &def);
    }
    case PROBE_ITERATE_FLOAT: {
        Borrowed<PF_iterateFloatSuite1> suite(in, kPFIterateFloatSuite, kPFIterateFloatSuiteVersion1);
        if (suite.error())
            return suite.error();
        // A lambda without captures converts to the plain function pointer the suite takes, so the
        // counter travels through refcon. It is op.value, zeroed above: a 4 x 3 world visited once
        // per pixel ends at 12. Alpha is set to 1 and the colours are left alone.
        auto count = [](void *refcon, A_long, A_long, PF_PixelFloat *, PF_PixelFloat *out) -> PF_Err {
            ++*static_cast<A_long *>(refcon);
            out->alpha = 1.0f;
            return PF_Err_NONE;
        };
        return suite->iterate(in, 0, world != nullptr ? world->height : 0, world, nullptr, &op.value, count,
                              world);
    }
    case PROBE_REGISTER: {
        Borrowed<AEGP_UtilitySuite13> suite(in, kAEGPUtilitySuite, kAEGPUtilitySuiteVersion13);
        if (suite.error())
            return suite.error();
        AEGP_PluginID id = 0;
        PF_Err err = suite->AEGP_RegisterWithAEGP(nullptr, op.name, &id);
        op.value = id;
        return err;
    }
    case PROBE_READ_IN_DATA: {
        // The order is what op.index refers to, from 0 for the width to 8 for the time scale, so
        // new fields belong at the end. The unsigned members are cast because braces do not allow
        // narrowing.
        const A_long fields[] = {in->width,
                                 in->height,
                                 in->downsample_x.num,
                                 A_long(in->downsample_x.den),
                                 in->downsample_y.num,
                                 A_long(in->downsample_y.den),
                                 in->current_time,
                                 in->time_step,
                                 A_long(in->time_scale)};
        if (op.index < 0 || op.index >= A_long(sizeof fields / sizeof fields[0]))
            return PF_Err_BAD_CALLBACK_PARAM;
        op.value = fields[op.index];
        return PF_Err_NONE;
    }
    case PROBE_GL_SET_CLEAR_COLOR:
        // Changes state in whichever context is current and leaves it changed, so a test can look
        // at what the host does about it afterwards.
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        return PF_Err_NONE;
    case PROBE_GL_RELEASE_CURRENT:
        // EGL keeps a current context for each API and thread, so OpenGL must be bound for the
        // release to reach the OpenGL context.
        eglBindAPI(EGL_OPENGL_API);
        eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        return PF_Err_NONE;
    case PROBE_GL_MAKE_OWN_CURRENT:
        return makeOwnContextCurrent();
    case PROBE_CHECKIN_MOVED: {
        const A_long other = op.other >= 0 && op.other < PROBE_SLOTS ? op.other : 0;
        // The check-in is made from a copy at another address than the one the checkout filled in.
        // With both slots equal it is an ordinary check-in.
        slots.checkouts[other] = slots.checkouts[slot];
        return in->inter.checkin_param(in->effect_ref, &slots.checkouts[other]);
    }
    case PROBE_CHECKIN_LAYER_PIXELS:
        // Outside a smart render on this thread there are no callbacks, and the op fails instead
        // of calling through null.
        if (smartCallbacks == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        return smartCallbacks->checkin_layer_pixels(in->effect_ref, op.index);
    case PROBE_ENTER_EXCLUSIVE: {
        // Stays inside long enough that a second call let in at the same
        // time would be seen.
        static std::atomic<int> inside{0};
        // Both calls return the count before the change, so a call that is alone sees 0 and then 1
        // and reports 0. If B enters while A sleeps, B sees 1 on entry and A sees 2 on leaving, so
        // both report 1.
        const int before = inside.fetch_add(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const int after = inside.fetch_sub(1);
        op.value = before != 0 || after != 1;
        return PF_Err_NONE;
    }
    }
    // Reached only by an op code without a case above.
    return PF_Err_BAD_CALLBACK_PARAM;
}

// Runs the ops in order and stores each result in its op. Failures are passed on to the host only
// with stopAtError, in which case the later ops do not run and keep their old results; otherwise
// the command succeeds whatever the ops returned.
PF_Err runScript(PF_InData *in, ProbeScript *script, PF_EffectWorld *output)
{
    if (script == nullptr)
        return PF_Err_NONE;
    // A world named by the script wins over the command's output. Both can be null, as in global
    // set-up, and the ops then receive null.
    PF_EffectWorld *world = script->world != nullptr ? script->world : output;
    for (int i = 0; i < script->count; ++i) {
        ProbeOp &op = script->ops[i];
        op.result = runOp(in, op, world);
        if (op.result != PF_Err_NONE && script->stopAtError)
            return op.result;
    }
    return PF_Err_NONE;
}

PF_Err about(PF_InData *in, PF_OutData *out)
{
    // The message is formatted by the host's own sprintf, so the command fails if that suite is
    // refused. With the default macros the text starts "QX Probe v1.2".
    Borrowed<PF_ANSICallbacksSuite1> ansi(in, kPFANSISuite, kPFANSISuiteVersion1);
    if (ansi.error())
        return PF_Err_BAD_CALLBACK_PARAM;
    ansi->sprintf(out->return_msg, "%s v%d.%d\r%s", PROBE_DISPLAY_NAME, int(PF_VERSION_MAJOR(PROBE_VERSION)),
                  int(PF_VERSION_MINOR(PROBE_VERSION)), PROBE_DISPLAY_NAME);
    return PF_Err_NONE;
}

PF_Err globalSetup(PF_InData *in, PF_OutData *out)
{
    // With lie set, all three answers come from the configuration and may contradict the PiPL
    // record; otherwise they repeat it.
    out->my_version = config.lie ? config.version : PROBE_VERSION;
    out->out_flags = config.lie ? config.outFlags : PROBE_OUT_FLAGS;
    out->out_flags2 = config.lie ? config.outFlags2 : PROBE_OUT_FLAGS2;
    // Registration comes before the set-up script, so the script's ops already run with it done.
    if (config.registerName != nullptr) {
        Borrowed<AEGP_UtilitySuite13> utility(in, kAEGPUtilitySuite, kAEGPUtilitySuiteVersion13);
        if (utility.error())
            return PF_Err_BAD_CALLBACK_PARAM;
        AEGP_PluginID id = 0;
        utility->AEGP_RegisterWithAEGP(nullptr, config.registerName, &id);
    }
    return runScript(in, config.setupScript, nullptr);
}

// Adds one parameter from a scratch definition, then scribbles over every
// buffer the definition pointed at: the host must have taken copies.
PF_Err add(PF_InData *in, PF_ParamDef &def, const char *name, char *strings = nullptr)
{
    in->utils->ansi.strcpy(def.name, name);
    const PF_Err err = in->inter.add_param(in->effect_ref, -1, &def);
    // The last byte is left alone; it is still zero from the cleared definition, so the scribbled
    // name stays terminated.
    std::memset(def.name, 'X', sizeof def.name - 1);
    if (strings != nullptr)
        std::memset(strings, 'X', std::strlen(strings));
    // Each parameter starts from a blank definition, so flags or sizes set for one do not leak
    // into the next.
    std::memset(&def, 0, sizeof def);
    return err;
}

PF_Err paramsSetup(PF_InData *in, PF_OutData *out)
{
    if (config.params == PROBE_PARAMS_NONE) {
        // The 1 stands for the input layer, which counts as parameter 0 without being added. The
        // delta lets a test announce a number that does not match the parameters.
        out->num_params = 1 + config.numParamsDelta;
        return PF_Err_NONE;
    }
    out->num_params = PROBE_PARAM_COUNT + config.numParamsDelta;
    PF_ParamDef def{};
    PF_Err err = PF_Err_NONE;
// Leaves paramsSetup at the first parameter the host refuses, with that error; the ones after it
// are not added.
#define PROBE_ADD(...)                                                                              \
    if ((err = add(in, def, __VA_ARGS__)) != PF_Err_NONE)                                           \
        return err;

    def.param_type = PF_Param_SLIDER;
    def.uu.id = 1;
    def.u.sd = PF_SliderDef{0, -100, 100, 0, 50, 150};
    PROBE_ADD("Amount");

    def.param_type = PF_Param_FIX_SLIDER;
    def.uu.id = 2;
    // The shifts write 16.16 fixed point: 50 << 16 is 50, and (12 << 16) + (3 << 14) is 12.75.
    def.u.fd = PF_FixedSliderDef{0, 0, 100 << 16, 0, 50 << 16, (12 << 16) + (3 << 14), 2,
                                 PF_ValueDisplayFlag_PERCENT};
    PROBE_ADD("Radius");

    def.param_type = PF_Param_FLOAT_SLIDER;
    def.uu.id = 3;
    def.u.fs_d = PF_FloatSliderDef{0, 0.0f, 4.0f, 0.0f, 2.0f, 0.5, 1, PF_ValueDisplayFlag_PERCENT, 0, 0.05f};
    PROBE_ADD("Gain");

    def.param_type = PF_Param_ANGLE;
    def.uu.id = 4;
    // In 16.16 this is -90.5, a negative angle with a fraction: -5898240 - 32768 = -5931008.
    def.u.ad = PF_AngleDef{0, -(90 << 16) - (1 << 15)};
    PROBE_ADD("Angle");

    // A writable array, not a literal, because add overwrites the text once the host has returned.
    char label[] = "Enable glow";
    def.param_type = PF_Param_CHECKBOX;
    def.uu.id = 5;
    def.u.bd = PF_CheckBoxDef{0, 1, label};
    PROBE_ADD("", label);

    def.param_type = PF_Param_COLOR;
    def.uu.id = 6;
    def.u.cd.default_value = PF_Pixel{255, 255, 128, 0};
    PROBE_ADD("Tint");

    def.param_type = PF_Param_POINT;
    def.uu.id = 7;
    def.u.td = PF_PointDef{0, 0, 50 << 16, 25 << 16, 0};
    PROBE_ADD("Centre");

    char names[] = "One|Two|Three|Four";
    def.param_type = PF_Param_POPUP;
    def.uu.id = 8;
    def.u.pd = PF_PopupDef{0, 3, 2, names};
    PROBE_ADD("Mode", names);

    def.param_type = PF_Param_LAYER;
    def.uu.id = 9;
    def.u.ld.default_layer = PF_LayerDefault_NONE;
    PROBE_ADD("Matte");

    // The parameters added from here to the group end, Logo and Secret, lie inside this group.
    def.param_type = PF_Param_GROUP_START;
    def.uu.id = 10;
    PROBE_ADD("Advanced");

    def.param_type = PF_Param_NO_DATA;
    def.uu.id = 11;
    def.flags = PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_CANNOT_INTERP | PF_ParamFlag_SUPERVISE;
    def.ui_flags = PF_PUI_CONTROL;
    def.ui_width = 200;
    def.ui_height = 50;
    PROBE_ADD("Logo");

    def.param_type = PF_Param_SLIDER;
    def.uu.id = 11;
    def.ui_flags = PF_PUI_INVISIBLE;
    def.u.sd = PF_SliderDef{0, 0, 10, 0, 10, 3};
    PROBE_ADD("Secret");

    def.param_type = PF_Param_GROUP_END;
    def.uu.id = 12;
    PROBE_ADD("");
#undef PROBE_ADD
    return PF_Err_NONE;
}

// Copies the input into the output where both have pixels, byte for byte.
PF_Err render(PF_InData *in, PF_ParamDef *params[], PF_LayerDef *output)
{
    const PF_LayerDef &input = params[0]->u.ld;
    Borrowed<PF_WorldSuite2> worlds(in, kPFWorldSuite, kPFWorldSuiteVersion2);
    if (worlds.error())
        return PF_Err_BAD_CALLBACK_PARAM;
    PF_PixelFormat format = PF_PixelFormat_INVALID;
    worlds->PF_GetPixelFormat(&input, &format);
    // Bytes per pixel. Any other answer, including a format that could not be read, is taken as
    // 8-bit with 4 bytes.
    const std::size_t bytes = format == PF_PixelFormat_ARGB128 ? 16 : format == PF_PixelFormat_ARGB64 ? 8 : 4;
    if (input.data != nullptr && output != nullptr && output->data != nullptr) {
        const A_long width = std::min(input.width, output->width);
        const A_long height = std::min(input.height, output->height);
        // Row by row, since the two worlds may have different strides, and only the shared width,
        // so the output's padding is not touched. Output pixels beyond the input keep what they
        // held.
        for (A_long y = 0; y < height; ++y)
            std::memcpy(static_cast<char *>(output->data) + y * output->rowbytes,
                        static_cast<const char *>(input.data) + y * input.rowbytes, bytes * width);
    }
    // The script runs after the copy, so bytes it writes to the output are not overwritten.
    return runScript(in, config.renderScript, output);
}

bool emptyRect(const PF_LRect &r)
{
    // Right and bottom are exclusive, so a rectangle with left and right both 3 has no pixels.
    return r.left >= r.right || r.top >= r.bottom;
}

// The union of two rectangles, where an empty one adds nothing.
void unite(PF_LRect &into, const PF_LRect &other)
{
    // Plain minimum and maximum would let an empty 0, 0, 0, 0 stretch 10, 10, 20, 20 to 0, 0, 20,
    // 20; the two checks keep it as it is.
    if (emptyRect(other))
        return;
    if (emptyRect(into)) {
        into = other;
        return;
    }
    into = PF_LRect{std::min(into.left, other.left), std::min(into.top, other.top), std::max(into.right, other.right),
                    std::max(into.bottom, other.bottom)};
}

// Called only in builds with PROBE_SMART, hence the attribute. The layer is checked out under id
// 0, and smartRender has to ask for its pixels with the same id.
[[maybe_unused]] PF_Err smartPreRender(PF_InData *in, PF_PreRenderExtra *extra)
{
    PF_RenderRequest request = extra->input->output_request;
    PF_CheckoutResult result{};
    if (PF_Err err = extra->cb->checkout_layer(in->effect_ref, 0, 0, &request, in->current_time, in->time_step,
                                               in->time_scale, &result))
        return err;
    unite(extra->output->result_rect, result.result_rect);
    unite(extra->output->max_result_rect, result.max_result_rect);
    return PF_Err_NONE;
}

// Checks the worlds out and copies as render does; a checkout that gives
// no world renders nothing.
[[maybe_unused]] PF_Err smartRender(PF_InData *in, PF_SmartRenderExtra *extra)
{
    PF_EffectWorld *input = nullptr;
    PF_EffectWorld *output = nullptr;
    if (PF_Err err = extra->cb->checkout_layer_pixels(in->effect_ref, 0, &input))
        return err;
    if (PF_Err err = extra->cb->checkout_output(in->effect_ref, &output))
        return err;
    if (input == nullptr || output == nullptr)
        return PF_Err_NONE;
    PF_ParamDef layer{};
    // Wraps the world as parameter 0, the shape render expects. The structure is copied but its
    // data pointer still refers to the host's pixels.
    layer.u.ld = *input;
    PF_ParamDef *params[] = {&layer};
    // Set only while render and its script run, and cleared whatever error render returns, so a
    // later script on this thread cannot use callbacks from a finished call.
    smartCallbacks = extra->cb;
    const PF_Err err = render(in, params, output);
    smartCallbacks = nullptr;
    return err;
}

} // namespace

extern "C" {

// A const object at namespace scope has internal linkage in C++ unless declared extern first;
// without this line the host could not find the record by name.
PROBE_EXPORT extern const PF_PiPL PiPLResource;
const PF_PiPL PiPLResource = makeRecord();

PROBE_EXPORT PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData *in, PF_OutData *out, [[maybe_unused]] PF_ParamDef *params[],
                                   PF_LayerDef *output, void *extra)
{
    switch (cmd) {
    case PF_Cmd_ABOUT:
        return about(in, out);
    case PF_Cmd_GLOBAL_SETUP:
        return globalSetup(in, out);
    case PF_Cmd_GLOBAL_SETDOWN:
        return runScript(in, config.setdownScript, nullptr);
    case PF_Cmd_PARAMS_SETUP:
        return paramsSetup(in, out);
#ifdef PROBE_SMART
    // A smart plug-in ignores the plain render command.
    case PF_Cmd_SMART_PRE_RENDER:
        return smartPreRender(in, static_cast<PF_PreRenderExtra *>(extra));
    case PF_Cmd_SMART_RENDER:
        return smartRender(in, static_cast<PF_SmartRenderExtra *>(extra));
#else
    case PF_Cmd_RENDER:
        return render(in, params, output);
#endif
    case PF_Cmd_USER_CHANGED_PARAM:
        return runScript(in, config.changedScript, nullptr);
    case PF_Cmd_UPDATE_PARAMS_UI:
        return runScript(in, config.updateScript, nullptr);
    case PROBE_CMD_SCRIPT:
        // The script arrives through extra, and its results are written back into the caller's
        // ops. A null script does nothing and succeeds.
        return runScript(in, static_cast<ProbeScript *>(extra), output);
    case PROBE_CMD_CONFIGURE:
        // The struct is copied, but the scripts and the name it points to are not. They must stay
        // alive until the commands that use them have run or another configuration has replaced
        // this one.
        if (extra != nullptr)
            config = *static_cast<const ProbeConfig *>(extra);
        return PF_Err_NONE;
    default:
        return PF_Err_NONE;
    }
}

} // extern "C"
