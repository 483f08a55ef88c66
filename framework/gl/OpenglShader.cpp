/*
 * Builds one GLSL program and feeds it vertex attributes, textures and uniforms. Construction and
 * addAttribute only store text and locations; the first use() compiles and links them in the
 * context then current, and later calls reuse the program. The uniform setters write to whichever
 * program is current, so use() has to come before them in each pass. A build that fails prints the
 * driver's log and leaves program_ at 0, which use() turns into GlRefusal and which the setters
 * take as a reason to do nothing.
 */
#include "framework/gl/OpenglShader.hpp"

#include "framework/gl/AEOpenGLContext.hpp"
#include "framework/gl/GlRefusal.hpp"

#include <glbinding/gl/boolean.h>
#include <glbinding/gl/functions.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>
#include <vector>

using namespace gl;

namespace Orvyn {
namespace {

// The drivers' logs are cut to this many characters, terminator included.
constexpr GLsizei kLogSize = 512;

// A shader object for the length of one build.
class ShaderObject {
public:
    explicit ShaderObject(GLenum stage) : name_(glCreateShader(stage)) {}
    // GL only marks a shader that is still attached and frees it once it is detached, so build()
    // detaches both, or deletes the program, before these destructors run.
    ~ShaderObject() { glDeleteShader(name_); }
    ShaderObject(const ShaderObject &) = delete;
    ShaderObject &operator=(const ShaderObject &) = delete;

    GLuint name() const { return name_; }

    // Compiles `source`; on failure prints the log under `stageName`.
    bool compile(const std::string &source, const char *stageName)
    {
        // The null length array passed below makes GL read up to the terminator that c_str()
        // supplies.
        const GLchar *text = source.c_str();
        glShaderSource(name_, 1, &text, nullptr);
        glCompileShader(name_);
        GLint status = 0;
        glGetShaderiv(name_, GL_COMPILE_STATUS, &status);
        if (status == static_cast<GLint>(GL_TRUE))
            return true;
        std::array<GLchar, kLogSize> log{};
        GLsizei length = 0;
        glGetShaderInfoLog(name_, kLogSize, &length, log.data());
        // The clamp keeps the index inside the array whatever length the driver reports: 600 would
        // write at 511, and a negative length at 0.
        log[std::min<GLsizei>(std::max<GLsizei>(length, 0), kLogSize - 1)] = '\0';
        std::printf("Shader %s error:\n%s\n", stageName, log.data());
        std::fflush(stdout);
        return false;
    }

private:
    GLuint name_;
};

} // namespace

OpenglShader::OpenglShader(std::string vertexSource, std::string fragmentSource)
    : vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource))
{
}

OpenglShader::~OpenglShader()
{
    // Without a current context the program goes with the contexts.
    if (program_ == 0 || currentPlatformContext() == nullptr)
        return;
    // A program still current would only be marked for deletion and live on
    // in this context until another is made current.
    GLint current = 0;
    // This asks about the calling thread's context only; a program in use in another context stays
    // alive there until that context lets go of it.
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    if (static_cast<GLuint>(current) == program_)
        glUseProgram(0);
    glDeleteProgram(program_);
}

// Call this before the first successful use(): build() reads the list once, just before linking,
// and a location added later has no effect.
void OpenglShader::addAttribute(const std::string &name, GLuint location)
{
    attributes_.emplace(name, location);
}

void OpenglShader::build()
{
    // A failed build is not remembered, so the next use() compiles again and prints its log again.
    if (program_ != 0)
        return;

    ShaderObject vertex(GL_VERTEX_SHADER);
    ShaderObject fragment(GL_FRAGMENT_SHADER);
    // The fragment stage is not compiled when the vertex stage fails, so one attempt prints one
    // log.
    if (!vertex.compile(vertexSource_, "vert") || !fragment.compile(fragmentSource_, "frag"))
        return;

    // Held in a local until the link succeeds, so that program_ is either 0 or a linked program;
    // the setters test for nothing more.
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex.name());
    glAttachShader(program, fragment.name());
    // Locations take effect at link time only.
    for (const auto &[name, location] : attributes_)
        glBindAttribLocation(program, location, name.c_str());
    glLinkProgram(program);

    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status != static_cast<GLint>(GL_TRUE)) {
        std::array<GLchar, kLogSize> log{};
        glGetProgramInfoLog(program, kLogSize, nullptr, log.data());
        log.back() = '\0';
        std::printf("Program error:\n%s\n", log.data());
        std::fflush(stdout);
        glDeleteProgram(program);
        return;
    }

    glDetachShader(program, vertex.name());
    glDetachShader(program, fragment.name());
    program_ = program;
    // Another thread's context may be the next to use the program: hand the
    // link to the driver now rather than at the end of this command.
    glFlush();
}

void OpenglShader::use()
{
    if (program_ == 0)
        build();
    // A pass without its program would draw nothing and the render would
    // pass for a success; the log is on standard output already.
    if (program_ == 0)
        throw GlRefusal(PF_Err_BAD_CALLBACK_PARAM, "a shader program did not build");
    glUseProgram(program_);
}

// The pointer refers to the buffer bound to GL_ARRAY_BUFFER at this call and is recorded in the
// bound vertex array, so the caller binds both first. Offset and stride are in bytes: with offset
// 12 and stride 20, the attribute of vertex 2 starts at byte 2 * 20 + 12 = 52.
void OpenglShader::setAttributePointer(GLuint index, GLint components, std::size_t offset,
                                       GLsizei stride)
{
    if (program_ == 0)
        return;
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void *>(offset));
}

void OpenglShader::setAttributePointer2(GLuint index, std::size_t offset, GLsizei stride)
{
    setAttributePointer(index, 2, offset, stride);
}

void OpenglShader::setAttributePointer3(GLuint index, std::size_t offset, GLsizei stride)
{
    setAttributePointer(index, 3, offset, stride);
}

// The enabled flag belongs to the bound vertex array, so this must run before the caller unbinds
// it.
void OpenglShader::disableAttribute(GLuint index)
{
    if (program_ == 0)
        return;
    glDisableVertexAttribArray(index);
}

void OpenglShader::setTexture(const char *name, GLenum target, GLuint texture, int unit)
{
    if (program_ == 0)
        return;
    // The unit first: making the stand-in binds it on the active unit.
    glActiveTexture(static_cast<GLenum>(static_cast<unsigned>(GL_TEXTURE0) + unit));
    // Only a 2D target gets the transparent texel in place of name 0; for other targets 0 is bound
    // as it is.
    if (texture == 0 && target == GL_TEXTURE_2D)
        texture = transparentTexture();
    glBindTexture(target, texture);
    // The sampler takes the unit's number, not the texture's name. When the program has no such
    // sampler the texture stays bound to the unit all the same.
    const GLint found = location(name);
    if (found != -1)
        glUniform1i(found, unit);
}

void OpenglShader::setTexture(const char *name, GLuint texture, int unit)
{
    setTexture(name, GL_TEXTURE_2D, texture, unit);
}

// Made at the first request and then kept by this shader object; a caller that never passes
// texture 0 never creates it.
GLuint OpenglShader::transparentTexture()
{
    if (!transparentTexture_) {
        // Made on the unit it is about to be bound to.
        GlTexture texture = GlTexture::create();
        constexpr std::array<GLubyte, 4> kTransparentBlack{};
        glBindTexture(GL_TEXTURE_2D, texture.name());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kTransparentBlack.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GL_NEAREST));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GL_NEAREST));
        transparentTexture_ = std::move(texture);
    }
    return transparentTexture_.name();
}

// Gives -1 without a program and also for a uniform the linked program does not use, since GLSL
// compilers drop those. The setters skip on -1, so a caller may set a uniform that only some
// variants of a shader have.
GLint OpenglShader::location(const char *name) const
{
    if (program_ == 0)
        return -1;
    return glGetUniformLocation(program_, name);
}

void OpenglShader::setUniform1f(const char *name, float value)
{
    if (const GLint at = location(name); at != -1)
        glUniform1f(at, value);
}

void OpenglShader::setUniform1i(const char *name, int value)
{
    if (const GLint at = location(name); at != -1)
        glUniform1i(at, value);
}

void OpenglShader::setUniform2f(const char *name, const Vector2d &value)
{
    setUniform2f(name, static_cast<float>(value.x), static_cast<float>(value.y));
}

void OpenglShader::setUniform2f(const char *name, float x, float y)
{
    if (const GLint at = location(name); at != -1)
        glUniform2f(at, x, y);
}

void OpenglShader::setUniform2f(const char *name, const Vector2f &value)
{
    setUniform2f(name, value.x, value.y);
}

void OpenglShader::setUniform3f(const char *name, float x, float y, float z)
{
    if (const GLint at = location(name); at != -1)
        glUniform3f(at, x, y, z);
}

void OpenglShader::setUniform3f(const char *name, const Vector3d &value)
{
    setUniform3f(name, static_cast<float>(value.x), static_cast<float>(value.y),
                 static_cast<float>(value.z));
}

// The components go out in r, g, b, a order, neither scaled nor multiplied by alpha.
void OpenglShader::setUniform4f(const char *name, const Color4 &colour)
{
    setUniform4f(name, static_cast<float>(colour.r), static_cast<float>(colour.g),
                 static_cast<float>(colour.b), static_cast<float>(colour.a));
}

void OpenglShader::setUniform4f(const char *name, float x, float y, float z, float w)
{
    if (const GLint at = location(name); at != -1)
        glUniform4f(at, x, y, z, w);
}

// `count` is in array elements, here single floats; a count of 0 or less sends nothing, as GL
// raises an error for a negative one.
void OpenglShader::setUniform1fv(const char *name, const float *values, int count)
{
    if (const GLint at = location(name); at != -1 && count > 0)
        glUniform1fv(at, count, values);
}

// Reads 3 * count tightly packed floats, so a count of 2 needs 6.
void OpenglShader::setUniform3fv(const char *name, const float *values, int count)
{
    if (const GLint at = location(name); at != -1 && count > 0)
        glUniform3fv(at, count, values);
}

void OpenglShader::setUniform4fv(const char *name, const float *values, int count)
{
    if (const GLint at = location(name); at != -1 && count > 0)
        glUniform4fv(at, count, values);
}

void OpenglShader::setUniformMatrix4fv(const char *name, const Matrix4d &matrix)
{
    setUniformMatrix4fv(name, &matrix, 1);
}

void OpenglShader::setUniformMatrix4fv(const char *name, const Matrix4d *matrices, int count)
{
    const GLint at = location(name);
    // Tested before the conversion, so an absent uniform costs no allocation.
    if (at == -1 || count <= 0)
        return;
    // Stored column by column already, as GL takes it untransposed.
    std::vector<float> values;
    // The matrices hold doubles and GL takes floats in one contiguous run, hence the copy: 2
    // matrices make 32 floats.
    values.reserve(static_cast<std::size_t>(count) * 16);
    for (int m = 0; m < count; ++m) {
        for (const double element : matrices[m].elements)
            values.push_back(static_cast<float>(element));
    }
    glUniformMatrix4fv(at, count, GL_FALSE, values.data());
}

// No conversion here: `values` must already hold 16 * count floats, column by column.
void OpenglShader::setUniformMatrix4fv(const char *name, const float *values, int count)
{
    if (const GLint at = location(name); at != -1 && count > 0)
        glUniformMatrix4fv(at, count, GL_FALSE, values);
}

void OpenglShader::setUniformMatrix3fv(const char *name, const Affine2D &transform)
{
    setUniformMatrix3fv(name, &transform, 1);
}

void OpenglShader::setUniformMatrix3fv(const char *name, const Affine2D *transforms, int count)
{
    const GLint at = location(name);
    if (at == -1 || count <= 0)
        return;
    // x' = e0 x + e1 y + e2 and y' = e3 x + e4 y + e5 as a 3 x 3 matrix,
    // written column by column.
    std::vector<float> values;
    values.reserve(static_cast<std::size_t>(count) * 9);
    for (int t = 0; t < count; ++t) {
        const auto &e = transforms[t].e;
        // For e = 2, 0, 5, 0, 3, 7 the columns are (2, 0, 0), (0, 3, 0) and (5, 7, 1), which take
        // the point (1, 1, 1) to (7, 10, 1). The bottom row 0, 0, 1 keeps the third component at
        // 1, so transforms can be chained in the shader.
        const float columns[9] = {
            static_cast<float>(e[0]), static_cast<float>(e[3]), 0.0f,
            static_cast<float>(e[1]), static_cast<float>(e[4]), 0.0f,
            static_cast<float>(e[2]), static_cast<float>(e[5]), 1.0f,
        };
        values.insert(values.end(), std::begin(columns), std::end(columns));
    }
    glUniformMatrix3fv(at, count, GL_FALSE, values.data());
}

} // namespace Orvyn
