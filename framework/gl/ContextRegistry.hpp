// The plug-in's contexts: one root made at global set-up and one context
// for each host thread that renders, made on its first render and sharing
// its objects with the root.
#pragma once

#include "framework/gl/AEOpenGLContext.hpp"

#include <atomic>
#include <map>
#include <mutex>

namespace Orvyn {

class ContextRegistry {
public:
    ContextRegistry() = delete;

    // Global set-up: makes the root, which is left current. Raises
    // AESDK_OpenGL_Fault, leaving the root null, when it cannot be made.
    static void startup();

    // The root, or null outside global set-up .. global set-down and after
    // a failed start-up.
    static AEOpenGLContext *rootContext();

    // The calling thread's context, made on its first call; not made
    // current here unless it was just made. Raises AESDK_OpenGL_Fault when
    // it cannot be made, and the thread's next call tries again.
    static AEOpenGLContext *threadContext();

    // Global set-down: deletes every thread context and the root, also when
    // start-up failed. Nothing of ours is current afterwards.
    static void shutdown();

private:
    // Statics of the plug-in that carries the framework: hidden, so each
    // plug-in in a process has its own.
    static std::recursive_mutex mutex_;
    static std::map<int, AEOpenGLContext *> contexts_; // by thread slot
    static thread_local int threadSlot_;               // -1 until the thread has a context
    static std::atomic<int> slotCounter_;
    static AEOpenGLContext *root_;
};

} // namespace Orvyn
