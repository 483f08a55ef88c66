/*
 * Carries the GL tests from context set-up to the checks on what a render left behind. The fixture
 * starts the context registry and makes a context current, which the passes, texture helpers and
 * queries below all rely on, since they act on whatever context is current. RenderThread hands
 * tasks through a locked queue to one lasting worker, and its caller waits for each result. The
 * passes draw the framework's full-frame quad and unbind what they used, and the pixel-store
 * settings changed for a transfer are put back to GL's default of 4.
 */
#include "tests/gl/GlTestSupport.hpp"

#include "framework/gl/ContextRegistry.hpp"
#include "framework/gl/SavedContextGuard.hpp"
#include "framework/render/OpenglRenderTarget.hpp"

#include <glbinding/gl/boolean.h>
#include <glbinding/gl/functions.h>

#include <gtest/gtest.h>

#include <memory>

using namespace gl;

namespace Orvyn::testing {
namespace {

constexpr const char *kPositionOnlyVertex = R"(#version 330
in vec3 position;
void main()
{
    gl_Position = vec4(position, 1.0);
}
)";

constexpr const char *kColourFragment = R"(#version 330
uniform vec4 colour;
out vec4 colourOut;
void main()
{
    colourOut = colour;
}
)";

// The input `uv` has to match, by name and type, an output of the framework's full-frame vertex
// shader, or the program does not link.
constexpr const char *kTextureFragment = R"(#version 330
uniform sampler2D image;
in vec2 uv;
out vec4 colourOut;
void main()
{
    colourOut = texture(image, uv);
}
)";

} // namespace

// The base fixture goes first, then the registry, and only then can this thread's context be made
// current. Draining errors last reports a GL error from set-up here instead of in the test's own
// checks.
void GlFixture::SetUp()
{
    RegistryFixture::SetUp();
    ContextRegistry::startup();
    ContextRegistry::threadContext()->makeCurrent();
    ASSERT_TRUE(drainErrors().empty());
}

void GlFixture::TearDown()
{
    // GL deletes objects in the current context, so the root is made current before the render
    // target goes. The root is null if a test has already shut the registry down. The base class
    // comes last, as the contexts must still exist for the steps above.
    if (AEOpenGLContext *root = ContextRegistry::rootContext())
        root->makeCurrent();
    OpenglRenderTarget::instance().destroy();
    RegistryFixture::TearDown();
}

// The worker starts running at once and uses the mutex, condition and queue, so thread_ must
// remain the last member declared.
RenderThread::RenderThread() : thread_([this] { loop(); }) {}

RenderThread::~RenderThread()
{
    {
        // The flag is set under the lock so that the change cannot fall between the worker's test
        // of it and its wait, where the wake-up would be lost.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

// Blocks until the task has finished, which is why capturing it by reference works. An exception
// thrown by the task is rethrown here by get(). Calling run() from inside a task would wait for
// ever, as the only worker is the one waiting.
void RenderThread::run(const std::function<void()> &task)
{
    std::packaged_task<void()> render([&task] {
        // The guard has to come before makeCurrent, or it would save the thread's own context
        // instead of the previous one. Its destructor also runs when the task throws.
        SavedContextGuard hostContext;
        ContextRegistry::threadContext()->makeCurrent();
        task();
    });
    // The future must be taken before the packaged task is moved into the queue.
    std::future<void> done = render.get_future();
    {
        std::lock_guard lock(mutex_);
        tasks_.push(std::move(render));
    }
    wake_.notify_one();
    done.get();
}

void RenderThread::loop()
{
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // Waking with an empty queue can only mean stopping. Tasks still queued when stopping_
            // is set are run first, and the thread ends after the last one.
            if (tasks_.empty())
                return;
            task = std::move(tasks_.front());
            tasks_.pop();
        }
        // Runs after the lock is released, so other threads can queue work during a long render.
        task();
    }
}

ColourPass::ColourPass()
{
    quad_.program = std::make_unique<OpenglShader>(kPositionOnlyVertex, kColourFragment);
    // Location 0 here is the one draw() points at the vertex data and disables afterwards; the
    // numbers must agree.
    quad_.program->addAttribute("position", 0);
}

void ColourPass::draw(const std::array<float, 4> &rgba)
{
    quad_.program->use();
    quad_.bindVertices(kFullFrameQuadVertices);
    // The quad's vertices also hold texture coordinates, which this shader has no input for. The
    // stride steps over them.
    quad_.program->setAttributePointer3(0, kQuadPositionOffset, kQuadVertexStride);
    quad_.program->setUniform4f("colour", rgba[0], rgba[1], rgba[2], rgba[3]);
    glDrawArrays(GL_TRIANGLES, 0, kQuadVertexCount);
    quad_.program->disableAttribute(0);
    QuadObjects::unbind();
}

TexturePass::TexturePass()
{
    quad_.program = std::make_unique<OpenglShader>(kFullFrameQuadVertexShader, kTextureFragment);
    quad_.program->addAttribute("position", 0);
    quad_.program->addAttribute("input_uv", 1);
}

void TexturePass::draw(GLuint texture)
{
    quad_.program->use();
    quad_.bindVertices(kFullFrameQuadVertices);
    quad_.program->setAttributePointer3(0, kQuadPositionOffset, kQuadVertexStride);
    quad_.program->setAttributePointer2(1, kQuadUvOffset, kQuadVertexStride);
    // Bound to texture unit 0. The caller keeps ownership of the texture, and draw() only unbinds
    // it at the end.
    quad_.program->setTexture("image", texture, 0);
    glDrawArrays(GL_TRIANGLES, 0, kQuadVertexCount);
    quad_.program->disableAttribute(0);
    quad_.program->disableAttribute(1);
    glBindTexture(GL_TEXTURE_2D, 0);
    QuadObjects::unbind();
}

// `texels` must hold width * height * 4 bytes, 24 for a 3 by 2 image; GL gets only the pointer and
// cannot check. The caller owns the returned name and has to delete it.
GLuint makeTexture(int width, int height, const std::vector<std::uint8_t> &texels)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_RGBA8), width, height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL's default minifying filter expects mipmaps. With only level 0 uploaded, the texture would
    // be incomplete and could not be sampled without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GL_NEAREST));
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

GlTexture makeFloatTexture(int width, int height, const float *texels)
{
    GlTexture texture = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(GL_CLAMP_TO_EDGE));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(GL_CLAMP_TO_EDGE));
    // With null `texels`, GL allocates the storage and leaves its contents undefined, which suits
    // a texture that is drawn into before it is read.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(GL_RGBA32F), width, height, 0, GL_RGBA, GL_FLOAT,
                 texels);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// Reads the whole of level 0, so `texels` needs room for width * height * 4 floats of the
// texture's real size. Leaves no 2-D texture bound.
void readFloatTexels(GLuint texture, float *texels)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

std::vector<std::uint8_t> readPixels(int width, int height)
{
    // The 0xAB fill tells a read that failed from one that returned transparent black. Widening
    // before multiplying keeps the size from overflowing an int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0xAB);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}

GLint integer(GLenum pname)
{
    GLint value = 0;
    glGetIntegerv(pname, &value);
    return value;
}

std::array<GLint, 4> viewport()
{
    std::array<GLint, 4> value{};
    glGetIntegerv(GL_VIEWPORT, value.data());
    return value;
}

GLuint attachedObject(GLenum target, GLenum attachment)
{
    GLint type = 0;
    glGetFramebufferAttachmentParameteriv(target, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // The type is asked first, so an empty attachment gives 0 without a query for its name. The
    // name returned may be a texture's or a renderbuffer's.
    if (type == static_cast<GLint>(GL_NONE))
        return 0;
    GLint name = 0;
    glGetFramebufferAttachmentParameteriv(target, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    return static_cast<GLuint>(name);
}

GLint renderbufferParameter(GLuint renderbuffer, GLenum pname)
{
    // The query works only on the bound renderbuffer, so the caller's binding is saved and put
    // back, leaving the state under test unchanged.
    GLint previous = integer(GL_RENDERBUFFER_BINDING);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    GLint value = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, pname, &value);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previous));
    return value;
}

bool LiveObjects::empty() const
{
    return textures.empty() && buffers.empty() && renderbuffers.empty() &&
           framebuffers.empty() && vertexArrays.empty() && programs.empty() && shaders.empty();
}

// GL cannot list its objects, so every name from 1 to `range` is tried for each kind. Objects with
// higher names are missed, and so are names that were generated but never bound, which GL does not
// yet count as objects.
LiveObjects liveObjects(GLuint range)
{
    LiveObjects live;
    for (GLuint name = 1; name <= range; ++name) {
        if (glIsTexture(name) == GL_TRUE)
            live.textures.push_back(name);
        if (glIsBuffer(name) == GL_TRUE)
            live.buffers.push_back(name);
        if (glIsRenderbuffer(name) == GL_TRUE)
            live.renderbuffers.push_back(name);
        if (glIsFramebuffer(name) == GL_TRUE)
            live.framebuffers.push_back(name);
        if (glIsVertexArray(name) == GL_TRUE)
            live.vertexArrays.push_back(name);
        if (glIsProgram(name) == GL_TRUE)
            live.programs.push_back(name);
        if (glIsShader(name) == GL_TRUE)
            live.shaders.push_back(name);
    }
    return live;
}

std::ostream &operator<<(std::ostream &out, const LiveObjects &live)
{
    // Kinds without objects print nothing, so a failure message names only what is left, such as
    // "textures: 3 7; ".
    const auto list = [&out](const char *kind, const std::vector<GLuint> &names) {
        if (names.empty())
            return;
        out << kind << ':';
        for (const GLuint name : names)
            out << ' ' << name;
        out << "; ";
    };
    list("textures", live.textures);
    list("buffers", live.buffers);
    list("renderbuffers", live.renderbuffers);
    list("framebuffers", live.framebuffers);
    list("vertex arrays", live.vertexArrays);
    list("programs", live.programs);
    list("shaders", live.shaders);
    return out;
}

std::vector<GLenum> drainErrors()
{
    std::vector<GLenum> errors;
    // GL may hold several error flags and each call returns and clears just one, so it is asked
    // until none is left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        errors.push_back(error);
    return errors;
}

void expectKeptOrRemade(const std::vector<GLuint> &now, const std::vector<GLuint> &before, bool kept)
{
    // The loop indexes `before` by positions in `now`, so unequal sizes end the check here. The
    // assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(now.size(), before.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        EXPECT_NE(now[i], 0u) << "texture " << i;
        if (kept) {
            EXPECT_EQ(now[i], before[i]) << "texture " << i << " is not kept";
        } else {
            EXPECT_NE(now[i], before[i]) << "texture " << i << " is not made anew";
            // A new name alone does not show that the old texture was deleted, so that is asked
            // separately. A `before` of 0 means there was no earlier texture to delete.
            EXPECT_TRUE(before[i] == 0 || glIsTexture(before[i]) == GL_FALSE)
                << "texture " << before[i] << " is left behind";
        }
    }
}

void expectTexturesDeleted(const std::vector<GLuint> &textures, const char *owner)
{
    for (const GLuint texture : textures)
        EXPECT_EQ(glIsTexture(texture), GL_FALSE) << "texture " << texture << " outlives the " << owner;
}

} // namespace Orvyn::testing
