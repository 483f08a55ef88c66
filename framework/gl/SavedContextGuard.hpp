// Puts back whatever GL context the host had current on this thread when a
// command began, once, at the latest when the guard goes out of scope.
#pragma once

#include "platform/qxgl.h"

namespace Orvyn {

class SavedContextGuard {
public:
    SavedContextGuard() noexcept;
    ~SavedContextGuard();

    SavedContextGuard(const SavedContextGuard &) = delete;
    SavedContextGuard &operator=(const SavedContextGuard &) = delete;

    // Makes the host's context, display and surfaces current again when
    // they are not, and binds the host's client API again; when the host
    // had no context, ours is released so that none is current. Only the
    // first call does anything, and nothing here fails visibly.
    //
    // glbinding's own notion of the current context is not put back: a host
    // that calls GL through glbinding names its context to glbinding again
    // after each command.
    void restore() noexcept;

private:
    bool restored_ = false;
    QXGLDeviceContext deviceContext_{};
    QXGLContext context_ = nullptr;
    unsigned api_ = 0;
};

} // namespace Orvyn
