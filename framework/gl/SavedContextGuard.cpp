#include "framework/gl/SavedContextGuard.hpp"

namespace Orvyn {

SavedContextGuard::SavedContextGuard() noexcept
{
    qxglGetCurrentDC(&deviceContext_);
    context_ = qxglGetCurrentContext();
    api_ = qxglQueryAPI();
}

SavedContextGuard::~SavedContextGuard()
{
    restore();
}

void SavedContextGuard::restore() noexcept
{
    if (restored_)
        return;
    restored_ = true;

    // Our contexts are OpenGL ones, and qxglMakeCurrent has left that API
    // bound, so this sees ours if one is current.
    QXGLDeviceContext current{};
    qxglGetCurrentDC(&current);
    const QXGLContext currentContext = qxglGetCurrentContext();
    const bool unchanged = currentContext == context_ && current.display == deviceContext_.display &&
                           current.drawSurface == deviceContext_.drawSurface &&
                           current.readSurface == deviceContext_.readSurface;
    if (!unchanged) {
        // EGL keeps one current context per client API: ours has to be
        // released explicitly unless the host's takes its place in the
        // same API.
        if (currentContext != nullptr && (context_ == nullptr || api_ != QXGL_OPENGL_API))
            qxglMakeCurrent(nullptr, nullptr);
        if (context_ != nullptr)
            qxglMakeCurrentForAPI(&deviceContext_, context_, api_);
    }
    if (qxglQueryAPI() != api_)
        qxglBindAPI(api_);
}

} // namespace Orvyn
