// The pass-through test plug-ins: each copies its input, converted and
// premultiplied as every effect does, in one full-frame pass. One source
// builds several plug-ins (see CMakeLists.txt):
//
//   QX_PASS_THROUGH_DEEP   declares deep colour: 8- and 16-bit worlds,
//                          pixel format asked from the host;
//   QX_PASS_THROUGH_SMART  smart render with deep and float colour;
//   QX_PASS_THROUGH_DEPTH  a depth buffer with its layer, multisampled, as
//                          an effect that draws meshes asks;
//   none of these          the plain RENDER plug-in, 8-bit only.
//
// Beside its output it answers a private command (PassThroughProtocol.h)
// with what the tests cannot see from the host: the render target's layer
// stack, whether the last input texture is gone, the GL state its pass
// began with; and it can be told to fail half-way, to give a result of its
// own after drawing, or to copy its input texture out.
#include "PassThroughProtocol.h"

#include "framework/gl/QuadObjects.hpp"
#include "framework/plugin/EffectPlugin.hpp"
#include "framework/plugin/RenderContextScope.hpp"
#include "framework/render/OpenglRenderTarget.hpp"
#include "framework/render/ShaderConventions.hpp"

#include <glbinding/gl33core/gl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvyn::PassThrough {

using namespace gl33core;

// The layer and the input have one size, so each fragment reads its own
// texel, exactly.
constexpr const char *kFragmentBody = R"(
uniform sampler2D videoTexture;
uniform float multiplier16bit;
in vec2 uv;
out vec4 colourOut;
void main()
{
    vec4 colour = swapChannel(texelAtFragment(videoTexture) * multiplier16bit);
    colourOut = vec4(colour.rgb * colour.a, colour.a);
}
)";

class PassThroughRender {
public:
    PassThroughRender() = default;
    PassThroughRender(const PassThroughRender &) = delete;
    PassThroughRender &operator=(const PassThroughRender &) = delete;

    PF_Err render(const RenderFrame &frame)
    {
        noteFrame(frame);
        if (captureNext_ != nullptr)
            captureInput(frame);
        draw(frame);
        if (failNext_) {
            failNext_ = false;
            failHalfWay(frame);
        }
        return std::exchange(resultNext_, PF_Err_NONE);
    }

    PF_Err answer(PassThroughProbe &probe)
    {
        switch (probe.request) {
        case kPassThroughFailNextPass:
            failNext_ = true;
            return PF_Err_NONE;
        case kPassThroughCaptureInput:
            captureNext_ = probe.capture;
            captureFloats_ = probe.captureFloats;
            capturedWidth_ = capturedHeight_ = 0;
            return PF_Err_NONE;
        case kPassThroughResultNextPass:
            resultNext_ = probe.passResult;
            return PF_Err_NONE;
        case kPassThroughCheckLayerCleared:
            checkLayerCleared_ = true;
            return PF_Err_NONE;
        case kPassThroughReport:
            report(probe);
            return PF_Err_NONE;
        default:
            return PF_Err_BAD_CALLBACK_PARAM;
        }
    }

private:
    void draw(const RenderFrame &frame)
    {
        if (!quad_.program) {
            quad_.program = std::make_unique<OpenglShader>(
                kFullFrameQuadVertexShader, std::string("#version 330\n") + kSwapChannelGlsl + kTexelAtFragmentGlsl + kFragmentBody);
            quad_.program->addAttribute("position", 0);
            quad_.program->addAttribute("input_uv", 1);
        }
        OpenglShader &program = *quad_.program;
        program.use();
        quad_.bindVertices(kFullFrameQuadVertices);
        program.setAttributePointer3(0, kQuadPositionOffset, kQuadVertexStride);
        program.setAttributePointer2(1, kQuadUvOffset, kQuadVertexStride);
        program.setTexture("videoTexture", frame.inputTexture, 0);
        program.setUniform1f("multiplier16bit", frame.multiplier16bit());
        glDrawArrays(GL_TRIANGLES, 0, kQuadVertexCount);
        program.disableAttribute(0);
        program.disableAttribute(1);
        QuadObjects::unbind();
        glBindTexture(GL_TEXTURE_2D, 0);
        ++passes_;
    }

    // What the framework promises a pass when it begins.
    void noteFrame(const RenderFrame &frame)
    {
        unsigned faults = 0;
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        if (viewport[0] != 0 || viewport[1] != 0 || viewport[2] != frame.width || viewport[3] != frame.height)
            faults |= kStartViewport;
        if (glIsEnabled(GL_BLEND) == GL_TRUE)
            faults |= kStartBlend;
        if (glIsEnabled(GL_MULTISAMPLE) != GL_TRUE)
            faults |= kStartMultisample;
        auto integer = [](GLenum name) {
            GLint value = 0;
            glGetIntegerv(name, &value);
            return value;
        };
        if (integer(GL_VERTEX_ARRAY_BINDING) != 0)
            faults |= kStartVertexArray;
        if (integer(GL_ARRAY_BUFFER_BINDING) != 0)
            faults |= kStartArrayBuffer;
        if (integer(GL_ACTIVE_TEXTURE) != static_cast<GLint>(GL_TEXTURE0))
            faults |= kStartTextureUnit;
        if (integer(GL_TEXTURE_BINDING_2D) != 0)
            faults |= kStartTextureBound;
        if (integer(GL_UNPACK_ROW_LENGTH) != 0)
            faults |= kStartUnpackRowLength;
        if (frame.target.layerCount() != 1)
            faults |= kStartLayerCount;

        GLint depthType = 0;
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
        depthAttached_ = depthType == static_cast<GLint>(GL_RENDERBUFFER);
        layerSamples_ = 0;
        glGetIntegerv(GL_SAMPLES, &layerSamples_);
        // The layer's storage is taken again from render to render: this
        // effect asks for it cleared, so the render before must not show.
        if (checkLayerCleared_ && layerSamples_ == 0 && !layerIsTransparent(frame.width, frame.height))
            faults |= kStartLayerNotCleared;
        startStateFaults_ = faults;

        inputTexture_ = frame.inputTexture;
        format_ = frame.transfer.format;
        bytesPerPixel_ = frame.transfer.bytesPerPixel;
        multiplier16bit_ = frame.multiplier16bit();
    }

    static bool layerIsTransparent(int width, int height)
    {
        std::vector<GLubyte> bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        return std::all_of(bytes.begin(), bytes.end(), [](GLubyte b) { return b == 0; });
    }

    void captureInput(const RenderFrame &frame)
    {
        const std::size_t needed = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4;
        if (needed <= captureFloats_) {
            glBindTexture(GL_TEXTURE_2D, frame.inputTexture);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, captureNext_);
            glBindTexture(GL_TEXTURE_2D, 0);
            capturedWidth_ = frame.width;
            capturedHeight_ = frame.height;
        }
        captureNext_ = nullptr;
    }

    // An effect that fails after pushing a layer of its own and making an
    // intermediate texture: the framework must take both away.
    [[noreturn]] void failHalfWay(const RenderFrame &frame)
    {
        frame.target.pushLayer(false, false);
        GlTexture intermediate = frame.target.createEmptyTexture(frame.size());
        throw static_cast<int>(PF_Err_OUT_OF_MEMORY);
    }

    void report(PassThroughProbe &probe)
    {
        OpenglRenderTarget &target = OpenglRenderTarget::instance();
        probe.layerCount = target.layerCount();
        probe.targetWidth = target.width();
        probe.targetHeight = target.height();
        probe.passes = passes_;
        probe.inputTextureLive = 0;
        if (inputTexture_ != 0) {
            RenderContextScope gl;
            probe.inputTextureLive = glIsTexture(inputTexture_) == GL_TRUE ? 1 : 0;
        }
        probe.inputTexture = inputTexture_;
        probe.depthAttached = depthAttached_ ? 1 : 0;
        probe.layerSamples = layerSamples_;
        probe.startStateFaults = startStateFaults_;
        probe.format = format_;
        probe.bytesPerPixel = bytesPerPixel_;
        probe.multiplier16bit = multiplier16bit_;
        probe.capturedWidth = capturedWidth_;
        probe.capturedHeight = capturedHeight_;
    }

    QuadObjects quad_;

    bool failNext_ = false;
    bool checkLayerCleared_ = false;
    PF_Err resultNext_ = PF_Err_NONE;
    float *captureNext_ = nullptr;
    std::size_t captureFloats_ = 0;
    int capturedWidth_ = 0;
    int capturedHeight_ = 0;

    int passes_ = 0;
    GLuint inputTexture_ = 0;
    bool depthAttached_ = false;
    GLint layerSamples_ = 0;
    unsigned startStateFaults_ = 0;
    PF_PixelFormat format_ = PF_PixelFormat_INVALID;
    std::size_t bytesPerPixel_ = 0;
    float multiplier16bit_ = 0.0f;
};

#if defined(QX_PASS_THROUGH_SMART)
#define QX_PASS_THROUGH_NAME "QX Pass Through Smart"
#define QX_PASS_THROUGH_MATCH_NAME "QX_Pass_Through_Smart"
constexpr PF_OutFlags kOutFlags = PF_OutFlag_DEEP_COLOR_AWARE;
constexpr PF_OutFlags2 kOutFlags2 = PF_OutFlag2_SUPPORTS_SMART_RENDER | PF_OutFlag2_FLOAT_COLOR_AWARE;
constexpr CommandSet kCommands{PF_Cmd_ABOUT,           PF_Cmd_GLOBAL_SETUP, PF_Cmd_GLOBAL_SETDOWN,
                               PF_Cmd_PARAMS_SETUP,    PF_Cmd_SMART_PRE_RENDER, PF_Cmd_SMART_RENDER,
                               QX_PASS_THROUGH_PROBE_CMD};
#else
#if defined(QX_PASS_THROUGH_DEEP)
#define QX_PASS_THROUGH_NAME "QX Pass Through Deep"
#define QX_PASS_THROUGH_MATCH_NAME "QX_Pass_Through_Deep"
constexpr PF_OutFlags kOutFlags = PF_OutFlag_DEEP_COLOR_AWARE;
#elif defined(QX_PASS_THROUGH_DEPTH)
#define QX_PASS_THROUGH_NAME "QX Pass Through Depth"
#define QX_PASS_THROUGH_MATCH_NAME "QX_Pass_Through_Depth"
constexpr PF_OutFlags kOutFlags = PF_OutFlag_NONE;
#else
#define QX_PASS_THROUGH_NAME "QX Pass Through"
#define QX_PASS_THROUGH_MATCH_NAME "QX_Pass_Through"
constexpr PF_OutFlags kOutFlags = PF_OutFlag_NONE;
#endif
constexpr PF_OutFlags2 kOutFlags2 = PF_OutFlag2_NONE;
constexpr CommandSet kCommands{PF_Cmd_ABOUT,        PF_Cmd_GLOBAL_SETUP, PF_Cmd_GLOBAL_SETDOWN,
                               PF_Cmd_PARAMS_SETUP, PF_Cmd_RENDER,       QX_PASS_THROUGH_PROBE_CMD};
#endif

struct PassThroughEffect {
    static constexpr PluginIdentity identity{
        QX_PASS_THROUGH_NAME, QX_PASS_THROUGH_MATCH_NAME, QX_PASS_THROUGH_NAME, 13, 14,
        PF_VERSION_WORD(1, 0, 0, 0, 1), kOutFlags, kOutFlags2, kCommands,
    };

    using Renderer = PassThroughRender;

    // Its pass reads one texel a pixel with texelFetch: the input can be
    // held as deep as the world and no wider.
#if defined(QX_PASS_THROUGH_DEPTH)
    static constexpr RenderOptions renderOptions{
        .depthBuffer = true, .multisample = true, .inputFormat = UploadFormat::Exact};
#else
    static constexpr RenderOptions renderOptions{.inputFormat = UploadFormat::Exact};
#endif

    // No parameters: the input layer alone.
    static PF_Err setupParameters(const CommandContext &ctx)
    {
        ctx.out_data->num_params = 1;
        return PF_Err_NONE;
    }

    static PF_Err otherCommand(Renderer &renderer, const CommandContext &ctx)
    {
        auto *probe = ctx.extraAs<PassThroughProbe>();
        if (ctx.cmd != QX_PASS_THROUGH_PROBE_CMD || probe == nullptr)
            return PF_Err_BAD_CALLBACK_PARAM;
        return renderer.answer(*probe);
    }
};

} // namespace Orvyn::PassThrough

QX_EFFECT_PLUGIN(Orvyn::PassThrough::PassThroughEffect);
