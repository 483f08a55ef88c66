// GL objects that one thread's context makes and another's uses: a 2 x 2
// texture, a vertex buffer holding a full-viewport quad, and a program that
// draws the texture through it. The objects are shared through the root;
// framebuffers and vertex arrays are not, so each drawing context makes its
// own.
#pragma once

#include <array>
#include <cstdint>

namespace Orvyn::testing {

struct SharedScene {
    unsigned texture = 0;
    unsigned buffer = 0;
    unsigned program = 0;
    unsigned renderbuffer = 0; // a 2 x 2 RGBA8 colour target
};

// The texture's texels, RGBA8, bottom row first.
inline constexpr std::array<std::uint8_t, 16> kSceneTexels = {
    255, 0,   0,   255, /**/ 0,   255, 0,   255, //
    0,   0,   255, 255, /**/ 255, 255, 255, 128,
};

// Made in the current context, finished so that other contexts see it.
SharedScene makeSharedScene();

// True when every object of the scene is known to the current context.
bool sceneVisible(const SharedScene &scene);

// Draws the texture over the whole of a 2 x 2 colour renderbuffer through
// the shared program and buffer, with a framebuffer and a vertex array of
// the current context, and reads the pixels back (RGBA8, bottom row first).
std::array<std::uint8_t, 16> drawScene(const SharedScene &scene, unsigned renderbuffer);

unsigned makeRenderbuffer();
void deleteRenderbuffer(unsigned renderbuffer);
void deleteSharedScene(const SharedScene &scene);

} // namespace Orvyn::testing
