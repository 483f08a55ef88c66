#include "framework/gl/AEOpenGLContext.hpp"

#include "framework/gl/OpenGLFault.hpp"
#include "platform/ExtensionList.hpp"

#include <glbinding/Binding.h>
#include <glbinding/ContextInfo.h>
#include <glbinding/Meta.h>
#include <glbinding/Version.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

namespace Orvyn {
namespace {

// glbinding cannot find the current context under EGL by itself: every
// context is named to it by its EGL handle. glbinding is one library for
// the whole process, so these handles also keep our contexts apart from
// the host's and the other plug-ins'.
glbinding::ContextHandle bindingHandle(QXGLContext context)
{
    return static_cast<glbinding::ContextHandle>(reinterpret_cast<std::uintptr_t>(context));
}

} // namespace

AEOpenGLContext::AEOpenGLContext(const AEOpenGLContext *shareContext)
{
    try {
        createHiddenWindow();
        createGLContext(shareContext);
        // Function addresses are resolved on first use, not all at once.
        glbinding::Binding::initialize(bindingHandle(context_), true, false);
        makeCurrent();
        printContextInfo();
    } catch (...) {
        release();
        throw;
    }
}

AEOpenGLContext::~AEOpenGLContext()
{
    release();
}

void AEOpenGLContext::createHiddenWindow()
{
    if (qxglCreateHiddenWindow(&deviceContext_) == 0)
        throw AESDK_OpenGL_Fault("hidden window");
    hasWindow_ = true;
}

void AEOpenGLContext::createGLContext(const AEOpenGLContext *shareContext)
{
    if (qxglSetPixelFormat(&deviceContext_) == 0)
        throw AESDK_OpenGL_Fault("pixel format");

    if (shareContext == nullptr) {
        context_ = qxglCreateContext(&deviceContext_);
        if (context_ == nullptr)
            throw AESDK_OpenGL_Fault("legacy context");
        if (qxglMakeCurrent(&deviceContext_, context_) == 0)
            throw AESDK_OpenGL_Fault("make current");
        // Every context after the root is made with a version, so a driver
        // that cannot do that is refused here, once, at global set-up.
        if (!platform::hasExtension(qxglGetExtensionsString(&deviceContext_), QXGL_CREATE_CONTEXT_EXTENSION))
            throw AESDK_OpenGL_Fault("create-context extension");
        return;
    }

    // Shared at creation, while the new context holds no objects.
    context_ = qxglCreateContextAttribs(&deviceContext_, shareContext->handle(), 3, 3);
    if (context_ == nullptr)
        throw AESDK_OpenGL_Fault("OpenGL 3.3 context");
    if (qxglMakeCurrent(&deviceContext_, context_) == 0)
        throw AESDK_OpenGL_Fault("make current");
}

void AEOpenGLContext::makeCurrent() const
{
    // If this failed unnoticed, the GL calls that follow would land in
    // whatever context the host has current.
    if (qxglMakeCurrent(&deviceContext_, context_) == 0)
        throw AESDK_OpenGL_Fault("make current");
    glbinding::Binding::useContext(bindingHandle(context_));
}

void AEOpenGLContext::printContextInfo() const
{
    const glbinding::Version version = glbinding::ContextInfo::version();
    std::ostringstream banner;
    banner << '\n'
           << "OpenGL Version:  " << static_cast<int>(version.majorVersion()) << '.'
           << static_cast<int>(version.minorVersion()) << '\n'
           << "OpenGL Vendor:   " << glbinding::ContextInfo::vendor() << '\n'
           << "OpenGL Renderer: " << glbinding::ContextInfo::renderer() << '\n'
           << "OpenGL Revision: " << glbinding::Meta::glRevision() << " (gl.xml)\n"
           << '\n';
    // One write, so that banners of contexts made on two threads at once
    // do not interleave.
    const std::string text = banner.str();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void AEOpenGLContext::release() noexcept
{
    if (context_ != nullptr) {
        // glbinding is deliberately not told that the handle is gone. Its
        // releaseContext (2.1) trims every function's state table one entry
        // too far, so the context initialised just before this one would
        // fail every GL call afterwards. Keeping the entry is harmless: it
        // holds only function addresses, which glbinding takes from GLVND's
        // dispatch and are the same for every context, so a later context
        // that EGL gives the same handle works with it as it is.
        qxglDeleteContext(context_);
        context_ = nullptr;
    }
    if (hasWindow_) {
        qxglDestroyHiddenWindow(&deviceContext_);
        hasWindow_ = false;
    }
}

} // namespace Orvyn
