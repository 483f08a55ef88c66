/*
 * Builds a small textured quad in one GL context and draws it in another that shares its objects,
 * so that the pixels read back can be compared with known texels. makeSharedScene fills the scene
 * and waits for GL to finish; sceneVisible then asks whether another context knows the names, and
 * drawScene adds the unshared objects, draws and reads back. The functions keep no state of their
 * own and work on the current context, so the caller must have one current on its thread, also
 * when deleting.
 */
#include "tests/contexts/SharedScene.hpp"

#include <glbinding/gl33core/gl.h>

#include <stdexcept>
#include <string>

using namespace gl33core;

namespace Orvyn::testing {
namespace {

// The locations 0 and 1 are fixed here and used as plain numbers in drawScene; change both
// together. The text starts right after the opening bracket because GLSL wants the version
// directive before any other code.
constexpr const char *kVertexShader = R"(#version 330
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 input_uv;
out vec2 uv;
void main()
{
    uv = input_uv;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

constexpr const char *kFragmentShader = R"(#version 330
uniform sampler2D videoTexture;
in vec2 uv;
out vec4 colourOut;
void main()
{
    colourOut = texture(videoTexture, uv);
}
)";

GLuint compile(GLenum type, const char *source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        // Zeroed, so that it is a valid empty string even if GL writes no log.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader: ") + log);
    }
    return shader;
}

GLuint link()
{
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked here; GL frees it when the program that holds it is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0)
        throw std::runtime_error("program did not link");
    return program;
}

} // namespace

unsigned makeRenderbuffer()
{
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Two by two pixels, one for each texel. The contents are undefined until something is drawn.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 2, 2);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return renderbuffer;
}

void deleteRenderbuffer(unsigned renderbuffer)
{
    GLuint name = renderbuffer;
    glDeleteRenderbuffers(1, &name);
}

SharedScene makeSharedScene()
{
    SharedScene scene;
    glGenTextures(1, &scene.texture);
    glBindTexture(GL_TEXTURE_2D, scene.texture);
    // The rows are 2 x 4 = 8 bytes without padding; this stops an alignment set earlier in the
    // context from changing how they are read.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 kSceneTexels.data());
    // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete and not sample its texels. Nearest also keeps neighbouring colours from mixing.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    // Two triangles as a strip: x, y, u, v.
    const float quad[] = {
        -1.f, -1.f, 0.f, 0.f, /**/ 1.f, -1.f, 1.f, 0.f,
        -1.f, 1.f,  0.f, 1.f, /**/ 1.f, 1.f,  1.f, 1.f,
    };
    glGenBuffers(1, &scene.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, scene.buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    scene.program = link();
    scene.renderbuffer = makeRenderbuffer();
    // Waits until the uploads are complete; without it, a context on another thread could use the
    // names before their contents are there.
    glFinish();
    return scene;
}

bool sceneVisible(const SharedScene &scene)
{
    // GL also answers false for a name that was generated but never bound. makeSharedScene binds
    // the texture, buffer and renderbuffer, so false here means that the context does not share
    // them.
    return glIsTexture(scene.texture) == GL_TRUE && glIsBuffer(scene.buffer) == GL_TRUE &&
           glIsProgram(scene.program) == GL_TRUE && glIsRenderbuffer(scene.renderbuffer) == GL_TRUE;
}

std::array<std::uint8_t, 16> drawScene(const SharedScene &scene, unsigned renderbuffer)
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("framebuffer incomplete");

    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    // glVertexAttribPointer records the buffer bound at that moment in the bound vertex array, so
    // both have to be bound before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, scene.buffer);
    glEnableVertexAttribArray(0);
    // Each vertex is four floats, 16 bytes: the position at byte 0 and the texture coordinate at
    // byte 8.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void *>(2 * sizeof(float)));

    // Maps one pixel to one texel: the first pixel's centre is at 0.5 / 2 = 0.25, which is also
    // the centre of the first texel.
    glViewport(0, 0, 2, 2);
    // One texel has alpha 128, which blending could mix with the background.
    glDisable(GL_BLEND);
    // No scene texel is all zero, so a pixel the quad missed shows up in the comparison.
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(scene.program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.texture);
    // Acts on the program in use, hence after glUseProgram. The value is kept in the shared
    // program, and threads drawing at once all write the same 0.
    glUniform1i(glGetUniformLocation(scene.program, "videoTexture"), 0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    std::array<std::uint8_t, 16> pixels{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows come back bottom first, in the order glTexImage2D took them, so the result compares
    // with kSceneTexels without a flip.
    glReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    // The same context may draw again in a later render, so no binding is left over for it.
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

void deleteSharedScene(const SharedScene &scene)
{
    GLuint texture = scene.texture;
    GLuint buffer = scene.buffer;
    glDeleteTextures(1, &texture);
    glDeleteBuffers(1, &buffer);
    glDeleteProgram(scene.program);
    deleteRenderbuffer(scene.renderbuffer);
}

} // namespace Orvyn::testing
