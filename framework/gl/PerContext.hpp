// GL objects that each context must have of its own.
//
// Framebuffers and vertex arrays are container objects: a share group shares
// the buffers, textures, renderbuffers and programs they refer to, but not
// the containers themselves. A render on another host thread runs in another
// context, so an object kept from render to render has to exist once per
// context that renders. PerContext keeps one value per context, keyed by the
// platform context current when it is asked for, and makes it on the first
// request in that context.
//
// A value's names can only be deleted through GL while its own context is
// current. When the cache is cleared, the current context's value is deleted
// and every other one is forgotten: its objects go when its context is
// deleted. Clearing at global set-down is also what keeps the cache honest
// afterwards, because the platform may hand a deleted context's handle to a
// new context, which must not find the old names under it.
//
// A value type V provides `abandonGlNames(V &) noexcept` (found by
// argument-dependent lookup), which drops its names without any GL call;
// its destructor deletes them in the current context.
#pragma once

#include "framework/gl/AEOpenGLContext.hpp"
#include "framework/gl/GlObject.hpp"

#include <cstddef>
#include <map>
#include <mutex>
#include <utility>

namespace Orvyn {

template <class Kind>
void abandonGlNames(GlObject<Kind> &object) noexcept
{
    (void)object.release();
}

template <class Value>
class PerContext {
public:
    PerContext() = default;
    // Nothing is deleted through GL here: a cache still holding values when
    // it goes (a static at process exit) cannot know which context is
    // current, or whether it is ours.
    ~PerContext() { abandonAll(); }

    PerContext(const PerContext &) = delete;
    PerContext &operator=(const PerContext &) = delete;

    // The current context's value; `make()` builds it, in this context, on
    // the first request here. A context must be current.
    template <class Make>
    Value &get(Make &&make)
    {
        const QXGLContext context = currentPlatformContext();
        std::lock_guard lock(mutex_);
        auto found = values_.find(context);
        if (found == values_.end())
            found = values_.emplace(context, std::forward<Make>(make)()).first;
        return found->second;
    }

    // The current context's value, or null when it has none.
    Value *find()
    {
        const QXGLContext context = currentPlatformContext();
        std::lock_guard lock(mutex_);
        auto found = values_.find(context);
        return found == values_.end() ? nullptr : &found->second;
    }

    // Deletes the current context's value; the others stay.
    void eraseCurrent()
    {
        std::lock_guard lock(mutex_);
        if (values_.empty())
            return;
        values_.erase(currentPlatformContext());
    }

    // Deletes the current context's value and forgets every other one.
    void clear()
    {
        std::lock_guard lock(mutex_);
        if (values_.empty())
            return;
        const QXGLContext current = currentPlatformContext();
        for (auto &[context, value] : values_) {
            if (context != current || current == nullptr)
                abandonGlNames(value);
        }
        values_.clear();
    }

    // Contexts holding a value.
    std::size_t size() const
    {
        std::lock_guard lock(mutex_);
        return values_.size();
    }

private:
    void abandonAll() noexcept
    {
        for (auto &[context, value] : values_)
            abandonGlNames(value);
        values_.clear();
    }

    mutable std::mutex mutex_;
    std::map<QXGLContext, Value> values_;
};

// A vertex array that a renderer keeps from render to render, one per
// context. The vertex buffers it refers to are shared and made once; the
// array is made in each context on its first use there, so whatever an
// effect sets up in it must be set up again in a new context: either on
// every draw (bind the buffer and set the attribute pointers, as the quads
// here do) or in the `setup` of bind, which runs once per context.
class PerContextVertexArray {
public:
    // Binds the current context's array, made on its first use here, and
    // returns its name.
    gl::GLuint bind()
    {
        return bind([] {});
    }

    // As bind(); `setup()` runs with a newly made array bound, once in each
    // context.
    template <class Setup>
    gl::GLuint bind(Setup &&setup)
    {
        bool made = false;
        GlVertexArray &array = arrays_.get([&made] {
            made = true;
            return GlVertexArray::create();
        });
        gl::glBindVertexArray(array.name());
        if (made)
            std::forward<Setup>(setup)();
        return array.name();
    }

    // The current context's name, 0 when it has none yet.
    gl::GLuint current()
    {
        GlVertexArray *array = arrays_.find();
        return array != nullptr ? array->name() : 0;
    }

    // Deletes the current context's array and forgets the others'.
    void release() { arrays_.clear(); }

    std::size_t contextCount() const { return arrays_.size(); }

private:
    PerContext<GlVertexArray> arrays_;
};

} // namespace Orvyn
