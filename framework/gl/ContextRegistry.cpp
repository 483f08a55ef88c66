#include "framework/gl/ContextRegistry.hpp"

#include <memory>

namespace Orvyn {

std::recursive_mutex ContextRegistry::mutex_;
std::map<int, AEOpenGLContext *> ContextRegistry::contexts_;
thread_local int ContextRegistry::threadSlot_ = -1;
std::atomic<int> ContextRegistry::slotCounter_{0};
AEOpenGLContext *ContextRegistry::root_ = nullptr;

void ContextRegistry::startup()
{
    std::lock_guard lock(mutex_);
    if (root_ != nullptr)
        return;
    root_ = new AEOpenGLContext(nullptr);
}

AEOpenGLContext *ContextRegistry::rootContext()
{
    return root_;
}

AEOpenGLContext *ContextRegistry::threadContext()
{
    std::lock_guard lock(mutex_);
    if (threadSlot_ != -1) {
        auto found = contexts_.find(threadSlot_);
        if (found != contexts_.end())
            return found->second;
        // The slot outlived its context (a render after set-down): the
        // thread gets a context anew rather than none.
    }
    const int slot = slotCounter_.fetch_add(1);
    // With no root (a failed start-up) the context is made the way the
    // root is: a legacy context, shared with nothing.
    auto context = std::make_unique<AEOpenGLContext>(root_);
    contexts_.emplace(slot, context.get());
    // Only now: a failed creation leaves the thread without a slot, so its
    // next render tries again.
    threadSlot_ = slot;
    return context.release();
}

void ContextRegistry::shutdown()
{
    std::lock_guard lock(mutex_);
    for (auto &[slot, context] : contexts_)
        delete context;
    contexts_.clear();
    delete root_;
    root_ = nullptr;
}

} // namespace Orvyn
