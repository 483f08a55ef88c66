// The render target's part of one render: binding it pushes the render's
// layer; when the scope ends, every layer the render left on the stack is
// popped and deleted. A render that completes has popped its layer in the
// composite, so this only acts when a command ends early; without it each
// failed render would leave a full-frame multisampled layer behind.
#pragma once

#include "framework/render/OpenglRenderTarget.hpp"

#include <cstddef>

namespace Orvyn {

class RenderLayerScope {
public:
    RenderLayerScope(OpenglRenderTarget &target, bool depth,
                     OpenglRenderTarget::OldContents contents = OpenglRenderTarget::OldContents::Cleared)
        : target_(target), layersBefore_(target.layerCount())
    {
        try {
            target_.bind(depth, false, contents);
        } catch (...) {
            popPushed(); // no destructor runs for a scope never made
            throw;
        }
    }

    ~RenderLayerScope() { popPushed(); }

    RenderLayerScope(const RenderLayerScope &) = delete;
    RenderLayerScope &operator=(const RenderLayerScope &) = delete;

private:
    void popPushed() noexcept
    {
        try {
            // At most as many pops as there are layers to go, whatever
            // the target does.
            for (std::size_t extra = target_.layerCount(); extra > layersBefore_; --extra)
                target_.popToTexture(); // the resolved texture is deleted at once
        } catch (...) {
            // Nothing more can be done about a failure while unwinding; the
            // command already ends with an error.
        }
    }

    OpenglRenderTarget &target_;
    std::size_t layersBefore_;
};

} // namespace Orvyn
