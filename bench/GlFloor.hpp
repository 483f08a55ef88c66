// The least GL work a frame can cost on this machine: upload the frame as
// an RGBA8 texture, draw it once over a single-sample framebuffer, read
// the result back. Every effect's time is measured against it.
//
// Its own context, made through the platform layer and named to glbinding
// by its EGL handle as the plug-ins name theirs, and its own few objects.
#pragma once

#include "host/World.hpp"

#include <memory>
#include <string>

namespace Orvyn::Bench {

class GlFloor {
public:
    // Throws std::runtime_error when the context or a GL object cannot be
    // made. Leaves no context current.
    GlFloor(int width, int height);
    ~GlFloor();
    GlFloor(const GlFloor &) = delete;
    GlFloor &operator=(const GlFloor &) = delete;

    // Makes the floor's context current on this thread (plug-ins make
    // theirs current as they render).
    void makeCurrent();
    // One frame: 8-bit `input` in, the drawn frame back in 8-bit `output`,
    // both of the floor's size. The floor's context must be current.
    void frame(const Host::World &input, Host::World &output);

private:
    struct Objects;
    std::unique_ptr<Objects> objects_;
};

} // namespace Orvyn::Bench
