// The GL side of a render command: the host's context is saved, this thread's
// own context made current, and the host's context put back when the scope
// ends, also when the command ends early.
#pragma once

#include "framework/gl/ContextRegistry.hpp"
#include "framework/gl/SavedContextGuard.hpp"

namespace Orvyn {

class RenderContextScope {
public:
    RenderContextScope() { ContextRegistry::threadContext()->makeCurrent(); }

    RenderContextScope(const RenderContextScope &) = delete;
    RenderContextScope &operator=(const RenderContextScope &) = delete;

    // Restores the host's context now rather than at the end of the scope.
    void restore() noexcept { hostContext_.restore(); }

private:
    SavedContextGuard hostContext_; // constructed first: captures before ours is made current
};

} // namespace Orvyn
