/*
 * Sends a frame through OpenGL with as little work as possible: upload to a texture, one triangle
 * that copies it into a renderbuffer, and a read-back. The constructor builds all GL objects once
 * in a hidden window's context and then releases that context. A caller therefore calls
 * makeCurrent on its thread before the first frame, and can then repeat frame as often as it
 * likes. Objects owns every handle and also cleans up after a half-finished construction.
 */
#include "GlFloor.hpp"

#include "platform/qxgl.h"

#include <glbinding/Binding.h>
#include <glbinding/gl33core/gl.h>

#include <cstdint>
#include <stdexcept>

using namespace gl33core;

namespace Orvyn::Bench {

namespace {

// Vertices 0, 1 and 2 give the corners (0,0), (2,0) and (0,2), hence positions (-1,-1), (3,-1) and
// (-1,3). The part inside the viewport has uv running from 0 to 1, and no vertex buffer is needed.
const char *const kVertexShader = R"(#version 330 core
// One triangle that covers the viewport, from the vertex number alone.
out vec2 uv;
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char *const kFragmentShader = R"(#version 330 core
uniform sampler2D frame;
in vec2 uv;
out vec4 colour;
void main()
{
    colour = texture(frame, uv);
}
)";

// glbinding identifies a context by an integer, so the pointer's value serves as the key.
glbinding::ContextHandle bindingHandle(QXGLContext context)
{
    return static_cast<glbinding::ContextHandle>(reinterpret_cast<std::uintptr_t>(context));
}

// Needs a current context. On failure the shader is deleted before the throw, and the message
// carries at most 1023 characters of the log.
GLuint compile(GLenum type, const char *source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("floor shader: ") + log);
    }
    return shader;
}

} // namespace

// The context and what lives in it; the destructor releases them in order.
struct GlFloor::Objects {
    QXGLDeviceContext dc{};
    // Set once the window exists, so that the destructor does not destroy one that was never made.
    bool window = false;
    QXGLContext context = nullptr;
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint texture = 0;
    GLuint renderbuffer = 0;
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;

    // Works at whatever stage construction stopped: names still 0 are ignored by the glDelete
    // calls.
    ~Objects()
    {
        // GL deletes act on the current context. If it cannot be made current they are skipped,
        // and the objects go with the context itself.
        if (context != nullptr && qxglMakeCurrent(&dc, context) != 0) {
            glbinding::Binding::useContext(bindingHandle(context));
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(1, &renderbuffer);
            glDeleteTextures(1, &texture);
            glDeleteVertexArrays(1, &vertexArray);
            glDeleteProgram(program);
            // Released before deletion, so the context is no longer current when it is destroyed;
            // the window it was made for goes last.
            qxglMakeCurrent(nullptr, nullptr);
        }
        if (context != nullptr)
            qxglDeleteContext(context);
        if (window)
            qxglDestroyHiddenWindow(&dc);
    }
};

// objects_ is complete before the body starts, so a throw below still runs its destructor although
// GlFloor's own does not run.
GlFloor::GlFloor(int width, int height) : objects_(std::make_unique<Objects>())
{
    Objects &o = *objects_;
    o.width = width;
    o.height = height;
    if (qxglCreateHiddenWindow(&o.dc) == 0)
        throw std::runtime_error("floor: no hidden window");
    o.window = true;
    if (qxglSetPixelFormat(&o.dc) == 0)
        throw std::runtime_error("floor: no pixel format");
    o.context = qxglCreateContextAttribs(&o.dc, nullptr, 3, 3);
    if (o.context == nullptr || qxglMakeCurrent(&o.dc, o.context) == 0)
        throw std::runtime_error("floor: no OpenGL 3.3 context");
    // The false leaves GL functions to be looked up at their first call; the untimed frame in
    // runFloor absorbs that cost for frame().
    glbinding::Binding::initialize(bindingHandle(o.context), true, false);
    glbinding::Binding::useContext(bindingHandle(o.context));

    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    o.program = glCreateProgram();
    glAttachShader(o.program, vertex);
    glAttachShader(o.program, fragment);
    glLinkProgram(o.program);
    // Attached shaders are only marked for deletion here and live on until the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(o.program, GL_LINK_STATUS, &linked);
    if (linked == 0)
        throw std::runtime_error("floor: program does not link");
    glUseProgram(o.program);
    // Sets the sampler to texture unit 0, the unit active by default; glUniform1i acts on the
    // program in use.
    glUniform1i(glGetUniformLocation(o.program, "frame"), 0);
    // Holds no attributes, but the core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &o.vertexArray);

    glGenTextures(1, &o.texture);
    glBindTexture(GL_TEXTURE_2D, o.texture);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete. Nearest also copies texels unblended at equal size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Allocates storage only; each frame refills it without allocating again.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    glGenRenderbuffers(1, &o.renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, o.renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &o.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, o.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, o.renderbuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("floor: framebuffer incomplete");
    // Leaves no context current, so another thread may take it up through makeCurrent.
    qxglMakeCurrent(nullptr, nullptr);
}

GlFloor::~GlFloor() = default;

void GlFloor::makeCurrent()
{
    if (qxglMakeCurrent(&objects_->dc, objects_->context) == 0)
        throw std::runtime_error("floor: cannot make the context current");
    glbinding::Binding::useContext(bindingHandle(objects_->context));
}

// Both worlds must have the size given to the constructor and four bytes per pixel.
void GlFloor::frame(const Host::World &input, Host::World &output)
{
    const Objects &o = *objects_;
    glBindTexture(GL_TEXTURE_2D, o.texture);
    // GL counts row length in pixels, so padded rows are stepped over correctly: 7744 bytes per
    // row means 1936 pixels, even if 1920 are used.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(input.rowBytes() / 4));
    // The host's ARGB bytes are labelled RGBA here and in the read-back, so they return in the
    // same order. Row 0 is likewise first both ways, so nothing is flipped.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, o.width, o.height, GL_RGBA, GL_UNSIGNED_BYTE, input.row(0));

    glBindFramebuffer(GL_FRAMEBUFFER, o.framebuffer);
    glViewport(0, 0, o.width, o.height);
    glUseProgram(o.program);
    glBindVertexArray(o.vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(output.rowBytes() / 4));
    // Reading into client memory waits for the draw to finish, so the time of a frame includes the
    // rendering.
    glReadPixels(0, 0, o.width, o.height, GL_RGBA, GL_UNSIGNED_BYTE, output.row(0));
}

} // namespace Orvyn::Bench
