// A plug-in built from the framework alone, for the framework's tests. It
// declares one parameter of every kind, and its render reports what its GL
// context can see, so tests observe the context registry from outside.
#include "framework/gl/AEOpenGLContext.hpp"
#include "framework/gl/OpenGLFault.hpp"
#include "framework/plugin/EffectPlugin.hpp"
#include "framework/plugin/RenderFrame.hpp"

#include <glbinding/gl33core/gl.h>

#include <array>
#include <new>
#include <system_error>

namespace Orvyn::FrameworkProbe {

using namespace gl33core;

constexpr std::array<A_u_char, 4> kTexel{10, 20, 30, 40};

class ProbeRender {
public:
    ProbeRender() = default;
    ProbeRender(const ProbeRender &) = delete;
    ProbeRender &operator=(const ProbeRender &) = delete;

    ~ProbeRender()
    {
        // Without a current context (set-down after a failed set-up) the
        // texture goes with the context that holds it.
        if (sharedTexture_ != 0 && currentPlatformContext() != nullptr)
            glDeleteTextures(1, &sharedTexture_);
    }

    // The render's one pass: the layer is cleared to an opaque colour that
    // carries the verdict, which the framework's composite and read-back
    // bring to every output pixel unchanged: red 1 (of 255) when this render
    // made the shared texture, green 1 when an earlier render's texture was
    // visible and intact.
    void render(const RenderFrame &)
    {
        const PF_Pixel verdict = checkSharedTexture();
        glClearColor(verdict.red / 255.0f, verdict.green / 255.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

private:
    // Makes one texture on the first render and checks on every later one,
    // from whatever thread's context, that it is still there.
    PF_Pixel checkSharedTexture()
    {
        PF_Pixel verdict{255, 0, 0, 0};
        if (sharedTexture_ == 0) {
            glGenTextures(1, &sharedTexture_);
            glBindTexture(GL_TEXTURE_2D, sharedTexture_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kTexel.data());
            glBindTexture(GL_TEXTURE_2D, 0);
            glFlush(); // finished before another context looks at it
            verdict.red = 1;
        } else if (glIsTexture(sharedTexture_) == GL_TRUE) {
            std::array<A_u_char, 4> texel{};
            glBindTexture(GL_TEXTURE_2D, sharedTexture_);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
            glBindTexture(GL_TEXTURE_2D, 0);
            if (texel == kTexel)
                verdict.green = 1;
        }
        return verdict;
    }

    GLuint sharedTexture_ = 0;
};

// The same source builds a second plug-in, so tests can load two plug-ins
// made from the framework into one process.
#ifdef QX_PROBE_SECOND_COPY
#define QX_PROBE_NAME "QX Framework Probe B"
#define QX_PROBE_MATCH_NAME "QX_Framework_Probe_B"
#else
#define QX_PROBE_NAME "QX Framework Probe"
#define QX_PROBE_MATCH_NAME "QX_Framework_Probe"
#endif

// What the user-changed-parameter command raises, by the changed index, so
// tests see every kind of failure end at the entry point.
enum ThrowingParam : PF_ParamIndex {
    kThrowsBadAlloc = 1,
    kThrowsHostError = 2,
    kThrowsGLFault = 3,
    kThrowsSystemError = 4,
};

struct ProbeEffect {
    static constexpr PluginIdentity identity{
        QX_PROBE_NAME,
        QX_PROBE_MATCH_NAME,
        QX_PROBE_NAME,
        13,
        14,
        PF_VERSION_WORD(1, 3, 0, 0, 1),
        PF_OutFlag_NONE,
        PF_OutFlag2_NONE,
        {PF_Cmd_ABOUT, PF_Cmd_GLOBAL_SETUP, PF_Cmd_GLOBAL_SETDOWN, PF_Cmd_PARAMS_SETUP,
         PF_Cmd_RENDER, PF_Cmd_USER_CHANGED_PARAM},
    };

    using Renderer = ProbeRender;

    static constexpr ParamDeclaration parameters[] = {
        sliderParam(1, "Whole Number", {-100, 100}, {0, 50}, 7),
        fixedSliderParam(2, "Fixed Number", {-10, 10}, {0, 5}, 2.5, 2, PF_ValueDisplayFlag_PERCENT),
        floatSliderParam(3, "Real Number", {0, 300}, {0, 100}, 50, 1, PF_ValueDisplayFlag_PERCENT),
        angleParam(4, "Turn", 45),
        checkboxParam(5, "", "Switch", true),
        colorParam(6, "Tint", PF_Pixel{255, 255, 128, 0}),
        groupStartParam(7, "Placement"),
        pointParam(8, "Spot", 25, 75),
        popupParam(9, "Choice", 2, 1, "First|Second|Third").withFlags(PF_ParamFlag_SUPERVISE),
        groupEndParam(10),
        layerParam(11, "Other Layer"),
        customControlParam(12, "Control", 200, 50,
                           PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_CANNOT_INTERP |
                               PF_ParamFlag_SUPERVISE)
            .withUIFlags(PF_PUI_CONTROL | PF_PUI_INVISIBLE),
    };

    static PF_Err userChangedParam(Renderer &, const CommandContext &ctx)
    {
        switch (ctx.extraAs<PF_UserChangedParamExtra>()->param_index) {
        case kThrowsBadAlloc:
            throw std::bad_alloc();
        case kThrowsHostError:
            throw static_cast<int>(PF_Err_OUT_OF_MEMORY);
        case kThrowsGLFault:
            throw AESDK_OpenGL_Fault("probe");
        case kThrowsSystemError:
            throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
        default:
            return PF_Err_NONE;
        }
    }
};

} // namespace Orvyn::FrameworkProbe

QX_EFFECT_PLUGIN(Orvyn::FrameworkProbe::ProbeEffect);
